// Map file writer for the three formats (layout in MapFile.h).
//
// Walk of the point list: a point is written in the format's point form; a feature start that is
// not the last entry is written in the format's feature-start form and takes the next feature
// name in order (LineFormat stores no names: it ends the current line and begins the next with
// the colour and a comma). After the last entry the Normal and Compressed formats write the end
// mark ' 0,-1' and "0," with the next name not yet written (the label marker's); the LineFormat
// ends its line and writes "-1,Labels". The labels follow in every format.
//
// "LineFormat" on line 8 has no line end of its own: the first feature start ends that line.

#include "mapfile/MapFile.h"
#include "mapfile/NumberText.h"
#include "mapfile/PointCode.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

constexpr const char* crlf = "\r\n";

// A label coordinate cut (not rounded) to the width the map's scale needs. Only decimals are
// ever cut: a value in exponent form, or one whose whole part is wider than the width, keeps its
// digits before the point, since cutting those would change the number, not its precision.
std::string labelCoordinate(float v, int width) {
  std::string t = numberText(v, NumberForm::Text);
  if (t.find('E') != std::string::npos) return t;
  std::size_t point = t.find('.');
  std::size_t whole = point == std::string::npos ? t.size() : point;
  if (whole > static_cast<std::size_t>(width)) return t.substr(0, whole);
  return left(t, width);
}

}  // namespace

std::string labelLine(const MapLabel& label, float PPD) {
  int w = labelCoordinateWidth(PPD);
  return label.name + "," + labelCoordinate(label.lat, w) + "," + labelCoordinate(label.lon, w) + "," +
         numberText(label.range, NumberForm::Text);
}

MapWriteResult writeMapText(MapFile& map, MapFormat format, std::string& out) {
  MapWriteResult r;
  out.clear();
  const bool coded = format != MapFormat::Normal;
  if (coded) {
    for (int k = 1; k <= map.pointCount(); ++k) {
      const MapPoint& p = map.points[static_cast<std::size_t>(k - 1)];
      if (!pointInCodeRange(p.x, p.y)) r.outOfRange.push_back(k);
    }
    if (!r.outOfRange.empty()) return r;
  }
  out.reserve(static_cast<std::size_t>(map.pointCount()) * (coded ? 5 : 10) + 512);

  const MapHeader& h = map.header;
  for (int line = 1; line <= 7; ++line) {
    out += numberText(h.value(line), NumberForm::Printed);
    out += ',';
    out += h.comments[static_cast<std::size_t>(line - 1)];
    out += crlf;
  }
  if (format == MapFormat::Compressed) {
    out += "Compressed";
    out += crlf;
  } else if (format == MapFormat::LineFormat) {
    out += "LineFormat";
  } else {
    out += (map.description == "Compressed" || map.description == "LineFormat") ? std::string("ASCII")
                                                                                : map.description;
    out += crlf;
  }
  if (coded && !map.points.empty() && !map.points.front().isFeatureStart()) map.points.front() = MapPoint{0, 15};

  std::size_t nameIndex = 0;
  auto nextName = [&]() -> std::string {
    if (nameIndex < map.featureNames.size()) return map.featureNames[nameIndex++];
    ++nameIndex;
    return {};
  };
  const int n = map.pointCount();
  for (int k = 1; k <= n; ++k) {
    const MapPoint& p = map.points[static_cast<std::size_t>(k - 1)];
    const bool last = k == n;
    if (!p.isFeatureStart()) {
      switch (format) {
        case MapFormat::Normal:
          out += numberText(p.x, NumberForm::Bare);
          out += ',';
          out += numberText(p.y, NumberForm::Bare);
          out += crlf;
          break;
        case MapFormat::Compressed:
          out += encodePoint3(p.x, p.y);
          out += crlf;
          break;
        case MapFormat::LineFormat:
          out += encodePoint3(p.x, p.y);
          break;
      }
    } else if (!last) {
      if (format == MapFormat::LineFormat) {
        out += crlf;
        out += numberText(p.y, NumberForm::Text);
        out += ',';
      } else {
        out += format == MapFormat::Normal ? "0,0" : " 0,0";
        out += crlf;
        out += numberText(p.y, NumberForm::Printed);
        out += ',';
        out += nextName();
        out += crlf;
      }
    }
  }
  if (format == MapFormat::LineFormat) {
    out += crlf;
    out += "-1,Labels";
    out += crlf;
  } else {
    out += " 0,-1";
    out += crlf;
    out += "0,";
    out += nextName();
    out += crlf;
  }
  for (const MapLabel& label : map.labels) {
    out += labelLine(label, h.PPD);
    out += crlf;
  }
  r.ok = true;
  r.overStationPoints = map.pointCount() > stationPointLimit;
  r.overStationLabels = map.labelCount() > stationLabelLimit;
  return r;
}

MapWriteResult saveMapFile(const Files& files, std::string_view dosName, MapFile& map, MapFormat format) {
  std::string text;
  MapWriteResult r = writeMapText(map, format, text);
  if (!r.ok) return r;
  if (!files.writeAll(dosName, text)) {
    r.ok = false;
    r.writeFailed = true;
    r.overStationPoints = r.overStationLabels = false;
  }
  return r;
}
