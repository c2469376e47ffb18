#include "platform/Framebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Font.h"

namespace {

constexpr int kPageBytes = Framebuffer::kWidth * 350;
constexpr int kGridCells = Framebuffer::kColumns * Framebuffer::kMaxRows;
// Coordinates beyond this are far off any screen; lines are cut down to it before the integer
// arithmetic, so every length along a line stays below 2^42.
constexpr double kFar = 1099511627776.0;  // 2^40
constexpr double kTwoPi = 6.283185307179586;

// Rounds half to even (the default rounding mode).
inline int64_t roundCoord(double v) {
  if (v > kFar) v = kFar;
  if (v < -kFar) v = -kFar;
  return static_cast<int64_t>(std::nearbyint(v));
}

constexpr uint32_t kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// Bresenham step along the minor axis: i * minor / major rounded, halves away from the start,
// i.e. floor((2 i minor + major) / (2 major)), with the remainder of that division. For
// 0 <= i, minor <= major <= 2^42 the numerator needs up to 85 bits, so it is not formed: a double
// estimate is within one or two of the quotient, and the remainder, computed modulo 2^64, is exact
// because its true value is small; it corrects the estimate.
struct MinorStep {
  int64_t q;  // the offset along the minor axis
  int64_t r;  // 2 i minor + major - q * 2 major, in [0, 2 major)
};
inline MinorStep minorStep(int64_t i, int64_t minor, int64_t major) {
  const uint64_t m = 2 * static_cast<uint64_t>(major);
  const uint64_t num = 2 * static_cast<uint64_t>(i) * static_cast<uint64_t>(minor) + static_cast<uint64_t>(major);
  int64_t q = static_cast<int64_t>((2.0 * static_cast<double>(i) * static_cast<double>(minor) +
                                    static_cast<double>(major)) / static_cast<double>(m));
  int64_t r = static_cast<int64_t>(num - static_cast<uint64_t>(q) * m);
  while (r < 0) {
    --q;
    r += static_cast<int64_t>(m);
  }
  while (r >= static_cast<int64_t>(m)) {
    ++q;
    r -= static_cast<int64_t>(m);
  }
  return {q, r};
}
inline int64_t minorOffset(int64_t i, int64_t minor, int64_t major) { return minorStep(i, minor, major).q; }

// Liang-Barsky cut of a segment to the box [-kFar, kFar]^2; false when nothing is left.
bool cutToFar(double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x2 - x1, dy = y2 - y1;
  auto clipT = [&](double p, double q) {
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
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

// For each glyph row byte, the eight pixels as bytes in screen order: 0xFF where the bit is set
// (bit 7 = leftmost pixel).
struct RowMasks {
  uint8_t m[256][8];
  constexpr RowMasks() : m{} {
    for (int b = 0; b < 256; ++b)
      for (int x = 0; x < 8; ++x) m[b][x] = (b >> (7 - x)) & 1 ? 0xFF : 0x00;
  }
};
constexpr RowMasks kRowMasks;

}  // namespace

Framebuffer::Framebuffer() {
  for (auto& p : pixels_) p.assign(kPageBytes, 0);
  for (auto& t : text_) t.assign(kGridCells, TextCell{' ', static_cast<uint8_t>(fg_), 0});
  resetPalette();
}

Framebuffer::~Framebuffer() = default;

void Framebuffer::refuseMode(int mode) { refusedModes_.push_back(mode); }
void Framebuffer::refuseTextRows(int rows) { refusedRows_.push_back(rows); }
void Framebuffer::refuseSecondPage() {
  flushPage(1);
  secondPageRefused_ = true;
  pages_ = 1;
  active_ = visual_ = 0;
  changed();
}

void Framebuffer::resetPalette() {
  for (int i = 0; i < 16; ++i) palette_[i] = static_cast<uint8_t>(i);
}

uint32_t Framebuffer::rgb(int attribute) const { return kPcRgb[palette_[attribute & 15] & 15]; }

void Framebuffer::setPaletteEntry(int attribute, int colour) {
  if (attribute < 0 || attribute > 15 || colour < 0) return;
  palette_[attribute] = static_cast<uint8_t>(colour & 15);
  changed();
}

bool Framebuffer::setMode(int mode) {
  if (mode != 0 && mode != 2 && mode != 8 && mode != 9) return false;
  if (std::find(refusedModes_.begin(), refusedModes_.end(), mode) != refusedModes_.end()) return false;
  mode_ = mode;
  // The 200-line modes have no 43-row text; the others keep the rows chosen before.
  if ((mode == 2 || mode == 8) && rows_ != 25) rows_ = 25;
  height_ = mode == 9 ? 350 : mode == 0 ? (rows_ == 43 ? 43 * 8 : 350) : 200;
  pages_ = secondPageRefused_ ? 1 : 2;
  active_ = visual_ = 0;
  resetPalette();
  for (int p = 0; p < 2; ++p) clearPage(p, 0);
  row_ = col_ = 1;
  changed();
  return true;
}

bool Framebuffer::setTextRows(int rows) {
  if (rows != 25 && rows != 43) return false;
  if (std::find(refusedRows_.begin(), refusedRows_.end(), rows) != refusedRows_.end()) return false;
  if (rows == 43 && (mode_ == 2 || mode_ == 8)) return false;
  rows_ = rows;
  if (mode_ == 0) height_ = rows == 43 ? 43 * 8 : 350;
  for (int p = 0; p < 2; ++p) clearPage(p, 0);
  row_ = col_ = 1;
  changed();
  return true;
}

bool Framebuffer::setPages(int active, int visual) {
  if (active < 0 || visual < 0 || active >= pages_ || visual >= pages_) return false;
  active_ = active;
  if (visual_ != visual) changed();
  visual_ = visual;
  return true;
}

uint8_t* Framebuffer::page(int p) const { return pixels_[p].data(); }

const uint8_t* Framebuffer::pixels(int p) const {
  p = std::clamp(p, 0, 1);
  flushPage(p);
  return pixels_[p].data();
}

int Framebuffer::drawColour(int colour) const {
  colour &= 15;
  if (mode_ == 2 && colour != 0) colour = 15;
  return colour;
}

void Framebuffer::clearPage(int p, int colour) {
  discardPending(p);  // every pixel is overwritten
  std::fill(pixels_[p].begin(), pixels_[p].end(), static_cast<uint8_t>(drawColour(colour)));
  std::fill(text_[p].begin(), text_[p].end(),
            TextCell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(colour & 15)});
}

void Framebuffer::cls(int colour) {
  clearPage(active_, colour);
  row_ = col_ = 1;
  changed();
}

inline void Framebuffer::plot(int pg, int64_t x, int64_t y, int colour) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= height_) return;
  pixels_[pg][static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
      static_cast<uint8_t>(colour);
}

void Framebuffer::pset(double x, double y, int colour) {
  if (!graphics() || !std::isfinite(x) || !std::isfinite(y)) return;
  const int64_t px = roundCoord(x), py = roundCoord(y);
  flushPixelRows(active_, py, py);
  plot(active_, px, py, drawColour(colour));
  changed();
}

int Framebuffer::point(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= height_) return -1;
  flushPixelRows(active_, y, y);
  return pixels_[active_][static_cast<std::size_t>(y) * kWidth + x];
}

int64_t Framebuffer::lineInt(int pg, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, uint16_t style,
                             int64_t phase, bool includeLast) const {
  const int64_t adx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int64_t ady = y2 > y1 ? y2 - y1 : y1 - y2;
  const int64_t sx = x2 >= x1 ? 1 : -1;
  const int64_t sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady;
  const int64_t minor = xMajor ? ady : adx;
  const int64_t n = includeLast ? major : major - 1;  // last step index
  if (n < 0) return 0;

  // Steps i in [lo, hi] whose pixel lies on the screen. The major coordinate moves by one per
  // step; the minor one never decreases, so both limits come from a direct bound or a binary
  // search, and the loop below never runs over more steps than the screen is wide.
  const int64_t maxX = kWidth - 1, maxY = height_ - 1;
  const int64_t majorStart = xMajor ? x1 : y1, majorSign = xMajor ? sx : sy, majorMax = xMajor ? maxX : maxY;
  const int64_t minorStart = xMajor ? y1 : x1, minorSign = xMajor ? sy : sx, minorMax = xMajor ? maxY : maxX;
  int64_t lo = 0, hi = n;
  // major: majorStart + majorSign * i in [0, majorMax]
  if (majorSign > 0) {
    lo = std::max(lo, -majorStart);
    hi = std::min(hi, majorMax - majorStart);
  } else {
    lo = std::max(lo, majorStart - majorMax);
    hi = std::min(hi, majorStart);
  }
  if (lo > hi) return n + 1;
  auto patterned = [style, phase](int64_t i) { return (style >> (15 - static_cast<int>((phase + i) & 15))) & 1; };
  if (minor == 0) {
    // A horizontal or vertical line (or a single point): one row or column, filled directly.
    if (minorStart < 0 || minorStart > minorMax) return n + 1;
    const int64_t a = majorStart + majorSign * lo, b = majorStart + majorSign * hi;
    uint8_t* px = pixels_[pg].data();
    if (xMajor) {
      uint8_t* row = px + static_cast<std::size_t>(minorStart) * kWidth;
      if (style == 0xFFFF) {
        std::memset(row + std::min(a, b), colour, static_cast<std::size_t>(hi - lo + 1));
      } else {
        for (int64_t i = lo; i <= hi; ++i)
          if (patterned(i)) row[majorStart + majorSign * i] = static_cast<uint8_t>(colour);
      }
    } else {
      for (int64_t i = lo; i <= hi; ++i)
        if (style == 0xFFFF || patterned(i))
          px[static_cast<std::size_t>(majorStart + majorSign * i) * kWidth + static_cast<std::size_t>(minorStart)] =
              static_cast<uint8_t>(colour);
    }
    return n + 1;
  }
  {
    // minor offset range allowed: [offLo, offHi]
    const int64_t offLo = minorSign > 0 ? -minorStart : minorStart - minorMax;
    const int64_t offHi = minorSign > 0 ? minorMax - minorStart : minorStart;
    if (offHi < 0) return n + 1;
    // first i with offset >= offLo
    if (offLo > 0) {
      int64_t a = lo, b = hi + 1;
      while (a < b) {
        int64_t m = a + (b - a) / 2;
        if (minorOffset(m, minor, major) >= offLo) b = m; else a = m + 1;
      }
      lo = a;
    }
    // last i with offset <= offHi
    {
      int64_t a = lo - 1, b = hi;
      while (a < b) {
        int64_t m = b - (b - a) / 2;
        if (minorOffset(m, minor, major) <= offHi) a = m; else b = m - 1;
      }
      hi = a;
    }
  }
  if (lo > hi) return n + 1;
  // From the first visible step on, the offset moves by the Bresenham error term alone.
  MinorStep s = minorStep(lo, minor, major);
  const int64_t twoMinor = 2 * minor, twoMajor = 2 * major;
  for (int64_t i = lo; i <= hi; ++i) {
    if (patterned(i)) {
      const int64_t mj = majorStart + majorSign * i;
      const int64_t mn = minorStart + minorSign * s.q;
      if (xMajor) plot(pg, mj, mn, colour); else plot(pg, mn, mj, colour);
    }
    s.r += twoMinor;
    if (s.r >= twoMajor) {
      s.r -= twoMajor;
      ++s.q;
    }
  }
  return n + 1;
}

void Framebuffer::line(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  if (!graphics()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (std::fabs(x1) > kFar || std::fabs(y1) > kFar || std::fabs(x2) > kFar || std::fabs(y2) > kFar) {
    if (!cutToFar(x1, y1, x2, y2)) return;
  }
  outline({roundCoord(x1), roundCoord(y1), roundCoord(x2), roundCoord(y2), drawColour(colour), style, false});
  changed();
}

void Framebuffer::box(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  if (!graphics()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  outline({roundCoord(x1), roundCoord(y1), roundCoord(x2), roundCoord(y2), drawColour(colour), style, true});
  changed();
}

void Framebuffer::drawOutline(int pg, const Outline& o) const {
  const int64_t ax = o.x1, ay = o.y1, bx = o.x2, by = o.y2;
  if (!o.box || ax == bx || ay == by) {
    lineInt(pg, ax, ay, bx, by, o.colour, o.style, 0, true);
  } else {
    // Round the corners once, each edge stopping short of the next corner, so the pattern runs on
    // around the outline and no corner is drawn twice.
    int64_t ph = 0;
    ph += lineInt(pg, ax, ay, bx, ay, o.colour, o.style, ph, false);
    ph += lineInt(pg, bx, ay, bx, by, o.colour, o.style, ph, false);
    ph += lineInt(pg, bx, by, ax, by, o.colour, o.style, ph, false);
    lineInt(pg, ax, by, ax, ay, o.colour, o.style, ph, false);
  }
}

void Framebuffer::hline(int x1, int x2, int y, int colour) {
  if (y < 0 || y >= height_) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kWidth - 1);
  if (x1 > x2) return;
  std::memset(&pixels_[active_][static_cast<std::size_t>(y) * kWidth + x1], colour, x2 - x1 + 1);
}

void Framebuffer::fillBox(double x1, double y1, double x2, double y2, int colour) {
  if (!graphics()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  int64_t ax = roundCoord(x1), ay = roundCoord(y1), bx = roundCoord(x2), by = roundCoord(y2);
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  ax = std::max<int64_t>(ax, 0);
  ay = std::max<int64_t>(ay, 0);
  bx = std::min<int64_t>(bx, kWidth - 1);
  by = std::min<int64_t>(by, height_ - 1);
  const int c = drawColour(colour);
  flushPixelRows(active_, ay, by);
  for (int64_t y = ay; y <= by; ++y) hline(static_cast<int>(ax), static_cast<int>(bx), static_cast<int>(y), c);
  changed();
}

double Framebuffer::defaultAspect() const { return 4.0 / 3.0 * height_ / kWidth; }

void Framebuffer::circle(double cx, double cy, double r, int colour, double start, double end, double aspect) {
  if (!graphics()) return;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(start) ||
      !std::isfinite(end) || !std::isfinite(aspect))
    return;
  if (aspect <= 0.0) aspect = defaultAspect();
  r = std::min(std::fabs(r), kFar);
  double rx = r, ry = r * aspect;
  if (aspect > 1.0) {
    rx = r / aspect;
    ry = r;
  }
  ry = std::min(ry, kFar);
  const int c = drawColour(colour);
  const int64_t x0 = roundCoord(cx), y0 = roundCoord(cy);

  // Angles: a negative one also draws the radius to its end; both are taken into 0..2 pi.
  const bool radiusStart = start < 0.0, radiusEnd = end < 0.0;
  auto norm = [](double a) {
    a = std::fabs(a);
    if (a > kTwoPi) a = std::fmod(a, kTwoPi);
    return a;
  };
  const double a0 = norm(start), a1 = norm(end);
  const bool full = a0 == 0.0 && a1 >= kTwoPi - 1e-9;
  auto inArc = [&](double u, double v) {  // u right, v up (screen y is down)
    if (full) return true;
    // The angle of the point on the unit circle the ellipse was stretched from, so that an arc
    // of a circle that looks round on the picture starts and ends where it looks like it should.
    double t = std::atan2(v / (ry > 0 ? ry : 1.0), u / (rx > 0 ? rx : 1.0));
    if (t < 0) t += kTwoPi;
    if (a0 <= a1) return (t >= a0 && t <= a1) || (a1 >= kTwoPi - 1e-9 && t == 0.0);
    return t >= a0 || t <= a1;
  };
  auto put = [&](int64_t u, int64_t v) {  // v counted upwards from the centre
    if (inArc(static_cast<double>(u), static_cast<double>(v))) plot(active_, x0 + u, y0 - v, c);
  };

  // The outline is the union of two sweeps: one pixel (per side) for every column within the
  // horizontal radius and one for every row within the vertical radius. Only the columns and rows
  // on the screen are visited, so a huge circle costs no more than a small one.
  // Every pixel drawn, the radii's ends included, lies within floor(ry) + 1 rows of the centre.
  flushPixelRows(active_, y0 - static_cast<int64_t>(std::floor(ry)) - 2, y0 + static_cast<int64_t>(std::floor(ry)) + 2);
  const int64_t ux = static_cast<int64_t>(std::floor(rx));
  const int64_t uLo = std::max<int64_t>(-ux, -x0), uHi = std::min<int64_t>(ux, kWidth - 1 - x0);
  for (int64_t u = uLo; u <= uHi; ++u) {
    const double q = rx > 0 ? static_cast<double>(u) / rx : 0.0;
    const int64_t v = static_cast<int64_t>(std::nearbyint(ry * std::sqrt(std::max(0.0, 1.0 - q * q))));
    put(u, v);
    if (v != 0) put(u, -v);
  }
  const int64_t vy = static_cast<int64_t>(std::floor(ry));
  // screen row y0 - v in [0, height-1]  ->  v in [y0 - height + 1, y0]
  const int64_t vLo = std::max<int64_t>(-vy, y0 - height_ + 1), vHi = std::min<int64_t>(vy, y0);
  for (int64_t v = vLo; v <= vHi; ++v) {
    const double q = ry > 0 ? static_cast<double>(v) / ry : 0.0;
    const int64_t u = static_cast<int64_t>(std::nearbyint(rx * std::sqrt(std::max(0.0, 1.0 - q * q))));
    put(u, v);
    if (u != 0) put(-u, v);
  }
  auto radius = [&](double a) {
    lineInt(active_, x0, y0, roundCoord(static_cast<double>(x0) + rx * std::cos(a)),
            roundCoord(static_cast<double>(y0) - ry * std::sin(a)), c, 0xFFFF, 0, true);
  };
  if (radiusStart) radius(a0);
  if (radiusEnd) radius(a1);
  changed();
}

void Framebuffer::paint(double x, double y, int fill, int border) {
  if (!graphics() || !std::isfinite(x) || !std::isfinite(y)) return;
  const int64_t sx = roundCoord(x), sy = roundCoord(y);
  if (sx < 0 || sy < 0 || sx >= kWidth || sy >= height_) return;
  const int f = drawColour(fill), b = drawColour(border);
  flushPage(active_);  // the fill reads and may write anywhere
  uint8_t* px = page(active_);
  const int w = kWidth, h = height_;
  if (px[sy * w + sx] == b) return;
  // Scanline fill with an explicit stack; the seen marks let the fill pass through pixels that
  // already have the fill colour without looping. Both buffers are kept from fill to fill: a
  // pixel is seen when its mark equals this fill's number, so nothing is cleared between fills
  // but once every 255 of them.
  std::vector<uint8_t>& seen = fillSeen_;
  if (seen.size() != static_cast<std::size_t>(kPageBytes) || fillMark_ == 255) {
    seen.assign(kPageBytes, 0);
    fillMark_ = 0;
  }
  const uint8_t mark = ++fillMark_;
  std::vector<std::pair<int, int>>& stack = fillStack_;
  stack.clear();
  stack.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
  auto open = [&](int cx, int cy) { return seen[cy * w + cx] != mark && px[cy * w + cx] != b; };
  while (!stack.empty()) {
    auto [cx, cy] = stack.back();
    stack.pop_back();
    if (!open(cx, cy)) continue;
    int l = cx, r = cx;
    while (l > 0 && open(l - 1, cy)) --l;
    while (r < w - 1 && open(r + 1, cy)) ++r;
    for (int i = l; i <= r; ++i) {
      seen[cy * w + i] = mark;
      px[cy * w + i] = static_cast<uint8_t>(f);
    }
    for (int ny : {cy - 1, cy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        if (open(i, ny)) {
          if (!inRun) stack.emplace_back(i, ny);
          inRun = true;
        } else {
          inRun = false;
        }
      }
    }
  }
  changed();
}

PixelBlock Framebuffer::getBlock(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  PixelBlock b;
  // Keep the size reasonable even for absurd requests; pixels off the screen read as 0.
  x1 = std::clamp(x1, -kWidth, 2 * kWidth);
  x2 = std::clamp(x2, -kWidth, 2 * kWidth);
  y1 = std::clamp(y1, -height_, 2 * height_);
  y2 = std::clamp(y2, -height_, 2 * height_);
  b.width = x2 - x1 + 1;
  b.height = y2 - y1 + 1;
  b.pixels.assign(static_cast<std::size_t>(b.width) * b.height, 0);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int p = point(x, y);
      b.pixels[static_cast<std::size_t>(y - y1) * b.width + (x - x1)] = static_cast<uint8_t>(p < 0 ? 0 : p);
    }
  return b;
}

void Framebuffer::putXor(int x, int y, const PixelBlock& b) {
  if (!graphics() || b.width <= 0 || b.height <= 0 ||
      b.pixels.size() < static_cast<std::size_t>(b.width) * b.height)
    return;
  flushPixelRows(active_, y, static_cast<int64_t>(y) + b.height - 1);
  uint8_t* px = page(active_);
  for (int j = 0; j < b.height; ++j) {
    const int64_t yy = static_cast<int64_t>(y) + j;
    if (yy < 0 || yy >= height_) continue;
    for (int i = 0; i < b.width; ++i) {
      const int64_t xx = static_cast<int64_t>(x) + i;
      if (xx < 0 || xx >= kWidth) continue;
      uint8_t& p = px[yy * kWidth + xx];
      p = static_cast<uint8_t>(drawColour(p ^ b.pixels[static_cast<std::size_t>(j) * b.width + i]));
    }
  }
  changed();
}

// ---- text ----

void Framebuffer::locate(int row, int col) {
  row_ = std::clamp(row, 1, rows_);
  col_ = std::clamp(col, 1, kColumns);
}

void Framebuffer::color(int fg, int bg) {
  if (fg >= 0) fg_ = fg & 15;
  if (bg >= 0) bg_ = bg & 15;
}

Framebuffer::GlyphPen Framebuffer::glyphPen(int fg, int bg) const {
  GlyphPen pen;
  pen.height = cellHeight();
  pen.font = (pen.height == 14 ? font14_ : font8_).get();
  if (pen.font && pen.font->height() != pen.height) pen.font = nullptr;
  std::memset(&pen.fg, drawColour(fg), sizeof pen.fg);
  std::memset(&pen.bg, drawColour(bg), sizeof pen.bg);
  return pen;
}

void Framebuffer::drawGlyph(const GlyphPen& pen, int pg, int row, int col, uint8_t ch) const {
  if (!pen.font) return;
  const int top = (row - 1) * pen.height, left = (col - 1) * 8;
  if (top + pen.height > height_) return;
  const uint8_t* g = pen.font->glyph(ch);
  uint8_t* px = page(pg) + static_cast<std::size_t>(top) * kWidth + left;
  // A row at a time: each glyph row's bits widen to a byte mask (0xFF where the pixel is lit).
  for (int y = 0; y < pen.height; ++y, px += kWidth) {
    uint64_t mask;
    std::memcpy(&mask, kRowMasks.m[g[y]], sizeof mask);
    const uint64_t row = (pen.fg & mask) | (pen.bg & ~mask);
    std::memcpy(px, &row, sizeof row);
  }
}

void Framebuffer::scrollUp() { scrollRows(1, rows_); }

void Framebuffer::scrollRows(int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, rows_);
  if (top > bottom) return;
  flushRows(active_, top, bottom);
  auto& grid = text_[active_];
  const auto cellAt = [&](int row) { return grid.begin() + static_cast<std::ptrdiff_t>(kColumns) * (row - 1); };
  std::move(cellAt(top + 1), cellAt(bottom + 1), cellAt(top));
  std::fill(cellAt(bottom), cellAt(bottom + 1), TextCell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  const int c = cellHeight();
  const int first = (top - 1) * c, end = std::min(bottom * c, height_);  // pixel rows [first, end)
  uint8_t* px = page(active_);
  if (end - first > c)
    std::memmove(px + static_cast<std::size_t>(first) * kWidth, px + static_cast<std::size_t>(first + c) * kWidth,
                 static_cast<std::size_t>(end - first - c) * kWidth);
  if (end > first)
    std::memset(px + static_cast<std::size_t>(std::max(end - c, first)) * kWidth, drawColour(bg_),
                static_cast<std::size_t>(end - std::max(end - c, first)) * kWidth);
  changed();
}

void Framebuffer::newLine() {
  col_ = 1;
  if (row_ >= rows_) {
    row_ = rows_;
    scrollUp();
  } else {
    ++row_;
  }
  changed();
}

void Framebuffer::print(std::string_view text) {
  if (text.empty()) return;
  const TextCell written{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  if (!retainRows_) {
    const GlyphPen pen = glyphPen(fg_, bg_);  // the colours and the font stay for the whole text
    for (unsigned char ch : text) {
      if (col_ > kColumns) newLine();
      TextCell& cl = text_[active_][static_cast<std::size_t>(row_ - 1) * kColumns + (col_ - 1)];
      cl = written;
      cl.ch = ch;
      drawGlyph(pen, active_, row_, col_, ch);
      ++col_;
    }
    changed();
    return;
  }
  // The grid takes the text now; the row keeps the glyphs back, each stamped with this print.
  PendingPage& pp = pending_[active_];
  const uint32_t stamp = nextStamp();
  std::size_t i = 0;
  while (i < text.size()) {
    if (col_ > kColumns) newLine();
    const std::size_t n = std::min(text.size() - i, static_cast<std::size_t>(kColumns - col_ + 1));
    TextCell* cl = &text_[active_][static_cast<std::size_t>(row_ - 1) * kColumns + (col_ - 1)];
    uint32_t* st = &pp.rows[static_cast<std::size_t>(row_ - 1)].cell[static_cast<std::size_t>(col_ - 1)];
    for (std::size_t k = 0; k < n; ++k) {
      cl[k] = written;
      cl[k].ch = static_cast<uint8_t>(text[i + k]);
      st[k] = stamp;
    }
    pp.mask |= uint64_t{1} << (row_ - 1);
    col_ += static_cast<int>(n);
    i += n;
  }
  changed();
}

// ---- retained rows ----

void Framebuffer::setRetainedRows(bool on) {
  if (!on) {
    flushPage(0);
    flushPage(1);
  }
  retainRows_ = on;
}

uint32_t Framebuffer::nextStamp() {
  if (stamp_ == UINT32_MAX) {
    // Before the stamps wrap, everything kept back is drawn, so no old stamp is left to compare.
    flushPage(0);
    flushPage(1);
    stamp_ = 0;
  }
  return ++stamp_;
}

void Framebuffer::discardPending(int pg) {
  PendingPage& pp = pending_[pg];
  for (uint64_t m = pp.mask; m != 0; m &= m - 1) {
    PendingRow& row = pp.rows[static_cast<std::size_t>(__builtin_ctzll(m))];
    row.cell.fill(0);
    row.outlines.clear();
  }
  pp.mask = 0;
}

void Framebuffer::flushRows(int pg, int first, int last) const {
  PendingPage& pp = pending_[pg];
  if (pp.mask == 0) return;
  first = std::max(first, 1);
  last = std::min(last, kMaxRows);
  for (int r = first; r <= last; ++r)
    if (pp.mask & (uint64_t{1} << (r - 1))) flushRow(pg, r);
}

void Framebuffer::flushPixelRows(int pg, int64_t y1, int64_t y2) const {
  if (pending_[pg].mask == 0) return;
  if (y1 > y2) std::swap(y1, y2);
  const int64_t c = cellHeight();
  if (y2 < 0 || y1 >= static_cast<int64_t>(rows_) * c) return;
  flushRows(pg, static_cast<int>(std::max<int64_t>(y1, 0) / c) + 1,
            static_cast<int>(std::min<int64_t>(y2, static_cast<int64_t>(rows_) * c - 1) / c) + 1);
}

void Framebuffer::flushRow(int pg, int r) const {
  PendingPage& pp = pending_[pg];
  PendingRow& row = pp.rows[static_cast<std::size_t>(r - 1)];
  const TextCell* cells = &text_[pg][static_cast<std::size_t>(r - 1) * kColumns];
  GlyphPen pen;
  int penFg = -1, penBg = -1;
  // The glyphs printed before a stamp, in any order (cells do not overlap), then what was drawn at it.
  auto glyphsBefore = [&](uint32_t stamp) {
    for (int c = 0; c < kColumns; ++c) {
      uint32_t& s = row.cell[static_cast<std::size_t>(c)];
      if (s == 0 || s >= stamp) continue;
      s = 0;
      const TextCell& t = cells[c];
      if (t.fg != penFg || t.bg != penBg) {
        pen = glyphPen(t.fg, t.bg);
        penFg = t.fg;
        penBg = t.bg;
      }
      drawGlyph(pen, pg, r, c + 1, t.ch);
    }
  };
  for (const Outline& o : row.outlines) {
    glyphsBefore(o.stamp);
    drawOutline(pg, o);
  }
  glyphsBefore(UINT32_MAX);
  row.outlines.clear();
  pp.mask &= ~(uint64_t{1} << (r - 1));
}

void Framebuffer::outline(const Outline& o) {
  const int64_t c = cellHeight();
  const int64_t top = std::min(o.y1, o.y2), bottom = std::max(o.y1, o.y2);
  const bool inOneRow = retainRows_ && top >= 0 && bottom < static_cast<int64_t>(rows_) * c && top / c == bottom / c;
  PendingPage& pp = pending_[active_];
  const int r = inOneRow ? static_cast<int>(top / c) + 1 : 0;
  // Kept back only on a row that keeps prints back: elsewhere (the map's lines) nothing drawn
  // before it waits, so drawing it now keeps the order at no cost.
  if (!inOneRow || !(pp.mask & (uint64_t{1} << (r - 1)))) {
    flushPixelRows(active_, top, bottom);
    drawOutline(active_, o);
    return;
  }
  PendingRow& row = pp.rows[static_cast<std::size_t>(r - 1)];
  // An outline kept back is dropped once it can no longer show: the same outline drawn again
  // covers every pixel of it, and so do prints since into every cell its columns reach (when
  // there is a font to draw them in).
  const std::shared_ptr<const Font>& font = c == 14 ? font14_ : font8_;
  const bool glyphsDrawn = font && font->height() == c;
  auto covered = [&](const Outline& old) {
    if (old == o) return true;
    if (!glyphsDrawn) return false;
    const int64_t a = std::clamp<int64_t>(std::min(old.x1, old.x2) / 8, 0, kColumns - 1);
    const int64_t b = std::clamp<int64_t>(std::max(old.x1, old.x2) / 8, 0, kColumns - 1);
    for (int64_t k = a; k <= b; ++k)
      if (row.cell[static_cast<std::size_t>(k)] < old.stamp) return false;
    return true;
  };
  row.outlines.erase(std::remove_if(row.outlines.begin(), row.outlines.end(), covered), row.outlines.end());
  if (row.outlines.size() >= kRowOutlines) flushRow(active_, r);
  Outline kept = o;
  kept.stamp = nextStamp();
  row.outlines.push_back(kept);
  pp.mask |= uint64_t{1} << (r - 1);
}

void Framebuffer::printLine(std::string_view text) {
  print(text);
  newLine();
}

const TextCell& Framebuffer::cell(int p, int row, int col) const {
  static const TextCell blank{};
  if (p < 0 || p > 1 || row < 1 || row > kMaxRows || col < 1 || col > kColumns) return blank;
  return text_[p][static_cast<std::size_t>(row - 1) * kColumns + (col - 1)];
}

std::string Framebuffer::rowText(int p, int row) const {
  std::string s(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) s[c - 1] = static_cast<char>(cell(p, row, c).ch);
  return s;
}

void Framebuffer::setFonts(std::shared_ptr<const Font> font14, std::shared_ptr<const Font> font8) {
  flushPage(0);  // what is kept back is drawn in the fonts it was printed in
  flushPage(1);
  font14_ = std::move(font14);
  font8_ = std::move(font8);
}
