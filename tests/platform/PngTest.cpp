/*
 * These tests draw into a Framebuffer, write a page with writePng and read the file back through
 * libpng. Pixels are compared as palette indexes, not colours, so the palette is checked
 * separately against the 16 expected RGB values. readPng is the independent reader the checks rest
 * on, and it refuses images that are not palette based.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/Framebuffer.h"
#include "platform/Png.h"
#include "tests/support/TempDir.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> index;  // one byte a pixel
  std::vector<png_color> palette;
};

bool readPng(const std::string& path, Image& img) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this branch has to release both the read
  // structures and the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  // A wrong colour type takes the same exit as a libpng error, so the cleanup is in one place.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) longjmp(png_jmpbuf(png), 1);
  // Pixels below 8 bits are packed several to a byte; this spreads them to one byte each. It must
  // be set before png_read_update_info for the row size to match the buffer.
  png_set_packing(png);
  img.width = static_cast<int>(png_get_image_width(png, info));
  img.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp pal = nullptr;
  int n = 0;
  png_get_PLTE(png, info, &pal, &n);
  // The palette belongs to the info structure, so it is copied before that is destroyed.
  img.palette.assign(pal, pal + n);
  png_read_update_info(png, info);
  img.index.resize(static_cast<size_t>(img.width) * img.height);
  std::vector<png_bytep> rows(img.height);
  // libpng wants one pointer per row; they all point into the single index buffer, y * width bytes
  // from its start.
  for (int y = 0; y < img.height; ++y) rows[y] = &img.index[static_cast<size_t>(y) * img.width];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

TEST(PngScreenshot, WritesThePageWithThePcPalette) {
  TempDir dir;
  Framebuffer fb;
  fb.pset(0, 0, 15);
  fb.pset(639, 349, 6);
  fb.fillBox(10, 20, 19, 29, 9);
  // From here on drawing goes to page 1, so the pixel at (5, 5) must be missing from the picture
  // of page 0.
  ASSERT_TRUE(fb.setPages(1, 1));
  fb.pset(5, 5, 12);
  const std::string path = dir.str() + "/shot.png";
  ASSERT_TRUE(writePng(fb, 0, path));
  Image img;
  ASSERT_TRUE(readPng(path, img));
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 350);
  ASSERT_EQ(img.palette.size(), 16u);
  const uint32_t pc[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(static_cast<uint32_t>(img.palette[i].red << 16 | img.palette[i].green << 8 | img.palette[i].blue),
              pc[i])
        << i;
  EXPECT_EQ(img.index[0], 15);
  // This is the last pixel of the page: 349 * 640 + 639 = 223999.
  EXPECT_EQ(img.index[349 * 640 + 639], 6);
  EXPECT_EQ(img.index[25 * 640 + 15], 9);
  EXPECT_EQ(img.index[5 * 640 + 5], 0);  // that was page 1
  EXPECT_EQ(img.index[1], 0);

  ASSERT_TRUE(writePng(fb, 1, path));
  ASSERT_TRUE(readPng(path, img));
  EXPECT_EQ(img.index[5 * 640 + 5], 12);

  // 200-line modes give a 640 x 200 picture.
  Framebuffer low;
  ASSERT_TRUE(low.setMode(8));
  low.pset(3, 199, 2);
  ASSERT_TRUE(writePng(low, 0, path));
  ASSERT_TRUE(readPng(path, img));
  EXPECT_EQ(img.height, 200);
  EXPECT_EQ(img.index[199 * 640 + 3], 2);
}

TEST(PngScreenshot, FailureIsReported) {
  Framebuffer fb;
  EXPECT_FALSE(writePng(fb, 0, "/nonexistent-dir/x.png"));
  TempDir dir;
  // The directory is good here, so only the page number can make the call fail.
  EXPECT_FALSE(writePng(fb, 2, dir.str() + "/x.png"));
  EXPECT_FALSE(writePng(fb, 0, dir.str()));  // a directory
}

}  // namespace
