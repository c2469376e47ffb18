// Waiting in a test for what it observes, with a generous bound.
#pragma once

#include <chrono>
#include <thread>

// Runs `step` (then sleeps a millisecond) until `done` holds or `seconds` of real time have
// passed; true when it holds. The bound is generous: a test waits for what it observes, and the
// bound only ends a test whose peer never answers.
template <class Done, class Step>
bool pollUntil(Done done, Step step, double seconds = 30.0) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return done();
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
