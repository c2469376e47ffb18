// The map page: map list and cache, cursor, zoom, drawing and the MAPS menu.
// State lives in Station::map (MapView.h).
#pragma once

#include <string>
#include <vector>

#include "station/state/MapView.h"

struct Station;

// ----- Map list and cache --------------------------------------------------------------------

// Reads "MAPLISTS\" + listName. False when the list could not be used (the old list stays).
bool readMapList(Station& st);
// Picks selectedMap / alternateMap for the view's centre and range (the last entry covering it).
void selectMap(Station& st);
// Makes currentSlot the slot holding entry selectedMap, loading it when needed; clamps the range.
void findOrLoadMap(Station& st);
// Reads the map file of list entry `entry` into a slot. False when nothing was loaded.
bool loadMap(Station& st, int entry);
// The slot the next load goes to (and the use counts it resets).
int slotForLoad(MapCache& cache);
// MAP-CONFIG commands.
void changeMapList(Station& st);
void saveView(Station& st);
void listMapFiles(Station& st, bool distros);
// The range normalised to a power of two: 2^floor(log2(range) + 0.000001); 1 for a range that
// is not a number above 0.
float normaliseRange(float range);
// Saved view n (0..10): views 3..9 are the configuration's, the others MapView::views.
ViewPoint savedView(const Station& st, int n);
void setSavedView(Station& st, int n, const ViewPoint& v);

// ----- Cursor (the projection is in core/Coordinates.h) --------------------------------------

void cursorFromMouse(Station& st, int mx, int my);
// Removes the cursor mark as last drawn and draws it at the cursor (exclusive-or).
void drawCursorMark(Station& st);

// ----- Drawing --------------------------------------------------------------------------------

void drawMapLines(Station& st);
void plotLabels(Station& st);
void drawLabelText(Station& st, float x, float y, const std::string& text, int rowOffset);
void drawBorders(Station& st, bool fill);
void drawRangeBox(Station& st);
void drawScaleLegend(Station& st);
void showMenuLine(Station& st);
void showQthHint(Station& st);
// "Can't run without MAPLIST.USA file!" or "Map file not found: ..." on a map drawn without them.
void showMissingNotice(Station& st);
// The part of the full redraw after the map lines: borders, labels and the menu line.
void drawBordersLabelsMenu(Station& st);
// The full redraw; with `pick` false the map in use is kept (no new pick for the view), as the
// MAPS menu's code 7 asks.
void drawMapViewFrom(Station& st, bool pick);

// ----- Commands -------------------------------------------------------------------------------

// Multiplies range and labelRange by `factor`, centres on the cursor and redraws.
void zoomMap(Station& st, float factor);
// End: the home view of the configuration.
void goHome(Station& st);
// Limits the map range for a station's symbol before the map is centred on it.
void zoomLimitsForSymbol(Station& st, const std::string& symbol);
// The MAPS menu; returns its redraw code (0 nothing, 1 full redraw, 2 stations, 3 labels,
// 4 dispatch the queued key, 5 nothing, 6 borders/labels/menu, 7 alternate map, 8 save view,
// 9 map list read again).
int mapsMenu(Station& st);
// Carries out a redraw code of the MAPS menu.
void actOnMapsCode(Station& st, int code);
// The map-page keys: true when the key was taken. A page key on a list page is left alone.
bool mapKey(Station& st, const std::string& key);
// Mouse on the map page with the given buttons (bit 0 left, bit 1 right) and position; may put
// a key into core.pendingKey and returns it ("c": re-centre the pointer).
std::string mouseOnMap(Station& st, int buttons, int mx, int my);

// ----- Start-up and the first view ------------------------------------------------------------
// Map list and the first map view.
void loadMapList(Station& st);
void drawMapView(Station& st);
// Mouse on the map: may put a command into core.pendingKey; returns "c" to re-centre the pointer.
std::string mousePointer(Station& st);
// Puts the pointer back at the centre of the map area.
void recentreMouse(Station& st);

// ----- Following and replaying stations on the map --------------------------------------------
// The map following a tracked station (marker "T"): when the station has moved out of the box
// round the map centre, the centre jumps ahead of it and the map is redrawn; the station's NMEA
// sentences follow. Each new position of the station is followed once.
void autoTrack(Station& st, int index);
// Replays the track memory (fileLines null) or the lines of a history or backup file.
void replayTracks(Station& st, const std::vector<std::string>* fileLines = nullptr);
// OPERATIONS R: the track replay.
void replayTracksEntry(Station& st);
