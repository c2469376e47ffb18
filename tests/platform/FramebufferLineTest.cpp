/*
 * Checks the framebuffer's lines and box outlines against a slower reference that works out each
 * pixel's position by wide-integer division. Random end points, colours and styles go to both, and
 * the two pictures are then compared pixel by pixel. In the reference, floating-point ends are
 * limited to a far range and rounded to integers. The steps that can land on the screen are then
 * found by search, so even enormous lines cost only a short loop. Box sides pass a running step
 * count along, which keeps the style pattern continuous round the corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/Framebuffer.h"

namespace {

// The line routine as first written (128-bit division for every pixel), drawing into a plain
// 640 x 350 buffer: the reference the integer routine must match pixel for pixel.
struct OldLines {
  static constexpr int kW = 640, kH = 350;
  static constexpr double kFar = 1099511627776.0;
  std::vector<uint8_t> px = std::vector<uint8_t>(kW * kH, 0);

  static int64_t roundCoord(double v) {
    // Clamping comes first so that the rounded value fits the integer type. Under the default
    // rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    if (v > kFar) v = kFar;
    if (v < -kFar) v = -kFar;
    return static_cast<int64_t>(std::nearbyint(v));
  }
  // Rounds i * minor / major to the nearest integer, halves up; major must not be 0. With minor 2
  // and major 6, step 1 gives 10 / 12 = 0 and step 2 gives 14 / 12 = 1.
  static int64_t minorOffset(int64_t i, int64_t minor, int64_t major) {
    __int128 num = static_cast<__int128>(2) * i * minor + major;
    return static_cast<int64_t>(num / (static_cast<__int128>(2) * major));
  }
  // Trims the segment to the square of ±kFar by narrowing the parameter range t0..t1 edge by edge;
  // false means that nothing of it lies inside.
  static bool cutToFar(double& x1, double& y1, double& x2, double& y2) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    auto clipT = [&](double p, double q) {
      // Parallel to this edge: there is no crossing to compute, so the segment is either wholly
      // within it or wholly out.
      if (p == 0.0) return q >= 0.0;
      double r = q / p;
      if (p < 0.0) {
        if (r > t1) return false;
        if (r > t0) t0 = r;
      } else {
        if (r < t0) return false;
        if (r < t1) t1 = r;
      }
      return true;
    };
    if (!clipT(-dx, x1 + kFar) || !clipT(dx, kFar - x1) || !clipT(-dy, y1 + kFar) || !clipT(dy, kFar - y1))
      return false;
    // The original start is kept because x1 and y1 are overwritten before the second end is
    // computed from them.
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
  }
  void plot(int64_t x, int64_t y, int c) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    px[y * kW + x] = static_cast<uint8_t>(c);
  }
  // Returns the number of steps the line takes, including those off the screen or blanked by the
  // style, so a caller can continue the pattern from there.
  int64_t lineInt(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, uint16_t style, int64_t phase,
                  bool includeLast) {
    const int64_t adx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int64_t ady = y2 > y1 ? y2 - y1 : y1 - y2;
    const int64_t sx = x2 >= x1 ? 1 : -1;
    const int64_t sy = y2 >= y1 ? 1 : -1;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady;
    const int64_t minor = xMajor ? ady : adx;
    const int64_t n = includeLast ? major : major - 1;
    // A single point without its last pixel has no steps at all.
    if (n < 0) return 0;
    const int64_t maxX = kW - 1, maxY = kH - 1;
    const int64_t majorStart = xMajor ? x1 : y1, majorSign = xMajor ? sx : sy, majorMax = xMajor ? maxX : maxY;
    const int64_t minorStart = xMajor ? y1 : x1, minorSign = xMajor ? sy : sx, minorMax = xMajor ? maxY : maxX;
    int64_t lo = 0, hi = n;
    if (majorSign > 0) {
      lo = std::max(lo, -majorStart);
      hi = std::min(hi, majorMax - majorStart);
    } else {
      lo = std::max(lo, majorStart - majorMax);
      hi = std::min(hi, majorStart);
    }
    if (lo > hi) return n + 1;
    if (major > 0) {
      const int64_t offLo = minorSign > 0 ? -minorStart : minorStart - minorMax;
      const int64_t offHi = minorSign > 0 ? minorMax - minorStart : minorStart;
      if (offHi < 0) return n + 1;
      if (offLo > 0) {
        // The minor offset never falls as the step grows, so bisection finds the first step on the
        // screen; hi + 1 stands for none.
        int64_t a = lo, b = hi + 1;
        while (a < b) {
          int64_t m = a + (b - a) / 2;
          if (minorOffset(m, minor, major) >= offLo) b = m; else a = m + 1;
        }
        lo = a;
      }
      {
        // Finds the last step still on the screen, with lo - 1 for none. The midpoint rounds up,
        // otherwise a = m could repeat forever.
        int64_t a = lo - 1, b = hi;
        while (a < b) {
          int64_t m = b - (b - a) / 2;
          if (minorOffset(m, minor, major) <= offHi) a = m; else b = m - 1;
        }
        hi = a;
      }
    } else if (minorStart < 0 || minorStart > minorMax) {
      return n + 1;
    }
    for (int64_t i = lo; i <= hi; ++i) {
      const int bit = static_cast<int>((phase + i) & 15);
      if (!((style >> (15 - bit)) & 1)) continue;
      const int64_t mj = majorStart + majorSign * i;
      // A single point has major 0, which would divide by zero in minorOffset.
      const int64_t mn = minorStart + minorSign * (major > 0 ? minorOffset(i, minor, major) : 0);
      if (xMajor) plot(mj, mn, colour); else plot(mn, mj, colour);
    }
    return n + 1;
  }
  void line(double x1, double y1, double x2, double y2, int c, uint16_t style) {
    if (std::fabs(x1) > kFar || std::fabs(y1) > kFar || std::fabs(x2) > kFar || std::fabs(y2) > kFar) {
      if (!cutToFar(x1, y1, x2, y2)) return;
    }
    lineInt(roundCoord(x1), roundCoord(y1), roundCoord(x2), roundCoord(y2), c, style, 0, true);
  }
  void box(double x1, double y1, double x2, double y2, int c, uint16_t style) {
    const int64_t ax = roundCoord(x1), ay = roundCoord(y1), bx = roundCoord(x2), by = roundCoord(y2);
    // A box without width or height is one line with both ends. Otherwise each side leaves out its
    // last pixel, which the next side draws: corners 3 apart give phases 0, 3, 6 and 9, and 12
    // pixels.
    if (ax == bx || ay == by) {
      lineInt(ax, ay, bx, by, c, style, 0, true);
      return;
    }
    int64_t ph = 0;
    ph += lineInt(ax, ay, bx, ay, c, style, ph, false);
    ph += lineInt(bx, ay, bx, by, c, style, ph, false);
    ph += lineInt(bx, by, ax, by, c, style, ph, false);
    lineInt(ax, by, ax, ay, c, style, ph, false);
  }
};

// A coordinate on the screen, just off it, well off it, far outside 16-bit range, or beyond the
// cut at 2^40; halves test the rounding.
double coordinate(std::mt19937_64& rng, double size) {
  switch (rng() % 6) {
    case 0: return static_cast<double>(rng() % static_cast<uint64_t>(size));
    case 1: return static_cast<double>(rng() % static_cast<uint64_t>(size)) + 0.5;
    case 2: return static_cast<double>(static_cast<int64_t>(rng() % 200)) - 100.0 + (rng() % 2 ? size : 0.0);
    case 3: return std::ldexp(static_cast<double>(rng() % 1000) - 500.0, static_cast<int>(rng() % 20));
    case 4: return std::ldexp(static_cast<double>(rng() % 100000) - 50000.0, 20 + static_cast<int>(rng() % 30));
    default: return (rng() % 2 ? 1.0 : -1.0) * std::ldexp(1.0, 39 + static_cast<int>(rng() % 4)) +
                    static_cast<double>(rng() % 1000);
  }
}

// Lines and box outlines of every slope, style and reach draw exactly the reference's pixels.
TEST(FramebufferLines, MatchTheReferenceRoutinePixelForPixel) {
  // The fixed seed repeats the same shapes on each run, so a reported round can be reproduced.
  std::mt19937_64 rng(22);
  const uint16_t styles[] = {0xFFFF, 0xAAAA, 0xF0F0, 0x8001, 0x1234, 0xFF00};
  for (int round = 0; round < 400; ++round) {
    Framebuffer fb;
    OldLines ref;
    for (int k = 0; k < 25; ++k) {
      double x1 = coordinate(rng, 640), y1 = coordinate(rng, 350), x2 = coordinate(rng, 640), y2 = coordinate(rng, 350);
      if (rng() % 5 == 0) y2 = y1;  // horizontal
      if (rng() % 5 == 0) x2 = x1;  // vertical
      // Colours run from 1 to 15, so a drawn pixel always differs from the reference's empty 0.
      const int c = 1 + static_cast<int>(rng() % 15);
      const uint16_t style = styles[rng() % 6];
      if (rng() % 4 == 0) {
        fb.box(x1, y1, x2, y2, c, style);
        ref.box(x1, y1, x2, y2, c, style);
      } else {
        fb.line(x1, y1, x2, y2, c, style);
        ref.line(x1, y1, x2, y2, c, style);
      }
    }
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(fb.point(x, y), ref.px[y * 640 + x]) << "round " << round << " at " << x << "," << y;
  }
}

}  // namespace
