// CHANGE Origin: every point of the map moved to a new origin and scale.
#include <cmath>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/MapTasks.h"
#include "editor/Prompts.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

void convertMap(Editor& ed) {
  EditorMap& m = ed.map;
  MapHeader& h = m.file.header;
  const std::string a = trim(askLine(ed, "Enter SCALE in dots-per-deg (" + numberText(h.PPD, NumberForm::Text) + ")"));
  float scale = h.PPD;
  // An unreadable or infinite answer becomes 0, so that the one test below refuses it. ENTER keeps
  // the present scale.
  if (!a.empty() && (!readNumber(a, scale) || !std::isfinite(scale))) scale = 0.0f;
  if (!(scale > 0.0f) || !(h.PPD > 0.0f)) {
    beep(ed, 1);
    showMessage(ed, 43, "The scale must be a number of dots per degree above 0.", 12);
    return;
  }
  ed.st.modifiedCount += m.n();
  const double newLat = askAngle(ed, "Enter New Lat  of origin ", h.originLat);
  const double newLon = askAngle(ed, "Enter New Long of origin ", h.originLon);
  const std::string sure = trim(askLine(ed, "This will convert all points...  Are you sure (Y/N) [Y]"));
  if (!sure.empty() && sure != "Y") return;
  showMessage(ed, 41, "Now processing map points.", 15);

  // Every new position is worked out and checked before any is written: a map half converted
  // would be lost.
  const double ratio = static_cast<double>(scale) / h.PPD;
  // The shifts are in old dots and need the old header, which is therefore rewritten last. With
  // 240 dots per degree and the origin moved from 90 to 91 west, shiftX is -240; at a new scale of
  // 480 the ratio is 2, and x = 100 becomes (100 + 240) * 2 = 680.
  const double shiftX = static_cast<double>(h.PPD) * (h.originLon - newLon);
  const double shiftY = static_cast<double>(h.PPD) * (h.originLat - newLat);
  std::vector<MapPoint> converted = m.file.points;
  for (int k = 1; k <= m.n(); ++k) {
    MapPoint& p = converted[static_cast<std::size_t>(k - 1)];
    if (p.isFeatureStart()) {
      // A start's Y is a colour, not a position, so starts are passed over. The one with -1 is the
      // label marker, which ends the work.
      if (p.y == -1) break;
      continue;
    }
    // Halves go to the even dot (the default rounding mode).
    double X = std::nearbyint((p.x - shiftX) * ratio), Y = std::nearbyint((p.y - shiftY) * ratio);
    // Coordinates are stored in 16 bits, so this test must precede the casts. Written as a
    // negation, it refuses NaN too.
    if (!(X >= -32768.0 && X <= 32767.0 && Y >= -32768.0 && Y <= 32767.0)) {
      beep(ed, 1);
      showMessage(ed, 43, "CONVERSION REFUSED: point " + std::to_string(k) + " would lie beyond the map's grid.  Nothing changed.", 12);
      return;
    }
    // X = 0 would turn the point into a feature start and split its feature, so it moves one dot
    // aside.
    if (X == 0.0) {
      X = 1.0;
      printAt(ed, 42, 1, padTo("ZERO value of X!  Converted to 1," + numberText(Y, NumberForm::Printed), 80));
    }
    p = MapPoint{static_cast<int16_t>(X), static_cast<int16_t>(Y)};
  }
  m.file.points = std::move(converted);
  showMessage(ed, 41, "CONVERSION SUCCESSFUL.", 0);
  h.originLat = static_cast<float>(newLat);
  h.originLon = static_cast<float>(newLon);
  h.PPD = scale;
  ed.st.editorPage = "MAP";
  cursorToCentre(ed);
}
