// Fuzzes the KISS stream decoder and the AX.25 frame reader with what a TNC (or the line noise
// in front of it) may send, and the built-in TNC-2 with what the station may write.
//
// Input: byte 0 sets the chunk size the stream is fed in (1-16 bytes); the rest is the stream.
// Checked: every frame taken is at most the limit; a frame read as valid encodes again to a
// frame that reads back the same; its monitor line holds no line end but the one at its end;
// KISS escaping gives the frame bytes back; and the same bytes written by the station produce
// only frames that encode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "link/Ax25.h"
#include "link/Kiss.h"
#include "link/Tnc2Emulation.h"

#define check(ok) FUZZ_CHECK("kiss", ok)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::size_t chunk = 1 + (data[0] & 0x0F);
  std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

  kiss::Decoder decoder;
  Tnc2Emulation tnc;
  tnc.input("\x03" "ECHO OFF\rAUTOLF OFF\rK\r");
  tnc.takeOutput();
  std::vector<kiss::DataFrame> frames;
  for (std::size_t i = 0; i < stream.size(); i += chunk) {
    frames.clear();
    decoder.feed(stream.substr(i, chunk), frames);
    for (const auto& k : frames) {
      check(k.bytes.size() <= kiss::kMaxFrameBody);
      check(k.port >= 0 && k.port <= 15);
      std::vector<kiss::DataFrame> again;
      kiss::Decoder d2;
      d2.feed(kiss::encodeData(k.bytes, k.port), again);
      check(again.size() == 1 && again[0].bytes == k.bytes && again[0].port == k.port);

      ax25::Frame f;
      if (ax25::decode(k.bytes, f) != ax25::DecodeResult::Ok) continue;
      std::string bytes = ax25::encode(f);
      check(!bytes.empty() && bytes.size() <= ax25::kMaxFrame);
      ax25::Frame back;
      check(ax25::decode(bytes, back) == ax25::DecodeResult::Ok);
      check(ax25::monitorText(back) == ax25::monitorText(f));
      tnc.heard(f);
      std::string out = tnc.takeOutput();
      check(!out.empty() && out.back() == '\r' && out.find_first_of("\r\n") == out.size() - 1);
    }
  }

  // The same bytes as the station's writes.
  Tnc2Emulation station;
  station.input(stream);
  for (const auto& f : station.takeFrames()) check(!ax25::encode(f).empty());
  return 0;
}
