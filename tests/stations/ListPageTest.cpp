#include "tests/stations/ListFixture.h"

namespace {

TEST(ListPageProbe, Dump) {
  ListFixture f;
  std::printf("stations %d latest %d traffic %d\n", f.st.tables.stationCount, f.st.tables.latestCount, f.st.tables.trafficCount);
  showLatestPage(f.st);
  for (int r = 1; r <= 25; ++r) std::printf("%2d|%s|\n", r, f.rawRow(r).c_str());
  showPositsPage(f.st);
  for (int r = 1; r <= 25; ++r) std::printf("%2d|%s|\n", r, f.rawRow(r).c_str());
  showHeardPage(f.st);
  for (int r = 1; r <= 25; ++r) std::printf("%2d|%s|\n", r, f.rawRow(r).c_str());
  showDigisPage(f.st);
  for (int r = 1; r <= 25; ++r) std::printf("%2d|%s|\n", r, f.rawRow(r).c_str());
}

}  // namespace
