// The editor's whole state, gathered in one context that a test makes fresh in one line.
//
// The map being edited is a MapFile (header, description, point list, feature names, labels) held
// at the editor's capacities: 18000 point entries, 1900 feature names, 398 labels, and a map list
// of up to 340 entries. Entry k of the point list is points[k - 1]; an entry with X = 0 is a
// feature start whose Y is its colour, and the last entry is the label marker. The k-th feature
// start in list order owns featureNames[k - 1].
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/Digitizer.h"
#include "mapfile/MapFile.h"
#include "mapfile/MapList.h"
#include "platform/Framebuffer.h"

class Platform;

inline constexpr const char* editorVersion = "32m";
inline constexpr const char* defaultMapsDirectory = "\\APRS\\MAPS\\";
inline constexpr const char* defaultMapListName = "\\APRS\\MAPLISTS\\MAPLIST.USA";
inline constexpr int editorRows = 43;

struct EditorMap {
  MapFile file;
  std::string fileName;                           // with its directory
  std::string mapsDirectory = defaultMapsDirectory;
  MapListFile mapList;
  std::string mapListName = defaultMapListName;
  bool mapListRead = false;
  bool loaded = false;  // a map has been loaded or made (the first load question's Q quits)

  int n() const { return file.pointCount(); }
  MapPoint at(int k) const { return file.entry(k); }
  bool isStart(int k) const { return k >= 1 && k <= n() && file.points[static_cast<std::size_t>(k - 1)].x == 0; }
  bool isPoint(int k) const { return k >= 1 && k <= n() && file.points[static_cast<std::size_t>(k - 1)].x != 0; }
  int featureCount() const { return static_cast<int>(file.featureNames.size()); }
};

// The editor's view of the map: centre and cursor in degrees (west positive) and the range shown.
struct EditorView {
  double centreLat = 0.0, centreLon = 0.0;
  double cursorLat = 0.0, cursorLon = 0.0;
  float displayRange = 64.0f;
  // Derived on each redraw.
  double pixelsPerDegree = 1.0, dotScaleX = 1.0, dotScaleY = 1.0, lonFactor = 1.0;
  double centreX = 0.0, centreY = 0.0;
  // Where the cursor image and the current-point marker were drawn (for erasing them).
  bool cursorDrawn = false;
  int cursorScreenX = 0, cursorScreenY = 0;
  bool markerDrawn = false;
  double markerX = 0.0, markerY = 0.0;
  float purpleBoxPPD = 0.0f;
  float borderMinRange = 256.0f;
  bool mapPageShown = false;
  // A GPS track drawn over the map (positions in degrees), and its slow mode (key F5).
  std::vector<std::pair<double, double>> track;
  bool trackLoaded = false;
  bool slowTrack = false;
  bool redrawing = false;  // a redraw is under way (the marker may re-centre only once)
};

struct EditorSwitches {
  bool autoRedraw = true;
  bool labelsShown = true;
  bool showEndpoints = true;
  bool showPoints = false;
  bool whiteRailroads = false;
  bool editLock = false;
  bool beepsOn = false;
  bool autoCentre = false;
};

struct EditorState {
  int currentPoint = 2;
  int currentFeature = 1;
  int currentColour = 0;
  int modifiedCount = 0;
  EditorSwitches sw;
  MapFormat saveFormat = MapFormat::Normal;
  int selectedLabel = 0;
  bool labelMoveMode = false;
  bool moveOnlyOnce = false;
  std::string lastCommand;
  std::string editorPage = "MAP";
  float loadTime = 0.0f;
  // Error handling.
  int errorNumber = 0;
  int errorCount = 0;
  // Mouse.
  bool mouseUsed = false;
  int mouseX = -1, mouseY = -1, mouseButtons = 0;
  double lastRightClick = -1000.0;
  // The digitizer port has been opened (never cleared while the program runs).
  bool digitizerOpen = false;
  // Set by the quit command: the main loop ends.
  bool quit = false;
  // The error report asked to resume at the loop's entry.
  bool restartLoop = false;
};

struct Editor {
  explicit Editor(Platform& platform) : pf(platform) {}
  Platform& pf;
  EditorMap map;
  EditorView view;
  EditorState st;
  PixelBlock cursorImage;
  DigitizerState dig;
  // The last map imported or overlaid, and its directory (the next import's default).
  std::string importFileName;
  std::string importDirectory = defaultMapsDirectory;
};
