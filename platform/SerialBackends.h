// The serial-port backends behind SerialPort, one file each, chosen by the device text:
//   SerialTty.cpp     a tty path        SerialTcp.cpp     tcp:HOST:PORT
//   SerialScript.cpp  script:IN,OUT     SerialReplay.cpp  replay:FILE
//   SerialKiss.cpp    kiss:DEV@BAUD, kiss-tcp:HOST:PORT   SerialAprsIs.cpp  aprs-is:HOST:PORT
// and what they share: the input buffer with its overflow limit, the one-shot error report, and
// the way a file named in a device is found.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Serial.h"

struct termios;

namespace serial {

// Bytes held for the program before it reads them; more are dropped and reported, as a PC's
// receive buffer overflowing.
constexpr std::size_t kMaxInput = 1 << 16;
// Bytes held for a device that does not take them yet.
constexpr std::size_t kMaxOutput = 1 << 16;
// Seconds between attempts to reopen a device that failed or vanished.
constexpr double kRetrySeconds = 5.0;

class BufferedPort : public SerialPort {
 public:
  int available() override {
    poll();
    return static_cast<int>(in_.size());
  }
  std::string read(int max) override {
    poll();
    if (max <= 0) return {};
    std::size_t n = std::min(in_.size(), static_cast<std::size_t>(max));
    std::string out = in_.substr(0, n);
    in_.erase(0, n);
    return out;
  }
  std::string takeError() override {
    std::string e;
    e.swap(error_);
    return e;
  }
  std::string device() const override { return device_; }

 protected:
  void deliver(std::string_view data) {
    std::size_t room = kMaxInput > in_.size() ? kMaxInput - in_.size() : 0;
    if (data.size() > room) {
      report("input overflow, " + std::to_string(data.size() - room) + " bytes lost");
      data = data.substr(0, room);
    }
    in_.append(data);
  }
  // Keeps the latest failure for takeError(); the port's name is put in front.
  void report(const std::string& what) { error_ = device_ + ": " + what; }

  std::string device_;
  std::string in_;
  std::string error_;
};

// A file named in a device: an absolute path as it is, anything else below the installation
// directory (DOS names allowed).
std::optional<std::filesystem::path> deviceFile(const Files& files, std::string_view name);

std::unique_ptr<SerialPort> makeTtyPort(const std::string& path, const PortSettings& settings,
                                        const Clock& clock);
std::unique_ptr<SerialPort> makeTcpPort(const std::string& device, const Clock& clock);
std::unique_ptr<SerialPort> makeScriptPort(const std::string& device, const Clock& clock,
                                           const Files& files);
std::unique_ptr<SerialPort> makeReplayPort(const std::string& device, const Clock& clock,
                                           const Files& files);

// A port with a packet link behind a built-in TNC-2 (kiss:, kiss-tcp:, aprs-is:) counts what
// passed, for the screen and for tests.
struct LinkCounters {
  std::uint64_t heard = 0;    // packets delivered to the station as monitor lines
  std::uint64_t invalid = 0;  // frames or lines dropped as malformed or too long
  std::uint64_t notUi = 0;    // well-formed frames that are not APRS UI frames (not shown)
  std::uint64_t sent = 0;     // packets sent
  std::uint64_t unsent = 0;   // converse lines not sent (no connection; receive-only)
  std::uint64_t connects = 0; // connections made (first one included)
};
class LinkPort : public SerialPort {
 public:
  const LinkCounters& counters() const { return counters_; }

 protected:
  LinkCounters counters_;
};
// The counters of a kiss:/kiss-tcp:/aprs-is: port; nullptr for any other port.
inline const LinkCounters* linkCounters(const SerialPort* port) {
  auto* p = dynamic_cast<const LinkPort*>(port);
  return p ? &p->counters() : nullptr;
}

std::unique_ptr<SerialPort> makeKissPort(const std::string& device, const PortSettings& settings,
                                         const Clock& clock);
std::unique_ptr<SerialPort> makeAprsIsPort(const std::string& device, const PortOptions& options,
                                           const Clock& clock);

// Raw termios for the settings: 8N1 (or 7E1 for 7 data bits or even parity), CLOCAL, no flow
// control, reads that return at once. False when the speed is not one a tty has (4800 is set).
bool ttySettings(const PortSettings& settings, struct termios& tio);

// "SECONDS TEXT" of the script: and replay: files: true with the time and the unescaped text.
bool parseTimedLine(std::string_view line, double& seconds, std::string& text);

}  // namespace serial
