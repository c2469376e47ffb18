/*
 * Converts AX.25 UI frames between raw bytes and a Frame, and writes a Frame as a monitor line.
 * decode and encode share one 7-byte address form, its characters shifted left one bit so that bit
 * 0 can mark the end of the address field. Both validate before giving a result: on failure decode
 * leaves its output untouched and encode returns an empty string.
 */
#include "link/Ax25.h"

namespace ax25 {
namespace {

bool callChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// One 7-byte address; false when its characters are not a callsign.
bool decodeAddress(std::string_view b, Address& a) {
  std::string call;
  bool ended = false;
  for (std::size_t i = 0; i < 6; ++i) {
    unsigned char byte = static_cast<unsigned char>(b[i]);
    if (byte & 1) return false;  // the end-of-address bit belongs to the SSID byte only
    char c = static_cast<char>(byte >> 1);
    if (c == ' ') {
      // Blanks may only pad the end: "W1AW" and two blanks passes, "W1 AW" fails at the second A.
      ended = true;
      continue;
    }
    if (ended || !callChar(c)) return false;  // a blank inside the call, or not a letter/digit
    call += c;
  }
  if (call.empty()) return false;
  unsigned char s = static_cast<unsigned char>(b[6]);
  a.call = call;
  // Bits 1-4 hold the SSID and bit 7 the repeated mark, so 0xF2 gives SSID 9, repeated.
  a.ssid = (s >> 1) & 0x0F;
  a.repeated = (s & 0x80) != 0;
  return true;
}

// Short calls are padded with blanks. The last byte joins bit 7 from high, the two reserved bits
// (0x60), the SSID and the end bit: SSID 9 with high 0x80 and last set gives 0xF3.
void encodeAddress(std::string& out, const Address& a, unsigned char high, bool last) {
  for (std::size_t i = 0; i < 6; ++i) {
    char c = i < a.call.size() ? a.call[i] : ' ';
    out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  }
  out += static_cast<char>(high | 0x60 | ((a.ssid & 0x0F) << 1) | (last ? 1 : 0));
}

bool validAddress(const Address& a) {
  if (a.call.empty() || a.call.size() > 6 || a.ssid < 0 || a.ssid > 15) return false;
  for (char c : a.call)
    if (!callChar(c)) return false;
  return true;
}

}  // namespace

// Leaves out the repeated mark; monitorText adds the "*" itself.
std::string Address::text() const { return ssid == 0 ? call : call + "-" + std::to_string(ssid); }

bool Address::parse(std::string_view text, Address& out) {
  Address a;
  if (!text.empty() && text.back() == '*') {
    a.repeated = true;
    text.remove_suffix(1);
  }
  std::size_t dash = text.find('-');
  std::string_view call = text.substr(0, dash);
  if (call.empty() || call.size() > 6) return false;
  for (char c : call) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!callChar(c)) return false;
    a.call += c;
  }
  if (dash != std::string_view::npos) {
    std::string_view s = text.substr(dash + 1);
    // Two digits at most, so v cannot overflow; a dash with nothing after it is refused.
    if (s.empty() || s.size() > 2) return false;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    if (v > 15) return false;
    a.ssid = v;
  }
  out = a;
  return true;
}

DecodeResult decode(std::string_view bytes, Frame& out) {
  if (bytes.size() < kMinFrame || bytes.size() > kMaxFrame) return DecodeResult::Invalid;
  // The address field ends at the first byte with bit 0 set; it must fall on the last byte of an
  // address, after at least destination and source and at most 8 digipeaters.
  std::size_t end = 0;
  while (end < bytes.size() && !(static_cast<unsigned char>(bytes[end]) & 1)) ++end;
  if (end >= bytes.size()) return DecodeResult::Invalid;
  std::size_t addrLen = end + 1;
  if (addrLen % kAddressBytes != 0) return DecodeResult::Invalid;
  // If the first set bit is at index 20, the field is 21 bytes: three addresses, so one
  // digipeater.
  std::size_t count = addrLen / kAddressBytes;
  if (count < 2 || count > 2 + kMaxDigipeaters) return DecodeResult::Invalid;
  // Control and PID must both be there before they are read below; the information part may be
  // empty.
  if (bytes.size() < addrLen + 2) return DecodeResult::Invalid;

  Frame f;
  if (!decodeAddress(bytes.substr(0, 7), f.destination)) return DecodeResult::Invalid;
  if (!decodeAddress(bytes.substr(7, 7), f.source)) return DecodeResult::Invalid;
  f.destination.repeated = f.source.repeated = false;  // there these bits are command/response
  for (std::size_t i = 2; i < count; ++i) {
    Address d;
    if (!decodeAddress(bytes.substr(i * 7, 7), d)) return DecodeResult::Invalid;
    f.digipeaters.push_back(d);
  }
  unsigned char control = static_cast<unsigned char>(bytes[addrLen]);
  unsigned char pid = static_cast<unsigned char>(bytes[addrLen + 1]);
  if (bytes.size() - addrLen - 2 > kMaxInfo) return DecodeResult::Invalid;
  // Masking out 0x10 ignores the poll/final bit, so 0x03 and 0x13 both count as UI. PID 0xF0 means
  // no layer 3 protocol.
  if ((control & ~0x10u) != 0x03 || pid != 0xF0) return DecodeResult::NotUi;
  f.info = std::string(bytes.substr(addrLen + 2));
  out = std::move(f);
  return DecodeResult::Ok;
}

std::string encode(const Frame& frame) {
  if (!validAddress(frame.destination) || !validAddress(frame.source)) return {};
  if (frame.digipeaters.size() > kMaxDigipeaters || frame.info.size() > kMaxInfo) return {};
  for (const auto& d : frame.digipeaters)
    if (!validAddress(d)) return {};
  std::string out;
  out.reserve(kMaxFrame);
  // A command frame in AX.25 2.0 terms: C bit set on the destination, clear on the source.
  encodeAddress(out, frame.destination, 0x80, false);
  // Without digipeaters the source is the last address and must carry the end bit.
  encodeAddress(out, frame.source, 0x00, frame.digipeaters.empty());
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    const Address& d = frame.digipeaters[i];
    encodeAddress(out, d, d.repeated ? 0x80 : 0x00, i + 1 == frame.digipeaters.size());
  }
  out += '\x03';
  out += '\xF0';
  out += frame.info;
  return out;
}

std::string monitorText(const Frame& frame) {
  std::string s = frame.source.text() + ">" + frame.destination.text();
  // Only the last repeated digipeater is starred, which covers those before it: A and B repeated,
  // C not, gives "A,B*,C".
  int lastRepeated = -1;
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
    if (frame.digipeaters[i].repeated) lastRepeated = static_cast<int>(i);
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    s += ",";
    s += frame.digipeaters[i].text();
    if (static_cast<int>(i) == lastRepeated) s += "*";
  }
  s += ":";
  s += frame.info;
  return s;
}

}  // namespace ax25
