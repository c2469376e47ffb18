// The station's input buffer in front of a serial port.
//
// Much of the station's work waits: the paced waits after TNC commands, the pauses of the
// transmit job, the command-mode check, a prompt waiting for the operator. None of them reads
// packets, but every one of them goes through the station's one idle step, which polls the
// ports; a DrainedPort moves everything its device delivered into its own buffer there, so the
// device's small buffer (or the kernel's socket buffer) never overflows while the station is busy.
// The buffer holds the longest of those waits at a busy channel's rate many times over (8 MiB is
// about 50 s at 2,000 lines a second); should it ever fill, the bytes beyond it are counted and
// reported through takeError(), never dropped in silence.
//
// Everything else (writes, modem lines, the device's own reports) passes through to the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Serial.h"

class DrainedPort : public SerialPort {
 public:
  static constexpr std::size_t kCapacity = std::size_t{8} << 20;

  explicit DrainedPort(std::unique_ptr<SerialPort> device, std::size_t capacity = kCapacity);

  // Polls the device and moves what it has into the buffer.
  void poll() override;
  int available() override;
  std::string read(int max) override;
  void write(std::string_view data) override { device_->write(data); }
  void setDtr(bool v) override { device_->setDtr(v); }
  void setRts(bool v) override { device_->setRts(v); }
  bool dsr() override { return device_->dsr(); }
  bool connected() const override { return device_->connected(); }
  bool connecting() const override { return device_->connecting(); }
  int waitFd(short& events) const override { return device_->waitFd(events); }
  std::string takeError() override;
  std::string device() const override { return device_->device(); }

  // Bytes lost because the buffer was full, over the whole run.
  std::uint64_t lost() const { return lost_; }
  SerialPort& inner() { return *device_; }

 private:
  std::size_t size() const { return buf_.size() - head_; }

  std::unique_ptr<SerialPort> device_;
  std::size_t capacity_;
  std::string buf_;
  std::size_t head_ = 0;  // bytes of buf_ already read
  std::uint64_t lost_ = 0;
  std::uint64_t lostReported_ = 0;
};

// The bytes a port lost to a full station input buffer (0 for a port without one).
std::uint64_t inputBytesLost(const SerialPort* port);
