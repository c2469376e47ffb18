// Vector map files, shared by the station (which draws them) and the map editor (which makes them).
//
// A map is a list of points on a grid of dots anchored at an origin (latitude north positive,
// longitude WEST positive). PPD dots make one degree; a point's X counts dots east of the origin
// and its Y dots south of it:  X = (originLon - lon) * PPD,  Y = (originLat - lat) * PPD, both
// signed 16-bit. No cosine correction is applied in the file.
//
// The point list is numbered from 1. An entry with X = 0 is a feature start: its Y is the colour
// (palette 0-15) of the line drawn through the points that follow, and it has a name (editor
// only). The last entry is normally the label marker, a feature start named "Labels follow".
//
// File layout (text, CR LF):
//
//   lines 1-7  header: value in printed form, ",", comment to the end of the line
//              origin lat, origin lon, PPD, centre lat, centre lon, range (miles), reserved (1)
//   line 8     "Compressed", "LineFormat", or the description of a Normal map
//   Normal     point '1234,567'; feature start "0,0" + ' 12 ,Route 40'; end ' 0,-1' + '0,Labels follow'
//   Compressed point = its three-byte code on a line; feature start ' 0,0' + colour line; end as Normal
//   LineFormat one line per feature: '12,' + the codes of all its points; end "-1,Labels"
//   labels     'Hilltop,39.2904,76.6122,32' (name, lat, lon, range), coordinates cut by PPD
//
// Two readers exist. The editor's decodes only code texts of exactly three bytes, keeps feature
// names and drops labels with a zero coordinate. The station's decodes a Compressed line from its
// first, second and last byte, discards feature names, keeps label names as 12-character fields,
// keeps every label, and scales Y by its screen's vertical factor.
//
// Beyond the plain formats the readers are defensive: a header whose PPD or range is not a number
// above 0 is refused; a line that cannot be decoded is skipped and counted (never turned into a
// copy of the previous point); loads never go past the capacities given and say when they were
// cut; colours outside 0-15 read as 15; texts are stripped of control characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

// The editor's save-format numbers (Normal 0, Compressed -1, LineFormat 9).
enum class MapFormat : int { Normal = 0, Compressed = -1, LineFormat = 9 };
enum class MapReader { Editor, Station };

struct MapHeader {
  float originLat = 0.0f;
  float originLon = 0.0f;
  float PPD = 0.0f;
  float centreLat = 0.0f;
  float centreLon = 0.0f;
  float range = 0.0f;  // miles from the centre
  float reserved = 1.0f;
  // The comment text of lines 1-7 (comments[0] is line 1), kept exactly, blanks included.
  std::array<std::string, 7> comments;

  // Header value of line 1..7 (0 outside).
  float value(int line) const;
  void setValue(int line, float v);
};

struct MapPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool isFeatureStart() const { return x == 0; }
  bool operator==(const MapPoint&) const = default;
};

struct MapLabel {
  std::string name;  // no commas; the station's reader pads or cuts it to 12 characters
  float lat = 0.0f;
  float lon = 0.0f;
  float range = 0.0f;  // shown while the view's display range is at most this
  bool operator==(const MapLabel&) const = default;
};

struct MapCapacity {
  int points;        // point entries, feature starts and the label marker included
  int featureNames;  // 0: names are not kept
  int labels;
};
inline constexpr MapCapacity editorMapCapacity{18000, 1900, 398};
inline constexpr MapCapacity stationMapCapacity{3000, 0, 199};
// The station's per-map limits, which the editor warns about after a save.
inline constexpr int stationPointLimit = 3000;
inline constexpr int stationLabelLimit = 199;

struct MapFile {
  MapHeader header;
  // Line 8 as read, or the description of a map being made. A Compressed or LineFormat map read
  // from disk holds "Compressed" / "LineFormat" here.
  std::string description;
  MapFormat format = MapFormat::Normal;  // the format it was read in (Normal for a new map)
  // Entry k of the point list is points[k - 1].
  std::vector<MapPoint> points;
  // Name of the k-th feature start (in list order) is featureNames[k - 1]. Empty for the station.
  std::vector<std::string> featureNames;
  std::vector<MapLabel> labels;
  MapCapacity capacity = editorMapCapacity;

  int pointCount() const { return static_cast<int>(points.size()); }
  int labelCount() const { return static_cast<int>(labels.size()); }
  // 1-based access, as the point list is numbered; entry 0 or past the end gives a feature start
  // of colour 0 (never an out-of-range read).
  MapPoint entry(int k) const;
};

// A new map: origin and PPD given; centre = origin - (500, 756) / PPD, range 30000 / PPD miles,
// reserved 1, the standard comments, description "NEW Map made by VELDRA...", one entry (the
// label marker "Labels follow"), no labels. PPD must be above 0 (otherwise it is taken as 1).
MapFile newMap(float originLat, float originLon, float PPD, MapCapacity capacity = editorMapCapacity);

inline constexpr const char* newMapDescription = "NEW Map made by VELDRA...";
inline constexpr const char* labelMarkerName = "Labels follow";

// The editor's display range after a load: the largest power of two not above `range`
// (range > 0; 1 otherwise).
float displayRangeFor(float range);
// The station's normalisation of a range: 2^floor(log2(range) + 0.000001) (range > 0; 1 otherwise).
float powerOfTwoRange(float range);
// Characters kept of a label's latitude and longitude text: 5 (PPD <= 30), 6 (> 30), 7 (> 300),
// 8 (> 3000).
int labelCoordinateWidth(float PPD);
// True when a description turns the editor's automatic redraw off (it begins "Map generated ").
bool descriptionStopsRedraw(std::string_view description);
// A feature colour as read: 0..15 stay, anything else becomes 15.
int safeColour(float colour);

// ----- Reading ---------------------------------------------------------------------------------

struct MapReadOptions {
  MapReader reader = MapReader::Editor;
  MapCapacity capacity = editorMapCapacity;
  float verticalScale = 1.0f;  // station only: Y is multiplied by it (1 or 4/7)
};
inline MapReadOptions editorReadOptions() { return {MapReader::Editor, editorMapCapacity, 1.0f}; }
inline MapReadOptions stationReadOptions(float verticalScale = 1.0f) {
  return {MapReader::Station, stationMapCapacity, verticalScale};
}

struct MapReadResult {
  bool ok = false;
  // When not ok: 53 file not found, 64 bad file name, 57 read failure, 62 the file ends inside
  // the header, 0 a header value refused (see message).
  int errorNumber = 0;
  // Why the load was refused; when ok, the capacity notice if the load was cut (else empty).
  std::string message;
  std::string formatLine;     // line 8 exactly as in the file (for the station's LOADING line)
  int skippedLines = 0;       // point, code group or label lines that could not be read
  int droppedPoints = 0;      // entries beyond the point or feature-name capacity
  int droppedLabels = 0;      // labels beyond the capacity
  int zeroLabels = 0;         // labels the editor dropped for a zero latitude or longitude
  bool pointsCut = false;
  bool labelsCut = false;
  bool endMarkSeen = false;   // the point list ended with its end mark (labels may follow)
};

// Reads a map from the file's bytes into `map` (replaced as a whole on success, untouched when
// the result is not ok).
MapReadResult readMapText(std::string_view bytes, const MapReadOptions& options, MapFile& map);
// The same from a file below the installation directory (`from`: see Files; the entries of a map
// list are the operator's own names).
MapReadResult loadMapFile(const Files& files, std::string_view dosName, const MapReadOptions& options,
                          MapFile& map, Files::NameFrom from = Files::NameFrom::Outside);

// ----- Writing ---------------------------------------------------------------------------------

struct MapWriteResult {
  bool ok = false;
  // Compressed / LineFormat only: the entry numbers (1-based) outside 0-3598 / 0-1798; when any
  // is listed the save is refused and nothing is written.
  std::vector<int> outOfRange;
  bool writeFailed = false;  // the file could not be written; the old file is kept
  // After a good save: the map is over the station's limits (3000 entries / 199 labels).
  bool overStationPoints = false;
  bool overStationLabels = false;
};

// Builds the file's bytes in `out`. For Compressed and LineFormat a first entry that is a point
// is turned into a feature start of colour 15 in `map` itself (its coordinates are dropped), so
// the map held matches the file written.
MapWriteResult writeMapText(MapFile& map, MapFormat format, std::string& out);
// Writes the map to a file below the installation directory, atomically.
MapWriteResult saveMapFile(const Files& files, std::string_view dosName, MapFile& map, MapFormat format);

// One label line: name, latitude and longitude cut to labelCoordinateWidth(PPD), full range.
std::string labelLine(const MapLabel& label, float PPD);

// ----- Label texts with a symbol -----------------------------------------------------------------

// A label text may carry a symbol: "$" + code + colour + text (primary table "/"), or "#" + table
// + code + colour + text. The colour character is a digit, or a letter whose code minus 55 gives
// 10 and up. A text too short to hold symbol and colour, or whose symbol characters are not
// printable, is plain text; a colour outside 0-15 becomes 15.
struct LabelText {
  bool hasSymbol = false;
  char table = '/';
  char code = ' ';
  int colour = 15;
  std::string text;  // the text to print (the whole label when there is no symbol)
};
LabelText parseLabelText(std::string_view label);

// ----- Texts the programs show about map files ----------------------------------------------------

inline constexpr const char* textPointsOutOfRange = "POINTS OUT OF RANGE.  CANNOT SAVE AS COMPRESSED";
inline constexpr const char* textPointsInsideBox = "All points must be inside the yellow box showing the limits";
inline constexpr const char* textPointsForFormats = "for point values in the Compressed and LineFormats.";
inline constexpr const char* textCaution = "CAUTION!";
inline constexpr const char* textTooManyPoints = "            The number of points,";
inline constexpr const char* textTooManyLabels = "            The number of LABELS,";
inline constexpr const char* textGreaterThan = "is greater than";
inline constexpr const char* textNotForStation = " Therefore this map will not work with APRS (yet) ";

// The station's message while loading: "***  LOADING (" name ")  INTO RAM.  FORMAT is " line 8.
std::string loadingMessage(std::string_view entryName, std::string_view formatLine);
