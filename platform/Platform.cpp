// The platform: builds the clock, files, ports file, printer, sound, presenter and the screen's
// fonts from the command-line options, and runs the one busy-wait step, idle().
//
// With the manual clock (--clock) idle() moves the clock 10 ms on and returns at once: no sleep,
// so a scenario of many simulated minutes runs in seconds and the same on every run. With the
// system clock it pumps the window's events, presents at most 60 frames a second (and only when
// the screen changed), polls the watched ports and sleeps a millisecond, so the window never
// freezes and the processor never spins.
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/Font.h"
#include "platform/Presenter.h"

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

Platform::Platform(const PlatformOptions& options) : random(options.seed) {
  if (options.clockStart.empty()) {
    clock = makeSystemClock();
  } else {
    clock = makeManualClock(options.clockStart);
    if (!clock)
      throw std::runtime_error("--clock wants a local time as \"YYYY-MM-DD HH:MM:SS\", not \"" +
                               options.clockStart + "\"");
  }
  files = Files(options.installDir.empty() ? std::filesystem::current_path()
                                           : std::filesystem::path(options.installDir));
  ports.load(files);
  printer.configure(&files, ports.device("PRINTER"));

  if (options.headless)
    sound = std::make_unique<Sound>(clock.get());
  else
    sound = makeSdlSound(clock.get());
  if (!sound) sound = std::make_unique<Sound>(clock.get());
  sound->setRecording(options.recordSounds);
  soundOff = !options.headless && !sound->audible();

  if (!options.headless && haveDisplay()) presenter_ = makeSdlPresenter(options.title, options.scale);
  if (!presenter_) presenter_ = makeHeadlessPresenter();

  std::string error;
  std::shared_ptr<Font> f14 = Font::loadConsole(14, &error);
  if (!f14) throw std::runtime_error(error);
  std::shared_ptr<Font> f8 = Font::loadConsole(8, &error);
  if (!f8) throw std::runtime_error(error);
  screen.setFonts(f14, f8);
}

std::unique_ptr<Platform> Platform::forTests(const std::string& root, const std::string& clockStart) {
  std::unique_ptr<Platform> p(new Platform());
  p->clock = makeManualClock(clockStart);
  if (!p->clock) p->clock = makeManualClock(std::string("2026-01-15 12:00:00"));
  p->files = Files(root);
  p->ports.load(p->files);
  p->printer.configure(&p->files, p->ports.device("PRINTER"));
  p->sound = std::make_unique<Sound>(p->clock.get());
  p->presenter_ = makeHeadlessPresenter();
  // Fonts when the machine has them (the pixels of text); the text grid works without.
  std::string error;
  std::shared_ptr<Font> f14 = Font::loadConsole(14, &error);
  std::shared_ptr<Font> f8 = Font::loadConsole(8, &error);
  if (f14 && f8) p->screen.setFonts(f14, f8);
  return p;
}

Platform::~Platform() = default;

void Platform::watchPort(SerialPort* port) {
  if (port && std::find(watched_.begin(), watched_.end(), port) == watched_.end())
    watched_.push_back(port);
}

void Platform::unwatchPort(SerialPort* port) {
  watched_.erase(std::remove(watched_.begin(), watched_.end(), port), watched_.end());
}

void Platform::pollPorts() {
  for (SerialPort* p : watched_) p->poll();
}

void Platform::present(bool force) {
  if (!presenter_) return;
  if (!force && screen.generation() == presentedGeneration_) return;
  presenter_->present(screen);
  presentedGeneration_ = screen.generation();
  lastPresent_ = steadySeconds();
}

void Platform::idle() {
  if (endAfter > 0.0 && clock && clock->elapsed() >= endAfter) throw RunEnded{};
  if (quitRequested()) throw RunEnded{};
  if (clock && clock->simulated()) {
    clock->advance(0.01);
    pollPorts();
    // A window may still be open on a simulated clock: keep it alive, but never wait for it.
    if (presenter_ && !presenter_->headless()) {
      presenter_->pump(keyboard, mouse);
      if (steadySeconds() - lastPresent_ >= 1.0 / 60.0) present();
    }
    return;
  }
  if (presenter_) {
    presenter_->pump(keyboard, mouse);
    if (steadySeconds() - lastPresent_ >= 1.0 / 60.0) present();
  }
  pollPorts();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool Platform::quitRequested() const { return presenter_ && presenter_->quitRequested(); }

bool Platform::headless() const { return !presenter_ || presenter_->headless(); }
