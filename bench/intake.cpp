// The intake of heard packets, timed: monitor lines through the header split, the dispatch, the
// decoders and the position-update step, with drawing off.
//
//   bench_intake [--corpus=FILE] [benchmark options]
//   bench_intake --corpus=FILE --once
//
// With --once every line is handled once and the time per line is printed, so the whole process
// can be timed beside a peer's decoder reading the same file.
//
// FILE holds one monitor line a line, or "SECONDS TEXT" lines as the replay: port plays them
// (scripts/bench.sh writes one of 100,000+ lines with tools/gen-monitor-log.py). Without a corpus
// the demo's monitor log is used, repeated. The same file can be timed through a peer's decoder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Serial.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"

namespace {

std::string g_corpus;
std::vector<std::string> g_lines;

void loadCorpus() {
  if (!g_lines.empty()) return;
  std::string path = g_corpus.empty() ? std::string(SOURCE_DIR) + "/share/demo/MONITOR.LOG" : g_corpus;
  std::ifstream in(path, std::ios::binary);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // "SECONDS TEXT" lines: drop the time and decode the escapes.
    std::size_t sp = l.find(' ');
    if (sp != std::string::npos && sp > 0 && (std::isdigit(static_cast<unsigned char>(l[0])))) {
      bool timed = true;
      for (std::size_t i = 0; i < sp; ++i)
        if (!std::isdigit(static_cast<unsigned char>(l[i])) && l[i] != '.') timed = false;
      if (timed) l = unescapePortText(l.substr(sp + 1));
    }
    while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
    if (!l.empty()) g_lines.push_back(l);
  }
  if (g_lines.empty()) g_lines.push_back("N0CALL>APRS:!3854.00N/07702.00W-x");
}

// A station as the benchmark runs it: an own record, and drawing off (the screen dozes, so no
// page, map or message line is drawn).
void prepare(Station& st) {
  setStationRecord(st.tables, 0, "N0BNCH    @010000z3854.00N/07702.00W-Bench");
  st.core.screenOff = true;
}

void BM_Intake(benchmark::State& state) {
  loadCorpus();
  auto pf = Platform::forTests("/tmp");
  Station st(*pf);
  prepare(st);
  std::size_t i = 0;
  for (auto _ : state) {
    handleTncLine(st, g_lines[i]);
    if (++i == g_lines.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["lines"] = static_cast<double>(g_lines.size());
}
BENCHMARK(BM_Intake)->MinTime(2.0);

int runOnce() {
  loadCorpus();
  auto pf = Platform::forTests("/tmp");
  Station st(*pf);
  prepare(st);
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& line : g_lines) handleTncLine(st, line);
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  std::printf("%zu lines, %.0f ns/line\n", g_lines.size(), took.count() / static_cast<double>(g_lines.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  bool once = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus=", 9) == 0)
      g_corpus = argv[i] + 9;
    else if (std::strcmp(argv[i], "--once") == 0)
      once = true;
    else
      rest.push_back(argv[i]);
  }
  if (once) return runOnce();
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
