// The serial-port backends behind SerialPort, one file each, chosen by the device text:
//   SerialTty.cpp     a tty path        SerialTcp.cpp     tcp:HOST:PORT
//   SerialScript.cpp  script:IN,OUT     SerialReplay.cpp  replay:FILE
// and what they share: the bounded input buffer, the one-shot error report, the throttled report
// of a running count, and the way a file named in a device is found. The packet-link ports above
// them (link/) build on the same pieces.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Serial.h"

struct termios;

namespace serial {

// Bytes held for the program before it reads them.
constexpr std::size_t kMaxInput = 1 << 16;
// Bytes held for a device that does not take them yet.
constexpr std::size_t kMaxOutput = 1 << 16;
// Seconds between attempts to reopen a device that failed or vanished.
constexpr double kRetrySeconds = 5.0;
// Seconds between two reports of a count that keeps growing (bytes or packets dropped).
constexpr double kCountReportSeconds = 60.0;

// What a port holds for the program, at most `limit` bytes. When more arrive the oldest go
// first, up to the end of a line where the text has line ends, so the program works on what is
// fresh rather than on what a flood left waiting and sees no half line; what went is counted.
// Reading from the front costs nothing per byte (the station reads its TNC one byte at a time).
class InputBuffer {
 public:
  explicit InputBuffer(std::size_t limit = kMaxInput) : limit_(limit) {}
  std::size_t size() const { return data_.size() - head_; }
  // Appends; returns the bytes dropped from the front to make room.
  std::size_t append(std::string_view bytes) {
    data_.append(bytes);
    if (size() <= limit_) return 0;
    std::size_t cut = data_.size() - limit_;
    std::size_t end = data_.find_first_of("\r\n", cut);
    if (end != std::string::npos) {
      cut = end + 1;
      if (data_[end] == '\r' && cut < data_.size() && data_[cut] == '\n') ++cut;
    }
    std::size_t dropped = cut - head_;
    data_.erase(0, cut);
    head_ = 0;
    dropped_ += dropped;
    return dropped;
  }
  std::string take(std::size_t max) {
    std::size_t n = std::min(size(), max);
    std::string out = data_.substr(head_, n);
    head_ += n;
    if (head_ == data_.size()) {
      data_.clear();
      head_ = 0;
    } else if (head_ >= 4096 && head_ * 2 >= data_.size()) {
      data_.erase(0, head_);
      head_ = 0;
    }
    return out;
  }
  void clear() {
    data_.clear();
    head_ = 0;
  }
  // Bytes dropped so far.
  std::uint64_t dropped() const { return dropped_; }

 private:
  std::size_t limit_;
  std::string data_;
  std::size_t head_ = 0;
  std::uint64_t dropped_ = 0;
};

// A running count of things lost, told the first time and then at most once a minute with the
// total, so a flood does not fill the message line.
class CountReport {
 public:
  // True when `count` should be told now.
  bool due(std::uint64_t count, double now) {
    if (count == told_) return false;
    if (told_ != 0 && now - at_ < kCountReportSeconds) return false;
    told_ = count;
    at_ = now;
    return true;
  }

 private:
  std::uint64_t told_ = 0;
  double at_ = 0.0;
};

class BufferedPort : public SerialPort {
 public:
  int available() override {
    poll();
    return static_cast<int>(in_.size());
  }
  std::string read(int max) override {
    poll();
    if (max <= 0) return {};
    return in_.take(static_cast<std::size_t>(max));
  }
  std::string takeError() override {
    std::string e;
    e.swap(error_);
    return e;
  }
  std::string device() const override { return device_; }

 protected:
  // Input from the device; `now` (the port's clock) paces the report of an overflow.
  void deliver(std::string_view data, double now) {
    if (in_.append(data) > 0 && overflow_.due(in_.dropped(), now))
      report("input overflow, " + std::to_string(in_.dropped()) + " bytes lost (the oldest)");
  }
  // Keeps the latest failure for takeError(); the port's name is put in front.
  void report(const std::string& what) { error_ = device_ + ": " + what; }

  std::string device_;
  InputBuffer in_;
  CountReport overflow_;
  std::string error_;
};

// The device text starts with the kind `prefix` (lower case, "tcp:"), in any case.
bool deviceKindIs(std::string_view device, std::string_view prefix);

// A file of lines read as a stream (SerialLineFile.cpp): the script: and replay: inputs.
constexpr std::size_t kMaxFileLine = 4096;
class LineFile {
 public:
  LineFile() = default;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;
  ~LineFile();
  // Opens `path`; false with `why` in words when it cannot be read or is not a regular file.
  bool open(const std::filesystem::path& path, std::string& why);
  // The next line without its line end (LF or CR LF), at most kMaxFileLine bytes; false at the
  // end of the file.
  bool next(std::string& line);
  // Back to the first line.
  void rewind();
  void close();
  bool isOpen() const { return fd_ >= 0; }
  // Lines cut at kMaxFileLine so far.
  std::uint64_t cutLines() const { return cutLines_; }

 private:
  bool fill();
  int fd_ = -1;
  char buf_[8192];
  std::size_t pos_ = 0, len_ = 0;
  bool end_ = true;
  std::uint64_t cutLines_ = 0;
};
// Opens `path` to be written from empty (created when missing); nullptr with `why` when it
// cannot be, or is there but not a regular file.
std::FILE* openOutputFile(const std::filesystem::path& path, std::string& why);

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

// Raw termios for the settings: 8N1 (or 7E1 for 7 data bits or even parity), CLOCAL, no flow
// control, reads that return at once. False when the speed is not one a tty has (4800 is set).
bool ttySettings(const PortSettings& settings, struct termios& tio);

// "SECONDS TEXT" of the script: and replay: files: true with the time and the unescaped text.
bool parseTimedLine(std::string_view line, double& seconds, std::string& text);

}  // namespace serial
