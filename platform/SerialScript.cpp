// script:IN,OUT — a port driven by files, for tests.
//
// IN holds lines "SECONDS TEXT": TEXT (with the escapes \r \n \t \\ \xNN) arrives on the port once
// the clock's elapsed() reaches SECONDS, so with the manual clock a test knows to the step when
// the program sees it. Lines may come in any order (they are delivered in time order); empty
// lines and lines starting with "#" are skipped. Every write() the program makes is appended to
// OUT as one line "SECONDS TEXT", seconds with three decimals, TEXT in the same escapes, so a
// test reads exactly what was sent and when. OUT is created empty when the port opens; without
// ",OUT" writes are dropped. File names are below the installation directory unless absolute.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SerialBackends.h"

namespace serial {
namespace {

class ScriptPort : public BufferedPort {
 public:
  ScriptPort(const std::string& device, const Clock& clock, const Files& files) : clock_(clock) {
    device_ = device;
    std::string rest = device.substr(7);  // after "script:"
    std::size_t comma = rest.find(',');
    std::string inName = rest.substr(0, comma);
    std::string outName = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    loadInput(files, inName);
    if (!outName.empty()) {
      auto p = deviceFile(files, outName);
      if (p) out_ = std::fopen(p->c_str(), "w");
      if (!out_) report("cannot create " + outName);
    }
  }
  ~ScriptPort() override {
    if (out_) std::fclose(out_);
  }

  void poll() override {
    double now = clock_.elapsed();
    // A small tolerance so that 0.01 s steps meet the times written with two decimals.
    while (next_ < lines_.size() && lines_[next_].first <= now + 1e-9) deliver(lines_[next_++].second, now);
  }

  void write(std::string_view data) override {
    if (data.empty() || !out_) return;
    std::string line = escapePortText(data);
    if (std::fprintf(out_, "%.3f %s\n", clock_.elapsed(), line.c_str()) < 0 || std::fflush(out_) != 0)
      report("cannot write the output file");
  }

  bool connected() const override { return loaded_; }

 private:
  void loadInput(const Files& files, const std::string& name) {
    auto p = deviceFile(files, name);
    std::ifstream in;
    if (p) in.open(*p, std::ios::binary);
    if (!in) {
      report("cannot read " + name);
      return;
    }
    loaded_ = true;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      double t = 0.0;
      std::string text;
      if (!parseTimedLine(line, t, text)) {
        report(name + " line " + std::to_string(lineNo) + ": not SECONDS TEXT");
        continue;
      }
      lines_.emplace_back(t, std::move(text));
    }
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  const Clock& clock_;
  std::vector<std::pair<double, std::string>> lines_;
  std::size_t next_ = 0;
  std::FILE* out_ = nullptr;
  bool loaded_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> makeScriptPort(const std::string& device, const Clock& clock,
                                           const Files& files) {
  return std::make_unique<ScriptPort>(device, clock, files);
}

}  // namespace serial
