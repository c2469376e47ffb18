#include "station/tnc/DrainedPort.h"

#include <algorithm>

namespace {

// Read bytes are dropped from the front of the buffer only once they are many, so reading a
// byte or a line at a time costs no copying of what waits behind them.
constexpr std::size_t kCompactAt = std::size_t{64} << 10;
// A buffer that grew this large in a burst gives its memory back once it is empty.
constexpr std::size_t kKeepCapacity = std::size_t{1} << 20;

}  // namespace

DrainedPort::DrainedPort(std::unique_ptr<SerialPort> device, std::size_t capacity)
    : device_(std::move(device)), capacity_(capacity) {}

void DrainedPort::poll() {
  device_->poll();
  for (;;) {
    int n = device_->available();
    if (n <= 0) break;
    std::string data = device_->read(n);
    if (data.empty()) break;
    std::size_t room = capacity_ > size() ? capacity_ - size() : 0;
    if (data.size() > room) {
      lost_ += data.size() - room;
      data.resize(room);
    }
    if (head_ > 0 && buf_.size() + data.size() > buf_.capacity()) {
      buf_.erase(0, head_);  // make room by dropping what was read before growing
      head_ = 0;
    }
    buf_.append(data);
  }
}

int DrainedPort::available() {
  if (size() == 0) poll();
  return static_cast<int>(std::min<std::size_t>(size(), 0x7fffffff));
}

std::string DrainedPort::read(int max) {
  if (size() == 0) poll();
  if (max <= 0) return {};
  std::size_t n = std::min(size(), static_cast<std::size_t>(max));
  std::string out = buf_.substr(head_, n);
  head_ += n;
  if (head_ == buf_.size()) {
    head_ = 0;
    if (buf_.capacity() > kKeepCapacity)
      std::string().swap(buf_);
    else
      buf_.clear();
  } else if (head_ >= kCompactAt && head_ * 2 >= buf_.size()) {
    buf_.erase(0, head_);
    head_ = 0;
  }
  return out;
}

std::string DrainedPort::takeError() {
  std::string e = device_->takeError();
  if (!e.empty()) return e;
  if (lost_ == lostReported_) return {};
  std::string text = device_->device() + ": input overflow, " + std::to_string(lost_ - lostReported_) +
                     " bytes lost (" + std::to_string(lost_) + " in all)";
  lostReported_ = lost_;
  return text;
}

std::uint64_t inputBytesLost(const SerialPort* port) {
  auto* p = dynamic_cast<const DrainedPort*>(port);
  return p ? p->lost() : 0;
}
