// One seeded generator for the whole program (transmit jitter, bursts, alternate paths).
#pragma once

#include <cstdint>

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_(seed); }
  void seed(uint64_t s) { seed_(s); }
  // Uniform in [0, 1).
  float next();

 private:
  void seed_(uint64_t s) { state_ = s ? s : 0x9E3779B97F4A7C15ull; }
  uint64_t state_;
};
