// Map lists (MAPLIST files): which maps exist and where they lie.
//
//   lines 1-4   value "," comment, like a map header: default centre latitude, longitude, range
//               (miles) and a fourth value nobody uses. Line 1's comment holding "DEFAULT" past
//               its 14th character marks a default list; a line-4 comment of exactly 22
//               characters beginning "!APRS1<" carries the 15 symbols for SSIDs 1-15.
//   ...         any lines, ignored, up to and including the line "* BEGIN *"
//   entries     'NORTH1,39.5,76.6,32,Northern counties': file name, centre latitude, longitude,
//               range (miles), comment (the rest of the line)
//
// A name beginning with "*" is commented out (the station skips it, also names beginning with a
// blank; the editor shows them). The station keeps names as 21-character fields, at most 170;
// the editor keeps up to 340 entries. Entry order matters: the station draws the last entry that
// covers its view, so lists run from the largest map to the smallest.
//
// Each entry is exactly one line: an entry without its comment field ends at its line end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mapfile/MapFile.h"

class Files;

inline constexpr int stationMapListCapacity = 170;
inline constexpr int editorMapListCapacity = 340;

struct MapListEntry {
  std::string name;  // station: blank-padded or cut to 21 characters; editor: as in the file
  float centreLat = 0.0f;
  float centreLon = 0.0f;
  float range = 0.0f;  // miles from the centre
  std::string comment;
};

struct MapListFile {
  std::array<float, 4> values{};          // lines 1-4 as read
  std::array<std::string, 4> comments;    // their comments (rest of the line after the comma)
  float defaultLat = 0.0f;
  float defaultLon = 0.0f;
  float defaultRange = 0.0f;  // station: already normalised to a power of two (powerOfTwoRange)
  bool isDefaultList = false;
  bool hasSsidTable = false;
  std::string ssidTable;  // 15 characters when hasSsidTable
  std::vector<MapListEntry> entries;  // station: used entries only, in file order
  int activeCount = 0;                // entries whose name does not begin with "*"
};

struct MapListResult {
  bool ok = false;
  // When not ok: 53 not found, 64 bad name, 57 read failure, 62 the list ends inside its header,
  // 0 the default range is refused (see message).
  int errorNumber = 0;
  std::string message;
  bool beginFound = false;  // the "* BEGIN *" line was there
  bool full = false;        // reading stopped at the capacity
  // Station: its "Too many MAPS" warning is due (the next free entry number reached 169).
  // Editor: 169 or more active entries (its "Too many ACTIVE MAPS" warning).
  bool tooMany = false;
};

// Reads a map list from its bytes (`list` replaced on success, untouched otherwise).
MapListResult readMapListText(std::string_view bytes, MapReader reader, MapListFile& list);
MapListResult loadMapListFile(const Files& files, std::string_view dosName, MapReader reader, MapListFile& list);

// The station's map file name for a list entry: trailing blanks removed; ".MAP" added when there
// is no "." from the third character on; `mapsDirectory` put in front unless the name begins with
// "\" or "..", or has ":" as its second character. Empty for an empty name.
std::string stationMapFileName(std::string_view entryName, std::string_view mapsDirectory = "MAPS\\");
// The editor's completion of a typed map name: ".MAP" when there is no "." from the third
// character on; `mapsDirectory` in front when the name has neither "\" nor ":".
std::string editorMapFileName(std::string_view typedName, std::string_view mapsDirectory);

// The editor's warning texts (row 2 column 5 and row 4 column 10).
inline constexpr const char* textTooManyActive1 = "WARNING: Too many ACTIVE MAPS (more than";
inline constexpr const char* textTooManyActive2 = ") in MAPLIST.map file for APRS";
inline constexpr const char* textTooManyActive3 = "Use EDITOR to suppress mapnames with an (*) that you don't need.";
// The station's warning texts (row 12 column 25 and row 14 column 16).
inline constexpr const char* textTooManyMaps1 = "Too many MAPS in MAPLIST.map file";
inline constexpr const char* textTooManyMaps2 = "Remove mapnames for maps you dont need from the file.";
