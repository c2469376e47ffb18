// Morse announcements. A text becomes tones in the background sound queue: the loop goes on
// reading packets while they play. Elements are 800 Hz; the silences between them are rests of
// the same length, so the rhythm is kept by the queue itself.
//
// Timing in units u = 15 / speed clock ticks (1/18.2 s), the speed in words per minute and at
// least 5: a dit sounds u, a dah 3u, each element is followed by u of silence and each character
// by a further 3u; a blank between words is three silences of 3u and one of u.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Sound.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/dx/Dx.h"

namespace {

constexpr double kToneHz = 800.0;
constexpr double kTickSeconds = 1.0 / 18.2;
// Beyond this much Morse already waiting a new announcement is left out whole: a burst of spots
// would otherwise play for minutes behind what is on the screen.
constexpr double kMaxBacklogSeconds = 20.0;

struct Code {
  char c;
  const char* elements;
};

constexpr Code kCodes[] = {
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."},  {'8', "---.."},  {'9', "----."},
    {'.', ".-.-.-"}, {',', "--..--"}, {'=', "-...-"}, {'/', "-..-."}, {'?', "..--.."},
};

}  // namespace

std::string_view morseCode(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Code& k : kCodes)
    if (k.c == c) return k.elements;
  return {};
}

double cwUnitTicks(Station& st) {
  float& speed = st.cfg.cwSpeed;
  if (!std::isfinite(speed) || speed < 5.0f) speed = 5.0f;
  return 15.0 / static_cast<double>(speed);
}

void sendCw(Station& st, const std::string& text) {
  const double u = cwUnitTicks(st);
  // How long the text sounds, to keep the queue from running far behind.
  double ticks = 0.0;
  for (char c : text) {
    if (c == ' ') {
      ticks += 10.0 * u;
      continue;
    }
    std::string_view code = morseCode(c);
    if (code.empty()) continue;
    for (char e : code) ticks += (e == '-' ? 3.0 : 1.0) * u + u;
    ticks += 3.0 * u;
  }
  if (ticks <= 0.0) return;
  const double now = st.pf.clock->elapsed();
  if (st.dx.cwQueuedUntil - now > kMaxBacklogSeconds) {
    ++st.dx.cwDropped;
    return;
  }
  showTopBox(st, " Sending CW", 14);
  Sound& snd = *st.pf.sound;
  for (char c : text) {
    if (c == ' ') {
      for (int i = 0; i < 3; ++i) snd.rest(3.0 * u);
      snd.rest(u);
      continue;
    }
    std::string_view code = morseCode(c);
    if (code.empty()) continue;
    for (char e : code) {
      snd.tone(kToneHz, e == '-' ? 3.0 * u : u);
      snd.rest(u);
    }
    snd.rest(3.0 * u);
  }
  st.dx.cwQueuedUntil = std::max(now, st.dx.cwQueuedUntil) + ticks * kTickSeconds;
}
