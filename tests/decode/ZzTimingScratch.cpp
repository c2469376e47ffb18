/*
 * Prints how many packets per second the decoding steps handle, running six sample packets in turn
 * for a million rounds. It has no expectations, so a slow result does not fail.
 */
#include <chrono>
#include <cstdio>
#include "tests/decode/DecodeFixture.h"
TEST(ZzTimingScratch, Rate) {
  DecodeFixture f;
  f.st.core.screenOff = true;
  const char* lines[] = {
    "N0CALL>APRS,WIDE2-1:!4903.50N/07201.75W-Test comment",
    "N0CALL-9>S32U6T,WIDE1-1:`dIgoXt>/]\"4T}=",
    "K1ABC>APRS:;LEADER   *092345z/5L!!<*e7>7P[",
    "K1ABC>APRS:>status here",
    "W2XYZ>APRS:@092345z4903.50N/07201.75W>088/036 moving",
    "W3XYZ>APRS:=/5L!!<*e7>7P[",
  };
  HeardPacket ps[6];
  // Splitting happens before the clock starts, so its cost is not in the rate. The station tables
  // persist between rounds, so after the first six the senders are already known.
  for (int i = 0; i < 6; ++i) ps[i] = DecodeFixture::split(lines[i]);
  auto t0 = std::chrono::steady_clock::now();
  int n = 1000000;
  for (int k = 0; k < n; ++k) {
    HeardPacket p = ps[k % 6];
    f.st.tables.positionChanged = false;
    findStation(f.st, p.source);
    if (p.kind == 99) decodeMicE(f.st, p, "S32U6T");
    if (handleQuery(f.st, p)) continue;
    if (handleRawWeather(f.st, p)) continue;
    if (findLatest(f.st, p.source) < 0) addLatest(f.st, p.source);
    decodePosition(f.st, p);
    if (f.st.tables.positionChanged && f.st.core.currentPositIndex >= 0) applyUpdate(f.st);
  }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  printf("RATE %.0f lines/s, %.0f ns/line\n", n / s, s / n * 1e9);
}
