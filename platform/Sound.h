// Sound: tones of a frequency and a duration in clock ticks of 1/18.2 s, queued and played in the
// background. The headless form only plays nothing. Tones are recorded (so tests and --sounds can
// check which alert sounded) only while recording is on; a running station that was not asked for
// the record keeps none, since the record grows with every tone.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Clock;

struct ToneRecord {
  double time = 0.0;  // seconds since start (clock elapsed())
  double frequency = 0.0;
  double ticks = 0.0;
};

class Sound {
 public:
  explicit Sound(const Clock* clock = nullptr) : clock_(clock) {}
  virtual ~Sound() = default;
  void setClock(const Clock* c) { clock_ = c; }
  // Queue one tone; never blocks.
  void tone(double frequency, double ticks);
  // Whether tone() appends to log() (on unless switched off).
  void setRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  // A silent gap in the queue.
  void rest(double ticks) { tone(0.0, ticks); }
  const std::vector<ToneRecord>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  // Writes the log as lines "SECONDS FREQUENCY TICKS".
  bool writeLog(const std::string& path) const;
  // True when the tones are played on a sound device, not only recorded.
  virtual bool audible() const { return false; }

 protected:
  virtual void play(double /*frequency*/, double /*ticks*/) {}
  const Clock* clock_;
  bool recording_ = true;
  std::vector<ToneRecord> log_;
};

// An SDL audio backend (square wave); falls back to the recording one without a device.
std::unique_ptr<Sound> makeSdlSound(const Clock* clock);
