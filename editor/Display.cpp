// The editor's display: full and partial redraws, the three guide boxes, the cursor and its
// read-out, the current-point marker, the status rows, labels, the GPS track and map borders.
#include "editor/Display.h"

#include <cmath>

#include "editor/Editor.h"
#include "editor/PointList.h"
#include "editor/Prompts.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// Degrees in one radian, rounded; latitudes are divided by it before std::cos.
constexpr double kDegPerRad = 57.296;
// Sixteen-pixel line patterns, one bit a pixel: 0xF0F0 alternates four on and four off, 0xCCCC two
// on and two off.
constexpr uint16_t kSolid = 0xFFFF, kDashed = 0xF0F0, kDotted = 0xCCCC;

double ppdOf(const Editor& ed) {
  // A PPD of zero, below zero, NaN or infinite becomes 1, so callers can divide by the result.
  float p = ed.map.file.header.PPD;
  return (p > 0.0f && std::isfinite(p)) ? p : 1.0;
}

std::string text(double v) { return numberText(v, NumberForm::Text); }
std::string printed(double v) { return numberText(v, NumberForm::Printed); }

// Degrees and minutes of the read-out: "dd mm.mm" with the minutes carrying the sign.
std::string degMin(double v, bool lon) {
  // Works on the absolute value, so the degrees are cut toward zero and printed without a sign.
  // Longitude -77.25 gives degrees 77 and minutes 15.00, shown as " 77 -15.00".
  double a = std::fabs(v);
  int deg = static_cast<int>(a);
  double minutes = (a - deg) * 60.0;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%5.2f", v < 0 ? "-" : "", minutes);
  std::string d = printed(deg);
  if (lon) d = right(" " + std::to_string(deg), 3) + " ";
  return d + buf;
}

// Colour and style of a feature: colour 8 dashed (white with white railroads), 0 and 15 dotted
// white; on the map-borders page colours above 8 are dimmed.
void featureStyle(const Editor& ed, int colourIn, int& colour, uint16_t& style) {
  colour = safeColour(static_cast<float>(colourIn));
  style = kSolid;
  if (colour == 8) {
    style = kDashed;
    if (ed.st.sw.whiteRailroads) colour = 15;
  } else if (colour == 0 || colour == 15) {
    style = kDotted;
    colour = 15;
  }
  // Taking off 8 turns 15 into 7 and 12 into 4. Colour 8 itself is not above 8 and stays.
  if (ed.st.editorPage == "SHOW" && colour > 8) colour -= 8;
}

// Draws entries from..n. With `penDown` the entry at `from` is where the pen already rests.
void drawEntries(Editor& ed, int from, int colour, uint16_t style, bool penDown) {
  Framebuffer& s = ed.pf.screen;
  const EditorMap& m = ed.map;
  const int n = m.n();
  // While prevStart is true the next point only sets the pen down; no line joins it to the feature
  // before.
  bool prevStart = !penDown;
  double lx = 0, ly = 0;
  if (penDown && m.isPoint(from)) {
    dotToScreen(ed, m.at(from).x, m.at(from).y, lx, ly);
    ++from;
  }
  for (int i = std::max(1, from); i <= n; ++i) {
    const MapPoint e = m.file.points[static_cast<std::size_t>(i - 1)];
    // An entry with x 0 is not a point but the head of a feature, and its y holds the colour. The
    // colour and style passed in therefore last only until the first head.
    if (e.x == 0) {
      // The end of a feature is known only when the next head arrives, so its end circle is drawn
      // here at the last point. The test after the loop does the same for the last feature.
      if (!prevStart && ed.st.sw.showEndpoints) s.circle(lx, ly, 3, 10);
      featureStyle(ed, e.y, colour, style);
      prevStart = true;
      continue;
    }
    double x, y;
    dotToScreen(ed, e.x, e.y, x, y);
    if (prevStart) {
      s.pset(x, y, colour);
      if (ed.st.sw.showEndpoints) s.circle(x, y, 2, 9);
    } else {
      s.line(lx, ly, x, y, colour, style);
      if (ed.st.sw.showPoints) s.circle(x, y, 1, 15);
    }
    prevStart = false;
    lx = x;
    ly = y;
    // Records the colour in force at the current point, which the point entry itself does not
    // hold.
    if (i == ed.st.currentPoint) ed.st.currentColour = colour;
  }
  if (!prevStart && ed.st.sw.showEndpoints) s.circle(lx, ly, 3, 10);
}

void selectMapPage(Editor& ed) {
  ed.pf.screen.setPages(1, 1);
  ed.view.mapPageShown = true;
}

}  // namespace

void computeView(Editor& ed) {
  EditorView& v = ed.view;
  const MapHeader& h = ed.map.file.header;
  // Written as a negated comparison so that NaN is caught as well as zero and negative ranges.
  if (!(v.displayRange > 0.0f) || !std::isfinite(v.displayRange)) v.displayRange = 1.0f;
  const double ppd = ppdOf(ed);
  // With range 64 and PPD 50 a degree is 156.25 pixels high and a dot 10000 / 3200 = 3.125. The
  // conversions below read these stored values, so computeView must run after a change of centre,
  // range or PPD.
  v.pixelsPerDegree = 10000.0 / v.displayRange;
  v.dotScaleY = 10000.0 / (ppd * v.displayRange);
  v.lonFactor = 1.3714286 * std::cos(v.centreLat / kDegPerRad);
  if (std::fabs(v.lonFactor) < 1e-6) v.lonFactor = 1e-6;  // at the poles the view still maps back
  v.dotScaleX = v.dotScaleY * v.lonFactor;
  // Longitude is positive to the west, so a centre east of the origin has the smaller longitude
  // and gives a positive X.
  v.centreX = (h.originLon - v.centreLon) * ppd;
  v.centreY = (h.originLat - v.centreLat) * ppd;
}

void dotToScreen(const Editor& ed, double X, double Y, double& x, double& y) {
  const EditorView& v = ed.view;
  x = (X - v.centreX) * v.dotScaleX + 320.0;
  y = (Y - v.centreY) * v.dotScaleY + 175.0;
}

void latLonToScreen(const Editor& ed, double lat, double lon, double& x, double& y) {
  const EditorView& v = ed.view;
  // Both differences are centre minus place, because longitude grows to the west and latitude to
  // the north while pixels grow right and down. At 156.25 pixels per degree, a place one degree
  // north of the centre lands at y = 18.75.
  x = (v.centreLon - lon) * v.pixelsPerDegree * v.lonFactor + 320.0;
  y = (v.centreLat - lat) * v.pixelsPerDegree + 175.0;
}

void screenToLatLon(const Editor& ed, double x, double y, double& lat, double& lon) {
  const EditorView& v = ed.view;
  // The exact inverse of latLonToScreen: pixel (320, 175) gives back the centre.
  lon = v.centreLon - (x - 320.0) / (v.pixelsPerDegree * v.lonFactor);
  lat = v.centreLat - (y - 175.0) / v.pixelsPerDegree;
}

void cursorDots(const Editor& ed, long& Xc, long& Yc) {
  double x, y;
  latLonToScreen(ed, ed.view.cursorLat, ed.view.cursorLon, x, y);
  const EditorView& v = ed.view;
  double X = v.centreX + (x - 320.0) / v.dotScaleX;
  double Y = v.centreY + (y - 175.0) / v.dotScaleY;
  // Limits the result to a million either way before rounding, so the conversion to long stays in
  // range. A value that is not finite becomes plus a million.
  auto clampRound = [](double d) {
    if (!std::isfinite(d)) return 1000000L;
    if (d > 1e6) return 1000000L;
    if (d < -1e6) return -1000000L;
    return roundEven(d);
  };
  Xc = clampRound(X);
  Yc = clampRound(Y);
}

void redrawMap(Editor& ed) {
  Framebuffer& s = ed.pf.screen;
  EditorView& v = ed.view;
  selectMapPage(ed);
  s.cls(0);
  // Clearing the page wiped the cursor and marker. If the flags stayed set, the next exclusive-or
  // would paint a ghost cursor instead of removing one.
  v.cursorDrawn = false;
  v.markerDrawn = false;
  if (ed.st.editorPage != "SHOW") ed.st.editorPage = "MAP";
  s.color(15, 0);
  const double ppd = ppdOf(ed);
  // The range must be above zero before the loop below, since doubling zero would never end it.
  // The loop keeps the range at 400 / PPD or more: with PPD 50 the floor is 8, so a range of 2
  // goes to 4 and then 8.
  if (!(v.displayRange > 0.0f) || !std::isfinite(v.displayRange)) v.displayRange = 1.0f;
  while (400.0 / ppd > v.displayRange && v.displayRange < 8192.0f) v.displayRange *= 2.0f;
  if (v.displayRange > 8192.0f) v.displayRange = 8192.0f;
  computeView(ed);
  printAt(ed, 1, 1, "Redrawing Map");
  const MapHeader& h = ed.map.file.header;
  double x1, y1, x2, y2;
  // The frame spans dots 0 to 3600 across and 0 to 1800 down; the circle drawn later on x1, y1
  // marks dot (0, 0).
  dotToScreen(ed, 0, 0, x1, y1);
  dotToScreen(ed, 3600, 1800, x2, y2);
  s.box(x1, y1, x2, y2, 14);
  double cx, cy;
  latLonToScreen(ed, h.centreLat, h.centreLon, cx, cy);
  s.line(cx - 27, cy, cx + 27, cy, 15);
  s.line(cx, cy - 20, cx, cy + 20, 15);
  s.circle(cx, cy, 10, 15);
  s.circle(x1, y1, 12, 14);
  // Stops markCurrentPoint from recentring, which would call redrawMap again from inside itself.
  v.redrawing = true;
  markCurrentPoint(ed);
  v.redrawing = false;
  // The pointer and its remembered position are set together, so the jump to the centre is not
  // taken for a movement by the user.
  if (ed.st.mouseUsed) {
    ed.pf.mouse.setPosition(320, 175);
    ed.st.mouseX = 320;
    ed.st.mouseY = 175;
  }
  drawEntries(ed, 1, 15, kDotted, false);
  closingSteps(ed);
}

void redrawFrom(Editor& ed, int index, int colour, uint16_t style) {
  selectMapPage(ed);
  // The page is not cleared, so what was drawn before index stays. The result fits only while
  // centre and range are those of the last full redraw.
  computeView(ed);
  drawEntries(ed, index, colour, style, true);
  closingSteps(ed);
}

void closingSteps(Editor& ed) {
  Framebuffer& s = ed.pf.screen;
  showCursor(ed);
  showRow1Status(ed);
  drawTrackOverlay(ed);
  if (ed.view.purpleBoxPPD > 1.0f) drawPurpleBox(ed);
  if (ed.st.editorPage == "SHOW")
    drawBorders(ed);
  else
    showRow43Status(ed);
  if (ed.st.sw.labelsShown) drawLabels(ed);
  drawWhiteBox(ed);
  // Comes after the status rows because the frame's message takes over row 43.
  if (ed.st.sw.editLock) drawEditLockFrame(ed);
  s.box(0, 0, 138, 24, 12);
  s.box(0, 0, 76, 24, 12);
  printAt(ed, 42, 1, "Cursor coordnts:");
}

void showCursor(Editor& ed) {
  Framebuffer& s = ed.pf.screen;
  EditorView& v = ed.view;
  // The flag is cleared before the marker is redrawn. markCurrentPoint may start a full redraw,
  // which comes back here through closingSteps and would otherwise repeat.
  if (ed.st.moveOnlyOnce) {
    ed.st.moveOnlyOnce = false;
    markCurrentPoint(ed);
  }
  // Off the map page (help and text screens) the cursor only keeps its position.
  if (!v.mapPageShown) return;
  // Drawing the same image twice at the same place restores the map beneath, so the old position
  // must be the rounded one stored when it was drawn.
  if (v.cursorDrawn) s.putXor(v.cursorScreenX - 4, v.cursorScreenY - 3, ed.cursorImage);
  v.cursorDrawn = false;
  double x, y;
  latLonToScreen(ed, v.cursorLat, v.cursorLon, x, y);
  // Near the edges the cursor is left undrawn, with cursorDrawn false, but the read-outs below
  // still follow it. At x 5 the image starts at pixel 1.
  if (x >= 5 && x <= 634 && y >= 4 && y <= 342) {
    v.cursorScreenX = static_cast<int>(roundEven(x));
    v.cursorScreenY = static_cast<int>(roundEven(y));
    s.putXor(v.cursorScreenX - 4, v.cursorScreenY - 3, ed.cursorImage);
    v.cursorDrawn = true;
  }
  printAt(ed, 1, 1, "Rng" + right("    " + text(v.displayRange), 4) + "   Decimal");
  printAt(ed, 2, 1, padTo(degMin(v.cursorLat, false) + " " + left(text(v.cursorLat), 8), 18));
  printAt(ed, 3, 1, padTo(degMin(v.cursorLon, true) + " " + left(text(v.cursorLon), 8), 18));
  long Xc, Yc;
  cursorDots(ed, Xc, Yc);
  printAt(ed, 42, 17, padTo(printed(static_cast<double>(Xc)), 6));
  printAt(ed, 42, 23, padTo(printed(static_cast<double>(Yc)), 8));
}

void markCurrentPoint(Editor& ed) {
  if (!ed.view.mapPageShown || ed.st.editorPage == "HELP") return;
  Framebuffer& s = ed.pf.screen;
  EditorView& v = ed.view;
  EditorState& st = ed.st;
  const EditorMap& m = ed.map;
  const std::string name = st.currentFeature >= 1 && st.currentFeature <= m.featureCount()
                               ? m.file.featureNames[static_cast<std::size_t>(st.currentFeature - 1)]
                               : std::string();
  printAt(ed, 40, 1, padTo("Fture#" + printed(st.currentFeature), 11));
  printAt(ed, 40, 12, padTo(left(name, 12), 12));
  // The old ring is painted over in colour 0 at its stored place. Unlike the cursor this does not
  // bring back map lines under it.
  if (v.markerDrawn) s.circle(v.markerX, v.markerY, 10, 0);
  v.markerDrawn = false;
  if (!m.isPoint(st.currentPoint)) return;
  const MapPoint p = m.at(st.currentPoint);
  double x, y;
  dotToScreen(ed, p.x, p.y, x, y);
  // A point within about 40 to 50 pixels of the edge, or any point with autoCentre on, moves the
  // view. The cursor goes to the point first and the centre is copied from it; redrawMap then
  // draws the marker itself, hence the return.
  if (!v.redrawing && ((x < 40 || x > 600 || y < 40 || y > 300) || st.sw.autoCentre)) {
    cursorToCurrentPoint(ed, false);
    v.centreLat = v.cursorLat;
    v.centreLon = v.cursorLon;
    redrawMap(ed);
    return;
  }
  // Colour 12 shows that the next click will only move the cursor.
  s.circle(x, y, 10, st.moveOnlyOnce ? 12 : 15);
  v.markerDrawn = true;
  v.markerX = x;
  v.markerY = y;
  printAt(ed, 41, 1, padTo("MapPt#" + printed(st.currentPoint), 16));
  // "MapPt#" and " 999 " fill 11 columns, so the caption starts in column 12. A fourth digit takes
  // one more, and the shorter caption still ends in column 16, just before the value.
  if (st.currentPoint > 999)
    printAt(ed, 41, 13, "val:");
  else
    printAt(ed, 41, 12, "vals:");
  printAt(ed, 41, 17, padTo(printed(p.x), 6));
  printAt(ed, 41, 23, padTo(printed(p.y), 8));
}

void centreOnCursor(Editor& ed) {
  ed.view.centreLat = ed.view.cursorLat;
  ed.view.centreLon = ed.view.cursorLon;
  redrawMap(ed);
}

void cursorToCentre(Editor& ed) {
  ed.view.cursorLat = ed.view.centreLat;
  ed.view.cursorLon = ed.view.centreLon;
  redrawMap(ed);
}

void returnToMap(Editor& ed) {
  ed.st.editorPage = "MAP";
  ed.st.sw.autoRedraw = true;
  // The map picture survives on its own page, so coming from a text screen only the page and
  // cursor are needed. When the map is already showing, it is redrawn with the cursor at the
  // centre.
  if (!ed.view.mapPageShown) {
    selectMapPage(ed);
    showCursor(ed);
  } else {
    cursorToCentre(ed);
  }
  ed.view.mapPageShown = true;
}

void drawLabels(Editor& ed) {
  Framebuffer& s = ed.pf.screen;
  const bool all = ed.st.lastCommand == "S";
  for (const MapLabel& l : ed.map.file.labels) {
    // A label appears once the view is zoomed in to its range or closer: range 32 shows at 32 and
    // 16 but not at 64. The command S shows them regardless.
    if (!all && !(l.range >= ed.view.displayRange)) continue;
    double x, y;
    latLonToScreen(ed, l.lat, l.lon, x, y);
    s.circle(x, y, 1, 14);
    const int len = static_cast<int>(l.name.size());
    // The dot is drawn in any case; the name needs room to its left. Five letters at x 400 start
    // in column 50 - 5 = 45 and end in 49, just left of the dot. At the limit, x 48, they start in
    // column 1.
    if (y > 8 && y < 344 && x >= 8.0 * len + 8 && x < 632) {
      int row = static_cast<int>(roundEven(y / 8.0));
      int col = static_cast<int>(roundEven(x / 8.0)) - len;
      printAt(ed, row, col, safeText(l.name));
    }
  }
}

void drawWhiteBox(Editor& ed) {
  const MapHeader& h = ed.map.file.header;
  double cx, cy;
  latLonToScreen(ed, h.centreLat, h.centreLon, cx, cy);
  // Range is in miles, taken as 60 to a degree of latitude. A range of 30 at 156.25 pixels per
  // degree gives a half height of 78.125 and a half width of 1.8 times that.
  double hh = h.range * ed.view.pixelsPerDegree / 60.0, hw = 1.8 * hh;
  ed.pf.screen.box(cx - hw, cy - hh, cx + hw, cy + hh, 15);
}

void drawPurpleBox(Editor& ed) {
  const EditorView& v = ed.view;
  double cx, cy;
  latLonToScreen(ed, v.cursorLat, v.cursorLon, cx, cy);
  // The half height is 500 / PPD degrees, so PPD 500 gives one degree. PPD is a divisor here;
  // closingSteps calls this only when it is above 1.
  double hh = 30000.0 / (v.purpleBoxPPD * 60.0) * v.pixelsPerDegree;
  double hw = hh * 820.0 * std::cos(v.centreLat / kDegPerRad) / 400.0;
  ed.pf.screen.box(cx - hw, cy - hh, cx + hw, cy + hh, 13);
  printAt(ed, 41, 1, "Purple box shows the largest APRS map that can be made with that scale.", 10);
}

void drawBorders(Editor& ed) {
  EditorView& v = ed.view;
  Framebuffer& s = ed.pf.screen;
  // The limit is only ever lowered here, to half the display range: a view of 64 brings it to 32,
  // and zooming out again leaves it there.
  if (v.displayRange / 2.0f < v.borderMinRange) v.borderMinRange = v.displayRange / 2.0f;
  printAt(ed, 43, 1,
          padTo(" Displaying map borders >" + text(v.borderMinRange) + "mi.  ZOOM and re-do to see smaller.", 80), 10);
  for (const MapListEntry& e : ed.map.mapList.entries) {
    if (!(e.range > v.borderMinRange)) continue;
    double cx, cy;
    latLonToScreen(ed, e.centreLat, e.centreLon, cx, cy);
    double hh = e.range * v.pixelsPerDegree / 60.0, hw = 1.8 * hh;
    // Each limit is exclusive: a range of 100 gets 12, while exactly 64 falls to 14.
    int colour = e.range > 256 ? 13 : e.range > 128 ? 11 : e.range > 64 ? 12 : e.range > 32 ? 14 : 15;
    s.box(cx - hw, cy - hh, cx + hw, cy + hh, colour);
    const int len = static_cast<int>(e.name.size());
    double x = cx + hw, y = cy + hh;
    // Names stand at the lower right corner, and only for maps wider than a quarter of the view,
    // which keeps small ones from crowding it.
    if (e.range > v.displayRange / 4.0f && y > 8 && y < 8.0 * (editorRows - 1) && x > 8.0 * len + 8 && x < 632) {
      int row = static_cast<int>(roundEven(y / 8.0));
      printAt(ed, row, static_cast<int>(roundEven(x / 8.0)) - len, safeText(e.name));
    }
  }
}

void drawTrackOverlay(Editor& ed) {
  if (!ed.view.trackLoaded) return;
  // Below range 2 the circles grow as the view closes in: range 1 gives 6 and 0.5 gives 12. At 2
  // both formulas give 3, so the size does not jump.
  const double r = ed.view.displayRange < 2.0f ? 6.0 / ed.view.displayRange : 3.0;
  for (const auto& [lat, lon] : ed.view.track) {
    double x, y;
    latLonToScreen(ed, lat, lon, x, y);
    ed.pf.screen.circle(x, y, r, 13);
    // The slow mode draws the track in time order for the eye to follow.
    if (ed.view.slowTrack)
      for (int i = 0; i < 15; ++i) ed.pf.idle();
  }
}

void showRow1Status(Editor& ed) {
  const EditorState& st = ed.st;
  printAt(ed, 1, 20, "LOADtime" + padTo(left(text(st.loadTime), 4), 4));
  // The blank text is as long as the two names, so it wipes whichever was shown before.
  const char* fmt = st.saveFormat == MapFormat::Compressed   ? "COMPRSSED"
                    : st.saveFormat == MapFormat::LineFormat ? "LineFormt"
                                                             : "         ";
  printAt(ed, 1, 33, fmt);
  printAt(ed, 1, 44, st.sw.autoRedraw ? "REDRAW-ON" : "redrw-off");
  printAt(ed, 1, 55, padTo(st.sw.labelsShown ? right(ed.map.fileName, 15) : std::string("LABELS-OFF"), 15));
  ed.pf.screen.box(146, 0, 552, 9, 12);
}

void showRow43Status(Editor& ed) {
  showMessage(ed, 43, "Use +/- to move MAPpoint.   N/P for Next/Previous Feature.   H for HELP!. ", 0);
  const MapFile& f = ed.map.file;
  printAt(ed, 1, 71, padTo("PTS" + printed(f.pointCount()), 10));
  printAt(ed, 2, 71, padTo("LBLS " + printed(f.labelCount()), 10));
  printAt(ed, 3, 71, padTo("PPD" + printed(f.header.PPD), 10));
  printAt(ed, 4, 71, padTo("Rng" + left(text(f.header.range), 5), 10));
}

void drawEditLockFrame(Editor& ed) {
  // With the lock off, colour 0 paints both frames out.
  const int c = ed.st.sw.editLock ? 15 : 0;
  ed.pf.screen.box(0, 0, 639, 349, c);
  ed.pf.screen.box(3, 2, 636, 347, c);
  showMessage(ed, 43, "*** EDIT IS LOCKED ON ***  |  COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE", 14);
}
