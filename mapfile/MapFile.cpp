/*
 * Holds the small rules for map headers, new maps, ranges and label texts. The functions share no
 * state, and unusable input gets a fallback value instead of an error, so a caller that must know
 * has to check first.
 */
#include "mapfile/MapFile.h"

#include <cmath>

#include "platform/Text.h"

float MapHeader::value(int line) const {
  switch (line) {
    case 1: return originLat;
    case 2: return originLon;
    case 3: return PPD;
    case 4: return centreLat;
    case 5: return centreLon;
    case 6: return range;
    case 7: return reserved;
    default: return 0.0f;
  }
}

// The numbering must stay the same as in value().
void MapHeader::setValue(int line, float v) {
  switch (line) {
    case 1: originLat = v; break;
    case 2: originLon = v; break;
    case 3: PPD = v; break;
    case 4: centreLat = v; break;
    case 5: centreLon = v; break;
    case 6: range = v; break;
    case 7: reserved = v; break;
    default: break;
  }
}

MapPoint MapFile::entry(int k) const {
  if (k < 1 || k > pointCount()) return MapPoint{};
  return points[static_cast<std::size_t>(k - 1)];
}

MapFile newMap(float originLat, float originLon, float PPD, MapCapacity capacity) {
  // Written as a negation so that NaN fails too; PPD divides below.
  if (!(PPD > 0.0f) || !std::isfinite(PPD)) PPD = 1.0f;
  MapFile m;
  m.capacity = capacity;
  MapHeader& h = m.header;
  h.originLat = originLat;
  h.originLon = originLon;
  h.PPD = PPD;
  // Longitude counts west as positive, so subtracting moves east. Origin 40, 80 with PPD 100 gives
  // centre 35, 72.44 and range 300.
  h.centreLat = originLat - 500.0f / PPD;
  h.centreLon = originLon - 756.0f / PPD;
  h.range = 30000.0f / PPD;
  h.reserved = 1.0f;
  h.comments = {"", "", "Pixels per degree", "LAT of CENTER", "LON of CENTER", "Map range from center", "Reserved"};
  m.description = newMapDescription;
  m.format = MapFormat::Normal;
  m.points.push_back(MapPoint{0, 0});
  // The marker is a feature start, so it needs a name to keep names and starts in step, unless
  // names are not kept.
  if (capacity.featureNames > 0) m.featureNames.push_back(labelMarkerName);
  return m;
}

float displayRangeFor(float range) {
  if (!(range > 0.0f) || !std::isfinite(range)) return 1.0f;
  int e = 0;
  std::frexp(range, &e);  // range = m * 2^e with 0.5 <= m < 1, so floor(log2(range)) = e - 1
  // For 300, e is 9 and the result 256; exactly 256 also gives 256.
  return std::ldexp(1.0f, e - 1);
}

float powerOfTwoRange(float range) {
  if (!(range > 0.0f) || !std::isfinite(range)) return 1.0f;
  // The small addition lifts a range just under a power of two: 255.9999 gives 256 here but 128 in
  // displayRangeFor().
  double e = std::floor(std::log2(static_cast<double>(range)) + 0.000001);
  return static_cast<float>(std::ldexp(1.0, static_cast<int>(e)));
}

int labelCoordinateWidth(float PPD) {
  // The limits themselves fall to the lower width: a PPD of exactly 300 keeps 6.
  if (PPD > 3000.0f) return 8;
  if (PPD > 300.0f) return 7;
  if (PPD > 30.0f) return 6;
  return 5;
}

bool descriptionStopsRedraw(std::string_view description) {
  return description.substr(0, 14) == "Map generated ";
}

int safeColour(float colour) {
  // Tested before rounding, which keeps NaN and huge values out of the conversion. So -0.4 becomes
  // 15, not 0.
  if (colour >= 0.0f && colour <= 15.0f) {
    long c = roundEven(colour);
    if (c >= 0 && c <= 15) return static_cast<int>(c);
  }
  return 15;
}

LabelText parseLabelText(std::string_view label) {
  LabelText r;
  r.text = std::string(label);
  auto printable = [](char c) { return c > ' ' && c < 127; };
  // 'A' is 65, giving 10, and 'F' gives 15; later letters, lower case and other characters fall
  // back to 15.
  auto colourOf = [](char c) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'A' && c <= 'Z') v = c - 55;
    return (v >= 0 && v <= 15) ? v : 15;
  };
  // "$>7Home" gives table '/', code '>', colour 7 and text "Home".
  if (label.size() >= 3 && label[0] == '$' && printable(label[1])) {
    r.hasSymbol = true;
    r.table = '/';
    r.code = label[1];
    r.colour = colourOf(label[2]);
    r.text = std::string(label.substr(3));
  } else if (label.size() >= 4 && label[0] == '#' && printable(label[1]) && printable(label[2])) {
    r.hasSymbol = true;
    r.table = label[1];
    r.code = label[2];
    r.colour = colourOf(label[3]);
    r.text = std::string(label.substr(4));
  }
  return r;
}

std::string loadingMessage(std::string_view entryName, std::string_view formatLine) {
  return "***  LOADING (" + trimRight(entryName) + ")  INTO RAM.  FORMAT is " + std::string(formatLine);
}
