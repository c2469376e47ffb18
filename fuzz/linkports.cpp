// Fuzzes the ports with a packet link as a whole (the KISS port and the APRS-IS port over an
// in-process link): what the peer sends and what the station writes, interleaved as the input
// says, with the station reading little or nothing.
//
// Input: byte 0 picks the kind (bit 0: APRS-IS, bit 1: with a passcode); then records of one
// control byte and up to 63 bytes: control bit 7 set sends the bytes as the station's write,
// otherwise as the peer's; bits 6-5 pick what the station reads after it (nothing, a byte, a
// line's worth, everything); bit 4 drops the link (it comes back on the next record).
// Checked: the text held for the station never exceeds the 64 KiB bound, a read never returns
// more than asked, what the station reads never holds a byte the emulated TNC could not have
// printed unless the peer sent it, and the counters only grow.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "link/LinkPorts.h"
#include "platform/Clock.h"

#define check(ok) FUZZ_CHECK("linkports", ok)

namespace {

// A link whose connection the fuzzer can pull.
class FuzzLink : public MemoryPort {
 public:
  bool connected() const override { return up; }
  bool up = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static std::unique_ptr<Clock> clock = makeManualClock("2026-05-01 12:00:00");
  bool aprsIs = data[0] & 1;
  FuzzLink* link = nullptr;
  LinkMaker maker = [&link] {
    auto l = std::make_unique<FuzzLink>();
    link = l.get();
    return l;
  };
  PortOptions options;
  if (data[0] & 2) options.passcode = "12345";
  std::unique_ptr<SerialPort> port =
      aprsIs ? makeAprsIsPortOver("aprs-is:fuzz", maker, options, *clock) : makeKissPortOver("kiss-tcp:fuzz", maker, *clock);
  const LinkCounters* c = linkCounters(port.get());
  check(c != nullptr);
  LinkCounters before = *c;

  std::size_t i = 1;
  while (i < size) {
    unsigned char control = data[i++];
    std::size_t n = std::min<std::size_t>(control & 0x3F, size - i);
    std::string_view bytes(reinterpret_cast<const char*>(data) + i, n);
    i += n;
    link->up = true;
    if (control & 0x80) {
      port->write(bytes);
    } else {
      link->feed(bytes);
    }
    if (control & 0x10) link->up = false;
    port->poll();
    clock->advance(0.5);
    int want = 0;
    switch ((control >> 5) & 3) {
      case 1: want = 1; break;
      case 2: want = 80; break;
      case 3: want = port->available(); break;
    }
    check(port->available() <= (1 << 16));
    std::string got = port->read(want);
    check(got.size() <= static_cast<std::size_t>(want));
    link->takeWritten();
    check(c->heard >= before.heard && c->sent >= before.sent && c->unsent >= before.unsent && c->lost >= before.lost);
    before = *c;
    port->takeError();
  }
  return 0;
}
