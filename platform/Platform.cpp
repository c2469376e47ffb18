// The platform: builds the clock, files, ports file, printer, sound, presenter and the screen's
// fonts from the command-line options, and runs the one busy-wait step, idle().
//
// With the manual clock (--clock) idle() moves the clock 10 ms on and returns at once: no sleep,
// so a scenario of many simulated minutes runs in seconds and the same on every run. With the
// system clock it pumps the window's events, presents at most 60 frames a second (and only when
// the screen changed), polls the ports, then sleeps in poll() until a port has a byte, the window
// has an event, a frame is due or the caller's next deadline comes (a tenth of a second at the
// most), so the window never freezes, input is taken at once and an idle station costs nearly
// nothing.
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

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
  // A window has a pointer from the start: the station asks once, at start-up, before any event.
  mouse.present = !presenter_->headless();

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

void Platform::wakeWithin(double seconds) { wakeWithin_ = std::min(wakeWithin_, std::max(0.0, seconds)); }

void Platform::idle(std::initializer_list<SerialPort*> ports) {
  if (endAfter > 0.0 && clock && clock->elapsed() >= endAfter) throw RunEnded{};
  if (quitRequested()) throw RunEnded{};
  double wait = std::min(wakeWithin_, kMaxWait);
  wakeWithin_ = kMaxWait;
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
  const bool window = presenter_ && !presenter_->headless();
  if (window) {
    presenter_->pump(keyboard, mouse);
    const double sincePresent = steadySeconds() - lastPresent_;
    if (sincePresent >= 1.0 / 60.0)
      present();
    else if (screen.generation() != presentedGeneration_)
      wait = std::min(wait, 1.0 / 60.0 - sincePresent);  // the frame is due then
    // What the window said since is taken now (and the window system's queue emptied, so that
    // its descriptor tells of the next event).
    presenter_->pump(keyboard, mouse);
  }
  pollPorts();
  if (keyboard.pending() || quitRequested()) wait = 0.0;
  if (endAfter > 0.0 && clock) wait = std::min(wait, std::max(0.0, endAfter - clock->elapsed()));
  if (wait <= 0.0) return;

  std::vector<struct pollfd> fds;
  auto add = [&](SerialPort* p) {
    short events = 0;
    int fd = p ? p->waitFd(events) : -1;
    if (fd >= 0 && events) fds.push_back({fd, events, 0});
  };
  for (SerialPort* p : watched_) add(p);
  for (SerialPort* p : ports) add(p);
  const int windowFd = window ? presenter_->eventFd() : -1;
  if (windowFd >= 0) fds.push_back({windowFd, POLLIN, 0});
  if (window && windowFd < 0) {
    // A window whose events cannot be watched with the ports: wait on it in short steps and
    // look at the ports between them.
    const double end = steadySeconds() + wait;
    for (double left = wait; left > 0.0; left = end - steadySeconds()) {
      if (!fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0) break;
      presenter_->waitEvents(std::min(left, 0.01));
      presenter_->pump(keyboard, mouse);
      if (keyboard.pending() || quitRequested()) break;
    }
    return;
  }
  ::poll(fds.data(), fds.size(), static_cast<int>(std::ceil(wait * 1000.0)));
  if (window) presenter_->pump(keyboard, mouse);
}

bool Platform::quitRequested() const { return presenter_ && presenter_->quitRequested(); }

bool Platform::headless() const { return !presenter_ || presenter_->headless(); }
