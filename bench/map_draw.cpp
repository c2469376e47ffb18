// Full redraws of the map page into the headless framebuffer: the USA overview with its state
// borders, a regional map (the Chesapeake), and the regional map with the overview drawn over it
// (MAPS SHOW Alternate). Each redraw clears the screen, projects and draws every polyline, the
// labels, the frame and the range box, as drawMapView does for a zoom or pan key.
//
//   bench_map_draw [benchmark options] [SHARE_DIR]
// SHARE_DIR holds MAPS/ and MAPLISTS/ (default: the project's share/ folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"

namespace fs = std::filesystem;

namespace {

fs::path shareDir = fs::path(__FILE__).parent_path().parent_path() / "share";

struct Install {
  fs::path dir;
  std::unique_ptr<Platform> pf;
  std::unique_ptr<Station> st;
  Install(float lat, float lon, float range) {
    dir = fs::temp_directory_path() / ("trelvane-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy(shareDir / "MAPS", dir / "MAPS", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(shareDir / "MAPLISTS", dir / "MAPLISTS",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    pf = Platform::forTests(dir.string());
    pf->endAfter = 0;
    st = std::make_unique<Station>(*pf);
    st->cfg.homeLatitude = lat;
    st->cfg.homeLongitude = lon;
    st->cfg.homeRange = range;
    loadMapList(*st);
    st->map.list.isDefaultList = false;  // no QTH hint box
    drawMapView(*st);                    // loads the map
  }
  ~Install() {
    st.reset();
    pf.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void report(benchmark::State& state, const Station& st, long points0) {
  state.counters["redraws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(st.map.pointsDrawn - points0), benchmark::Counter::kIsRate);
  state.counters["points/redraw"] =
      static_cast<double>(st.map.pointsDrawn - points0) / static_cast<double>(std::max<long>(1, state.iterations()));
}

void BM_RedrawUsaOverview(benchmark::State& state) {
  Install in(38.0f, 96.0f, 1024.0f);
  long p0 = in.st->map.pointsDrawn;
  for (auto _ : state) drawMapView(*in.st);
  report(state, *in.st, p0);
}
BENCHMARK(BM_RedrawUsaOverview)->Unit(benchmark::kMicrosecond);

void BM_RedrawRegional(benchmark::State& state) {
  Install in(38.95f, 76.9f, 64.0f);
  long p0 = in.st->map.pointsDrawn;
  for (auto _ : state) drawMapView(*in.st);
  report(state, *in.st, p0);
}
BENCHMARK(BM_RedrawRegional)->Unit(benchmark::kMicrosecond);

// The regional map, then the overview under it drawn over the same picture.
void BM_RedrawRegionalPlusOverview(benchmark::State& state) {
  Install in(38.95f, 76.9f, 128.0f);
  MapView& m = in.st->map;
  // Hold both maps in the cache first.
  m.redrawMode = 99;
  actOnMapsCode(*in.st, 7);
  long p0 = m.pointsDrawn;
  for (auto _ : state) {
    drawMapView(*in.st);
    m.redrawMode = 99;
    actOnMapsCode(*in.st, 7);
  }
  report(state, *in.st, p0);
  state.counters["redraws/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawRegionalPlusOverview)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1) shareDir = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
