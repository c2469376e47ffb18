// The point-list operations every editor command uses.
//
// The list holds points (X != 0) and feature starts (X = 0, Y the colour); the k-th start owns
// the k-th feature name; the last entry is the label marker. Every operation here keeps that
// structure: new features go before the label marker, the marker and feature starts are never
// moved or removed by the point operations, and nothing goes past the editor's capacities.
// `currentPoint` is kept on a point whenever the map has one, and `currentFeature` is always the
// ordinal of the feature that holds it.
#pragma once

#include <string>

struct Editor;
struct EditorMap;

// Number of feature starts among entries 1..index (the ordinal of the feature holding `index`).
int featureOrdinalAt(const EditorMap& m, int index);
// True when entry k is a point with a feature start before it.
bool pointInFeature(const EditorMap& m, int k);
// Checks that (X, Y) can be written as a point: X is not 0 and both fit 16 bits. Otherwise shows
// why (beep 1) and returns false.
bool pointCoordinatesOk(Editor& ed, long X, long Y);

void movePoint(Editor& ed);
void addPoint(Editor& ed);
void removeEntries(Editor& ed, int k);
void deletePoint(Editor& ed);
// A new feature before the label marker, its first point at the cursor. False when refused.
bool beginFeature(Editor& ed, const std::string& name, int colour);
int featureStartOf(const Editor& ed);
void killFeature(Editor& ed);
void changeFeatureColour(Editor& ed);
void splitFeature(Editor& ed);
void nextFeature(Editor& ed);
void previousFeature(Editor& ed);
void stepPoint(Editor& ed, int step);
// Keeps currentPoint on a point (moving in `direction` over feature starts) and marks it.
void showCurrentPoint(Editor& ed, int direction = 1);
void cursorToCurrentPoint(Editor& ed, bool show = true);
void findNearestPoint(Editor& ed, int startFeature, int startIndex);
void findLabelNearCursor(Editor& ed);
void deleteLabel(Editor& ed);
void startLabelMove(Editor& ed);
// ENTER in label-move mode: the selected label goes to the cursor.
void moveSelectedLabel(Editor& ed);
// Removes empty and one-point features (up to 50 passes); the number of entries removed.
int clearSinglePoints(Editor& ed);
// Drops the name of feature `ordinal` (1-based) after its start was removed; later names move down.
void dropFeatureName(Editor& ed, int ordinal);
// After entries were removed: currentPoint back inside the list and currentFeature in step.
void keepCurrentPointInList(Editor& ed);
// The structure check used by the tests and the fuzz target: "" when sound, else what is wrong.
std::string checkStructure(const Editor& ed);
