// Presenting the visible page: an SDL2 window, or nothing (headless).
//
// The window shows the visible page scaled with square pixels kept at the PC's 4:3 picture and
// turns SDL key, mouse and window events into PC keys (Keyboard) and the mouse state (Mouse).
#pragma once

#include <memory>
#include <string>

class Framebuffer;
class Keyboard;
struct Mouse;

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present(const Framebuffer& fb) = 0;
  virtual void pump(Keyboard& keys, Mouse& mouse) = 0;
  virtual bool quitRequested() const { return false; }
  virtual bool headless() const { return true; }
  // The descriptor the window's events arrive on (-1: none to watch; waitEvents() then waits).
  virtual int eventFd() const { return -1; }
  // Waits up to `seconds` for a window event without taking it; false when there is no window.
  virtual bool waitEvents(double /*seconds*/) { return false; }
};

// nullptr when there is no display (no DISPLAY / WAYLAND_DISPLAY, or SDL fails to start).
// `scale` is "integer" (whole multiples of 640 x 480, sharp) or anything else for smooth scaling
// that fills the window at 4:3.
std::unique_ptr<Presenter> makeSdlPresenter(const std::string& title, const std::string& scale = "");
std::unique_ptr<Presenter> makeHeadlessPresenter();
