// kiss:DEVICE@BAUD and kiss-tcp:HOST:PORT — a KISS TNC behind the built-in TNC-2.
//
// The station writes and reads the text of a TNC-2 (TncOverLink.h); the device gets and gives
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
#include <vector>

#include "link/Ax25.h"
#include "link/Kiss.h"
#include "link/LinkPorts.h"
#include "link/TncOverLink.h"
#include "platform/Clock.h"
#include "platform/SerialBackends.h"

namespace {

class KissPort : public TncOverLink {
 public:
  KissPort(std::string device, std::unique_ptr<SerialPort> link, const Clock& clock)
      : TncOverLink(std::move(device), std::move(link), clock) {
    poll();
  }

 private:
  void linkDown() override { decoder_.reset(); }

  bool send(const ax25::Frame& f) override {
    std::string bytes = ax25::encode(f);
    if (bytes.empty()) return false;  // the emulation only builds frames it can encode
    link_->write(kiss::encodeData(bytes, 0));
    return true;
  }

  void received(std::string_view data) override {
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
    if (invalidReport_.due(counters_.invalid, clock_.elapsed()))
      say(std::to_string(counters_.invalid) + " invalid frame" + (counters_.invalid == 1 ? "" : "s") + " dropped");
  }

  kiss::Decoder decoder_;
  std::vector<kiss::DataFrame> frames_;
  serial::CountReport invalidReport_;
};

// A device text that names no device: reported, and nothing else.
class BadDevicePort : public SerialPort {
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

std::unique_ptr<SerialPort> makeKissPortOver(const std::string& device, const LinkMaker& makeLink,
                                             const Clock& clock) {
  return std::make_unique<KissPort>(device, makeLink(), clock);
}

std::unique_ptr<SerialPort> makeKissPort(const std::string& device, const PortSettings& settings,
                                         const Clock& clock) {
  std::size_t colon = device.find(':');
  std::string kind = device.substr(0, colon);
  for (char& c : kind)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string rest = colon == std::string::npos ? std::string() : device.substr(colon + 1);
  if (kind == "kiss-tcp") {
    if (rest.empty()) return std::make_unique<BadDevicePort>(device, "not kiss-tcp:HOST:PORT");
    return std::make_unique<KissPort>(device, serial::makeTcpPort("tcp:" + rest, clock), clock);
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
  return std::make_unique<KissPort>(device, serial::makeTtyPort(rest, s, clock), clock);
}
