/*
 * Checks the window geometry: fitting a 4:3 picture into an output area, choosing the first window
 * size, and converting between screen pixels and output pixels. The first two tests compare
 * against tables of worked sizes. The last feeds rectangles from fitPicture through screenToOutput
 * and back through outputToScreen, so it depends on the fit as well as on both conversions.
 */
#include <gtest/gtest.h>

#include "platform/WindowFit.h"

namespace {

TEST(WindowFit, PictureKeepsFourToThreeCentred) {
  // Integer scaling takes the largest whole multiple of 640x480: 1920x1080 allows 2, giving
  // 1280x960 with borders of 320 and 60. Odd leftovers round down, so 1279 - 640 = 639 gives x =
  // 319. An empty output still yields a 1x1 picture.
  struct Case {
    int outW, outH;
    bool integer;
    PictureRect want;
  } cases[] = {
      {640, 480, false, {0, 0, 640, 480}},      {640, 480, true, {0, 0, 640, 480}},
      {1920, 1080, false, {240, 0, 1440, 1080}}, {1920, 1080, true, {320, 60, 1280, 960}},
      {1000, 1000, false, {0, 125, 1000, 750}},  {1000, 1000, true, {180, 260, 640, 480}},
      {1300, 970, true, {10, 5, 1280, 960}},     {1279, 959, true, {319, 239, 640, 480}},
      // Smaller than one whole step: integer scaling shrinks smoothly instead of cutting.
      {400, 300, true, {0, 0, 400, 300}},        {500, 200, false, {117, 0, 266, 200}},
      {0, 0, false, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const PictureRect r = fitPicture(c.outW, c.outH, c.integer);
    EXPECT_EQ(r.x, c.want.x) << c.outW << "x" << c.outH << " " << c.integer;
    EXPECT_EQ(r.y, c.want.y) << c.outW << "x" << c.outH << " " << c.integer;
    EXPECT_EQ(r.w, c.want.w) << c.outW << "x" << c.outH << " " << c.integer;
    EXPECT_EQ(r.h, c.want.h) << c.outW << "x" << c.outH << " " << c.integer;
  }
}

TEST(WindowFit, FirstWindowIsTwiceWhereItFitsElseWhatFits) {
  // The last row shows a floor of 320x240, even where the usable area is smaller.
  struct Case {
    int usableW, usableH, w, h;
  } cases[] = {
      {1920, 1050, 1280, 960}, {2560, 1400, 1280, 960}, {1366, 740, 900, 675},
      {1280, 1024, 1264, 948}, {800, 570, 672, 504},    {200, 100, 320, 240},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    firstWindowSize(c.usableW, c.usableH, w, h);
    EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    // The ratio must be exact, not rounded: 900 * 3 = 675 * 4 = 2700.
    EXPECT_EQ(w * 3, h * 4) << c.usableW << "x" << c.usableH;
  }
}

// Every screen pixel shown in the window maps back to itself, for both page heights and for
// pictures of every kind of scale and offset; the border maps to the nearest edge.
TEST(WindowFit, MouseMapsBackThroughTheScaling) {
  const PictureRect rects[] = {fitPicture(640, 480, true), fitPicture(1920, 1080, true),
                               fitPicture(1920, 1080, false), fitPicture(1000, 1000, false),
                               fitPicture(400, 300, false)};
  for (const PictureRect& r : rects) {
    for (int pageH : {350, 200}) {
      for (int y = 0; y < pageH; y += 7) {
        for (int x = 0; x < 640; x += 3) {
          int ox = 0, oy = 0, bx = -1, by = -1;
          screenToOutput(x, y, r, pageH, ox, oy);
          outputToScreen(ox, oy, r, pageH, bx, by);
          // An exact return needs at least one output pixel per screen column; in the 400-wide
          // picture, columns share pixels and may come back one off.
          if (r.w >= 640) {
            ASSERT_EQ(bx, x) << r.w << "x" << r.h << " page " << pageH;
          }
          // Height is judged separately: 300 rows hold a 200-line page exactly, but not a 350-line
          // one.
          if (r.h >= pageH) {
            ASSERT_EQ(by, y) << r.w << "x" << r.h << " page " << pageH;
          }
          ASSERT_NEAR(bx, x, 1);
          ASSERT_NEAR(by, y, 1);
        }
      }
      int x = 0, y = 0;
      outputToScreen(r.x - 50, r.y - 50, r, pageH, x, y);
      EXPECT_EQ(x, 0);
      EXPECT_EQ(y, 0);
      outputToScreen(r.x + r.w + 50, r.y + r.h + 50, r, pageH, x, y);
      EXPECT_EQ(x, 639);
      EXPECT_EQ(y, pageH - 1);
    }
  }
}

}  // namespace
