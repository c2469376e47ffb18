// The map list and the map cache: which map fits the view, and keeping up to three map files in
// memory so that panning and zooming within one map never reads the disk again.
//
// The list says for every map its centre and the range (miles from the centre) it covers; the
// view fits a map when its whole area lies inside the map's:
//   |view lon - map lon| * 45 * cos(view lat) + view range < map range
//   |view lat - map lat| * 60 + view range                 < map range
// and the last fitting entry of the list wins (lists run from the largest map to the smallest).
//
// Files that are unusable are refused before anything is replaced: a list or a map header whose
// range or scale is not a number above 0 leaves the current list and map in place with a message
// (such values would divide by zero or make the power-of-two normalisation loop).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "mapfile/MapFile.h"
#include "mapfile/MapList.h"
#include "mapfile/NumberText.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"

namespace {

// Notices that must outlive the redraw in progress go on the message line at its end.
void notice(Station& st, const std::string& text) {
  MapView& m = st.map;
  if (!m.pendingNotice.empty()) m.pendingNotice += "  ";
  m.pendingNotice += text;
}

// A file's place as the operator finds it: relative to the installation directory when it lies
// below it, otherwise the whole path.
std::string shownPath(const Station& st, const std::string& dosName, Files::NameFrom from) {
  const std::optional<std::filesystem::path> p = st.pf.files.resolve(dosName, from);
  if (!p) return dosName;
  const std::filesystem::path rel = p->lexically_relative(st.pf.files.root());
  const std::string relText = rel.generic_string();
  return safeText(rel.empty() || relText.rfind("..", 0) == 0 ? p->generic_string() : relText);
}

std::string listPath(const std::string& listName) {
  // DOS ignored trailing blanks in a name ("MAPLIST.SE " is "MAPLIST.SE").
  return "MAPLISTS\\" + trimRight(listName);
}

}  // namespace

float normaliseRange(float range) {
  if (!(range > 0.0f) || !std::isfinite(range)) return 1.0f;
  float r = std::exp2(std::floor(std::log2(range) + 0.000001f));
  return r;
}

ViewPoint savedView(const Station& st, int n) {
  if (n >= 3 && n <= 9) {
    const SavedView& v = st.cfg.savedViews[static_cast<std::size_t>(n - 3)];
    return {v.latitude, v.longitude, v.range};
  }
  if (n >= 0 && n <= 10) return st.map.views[static_cast<std::size_t>(n)];
  return {};
}

void setSavedView(Station& st, int n, const ViewPoint& v) {
  if (n >= 3 && n <= 9) {
    st.cfg.savedViews[static_cast<std::size_t>(n - 3)] = {v.lat, v.lon, v.range};
  } else if (n >= 0 && n <= 10) {
    st.map.views[static_cast<std::size_t>(n)] = v;
  }
}

bool readMapList(Station& st) {
  MapView& m = st.map;
  MapList& L = m.list;
  MapListFile file;
  MapListResult r = loadMapListFile(st.pf.files, listPath(L.listName), MapReader::Station, file);
  if (!r.ok) {
    bool firstStart = m.centreLat == 0.0f && m.centreLon == 0.0f;
    if (r.errorNumber == errFileNotFound) {
      clearScreen(st);
      if (firstStart) {
        // A fresh installation without its map list. The program goes on without maps (the
        // operator can still copy the list in and read it with MAPS CONFIG ChangeMplist).
        m.missingNotice = "Can't run without " + trimRight(L.listName) + " file!";
        printAt(st, 12, 20, m.missingNotice);
        notice(st, m.missingNotice);
      } else {
        printAt(st, 12, 30, "FILE NOT FOUND");
        notice(st, "FILE NOT FOUND");
      }
      L.listName = "MAPLIST.USA";
      st.cfg.mapListFile = L.listName;
    } else if (r.errorNumber == 0 || r.errorNumber == errInputPastEnd) {
      // A header that cannot be used: the old list stays.
      notice(st, r.message + " (" + trimRight(L.listName) + ")");
      showMessageLine(st, m.pendingNotice, 12);
    } else {
      showMessageLine(st, "Can't find MAP or MAPS directory", 12);
      notice(st, "Can't find MAP or MAPS directory");
    }
    return false;
  }

  m.missingNotice.clear();
  L.defaultView = {file.defaultLat, file.defaultLon, file.defaultRange};
  if (file.isDefaultList) L.isDefaultList = true;
  if (file.hasSsidTable && file.ssidTable.size() == 15) st.core.ssidSymbolTable = file.ssidTable;
  setSavedView(st, 1, L.defaultView);
  L.count = 0;
  for (const MapListEntry& e : file.entries) {
    if (L.count >= kMapListEntries) break;
    MapListEntry21& d = L.entries[static_cast<std::size_t>(++L.count)];
    d.name.assign(e.name);
    d.centreLat = e.centreLat;
    d.centreLon = e.centreLon;
    d.range = e.range;
  }
  for (int i = L.count + 1; i <= kMapListEntries; ++i) L.entries[static_cast<std::size_t>(i)] = {};
  if (r.tooMany) {
    clearScreen(st);
    printAt(st, 12, 25, textTooManyMaps1);
    printAt(st, 14, 16, textTooManyMaps2);
    pauseSeconds(st, 4.0f);
  }

  bool first = L.readCount == 0;
  ++L.readCount;
  bool stored = !(m.centreLat == 0.0f && m.centreLon == 0.0f);
  if (first && stored) {
    // Start-up with a saved view: the cursor stays on that view's centre. (Moving it to the
    // list's default would make the first zoom key jump to wherever the list is centred, with
    // no notice on the screen to say so.)
    m.cursorLat = m.centreLat;
    m.cursorLon = m.centreLon;
  } else {
    m.cursorLat = L.defaultView.lat;
    m.cursorLon = L.defaultView.lon;
  }
  if (st.core.currentPage == "MAP") drawCursorMark(st);

  if (first && !stored) {
    L.viewFromList = true;
    m.centreLat = L.defaultView.lat;
    m.centreLon = L.defaultView.lon;
    m.range = L.defaultView.range;
    m.labelRange = m.range;
  } else if (!first) {
    showMessageLine(st, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ", 14);
  }
  m.range = normaliseRange(m.range);
  updateProjection(st);
  return true;
}

void selectMap(Station& st) {
  MapView& m = st.map;
  float c = std::cos(m.centreLat / 57.296f);
  m.selectedMap = 1;
  for (int i = 1; i <= m.list.count; ++i) {
    const MapListEntry21& e = m.list.entries[static_cast<std::size_t>(i)];
    if (std::fabs(m.centreLon - e.centreLon) * 45.0f * c + m.range < e.range &&
        std::fabs(m.centreLat - e.centreLat) * 60.0f + m.range < e.range) {
      m.alternateMap = m.selectedMap;
      m.selectedMap = i;
    }
  }
}

int slotForLoad(MapCache& cache) {
  if (cache.nextSlot >= 0 && cache.nextSlot <= kMapSlots - 1) return cache.nextSlot;
  int best = 0;
  for (int s = 1; s < kMapSlots; ++s)
    if (cache.slots[static_cast<std::size_t>(s)].useCount < cache.slots[static_cast<std::size_t>(best)].useCount) best = s;
  for (auto& s : cache.slots) s.useCount = 1.0f;
  return best;
}

bool loadMap(Station& st, int entry) {
  MapView& m = st.map;
  MapCache& cache = m.cache;
  if (entry < 1 || entry > m.list.count) return false;
  const MapListEntry21& e = m.list.entries[static_cast<std::size_t>(entry)];
  std::string entryName = trimRight(e.name.view());
  std::string fileName = stationMapFileName(entryName, "MAPS\\");

  // The map list is the operator's own file: its names may lead outside the installation
  // directory ("..\MAPS2\X.MAP", from the installation directory as the working directory).
  constexpr Files::NameFrom kListName = Files::NameFrom::OperatorFile;
  MapFile file;
  MapReadResult r = loadMapFile(st.pf.files, fileName, stationReadOptions(st.core.verticalScale), file, kListName);
  if (!r.ok) {
    if (r.errorNumber == errFileNotFound) {
      // The map in slot 0 is drawn instead; the operator is told where the map was looked for.
      m.missingNotice = "Map file not found: " + shownPath(st, fileName, kListName);
      pauseSeconds(st, 1.0f);
      cache.currentSlot = 0;
    } else if (r.errorNumber == errBadFileName || r.errorNumber == errDeviceIo) {
      showMessageLine(st, "Maps or MAPS directory not found!", 12);
      notice(st, "Maps or MAPS directory not found!");
    } else {
      // The file opened but its header (or its length) is unusable: refused, nothing replaced.
      cache.mapLoadedOnce = true;
      std::string text = r.message + " in " + fileName;
      showMessageLine(st, text, 12);
      notice(st, text);
    }
    return false;
  }
  cache.mapLoadedOnce = true;
  m.missingNotice.clear();
  showMessageLine(st, loadingMessage(entryName, r.formatLine), 12);
  m.lastLoadingMessage = loadingMessage(entryName, r.formatLine);

  int used = slotForLoad(cache);
  MapSlot& s = cache.slots[static_cast<std::size_t>(used)];
  s.originLat = file.header.originLat;
  s.originLon = file.header.originLon;
  s.PPD = file.header.PPD;
  int n = std::min<int>(file.pointCount(), kSlotPoints);
  for (int i = 1; i <= n; ++i) {
    const MapPoint& p = file.points[static_cast<std::size_t>(i - 1)];
    SlotPoint& d = s.points[static_cast<std::size_t>(i)];
    d.x = p.x;
    // A feature start's colour is kept in 0..15 (anything else draws in 15).
    d.y = p.x == 0 ? static_cast<std::int16_t>(safeColour(p.y)) : p.y;
  }
  s.pointCount = n;
  int k = std::min<int>(file.labelCount(), kSlotLabels);
  for (int i = 1; i <= k; ++i) {
    const MapLabel& l = file.labels[static_cast<std::size_t>(i - 1)];
    SlotLabel& d = s.labels[static_cast<std::size_t>(i)];
    d.text.assign(l.name);
    d.lat = l.lat;
    d.lon = l.lon;
    d.threshold = l.range;
  }
  s.labelCount = k;
  s.fileName = e.name;
  s.filled = true;
  cache.currentSlot = used;
  cache.nextSlot = used + 1;
  ++cache.loadsDone;
  if (!r.message.empty()) notice(st, entryName + ": " + r.message);
  return true;
}

void findOrLoadMap(Station& st) {
  MapView& m = st.map;
  MapCache& cache = m.cache;
  int previous = cache.currentSlot;
  cache.currentSlot = -1;
  bool haveEntry = m.selectedMap >= 1 && m.selectedMap <= m.list.count;
  if (haveEntry) {
    const FixedText<21>& want = m.list.entries[static_cast<std::size_t>(m.selectedMap)].name;
    for (int s = 0; s < kMapSlots; ++s) {
      const MapSlot& slot = cache.slots[static_cast<std::size_t>(s)];
      if (slot.filled && slot.fileName.view() == want.view()) cache.currentSlot = s;
    }
    if (cache.currentSlot >= 0) m.missingNotice.clear();
  }
  if (cache.currentSlot != previous && !m.bordersMode) m.labelRange = m.range;
  if (cache.currentSlot == -1 && haveEntry) {
    int before = cache.loadsDone;
    bool ok = loadMap(st, m.selectedMap);
    // A refused map leaves the one drawn before on the screen.
    if (!ok && cache.currentSlot == -1 && cache.loadsDone == before) cache.currentSlot = previous;
  }
  if (!cache.mapLoadedOnce && haveEntry) {
    // No map file was ever found: the installation lacks its maps. The program goes on without
    // map lines (stations and overlays are still drawn).
    notice(st, "Can't find MAPS!  Did you use PKUNZIP -d when you installed APRS???");
  }
  if (m.range > kMaxRange) m.range = kMaxRange;
  bool fine = cache.currentSlot >= 0 && cache.slots[static_cast<std::size_t>(cache.currentSlot)].filled &&
              cache.slots[static_cast<std::size_t>(cache.currentSlot)].PPD >= 2400.0f;
  if (m.range < 0.125f && !fine) m.range = 0.125f;
  if (m.range < kMinRange) m.range = kMinRange;
  if (!(m.labelRange > 0.0f)) m.labelRange = m.range;
  updateProjection(st);
}

void changeMapList(Station& st) {
  MapList& L = st.map.list;
  float v = 0.0f;
  std::string answer;
  askLine(st, "Using " + trimRight(L.listName) + ".  Enter another (EAS,WES,SE,MID,CEN,etc)", v, answer);
  std::string a = trimRight(answer);
  if (!a.empty() && a.size() <= 3) {
    // Typed by the operator: only characters a file name may hold.
    std::string safe = Files::safeComponent(a, 3);
    L.listName = "MAPLIST." + padTo(safe, 3);
    st.cfg.mapListFile = trimRight(L.listName);
  }
  readMapList(st);
}

void saveView(Station& st) {
  std::string key;
  askKey(st, key, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
  int n = static_cast<int>(value(key));
  if (key.size() == 1 && (n == 3 || n == 5 || n == 7 || n == 9))
    setSavedView(st, n, {st.map.centreLat, st.map.centreLon, st.map.range});
}

void listMapFiles(Station& st, bool distros) {
  clearScreen(st);
  std::vector<std::string> names;
  int row = 1;
  if (distros) {
    printAt(st, 1, 1, "MAP DISTRO's LOADED:");
    names = st.pf.files.list("MAPS", "*.TXT");
    row = 5;
  } else {
    names = st.pf.files.list("MAPLISTS", "*.*");
    row = 2;
  }
  // A directory listing: five names a row, 16 columns each.
  int col = 0;
  for (const auto& n : names) {
    if (row > st.core.screenRows - 2) break;
    printAt(st, row, 1 + col * 16, left(safeText(n), 15));
    if (++col == 5) {
      col = 0;
      ++row;
    }
  }
  std::string key;
  askKey(st, key, "H");
}

// ----- Hand-over to the core ---------------------------------------------------------------------

// Start-up: the view the configuration saved, then the map list (which may centre a first view).
void loadMapList(Station& st) {
  MapView& m = st.map;
  const StationConfig& k = st.cfg;
  m.list.listName = left(k.mapListFile, 7) == "MAPLIST" ? k.mapListFile : std::string("MAPLIST.USA");
  m.centreLat = std::isfinite(k.homeLatitude) ? k.homeLatitude : 0.0f;
  m.centreLon = std::isfinite(k.homeLongitude) ? k.homeLongitude : 0.0f;
  m.range = normaliseRange(k.homeRange);
  m.labelRange = m.range;
  m.cursorLat = m.centreLat;
  m.cursorLon = m.centreLon;
  updateProjection(st);
  readMapList(st);
}
