// Files below the installation directory, named the DOS way.
//
// A DOS name ("c:\APRS\MAPS\X.MAP", "\CFIG790.APR", "SYSTEM\CHARS.SYS") is turned into a path:
// the drive letter goes, a leading "\APRS\" (the DOS name of the installation directory) goes,
// "\" and "/" both separate components, and a leading separator means the installation directory.
// Each component is then looked up among the entries that exist, first exactly and then without
// regard to case, so "system\chars.sys" finds "SYSTEM/CHARS.SYS"; a component that does not exist
// keeps the case it was given (new files are made as named). "." is skipped and ".." steps back
// one component, but never above the installation directory: such a name is refused, and so is a
// name with a NUL in it.
//
// Text files are written with CR LF and read with CR LF or LF (a final DOS end-of-file mark ^Z is
// dropped). A whole-file write goes to a temporary file in the same directory, is flushed to the
// disk and renamed over the old file, so the old file stays whole if anything fails and a crash
// never leaves half a file. Temporary files start with "." and are never listed.
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// DOS wildcards: "*" any run of characters, "?" any one character; case ignored.
bool wildMatch(std::string_view pat, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || lowerAscii(pat[p]) == lowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

bool writeFully(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
  std::string data;
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  data.reserve(total);
  for (const auto& l : lines) {
    data += l;
    data += "\r\n";
  }
  return data;
}

}  // namespace

Files::Files(fs::path root) {
  std::error_code ec;
  fs::path abs = fs::absolute(root, ec);
  if (ec) abs = root;
  fs::path canon = fs::weakly_canonical(abs, ec);
  root_ = ec ? abs.lexically_normal() : canon;
}

std::optional<fs::path> Files::resolve(std::string_view dosName, NameFrom from) const {
  if (dosName.find('\0') != std::string_view::npos) return std::nullopt;
  std::string name(dosName);
  // Drive letter.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.erase(0, 2);
  std::replace(name.begin(), name.end(), '\\', '/');
  bool absolute = !name.empty() && name[0] == '/';

  std::vector<std::string> parts;
  int above = 0;  // ".." steps above the installation directory (an operator's relative name)
  std::size_t pos = 0;
  while (pos <= name.size()) {
    std::size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    std::string part = name.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) {
        // Would leave the installation directory: refused, except for an operator's relative name.
        if (from != NameFrom::OperatorFile || absolute) return std::nullopt;
        ++above;
        continue;
      }
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  // "\APRS\..." names the installation directory itself.
  bool trailingSlash = !name.empty() && name.back() == '/';
  if (absolute && !parts.empty() && equalNoCase(parts[0], "APRS") && (parts.size() >= 2 || trailingSlash))
    parts.erase(parts.begin());

  fs::path p = root_;
  for (int k = 0; k < above; ++k) p = p.parent_path();
  bool searching = true;
  for (const std::string& part : parts) {
    if (searching) {
      std::error_code ec;
      fs::path exact = p / part;
      if (fs::exists(fs::symlink_status(exact, ec))) {
        p = exact;
        continue;
      }
      std::string found;
      if (fs::is_directory(p, ec)) {
        for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
          std::string entry = it->path().filename().string();
          if (equalNoCase(entry, part)) {
            // Several entries differing only in case: take the first in name order, every time.
            if (found.empty() || entry < found) found = entry;
          }
        }
      }
      if (!found.empty()) {
        p /= found;
        continue;
      }
      searching = false;  // nothing below a missing component can exist
    }
    p /= part;
  }
  return p;
}

bool Files::exists(std::string_view dosName, NameFrom from) const {
  auto p = resolve(dosName, from);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

std::optional<std::string> Files::readAll(std::string_view dosName, NameFrom from) const {
  auto p = resolve(dosName, from);
  if (!p) return std::nullopt;
  std::error_code ec;
  if (fs::is_directory(*p, ec)) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::optional<std::vector<std::string>> Files::readLines(std::string_view dosName) const {
  auto data = readAll(dosName);
  if (!data) return std::nullopt;
  std::vector<std::string> lines;
  std::string_view d(*data);
  std::size_t pos = 0;
  while (pos < d.size()) {
    std::size_t nl = d.find('\n', pos);
    std::size_t end = nl == std::string_view::npos ? d.size() : nl;
    std::size_t stop = end;
    if (stop > pos && d[stop - 1] == '\r') --stop;
    lines.emplace_back(d.substr(pos, stop - pos));
    pos = nl == std::string_view::npos ? d.size() : nl + 1;
  }
  if (!lines.empty() && lines.back() == "\x1a") lines.pop_back();
  return lines;
}

bool Files::writeAll(std::string_view dosName, std::string_view data) const {
  auto p = resolve(dosName);
  if (!p || !p->has_filename()) return false;
  std::error_code ec;
  if (fs::is_directory(*p, ec)) return false;
  fs::path dir = p->parent_path();
  std::string tmpl = (dir / ("." + p->filename().string() + ".XXXXXX")).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return false;
  std::string tmp(buf.data());
  // Keep the old file's permission bits (mkstemp makes 0600); a new file gets the usual 0644.
  struct stat st{};
  mode_t mode = ::stat(p->c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  (void)::fchmod(fd, mode);  // a failure here costs only the permission bits
  bool ok = writeFully(fd, data) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), p->c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Files::writeLines(std::string_view dosName, const std::vector<std::string>& lines) const {
  return writeAll(dosName, joinCrLf(lines));
}

bool Files::appendLine(std::string_view dosName, std::string_view line) const {
  auto p = resolve(dosName);
  if (!p) return false;
  int fd = ::open(p->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::string data(line);
  data += "\r\n";
  bool ok = writeFully(fd, data);
  if (::close(fd) != 0) ok = false;
  return ok;
}

bool Files::remove(std::string_view dosName) const {
  auto p = resolve(dosName);
  if (!p || *p == root_) return false;
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(*p, ec))) return false;  // files only, as DOS KILL
  return fs::remove(*p, ec) && !ec;
}

bool Files::rename(std::string_view from, std::string_view to) const {
  auto a = resolve(from);
  auto b = resolve(to);
  if (!a || !b || *a == root_ || *b == root_) return false;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(*a, ec))) return false;
  // As DOS NAME: an existing target is not overwritten (unless it is the same file, named in
  // another case).
  if (fs::exists(fs::symlink_status(*b, ec))) {
    if (!fs::equivalent(*a, *b, ec)) return false;
    // The target found is the source itself: a change of case, so take the last name as given.
    std::string given(to);
    std::replace(given.begin(), given.end(), '\\', '/');
    std::size_t slash = given.rfind('/');
    std::string last = slash == std::string::npos ? given : given.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") return false;
    b = b->parent_path() / last;
  }
  fs::rename(*a, *b, ec);
  return !ec;
}

bool Files::makeDirectory(std::string_view dosName) const {
  auto p = resolve(dosName);
  if (!p) return false;
  std::error_code ec;
  fs::create_directories(*p, ec);
  return fs::is_directory(*p, ec);
}

std::vector<std::string> Files::list(std::string_view dosDirectory, std::string_view pattern) const {
  std::vector<std::string> names;
  auto p = resolve(dosDirectory);
  if (!p) return names;
  std::string pat(pattern.empty() ? "*" : pattern);
  std::error_code ec;
  for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // As DOS: a name without an extension also matches "NAME.*" and "*.*".
    if (wildMatch(pat, name) || (name.find('.') == std::string::npos && wildMatch(pat, name + ".")))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Files::safeComponent(std::string_view outside, std::size_t maxLen) {
  std::string out;
  for (char c : outside) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_' || c == '.';
    if (c == '.' && out.empty()) continue;  // no leading dots: no "..", no hidden names
    out += keep ? c : '_';
  }
  if (maxLen == 0) maxLen = 1;
  if (out.size() > maxLen) out.resize(maxLen);
  if (out.empty()) out = "_";
  return out;
}
