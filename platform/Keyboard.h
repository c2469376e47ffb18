// The keyboard: PC keys, one at a time, never blocking.
//
// A key is a text of one character, or of two: character 0 followed by the BIOS scan code of an
// extended key ("H" up, "P" down, "K" left, "M" right, "I" PgUp, "Q" PgDn, "G" Home, "O" End,
// "R" Insert, "S" Delete, F1-F10 scan codes 59-68, Shift-F1.. 84.., Ctrl-F1.. 94.., Alt-F1.. 104..,
// Alt-letters their scan codes, Ctrl-PgUp 132, Ctrl-PgDn 118, and so on).
//
// Keys come from the window (the presenter pushes them) or from a key script, in the notation of
// the scenario runs: every character is one key press (a space is the space key), line ends are
// ignored, "{NAME}" is a named key ({ENTER} {ESC} {TAB} {BKSP} {UP} {DOWN} {LEFT} {RIGHT} {PGUP}
// {PGDN} {HOME} {END} {INS} {DEL} {F1}..{F10}, {CTRL-X}, {ALT-X}, {SHIFT-F1}, {CTRL-PGUP},
// {CTRL-PGDN}, {LBRACE}, {RBRACE}), and "{WAIT 2.5}" holds the next key back until 2.5 s have passed
// since the key before it was handed over (or since the start).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class Clock;

using Key = std::string;

Key extendedKey(int scanCode);  // "\0" + scan code

struct ScriptKey {
  Key key;
  double waitBefore = 0.0;  // seconds after the previous key was handed over
};

// Parses a key script; an unknown {NAME} is an error reported through `error` (and skipped).
std::vector<ScriptKey> parseKeyScript(std::string_view text, std::string* error = nullptr);
// The key's name in script notation (for logs and tests).
std::string keyName(const Key& k);

class Keyboard {
 public:
  // Keys typed ahead that wait to be read; push() drops keys beyond this.
  static constexpr std::size_t kTypeAhead = 256;
  void push(const Key& k);
  // Attach a script; its keys come after those already pushed. `clock` times the waits.
  void attachScript(std::vector<ScriptKey> keys, const Clock* clock);
  // The next key, or an empty text when none is waiting.
  Key inkey();
  bool pending() const;
  bool scriptDone() const { return script_.empty(); }
  // Seconds of the clock's elapsed() when the last key was handed over.
  double lastKeyTime() const { return lastHandOver_; }

 private:
  std::deque<Key> queue_;
  std::deque<ScriptKey> script_;
  const Clock* clock_ = nullptr;
  double lastHandOver_ = 0.0;
};
