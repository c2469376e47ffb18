// The ports file and the escapes of the port text files.
//
// PORTS.CFG, in the installation directory, maps port names to devices, one a line:
//     # the TNC on the USB adapter, the GPS over ser2net
//     COM1=/dev/ttyUSB0
//     COM2=tcp:gpsbox:4001
//     PRINTER=|lp
// Names are read without regard to case and "COM1:" is the same as "COM1"; blanks around the
// name and the device are dropped; lines that are empty or start with "#" are skipped. A line
// without "=" or with an empty name is reported and skipped; a later line for the same name wins.
//
// The script: and replay: files, and the record of what a script port was sent, hold port
// traffic as text, one line per chunk: "\r" "\n" "\t" "\\" and "\xNN" stand for the bytes, and any
// byte below 32 or from 127 up is written as "\xNN" (upper-case hex) so the files stay plain
// lines. Reading, an escape that is not one of these is kept as it stands.
#include <cctype>
#include <cstdlib>

#include "platform/Files.h"
#include "platform/Serial.h"
#include "platform/SerialBackends.h"

namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string escapePortText(std::string_view raw) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(raw.size() + raw.size() / 4);
  for (char ch : raw) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 32 || c >= 127) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

std::string unescapePortText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    char e = text[i + 1];
    if (e == 'r') {
      out += '\r';
      ++i;
    } else if (e == 'n') {
      out += '\n';
      ++i;
    } else if (e == 't') {
      out += '\t';
      ++i;
    } else if (e == '\\') {
      out += '\\';
      ++i;
    } else if ((e == 'x' || e == 'X') && i + 3 < text.size() && hexValue(text[i + 2]) >= 0 &&
               hexValue(text[i + 3]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3]));
      i += 3;
    } else {
      out += c;  // not an escape: the backslash stays
    }
  }
  return out;
}

std::string PortsConfig::normalName(std::string_view name) {
  std::string_view n = trimBlanks(name);
  while (!n.empty() && n.back() == ':') n = trimBlanks(n.substr(0, n.size() - 1));
  std::string out(n);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void PortsConfig::set(const std::string& name, const std::string& device) {
  map_[normalName(name)] = std::string(trimBlanks(device));
}

std::string PortsConfig::device(std::string_view name) const {
  auto it = map_.find(normalName(name));
  return it == map_.end() ? std::string() : it->second;
}

bool PortsConfig::parse(std::string_view text) {
  map_.clear();
  errors_.clear();
  std::size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = trimBlanks(text.substr(pos, end - pos));
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#' || line == "\x1a") continue;
    std::size_t eq = line.find('=');
    std::string name = eq == std::string_view::npos ? std::string() : normalName(line.substr(0, eq));
    if (name.empty()) {
      errors_.push_back("PORTS.CFG line " + std::to_string(lineNo) + ": not NAME=DEVICE");
      continue;
    }
    map_[name] = std::string(trimBlanks(line.substr(eq + 1)));
  }
  return errors_.empty();
}

bool PortsConfig::load(const Files& files) {
  auto text = files.readAll("PORTS.CFG");
  if (!text) {
    map_.clear();
    errors_.clear();
    return true;
  }
  return parse(*text);
}

namespace serial {

bool parseTimedLine(std::string_view line, double& seconds, std::string& text) {
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  std::size_t start = i;
  bool digits = false;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    ++i;
    digits = true;
  }
  if (i < line.size() && line[i] == '.') {
    ++i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      ++i;
      digits = true;
    }
  }
  if (!digits || (i < line.size() && line[i] != ' ')) return false;
  // strtod, not stod: a run of digits too long for a double gives infinity, not an exception.
  seconds = std::strtod(std::string(line.substr(start, i - start)).c_str(), nullptr);
  // One blank separates the time from the text; any further blanks belong to the text.
  text = i < line.size() ? unescapePortText(line.substr(i + 1)) : std::string();
  return true;
}

std::optional<std::filesystem::path> deviceFile(const Files& files, std::string_view name) {
  std::string_view n = trimBlanks(name);
  if (n.empty()) return std::nullopt;
  if (n.front() == '/') return std::filesystem::path(std::string(n));
  return files.resolve(n);
}

}  // namespace serial
