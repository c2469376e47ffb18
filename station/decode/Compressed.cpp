// Compressed positions: 13 characters in place of the 19 of a plain position,
//
//   T YYYY XXXX C cs t
//
// T  symbol table: "/" or "\", an overlay letter "A"-"Z", or "a"-"j" for the overlay digits 0-9
// YYYY latitude, four base-91 digits (character code - 33): lat = 90 - v / 380926
// XXXX longitude, four base-91 digits:                         lon = -180 + v / 190463 (east +)
// C  symbol code
// cs two characters: c = " " means nothing; c from "!" to "z" is a course (c - 33) x 4 degrees
//    and s a speed 1.08^(s - 33) - 1 knots; c = "{" gives a radio range 2 x 1.08^(s - 33) miles;
//    when bits 3-4 of the type (t - 33) are 10 (the fix came from a GGA sentence) cs is an
//    altitude 1.002^((c - 33) x 91 + (s - 33)) feet instead.
// t  compression type byte.
//
// Trackers (most of the small ones), digipeaters and the APRS-IS clients send this form after
// "!", "=", "/" + stamp and "@" + stamp, and inside objects and items. It is expanded into the
// plain columns so that everything after it (record layout, filters, plotting) sees one form:
// "ccc/sss" or "RNGrrrr" as the 7-character data extension, "/A=nnnnnn" (feet) at the start of
// the comment.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"

namespace {

bool base91(char c) { return c >= '!' && c <= '{'; }

bool tableChar(char c) {
  return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

long base91Value(const std::string& s, int at) {
  long v = 0;
  for (int i = 0; i < 4; ++i) v = v * 91 + (static_cast<unsigned char>(charAt(s, at + i)) - 33);
  return v;
}

}  // namespace

bool isCompressedPosition(const std::string& text, int at) {
  if (at < 1 || at + 12 > static_cast<int>(text.size())) return false;
  if (!tableChar(charAt(text, at))) return false;
  for (int i = 1; i <= 8; ++i)
    if (!base91(charAt(text, at + i))) return false;
  char code = charAt(text, at + 9);
  if (static_cast<unsigned char>(code) < 33 || static_cast<unsigned char>(code) > 126) return false;
  char c = charAt(text, at + 10);
  if (c != ' ' && !base91(c)) return false;
  if (c != ' ' && !base91(charAt(text, at + 11))) return false;
  return true;
}

std::string expandCompressed(const std::string& text, int at) {
  if (!isCompressedPosition(text, at)) return {};
  double lat = 90.0 - static_cast<double>(base91Value(text, at + 1)) / 380926.0;
  double lonEast = -180.0 + static_cast<double>(base91Value(text, at + 5)) / 190463.0;
  if (std::fabs(lat) > 90.0 || std::fabs(lonEast) > 180.0) return {};
  char latlong[18];
  formatLatlongTo(latlong, static_cast<float>(lat), static_cast<float>(-lonEast));
  char table = charAt(text, at);
  if (table >= 'a' && table <= 'j') table = static_cast<char>('0' + (table - 'a'));
  latlong[8] = table;

  std::string extension, altitude;
  char c = charAt(text, at + 10);
  int s = static_cast<unsigned char>(charAt(text, at + 11)) - 33;
  int type = static_cast<unsigned char>(charAt(text, at + 12)) - 33;
  if (c != ' ') {
    int cv = static_cast<unsigned char>(c) - 33;
    if (type >= 0 && (type & 0x18) == 0x10) {
      double feet = std::pow(1.002, cv * 91 + s);
      altitude = "/A=" + zeroPad(static_cast<float>(feet), 6);
    } else if (cv <= 89) {
      double knots = std::pow(1.08, s) - 1.0;
      extension = zeroPad(static_cast<float>(cv * 4), 3) + "/" + zeroPad(static_cast<float>(knots), 3);
    } else {
      double miles = 2.0 * std::pow(1.08, s);
      extension = "RNG" + zeroPad(static_cast<float>(miles), 4);
    }
  }
  std::string pos;
  pos.reserve(32 + text.size());
  pos.append(latlong, sizeof latlong);
  pos += charAt(text, at + 9);
  pos += extension;
  pos += altitude;
  pos.append(midView(text, at + 13));
  return pos;
}
