// Everything a program touches outside itself, gathered in one place so a test can make a fresh one.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Framebuffer.h"
#include "platform/Keyboard.h"
#include "platform/Mouse.h"
#include "platform/Printer.h"
#include "platform/Random.h"
#include "platform/Serial.h"
#include "platform/Sound.h"

class Presenter;

// Thrown by idle() when the run is over: the window was closed or the run's time limit
// (endAfter, scenario runs) has passed. The program's outermost level catches it and ends.
struct RunEnded {};

struct PlatformOptions {
  bool headless = false;
  std::string clockStart;  // "" = system clock
  std::string installDir;  // "" = current directory
  uint64_t seed = 1;
  std::string title = "Trelvane";
  std::string scale;  // the window's enlargement: "integer" (whole steps) or "smooth" (the default)
  bool recordSounds = false;  // keep the record of every tone (--sounds); forTests() always does
};

class Platform {
 public:
  // Builds the screen with its fonts, the clock, the files, sound and the presenter.
  // Throws std::runtime_error with a clear text when something needed is missing (the fonts).
  explicit Platform(const PlatformOptions& options);
  // A bare platform for unit tests: manual clock, headless, no fonts needed, given root.
  static std::unique_ptr<Platform> forTests(const std::string& root = ".",
                                            const std::string& clockStart = "2026-01-15 12:00:00");
  ~Platform();

  // The one busy-wait step: pumps window events, presents at most 60 frames a second, polls the
  // ports' devices, then waits with poll() for the next byte on one of the ports (the watched ones
  // and `ports`), a window event, or a key, at most until the time wakeWithin() asked for and
  // never longer than kMaxWait. With the manual clock it moves the clock 10 ms on and returns at
  // once.
  void idle(std::initializer_list<SerialPort*> ports = {});
  // The next idle() returns within this many seconds (0: at once, work is waiting).
  void wakeWithin(double seconds);
  // The longest a wait lasts without an event: the clock-driven work (timers, timed key scripts,
  // port retries) is looked at this often.
  static constexpr double kMaxWait = 0.1;
  // End the run (idle() throws RunEnded) once the clock's elapsed() reaches this; 0 = never.
  double endAfter = 0.0;
  // Present now if the screen changed (also done by idle()).
  void present(bool force = false);
  bool quitRequested() const;  // the window was closed
  bool headless() const;
  // Ports that idle() polls (the owner keeps the port and unwatches it before closing it).
  void watchPort(SerialPort* port);
  void unwatchPort(SerialPort* port);

  Framebuffer screen;
  Keyboard keyboard;
  Mouse mouse;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Sound> sound;
  bool soundOff = false;  // a windowed run found no sound device: the tones are only recorded
  Files files;
  PortsConfig ports;
  Printer printer;
  Random random;

 private:
  Platform() = default;
  void pollPorts();
  std::unique_ptr<Presenter> presenter_;
  std::vector<SerialPort*> watched_;
  double lastPresent_ = -1.0;
  double wakeWithin_ = kMaxWait;
  uint64_t presentedGeneration_ = ~0ull;
};
