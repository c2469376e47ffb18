// Drawing one symbol: the shape groups, the pen strings and the area symbol.
//
// A symbol is drawn in a few steps. The numbered primary symbols ("/0".."/9", "/B", "/D" ...)
// become the circle or box of the alternate table with their own character laid over it. Shapes
// that carry an overlay (Group 1) are drawn, filled, and get their character in black. The
// weather and area symbols of the alternate table (Group 2) and everything else (Group 3, some
// on a blue plate, with tail rows that add clouds, rain and rays) follow their tables. A symbol
// nobody knows is the single pixel at its position.
//
// Pen strings: the white, yellow and red details of a drawing follow the symbol's colour, so an
// old report (colour 8) is grey throughout and a yellow one (colour 14) has yellow for white.
// Colours written into a drawing string stay as written.
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/Text.h"
#include "station/core/Station.h"
#include "station/symbols/DrawLanguage.h"
#include "station/symbols/SymbolTables.h"
#include "station/symbols/Symbols.h"

using namespace symtab;

int overlayIndex(char ch) {
  if (ch == '/') return -1;
  if (ch == '\\') return 0;
  if (ch >= '1' && ch <= '9') return ch - '0';
  if (ch == '0') return 10;
  if (ch >= 'A' && ch <= 'Z') return ch - 54;
  return -1;
}

std::string turnString(float course) {
  double c = static_cast<double>(course);
  long t = std::isfinite(c) && std::fabs(c) < 1e6 ? floorInt(-c) : 0;
  if (t > 0 || t < -360) t = 0;
  return "TA" + std::to_string(t);
}

namespace {

// How far from the symbol's centre a symbol's own paint may reach.
constexpr int kPaintReach = 48;

// Whether the 4-connected region a paint from (px, py) would fill stays within kPaintReach of
// (cx, cy). A shape drawn for a 350-line screen can open up when its circles are squashed on a
// 200-line one (the coast guard's ring); such a paint would flood the whole map, so it is left out.
bool paintStaysNear(const Framebuffer& fb, double px, double py, int border, double cx, double cy) {
  const long sx = roundEven(px), sy = roundEven(py), ox = roundEven(cx), oy = roundEven(cy);
  if (fb.mode() == 2 && border != 0) border = 15;
  border &= 15;
  const int side = 2 * kPaintReach + 1;
  std::vector<unsigned char> seen(static_cast<std::size_t>(side) * side, 0);
  std::vector<std::pair<long, long>> stack;
  stack.emplace_back(sx, sy);
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    const int c = fb.point(static_cast<int>(x), static_cast<int>(y));
    if (c < 0 || c == border) continue;  // off the screen or the border
    if (std::labs(x - ox) > kPaintReach || std::labs(y - oy) > kPaintReach) return false;
    unsigned char& mark = seen[static_cast<std::size_t>(y - oy + kPaintReach) * side + (x - ox + kPaintReach)];
    if (mark) continue;
    mark = 1;
    stack.emplace_back(x + 1, y);
    stack.emplace_back(x - 1, y);
    stack.emplace_back(x, y + 1);
    stack.emplace_back(x, y - 1);
  }
  return true;
}

struct Canvas {
  Station& st;
  Framebuffer& fb;
  DrawPen pen;
  double x, y;
  int colour;  // the symbol's colour
  char tab, sym;
  std::string red, white, yellow, own, turn;

  std::string expand(std::string_view text) const {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '$' || i + 1 >= text.size()) {
        out += text[i];
        continue;
      }
      switch (text[++i]) {
        case 'R': out += white; break;
        case 'Q': out += yellow; break;
        case 'S': out += red; break;
        case 'P': out += own; break;
        case 'U': out += kCarBody; break;
        case 'T': out += turn; break;
        default: break;
      }
    }
    return out;
  }
  void draw(std::string_view text) { runDrawString(fb, pen, expand(text)); }
  // An overlay character as read from its file: drawn as it is, no placeholders.
  void glyph(std::string_view text) { runDrawString(fb, pen, text); }
  int colourOf(int c) const { return c == kPenColour ? colour : c; }
  void circle(double a, double b, double r, int c, double start, double end, double aspect) {
    fb.circle(a, b, r, colourOf(c), start, end, aspect);
    pen.x = a, pen.y = b;
  }
  void fullCircle(double a, double b, double r, int c = kPenColour, double aspect = 0.0) {
    circle(a, b, r, c, 0.0, 6.283185307179586, aspect);
  }
  // A paint of the symbol's own shape; `nearOnly` leaves out one that would leave the symbol.
  void paint(double a, double b, int c = kPenColour, int border = kSameAsFill, bool nearOnly = true) {
    int fill = colourOf(c);
    int edge = border == kSameAsFill ? fill : colourOf(border);
    if (!nearOnly || paintStaysNear(fb, a, b, edge, x, y)) fb.paint(a, b, fill, edge);
    pen.x = a, pen.y = b;
  }
  void point(double a, double b, int c) {
    fb.pset(a, b, colourOf(c));
    pen.x = a, pen.y = b;
    pen.colour = colourOf(c);
  }
  float range() const { return st.map.range; }
};

bool tabMatches(char want, char tab) {
  switch (want) {
    case 0: return true;
    case 'P': return tab != '/';
    case 'B': return tab != '\\';
    default: return tab == want;
  }
}

bool symIn(const char* syms, char sym) {
  if (!syms) return true;
  for (const char* p = syms; *p; ++p)
    if (*p == sym) return true;
  return false;
}

void drawArea(Canvas& cv, double x2, double y2, float code, float width);

// Runs the steps of one row that apply to the symbol; a range guard that fails ends the row.
void runSteps(Canvas& cv, const std::vector<Step>& steps, double x2, double y2, float code, float width) {
  const double x = cv.x, y = cv.y;
  for (const Step& s : steps) {
    if (!symIn(s.syms, cv.sym) || !tabMatches(s.tab, cv.tab)) continue;
    switch (s.kind) {
      case Kind::Draw: cv.draw(s.text); break;
      case Kind::Circle:
        if (s.arc)
          cv.circle(x + s.a, y + s.b, s.r, s.colour, s.start, s.end, s.aspect);
        else
          cv.fullCircle(x + s.a, y + s.b, s.r, s.colour, s.aspect);
        break;
      case Kind::FilledCircle:
        cv.fullCircle(x + s.a, y + s.b, s.r);
        cv.paint(x + s.pa, y + s.pb);
        break;
      case Kind::Paint: cv.paint(x + s.a, y + s.b, s.colour, s.border); break;
      case Kind::Point: cv.point(x + s.a, y + s.b, s.colour); break;
      case Kind::FillBox:
        cv.fb.fillBox(x + s.a, y + s.b, x + s.c, y + s.d, cv.colourOf(s.colour));
        cv.pen.x = x + s.c, cv.pen.y = y + s.d;
        break;
      case Kind::Glyph:
        if (s.index >= 0 && s.index < kOverlayGlyphCount) cv.glyph(cv.st.symbols.overlayGlyphs[s.index]);
        break;
      case Kind::RangeAbove8:
        if (!(cv.range() > 8)) return;
        break;
      case Kind::RangeBelow64:
        if (!(cv.range() < 64)) return;
        break;
      case Kind::Funnel: {
        // Circles growing up and to the right: the funnel of a tornado or a funnel cloud.
        double a = 1, b = 2;
        for (int i = cv.sym == 'f' ? 4 : 1; i <= 6; ++i) {
          a += i;
          b += i - 1;
          cv.fullCircle(x - 1 + 3 * i, y - a, b);
        }
        break;
      }
      case Kind::FarCircle: {
        // A DX spot: the edge of a huge circle passes through the spot; at small ranges the
        // circle is kept wholly off the screen.
        double r = cv.range() > 64 ? 32768.0 / cv.range() : 32760.0;
        cv.fullCircle(x + 0.6 * r, y - 0.2 * r, r);
        break;
      }
      case Kind::SignFrame:
        cv.point(8.0 * std::floor(x / 8 + 0.501), 14.0 * std::floor(y / 14 + 0.501), kPenColour);
        break;
      case Kind::GridBox: {
        bool square = cv.sym == 'G';
        double sz = (square ? 512.0 : 8192.0) / cv.range(), k = square ? 1 : 2;
        cv.fb.box(x - k * sz, y - 0.6 * sz, x + sz, y + 0.55 * sz, cv.colour);
        cv.pen.x = x + sz, cv.pen.y = y + 0.55 * sz;
        break;
      }
      case Kind::Rings:
        for (double r = 6; r <= 36; r *= 1.6) cv.fullCircle(x, y, r);
        break;
      case Kind::Area: drawArea(cv, x2, y2, code, width); break;
    }
  }
}

// The area symbol: a circle, line, triangle or box between the anchor (x, y) and the far corner
// (x2, y2), in the colour of the area code, with an optional dashed corridor of half-width
// `width` around the line between them.
void drawArea(Canvas& cv, double x2, double y2, float code, float width) {
  Framebuffer& fb = cv.fb;
  const double x = cv.x, y = cv.y;
  long c = std::isfinite(code) && std::fabs(code) < 1e6 ? roundEven(code) : 0;
  long type = c % 10;
  int colour = static_cast<int>(floorInt(static_cast<double>(c) / 10.0));
  switch (type) {
    case 0:
    case 5:
      cv.fullCircle(x, y, std::fabs(x2 - x), colour);
      if (type == 5) cv.paint(x, y, colour, kSameAsFill, false);
      break;
    case 1:
    case 6: fb.line(x2, y2, x, y, colour); break;
    case 3:
    case 8:
      fb.line(x2, y2, x, y, colour);
      fb.line(x2, y2, 2 * x2 - x, y, colour);
      fb.line(2 * x2 - x, y, x, y, colour);
      if (type == 8) cv.paint(x2, y - (y - y2) / 2, colour, kSameAsFill, false);
      break;
    case 4: fb.box(x2, y2, x, y, colour); break;
    case 9: fb.fillBox(x2, y2, x, y, colour); break;
    default: break;
  }
  if (width != 0 && std::isfinite(width)) {
    const double k = 1.2190476;
    // Two ends in one pixel column have no slope: the corridor is then taken as vertical.
    double a = x != x2 ? std::atan(k * (y2 - y) / (x - x2)) : 1.5707963267948966;
    double dx = std::sin(a) * width * k, dy = std::cos(a) * width / k;
    const uint16_t dashed = 255;
    fb.line(x2 + dx, y2 + dy, x + dx, y + dy, colour, dashed);
    fb.line(x + dx, y + dy, x - dx, y - dy, colour, dashed);
    fb.line(x - dx, y - dy, x2 - dx, y2 - dy, colour, dashed);
    fb.line(x2 - dx, y2 - dy, x2 + dx, y2 + dy, colour, dashed);
  }
}

}  // namespace

void drawSymbol(Station& st, std::string_view symbol, float course, float x2, float x, float y, float colour,
                float width) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  char tab = symbol.size() > 0 ? symbol[0] : ' ';
  char sym = symbol.size() > 1 ? symbol[1] : ' ';
  const bool area = tab == '\\' && sym == 'l';
  int c = 0;
  if (!area) c = std::isfinite(colour) && std::fabs(colour) < 1e6 ? static_cast<int>(roundEven(colour)) : 0;

  Canvas cv{st, st.pf.screen, DrawPen{}, x, y, c, tab, sym, {}, {}, {}, {}, {}};
  cv.red = c == 8 ? "c8" : "c12";
  cv.white = c == 14 ? "c14" : c == 8 ? "c8" : "c15";
  cv.yellow = c == 8 ? "c8" : "c14";
  cv.own = "c" + std::to_string(c);
  cv.turn = turnString(course);

  // The numbered primary symbols are the circle or the box with their character over it.
  if (tab == '/' && std::string_view("0123456789BDEFIJ").find(sym) != std::string_view::npos) {
    tab = sym;
    sym = std::string_view("012345678").find(sym) != std::string_view::npos ? '0' : 'A';
    cv.tab = tab, cv.sym = sym;
  }
  int k = overlayIndex(tab);
  if (tab == '/' && sym == '&') k = 17;  // the HF gateway carries a "G"

  cv.pen.x = x, cv.pen.y = y, cv.pen.colour = c;
  // The area symbol draws only what its type says (nothing for types 2 and 7), so its anchor gets
  // no pixel of the area code's colour.
  if (!area) cv.point(x, y, c);

  // Group 1: a filled shape with its overlay character in black.
  if (k != -1) {
    for (const ShapeRow& row : group1()) {
      if (row.sym != sym) continue;
      if (row.sym == '0')
        cv.fullCircle(x, y, 5, kPenColour, 0.75 / (st.core.verticalScale > 0 ? st.core.verticalScale : 1.0f));
      else
        cv.draw(row.shape);
      cv.draw("TA0");
      cv.paint(x, y - 1);
      cv.pen.x = x + 1, cv.pen.y = y;
      cv.glyph("c0b" + st.symbols.overlayGlyphs[k]);
      return;
    }
  }

  // Group 2: weather and area symbols of the alternate table.
  if (tab == '\\' && kGroup2.find(sym) != std::string_view::npos) {
    for (const Row& row : group2()) {
      if (!symIn(row.syms, sym)) continue;
      runSteps(cv, row.steps, x2, course, colour, width);
      break;
    }
    return;
  }

  // Group 3: the blue plate, the first matching row, then the tail rows.
  if ((tab == '/' && kPlatePrimary.find(sym) != std::string_view::npos) ||
      (tab == '\\' && kPlateAlternate.find(sym) != std::string_view::npos)) {
    cv.draw(kBluePlate);
    cv.paint(x, y, 1);
  }
  for (const Row& row : group3()) {
    if (!symIn(row.syms, sym) || !tabMatches(row.tab, tab)) continue;
    runSteps(cv, row.steps, x2, course, colour, width);
    break;
  }
  for (const TailRow& row : group3Tail()) {
    bool hit = false;
    for (const char* p = row.symbols; p[0] && p[1]; p += 2)
      if ((p[0] == '*' || p[0] == tab) && p[1] == sym) hit = true;
    if (hit) runSteps(cv, row.steps, x2, course, colour, width);
  }
}

void drawLabelSymbol(Station& st, float x, float y, char table, char code, int colour) {
  const char symbol[2] = {table, code};
  // A label has no far corner: an area symbol named by one ends where it starts.
  const bool area = table == '\\' && code == 'l';
  drawSymbol(st, std::string_view(symbol, 2), area ? y : 0.0f, area ? x : 0.0f, x, y, static_cast<float>(colour),
             0.0f);
}
