/*
 * Finds the installed file tree, picks the directory a program works in and copies missing files
 * from the first into the second. chooseHome ties the steps together: it settles the directory,
 * then, when filling is wanted, passes the result of installedTree to fillHome. Failures come back
 * as empty paths or as false with a message.
 */
#include "platform/InstallHome.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A tree is an installed one when it holds the symbol table every installation needs.
bool looksInstalled(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p / "SYSTEM" / "Symbols.sys", ec);
}

}  // namespace

fs::path installedTree() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // The two parent steps drop the program's name and its folder: /opt/t/bin/prog gives
    // /opt/t/share/trelvane.
    const fs::path beside = exe.parent_path().parent_path() / "share" / "trelvane";
    if (looksInstalled(beside)) return beside;
  }
#ifdef TRELVANE_INSTALL_DATADIR
  if (looksInstalled(TRELVANE_INSTALL_DATADIR)) return fs::path(TRELVANE_INSTALL_DATADIR);
#endif
  return {};
}

fs::path desktopHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "trelvane";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return fs::path(home) / ".local" / "share" / "trelvane";
  return {};
}

bool fillHome(const fs::path& home, const fs::path& tree, std::string& error) {
  std::error_code ec;
  fs::create_directories(home, ec);
  // The return value of create_directories is not used, because it is also false when the
  // directory already exists.
  if (ec || !fs::is_directory(home)) {
    error = "cannot make the installation directory " + home.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  if (tree.empty()) return true;
  fs::recursive_directory_iterator it(tree, ec), end;
  if (ec) {
    error = "cannot read the installed files in " + tree.string() + ": " + ec.message();
    return false;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::path rel = it->path().lexically_relative(tree);
    const fs::path target = home / rel;
    if (it->is_symlink(ec)) continue;
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else if (it->is_regular_file(ec)) {
      // symlink_status does not follow links, so even a dangling link in the home counts as
      // present and is not written through.
      if (fs::exists(fs::symlink_status(target, ec))) continue;
      fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
    }
    if (ec) {
      error = "cannot copy " + rel.string() + " into " + home.string() + ": " + ec.message();
      return false;
    }
  }
  // A failed increment makes the iterator equal to end, so the loop can finish with ec still set.
  if (ec) {
    error = "cannot read the installed files in " + tree.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool chooseHome(const std::string& dir, bool fill, bool desktop, std::string& home, std::string& note,
                std::string& error) {
  fs::path chosen;
  if (!dir.empty()) {
    chosen = dir;
  } else if (desktop) {
    chosen = desktopHome();
    if (chosen.empty()) {
      error = "neither XDG_DATA_HOME nor HOME names a directory for the station's files";
      return false;
    }
    fill = true;
  } else {
    // With neither a directory nor the desktop choice, fill has no effect.
    home.clear();
    return true;
  }
  if (fill) {
    const fs::path tree = installedTree();
    if (tree.empty()) note = "no installed files found: " + chosen.string() + " is used as it is";
    if (!fillHome(chosen, tree, error)) return false;
  }
  home = chosen.string();
  return true;
}
