// Whole-map operations of the TASKS menu, LABELS Import and CHANGE Origin.
//
// The "white box" is the map's own area: centred on the header's centre, half height
// h = PPD * range / 60 dots (the range in miles taken as minutes of latitude) and half width 1.8 h.
// Every task that writes points checks first that each result fits the map's 16-bit grid and the
// editor's capacities, and writes nothing when one does not.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Editor;

enum class ImportMode { Import, Overlay, LabelsOnly };

// The most positions a GPS track overlay holds.
inline constexpr int kTrackCapacity = 1000;

// TASKS B: the map list read when needed, then the borders of its maps.
void bordersTask(Editor& ed);
// TASKS C: clears empty and one-point features, then redraws.
void clearSinglePointsTask(Editor& ed);
// TASKS G: a track history file (.HST) drawn over the map.
void loadGpsTrack(Editor& ed);
// The positions of a track history file's lines (one station record a line), at most `capacity`;
// `cut` is set when the file held more. Lines without a position are passed over.
std::vector<std::pair<double, double>> trackPositions(const std::vector<std::string>& lines, int capacity, bool& cut);
// TASKS I and O, LABELS I: features (and labels) of another map inside the white box.
void importFeatures(Editor& ed, ImportMode mode);
// TASKS J: a feature that ends where the next one of its colour begins is joined to it.
int joinFeatures(Editor& ed);
// TASKS S: thins nearly straight runs of points.
void scrunchFeatures(Editor& ed);
// TASKS T: removes points and labels outside the white box.
void trimMap(Editor& ed);
// CHANGE O: the whole map converted to a new origin and scale.
void convertMap(Editor& ed);
