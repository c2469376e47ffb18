// The FEATURES menu: one key switches a class of map or station detail on or off. The code it
// returns tells the MAPS menu how much to draw again: labels and callsigns that come on are
// drawn over the picture as it is, anything else redraws the map.
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/Overlays.h"

int featuresMenu(Station& st) {
  FeatureFlags& f = st.cfg.features;
  showTopBox(st, "", 0);
  std::string key;
  askKey(st, key, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water");
  if (key.empty()) return 0;
  const std::string k = upper(key);
  if (k == "D") f.dim = !f.dim;
  if (k == "W") f.water = !f.water;
  if (k == "R") f.roads = !f.roads;
  if (k == "*") f.starRR = !f.starRR;
  if (k == "B") f.brdrs = !f.brdrs;
  if (k == "C") {
    f.calls = !f.calls;
    return f.calls ? 2 : 1;
  }
  if (k == "L") {
    f.labels = !f.labels;
    return f.labels ? 3 : 1;
  }
  if (k == "H") {
    f.headings = !f.headings;
    return f.headings ? 2 : 1;
  }
  if (k == "A") {
    f.all = !f.all;
    if (f.all) {
      f.water = f.roads = f.brdrs = f.calls = f.labels = f.headings = true;
      f.dim = false;
    } else {
      f.water = f.roads = f.labels = false;
    }
  }
  return 1;
}
