// script:IN,OUT — a port driven by files, for tests.
//
// IN holds lines "SECONDS TEXT": TEXT (with the escapes \r \n \t \\ \xNN) arrives on the port once
// the clock's elapsed() reaches SECONDS, so with the manual clock a test knows to the step when
// the program sees it. Lines may come in any order: they are delivered in time order. IN is read
// as a stream: the port holds the next 4096 lines (at most 1 MiB of them) and reads on as it
// delivers, so a long script costs no memory and no start-up time (a line more than that many
// lines out of its order comes as soon as it is read). Empty lines and lines starting with "#"
// are skipped; a line that is not "SECONDS TEXT" is skipped and reported; a line is at most 4096
// bytes. IN and OUT must be regular files (a device or a pipe is refused with a message). Every write() the program makes is appended to
// OUT as one line "SECONDS TEXT", seconds with three decimals, TEXT in the same escapes, so a
// test reads exactly what was sent and when. OUT is created empty when the port opens; without
// ",OUT" writes are dropped. File names are below the installation directory unless absolute.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SerialBackends.h"

namespace serial {
namespace {

// Lines of IN held ahead of the clock, and their bytes, at most.
constexpr std::size_t kAheadLines = 4096;
constexpr std::size_t kAheadBytes = 1 << 20;
// Lines of IN read in one poll, at most: a file of lines that are no script cannot hold the
// program up.
constexpr int kLinesPerPoll = 4096;

class ScriptPort : public BufferedPort {
 public:
  ScriptPort(const std::string& device, const Clock& clock, const Files& files) : clock_(clock) {
    device_ = device;
    std::string rest = device.substr(7);  // after "script:"
    std::size_t comma = rest.find(',');
    inName_ = rest.substr(0, comma);
    std::string outName = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    auto in = deviceFile(files, inName_);
    std::string why = "no such file";
    opened_ = in && in_file_.open(*in, why);
    if (!opened_) report("cannot read " + inName_ + ": " + why);
    if (!outName.empty()) {
      auto p = deviceFile(files, outName);
      why = "no such file";
      if (p) out_ = openOutputFile(*p, why);
      if (!out_ && error_.empty()) report("cannot create " + outName + ": " + why);
    }
    readAhead();
  }
  ~ScriptPort() override {
    if (out_) std::fclose(out_);
  }

  void poll() override {
    double now = clock_.elapsed();
    readAhead();
    // A small tolerance so that 0.01 s steps meet the times written with two decimals.
    while (!ahead_.empty() && ahead_.front().at <= now + 1e-9) {
      std::pop_heap(ahead_.begin(), ahead_.end(), later);
      aheadBytes_ -= ahead_.back().text.size();
      deliver(ahead_.back().text, now);
      ahead_.pop_back();
      if (ahead_.size() < kAheadLines / 2) readAhead();
    }
  }

  void write(std::string_view data) override {
    if (data.empty() || !out_) return;
    std::string line = escapePortText(data);
    if (std::fprintf(out_, "%.3f %s\n", clock_.elapsed(), line.c_str()) < 0 || std::fflush(out_) != 0)
      report("cannot write the output file");
  }

  bool connected() const override { return opened_; }

 private:
  struct Timed {
    double at;
    std::uint64_t order;  // the line's place in the file, so equal times keep it
    std::string text;
  };
  // The heap's order: the earliest line on top.
  static bool later(const Timed& a, const Timed& b) { return a.at > b.at || (a.at == b.at && a.order > b.order); }

  // Reads lines of IN until the held ones are enough (or the file ends).
  void readAhead() {
    std::string line;
    for (int budget = kLinesPerPoll; budget > 0 && in_file_.isOpen() && ahead_.size() < kAheadLines &&
                                     aheadBytes_ < kAheadBytes;
         --budget) {
      if (!in_file_.next(line)) {
        in_file_.close();
        break;
      }
      ++lineNo_;
      if (in_file_.cutLines() != cutReported_) {
        cutReported_ = in_file_.cutLines();
        report(inName_ + " line " + std::to_string(lineNo_) + ": longer than " + std::to_string(kMaxFileLine) +
               " bytes, cut");
      }
      if (line.empty() || line[0] == '#') continue;
      Timed t{0.0, lineNo_, {}};
      if (!parseTimedLine(line, t.at, t.text)) {
        report(inName_ + " line " + std::to_string(lineNo_) + ": not SECONDS TEXT");
        continue;
      }
      aheadBytes_ += t.text.size();
      ahead_.push_back(std::move(t));
      std::push_heap(ahead_.begin(), ahead_.end(), later);
    }
  }

  const Clock& clock_;
  std::string inName_;
  LineFile in_file_;
  bool opened_ = false;
  std::size_t lineNo_ = 0;
  std::uint64_t cutReported_ = 0;
  std::vector<Timed> ahead_;
  std::size_t aheadBytes_ = 0;
  std::FILE* out_ = nullptr;
};

}  // namespace

std::unique_ptr<SerialPort> makeScriptPort(const std::string& device, const Clock& clock,
                                           const Files& files) {
  return std::make_unique<ScriptPort>(device, clock, files);
}

}  // namespace serial
