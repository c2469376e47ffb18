// Mic-E: the compact report of mobile radios. The latitude, a three-bit message code and three
// flags travel in the six characters of the destination address; longitude, speed, course and
// symbol in the first bytes of the information field, each byte offset by 28:
//
//   destination  D1..D6   latitude digits DDMMmm; "0"-"9" plain, "P"-"Y" the same digits with
//                         the flag cleared, "A"-"J" digits of a custom message code, "K" "L" "Z"
//                         blanks (position ambiguity). Flags: D1-D3 message code (all digits =
//                         7 "EMERGENCY!"), D4 south, D5 longitude below 100 degrees, D6 east.
//   info col 1   format: "`" Mic-E, "'" Old-E, 29 Mic-b, 28 Old-b
//        col 2-4 longitude degrees, minutes, hundredths (+28)
//        col 5-7 speed and course (+28), col 8 symbol code, col 9 symbol table (E formats)
//        then    optional telemetry, then free text.
//
// The packet is rewritten in place into a time-stamped plain position
//   "/" + UTC stamp + DDMM.mmN T DDDMM.mmW C ccc/sss + text + "/Mic-E/M<code>/<message>" + 24 blanks
// so the position step stores it like any other report.
//
// Every current radio appends text after the symbol table (a radio-type prefix such as ">" or
// "]", an altitude "xxx}", a suffix like "_%", a comment): the position is kept and the text goes
// into the comment; it also becomes the station's latest text. An altitude "xxx}" at its start
// becomes "/A=nnnnnn" (feet) as in other reports. Old-style telemetry after "'"
// (five values) or "`" (two values) is taken only when the characters are hexadecimal digits, so
// the "`" that newer radios use as their type prefix does not eat the text as telemetry.
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"

namespace {

const char* const kMessages[8] = {"Off duty..", "Enroute...", "In Service", "Returning.",
                                  "Committed.", "Special...", "PRIORITY..", "EMERGENCY!"};

bool hexDigits(const std::string& s, int start, int n) {
  for (int i = 0; i < n; ++i) {
    char c = charAt(s, start + i);
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// Radios put their altitude at the start of the text (after a one-character type prefix such as
// ">", "]", "`" or "'"): three base-91 digits and "}", metres above 10 km below sea level. It is
// written the way every other report carries altitude, "/A=" and six digits of feet, so the
// lists and the plotter find it; the rest of the text stays as it was.
std::string micEAltitude(const std::string& text) {
  char first = charAt(text, 1);
  int at = (first == '>' || first == ']' || first == '`' || first == '\'') ? 2 : 1;
  if (charAt(text, at + 3) != '}') return text;
  long v = 0;
  for (int i = 0; i < 3; ++i) {
    char c = charAt(text, at + i);
    if (c < '!' || c > '{') return text;
    v = v * 91 + (static_cast<unsigned char>(c) - 33);
  }
  if (v < 10000) return text;
  float feet = static_cast<float>(v - 10000) * 3.28084f;
  return left(text, at - 1) + "/A=" + zeroPad(feet, 6) + mid(text, at + 4);
}

// The destination carries the latitude in exactly six characters ("0"-"9", "A"-"L", "P"-"Z"; an
// SSID may follow), and the information field its format character, longitude, speed and
// course, and symbol code, plus the symbol table in the E formats.
bool micEComplete(std::string_view destination, std::string_view info, bool eForm) {
  const std::string_view call = destination.substr(0, destination.find('-'));
  if (call.size() != 6) return false;
  for (char c : call)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'L') || (c >= 'P' && c <= 'Z'))) return false;
  return info.size() >= (eForm ? 9u : 8u);
}

}  // namespace

std::string byteValue(const std::string& line, int position) {
  int v = static_cast<unsigned char>(charAt(line, position)) - 28;
  if (v < 0) v = -v;
  // The last two digits of the number, a 0 in front of a single digit.
  return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

int hexValue(const std::string& text, int start, int digits) {
  int v = 0;
  for (int i = 0; i < digits; ++i) {
    char c = charAt(text, start + i);
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 0;
    v = v * 16 + d;
  }
  return v;
}

std::string decodeMicE(Station& st, HeardPacket& p, const std::string& destination) {
  QueryState& q = st.queries;
  q.micELine.clear();
  q.micEText.clear();
  q.micEAlarm = false;
  if (p.infoStart <= 0 || p.infoStart > static_cast<int>(p.line.size())) return {};
  std::string info = p.info();
  std::string label;
  switch (static_cast<unsigned char>(charAt(info, 1))) {
    case 96: label = "Mic-E"; break;
    case 39: label = "Old-E"; break;
    case 29: label = "Mic-b"; break;
    case 28: label = "Old-b"; break;
    default: return {};
  }
  bool eForm = label.back() == 'E';
  if (!micEComplete(destination, info, eForm)) {
    // Nothing of a short or damaged line is taken: a made-up position would replace a good one.
    p.kind = 0;
    p.label = "Mic?";
    st.core.heardLabel = p.label;
    return {};
  }
  const std::string_view destination6 = leftView(destination, 6);

  // Destination: latitude digits and flags (flag 1 = the digit form).
  std::string d(6, ' ');
  int flag[7] = {0, 0, 0, 0, 0, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    char c = charAt(destination6, i);
    char digit;
    int f;
    if (c >= '0' && c <= '9') {
      digit = c;
      f = 1;
    } else if (c >= 'A' && c <= 'J') {
      digit = static_cast<char>(c - 'A' + '0');
      f = 0;
    } else if (c == 'K' || c == 'Z') {
      digit = ' ';
      f = 0;
    } else if (c == 'L') {
      digit = ' ';
      f = 1;
    } else if (c > '9') {
      digit = static_cast<char>(c - 32);  // "P"-"Y" give "0"-"9"
      f = 0;
    } else {
      digit = c;
      f = 1;
    }
    d[static_cast<std::size_t>(i - 1)] = digit;
    flag[i] = f;
  }
  std::string latText = d.substr(0, 4) + "." + d.substr(4, 2) + (flag[4] == 1 ? "S" : "N");
  int code = flag[1] * 4 + flag[2] * 2 + flag[3];
  if (code >= 6) q.micEAlarm = true;

  // Longitude.
  std::string lonText = std::string(flag[5] == 1 ? "0" : "1") + byteValue(info, 2) + byteValue(info, 3) + "." +
                        byteValue(info, 4) + (flag[6] == 1 ? "E" : "W");
  if (lonText.compare(0, 2, "18") == 0) lonText.replace(0, 2, "10");
  else if (lonText.compare(0, 2, "19") == 0) lonText.replace(0, 2, "00");
  if (lonText[3] == '6') lonText[3] = '0';

  // Speed and course.
  int speedCode = static_cast<unsigned char>(charAt(info, 5));
  if (speedCode > 107 && static_cast<int>(info.size()) >= 5) {
    info[4] = static_cast<char>(speedCode - 80);
    p.line[static_cast<std::size_t>(p.infoStart + 4)] = info[4];
  }
  std::string S = byteValue(info, 5), D = byteValue(info, 6), E = byteValue(info, 7);
  std::string cs = std::string(1, D[1]) + E + "/" + S + D[0];
  if (cs[0] >= '0' && cs[0] <= '9' && cs[0] - '0' > 3) cs[0] = static_cast<char>(cs[0] - 4);

  char symCode = charAt(info, 8);
  char symTable = eForm ? charAt(info, 9) : '/';

  // Telemetry.
  int textOffset = eForm ? 10 : 9;
  std::string telemetry;
  if (charAt(info, 9) == 29 && static_cast<int>(info.size()) >= 14) {
    telemetry = "T#MIC";
    for (int i = 0; i < 5; ++i)
      telemetry += "," + zeroPad(static_cast<float>(static_cast<unsigned char>(charAt(info, 10 + i))), 3);
    textOffset = 15;
  } else if (charAt(info, 10) == '\'' && hexDigits(info, 11, 10)) {
    telemetry = "T#MIC";
    for (int i = 0; i < 5; ++i) telemetry += "," + zeroPad(static_cast<float>(hexValue(info, 11 + 2 * i, 2)), 3);
    textOffset = 21;
  } else if (charAt(info, 10) == '`' && hexDigits(info, 11, 4)) {
    telemetry = "T#MIC," + zeroPad(static_cast<float>(hexValue(info, 11, 2)), 3) + ",---," +
                zeroPad(static_cast<float>(hexValue(info, 13, 2)), 3) + ",---,---";
    textOffset = 15;
  }

  // The rewritten field: the position always, the text (if any) as its comment.
  std::string text = micEAltitude(trimRight(mid(info, textOffset)));
  // Written in place behind the header (which stays).
  std::string& field = p.line;
  field.resize(leftView(field, p.infoStart).size());
  field += '/';
  field.append(leftView(st.core.utcStamp, 7));
  field += latText;
  field += symTable;
  field += lonText;
  field += symCode;
  field += cs;
  field += text;
  // The suffix names the form and the message code: "/Mic-E/M3/Returning.".
  const std::size_t suffixAt = field.size();
  field += '/';
  field += label;
  field += "/M";
  field += std::to_string(code);
  field += '/';
  field += kMessages[code];
  const std::string_view suffix = std::string_view(field).substr(suffixAt);
  q.micEText.clear();
  if (!text.empty()) {
    q.micEText.assign(text);
    q.micEText += suffix;
  }
  field.append(24, ' ');
  p.length = static_cast<int>(p.line.size());
  q.micELine = p.line;
  return telemetry;
}
