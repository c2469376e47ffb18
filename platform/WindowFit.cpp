#include "platform/WindowFit.h"

#include <algorithm>

PictureRect fitPicture(int outW, int outH, bool integer) {
  PictureRect r;
  outW = std::max(outW, 1);
  outH = std::max(outH, 1);
  const int k = std::min(outW / kPictureW, outH / kPictureH);
  if (integer && k >= 1) {
    r.w = kPictureW * k;
    r.h = kPictureH * k;
  } else if (static_cast<long>(outW) * 3 <= static_cast<long>(outH) * 4) {
    r.w = outW;
    r.h = std::max(1, outW * 3 / 4);
  } else {
    r.h = outH;
    r.w = std::max(1, outH * 4 / 3);
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

void firstWindowSize(int usableW, int usableH, int& w, int& h) {
  // Room for the title bar and frame the window manager adds around the window.
  constexpr int kFrameW = 16, kFrameH = 64;
  const int roomW = usableW - kFrameW, roomH = usableH - kFrameH;
  if (roomW >= 2 * kPictureW && roomH >= 2 * kPictureH) {
    w = 2 * kPictureW;
    h = 2 * kPictureH;
    return;
  }
  // A whole number of 4 x 3 steps, so the window itself is exactly 4:3.
  const int k = std::max(80, std::min(roomW / 4, roomH / 3));
  w = 4 * k;
  h = 3 * k;
}

void outputToScreen(int ox, int oy, const PictureRect& r, int pageH, int& x, int& y) {
  const long dx = static_cast<long>(ox) - r.x, dy = static_cast<long>(oy) - r.y;
  // The centre of the output pixel decides which screen pixel it shows.
  x = static_cast<int>(std::clamp<long>((2 * dx + 1) * kPictureW / (2L * std::max(r.w, 1)), 0, kPictureW - 1));
  y = static_cast<int>(std::clamp<long>((2 * dy + 1) * pageH / (2L * std::max(r.h, 1)), 0, pageH - 1));
}

void screenToOutput(int x, int y, const PictureRect& r, int pageH, int& ox, int& oy) {
  ox = r.x + static_cast<int>((2L * x + 1) * r.w / (2L * kPictureW));
  oy = r.y + static_cast<int>((2L * y + 1) * r.h / (2L * std::max(pageH, 1)));
}
