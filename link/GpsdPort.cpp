// gpsd:HOST:PORT — a GPS shared by a GPS daemon, read as if the receiver were on the port.
//
// Every time the TCP link comes up the port asks for the daemon's JSON reports; each TPV with a
// fix is handed to the station as the NMEA sentences of a receiver (GpsdJson.h), so the station's
// GPS input is the same for a receiver on a serial line and for the daemon. Reading the JSON over
// the socket needs no library of the daemon's. The station's writes (receiver set-up commands)
// mean nothing to the daemon and are dropped. A line longer than any report is dropped whole; bad
// reports are counted and told at most once a minute.
#include <string>
#include <utility>

#include "link/GpsdJson.h"
#include "link/LinkPorts.h"
#include "platform/Clock.h"
#include "platform/SerialBackends.h"

namespace {

// Longer than a SKY report of every satellite in view.
constexpr std::size_t kMaxReportLine = 16384;

class GpsdPort : public serial::BufferedPort {
 public:
  GpsdPort(std::string device, std::unique_ptr<SerialPort> link, const Clock& clock)
      : link_(std::move(link)), clock_(clock) {
    device_ = std::move(device);
    poll();
  }

  void poll() override {
    link_->poll();
    const bool up = link_->connected();
    if (up && !wasUp_) {
      line_.clear();
      skipping_ = false;
      link_->write(kGpsdWatch);
    }
    wasUp_ = up;
    for (std::string got = link_->read(4096); !got.empty(); got = link_->read(4096)) feed(got);
  }

  void write(std::string_view) override {}
  bool connected() const override { return link_->connected(); }
  bool connecting() const override { return link_->connecting(); }

  std::string takeError() override {
    std::string e = link_->takeError();
    if (e.empty()) return BufferedPort::takeError();
    // The link names itself ("tcp:HOST:PORT: ..."); the operator knows the port by its own name.
    const std::string inner = link_->device() + ": ";
    if (e.compare(0, inner.size(), inner) == 0) e.erase(0, inner.size());
    return device_ + ": " + e;
  }

 private:
  void feed(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\n') {
        if (!skipping_) take(line_);
        line_.clear();
        skipping_ = false;
      } else if (!skipping_) {
        if (line_.size() >= kMaxReportLine) {
          line_.clear();
          skipping_ = true;
          countBad();
        } else {
          line_ += c;
        }
      }
    }
  }

  void take(const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) return;
    GpsdFix fix;
    switch (parseGpsdReport(line, fix)) {
      case GpsdReport::Fix: deliver(gpsdFixToNmea(fix), clock_.elapsed()); break;
      case GpsdReport::Bad: countBad(); break;
      default: break;
    }
  }

  void countBad() {
    ++bad_;
    if (badReport_.due(bad_, clock_.elapsed()))
      BufferedPort::report(std::to_string(bad_) + " unreadable report" + (bad_ == 1 ? "" : "s") + " dropped");
  }

  std::unique_ptr<SerialPort> link_;
  const Clock& clock_;
  bool wasUp_ = false;
  std::string line_;
  bool skipping_ = false;
  std::uint64_t bad_ = 0;
  serial::CountReport badReport_;
};

}  // namespace

std::unique_ptr<SerialPort> makeGpsdPortOver(const std::string& device, const LinkMaker& makeLink,
                                             const Clock& clock) {
  return std::make_unique<GpsdPort>(device, makeLink(), clock);
}

std::unique_ptr<SerialPort> makeGpsdPort(const std::string& device, const Clock& clock) {
  const std::string rest = device.substr(device.find(':') + 1);
  return std::make_unique<GpsdPort>(device, serial::makeTcpPort("tcp:" + rest, clock), clock);
}
