// A full redraw of the editor's map page (yellow, white boxes, the whole point list with its end
// markers, the labels, the status rows and read-out) for the largest shipped map, at the range
// its header asks for, as a zoom or SPACE does.
//
//   bench_editor_redraw [benchmark options] [MAPFILE]
// MAPFILE defaults to the shipped map with the most point entries (share/MAPS).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/FileDialogs.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

fs::path mapFile;

fs::path largestShippedMap() {
  fs::path best;
  int most = -1;
  const fs::path maps = fs::path(__FILE__).parent_path().parent_path() / "share" / "MAPS";
  auto pf = Platform::forTests(maps.string());
  for (const auto& e : fs::directory_iterator(maps)) {
    if (e.path().extension() != ".MAP") continue;
    MapFile m;
    if (loadMapFile(pf->files, e.path().filename().string(), editorReadOptions(), m).ok && m.pointCount() > most) {
      most = m.pointCount();
      best = e.path();
    }
  }
  return best;
}

void BM_EditorFullRedraw(benchmark::State& state) {
  auto pf = Platform::forTests(mapFile.parent_path().string());
  pf->screen.setMode(9);
  pf->screen.setTextRows(editorRows);
  Editor ed(*pf);
  if (!loadMapNamed(ed, mapFile.filename().string())) {
    state.SkipWithError("map not readable");
    return;
  }
  for (auto _ : state) redrawMap(ed);
  state.counters["points"] = ed.map.n();
  state.counters["redraws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(mapFile.filename().string());
}
BENCHMARK(BM_EditorFullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  mapFile = argc > 1 ? fs::path(argv[1]) : largestShippedMap();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
