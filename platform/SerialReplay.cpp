// replay:FILE — a recorded monitor log played back on a port, for the demo.
//
// Two forms of file are taken, told apart by the first line that is not empty (and not a "#"
// comment). If it is "SECONDS TEXT", as in the script: files, each TEXT arrives that many seconds
// after the port was opened, with the same escapes (so the log says where a "\r" goes); a later
// line that is not is skipped and reported, and a time before the one above it is taken as that
// one. Otherwise the file is plain text, a TNC's monitor output as captured: one line every 2 s,
// the first at once, each with the "\r" a TNC ends its lines with.
//
// The file is read as a stream, a line at a time as its time comes, so a long log costs no
// memory; it must be a regular file (a device or a pipe is refused with a message), and a line
// is at most 4096 bytes (the rest is skipped).
//
// When the last line has been played the log starts again from the top, 2 s after its last line,
// so a demo keeps running for as long as it is left open. If the program was away for more than
// a whole pass (a long pause), the missed passes are skipped rather than poured out at once.
// Writes (the program's commands to the TNC) go nowhere.
#include <cmath>
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SerialBackends.h"

namespace serial {
namespace {

constexpr double kPlainGap = 2.0;
// Lines looked at in one poll, at most.
constexpr int kLinesPerPoll = 4096;

class ReplayPort : public BufferedPort {
 public:
  ReplayPort(const std::string& device, const Clock& clock, const Files& files)
      : clock_(clock), start_(clock.elapsed()) {
    device_ = device;
    open(files, device.substr(7));  // after "replay:"
  }

  void poll() override {
    if (!file_.isOpen()) return;
    double now = clock_.elapsed() - start_;
    // Skip whole passes missed while the program was not polling.
    if (period_ > 0.0 && now - base_ > 2 * period_) {
      double passes = std::floor((now - base_) / period_) - 1;
      base_ += passes * period_;
      restartPass();
    }
    for (int budget = kLinesPerPoll; budget > 0; --budget) {
      if (!pending_) {
        if (!readLine()) {
          if (!endOfPass()) return;
          continue;
        }
        if (!pending_) continue;
      }
      if (pendingTime_ + base_ > now + 1e-9) break;
      deliver(pendingText_, clock_.elapsed());
      pending_ = false;
    }
  }

  void write(std::string_view) override {}
  bool connected() const override { return file_.isOpen(); }

 private:
  void open(const Files& files, const std::string& name) {
    name_ = name;
    auto p = deviceFile(files, name);
    std::string why = "no such file";
    if (!p || !file_.open(*p, why)) {
      report("cannot read " + name + ": " + why);
      return;
    }
    // The first line that is not empty and not a comment tells the file's form.
    std::string line, text;
    double t = 0.0;
    for (int budget = kLinesPerPoll; budget > 0 && file_.next(line); --budget) {
      if (line.empty() || line[0] == '#') continue;
      timed_ = parseTimedLine(line, t, text) && std::isfinite(t);
      break;
    }
    file_.rewind();
  }

  void restartPass() {
    file_.rewind();
    pending_ = false;
    lastTime_ = 0.0;
    played_ = 0;
    lineNo_ = 0;
  }

  // The end of the file: the next pass starts 2 s after the last line. False when the file has
  // nothing to play.
  bool endOfPass() {
    if (played_ == 0) {
      report(name_ + " has no lines to play");
      file_.close();
      return false;
    }
    period_ = lastTime_ + kPlainGap;
    base_ += period_;
    restartPass();
    return true;
  }

  // Reads one line; true when it was read (pending_ tells whether it is one to play).
  bool readLine() {
    std::string line;
    if (!file_.next(line)) return false;
    ++lineNo_;
    if (line.empty()) return true;
    if (timed_) {
      if (line[0] == '#') return true;
      double t = 0.0;
      if (!parseTimedLine(line, t, pendingText_) || !std::isfinite(t)) {
        if (!badReported_) report(name_ + " line " + std::to_string(lineNo_) + ": not SECONDS TEXT");
        badReported_ = true;
        return true;
      }
      // Times out of order are held to the one before, so the pass never runs backwards.
      pendingTime_ = played_ == 0 ? t : std::max(t, lastTime_);
    } else {
      pendingTime_ = played_ == 0 ? 0.0 : lastTime_ + kPlainGap;
      pendingText_ = line + "\r";
    }
    lastTime_ = pendingTime_;
    ++played_;
    pending_ = true;
    return true;
  }

  const Clock& clock_;
  double start_;
  std::string name_;
  LineFile file_;
  bool timed_ = false;
  bool pending_ = false;
  double pendingTime_ = 0.0;
  std::string pendingText_;
  double lastTime_ = 0.0;
  std::size_t played_ = 0, lineNo_ = 0;
  bool badReported_ = false;
  double base_ = 0.0;
  double period_ = 0.0;
};

}  // namespace

std::unique_ptr<SerialPort> makeReplayPort(const std::string& device, const Clock& clock,
                                           const Files& files) {
  return std::make_unique<ReplayPort>(device, clock, files);
}

}  // namespace serial
