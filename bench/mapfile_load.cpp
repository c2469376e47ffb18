// Map file parsing speed: a large generated map (18000 entries, 398 labels) in each format, read
// by the editor's and the station's reader (the station's cut at its 3000 points is measured on a
// map of 3000 entries). Items per second are points per second.
//
//   bench_mapfile_load [benchmark options] [FILE.MAP ...]
//
// Each FILE given is read as it is, by both readers, as an extra benchmark.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "mapfile/MapFile.h"

namespace {

// Builds a map in memory and returns it as text in the given format. The seed is fixed, so
// repeated runs with the same library time the same input. For 18000 entries the loop makes 17999,
// of which 300 (indexes 0, 60 ... 17940) are feature headers, and the closing entry brings the
// total to 18000.
std::string generated(MapFormat format, int entries) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> step(-20, 20), colour(1, 15);
  MapFile m = newMap(40.0f, 80.0f, 1000.0f);
  m.points.clear();
  m.featureNames.clear();
  int x = 1800, y = 900, features = 0;
  while (static_cast<int>(m.points.size()) < entries - 1) {
    if (m.points.size() % 60 == 0) {
      // An entry whose first value is 0 opens a feature and carries its colour. Each such entry
      // gets one name, which keeps the two lists in step.
      m.points.push_back({0, static_cast<std::int16_t>(colour(rng))});
      m.featureNames.push_back("Road " + std::to_string(++features));
      continue;
    }
    // x stops at 1, not 0, because a 0 there would turn the point into a feature header without a
    // name; y may be 0.
    x = std::clamp(x + step(rng), 1, 3598);
    y = std::clamp(y + step(rng), 0, 1798);
    m.points.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }
  m.points.push_back({0, 0});
  m.featureNames.push_back("Labels follow");
  for (int k = 0; k < 398; ++k)
    m.labels.push_back({"Place " + std::to_string(k), 39.0f + k * 0.001f, 79.0f + k * 0.002f, 16.0f});
  std::string text;
  writeMapText(m, format, text);
  return text;
}

void readText(benchmark::State& state, const std::string& text, MapReadOptions options) {
  std::size_t points = 0;
  for (auto _ : state) {
    // A fresh map for each pass, built and destroyed inside the timed loop. Points are counted as
    // the reader left them in it, not as the text held them.
    MapFile m;
    MapReadResult r = readMapText(text, options, m);
    benchmark::DoNotOptimize(r.ok);
    points += m.points.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(points));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void registerGenerated() {
  struct Form {
    const char* name;
    MapFormat format;
  };
  for (Form f : {Form{"Normal", MapFormat::Normal}, Form{"Compressed", MapFormat::Compressed},
                 Form{"LineFormat", MapFormat::LineFormat}}) {
    std::string big = generated(f.format, 18000);
    std::string slot = generated(f.format, 3000);
    // The texts are captured by copy, because the benchmarks run later from main, when these
    // locals are gone.
    benchmark::RegisterBenchmark((std::string("Editor/") + f.name + "/18000").c_str(),
                                 [big](benchmark::State& s) { readText(s, big, editorReadOptions()); });
    benchmark::RegisterBenchmark((std::string("Station/") + f.name + "/3000").c_str(),
                                 [slot](benchmark::State& s) { readText(s, slot, stationReadOptions(4.0f / 7.0f)); });
  }
  std::string big = generated(MapFormat::Compressed, 18000);
  benchmark::RegisterBenchmark("Write/Compressed/18000", [big](benchmark::State& s) {
    MapFile m;
    // Parsed once before the loop, so only the writing is timed, including the growth of a new
    // output string.
    readMapText(big, editorReadOptions(), m);
    std::size_t points = 0;
    for (auto _ : s) {
      std::string out;
      benchmark::DoNotOptimize(writeMapText(m, MapFormat::Compressed, out).ok);
      points += m.points.size();
    }
    s.SetItemsProcessed(static_cast<int64_t>(points));
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the file loop: it takes the benchmark options out of argv, and what is left
  // is read as file names.
  benchmark::Initialize(&argc, argv);
  registerGenerated();
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      // One unreadable file ends the program before any benchmark has run.
      return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = argv[i];
    benchmark::RegisterBenchmark(("File/Editor/" + name).c_str(),
                                 [text](benchmark::State& s) { readText(s, text, editorReadOptions()); });
    benchmark::RegisterBenchmark(("File/Station/" + name).c_str(),
                                 [text](benchmark::State& s) { readText(s, text, stationReadOptions()); });
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
