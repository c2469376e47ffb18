// AX.25 unnumbered-information (UI) frames, the frames APRS travels in, as a KISS TNC hands them
// over (no flags, no bit stuffing, no frame check sequence: the TNC has dealt with those).
//
// A frame is:
//   destination address   7 bytes
//   source address        7 bytes
//   0 to 8 digipeaters    7 bytes each
//   control               0x03 (UI; 0x13 with the poll bit is taken as UI too)
//   protocol id           0xF0 (no layer 3)
//   information           0 to 256 bytes
// An address is six characters (upper-case letters and digits, padded with blanks on the right),
// each shifted left one bit, then one byte "CRRSSID0" read as: bit 7 the command/response bit on
// the destination and source, and the has-been-repeated bit ("H") on a digipeater; bits 6-5
// reserved (sent as 1); bits 4-1 the SSID 0-15; bit 0 set on the last address only.
//
// Peers differ in the reserved bits and in the command/response bits (old TNCs send both 0); the
// reader ignores them. It is strict about everything else: a character that is not a letter or
// digit, a blank inside a callsign, an empty callsign, more than 8 digipeaters, an address field
// that never ends, or more than 256 information bytes make the frame invalid. A frame that is
// well formed but not UI with protocol 0xF0 (a connected-mode frame, NET/ROM) is "not UI": a
// TNC-2 monitoring unconnected packets only does not print it either.
//
// The text form is the TNC-2 monitor header: SOURCE>DEST,DIGI1,DIGI2*,DIGI3:information, with
// "-SSID" only when the SSID is not 0, and "*" after the last digipeater whose H bit is set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ax25 {

constexpr std::size_t kMaxDigipeaters = 8;
constexpr std::size_t kMaxInfo = 256;
constexpr std::size_t kAddressBytes = 7;
constexpr std::size_t kMinFrame = 2 * kAddressBytes + 2;
constexpr std::size_t kMaxFrame = (2 + kMaxDigipeaters) * kAddressBytes + 2 + kMaxInfo;

struct Address {
  std::string call;  // 1-6 upper-case letters and digits
  int ssid = 0;      // 0-15
  bool repeated = false;  // H bit (digipeaters only)

  // "CALL" or "CALL-SSID"; a trailing "*" is not part of it.
  std::string text() const;
  // Parses "CALL" / "CALL-SSID" (case-insensitive, "*" after it marks repeated); false when not
  // an address AX.25 can carry.
  static bool parse(std::string_view text, Address& out);
};

struct Frame {
  Address destination, source;
  std::vector<Address> digipeaters;  // at most 8
  std::string info;
};

enum class DecodeResult { Ok, NotUi, Invalid };

// Decodes the bytes of one frame.
DecodeResult decode(std::string_view bytes, Frame& out);
// The bytes of a UI frame with protocol 0xF0; empty when an address is not valid, there are more
// than 8 digipeaters or the information is longer than 256 bytes.
std::string encode(const Frame& frame);
// SOURCE>DEST,DIGI1*,DIGI2:information (the information as it is).
std::string monitorText(const Frame& frame);

}  // namespace ax25
