// A checker for speed work: feeds a corpus of monitor lines through the intake with the screen
// on (start-up as the program does it, then every line through the reader, the decoders, the
// table and the drawing) and prints, every N lines, hashes of both pages' pixels, both text
// grids and the tables, and a map redraw's pixels every 10 checkpoints. Two builds that print
// the same output drew every pixel and kept every record alike. After every line the table's
// name columns must match its records, or the check stops with an error.
//
//   bench_intake_check --corpus=FILE [--every=N] [--page=NAME]
// --page shows a list page (LSL, POSITS, VIEW, ALL ...) before the intake and again after every
// map redraw, so the rows a list page reprints for every packet are checked too.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/files/Config.h"
#include "station/map/MapOps.h"
#include "station/program/MainLoop.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"

namespace fs = std::filesystem;

namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void add(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
};

uint64_t pageHash(const Framebuffer& fb, int p) {
  Fnv f;
  f.add(fb.pixels(p), static_cast<std::size_t>(Framebuffer::kWidth) * 350);
  return f.h;
}

uint64_t gridHash(const Framebuffer& fb, int p) {
  Fnv f;
  for (int r = 1; r <= Framebuffer::kMaxRows; ++r)
    for (int c = 1; c <= Framebuffer::kColumns; ++c) {
      const TextCell& cl = fb.cell(p, r, c);
      f.add(&cl, sizeof cl);
    }
  return f.h;
}

uint64_t tableHash(const Station& st) {
  const StationTables& t = st.tables;
  Fnv f;
  for (const auto& r : t.records) f.add(r.c.data(), 80);
  for (const auto& r : t.latest) f.add(r.c.data(), 80);
  for (const auto& r : t.latestHeader) f.add(r.c.data(), 80);
  for (const auto& r : t.hourly) f.add(r.c.data(), 23);
  for (const auto& r : t.traffic) f.add(r.c.data(), 80);
  for (const auto& r : t.track) f.add(r.c.data(), 80);
  const int counts[] = {t.stationCount, t.latestCount, t.trafficCount, t.trackCount};
  f.add(counts, sizeof counts);
  f.add(t.nextSendTime.data(), sizeof t.nextSendTime);
  f.add(t.sendInterval.data(), sizeof t.sendInterval);
  return f.h;
}

}  // namespace

int main(int argc, char** argv) {
  std::string corpus;
  long every = 1000;
  std::string page;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus=", 9) == 0) corpus = argv[i] + 9;
    if (std::strncmp(argv[i], "--every=", 8) == 0) every = std::max(1L, std::atol(argv[i] + 8));
    if (std::strncmp(argv[i], "--page=", 7) == 0) page = argv[i] + 7;
  }
  std::ifstream in(corpus, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "usage: bench_intake_check --corpus=FILE [--every=N] [--page=NAME]\n");
    return 2;
  }
  const fs::path dir = fs::temp_directory_path() / ("trelvane-check-" + std::to_string(::getpid()));
  const std::string make = std::string("'") + SOURCE_DIR + "/scripts/make-install-dir.sh' '" + dir.string() +
                           "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return 1;
  int rc = 0;
  {
    auto pf = Platform::forTests(dir.string(), "2026-05-01 14:00:00");
    Station st(*pf);
    StationRecord own("N0CALL    @010000z3854.00N/07702.00W-Test station");
    Record80 status("N0CALL    010000 >010000zTesting");
    pf->files.writeLines(configFileName(st.cfg.extension), writeConfigLines(st.cfg, own, status));
    pf->endAfter = 1e9;
    setTableIndexChecks(true);
    startUp(st, {});
    if (!page.empty() && !showPage(st, page)) {
      std::fprintf(stderr, "not a list page: %s\n", page.c_str());
      in.setstate(std::ios::failbit);  // nothing is read; the directory is still removed
      rc = 2;
    }
    Framebuffer& fb = pf->screen;
    std::string l;
    long n = 0, checkpoints = 0;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      handleTncLine(st, l);
      if (!tableIndexConsistent(st.tables)) {
        std::fprintf(stderr, "line %ld: a name column of the station table differs from its records\n", n + 1);
        rc = 1;
        break;
      }
      if (++n % every == 0) {
        std::printf("%ld p0 %016llx p1 %016llx g0 %016llx g1 %016llx t %016llx\n", n,
                    static_cast<unsigned long long>(pageHash(fb, 0)), static_cast<unsigned long long>(pageHash(fb, 1)),
                    static_cast<unsigned long long>(gridHash(fb, 0)), static_cast<unsigned long long>(gridHash(fb, 1)),
                    static_cast<unsigned long long>(tableHash(st)));
        if (++checkpoints % 10 == 0) {
          drawMapView(st);
          std::printf("%ld map %016llx\n", n, static_cast<unsigned long long>(pageHash(fb, fb.activePage())));
          if (!page.empty()) showPage(st, page);
        }
      }
    }
    std::printf("end %ld lines p0 %016llx t %016llx\n", n, static_cast<unsigned long long>(pageHash(fb, 0)),
                static_cast<unsigned long long>(tableHash(st)));
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return rc;
}
