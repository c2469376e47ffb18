// The program's one generator: splitmix64 (a 64-bit counter through a strong mixing function),
// small, fast and good enough for jitter and bursts; the same seed gives the same run.
#include "platform/Random.h"

float Random::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits: every value is exact in a float and the result stays below 1.
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}
