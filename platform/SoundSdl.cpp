// Tones through the SDL audio queue: each tone becomes a square wave of its frequency and
// duration appended to the device's queue, which SDL plays on its own thread, so queuing never
// waits. Without an audio device the plain recording sound is used.
#include "platform/Sound.h"

#ifdef HAVE_SDL2
#include <SDL.h>

#include <cmath>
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

}  // namespace

std::unique_ptr<Sound> makeSdlSound(const Clock* clock) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<Sound>(clock);
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<Sound>(clock);
  }
  return std::make_unique<SdlSound>(clock, dev);
}

#else

std::unique_ptr<Sound> makeSdlSound(const Clock* clock) { return std::make_unique<Sound>(clock); }

#endif
