// Drawing primitives given coordinates far outside the screen, as projected map lines and PHG or
// storm circles can be: each must cost about what its visible part costs.
#include <benchmark/benchmark.h>

#include "platform/Framebuffer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void BM_LineFromFarOutside(benchmark::State& state) {
  Framebuffer fb;
  for (auto _ : state) {
    fb.line(-1e9, -1e9, 1e9, 1e9, 15);
    fb.line(1e12, 340.0, -1e12, 2.0, 1);
    fb.line(-3e15, 100.0, 3e15, 101.0, 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LineFromFarOutside)->Unit(benchmark::kMicrosecond);

void BM_CircleHugeRadius(benchmark::State& state) {
  Framebuffer fb;
  for (auto _ : state) {
    fb.circle(320, 1e7 + 100, 1e7, 2, 0, 2 * kPi, 1.0);
    fb.circle(-1e9, -1e9, 5, 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CircleHugeRadius)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
