// KISS framing, the byte stream between a host and a KISS TNC (a hardware TNC in KISS mode, or a
// software TNC such as Dire Wolf on its KISS TCP port).
//
// Each frame travels as FEND, a type byte, the frame's bytes escaped, FEND:
//   FEND  0xC0   frame delimiter; several in a row are allowed (TNCs send one at each end, some
//                hosts send a run of them to flush line noise)
//   FESC  0xDB   escape: FESC TFEND (0xDC) stands for 0xC0 and FESC TFESC (0xDD) for 0xDB
// The type byte holds the TNC port in its high nibble and the command in the low one: 0 is a data
// frame (an AX.25 frame without flags and check sequence); 1-6 are the TNC's parameters (TX delay,
// persistence, slot time, TX tail, full duplex, hardware), which a TNC never sends to the host,
// and 0xFF ends KISS mode. Only data frames are handed on.
//
// The decoder takes the stream in any chunks. Bytes before the first FEND (line noise, a TNC's
// sign-on text) are skipped; a frame with FESC followed by anything but TFEND/TFESC, or longer
// than the limit, is dropped and counted, and decoding resumes at the next FEND.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiss {

constexpr unsigned char FEND = 0xC0, FESC = 0xDB, TFEND = 0xDC, TFESC = 0xDD;
// The longest frame body taken (type byte not counted): above any AX.25 frame of 256 information
// bytes, with room for TNCs that pass longer ones (the AX.25 reader judges those).
constexpr std::size_t kMaxFrameBody = 1024;

struct DataFrame {
  int port = 0;       // 0-15
  std::string bytes;  // unescaped
};

// FEND, type byte (port << 4, command 0), the bytes escaped, FEND.
std::string encodeData(std::string_view bytes, int port = 0);

class Decoder {
 public:
  // Feeds received bytes; complete data frames are appended to `out`.
  void feed(std::string_view data, std::vector<DataFrame>& out);
  // Frames dropped for a bad escape or their length.
  std::uint64_t invalid() const { return invalid_; }
  // Well-formed frames that were not data frames (ignored).
  std::uint64_t ignored() const { return ignored_; }
  // Forgets a partial frame (after a reconnect: the rest of it will not come).
  void reset();

 private:
  void endFrame(std::vector<DataFrame>& out);
  bool started_ = false;  // a FEND has been seen
  bool escape_ = false;
  bool bad_ = false;
  std::string body_;  // type byte + unescaped bytes
  std::uint64_t invalid_ = 0, ignored_ = 0;
};

}  // namespace kiss
