// Where the 4:3 picture lies in a window of any size, and how window positions map to screen
// pixels. Kept apart from SDL so that the arithmetic is tested on its own.
//
// The picture is 640 x 480 at scale 1: the page (640 x 350 or 640 x 200) is shown as tall as a
// PC's 4:3 monitor showed it. Integer scaling uses whole multiples of that (sharp pixels, a black
// border); smooth scaling fills the window's width or height. Both keep 4:3 and centre the picture.
#pragma once

struct PictureRect {
  int x = 0, y = 0, w = 640, h = 480;
};

constexpr int kPictureW = 640, kPictureH = 480;

// The picture in an output of `outW` x `outH` pixels. Integer scaling falls back to the smooth
// fit in an output smaller than 640 x 480.
PictureRect fitPicture(int outW, int outH, bool integer);

// The first window size for a screen whose usable area is `usableW` x `usableH`: twice 640 x 480
// where that fits with room for the window's frame, else the largest 4:3 size that does (never
// below 320 x 240).
void firstWindowSize(int usableW, int usableH, int& w, int& h);

// A position in the output (pixels) to a pixel of the page, which is 640 x `pageH`; positions in
// the border go to the nearest edge pixel.
void outputToScreen(int ox, int oy, const PictureRect& r, int pageH, int& x, int& y);
// The output position of the centre of screen pixel (x, y).
void screenToOutput(int x, int y, const PictureRect& r, int pageH, int& ox, int& oy);
