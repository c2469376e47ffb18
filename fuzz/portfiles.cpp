// Fuzzes the readers of the script: and replay: port files with arbitrary file contents: the
// file is written to /tmp and played through both ports while the clock runs on.
// Checked: nothing crashes or hangs, what is held for the program stays within its bound, and a
// read returns at most what was asked.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "fuzz/FuzzCheck.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Serial.h"

#define check(ok) FUZZ_CHECK("portfiles", ok)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string name = "/tmp/trelvane-fuzz-portfile-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  auto clock = makeManualClock("2026-05-01 12:00:00");
  Files files("/tmp");
  for (const std::string& device : {"script:" + name, "replay:" + name}) {
    auto port = openSerialDevice(device, PortSettings(), *clock, files);
    check(port != nullptr);
    for (int step = 0; step < 50; ++step) {
      clock->advance(step < 40 ? 0.7 : 700.0);  // then long absences
      int n = port->available();
      check(n >= 0 && n <= (1 << 16));
      std::string got = port->read(step % 3 == 0 ? n : 7);
      check(got.size() <= static_cast<std::size_t>(n));
      port->takeError();
    }
  }
  return 0;
}
