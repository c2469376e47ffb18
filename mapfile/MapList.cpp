/*
 * Turns the bytes of a map list into header values and entries, and builds map file names from
 * entry names. Loading checks the name, the file's existence and the read in turn, then hands the
 * text to the parser. The parser takes four header lines, skips to the begin mark and splits each
 * later line at its commas. The reader kind decides which lines count, how names are stored and
 * the capacity.
 */
#include "mapfile/MapList.h"

#include "mapfile/NumberText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Splits off the text before the next comma; `rest` keeps what follows the comma (empty, and
// `more` false, when there is none).
std::string_view field(std::string_view& rest, bool& more) {
  std::size_t c = rest.find(',');
  std::string_view f;
  if (c == std::string_view::npos) {
    f = rest;
    rest = {};
    more = false;
  } else {
    f = rest.substr(0, c);
    rest = rest.substr(c + 1);
    more = true;
  }
  return f;
}

// The success flag is dropped on purpose: a bad number does not reject the entry.
float numberOr0(std::string_view text) {
  float v = 0.0f;
  readNumber(text, v);
  return v;
}

bool printable15(std::string_view s) {
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u >= 127) return false;
  }
  return true;
}

}  // namespace

MapListResult readMapListText(std::string_view bytes, MapReader reader, MapListFile& list) {
  MapListResult r;
  std::vector<std::string_view> lines = splitLines(bytes);
  if (lines.size() < 4) {
    r.errorNumber = errInputPastEnd;
    r.message = "Map list ends inside its header";
    return r;
  }
  MapListFile l;
  bool valid[4] = {};
  for (int i = 0; i < 4; ++i) {
    std::string_view rest = lines[static_cast<std::size_t>(i)];
    bool more = false;
    std::string_view head = field(rest, more);
    // Only the third flag is consulted later, and only for the station; the editor accepts any
    // header numbers.
    valid[i] = readNumber(head, l.values[static_cast<std::size_t>(i)]);
    l.comments[static_cast<std::size_t>(i)] = std::string(rest);
  }
  const bool station = reader == MapReader::Station;
  l.defaultLat = l.values[0];
  l.defaultLon = l.values[1];
  l.defaultRange = l.values[2];
  if (station) {
    // The range is normalised through log2: 0, a negative value or no number at all has none.
    if (!valid[2] || !(l.defaultRange > 0.0f)) {
      r.message = "Bad map list: default range (line 3) must be a number above 0";
      return r;
    }
    l.defaultRange = powerOfTwoRange(l.defaultRange);
    l.isDefaultList = instr(l.comments[0], "DEFAULT", 15) > 0;
    const std::string& c4 = l.comments[3];
    // The length test makes the remainder exactly 15 characters (22 - 7), which printable15 itself
    // does not check.
    if (c4.size() == 22 && c4.compare(0, 7, "!APRS1<") == 0 && printable15(std::string_view(c4).substr(7))) {
      l.hasSsidTable = true;
      l.ssidTable = c4.substr(7);
    }
  }
  // Cleaning waits until here because the tests above depend on the raw text's positions and
  // length.
  for (std::string& c : l.comments) c = safeText(c);

  std::size_t k = 4;
  for (; k < lines.size(); ++k)
    if (lines[k] == "* BEGIN *") break;
  // Without the mark the entry loop never runs, yet the result is still ok, with no entries.
  r.beginFound = k < lines.size();
  const int capacity = station ? stationMapListCapacity : editorMapListCapacity;
  for (++k; r.beginFound && k < lines.size(); ++k) {
    // Tested before the line is examined, so even a blank or commented-out line after the last
    // place sets `full`.
    if (static_cast<int>(l.entries.size()) >= capacity) {
      r.full = true;
      break;
    }
    std::string_view rest = lines[k];
    if (!station && trim(rest).empty()) continue;
    bool more = true;
    MapListEntry e;
    std::string_view name = field(rest, more);
    // Once a line runs out of commas, `more` stops the remaining reads and those fields keep their
    // defaults.
    if (more) e.centreLat = numberOr0(field(rest, more));
    if (more) e.centreLon = numberOr0(field(rest, more));
    if (more) e.range = numberOr0(field(rest, more));
    if (more) e.comment = safeText(rest);
    bool active = !name.empty() && name[0] != '*';
    if (station) {
      // A blank or "*" in column 1 comments a map out; it takes no entry number.
      if (name.empty() || static_cast<unsigned char>(name[0]) <= ' ' || name[0] == '*') continue;
      e.name = padTo(name, 21);
    } else {
      e.name = safeText(name);
    }
    if (active) ++l.activeCount;
    l.entries.push_back(std::move(e));
  }
  // The station warns from 168 stored entries (168 + 1 = 169), the editor from 169 active ones.
  if (station) r.tooMany = static_cast<int>(l.entries.size()) + 1 >= 169;
  else r.tooMany = l.activeCount >= 169;
  r.ok = true;
  // `list` is assigned only here, so earlier returns leave the caller's data intact.
  list = std::move(l);
  return r;
}

MapListResult loadMapListFile(const Files& files, std::string_view dosName, MapReader reader, MapListFile& list) {
  MapListResult r;
  if (!files.resolve(dosName)) {
    r.errorNumber = errBadFileName;
    r.message = "Bad map list name";
    return r;
  }
  if (!files.exists(dosName)) {
    r.errorNumber = errFileNotFound;
    r.message = "Map list not found";
    return r;
  }
  std::optional<std::string> data = files.readAll(dosName);
  if (!data) {
    r.errorNumber = errDeviceIo;
    r.message = "Map list cannot be read";
    return r;
  }
  return readMapListText(*data, reader, list);
}

std::string stationMapFileName(std::string_view entryName, std::string_view mapsDirectory) {
  // Removes the padding first, or the extension would land after the blanks: "NORTH1" padded to 21
  // becomes "MAPS\NORTH1.MAP".
  std::string name = trimRight(entryName);
  if (name.empty()) return name;
  if (instr(name, ".", 3) == 0) name += ".MAP";
  bool placed = mid(name, 2, 1) == ":" || left(name, 1) == "\\" || left(name, 2) == "..";
  if (!placed) name = std::string(mapsDirectory) + name;
  return name;
}

std::string editorMapFileName(std::string_view typedName, std::string_view mapsDirectory) {
  std::string name(typedName);
  if (name.empty()) return name;
  if (instr(name, ".", 3) == 0) name += ".MAP";
  // A backslash anywhere counts here: "SUB\NORTH1" gets no directory, whereas stationMapFileName
  // would prefix it.
  if (instr(name, "\\") == 0 && instr(name, ":") == 0) name = std::string(mapsDirectory) + name;
  return name;
}
