// kiss:DEVICE@BAUD and kiss-tcp:HOST:PORT — a KISS TNC behind the built-in TNC-2.
//
// The station writes and reads the text of a TNC-2 (Tnc2Emulation); the device gets and gives
// KISS. The connection itself is the tty or the TCP backend's (opening, non-blocking traffic, the
// report of a failure, the retry every 5 s, DTR/RTS): this port owns one and speaks through it.
//
//   kiss:/dev/ttyACM0@9600     a hardware KISS TNC on USB or a serial line; without "@BAUD" the
//                              speed configured for the port. The TNC must already be in KISS mode
//                              (most USB TNCs start in it; a TNC-2 with KISS firmware is put into it
//                              with its own "KISS ON" / "RESTART" once).
//   kiss-tcp:127.0.0.1:8001    a software TNC's KISS TCP port (Dire Wolf listens on 8001).
//
// Heard data frames of any TNC port are shown; own packets go out on TNC port 0. A frame that is
// not valid KISS or AX.25 is dropped and counted; the first one, and the running count at most
// once a minute after it, are reported. A partial frame is forgotten when the link drops.
#include <string>
#include <utility>

#include "platform/Ax25.h"
#include "platform/Clock.h"
#include "platform/Kiss.h"
#include "platform/SerialBackends.h"
#include "platform/Tnc2Emulation.h"

namespace serial {
namespace {

constexpr double kCountReportSeconds = 60.0;

class KissPort : public LinkPort {
 public:
  KissPort(std::string device, std::unique_ptr<SerialPort> link, const Clock& clock)
      : device_(std::move(device)), link_(std::move(link)), clock_(clock) {
    poll();
  }

  void poll() override {
    link_->poll();
    int n = link_->available();  // may move the link on as well
    std::string data = n > 0 ? link_->read(n) : std::string();
    bool up = link_->connected();
    if (up && !up_) ++counters_.connects;
    if (!up && up_) decoder_.reset();
    up_ = up;
    if (!data.empty()) receive(data);
  }

  int available() override {
    poll();
    return static_cast<int>(text_.size() + tnc_.outputSize());
  }

  std::string read(int max) override {
    poll();
    text_ += tnc_.takeOutput();
    if (max <= 0) return {};
    std::string out = text_.substr(0, static_cast<std::size_t>(max));
    text_.erase(0, out.size());
    return out;
  }

  void write(std::string_view data) override {
    tnc_.input(data);
    for (const auto& f : tnc_.takeFrames()) {
      std::string bytes = ax25::encode(f);
      if (bytes.empty()) continue;  // the emulation only builds frames it can encode
      if (!link_->connected()) {
        ++counters_.unsent;
        continue;
      }
      link_->write(kiss::encodeData(bytes, 0));
      ++counters_.sent;
    }
  }

  void setDtr(bool v) override { link_->setDtr(v); }
  void setRts(bool v) override { link_->setRts(v); }
  bool dsr() override { return link_->dsr(); }
  bool connected() const override { return link_->connected(); }
  std::string device() const override { return device_; }

  std::string takeError() override {
    std::string e = link_->takeError();
    if (!e.empty()) {
      // The link names itself ("tcp:HOST:PORT: ..."); the operator knows the port by its kiss name.
      std::string inner = link_->device() + ": ";
      if (e.compare(0, inner.size(), inner) == 0) e.erase(0, inner.size());
      return device_ + ": " + e;
    }
    return std::exchange(error_, {});
  }

 private:
  void receive(const std::string& data) {
    frames_.clear();
    std::uint64_t before = decoder_.invalid();
    decoder_.feed(data, frames_);
    counters_.invalid += decoder_.invalid() - before;
    for (const auto& k : frames_) {
      ax25::Frame f;
      switch (ax25::decode(k.bytes, f)) {
        case ax25::DecodeResult::Ok:
          tnc_.heard(f);
          ++counters_.heard;
          break;
        case ax25::DecodeResult::NotUi:
          ++counters_.notUi;
          break;
        case ax25::DecodeResult::Invalid:
          ++counters_.invalid;
          break;
      }
    }
    if (counters_.invalid != reportedInvalid_) {
      double now = clock_.elapsed();
      if (reportedInvalid_ == 0 || now - lastCountReport_ >= kCountReportSeconds) {
        error_ = device_ + ": " + std::to_string(counters_.invalid) + " invalid frame" +
                 (counters_.invalid == 1 ? "" : "s") + " dropped";
        reportedInvalid_ = counters_.invalid;
        lastCountReport_ = now;
      }
    }
  }

  std::string device_;
  std::unique_ptr<SerialPort> link_;
  const Clock& clock_;
  Tnc2Emulation tnc_;
  kiss::Decoder decoder_;
  std::vector<kiss::DataFrame> frames_;
  std::string text_;
  std::string error_;
  bool up_ = false;
  std::uint64_t reportedInvalid_ = 0;
  double lastCountReport_ = 0.0;
};

class BadDevicePort : public LinkPort {
 public:
  BadDevicePort(std::string device, std::string why) : device_(std::move(device)), error_(device_ + ": " + why) {}
  int available() override { return 0; }
  std::string read(int) override { return {}; }
  void write(std::string_view) override {}
  bool connected() const override { return false; }
  std::string takeError() override { return std::exchange(error_, {}); }
  std::string device() const override { return device_; }

 private:
  std::string device_, error_;
};

}  // namespace

std::unique_ptr<SerialPort> makeKissPort(const std::string& device, const PortSettings& settings,
                                         const Clock& clock) {
  std::size_t colon = device.find(':');
  std::string kind = device.substr(0, colon);
  for (char& c : kind)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string rest = colon == std::string::npos ? std::string() : device.substr(colon + 1);
  if (kind == "kiss-tcp") {
    if (rest.empty()) return std::make_unique<BadDevicePort>(device, "not kiss-tcp:HOST:PORT");
    return std::make_unique<KissPort>(device, makeTcpPort("tcp:" + rest, clock), clock);
  }
  PortSettings s = settings;
  std::size_t at = rest.rfind('@');
  if (at != std::string::npos) {
    std::string baud = rest.substr(at + 1);
    rest.erase(at);
    if (baud.empty() || baud.size() > 7 || baud.find_first_not_of("0123456789") != std::string::npos)
      return std::make_unique<BadDevicePort>(device, "not kiss:DEVICE@BAUD");
    s.baud = std::stoi(baud);
  }
  if (rest.empty()) return std::make_unique<BadDevicePort>(device, "not kiss:DEVICE@BAUD");
  s.dataBits = 8;
  s.parity = 'N';
  return std::make_unique<KissPort>(device, makeTtyPort(rest, s, clock), clock);
}

}  // namespace serial
