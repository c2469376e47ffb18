// replay:FILE — a recorded monitor log played back on a port, for the demo.
//
// Two forms of file are taken. If every line that is not empty (and not a "#" comment) is
// "SECONDS TEXT", as in the script: files, each TEXT arrives that many seconds after the port was
// opened, with the same escapes (so the log says where a "\r" goes). Otherwise the file is plain
// text, a TNC's monitor output as captured: one line every 2 s, the first at once, each with the
// "\r" a TNC ends its lines with.
//
// When the last line has been played the log starts again from the top, 2 s after its last line,
// so a demo keeps running for as long as it is left open. If the program was away for more than
// a whole pass (a long pause), the missed passes are skipped rather than poured out at once.
// Writes (the program's commands to the TNC) go nowhere.
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SerialBackends.h"

namespace serial {
namespace {

constexpr double kPlainGap = 2.0;

class ReplayPort : public BufferedPort {
 public:
  ReplayPort(const std::string& device, const Clock& clock, const Files& files)
      : clock_(clock), start_(clock.elapsed()) {
    device_ = device;
    load(files, device.substr(7));  // after "replay:"
  }

  void poll() override {
    if (lines_.empty() || !(period_ > 0.0)) return;
    double now = clock_.elapsed() - start_;
    // Skip whole passes missed while the program was not polling.
    if (now - base_ > 2 * period_) {
      double passes = std::floor((now - base_) / period_) - 1;
      base_ += passes * period_;
      next_ = 0;
    }
    while (lines_[next_].first + base_ <= now + 1e-9) {
      deliver(lines_[next_].second, clock_.elapsed());
      if (++next_ == lines_.size()) {
        next_ = 0;
        base_ += period_;
      }
    }
  }

  void write(std::string_view) override {}
  bool connected() const override { return !lines_.empty(); }

 private:
  void load(const Files& files, const std::string& name) {
    auto p = deviceFile(files, name);
    std::ifstream in;
    if (p) in.open(*p, std::ios::binary);
    if (!in) {
      report("cannot read " + name);
      return;
    }
    std::vector<std::string> raw;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      raw.push_back(line);
    }
    std::vector<std::pair<double, std::string>> timed;
    bool allTimed = true;
    for (const std::string& l : raw) {
      if (l.empty() || l[0] == '#') continue;
      double t = 0.0;
      std::string text;
      if (!parseTimedLine(l, t, text) || !std::isfinite(t)) {
        allTimed = false;
        break;
      }
      timed.emplace_back(t, std::move(text));
    }
    if (allTimed && !timed.empty()) {
      // Times out of order are held to the one before, so the pass never runs backwards.
      for (std::size_t i = 1; i < timed.size(); ++i)
        if (timed[i].first < timed[i - 1].first) timed[i].first = timed[i - 1].first;
      lines_ = std::move(timed);
      period_ = lines_.back().first + kPlainGap;
      return;
    }
    double t = 0.0;
    for (const std::string& l : raw) {
      if (l.empty()) continue;
      lines_.emplace_back(t, l + "\r");
      t += kPlainGap;
    }
    period_ = t;
    if (lines_.empty()) report(name + " has no lines to play");
  }

  const Clock& clock_;
  double start_;
  std::vector<std::pair<double, std::string>> lines_;
  std::size_t next_ = 0;
  double base_ = 0.0;
  double period_ = 0.0;
};

}  // namespace

std::unique_ptr<SerialPort> makeReplayPort(const std::string& device, const Clock& clock,
                                           const Files& files) {
  return std::make_unique<ReplayPort>(device, clock, files);
}

}  // namespace serial
