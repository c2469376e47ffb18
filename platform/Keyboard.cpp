// PC keys, the key-script notation and the keyboard queue.
//
// A key is what the PC's keyboard services handed a program: one character, or character 0 and
// the BIOS scan code for the keys without a character (cursor block, function keys and their
// Shift, Ctrl and Alt forms, Alt-letters). The key script writes these as "{NAME}" so that a
// scenario can be typed as text: "P{F3}{PGDN}{ENTER}{WAIT 2.5}". Names are read without regard
// to case; "{" itself is "{LBRACE}". A script key waits until its delay has passed since the key
// before it was handed over, measured on the clock's elapsed() (the manual clock in scenario
// runs, so the timing is the same on every run).
#include "platform/Keyboard.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/Clock.h"

Key extendedKey(int scanCode) {
  Key k(1, '\0');
  k.push_back(static_cast<char>(scanCode));
  return k;
}

namespace {

std::string upperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// Scan codes of the letter keys, the order of the PC keyboard's rows.
int letterScanCode(char letter) {
  static const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int kFirst[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; kRows[r][i]; ++i)
      if (kRows[r][i] == letter) return kFirst[r] + i;
  return -1;
}

// The fixed names (besides F-keys, CTRL-letter and ALT-letter, which are built by rule).
const std::map<std::string, Key>& namedKeys() {
  static const std::map<std::string, Key> kNames = [] {
    std::map<std::string, Key> m;
    m["ENTER"] = "\r";
    m["ESC"] = "\x1b";
    m["TAB"] = "\t";
    m["BKSP"] = "\b";
    m["SPACE"] = " ";
    m["LBRACE"] = "{";
    m["RBRACE"] = "}";
    m["UP"] = extendedKey(72);
    m["DOWN"] = extendedKey(80);
    m["LEFT"] = extendedKey(75);
    m["RIGHT"] = extendedKey(77);
    m["PGUP"] = extendedKey(73);
    m["PGDN"] = extendedKey(81);
    m["HOME"] = extendedKey(71);
    m["END"] = extendedKey(79);
    m["INS"] = extendedKey(82);
    m["DEL"] = extendedKey(83);
    m["SHIFT-TAB"] = extendedKey(15);
    m["CTRL-LEFT"] = extendedKey(115);
    m["CTRL-RIGHT"] = extendedKey(116);
    m["CTRL-END"] = extendedKey(117);
    m["CTRL-PGDN"] = extendedKey(118);
    m["CTRL-HOME"] = extendedKey(119);
    m["CTRL-PGUP"] = extendedKey(132);
    for (int i = 1; i <= 10; ++i) {
      std::string n = "F" + std::to_string(i);
      m[n] = extendedKey(58 + i);
      m["SHIFT-" + n] = extendedKey(83 + i);
      m["CTRL-" + n] = extendedKey(93 + i);
      m["ALT-" + n] = extendedKey(103 + i);
    }
    // Alt and the top-row digits 1..9, 0: scan codes 120..129.
    for (int i = 0; i < 10; ++i) m[std::string("ALT-") + static_cast<char>('0' + (i + 1) % 10)] = extendedKey(120 + i);
    for (char c = 'A'; c <= 'Z'; ++c) {
      m[std::string("CTRL-") + c] = std::string(1, static_cast<char>(c - 'A' + 1));
      m[std::string("ALT-") + c] = extendedKey(letterScanCode(c));
    }
    return m;
  }();
  return kNames;
}

bool parseWait(std::string_view arg, double& seconds) {
  std::string s(arg);
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !(v >= 0.0) || v > 1e7) return false;
  seconds = v;
  return true;
}

void addError(std::string* error, const std::string& what) {
  if (!error) return;
  if (!error->empty()) *error += "; ";
  *error += what;
}

}  // namespace

std::vector<ScriptKey> parseKeyScript(std::string_view text, std::string* error) {
  std::vector<ScriptKey> keys;
  double wait = 0.0;
  auto add = [&](Key k) {
    keys.push_back({std::move(k), wait});
    wait = 0.0;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '{') {
      add(Key(1, c));
      ++i;
      continue;
    }
    std::size_t close = text.find('}', i + 1);
    std::size_t nextOpen = text.find('{', i + 1);
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      // A lone "{": taken as the key itself, so that the keys after it are not lost.
      addError(error, "unclosed { at offset " + std::to_string(i));
      add("{");
      ++i;
      continue;
    }
    std::string_view inner = text.substr(i + 1, close - i - 1);
    std::string name = upperAscii(inner);
    i = close + 1;
    if (name.rfind("WAIT", 0) == 0 && (name.size() == 4 || name[4] == ' ')) {
      double s = 0.0;
      if (parseWait(name.substr(4), s))
        wait += s;
      else
        addError(error, "bad wait {" + std::string(inner) + "}");
      continue;
    }
    if (name.rfind("SCAN ", 0) == 0) {  // {SCAN n}: any extended key by its code (keyName's form)
      char* end = nullptr;
      std::string num = name.substr(5);
      long v = std::strtol(num.c_str(), &end, 10);
      if (!num.empty() && *end == '\0' && v > 0 && v < 256) {
        add(extendedKey(static_cast<int>(v)));
        continue;
      }
    }
    if (name.size() == 6 && name.rfind("CHR ", 0) == 0 && std::isxdigit(static_cast<unsigned char>(name[4])) &&
        std::isxdigit(static_cast<unsigned char>(name[5]))) {  // {CHR 1F}: any one character
      add(Key(1, static_cast<char>(std::strtol(name.substr(4).c_str(), nullptr, 16))));
      continue;
    }
    auto it = namedKeys().find(name);
    if (it == namedKeys().end()) {
      addError(error, "unknown key {" + std::string(inner) + "}");
      continue;
    }
    add(it->second);
  }
  // A wait after the last key holds back nothing and is dropped.
  return keys;
}

std::string keyName(const Key& k) {
  if (k.empty()) return {};
  if (k.size() == 1) {
    unsigned char c = static_cast<unsigned char>(k[0]);
    switch (c) {
      case '\r': return "{ENTER}";
      case 0x1b: return "{ESC}";
      case '\t': return "{TAB}";
      case '\b': return "{BKSP}";
      case '{': return "{LBRACE}";
      case '}': return "{RBRACE}";
      default: break;
    }
    if (c >= 1 && c <= 26) return std::string("{CTRL-") + static_cast<char>('A' + c - 1) + "}";
    if (c < 32 || c >= 127) {
      static const char* kHex = "0123456789ABCDEF";
      return std::string("{CHR ") + kHex[c >> 4] + kHex[c & 15] + "}";
    }
    return k;
  }
  if (k.size() == 2 && k[0] == '\0') {
    // The fixed names, preferring the plain forms.
    static const std::map<int, std::string> kByCode = [] {
      std::map<int, std::string> m;
      for (const auto& [name, key] : namedKeys())
        if (key.size() == 2) {
          int code = static_cast<unsigned char>(key[1]);
          m.emplace(code, name);
        }
      return m;
    }();
    int code = static_cast<unsigned char>(k[1]);
    auto it = kByCode.find(code);
    if (it != kByCode.end()) return "{" + it->second + "}";
    return "{SCAN " + std::to_string(code) + "}";
  }
  std::string out;
  for (char c : k) out += keyName(Key(1, c));
  return out;
}

void Keyboard::push(const Key& k) {
  // Type-ahead is bounded, as a PC's keyboard buffer is: keys typed beyond it while the program
  // is busy are dropped (a held key cannot grow the queue for ever).
  if (!k.empty() && queue_.size() < kTypeAhead) queue_.push_back(k);
}

void Keyboard::attachScript(std::vector<ScriptKey> keys, const Clock* clock) {
  for (auto& k : keys) script_.push_back(std::move(k));
  clock_ = clock;
}

Key Keyboard::inkey() {
  double now = clock_ ? clock_->elapsed() : 0.0;
  if (!queue_.empty()) {
    Key k = std::move(queue_.front());
    queue_.pop_front();
    lastHandOver_ = now;
    return k;
  }
  if (script_.empty()) return {};
  // A small tolerance so that a wait of 2.5 s is met by the 250th step of 10 ms.
  if (clock_ && now - lastHandOver_ + 1e-9 < script_.front().waitBefore) return {};
  Key k = std::move(script_.front().key);
  script_.pop_front();
  lastHandOver_ = now;
  return k;
}

bool Keyboard::pending() const {
  if (!queue_.empty()) return true;
  if (script_.empty()) return false;
  if (!clock_) return true;
  return clock_->elapsed() - lastHandOver_ + 1e-9 >= script_.front().waitBefore;
}
