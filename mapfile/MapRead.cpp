// Map file readers: Normal, Compressed and LineFormat, each with the editor's and the station's
// rules (the layout is described in MapFile.h).
//
// Everything is read line by line. A field that should be a number and is not, a code line that
// is too short or holds bytes outside 27..251, or a LineFormat group of fewer than three bytes is
// skipped and counted; nothing is ever made up from the previous point. Capacities: regular
// entries stop one short of the point capacity (and, for the editor, of the feature-name
// capacity) so that the end mark always finds a place; after the first entry that does not fit,
// the rest of the point list is dropped (a partial feature would join the one before it), the
// labels are still read up to their own capacity.

#include <algorithm>

#include "mapfile/MapFile.h"
#include "mapfile/NumberText.h"
#include "mapfile/PointCode.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

constexpr long int16Min = -32768;
constexpr long int16Max = 32767;

bool toInt16(double v, std::int16_t& out) {
  long r = roundEven(v);
  if (r < int16Min || r > int16Max) return false;
  out = static_cast<std::int16_t>(r);
  return true;
}

// Text before the first comma and after it (empty when there is no comma).
void splitAtComma(std::string_view line, std::string_view& head, std::string_view& rest) {
  std::size_t c = line.find(',');
  if (c == std::string_view::npos) {
    head = line;
    rest = {};
  } else {
    head = line.substr(0, c);
    rest = line.substr(c + 1);
  }
}

bool blankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

struct Loader {
  const MapReadOptions& opt;
  MapFile& m;
  MapReadResult& r;
  std::vector<std::string_view> lines;
  std::size_t next = 8;  // index of the next line to read (lines 1-8 are the header)
  bool cutting = false;
  int pointCap = 1;
  int nameCap = 0;
  int labelCap = 0;
  int featureOrdinal = 0;

  Loader(const MapReadOptions& o, MapFile& map, MapReadResult& res) : opt(o), m(map), r(res) {
    pointCap = std::max(1, o.capacity.points);
    nameCap = o.reader == MapReader::Editor ? std::max(0, o.capacity.featureNames) : 0;
    labelCap = std::max(0, o.capacity.labels);
  }

  bool atEnd() const { return next >= lines.size(); }
  std::string_view take() { return lines[next++]; }
  bool station() const { return opt.reader == MapReader::Station; }

  void cut() {
    cutting = true;
    r.pointsCut = true;
    ++r.droppedPoints;
  }

  // Y of a point as stored: the station scales it to its screen.
  bool storeY(double y, std::int16_t& out) const {
    if (station()) y *= static_cast<double>(opt.verticalScale);
    return toInt16(y, out);
  }

  bool appendPoint(std::int16_t x, std::int16_t y) {
    if (cutting || m.pointCount() >= pointCap - 1) {
      cut();
      return false;
    }
    m.points.push_back(MapPoint{x, y});
    return true;
  }

  // A feature start that is not the end mark. Returns its index in points, or -1 when dropped.
  int appendFeatureStart(int colour, std::string name) {
    bool namesFull = nameCap > 0 && static_cast<int>(m.featureNames.size()) >= nameCap - 1;
    if (cutting || m.pointCount() >= pointCap - 1 || namesFull) {
      cut();
      return -1;
    }
    m.points.push_back(MapPoint{0, static_cast<std::int16_t>(colour)});
    if (nameCap > 0) m.featureNames.push_back(std::move(name));
    return m.pointCount() - 1;
  }

  // The end mark: the label marker. There is always room for it.
  int appendEndMark(std::string name) {
    if (m.pointCount() >= pointCap) {
      cut();
      return -1;
    }
    m.points.push_back(MapPoint{0, 0});
    if (nameCap > 0 && static_cast<int>(m.featureNames.size()) < nameCap) m.featureNames.push_back(std::move(name));
    return m.pointCount() - 1;
  }

  // The line after a Normal or Compressed feature start: colour, comma, name.
  // At the end of the file the start keeps the colour of its own line (`colour` on entry).
  void readColourLine(int& colour, std::string& name) {
    name.clear();
    if (atEnd()) {
      colour = safeColour(static_cast<float>(colour));
      return;
    }
    std::string_view head, rest;
    splitAtComma(take(), head, rest);
    float c = 0.0f;
    if (readNumber(head, c)) colour = safeColour(c);
    else colour = 15;
    name = safeText(rest);
  }

  void readNormalOrCompressed(bool compressed) {
    while (!atEnd()) {
      std::string_view line = take();
      bool featureStart = false, endMark = false;
      std::int16_t x = 0, y = 0;
      if (compressed) {
        if (line == " 0,0") {
          featureStart = true;
        } else if (line == " 0,-1") {
          featureStart = endMark = true;
        } else {
          bool ok = station() ? decodePoint3Line(line, x, y) : decodePoint3Exact(line, x, y);
          if (!ok) {
            ++r.skippedLines;
            continue;
          }
          if (station() && !storeY(y, y)) {
            ++r.skippedLines;
            continue;
          }
        }
      } else {
        std::string_view head, rest;
        splitAtComma(line, head, rest);
        float fx = 0.0f, fy = 0.0f;
        if (!readNumber(head, fx) || !readNumber(rest, fy) || !toInt16(fx, x)) {
          ++r.skippedLines;
          continue;
        }
        if (x == 0) {
          featureStart = true;
          endMark = roundEven(fy) == -1;
          if (!toInt16(fy, y)) y = 15;
        } else if (!storeY(fy, y)) {
          ++r.skippedLines;
          continue;
        }
      }
      if (!featureStart) {
        appendPoint(x, y);
        continue;
      }
      // A feature start: its colour and name follow on the next line (unless the file ends).
      int colour = endMark ? 0 : y;
      std::string name;
      readColourLine(colour, name);
      if (endMark) {
        appendEndMark(std::move(name));
        r.endMarkSeen = true;
        return;
      }
      appendFeatureStart(colour, std::move(name));
    }
  }

  void readLineFormat() {
    while (!atEnd()) {
      std::string_view line = take();
      std::string_view head, rest;
      splitAtComma(line, head, rest);
      float c = 0.0f;
      bool numeric = readNumber(head, c);
      ++featureOrdinal;
      std::string name = station() ? std::string() : strNumber(featureOrdinal);
      if (numeric && roundEven(c) == -1) {
        appendEndMark(std::move(name));
        r.endMarkSeen = true;
        return;
      }
      int colour = numeric ? safeColour(c) : 15;
      if (appendFeatureStart(colour, std::move(name)) < 0) continue;
      std::size_t i = 0;
      for (; i + 3 <= rest.size(); i += 3) {
        std::int16_t x = 0, y = 0;
        if (!decodePoint3Exact(rest.substr(i, 3), x, y) || (station() && !storeY(y, y))) {
          ++r.skippedLines;
          continue;
        }
        appendPoint(x, y);
      }
      if (i < rest.size()) ++r.skippedLines;  // an incomplete group of one or two bytes
    }
  }

  void readLabels() {
    while (!atEnd()) {
      std::string_view line = take();
      if (blankLine(line)) continue;
      std::string_view name, rest, latText, lonText, rangeText, tail;
      splitAtComma(line, name, rest);
      if (line.find(',') == std::string_view::npos) {
        ++r.skippedLines;
        continue;
      }
      splitAtComma(rest, latText, rest);
      splitAtComma(rest, lonText, rest);
      splitAtComma(rest, rangeText, tail);
      MapLabel label;
      if (!readNumber(latText, label.lat) || !readNumber(lonText, label.lon) ||
          !readNumber(rangeText, label.range)) {
        ++r.skippedLines;
        continue;
      }
      if (!station() && (label.lat == 0.0f || label.lon == 0.0f)) {
        ++r.zeroLabels;
        continue;
      }
      if (m.labelCount() >= labelCap) {
        r.labelsCut = true;
        ++r.droppedLabels;
        continue;
      }
      label.name = safeText(name);
      if (station()) label.name = padTo(label.name, 12);
      m.labels.push_back(std::move(label));
    }
  }
};

std::string cutNotice(const MapReadResult& r, const MapReadOptions& o) {
  std::string s;
  if (r.pointsCut) {
    s = "Map too big: " + std::to_string(r.droppedPoints) + " entries past the limit of " +
        std::to_string(o.capacity.points) + " points";
    if (o.reader == MapReader::Editor) s += " / " + std::to_string(o.capacity.featureNames) + " features";
    s += " not loaded";
  }
  if (r.labelsCut) {
    if (!s.empty()) s += "; ";
    s += std::to_string(r.droppedLabels) + " labels past the limit of " + std::to_string(o.capacity.labels) +
         " not loaded";
  }
  if (r.skippedLines > 0) {
    if (!s.empty()) s += "; ";
    s += std::to_string(r.skippedLines) + " unreadable lines skipped";
  }
  return s;
}

}  // namespace

MapReadResult readMapText(std::string_view bytes, const MapReadOptions& options, MapFile& map) {
  MapReadResult r;
  std::vector<std::string_view> lines = splitLines(bytes);
  if (lines.size() < 8) {
    r.errorNumber = errInputPastEnd;
    r.message = "Map file ends inside its header (" + std::to_string(lines.size()) + " of 8 lines)";
    return r;
  }
  MapFile m;
  m.capacity = options.capacity;
  bool valid[7] = {};
  for (int i = 0; i < 7; ++i) {
    std::string_view head, rest;
    splitAtComma(lines[static_cast<std::size_t>(i)], head, rest);
    float v = 0.0f;
    valid[i] = readNumber(head, v);
    m.header.setValue(i + 1, v);
    m.header.comments[static_cast<std::size_t>(i)] = safeText(rest);
  }
  // A scale or a range that is not a number above 0 would divide by zero or loop for ever in
  // the drawing and range code; such a map is refused.
  if (!valid[2] || !(m.header.PPD > 0.0f)) {
    r.message = "Bad map header: PPD (line 3) must be a number above 0";
    return r;
  }
  if (!valid[5] || !(m.header.range > 0.0f)) {
    r.message = "Bad map header: range (line 6) must be a number above 0";
    return r;
  }
  std::string_view line8 = lines[7];
  r.formatLine = std::string(line8);
  m.description = safeText(line8);
  m.format = line8 == "Compressed" ? MapFormat::Compressed
             : line8 == "LineFormat" ? MapFormat::LineFormat
                                     : MapFormat::Normal;

  Loader L(options, m, r);
  L.lines = std::move(lines);
  m.points.reserve(std::min<std::size_t>(L.lines.size(), static_cast<std::size_t>(L.pointCap)));
  if (m.format == MapFormat::LineFormat) L.readLineFormat();
  else L.readNormalOrCompressed(m.format == MapFormat::Compressed);
  if (r.endMarkSeen) L.readLabels();

  r.ok = true;
  r.message = cutNotice(r, options);
  map = std::move(m);
  return r;
}

MapReadResult loadMapFile(const Files& files, std::string_view dosName, const MapReadOptions& options,
                          MapFile& map, Files::NameFrom from) {
  MapReadResult r;
  if (!files.resolve(dosName, from)) {
    r.errorNumber = errBadFileName;
    r.message = "Bad map file name";
    return r;
  }
  if (!files.exists(dosName, from)) {
    r.errorNumber = errFileNotFound;
    r.message = "Map file not found";
    return r;
  }
  std::optional<std::string> data = files.readAll(dosName, from);
  if (!data) {
    r.errorNumber = errDeviceIo;
    r.message = "Map file cannot be read";
    return r;
  }
  return readMapText(*data, options, map);
}
