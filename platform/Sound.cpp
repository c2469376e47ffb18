// The recording sound: every tone is logged with the clock's elapsed time (while recording is
// on), then handed to the backend's play() (the SDL square wave, or nothing when headless). The log file has one tone a
// line, "SECONDS FREQUENCY TICKS", seconds with three decimals; a frequency of 0 is a rest.
#include "platform/Sound.h"

#include <cmath>
#include <cstdio>

#include "platform/Clock.h"

void Sound::tone(double frequency, double ticks) {
  if (!std::isfinite(frequency) || frequency < 0.0) frequency = 0.0;
  if (!std::isfinite(ticks) || ticks < 0.0) ticks = 0.0;
  if (recording_) {
    ToneRecord r;
    r.time = clock_ ? clock_->elapsed() : 0.0;
    r.frequency = frequency;
    r.ticks = ticks;
    log_.push_back(r);
  }
  play(frequency, ticks);
}

bool Sound::writeLog(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  for (const ToneRecord& r : log_) std::fprintf(f, "%.3f %g %g\n", r.time, r.frequency, r.ticks);
  bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}
