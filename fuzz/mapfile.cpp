// Fuzz target for the map file readers and writer.
//
// The first byte chooses what the rest is: 0 a Normal body, 1 a Compressed body, 2 a LineFormat
// body (each after a fixed valid header), 3 a whole file, header included. Both readers read it
// (the station's with a vertical factor taken from the byte as well); the capacity limits and
// the name bookkeeping are checked, and what was read is written in every format it fits and
// read back, which must give the same points, names and labels.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "mapfile/MapFile.h"

namespace {

const char* const kHeader =
    " 39.5 ,\r\n 77.25 ,\r\n 240 ,Pixels per degree\r\n 38.5 ,LAT of CENTER\r\n 75.75 ,LON of CENTER\r\n"
    " 125 ,Map range from center\r\n 1 ,Reserved\r\n";


void checkLoaded(const MapFile& m, const MapReadOptions& o) {
  FUZZ_CHECK("mapfile", m.pointCount() <= o.capacity.points);
  FUZZ_CHECK("mapfile", m.labelCount() <= o.capacity.labels);
  int starts = 0;
  for (const MapPoint& p : m.points) {
    if (p.isFeatureStart()) {
      ++starts;
      FUZZ_CHECK("mapfile", p.y >= 0 && p.y <= 15);
    }
  }
  if (o.reader == MapReader::Editor) FUZZ_CHECK("mapfile", static_cast<int>(m.featureNames.size()) == starts);
  else FUZZ_CHECK("mapfile", m.featureNames.empty());
  for (const MapLabel& l : m.labels) {
    if (o.reader == MapReader::Station) FUZZ_CHECK("mapfile", l.name.size() == 12);
    for (char c : l.name) FUZZ_CHECK("mapfile", static_cast<unsigned char>(c) >= 32 && c != 127 && c != ',');
  }
}

void roundTrip(const MapFile& read, const MapReadOptions& o) {
  for (MapFormat f : {MapFormat::Normal, MapFormat::Compressed, MapFormat::LineFormat}) {
    MapFile m = read;
    std::string text;
    MapWriteResult w = writeMapText(m, f, text);
    if (!w.ok) {
      FUZZ_CHECK("mapfile", f != MapFormat::Normal && !w.outOfRange.empty());
      continue;
    }
    MapFile a;
    MapReadResult r = readMapText(text, o, a);
    FUZZ_CHECK("mapfile", r.ok);
    FUZZ_CHECK("mapfile", r.skippedLines == 0);
    // Written once more, the map read back reads back the same again.
    MapFile copy = a;
    std::string again;
    FUZZ_CHECK("mapfile", writeMapText(copy, f, again).ok);
    MapFile b;
    FUZZ_CHECK("mapfile", readMapText(again, o, b).ok);
    FUZZ_CHECK("mapfile", a.points == b.points);
    if (f != MapFormat::LineFormat) FUZZ_CHECK("mapfile", a.featureNames == b.featureNames);
    FUZZ_CHECK("mapfile", a.labels.size() == b.labels.size());
    for (std::size_t i = 0; i < a.labels.size(); ++i) FUZZ_CHECK("mapfile", a.labels[i].name == b.labels[i].name);
    if (f == MapFormat::Normal) {
      // Nothing is lost on the way out: the points read first all come back (the Normal format
      // holds any point; a map without its end mark gains one).
      // A feature start in last place becomes the end mark, whose colour is not stored.
      std::size_t n = m.points.size();
      if (n > 0 && m.points.back().isFeatureStart()) --n;
      FUZZ_CHECK("mapfile", a.points.size() >= n);
      for (std::size_t i = 0; i < n; ++i) FUZZ_CHECK("mapfile", a.points[i] == m.points[i]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 4;
  const float scale = (data[0] & 0x80) ? 4.0f / 7.0f : 1.0f;
  std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  switch (mode) {
    case 0: text = std::string(kHeader) + "Normal\r\n" + body; break;
    case 1: text = std::string(kHeader) + "Compressed\r\n" + body; break;
    case 2: text = std::string(kHeader) + "LineFormat\r\n" + body; break;
    default: text = body; break;
  }
  MapReadOptions small = editorReadOptions();
  small.capacity = {40, 6, 5};  // small limits so that the fuzzer reaches them
  for (MapReadOptions o : {editorReadOptions(), stationReadOptions(scale), small}) {
    MapFile m;
    MapReadResult r = readMapText(text, o, m);
    if (!r.ok) {
      FUZZ_CHECK("mapfile", !r.message.empty());
      continue;
    }
    checkLoaded(m, o);
    if (o.reader == MapReader::Editor) roundTrip(m, o);
  }
  return 0;
}
