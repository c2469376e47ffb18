// The callsign-prefix overlay: every prefix of the prefix table printed at the middle of its
// country, so the operator sees where calls come from.
#include <algorithm>
#include <cmath>

#include "mapfile/NumberText.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/ErrorTrap.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"

namespace {

const char* const kPrefixFile = "SYSTEM\\DXcalls.dat";

// The next item of a list line from `pos`: a quoted text whole, else up to the next comma.
std::string nextItem(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  std::string item;
  if (pos < line.size() && line[pos] == '"') {
    const std::size_t close = line.find('"', pos + 1);
    // A quote that is never closed takes the rest of the line.
    const std::size_t end = close == std::string_view::npos ? line.size() : close;
    item = std::string(line.substr(pos + 1, end - pos - 1));
    pos = end == line.size() ? end : end + 1;
    // Whatever stands between the closing quote and the next comma is dropped.
    const std::size_t comma = line.find(',', pos);
    pos = comma == std::string_view::npos ? line.size() : comma + 1;
    return item;
  }
  const std::size_t comma = line.find(',', pos);
  const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
  item = trimRight(line.substr(pos, end - pos));
  pos = comma == std::string_view::npos ? line.size() : comma + 1;
  return item;
}

// The clamp comes before the cast because converting a float outside int's range is undefined. The
// cast cuts toward zero: -33.9 gives -33, and 200 with limit 180 gives 180.
int wholeDegrees(const std::string& s, int limit) {
  const float v = value(s);
  const float l = static_cast<float>(limit);
  return std::isfinite(v) ? static_cast<int>(std::clamp(v, -l, l)) : 0;
}

}  // namespace

// Each line gives prefix, latitude and longitude in that order; the three calls share `pos`, so
// they can't be reordered.
std::vector<PrefixEntry> readPrefixTable(std::string_view text) {
  std::vector<PrefixEntry> table;
  for (std::string_view line : splitLines(text)) {
    std::size_t pos = 0;
    PrefixEntry e;
    e.prefix = safeText(left(nextItem(line, pos), 3));
    if (e.prefix == "END") break;
    if (trim(e.prefix).empty()) continue;
    e.lat = wholeDegrees(nextItem(line, pos), 90);
    e.lon = wholeDegrees(nextItem(line, pos), 180);
    table.push_back(e);
    // Checked after the push, so the table never exceeds kPrefixEntries; skipped blank lines don't
    // count.
    if (table.size() >= static_cast<std::size_t>(kPrefixEntries)) break;
  }
  return table;
}

bool drawPrefixes(Station& st) {
  OverlayState& o = st.map.overlays;
  if (!o.prefixesRead) {
    auto text = st.pf.files.readAll(kPrefixFile);
    if (!text) {
      st.core.openName = kPrefixFile;
      trapError(st, errFileNotFound, 0);
      return false;
    }
    o.prefixes = readPrefixTable(*text);
    // Set only after a successful read, so a missing file is tried again on the next call, while a
    // table once read is kept.
    o.prefixesRead = true;
  }
  const float c = st.core.cellHeight;
  // The map's rows: below the top line, above the status lines.
  const int lastRow = st.core.screenRows - 3;
  for (const PrefixEntry& e : o.prefixes) {
    if (e.lat == 0 || e.lon == 0) continue;  // no place
    const float x = toScreenX(st, static_cast<float>(e.lon)), y = toScreenY(st, static_cast<float>(e.lat));
    // Written as a negation so that a NaN coordinate, which fails every comparison, is skipped
    // before the casts to int below.
    if (!(x >= 0.0f && x < 640.0f && y >= 0.0f)) continue;
    // Text cells count from 1 and are 8 pixels wide: x = 320 gives column 41.
    const int row = static_cast<int>(std::floor(y / c)) + 1, col = static_cast<int>(std::floor(x / 8.0f)) + 1;
    if (row < 2 || row > lastRow) continue;
    // Cuts the prefix at the right edge: with 80 columns, column 79 leaves room for two
    // characters.
    printAt(st, row, col, left(e.prefix, Framebuffer::kColumns - col + 1));
  }
  return true;
}

// An ordinary definition, so the linker takes it over the weak one that returns 0.
int callsignOverlay(Station& st) { return drawPrefixes(st) ? 5 : 0; }
