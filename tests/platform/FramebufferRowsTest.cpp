// Retained rows: a framebuffer that keeps row prints and row frames back must leave, at every read,
// exactly the pixels of one that draws every call at once.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/Font.h"
#include "platform/Framebuffer.h"

namespace {

std::shared_ptr<const Font> font(int h) {
  std::string error;
  auto f = Font::loadConsole(h, &error);
  EXPECT_TRUE(f) << error;
  return f;
}

class Random {
 public:
  explicit Random(uint32_t seed) : s_(seed) {}
  int below(int n) {
    s_ = s_ * 1103515245u + 12345u;
    return static_cast<int>((s_ >> 8) % static_cast<uint32_t>(n));
  }
  int in(int lo, int hi) { return lo + below(hi - lo + 1); }

 private:
  uint32_t s_;
};

// One step of a station's screen life: mostly the per-packet row updates (the message line with
// its frame, the bottom row, a list row, the channel-load notice), between them the rest of the
// drawing calls, reads and geometry changes, each applied alike to both framebuffers.
void step(Random& rnd, Framebuffer& a, Framebuffer& b, const std::shared_ptr<const Font>& f14,
          const std::shared_ptr<const Font>& f8, int at) {
  const int r = a.textRows(), c = a.cellHeight();
  auto text = [&](int n) {
    std::string s(static_cast<std::size_t>(n), ' ');
    // Few letters, so a reprint often leaves a cell as it was.
    for (char& ch : s) ch = static_cast<char>("AB -\xDB\x07"[rnd.below(6)]);
    return s;
  };
  auto both = [&](auto&& op) {
    op(a);
    op(b);
  };
  const int colour = rnd.below(16), fg = rnd.in(7, 15), bg = rnd.below(3);
  // Pixel rows the drawing aims at: the bottom three text rows, their edges, or anywhere.
  const int nearRows = c * (r - 3) + rnd.in(-3, 3 * c + 3);
  const int y = rnd.below(3) ? nearRows : rnd.in(-20, a.height() + 20);
  const int x = rnd.in(-20, 660), x2 = rnd.in(-20, 660);
  const int op = rnd.below(100);
  if (op < 18) {
    const std::string t = text(80);
    const int row = r - 1;
    both([&](Framebuffer& fb) {
      fb.color(fg, bg);
      fb.locate(row, 1);
      fb.print(t);
      fb.box(0, c * (row - 1), 639, c * row - 1, colour);
    });
  } else if (op < 32) {
    const int col = rnd.below(2) ? 6 : 2;
    const std::string t = text(rnd.in(1, 80 - col));
    both([&](Framebuffer& fb) {
      fb.color(fg, bg);
      fb.locate(r, col);
      fb.print(t);
    });
  } else if (op < 37) {
    const std::string t = text(80);
    both([&](Framebuffer& fb) {
      fb.locate(r, 1);
      fb.print(t);
      fb.box(0, c * (r - 1), 639, c * r - 1, colour);
    });
  } else if (op < 41) {
    const std::string t = text(24);
    both([&](Framebuffer& fb) {
      fb.locate(r, 56);
      fb.print(t);
      fb.box(440, c * (r - 1), 639, c * r - 1, colour);
    });
  } else if (op < 45) {
    const int row = rnd.in(6, 22);
    const std::string t = text(80);
    both([&](Framebuffer& fb) {
      fb.locate(row, 1);
      fb.print(t);
    });
  } else if (op < 50) {
    // Outlines inside one row: a short patterned box, an underline, a sloped line.
    const int row = rnd.in(r - 2, r), top = c * (row - 1);
    const uint16_t style = rnd.below(2) ? 0xFFFF : 0xF0F0;
    const int kind = rnd.below(3);
    both([&](Framebuffer& fb) {
      if (kind == 0) fb.box(x, top + 1, x + 30, top + c - 2, colour, style);
      if (kind == 1) fb.line(0, top + c - 1, 639, top + c - 1, colour, style);
      if (kind == 2) fb.line(x, top, x2, top + c - 1, colour);
    });
  } else if (op < 53) {
    both([&](Framebuffer& fb) { fb.box(0, c * (r - 3) - 1, 639, c * (r - 2), colour); });
  } else if (op < 57) {
    const int y2 = y + rnd.in(-40, 40);
    both([&](Framebuffer& fb) { fb.line(x, y, x2, y2, colour); });
  } else if (op < 60) {
    const int y2 = y + rnd.in(0, 6);
    both([&](Framebuffer& fb) { fb.fillBox(x, y, x + 12, y2, colour); });
  } else if (op < 63) {
    both([&](Framebuffer& fb) { fb.pset(x, y, colour); });
  } else if (op < 66) {
    const int rad = rnd.in(1, 30);
    both([&](Framebuffer& fb) { fb.circle(x, y, rad, colour); });
  } else if (op < 67) {
    both([&](Framebuffer& fb) { fb.paint(x, y, colour, (colour + 3) % 16); });
  } else if (op < 70) {
    const int bx = rnd.in(0, 630), by = c * (r - 2) + rnd.in(-4, 4);
    both([&](Framebuffer& fb) { fb.putXor(bx, by, fb.getBlock(x, y, x + 9, y + 7)); });
  } else if (op < 72) {
    both([&](Framebuffer& fb) { fb.scrollRows(1, r - 1); });
  } else if (op < 73) {
    const std::string t = text(12);
    both([&](Framebuffer& fb) {
      fb.locate(r, 75);
      fb.print(t);  // wraps past column 80 and scrolls the screen
    });
  } else if (op < 75) {
    const int active = rnd.below(2), visual = rnd.below(2);
    both([&](Framebuffer& fb) { fb.setPages(active, visual); });
  } else if (op < 76) {
    both([&](Framebuffer& fb) { fb.cls(colour); });
  } else if (op < 77) {
    const int mode = std::array<int, 4>{9, 8, 2, 0}[static_cast<std::size_t>(rnd.below(4))];
    both([&](Framebuffer& fb) { fb.setMode(mode); });
  } else if (op < 78) {
    const int rows = rnd.below(2) ? 43 : 25;
    both([&](Framebuffer& fb) { fb.setTextRows(rows); });
  } else if (op < 79) {
    // Without fonts a print leaves the pixels alone, so a frame printed over still shows.
    const bool none = rnd.below(2);
    both([&](Framebuffer& fb) {
      if (none)
        fb.setFonts(nullptr, nullptr);
      else
        fb.setFonts(f14, f8);
    });
  } else if (op < 90) {
    const int px = rnd.in(-2, 641);
    ASSERT_EQ(a.point(px, y), b.point(px, y)) << "step " << at << " at " << px << "," << y;
  } else if (op < 93) {
    const PixelBlock pa = a.getBlock(x, y, x + 20, y + c), pb = b.getBlock(x, y, x + 20, y + c);
    ASSERT_EQ(pa.pixels, pb.pixels) << "step " << at;
  } else {
    for (int p = 0; p < 2; ++p)
      ASSERT_EQ(std::memcmp(a.pixels(p), b.pixels(p), Framebuffer::kWidth * 350), 0) << "step " << at << " page " << p;
  }
}

TEST(FramebufferRetainedRows, EveryReadSeesThePixelsOfDrawingAtOnce) {
  auto f14 = font(14), f8 = font(8);
  ASSERT_TRUE(f14 && f8);
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    Framebuffer kept, direct;
    direct.setRetainedRows(false);
    for (Framebuffer* fb : {&kept, &direct}) fb->setFonts(f14, f8);
    if (seed % 2 == 0)
      for (Framebuffer* fb : {&kept, &direct}) fb->setTextRows(43);
    Random rnd(seed);
    for (int i = 0; i < 6000; ++i) {
      step(rnd, kept, direct, f14, f8, i);
      if (HasFatalFailure()) return;
    }
    for (int p = 0; p < 2; ++p)
      ASSERT_EQ(std::memcmp(kept.pixels(p), direct.pixels(p), Framebuffer::kWidth * 350), 0) << "seed " << seed;
  }
}

// The per-packet pattern on its own: row after row printed and framed, only the last one read.
// What a read finds is the last print inside the last frame, and the frame of a row printed over
// without one is gone where the print covers it.
TEST(FramebufferRetainedRows, OnlyTheLastRowUpdateShows) {
  auto f14 = font(14), f8 = font(8);
  ASSERT_TRUE(f14 && f8);
  Framebuffer fb;
  fb.setFonts(f14, f8);
  const int top = 14 * 23;  // row 24
  for (int i = 0; i < 50; ++i) {
    fb.color(15, 0);
    fb.locate(24, 1);
    fb.print(std::string(80, i % 2 ? ' ' : '\xDB'));
    fb.box(0, top, 639, top + 13, 10 + i % 3);
  }
  // The last update: spaces (background 0) in frame colour 10 + 49 % 3 = 11.
  EXPECT_EQ(fb.point(0, top), 11);
  EXPECT_EQ(fb.point(320, top + 13), 11);
  EXPECT_EQ(fb.point(639, top + 7), 11);
  EXPECT_EQ(fb.point(320, top + 7), 0);

  // A print over part of the row covers the frame there only.
  fb.locate(24, 1);
  fb.print(std::string(10, '\xDB'));
  EXPECT_EQ(fb.point(0, top), 15);
  EXPECT_EQ(fb.point(79, top + 13), 15);
  EXPECT_EQ(fb.point(80, top), 11);
}

}  // namespace
