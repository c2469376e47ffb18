// The SDL2 window: shows the visible page as a 4:3 picture and turns SDL events into PC keys and
// the mouse state.
//
// The page (640 x 350 or 640 x 200) is drawn into a 4:3 rectangle of the window (WindowFit.h), so
// the pixels come out as tall as they were on a 4:3 monitor. The window can be resized and keeps
// that shape with a black border; the operator picks integer scaling (whole multiples of
// 640 x 480, nearest pixels) or smooth scaling (filling the window, filtered). F11 and Alt-Enter
// switch between the window and the full screen; the other keys go to the program. Mouse
// positions are mapped back through the same rectangle. Printable characters come from text
// input, everything else from key presses; a key press that carries Ctrl or the left Alt gives the
// PC's control code or extended key and the text input of the same press is dropped.
#include "platform/Presenter.h"

#include <cstdlib>

#ifdef HAVE_SDL2
#include <SDL.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/Font.h"
#include "platform/Framebuffer.h"
#include "platform/Keyboard.h"
#include "platform/Mouse.h"
#include "platform/WindowFit.h"

int sdlEventFd(SDL_Window* window);  // SdlEventFd.cpp

namespace {

// F11 and Alt-Enter are the window's own: they switch the full screen on and off.
bool isFullScreenKey(const SDL_Keysym& ks) {
  const bool mods = ks.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI);
  if (ks.sym == SDLK_F11) return !mods;
  return (ks.sym == SDLK_RETURN || ks.sym == SDLK_KP_ENTER) && (ks.mod & KMOD_ALT) && !(ks.mod & KMOD_CTRL);
}

// PC scan codes of the letters (for the Alt forms).
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct NavCodes {
  int plain, ctrl, alt;
};

// Extended key of a cursor-block key, by SDL key code; {0,0,0} when it is none of them.
NavCodes navCodes(SDL_Keycode k, bool numLock) {
  switch (k) {
    case SDLK_UP: return {72, 141, 152};
    case SDLK_DOWN: return {80, 145, 160};
    case SDLK_LEFT: return {75, 115, 155};
    case SDLK_RIGHT: return {77, 116, 157};
    case SDLK_PAGEUP: return {73, 132, 153};
    case SDLK_PAGEDOWN: return {81, 118, 161};
    case SDLK_HOME: return {71, 119, 151};
    case SDLK_END: return {79, 117, 159};
    case SDLK_INSERT: return {82, 146, 162};
    case SDLK_DELETE: return {83, 147, 163};
    default: break;
  }
  if (numLock) return {0, 0, 0};  // the keypad types digits (they arrive as text)
  switch (k) {
    case SDLK_KP_8: return {72, 141, 152};
    case SDLK_KP_2: return {80, 145, 160};
    case SDLK_KP_4: return {75, 115, 155};
    case SDLK_KP_6: return {77, 116, 157};
    case SDLK_KP_9: return {73, 132, 153};
    case SDLK_KP_3: return {81, 118, 161};
    case SDLK_KP_7: return {71, 119, 151};
    case SDLK_KP_1: return {79, 117, 159};
    case SDLK_KP_0: return {82, 146, 162};
    case SDLK_KP_PERIOD: return {83, 147, 163};
    default: return {0, 0, 0};
  }
}

// The PC key of a key press, or an empty text when the press is left to text input (or means
// nothing on a PC keyboard).
Key pcKey(const SDL_Keysym& ks) {
  const SDL_Keycode k = ks.sym;
  const bool shift = ks.mod & KMOD_SHIFT, ctrl = ks.mod & KMOD_CTRL, alt = ks.mod & KMOD_LALT;
  const bool numLock = ks.mod & KMOD_NUM;

  if (k >= SDLK_F1 && k <= SDLK_F10) {
    const int i = static_cast<int>(k - SDLK_F1);
    return extendedKey((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + i);
  }
  if (k == SDLK_F11 || k == SDLK_F12) {
    const int i = k == SDLK_F11 ? 0 : 1;
    return extendedKey((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + i);
  }
  const NavCodes nav = navCodes(k, numLock);
  if (nav.plain) return extendedKey(alt ? nav.alt : ctrl ? nav.ctrl : nav.plain);

  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return ctrl ? Key("\n") : Key("\r");
    case SDLK_ESCAPE: return Key("\x1b");
    case SDLK_TAB: return shift ? extendedKey(15) : Key("\t");
    case SDLK_BACKSPACE: return ctrl ? Key("\x7f") : Key("\b");
    default: break;
  }
  if (k >= SDLK_a && k <= SDLK_z) {
    const int i = static_cast<int>(k - SDLK_a);
    if (alt) return extendedKey(kLetterScan[i]);
    if (ctrl) return Key(1, static_cast<char>(1 + i));
    return Key();
  }
  if (alt && k >= SDLK_0 && k <= SDLK_9) return extendedKey(k == SDLK_0 ? 129 : 120 + static_cast<int>(k - SDLK_1));
  if (alt && k == SDLK_MINUS) return extendedKey(130);
  if (alt && k == SDLK_EQUALS) return extendedKey(131);
  if (ctrl && k == SDLK_LEFTBRACKET) return Key("\x1b");
  if (ctrl && k == SDLK_BACKSLASH) return Key("\x1c");
  if (ctrl && k == SDLK_RIGHTBRACKET) return Key("\x1d");
  return Key();
}

// Decodes UTF-8 text input into PC characters; characters the PC set lacks are dropped.
std::vector<uint8_t> toCp437(const char* text, const std::unordered_map<uint32_t, uint8_t>& back) {
  std::vector<uint8_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t u = *p;
    int len = u < 0x80 ? 1 : (u >> 5) == 6 ? 2 : (u >> 4) == 14 ? 3 : (u >> 3) == 30 ? 4 : 1;
    if (len > 1) {
      u &= 0x3F >> (len - 1);
      for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
          len = i;
          u = 0xFFFD;
          break;
        }
        u = (u << 6) | (p[i] & 0x3F);
      }
    }
    p += len;
    if (u >= 32 && u < 127) {
      out.push_back(static_cast<uint8_t>(u));
    } else {
      auto it = back.find(u);
      if (it != back.end()) out.push_back(it->second);
    }
  }
  return out;
}

// A GPU the renderer could use: a render node of the kernel's direct rendering manager. Without
// one an accelerated renderer would run on a software emulation of a GPU, which costs about ten
// times the memory and a thread per core for a 640 x 480 picture that SDL's own software renderer
// draws as well. SDL_RENDER_DRIVER in the environment still chooses.
bool gpuPresent() {
  if (const char* d = std::getenv("SDL_RENDER_DRIVER"); d && *d) return true;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

class SdlPresenter : public Presenter {
 public:
  ~SdlPresenter() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(const std::string& title, bool integer) {
    integer_ = integer;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C stays the program's business
    const bool gpu = gpuPresent();
    // The software renderer's window surface, too, would go through the GPU API by default.
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    inited_ = true;
    int w = kPictureW, h = kPictureH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) firstWindowSize(usable.w, usable.h, w, h);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, gpu ? 0 : SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 Framebuffer::kWidth, 350);
    if (!texture_) return false;
    SDL_SetTextureScaleMode(texture_, integer_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    for (int c = 32; c < 256; ++c)
      if (c != 127) back_.emplace(cp437ToUnicode(static_cast<uint8_t>(c)), static_cast<uint8_t>(c));
    eventFd_ = sdlEventFd(window_);
    SDL_StartTextInput();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
  }

  void present(const Framebuffer& fb) override {
    height_ = fb.height();
    const uint8_t* px = fb.pixels(fb.visualPage());
    std::array<uint32_t, 16> rgb{};
    for (int i = 0; i < 16; ++i) rgb[i] = 0xFF000000u | fb.rgb(i);
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &dst, &pitch) != 0) return;
    for (int y = 0; y < height_; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + static_cast<std::size_t>(y) * pitch);
      const uint8_t* src = px + static_cast<std::size_t>(y) * Framebuffer::kWidth;
      for (int x = 0; x < Framebuffer::kWidth; ++x) row[x] = rgb[src[x] & 15];
    }
    SDL_UnlockTexture(texture_);
    shown_ = true;
    redraw();
  }

  void pump(Keyboard& keys, Mouse& mouse) override {
    mouse.present = true;
    if (mouse.warpRequested) {
      mouse.warpRequested = false;
      int ox = 0, oy = 0;
      screenToOutput(std::clamp(mouse.x, 0, Framebuffer::kWidth - 1), std::clamp(mouse.y, 0, height_ - 1),
                     picture(), height_, ox, oy);
      const Ratio r = outputPerWindow();
      if (SDL_GetMouseFocus() == window_)
        SDL_WarpMouseInWindow(window_, static_cast<int>(ox / r.x), static_cast<int>(oy / r.y));
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
          else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            redraw();
          break;
        case SDL_KEYDOWN: {
          if (isFullScreenKey(e.key.keysym)) {
            if (!e.key.repeat) toggleFullScreen();
            break;
          }
          const Key k = pcKey(e.key.keysym);
          if (!k.empty()) keys.push(k);
          break;
        }
        case SDL_TEXTINPUT: {
          const SDL_Keymod mod = SDL_GetModState();
          if (mod & (KMOD_CTRL | KMOD_LALT)) break;  // taken as a control code or Alt key above
          for (uint8_t c : toCp437(e.text.text, back_)) keys.push(Key(1, static_cast<char>(c)));
          break;
        }
        case SDL_MOUSEMOTION: setMouse(mouse, e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          setMouse(mouse, e.button.x, e.button.y);
          const int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                          : e.button.button == SDL_BUTTON_MIDDLE ? 4 : 0;
          if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouse.buttons |= bit;
            mouse.pressed |= bit;
          } else {
            mouse.buttons &= ~bit;
          }
          break;
        }
        default: break;
      }
    }
  }

  bool quitRequested() const override { return quit_; }
  bool headless() const override { return false; }
  int eventFd() const override { return eventFd_; }
  bool waitEvents(double seconds) override {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0 + 0.5));
    return true;
  }

 private:
  // Output pixels per window unit: more than 1 on a screen that scales windows (high density).
  struct Ratio {
    double x, y;
  };
  Ratio outputPerWindow() const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return {1.0, 1.0};
    return {static_cast<double>(ow) / ww, static_cast<double>(oh) / wh};
  }

  PictureRect picture() const {
    int ow = kPictureW, oh = kPictureH;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return fitPicture(ow, oh, integer_);
  }

  void setMouse(Mouse& m, int wx, int wy) const {
    // Event positions are in window units; the program counts screen pixels.
    const Ratio r = outputPerWindow();
    outputToScreen(static_cast<int>(wx * r.x), static_cast<int>(wy * r.y), picture(), height_, m.x, m.y);
  }

  void toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    redraw();
  }

  void redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (shown_) {
      const PictureRect p = picture();
      const SDL_Rect src{0, 0, Framebuffer::kWidth, height_};
      const SDL_Rect dst{p.x, p.y, p.w, p.h};
      SDL_RenderCopy(renderer_, texture_, &src, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

  bool inited_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int height_ = 350;
  bool shown_ = false;
  bool quit_ = false;
  bool integer_ = false;
  bool fullScreen_ = false;
  int eventFd_ = -1;
  std::unordered_map<uint32_t, uint8_t> back_;
};

}  // namespace

std::unique_ptr<Presenter> makeSdlPresenter(const std::string& title, const std::string& scale) {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  if (!((x && *x) || (w && *w))) return nullptr;
  auto p = std::make_unique<SdlPresenter>();
  if (!p->open(title, scale == "integer")) return nullptr;
  return p;
}

#else

std::unique_ptr<Presenter> makeSdlPresenter(const std::string&, const std::string&) { return nullptr; }

#endif
