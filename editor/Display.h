// How the editor shows the map on its 640 x 350 screen with 43 text rows of 8 x 8 characters.
//
// Screen mapping (screen centre at x 320, y 175), with pixelsPerDegree = 10000 / DisplayRange,
// dotScaleY = 10000 / (PPD * DisplayRange), lonFactor = 1.3714286 * cos(centre latitude),
// dotScaleX = dotScaleY * lonFactor, and (centreX, centreY) the map dots under the screen centre:
//
//   dots -> screen      x = (X - centreX) * dotScaleX + 320     y = (Y - centreY) * dotScaleY + 175
//   degrees -> screen   x = (centreLon - lon) * ppd * lonFactor + 320   y = (centreLat - lat) * ppd + 175
//
// The map is drawn on display page 1; the help, introduction and other text screens use page 0,
// so the map picture survives them. The cursor is an exclusive-or image, so moving it never needs
// a redraw.
#pragma once

#include <cstdint>

struct Editor;

// The derived view values for the present centre, range and PPD (never dividing by zero).
void computeView(Editor& ed);
void dotToScreen(const Editor& ed, double X, double Y, double& x, double& y);
void latLonToScreen(const Editor& ed, double lat, double lon, double& x, double& y);
void screenToLatLon(const Editor& ed, double x, double y, double& lat, double& lon);
// The cursor in map dots, rounded (may lie outside 16 bits; callers check).
void cursorDots(const Editor& ed, long& Xc, long& Yc);

void redrawMap(Editor& ed);
// Draws the point list from `index` to the end starting in `colour` and `style`, then the closing
// steps of the full redraw.
void redrawFrom(Editor& ed, int index, int colour, uint16_t style);
void showCursor(Editor& ed);
void markCurrentPoint(Editor& ed);
void centreOnCursor(Editor& ed);
void cursorToCentre(Editor& ed);
void returnToMap(Editor& ed);
void drawLabels(Editor& ed);
void drawWhiteBox(Editor& ed);
void drawPurpleBox(Editor& ed);
void drawBorders(Editor& ed);
void drawTrackOverlay(Editor& ed);
void showRow1Status(Editor& ed);
void showRow43Status(Editor& ed);
void drawEditLockFrame(Editor& ed);
// The status rows, labels, boxes and read-out of a redraw, without the point list.
void closingSteps(Editor& ed);
