/*
 * Copies the ports template to PORTS.CFG on a station that has none, then narrows the new file's
 * permissions to its owner.
 */
#include "station/files/PortsTemplate.h"

#include <filesystem>

#include "station/core/Station.h"

bool writePortsTemplate(Station& st) {
  const Files& files = st.pf.files;
  if (files.exists("PORTS.CFG")) return false;
  auto text = files.readAll("SYSTEM\\PORTS.TPL");
  if (!text || !files.writeAll("PORTS.CFG", *text)) return false;
  if (auto path = files.resolve("PORTS.CFG")) {
    namespace fs = std::filesystem;
    // With an error code the call reports failure without throwing.
    std::error_code ec;
    fs::permissions(*path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  }
  return true;
}
