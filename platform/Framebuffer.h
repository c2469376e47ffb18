// The software screen: a PC graphics adapter in 16 colours with two pages and text over graphics.
//
// Modes: 9 (640 x 350, 16 colours), 8 (640 x 200, 16 colours), 2 (640 x 200, two colours), and the
// plain text screen (mode 0, 80 x 25 or 43) used while the station is dozing or the shell runs.
// Every page keeps, beside its pixels (one colour index 0..15 a byte), a text grid of what was
// printed, so that tests and the screen dump read the screen as text.
//
// Drawing rules: coordinates are reals rounded half to even; lines include both end points and
// clip to the screen, also from far outside 16-bit range; a line style is a 16-bit pattern whose
// bit 15 gives the first pixel, rotating for every pixel drawn or skipped; circles, arcs and
// ellipses take radians counter-clockwise as seen on the screen (0 = east), a start greater than
// the end wraps through 0, a negative angle also draws the radius to that end; an aspect below 1
// means the radius is horizontal (the vertical radius is r * aspect), above 1 the radius is
// vertical (the horizontal radius is r / aspect); flood fill is 4-connected, iterative, stops at
// the border colour and passes through pixels already in the fill colour.
//
// Colours are attributes 0..15 (higher bits are ignored); in mode 2 every non-zero colour draws
// as 15. On the text screen (mode 0) the drawing calls do nothing: its pixels only show the text.
//
// Retained rows: a text row that is printed over and over (a status or message line, a list row)
// would otherwise be drawn in full every time, although only the last of those is ever seen. So
// the text grid takes a print at once, but its glyphs, and the lines and boxes that lie wholly
// inside one text row (the row's frame), are kept back and drawn only when the row's pixels are
// needed: before anything reads pixels (pixels(), point(), getBlock(), the exclusive-or put, flood
// fill), before any other drawing reaches into the row, and before the row scrolls. What was
// printed over again, and a frame that a later print or the same frame drawn again covers, is
// never drawn. Every read sees the pixels that drawing each call at once would have left.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Font;

struct TextCell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
};

// A captured pixel block for the exclusive-or put.
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

class Framebuffer {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 43;
  static constexpr int kWidth = 640;

  Framebuffer();
  ~Framebuffer();

  // Adapter probing: a mode or row count listed here is refused (setMode / setTextRows return
  // false), so tests can play an older adapter.
  void refuseMode(int mode);
  void refuseTextRows(int rows);
  void refuseSecondPage();

  bool setMode(int mode);  // 9, 8, 2; 0 is the text screen. Clears both pages.
  int mode() const { return mode_; }
  int width() const { return kWidth; }
  int height() const { return height_; }
  bool setTextRows(int rows);  // 25 or 43; clears the screen.
  int textRows() const { return rows_; }
  int cellHeight() const { return height_ / rows_ >= 14 ? 14 : 8; }
  int pageCount() const { return pages_; }
  bool setPages(int active, int visual);
  int activePage() const { return active_; }
  int visualPage() const { return visual_; }
  void setPaletteEntry(int attribute, int colour);  // kept for the presenter

  // Drawing on the active page.
  void cls(int colour = 0);
  void pset(double x, double y, int colour);
  int point(int x, int y) const;  // -1 outside
  void line(double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF);
  void box(double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF);
  void fillBox(double x1, double y1, double x2, double y2, int colour);
  // aspect <= 0 takes the adapter's default, which makes a circle round on a 4:3 picture.
  void circle(double cx, double cy, double r, int colour, double start = 0.0, double end = 6.283185307179586,
              double aspect = 0.0);
  double defaultAspect() const;
  void paint(double x, double y, int fill, int border);
  PixelBlock getBlock(int x1, int y1, int x2, int y2) const;
  void putXor(int x, int y, const PixelBlock& b);

  // Text at a row and column (1-based) in the current colours, with the PC's cursor and
  // scrolling: printing past column 80 wraps, a new line past the last row scrolls the text area.
  // Every byte printed is a character of the PC set (bytes below 32 show their pictures); line
  // ends come only from printLine / newLine. After a character in column 80 the cursor waits in
  // column 81 and the next character wraps first, so filling the bottom row does not scroll.
  // locate() clamps to the screen.
  void locate(int row, int col);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  void color(int fg, int bg = -1);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  void print(std::string_view text);    // no line end
  void printLine(std::string_view text);  // then a line end
  void newLine();
  // Text rows top+1..bottom (with their pixels) move up one row and row `bottom` becomes blank in
  // the current colours: a scrolling window that leaves the rows outside it alone.
  void scrollRows(int top, int bottom);

  // Reading back.
  const TextCell& cell(int page, int row, int col) const;
  std::string rowText(int page, int row) const;  // 80 bytes of the PC character set
  const uint8_t* pixels(int page) const;
  // Attribute -> one of the 16 PC colours (the standard PC palette), identity unless changed; a
  // new mode starts from identity. rgb() gives 0xRRGGBB for an attribute.
  const std::array<uint8_t, 16>& palette() const { return palette_; }
  uint32_t rgb(int attribute) const;
  uint64_t generation() const { return generation_; }  // bumped by every change

  // Fonts: the 8x14 and 8x8 glyph sets; without them text still goes to the grid.
  void setFonts(std::shared_ptr<const Font> font14, std::shared_ptr<const Font> font8);

  // Off draws every call at once (the reference the retained rows are checked against); on by
  // default. Turning it off draws what is kept back first.
  void setRetainedRows(bool on);

 private:
  // What drawing a glyph needs, worked out once for a whole text: the font for the cell height
  // (null when there is none of that height) and both colours in every byte of a word.
  struct GlyphPen {
    const Font* font = nullptr;
    int height = 14;
    uint64_t fg = 0, bg = 0;
  };
  GlyphPen glyphPen(int fg, int bg) const;
  void drawGlyph(const GlyphPen& pen, int pg, int row, int col, uint8_t ch) const;
  void scrollUp();
  void hline(int x1, int x2, int y, int colour);
  uint8_t* page(int p) const;
  bool graphics() const { return mode_ != 0; }
  int drawColour(int colour) const;
  void plot(int pg, int64_t x, int64_t y, int colour) const;
  // Integer line on page pg; returns the number of pattern steps taken so a box continues its
  // pattern.
  int64_t lineInt(int pg, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, uint16_t style,
                  int64_t phase, bool includeLast) const;
  // A line or a box outline, rounded and in its drawing colour.
  struct Outline {
    int64_t x1, y1, x2, y2;
    int colour;
    uint16_t style;
    bool box;
    uint32_t stamp = 0;  // when it was drawn, against the stamps of the cells' prints
    bool operator==(const Outline& o) const {
      return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && colour == o.colour && style == o.style &&
             box == o.box;
    }
  };
  void drawOutline(int pg, const Outline& o) const;
  // Draws an outline on the active page now, or keeps it back with the row it lies in.
  void outline(const Outline& o);

  // What is kept back for one text row of one page: for every column the stamp of the print whose
  // glyph is still to be drawn (0: none), and the outlines inside the row drawn since, in order.
  static constexpr std::size_t kRowOutlines = 8;
  struct PendingRow {
    std::array<uint32_t, kColumns> cell{};
    std::vector<Outline> outlines;
  };
  struct PendingPage {
    std::array<PendingRow, kMaxRows> rows;
    uint64_t mask = 0;  // bit r-1 set: row r has something kept back
  };
  uint32_t nextStamp();
  // Draws what is kept back on page pg for text rows first..last, or for the rows that pixel rows
  // y1..y2 reach, or for the whole page.
  void flushRows(int pg, int first, int last) const;
  void flushPixelRows(int pg, int64_t y1, int64_t y2) const;
  void flushPage(int pg) const { flushRows(pg, 1, kMaxRows); }
  void flushRow(int pg, int row) const;
  void discardPending(int pg);
  void resetPalette();
  void clearPage(int p, int colour);
  void changed() { ++generation_; }

  int mode_ = 9;
  int height_ = 350;
  int rows_ = 25;
  int pages_ = 2;
  int active_ = 0;
  int visual_ = 0;
  int row_ = 1, col_ = 1;
  int fg_ = 15, bg_ = 0;
  uint64_t generation_ = 0;
  // Mutable: reading draws what the rows keep back, which leaves the screen as it already is.
  mutable std::vector<uint8_t> pixels_[2];
  mutable PendingPage pending_[2];
  bool retainRows_ = true;
  uint32_t stamp_ = 0;
  std::vector<TextCell> text_[2];
  std::array<uint8_t, 16> palette_{};
  std::vector<int> refusedModes_;
  std::vector<int> refusedRows_;
  bool secondPageRefused_ = false;
  std::shared_ptr<const Font> font14_, font8_;
  // The flood fill's seen marks and stack, kept between fills.
  std::vector<uint8_t> fillSeen_;
  uint8_t fillMark_ = 0;
  std::vector<std::pair<int, int>> fillStack_;
};
