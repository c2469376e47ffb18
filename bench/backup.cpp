// Backup save and load with every table full (94 stations, 94 status lines with headers and
// hourly counts, 94 traffic lines, 9 + 13 message lines, the mail ring). Goal: under 20 ms each.
//
//   bench_backup [benchmark options] [FILE.BK ...]
//
// Save is the whole FILE Save path: the lines built and written by atomic replace (temporary
// file, fsync, rename) into a temporary installation directory; Load reads the file and takes it
// into the tables. Lines/Read time the text work alone. Each FILE given is loaded as an extra
// benchmark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "station/files/Backup.h"
#include "tests/files/BackupFixture.h"

namespace {

void BM_BackupLines(benchmark::State& state) {
  TestStation t;
  backuptest::fillTables(*t);
  for (auto _ : state) benchmark::DoNotOptimize(backupLines(*t));
}
BENCHMARK(BM_BackupLines)->Unit(benchmark::kMicrosecond);

void BM_SaveBackup(benchmark::State& state) {
  TestStation t;
  backuptest::fillTables(*t);
  t.pf->files.makeDirectory("BAKS");
  for (auto _ : state)
    if (!t.pf->files.writeLines("BAKS\\BENCH.BK", backupLines(*t))) state.SkipWithError("write failed");
}
BENCHMARK(BM_SaveBackup)->Unit(benchmark::kMillisecond);

void BM_ReadBackupLines(benchmark::State& state) {
  TestStation a, b;
  backuptest::fillTables(*a);
  const auto lines = backupLines(*a);
  backuptest::ownIdentity(*b);
  for (auto _ : state) benchmark::DoNotOptimize(readBackupLines(*b, lines, LoadMode::Load));
}
BENCHMARK(BM_ReadBackupLines)->Unit(benchmark::kMicrosecond);

void loadFile(benchmark::State& state, TestStation& t, const Files& files, const std::string& name) {
  for (auto _ : state) {
    auto lines = files.readLines(name);
    if (!lines) {
      state.SkipWithError("cannot read the file");
      return;
    }
    benchmark::DoNotOptimize(readBackupLines(*t, *lines, LoadMode::Load));
  }
}

void BM_LoadBackup(benchmark::State& state) {
  TestStation t;
  backuptest::fillTables(*t);
  t.pf->files.makeDirectory("BAKS");
  t.pf->files.writeLines("BAKS\\BENCH.BK", backupLines(*t));
  loadFile(state, t, t.pf->files, "BAKS\\BENCH.BK");
}
BENCHMARK(BM_LoadBackup)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<TestStation>> keep;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path file = std::filesystem::absolute(argv[i]);
    keep.push_back(std::make_unique<TestStation>());
    TestStation* t = keep.back().get();
    backuptest::ownIdentity(**t);
    benchmark::RegisterBenchmark(("BM_LoadFile/" + file.filename().string()).c_str(), [t, file](benchmark::State& s) {
      loadFile(s, *t, Files(file.parent_path()), file.filename().string());
    })->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
