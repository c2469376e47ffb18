// The map page's state: the map list, the three-slot map cache and the view (centre, range,
// cursor, modes).
//
// Map list. Read from "MAPLISTS\" + listName; entries 1..170 name a map file, its centre and the
// range it covers (miles from the centre). The list runs from the largest map to the smallest:
// the last entry whose area holds the whole view is the one drawn.
//
// Map cache. Three slots, each one map file as loaded: up to 3000 points (16-bit map dots, Y
// already multiplied by the screen's vertical factor) and 199 labels. A point with x = 0 starts
// a polyline and its y is the colour. Slots are filled 0, 1, 2 in turn; after that the slot drawn
// least since the last reuse is taken and every count goes back to 1.
//
// View. The projection of a latitude/longitude (west positive) to the 640-pixel screen:
//   x = (centreLon - lon) * S * lonFactor + 320      S = 10000 / range
//   y = (centreLat - lat) * S * verticalScale + yCentre
// with lonFactor = 1.3714286 * cos(centreLat): a 640x350 screen shown at 4:3 has pixels 1.37
// times as tall as wide, which the factor makes good. The range is a power of two, 0.03125-8192.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/Text.h"

inline constexpr int kMapListEntries = 170;
inline constexpr int kSlotPoints = 3000;
inline constexpr int kSlotLabels = 199;
inline constexpr int kMapSlots = 3;
inline constexpr float kMinRange = 0.03125f;
inline constexpr float kMaxRange = 8192.0f;

struct MapListEntry21 {
  FixedText<21> name;  // blank-padded, compared with its blanks
  float centreLat = 0.0f;
  float centreLon = 0.0f;
  float range = 0.0f;
};

struct ViewPoint {
  float lat = 0.0f, lon = 0.0f, range = 0.0f;
};

struct MapList {
  std::string listName = "MAPLIST.USA";
  std::array<MapListEntry21, kMapListEntries + 1> entries{};  // 1..170; 0 never filled
  int count = 0;
  ViewPoint defaultView;  // the list's lines 1-3 (also saved view 1)
  bool isDefaultList = false;
  int readCount = 0;      // lists read since the start (the first one may set the view)
  bool viewFromList = false;  // the first view was taken from the list's lines 1-3
};

struct SlotPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

struct SlotLabel {
  FixedText<12> text;
  float lat = 0.0f, lon = 0.0f, threshold = 0.0f;
};

struct MapSlot {
  FixedText<21> fileName;  // the list entry's name the slot was loaded for
  bool filled = false;
  float originLat = 0.0f, originLon = 0.0f;
  float PPD = 0.0f;
  float useCount = 0.0f;
  int pointCount = 0;
  std::array<SlotPoint, kSlotPoints + 1> points{};  // 1..pointCount
  int labelCount = 0;
  std::array<SlotLabel, kSlotLabels + 1> labels{};  // 1..labelCount
};

struct MapCache {
  std::array<MapSlot, kMapSlots> slots{};
  int nextSlot = 0;
  int currentSlot = -1;
  bool mapLoadedOnce = false;
  int loadsDone = 0;  // files read into a slot since the start
};

// A record of the grid table: name 1-6, northern edge 8-12, western edge 14-18 (degrees, west
// positive), cell columns 20-21, cell rows 23-24; cells a quarter of a degree square.
struct CapGrid {
  std::string name;
  float north = 0.0f, west = 0.0f;
  int columns = 0, rows = 0;
  float south() const { return north - static_cast<float>(rows) * 0.25f; }
  float east() const { return west - static_cast<float>(columns) * 0.25f; }
};
inline constexpr int kCapGrids = 37;

// An entry of the callsign-prefix table: a prefix (or a call-area key such as "#4,") and the
// middle of its country in whole degrees, west positive.
struct PrefixEntry {
  std::string prefix;
  int lat = 0, lon = 0;
};
inline constexpr int kPrefixEntries = 450;

// The overlays' state of the run: the search-grid table (read once it begins "ALB"), the
// callsign-prefix table (read once), and the last name given for an "Other" overlay file.
struct OverlayState {
  std::vector<CapGrid> capGrids;
  std::vector<PrefixEntry> prefixes;
  bool prefixesRead = false;
  std::string lastOtherName;
};

struct MapView {
  MapList list;
  MapCache cache;

  float centreLat = 0.0f, centreLon = 0.0f;
  float range = 64.0f;
  float labelRange = 64.0f;
  float cursorLat = 0.0f, cursorLon = 0.0f;
  float lastLat = 0.0f, lastLon = 0.0f;
  // Derived at each redraw (and whenever the view changes).
  float cosLat = 1.0f;
  float pixelsPerDegree = 10000.0f / 64.0f;
  float lonFactor = 1.3714286f;

  int selectedMap = 1;
  int alternateMap = 1;
  int lockedSlot = -1;
  int redrawMode = 0;  // 0 normal, 1 keep the picture without map lines, 99 draw the alternate over it
  bool perspectiveView = false;
  bool bordersMode = false;
  bool overlapFill = false;
  bool displayFilterOff = true;  // no display filter is in force at start
  bool dfPlotOn = false;
  bool phgPlotOn = false;
  OverlayState overlays;

  // Views 1..10 (view 1 the list default; 3, 5, 7, 9 are kept in StationConfig::savedViews).
  std::array<ViewPoint, 11> views{};

  // The cursor mark as last put (by exclusive-or); -1 when none is on the screen.
  int cursorMarkX = -1, cursorMarkY = -1;
  // Mouse: the last position seen, the time of the last accepted click, the zoom bar state.
  int lastMouseX = -1, lastMouseY = -1;
  float lastClickTime = -100.0f;
  bool mouseZoomMode = false;
  float savedCursorLat = 0.0f, savedCursorLon = 0.0f;

  // Messages for the message line at the end of the redraw (refused files, cut loads), and the
  // last "LOADING" message shown.
  std::string pendingNotice;
  // The map list or the map the view needs is missing: every redraw says so on the map (where it
  // stays readable) until a list or that map is read.
  std::string missingNotice;
  std::string lastLoadingMessage;

  // A key pressed during drawing ended it; stations were then not plotted.
  bool drawingAborted = false;
  // Counters for the benchmark and the tests.
  long pointsDrawn = 0;
  long redraws = 0;
};
