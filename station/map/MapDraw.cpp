// The drawing of the map page: map lines, labels, map borders, the range box,
// the scale legend, the menu line, the QTH hint and the full redraw in its fixed order.
//
// Map points are 16-bit dots already scaled for the screen's vertical factor, so a point lands on
// the screen with one multiply-add per coordinate:
//   sx = (S / PPD) * lonFactor, sy = S / PPD, (X0, Y0) = the map origin on the screen
//   screen = (x * sx + X0, y * sy + Y0)
// The origin is projected without the +-20000 clip used for stations: it usually lies far off
// the screen when zoomed into a large map, and the line primitive clips on its own.
#include <cmath>

#include "mapfile/MapFile.h"
#include "mapfile/NumberText.h"
#include "platform/Framebuffer.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"
#include "station/symbols/Symbols.h"

namespace {

// The cell height as a whole number of dots, for the box coordinates built from text rows.
int cellOf(const Station& st) { return static_cast<int>(st.core.cellHeight); }

// Gives null when the slot number lies outside the table or the slot holds no map. Callers must
// test for it: drawMapLines then clears the file name and still draws the legend, and plotLabels
// returns.
MapSlot* currentSlot(Station& st) {
  int s = st.map.cache.currentSlot;
  if (s < 0 || s >= kMapSlots) return nullptr;
  MapSlot& slot = st.map.cache.slots[static_cast<std::size_t>(s)];
  return slot.filled ? &slot : nullptr;
}

// Text of a number right-aligned in `width` characters (cut when longer).
std::string fitNumber(double v, int width) {
  std::string s = numberString(v);
  // A text that is too long keeps its leading characters, so six characters in a width of 4 lose
  // the last two and the box round it keeps its size.
  if (static_cast<int>(s.size()) > width) return left(s, width);
  return repeatChar(' ', width - static_cast<int>(s.size())) + s;
}

// The "###,###" pattern of the 3-D altitude scale: thousands separated, right-aligned in 7;
// empty when the value does not fit.
std::string thousands(double v) {
  long n = roundEven(v);
  // Six digits and a comma fill the 7 characters exactly, so this limit also keeps the padding
  // count below from going negative. 12500 gives "12,500" with one space before it.
  if (n < 0 || n > 999999) return {};
  std::string d = std::to_string(n);
  if (d.size() > 3) d.insert(d.size() - 3, ",");
  return repeatChar(' ', 7 - static_cast<int>(d.size())) + d;
}

}  // namespace

// ----- Cursor ----------------------------------------------------------------------------------

void cursorFromMouse(Station& st, int mx, int my) {
  MapView& m = st.map;
  // A mouse that has not moved must not touch the cursor, or each poll would undo what the arrow
  // keys did.
  if (mx == m.lastMouseX && my == m.lastMouseY) return;
  m.lastMouseX = mx;
  m.lastMouseY = my;
  // Longitude grows to the left on this map and latitude grows upwards, while mouse coordinates
  // grow right and down, so both offsets are subtracted. With 75 pixels to a degree of longitude,
  // mx = 395 is one degree less than the centre.
  m.cursorLon = m.centreLon - (static_cast<float>(mx) - 320.0f) / (m.pixelsPerDegree * m.lonFactor);
  m.cursorLat = m.centreLat - (static_cast<float>(my) - st.core.centreRow) / (m.pixelsPerDegree * st.core.verticalScale);
  drawCursorMark(st);
}

void drawCursorMark(Station& st) {
  MapView& m = st.map;
  Framebuffer& s = st.pf.screen;
  if (st.cursorImage.width == 0) return;
  // The mark is drawn with XOR, so putting the same image at the same place again restores the
  // picture. The stored position must be that of the last put; -1 means that no mark is on the
  // screen.
  if (m.cursorMarkX >= 0) {
    s.putXor(m.cursorMarkX, m.cursorMarkY, st.cursorImage);
    m.cursorMarkX = m.cursorMarkY = -1;
  }
  float cx = toScreenXRaw(st, m.cursorLon), cy = toScreenYRaw(st, m.cursorLat);
  if (m.perspectiveView) perspectiveWarp(st, cx, cy);
  // The limits keep the corner at 0 or more after the 4 and 3 dots are taken off, so a real
  // position is not mistaken for -1. A cursor outside them gets no mark, and the next call has
  // nothing to lift.
  if (cx > 4.0f && cx < 635.0f && cy > 3.0f && cy < 343.0f * st.core.verticalScale) {
    int x = static_cast<int>(roundEven(cx)) - 4, y = static_cast<int>(roundEven(cy)) - 3;
    s.putXor(x, y, st.cursorImage);
    m.cursorMarkX = x;
    m.cursorMarkY = y;
  }
}

// ----- Map lines -------------------------------------------------------------------------------

void drawMapLines(Station& st) {
  MapView& m = st.map;
  Framebuffer& s = st.pf.screen;
  m.drawingAborted = false;
  // Any other mode draws over the picture as it stands. The mark position is forgotten together
  // with the clear, because lifting a mark that is already gone would paint a new one.
  if (m.redrawMode == 0) {
    clearScreen(st);
    m.cursorMarkX = m.cursorMarkY = -1;
    // The frame is part of the picture a clear removed.
    drawStatusLine(st);
  }
  // This has to come before the slot is looked up, since a lock overrides whichever slot was made
  // current.
  if (m.lockedSlot != -1) m.cache.currentSlot = m.lockedSlot;
  MapSlot* slot = currentSlot(st);
  if (slot) {
    const float S = m.pixelsPerDegree;
    const float sy = S / slot->PPD;
    const float sx = sy * m.lonFactor;
    // The offsets are in yards, with 120000 taken as one degree: 2000 yards shift the origin by
    // 1/60 degree. A positive value moves the map left or up.
    const float X0 = toScreenXRaw(st, slot->originLon + st.cfg.mapOffsetLeft / 120000.0f);
    const float Y0 = toScreenYRaw(st, slot->originLat + st.cfg.mapOffsetUp / 120000.0f);
    showTopRight(st, trimRight(slot->fileName.view()), 15);
    refreshTimeStamps(st);
    // The lines are left out when the view is too small for the map's resolution: at a PPD of 50
    // that is any range below 10. Mode 1 leaves them out because only plots are to be added to the
    // picture.
    bool skip = !st.cfg.features.all || m.range < 500.0f / slot->PPD || m.redrawMode == 1;
    if (!skip) {
      st.core.errorSite = "in PltLines";
      const bool warp = m.perspectiveView;
      const bool dim = st.cfg.features.dim || m.bordersMode;
      bool pen = false, first = false;
      int colour = 15;
      std::uint16_t style = 0xFFFF;
      float px = 0.0f, py = 0.0f;
      long drawn = 0;
      for (int i = 1; i <= slot->pointCount; ++i) {
        const SlotPoint& p = slot->points[static_cast<std::size_t>(i)];
        // A point with x = 0 is no position but the head of a new line, with the colour in y. A
        // colour outside 0 to 15 is drawn as 15.
        if (p.x == 0) {
          int c = p.y;
          if (c < 0 || c > 15) c = 15;
          pen = true;
          if ((!st.cfg.features.roads && (c == 4 || c == 7 || c == 12)) || (!st.cfg.features.water && c == 3) ||
              (!st.cfg.features.brdrs && c == 6))
            pen = false;
          // Dimming turns 9 to 15 into 1 to 7, for example 12 into 4. It follows the feature
          // tests, which look at the colour as stored, and it leaves 8 alone for the dashed style
          // below.
          if (c > 8 && dim) c -= 8;
          style = 0xFFFF;
          if (c == 8) {
            style = 0x00FF;
            if (st.cfg.features.starRR) c = 7;
          }
          colour = c;
          first = true;
          // A key ends the drawing at once; it stays in the keyboard for the dispatcher.
          if (st.pf.keyboard.pending()) {
            // The keyboard is looked at only at the head of a line, so a line once begun is drawn
            // to its end. drawMapViewFrom reads the flag and then leaves out the stations.
            m.drawingAborted = true;
            break;
          }
          continue;
        }
        float x = static_cast<float>(p.x) * sx + X0;
        float y = static_cast<float>(p.y) * sy + Y0;
        if (warp) perspectiveWarp(st, x, y);
        if (first) {
          s.pset(x, y, colour);
          first = false;
          ++drawn;
        } else if (pen) {
          s.line(px, py, x, y, colour, style);
          ++drawn;
        }
        // The previous point is kept after warping and also while the pen is up, so each segment
        // starts from screen coordinates.
        px = x;
        py = y;
      }
      m.pointsDrawn += drawn;
    }
    slot->useCount += 1.0f;
  } else {
    showTopRight(st, "", 0);
    refreshTimeStamps(st);
  }
  // A special mode lasts for one redraw only; the next one clears the screen again unless a menu
  // sets the mode anew.
  m.redrawMode = 0;
  drawScaleLegend(st);
  // The lock frame is the same rectangle that frameLock draws, and a clear has removed it.
  if (m.lockedSlot != -1) s.box(1, 1, 639, 336.0f * st.core.verticalScale, 15);
}

// ----- Labels ----------------------------------------------------------------------------------

void drawLabelText(Station& st, float x, float y, const std::string& text, int rowOffset) {
  st.core.errorSite = "in dolabels";
  LabelText lt = parseLabelText(text);
  // The symbol is drawn before the position test for the text, so a label too near an edge for its
  // text still shows its symbol.
  if (lt.hasSymbol) drawLabelSymbol(st, x, y, lt.table, lt.code, lt.colour);
  std::string t = safeText(lt.text);
  float c = st.core.cellHeight;
  int len = static_cast<int>(t.size());
  if (len == 0) return;
  // The text ends just left of x, so x must leave room for its whole length. Five characters at x
  // = 320 start in column 35 and end in column 39; they need x above 48.
  if (2.0f * c < y && y < c * static_cast<float>(st.core.screenRows - 1) && static_cast<float>(len * 8 + 8) < x &&
      x < 632.0f) {
    int row = static_cast<int>(roundEven(y / c - static_cast<float>(rowOffset)));
    int col = static_cast<int>(roundEven(x / 8.0f - static_cast<float>(len)));
    if (col < 1) col = 1;
    printAt(st, row, col, t);
  }
}

void plotLabels(Station& st) {
  MapView& m = st.map;
  MapSlot* slot = currentSlot(st);
  if (!st.cfg.features.labels || !slot) return;
  const float v = st.core.verticalScale;
  for (int i = 1; i <= slot->labelCount; ++i) {
    const SlotLabel& l = slot->labels[static_cast<std::size_t>(i)];
    // Shown while the label's threshold reaches the label range.
    if (l.threshold < m.labelRange) continue;
    float x = toScreenX(st, l.lon), y = toScreenY(st, l.lat);
    if (m.perspectiveView) {
      perspectiveWarp(st, x, y);
      // In the perspective view, labels that land above this row after warping are not shown.
      if (y < 238.0f * v) continue;
    }
    drawLabelText(st, x, y, trimRight(l.text.view()), 0);
  }
  st.core.errorSite = "PlotLabels>";
}

// ----- Borders of the listed maps ------------------------------------------------------------

void drawBorders(Station& st, bool fill) {
  MapView& m = st.map;
  Framebuffer& s = st.pf.screen;
  const float v = st.core.verticalScale;
  const float S = m.pixelsPerDegree;
  for (int i = 1; i <= m.list.count; ++i) {
    const MapListEntry21& e = m.list.entries[static_cast<std::size_t>(i)];
    float x = toScreenX(st, e.centreLon), y = toScreenY(st, e.centreLat);
    // Centre crosses are limited to maps near the size of the view: at range 64, those above 32
    // and below 128. Maps smaller than the view get colour 15, the others 14.
    if (m.range / 2.0f < e.range && e.range < 2.0f * m.range) {
      int c = e.range < m.range ? 15 : 14;
      s.pset(x, y, c);
      s.line(x - 3, y, x + 3, y, c);
      s.line(x, y - 3, x, y + 3, c);
    }
    if (!m.bordersMode) continue;
    // F3 and F4 change the label range without a limit of their own in the borders display, so it
    // is brought back here to between 0.5 and the view's range.
    if (m.labelRange < 0.5f) m.labelRange = 0.5f;
    if (m.labelRange > m.range) m.labelRange = m.range;
    float lim = 2.0f * m.labelRange;
    // The half height counts 60 range units to a degree of latitude, and the width is 1.8 times
    // the height.
    float hh = e.range * S * v / 60.0f, hw = 1.8f * hh;
    // The colour steps once for each doubling of range and repeats after seven: 64 gives 6 + 9 =
    // 15, while 128 gives 16, which becomes 9. The small addend keeps an exact power of two from
    // falling to the step below.
    int colour = e.range > 0.0f ? static_cast<int>(std::floor(std::log2(e.range) + 0.00001f)) + 9 : 9;
    if (colour < 9) colour = 9;
    if (colour > 15) colour -= 7;
    if (colour > 15) colour = 15;
    if (!(e.range > m.labelRange)) continue;
    if (fill && e.range < 4096.0f)
      s.fillBox(x - hw, y - hh, x + hw, y + hh, colour);
    else
      s.box(x - hw, y - hh, x + hw, y + hh, e.range > lim ? 0 : colour);
    if (e.range > m.range / 4.0f) drawLabelText(st, x + hw, y + hh, trimRight(e.name.view()), 1);
  }
  st.core.errorSite = "finished MapBrdrs";
}

void drawBordersLabelsMenu(Station& st) {
  MapView& m = st.map;
  // The filled pass comes first, since its boxes would otherwise cover the outlines and names of
  // the second.
  if (m.overlapFill) drawBorders(st, true);
  drawBorders(st, false);
  if (m.bordersMode) {
    showMessageLine(st,
                    " Showing BORDERS of all MAPS in  MAPLIST." + mid(m.list.listName, 9) +
                        "  file with ranges of about" + printNumber(std::floor(m.labelRange)) + "mi.",
                    14);
    showBottomMessage(st, " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.", 14);
  } else {
    plotLabels(st);
    showMenuLine(st);
  }
}

// ----- Range box, scale legend, menu line, QTH hint ----------------------------------------------

void drawRangeBox(Station& st) {
  MapView& m = st.map;
  Framebuffer& s = st.pf.screen;
  const float v = st.core.verticalScale;
  const int c = cellOf(st);
  std::string t;
  if (st.cfg.metric)
    t = "KiloM" + fitNumber(m.range > 4.0f ? std::floor(m.range * 1.875048f) : m.range * 2.0f, 4);
  else
    t = "Nmile" + fitNumber(m.range, 4);
  printAt(st, 1, 2, t);
  s.box(0, 0, 82, c, 12);
  if (!m.perspectiveView) return;
  printAt(st, 21, 74, "   000");
  s.fillBox(584, 14, 640, 340, 8);
  printAt(st, 3, 74, "ALT(ft)");
  // The rows are planned for cells of 14 dots at a vertical scale of 1 and converted to the cell
  // height in use.
  printAt(st, static_cast<int>(roundEven(23.0f * v * 14.0f / st.core.cellHeight)), 75, "F4-UP");
  printAt(st, static_cast<int>(roundEven(24.0f * v * 14.0f / st.core.cellHeight)), 75, "F3-DN");
  // Five altitude lines run upwards, 56 dots apart before scaling. A label range of 16 makes each
  // step 4000 feet, so the top line reads 16,000.
  for (int b = 0; b <= 4; ++b) {
    float y = (294.0f - 56.0f * static_cast<float>(b)) * v;
    s.line(0, y, 639, y, 7);
    std::string label = thousands(static_cast<double>(b) * m.labelRange * 250.0);
    if (!label.empty()) printAt(st, static_cast<int>(roundEven(y / st.core.cellHeight)), 74, label);
  }
}

void drawScaleLegend(Station& st) {
  MapView& m = st.map;
  Framebuffer& s = st.pf.screen;
  const int c = cellOf(st), r = st.core.screenRows;
  bool metric = st.cfg.metric;
  printAt(st, r - 1, 40,
          " <---" + left(strNumber(metric ? m.range * 1.609f : m.range), 5) +
              (metric ? " Kilometers ---> " : " Statute Mi ---> "));
  s.box(320, c * (r - 2), 511, c * (r - 1) - 1, 14);
  const FeatureFlags& f = st.cfg.features;
  // The letters are the keys of the FEATURES menu that switch each class back on. Dimming and the
  // * switch are not reported.
  if (!f.all || !f.brdrs || !f.calls || !f.headings || !f.labels || !f.roads || !f.water) {
    std::string off = "Features OFF = ";
    if (!f.all) off += "A ";
    if (!f.brdrs) off += "B ";
    if (!f.calls) off += "C ";
    if (!f.headings) off += "H ";
    if (!f.labels) off += "L ";
    if (!f.roads) off += "R ";
    if (!f.water) off += "W ";
    showTopBox(st, off, 14);
  }
  // The percentage is half the track count, so 150 entries show as 75.
  printAt(st, r - 1, 65, " Track Mem" + strNumber(std::floor(st.tables.trackCount / 2.0)) + "% ");
  s.box(516, c * (r - 2), 639, c * (r - 1) - 1, 11);
}

void showMenuLine(Station& st) {
  showMessageLine(st, " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ", 12);
}

// Above the middle of the map (clear of the cursor), outlined in light red.
void showMissingNotice(Station& st) {
  const std::string text = left(st.map.missingNotice, 78);
  // Up to 40 characters start in column 20. A longer text starts one column further left for each
  // extra character, down to column 2: 50 characters start in column 10.
  const int c = cellOf(st), row = 9, col = std::max(2, 20 - std::max(0, static_cast<int>(text.size()) - 40));
  printAt(st, row, col, text);
  st.pf.screen.box((col - 1) * 8 - 4, (row - 1) * c - 2, (col - 1 + static_cast<int>(text.size())) * 8 + 3,
                   row * c + 1, 12);
}

void showQthHint(Station& st) {
  Framebuffer& s = st.pf.screen;
  const int c = cellOf(st);
  printAt(st, 3, 52, "Move cursor to your QTH with");
  printAt(st, 4, 52, "the arrow keys or the mouse,");
  printAt(st, 5, 52, "then hit HOME to centre it. ");
  s.box(51 * 8 - 2, 2 * c, 639, 5 * c, 10);
  printAt(st, 6, 65, "Use F1 for HELP");
  s.box(64 * 8 - 2, 5 * c, 639, 6 * c, 15);
  std::string using_ = "Using " + trimRight(st.map.list.listName);
  printAt(st, 3, 2, using_);
  printAt(st, 4, 2, "use M C to change");
  // The box fits the longer of the two lines; 17 is the length of the second one.
  s.box(2, 2 * c, 8 + 8 * static_cast<int>(std::max<std::size_t>(using_.size(), 17)), 4 * c, 14);
}

// ----- The full redraw -------------------------------------------------------------------------

void drawMapViewFrom(Station& st, bool pick) {
  MapView& m = st.map;
  st.core.currentPage = "MAP";
  // WX Displays JustWXalways: every redraw shows the weather stations only.
  if (st.cfg.wxJustWx) {
    plotState(st).displayFilter = "DoW";
    m.displayFilterOff = false;
  }
  updateProjection(st);
  // The swap to the alternate map passes pick = false, so that the map just swapped in is not
  // chosen anew. A lock prevents the choice as well.
  if (pick && m.lockedSlot == -1) selectMap(st);
  findOrLoadMap(st);
  drawMapLines(st);
  if (m.perspectiveView) {
    drawRangeBox(st);
    m.lastLat = m.centreLat;
    m.lastLon = m.centreLon;
    drawCursorMark(st);
  } else {
    drawBordersLabelsMenu(st);
  }
  if (m.dfPlotOn) drawDfPlot(st);
  if (!m.drawingAborted) plotAllStations(st);
  if (!m.missingNotice.empty()) showMissingNotice(st);
  showFindResult(st);
  if (m.list.isDefaultList) showQthHint(st);
  if (!m.displayFilterOff) showDisplayFilterNotice(st);
  // The box is drawn after the stations and notices so that they do not cover it.
  drawRangeBox(st);
  m.lastLat = m.centreLat;
  m.lastLon = m.centreLon;
  drawCursorMark(st);
  recentreMouse(st);
  // These must equal the position that recentreMouse sets. Otherwise the next mouse poll would
  // take the recentring for a movement and pull the cursor there.
  m.lastMouseX = 320;
  m.lastMouseY = static_cast<int>(st.core.centreRow);
  // The notice waits until now because the menu line drawn earlier uses the same message line. It
  // is cleared so that it shows once.
  if (!m.pendingNotice.empty()) {
    showMessageLine(st, left(m.pendingNotice, 80), 12);
    m.pendingNotice.clear();
  }
  ++m.redraws;
}

void drawMapView(Station& st) { drawMapViewFrom(st, true); }
