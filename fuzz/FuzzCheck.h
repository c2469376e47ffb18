// A fuzz target's property check: a failed one names the target and its line before aborting,
// so a crash file says which property broke.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(target, ok)                                                   \
  do {                                                                           \
    if (!(ok)) {                                                                 \
      std::fprintf(stderr, "%s fuzz: check failed at line %d\n", target, __LINE__); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)
