// mapconv: turns vector line data into a map file for Trelvane and Veldra.
//
// Input layers are multi-segment text files as GMT writes them (`gmt coast ... -M`): a line
// starting with ">" begins a new segment, every other line holds "longitude latitude" in degrees
// with EAST longitude positive (the usual GIS convention). Lines starting with "#" are ignored.
// The map file takes WEST longitude as positive; the conversion is done here.
//
// What the program does, in order:
//   1. reads every layer and joins segments whose ends meet (the data arrive cut into tiles);
//   2. maps each point to the map's dot grid: origin at the north-west corner of the region,
//      X = (originLon - lon) * PPD dots east, Y = (originLat - lat) * PPD dots south, and cuts
//      the lines at the region's edges (whole tiles reaching past it are common in the data);
//   3. simplifies every line with Douglas-Peucker, searching the smallest tolerance (in dots) for
//      which the whole map stays within the station's point budget (feature starts and the end
//      mark count as entries);
//   4. adds city labels from a cities file for the cities inside the region (the nearest to the
//      centre when more lie inside than the station holds);
//   5. writes the map in the Compressed format (default), the LineFormat or the Normal format.
//
// Point codes are three bytes, so the region must fit 0..3598 dots in X and 0..1798 in Y; the
// program refuses a PPD that does not fit. A point on the west edge would get X = 0, which the
// format reserves for feature starts, so it is moved one dot east.
//
// Usage:
//   mapconv -R WEST/EAST/SOUTH/NORTH -p PPD -c LAT,LON -r RANGE -o FILE.MAP
//           [-l FILE:COLOUR:NAME[:WEIGHT]]... [-L CITIES -t R1,R2,...] [-b BUDGET]
//           [-f compressed|lineformat|normal] [-d DESCRIPTION] [-m MINSIZE]
//
//   -R  region in degrees, EAST positive (as given to GMT), e.g. -125/-66/24/50
//   -p  dots per degree
//   -c  map centre, latitude and WEST-positive longitude (header lines 4 and 5)
//   -r  range from the centre (header line 6; the same value goes into the map list)
//   -l  a layer: data file, palette colour 1-15, feature name, tolerance weight (default 1;
//       2 simplifies that layer twice as hard)
//   -L  cities file (see cities.txt); -t gives the label range for rank 1, 2, ...; cities of a
//       rank without a range are left out
//   -b  point budget (default 3000)
//   -m  lines whose extent is below this many dots after simplification are dropped (default 2)
//
// Exit status 0 on success; 1 on bad arguments, unreadable input or a map that cannot fit.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int maxCodeX = 3598;
constexpr int maxCodeY = 1798;
constexpr int stationLabelLimit = 199;

struct Pt {
  double x, y;
};

struct Layer {
  std::string file;
  int colour = 15;
  std::string name;
  double weight = 1.0;
  std::vector<std::vector<Pt>> lines;  // in dots (doubles) after reading
};

struct City {
  std::string name;
  double lat = 0, lonWest = 0;
  int rank = 0;
};

struct Feature {
  int colour;
  std::string name;
  std::vector<std::pair<int, int>> pts;
};

struct Options {
  double west = 0, east = 0, south = 0, north = 0;
  bool haveRegion = false;
  double ppd = 0;
  double centreLat = 0, centreLon = 0;
  bool haveCentre = false;
  double range = 0;
  std::string out;
  std::vector<Layer> layers;
  std::string citiesFile;
  std::vector<double> rankRanges;
  int budget = 3000;
  std::string format = "compressed";
  std::string description = "Converted by mapconv";
  double minSize = 2.0;
};

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "mapconv: " << why << "\n";
  std::exit(1);
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

double toNumber(const std::string& s, const char* what) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || end == nullptr || *end != '\0' || !std::isfinite(v)) fail(std::string("bad number for ") + what + ": '" + s + "'");
  return v;
}

// ----- Number texts ---------------------------------------------------------------------------

// The digits of a value: a 32-bit float kept to 7 significant digits, trailing zeros dropped,
// no decimal point when whole, no 0 before the point below 1 in magnitude. No sign.
std::string digitsOf(double value) {
  float f = std::fabs(static_cast<float>(value));
  char buf[64];
  if (f == std::floor(f) && f < 1e9f) {
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(f));
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  std::string s = buf;
  if (s.find('e') != std::string::npos) fail("value needs an exponent; not expected in a generated map");
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  return s;
}

bool negative(double v) { return static_cast<float>(v) < 0.0f; }

// '1234', '-17'
std::string bare(double v) {
  std::string s = negative(v) ? "-" : "";
  s += digitsOf(v);
  return s;
}
// ' 39.5 ', '-76.25 '
std::string printed(double v) {
  std::string s = negative(v) ? "" : " ";
  s += bare(v);
  s += ' ';
  return s;
}
// '39.12346', '-76.5', '.5'
std::string textForm(double v) { return bare(v); }

// Characters kept of a label's latitude and longitude text.
size_t labelWidth(double ppd) {
  if (ppd > 3000) return 8;
  if (ppd > 300) return 7;
  if (ppd > 30) return 6;
  return 5;
}

// ----- Point codes ----------------------------------------------------------------------------

std::string encodePoint3(int x, int y) {
  int a = x / 16, r = x % 16, b = y / 8, s = y % 8;
  std::string code;
  code += static_cast<char>(a + 27);
  code += static_cast<char>(b + 27);
  code += static_cast<char>(8 * r + s + 27);
  return code;
}

// ----- Reading --------------------------------------------------------------------------------


std::vector<std::vector<Pt>> readSegments(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail("cannot read " + file);
  std::vector<std::vector<Pt>> segs;
  std::string line;
  bool open = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '>') {
      segs.emplace_back();
      open = true;
      continue;
    }
    std::istringstream is(line);
    double lon, lat;
    if (!(is >> lon >> lat)) fail("bad data line in " + file + ": " + line);
    if (!open) {
      segs.emplace_back();
      open = true;
    }
    segs.back().push_back({lon, lat});
  }
  segs.erase(std::remove_if(segs.begin(), segs.end(), [](const auto& s) { return s.size() < 2; }), segs.end());
  return segs;
}

// Joins segments whose end points coincide (within about a metre), so that a coastline cut into
// tiles becomes one line again and costs one feature start instead of dozens.
std::vector<std::vector<Pt>> joinSegments(std::vector<std::vector<Pt>> segs) {
  auto key = [](const Pt& p) {
    return std::make_pair(std::llround(p.x * 1e5), std::llround(p.y * 1e5));
  };
  std::multimap<std::pair<long long, long long>, size_t> ends;  // endpoint -> segment
  for (size_t i = 0; i < segs.size(); ++i) {
    ends.emplace(key(segs[i].front()), i);
    ends.emplace(key(segs[i].back()), i);
  }
  std::vector<bool> used(segs.size(), false);
  auto takeNeighbour = [&](const Pt& at, size_t self) -> long {
    auto range = ends.equal_range(key(at));
    for (auto it = range.first; it != range.second; ++it)
      if (!used[it->second] && it->second != self) return static_cast<long>(it->second);
    return -1;
  };
  std::vector<std::vector<Pt>> out;
  for (size_t i = 0; i < segs.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::vector<Pt> line = segs[i];
    for (int pass = 0; pass < 2; ++pass) {
      for (;;) {
        long j = takeNeighbour(line.back(), i);
        if (j < 0) break;
        used[j] = true;
        std::vector<Pt> next = segs[j];
        if (key(next.front()) != key(line.back())) std::reverse(next.begin(), next.end());
        line.insert(line.end(), next.begin() + 1, next.end());
      }
      std::reverse(line.begin(), line.end());  // second pass extends the other end
    }
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<City> readCities(const std::string& file) {
  std::ifstream in(file);
  if (!in) fail("cannot read " + file);
  std::vector<City> cities;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto f = split(line, ',');
    if (f.size() != 4) fail("cities line needs name,lat,lon,rank: " + line);
    City c;
    c.name = f[0];
    c.lat = toNumber(f[1], "city latitude");
    c.lonWest = toNumber(f[2], "city longitude");
    c.rank = static_cast<int>(toNumber(f[3], "city rank"));
    if (c.name.empty() || c.name.size() > 12) fail("city name must be 1-12 characters: " + c.name);
    for (unsigned char ch : c.name)
      if (ch < 32 || ch > 126) fail("city name with a control or non-ASCII character: " + c.name);
    if (c.name[0] == '$' || c.name[0] == '#' || c.name[0] == ' ') fail("city name may not begin with $, # or a blank: " + c.name);
    cities.push_back(c);
  }
  return cities;
}

// ----- Clipping ---------------------------------------------------------------------------------

// The part of segment a-b inside the box 0..w x 0..h (Liang-Barsky); false when none is.
bool clipSegment(Pt& a, Pt& b, double w, double h) {
  double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x, w - a.x, a.y, h - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    double t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  Pt a2{a.x + t0 * dx, a.y + t0 * dy}, b2{a.x + t1 * dx, a.y + t1 * dy};
  a = a2;
  b = b2;
  return true;
}

// Cuts a line (in dots) to the map's box: the data hold whole tiles that reach past the region,
// and a point outside would otherwise be pinned to the edge. A line that leaves and re-enters
// the box becomes several lines.
std::vector<std::vector<Pt>> clipLine(const std::vector<Pt>& line, double w, double h) {
  std::vector<std::vector<Pt>> out;
  std::vector<Pt> run;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    Pt a = line[i], b = line[i + 1];
    if (!clipSegment(a, b, w, h)) {
      if (run.size() >= 2) out.push_back(run);
      run.clear();
      continue;
    }
    bool startsInside = a.x == line[i].x && a.y == line[i].y;
    if (!startsInside || run.empty()) {
      if (run.size() >= 2) out.push_back(run);
      run.assign(1, a);
    }
    run.push_back(b);
    bool endsInside = b.x == line[i + 1].x && b.y == line[i + 1].y;
    if (!endsInside) {
      out.push_back(run);
      run.clear();
    }
  }
  if (run.size() >= 2) out.push_back(run);
  return out;
}

// ----- Simplification -------------------------------------------------------------------------

double segDistance(const Pt& p, const Pt& a, const Pt& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

void douglasPeucker(const std::vector<Pt>& pts, size_t first, size_t last, double tol, std::vector<bool>& keep) {
  // Iterative, so that very long coastlines do not exhaust the stack.
  std::vector<std::pair<size_t, size_t>> work{{first, last}};
  while (!work.empty()) {
    auto [a, b] = work.back();
    work.pop_back();
    if (b <= a + 1) continue;
    double best = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      double d = segDistance(pts[i], pts[a], pts[b]);
      if (d > best) {
        best = d;
        at = i;
      }
    }
    if (best > tol) {
      keep[at] = true;
      work.push_back({a, at});
      work.push_back({at, b});
    }
  }
}

std::vector<Pt> simplify(const std::vector<Pt>& pts, double tol) {
  size_t n = pts.size();
  std::vector<bool> keep(n, false);
  keep[0] = keep[n - 1] = true;
  bool closed = n > 3 && pts[0].x == pts[n - 1].x && pts[0].y == pts[n - 1].y;
  if (closed) {
    // A ring: split it at the point farthest from its start, simplify both halves.
    size_t far = 0;
    double best = -1;
    for (size_t i = 1; i < n - 1; ++i) {
      double d = std::hypot(pts[i].x - pts[0].x, pts[i].y - pts[0].y);
      if (d > best) {
        best = d;
        far = i;
      }
    }
    keep[far] = true;
    douglasPeucker(pts, 0, far, tol, keep);
    douglasPeucker(pts, far, n - 1, tol, keep);
  } else {
    douglasPeucker(pts, 0, n - 1, tol, keep);
  }
  std::vector<Pt> out;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(pts[i]);
  return out;
}

// Rounds a simplified line to whole dots inside the code range, drops repeated dots; empty when
// the line is too small to show.
std::vector<std::pair<int, int>> toDots(const std::vector<Pt>& pts, double minSize) {
  std::vector<std::pair<int, int>> out;
  int minX = maxCodeX, maxX = 0, minY = maxCodeY, maxY = 0;
  for (const Pt& p : pts) {
    int x = static_cast<int>(std::lround(p.x));
    int y = static_cast<int>(std::lround(p.y));
    x = std::clamp(x, 1, maxCodeX);  // X = 0 would read as a feature start
    y = std::clamp(y, 0, maxCodeY);
    if (!out.empty() && out.back() == std::make_pair(x, y)) continue;
    out.emplace_back(x, y);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  if (out.size() < 2 || std::max(maxX - minX, maxY - minY) < minSize) out.clear();
  return out;
}

std::vector<Feature> buildFeatures(const std::vector<Layer>& layers, double tol, double minSize) {
  std::vector<Feature> features;
  for (const Layer& layer : layers) {
    for (const auto& line : layer.lines) {
      auto dots = toDots(simplify(line, tol * layer.weight), minSize);
      if (!dots.empty()) features.push_back({layer.colour, layer.name, std::move(dots)});
    }
  }
  return features;
}

// Point entries of a map: one per point, one per feature start, one for the end mark.
int entryCount(const std::vector<Feature>& features) {
  int n = 1;
  for (const auto& f : features) n += 1 + static_cast<int>(f.pts.size());
  return n;
}

// ----- Writing --------------------------------------------------------------------------------

std::string buildFile(const Options& o, const std::vector<Feature>& features,
                      const std::vector<std::pair<City, double>>& labels) {
  const std::string eol = "\r\n";
  std::string s;
  const char* comments[7] = {"Origin LAT (north-west corner)", "Origin LON (north-west corner)", "Pixels per degree",
                             "LAT of CENTER", "LON of CENTER", "Map range from center", "Reserved"};
  double values[7] = {o.north, -o.west, o.ppd, o.centreLat, o.centreLon, o.range, 1};
  for (int i = 0; i < 7; ++i) s += printed(values[i]) + "," + comments[i] + eol;

  if (o.format == "lineformat") {
    s += "LineFormat";  // each feature line begins by ending the line before it
    for (const auto& f : features) {
      s += eol + textForm(f.colour) + ",";
      for (auto [x, y] : f.pts) s += encodePoint3(x, y);
    }
    s += eol + "-1,Labels" + eol;
  } else {
    bool compressed = o.format == "compressed";
    s += (compressed ? std::string("Compressed") : o.description) + eol;
    for (const auto& f : features) {
      s += (compressed ? " 0,0" : "0,0") + eol;
      s += printed(f.colour) + "," + f.name + eol;
      for (auto [x, y] : f.pts) s += (compressed ? encodePoint3(x, y) : bare(x) + "," + bare(y)) + eol;
    }
    s += " 0,-1" + eol + "0,Labels follow" + eol;
  }
  // A label coordinate is its text form cut to a width that follows PPD. The value is first
  // taken to what the cut text holds, so that "116.202" cut to 6 is written "116.2" rather than
  // "116.20": the same number, and the text the editor writes when it saves the map again.
  size_t w = labelWidth(o.ppd);
  auto coordinate = [w](double v) { return textForm(std::strtod(textForm(v).substr(0, w).c_str(), nullptr)).substr(0, w); };
  for (const auto& [city, range] : labels)
    s += city.name + "," + coordinate(city.lat) + "," + coordinate(city.lonWest) + "," + textForm(range) + eol;
  return s;
}

Options parseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) fail("missing value after " + a);
      return argv[++i];
    };
    if (a == "-R") {
      auto f = split(next(), '/');
      if (f.size() != 4) fail("-R needs WEST/EAST/SOUTH/NORTH");
      o.west = toNumber(f[0], "west");
      o.east = toNumber(f[1], "east");
      o.south = toNumber(f[2], "south");
      o.north = toNumber(f[3], "north");
      o.haveRegion = true;
    } else if (a == "-p") {
      o.ppd = toNumber(next(), "PPD");
    } else if (a == "-c") {
      auto f = split(next(), ',');
      if (f.size() != 2) fail("-c needs LAT,LON");
      o.centreLat = toNumber(f[0], "centre latitude");
      o.centreLon = toNumber(f[1], "centre longitude");
      o.haveCentre = true;
    } else if (a == "-r") {
      o.range = toNumber(next(), "range");
    } else if (a == "-o") {
      o.out = next();
    } else if (a == "-l") {
      auto f = split(next(), ':');
      if (f.size() < 3 || f.size() > 4) fail("-l needs FILE:COLOUR:NAME[:WEIGHT]");
      Layer l;
      l.file = f[0];
      l.colour = static_cast<int>(toNumber(f[1], "colour"));
      l.name = f[2];
      if (f.size() == 4) l.weight = toNumber(f[3], "weight");
      if (l.colour < 1 || l.colour > 15) fail("colour must be 1-15");
      if (l.name.find(',') != std::string::npos) fail("feature name may not hold a comma");
      if (l.weight <= 0) fail("weight must be above 0");
      o.layers.push_back(l);
    } else if (a == "-L") {
      o.citiesFile = next();
    } else if (a == "-t") {
      for (const auto& f : split(next(), ',')) o.rankRanges.push_back(toNumber(f, "label range"));
    } else if (a == "-b") {
      o.budget = static_cast<int>(toNumber(next(), "budget"));
    } else if (a == "-f") {
      o.format = next();
      if (o.format != "compressed" && o.format != "lineformat" && o.format != "normal") fail("unknown format " + o.format);
    } else if (a == "-d") {
      o.description = next();
    } else if (a == "-m") {
      o.minSize = toNumber(next(), "minimum size");
    } else {
      fail("unknown argument " + a);
    }
  }
  if (!o.haveRegion || o.ppd <= 0 || !o.haveCentre || o.range <= 0 || o.out.empty())
    fail("need -R, -p (above 0), -c, -r (above 0) and -o");
  if (o.east <= o.west || o.north <= o.south) fail("region is empty");
  if (o.format == "normal" && (o.description == "Compressed" || o.description == "LineFormat"))
    fail("a Normal map's description may not be a format name");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parseArgs(argc, argv);

  double spanX = (o.east - o.west) * o.ppd, spanY = (o.north - o.south) * o.ppd;
  if (spanX > maxCodeX || spanY > maxCodeY) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "region is %.0f x %.0f dots at PPD %g; point codes hold %d x %d", spanX, spanY, o.ppd,
                  maxCodeX, maxCodeY);
    fail(buf);
  }

  for (Layer& l : o.layers) {
    auto segs = joinSegments(readSegments(l.file));
    for (auto& seg : segs) {
      std::vector<Pt> dots;
      for (const Pt& p : seg) dots.push_back({(p.x - o.west) * o.ppd, (o.north - p.y) * o.ppd});
      for (auto& piece : clipLine(dots, spanX, spanY)) l.lines.push_back(std::move(piece));
    }
  }

  // Labels: cities inside the region whose rank has a label range, lowest rank first. When more
  // than the station holds lie inside, those of each rank nearest the map's centre are kept (the
  // far ones lie in a neighbouring map's area); the kept ones stay in the same order.
  std::vector<std::pair<City, double>> labels;
  if (!o.citiesFile.empty()) {
    auto cities = readCities(o.citiesFile);
    std::stable_sort(cities.begin(), cities.end(), [](const City& a, const City& b) { return a.rank < b.rank; });
    std::vector<City> inside;
    for (const City& c : cities) {
      double lonEast = -c.lonWest;
      if (c.rank < 1 || c.rank > static_cast<int>(o.rankRanges.size())) continue;
      if (c.lat < o.south || c.lat > o.north || lonEast < o.west || lonEast > o.east) continue;
      inside.push_back(c);
    }
    if (static_cast<int>(inside.size()) > stationLabelLimit) {
      const double c = std::cos(o.centreLat * M_PI / 180);
      auto far = [&](const City& a) { return std::hypot(a.lat - o.centreLat, (a.lonWest - o.centreLon) * c); };
      std::vector<size_t> order(inside.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (inside[a].rank != inside[b].rank) return inside[a].rank < inside[b].rank;
        return far(inside[a]) < far(inside[b]);
      });
      std::vector<bool> keep(inside.size(), false);
      for (int i = 0; i < stationLabelLimit; ++i) keep[order[static_cast<size_t>(i)]] = true;
      std::vector<City> kept;
      for (size_t i = 0; i < inside.size(); ++i)
        if (keep[i]) kept.push_back(inside[i]);
      std::cerr << "mapconv: " << inside.size() << " cities inside, the " << inside.size() - kept.size()
                << " farthest from the centre left out\n";
      inside = std::move(kept);
    }
    for (const City& c : inside) labels.emplace_back(c, o.rankRanges[c.rank - 1]);
  }

  // The smallest tolerance (in dots) that keeps the map within its budget.
  double lo = 0.0, hi = 64.0;
  if (entryCount(buildFeatures(o.layers, hi, o.minSize)) > o.budget) fail("cannot fit the budget even at tolerance 64 dots");
  if (entryCount(buildFeatures(o.layers, lo, o.minSize)) > o.budget) {
    for (int step = 0; step < 40; ++step) {
      double mid = (lo + hi) / 2;
      if (entryCount(buildFeatures(o.layers, mid, o.minSize)) > o.budget)
        lo = mid;
      else
        hi = mid;
    }
  } else {
    hi = 0.0;
  }
  auto features = buildFeatures(o.layers, hi, o.minSize);

  std::string bytes = buildFile(o, features, labels);
  std::string tmp = o.out + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), o.out.c_str()) != 0) fail("cannot rename " + tmp + " to " + o.out);

  std::map<std::string, int> perLayer;
  for (const auto& f : features) perLayer[f.name] += static_cast<int>(f.pts.size());
  std::printf("%s: %d entries (budget %d), %zu lines, %zu labels, tolerance %.2f dots (%.4f deg)\n", o.out.c_str(),
              entryCount(features), o.budget, features.size(), labels.size(), hi, hi / o.ppd);
  for (const auto& [name, n] : perLayer) std::printf("  %-16s %5d points\n", name.c_str(), n);
  return 0;
}
