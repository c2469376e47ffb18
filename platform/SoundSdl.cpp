// Tones through the SDL audio queue: each tone becomes a square wave of its frequency and
// duration appended to the device's queue, which SDL plays on its own thread, so queuing never
// waits. Without an audio device the plain recording sound is used.
#include "platform/Sound.h"

#ifdef HAVE_SDL2
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTickSeconds = 1.0 / 18.2;
constexpr int16_t kAmplitude = 3000;   // a polite beep
constexpr double kMaxQueuedSeconds = 30.0;  // beyond this, new tones are only recorded

class SdlSound : public Sound {
 public:
  SdlSound(const Clock* clock, SDL_AudioDeviceID dev) : Sound(clock), dev_(dev) { SDL_PauseAudioDevice(dev_, 0); }
  ~SdlSound() override {
    SDL_CloseAudioDevice(dev_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool audible() const override { return true; }

 protected:
  void play(double frequency, double ticks) override {
    const double seconds = ticks * kTickSeconds;
    if (!(seconds > 0.0)) return;
    const double queued = SDL_GetQueuedAudioSize(dev_) / (sizeof(int16_t) * static_cast<double>(kRate));
    if (queued + seconds > kMaxQueuedSeconds) return;
    const auto n = static_cast<std::size_t>(seconds * kRate + 0.5);
    buf_.assign(n, 0);
    // The PC speaker's range; anything outside it is a rest.
    if (frequency >= 37.0 && frequency <= 20000.0) {
      const double step = frequency / kRate;
      for (std::size_t i = 0; i < n; ++i) {
        buf_[i] = phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
      }
    }
    SDL_QueueAudio(dev_, buf_.data(), static_cast<Uint32>(buf_.size() * sizeof(int16_t)));
  }

 private:
  SDL_AudioDeviceID dev_;
  double phase_ = 0.0;
  std::vector<int16_t> buf_;
};

// The kernel lists at least one ALSA sound card.
bool alsaCardPresent() {
  std::FILE* f = std::fopen("/proc/asound/cards", "r");
  if (!f) return false;
  char line[128] = {};
  const bool any = std::fgets(line, sizeof line, f) && !std::strstr(line, "no soundcards");
  std::fclose(f);
  return any;
}

// Opens the audio subsystem and a device on it; 0 when there is none.
SDL_AudioDeviceID openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return dev;
}

}  // namespace

std::unique_ptr<Sound> makeSdlSound(const Clock* clock) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_AudioDeviceID dev = 0;
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if ((asked && *asked) || alsaCardPresent()) {
    dev = openDevice();
  } else {
    // No card: SDL's ALSA driver, and sndio, which plays through ALSA here, would print the
    // library's complaints on the console. The other drivers (a sound server, OSS) are tried in
    // SDL's order; the file and dummy ones play nothing.
    std::vector<std::string> names;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) names.emplace_back(SDL_GetAudioDriver(i));
    for (const std::string& name : names) {
      if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
      SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
      dev = openDevice();
      if (dev != 0) break;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (dev == 0) return std::make_unique<Sound>(clock);
  return std::make_unique<SdlSound>(clock, dev);
}

#else

std::unique_ptr<Sound> makeSdlSound(const Clock* clock) { return std::make_unique<Sound>(clock); }

#endif
