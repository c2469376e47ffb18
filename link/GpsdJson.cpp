#include "link/GpsdJson.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A reader of one JSON object: the top level's string and number members are kept, nested
// objects and arrays are stepped over.
class JsonLine {
 public:
  explicit JsonLine(std::string_view s) : s_(s) {}

  // Calls `member(key, isString, text)` for every top-level member whose value is a string or a
  // number; false when the line is not one well-formed object.
  template <typename F>
  bool members(F&& member) {
    space();
    if (!eat('{')) return false;
    space();
    if (eat('}')) return end();
    for (;;) {
      std::string key;
      space();
      if (!string(key)) return false;
      space();
      if (!eat(':')) return false;
      space();
      if (peek() == '"') {
        std::string v;
        if (!string(v)) return false;
        member(key, true, v);
      } else if (peek() == '-' || (peek() >= '0' && peek() <= '9')) {
        std::string v;
        if (!number(v)) return false;
        member(key, false, v);
      } else if (!skipValue(0)) {
        return false;
      }
      space();
      if (eat('}')) return end();
      if (!eat(',')) return false;
    }
  }

 private:
  static constexpr int kMaxDepth = 16;
  static constexpr std::size_t kMaxString = 256;

  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  bool eat(char c) {
    if (peek() != c || i_ >= s_.size()) return false;
    ++i_;
    return true;
  }
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }
  bool end() {
    space();
    return i_ == s_.size();
  }
  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  // A string; escapes are kept as the escaped character (\uXXXX as '?'). Longer than any member
  // the reader uses: cut, still read to its end.
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c == '\\') {
        if (i_ >= s_.size()) return false;
        c = s_[i_++];
        if (c == 'u') {
          for (int k = 0; k < 4; ++k)
            if (i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_++]))) return false;
          c = '?';
        } else if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos) {
          return false;
        }
      }
      if (out.size() < kMaxString) out += c;
    }
    return false;
  }
  bool number(std::string& out) {
    const std::size_t start = i_;
    while (i_ < s_.size() && std::string_view("+-0123456789.eE").find(s_[i_]) != std::string_view::npos) ++i_;
    if (i_ == start || i_ - start > 32) return false;
    out.assign(s_.substr(start, i_ - start));
    return true;
  }
  bool skipValue(int depth) {
    if (depth > kMaxDepth) return false;
    space();
    const char c = peek();
    if (c == '"') {
      std::string ignored;
      return string(ignored);
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      std::string ignored;
      return number(ignored);
    }
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    if (c != '{' && c != '[') return false;
    const char close = c == '{' ? '}' : ']';
    ++i_;
    space();
    if (eat(close)) return true;
    for (;;) {
      if (close == '}') {
        std::string key;
        space();
        if (!string(key)) return false;
        space();
        if (!eat(':')) return false;
      }
      if (!skipValue(depth + 1)) return false;
      space();
      if (eat(close)) return true;
      if (!eat(',')) return false;
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// A JSON number as a finite double; false for anything strtod does not take whole.
bool toDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && end != text.c_str() && std::isfinite(out);
}

// "ddmm.mmmm,N" / "dddmm.mmmm,W", rounded once in ten-thousandths of a minute so that the
// minutes never read 60.
std::string coordinate(double deg, int degDigits, char pos, char neg) {
  const long long t = std::llround(std::fabs(deg) * 600000.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld%02lld.%04lld,%c", degDigits, t / 600000, (t % 600000) / 10000, t % 10000,
                deg < 0 ? neg : pos);
  return buf;
}

std::string sentence(const std::string& body) {
  unsigned sum = 0;
  for (unsigned char c : body) sum ^= c;
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum & 0xFF);
  return "$" + body + tail;
}

bool digitsAt(const std::string& s, std::size_t at, std::size_t n) {
  if (s.size() < at + n) return false;
  for (std::size_t k = at; k < at + n; ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  return true;
}

}  // namespace

GpsdReport parseGpsdReport(std::string_view line, GpsdFix& fix) {
  fix = GpsdFix();
  std::string cls;
  bool hasLat = false, hasLon = false, bad = false;
  double altMsl = 0.0, alt = 0.0;
  bool hasAltMsl = false, hasAlt = false;
  JsonLine json(line);
  const bool ok = json.members([&](const std::string& key, bool isString, const std::string& v) {
    double d = 0.0;
    if (key == "class" && isString) {
      cls = v;
    } else if (key == "time" && isString) {
      fix.time = v;
    } else if (isString) {
      return;
    } else if (!toDouble(v, d)) {
      bad = true;
    } else if (key == "mode") {
      fix.mode = d >= 0 && d <= 3 ? static_cast<int>(d) : 0;
    } else if (key == "lat") {
      fix.lat = d;
      hasLat = true;
    } else if (key == "lon") {
      fix.lon = d;
      hasLon = true;
    } else if (key == "altMSL") {
      altMsl = d;
      hasAltMsl = true;
    } else if (key == "alt") {
      alt = d;
      hasAlt = true;
    } else if (key == "speed") {
      fix.speed = d;
      fix.hasSpeed = true;
    } else if (key == "track") {
      fix.track = d;
      fix.hasTrack = true;
    }
  });
  if (!ok) return GpsdReport::Bad;
  if (cls != "TPV") return GpsdReport::Other;
  if (bad) return GpsdReport::Bad;
  if (fix.mode < 2 || !hasLat || !hasLon) return GpsdReport::NoFix;
  if (std::fabs(fix.lat) > 90.0 || std::fabs(fix.lon) > 180.0) return GpsdReport::Bad;
  if (fix.hasSpeed && (fix.speed < 0.0 || fix.speed > 1000.0)) fix.hasSpeed = false;
  if (fix.hasTrack && (fix.track < 0.0 || fix.track >= 360.0)) fix.hasTrack = false;
  fix.hasPosition = true;
  if (fix.mode == 3 && (hasAltMsl || hasAlt)) {
    fix.altitude = hasAltMsl ? altMsl : alt;
    fix.hasAltitude = std::fabs(fix.altitude) < 100000.0;
  }
  return GpsdReport::Fix;
}

std::string gpsdFixToNmea(const GpsdFix& fix) {
  if (!fix.hasPosition) return {};
  // "YYYY-MM-DDTHH:MM:SS[.sss]Z": hhmmss.ss and ddmmyy; without a time both fields stay empty.
  std::string hms, dmy;
  const std::string& t = fix.time;
  if (digitsAt(t, 0, 4) && t[4] == '-' && digitsAt(t, 5, 2) && t[7] == '-' && digitsAt(t, 8, 2) && t[10] == 'T' &&
      digitsAt(t, 11, 2) && t[13] == ':' && digitsAt(t, 14, 2) && t[16] == ':' && digitsAt(t, 17, 2)) {
    std::string cent = "00";
    if (t.size() > 19 && t[19] == '.' && digitsAt(t, 20, 2)) cent = t.substr(20, 2);
    hms = t.substr(11, 2) + t.substr(14, 2) + t.substr(17, 2) + "." + cent;
    dmy = t.substr(8, 2) + t.substr(5, 2) + t.substr(2, 2);
  }
  const std::string where = coordinate(fix.lat, 2, 'N', 'S') + "," + coordinate(fix.lon, 3, 'E', 'W');
  std::string out;
  char num[32];
  if (fix.hasAltitude) {
    std::snprintf(num, sizeof num, "%.1f", fix.altitude);
    out += sentence("GPGGA," + hms + "," + where + ",1,,," + num + ",M,,M,,");
  }
  std::string speed, track;
  if (fix.hasSpeed) {
    std::snprintf(num, sizeof num, "%.1f", fix.speed * 3600.0 / 1852.0);
    speed = num;
  }
  if (fix.hasTrack) {
    std::snprintf(num, sizeof num, "%.1f", fix.track);
    track = num;
  }
  out += sentence("GPRMC," + hms + ",A," + where + "," + speed + "," + track + "," + dmy + ",,");
  return out;
}
