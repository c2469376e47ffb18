/*
 * These tests turn key scripts into key codes and play them through a Keyboard against a manual
 * clock. parseKeyScript yields keys with the seconds to wait before each, and keyName turns a key
 * back into script text, so the two are checked against each other. On the Keyboard, pushed keys
 * are read before script keys, and a script wait runs from the last key handed over. Time moves
 * only when a test advances the clock, which makes the step counts exact.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Keyboard.h"

namespace {

// The bar after each name shows where one key ends, so a wrong split cannot pass as the right
// text.
std::string joinNames(const std::vector<ScriptKey>& keys) {
  std::string s;
  for (const auto& k : keys) s += keyName(k.key) + "|";
  return s;
}

TEST(KeyScriptParse, NamedKeysGiveTheirPcCodes) {
  using namespace std::string_literals;
  // Extended keys begin with a NUL byte, so their rows use the s suffix; as a plain C string "\0H"
  // would end at once and give an empty key.
  struct Case {
    const char* script;
    std::vector<Key> keys;
  } cases[] = {
      {"ab 1", {"a", "b", " ", "1"}},
      {"P\r\nX\n", {"P", "X"}},
      {"{ENTER}{ESC}{TAB}{BKSP}", {"\r", "\x1b", "\t", "\b"}},
      {"{UP}{DOWN}{LEFT}{RIGHT}", {"\0H"s, "\0P"s, "\0K"s, "\0M"s}},
      {"{PGUP}{PGDN}{HOME}{END}{INS}{DEL}", {"\0I"s, "\0Q"s, "\0G"s, "\0O"s, "\0R"s, "\0S"s}},
      {"{F1}{F10}", {extendedKey(59), extendedKey(68)}},
      {"{SHIFT-F1}{SHIFT-F10}", {extendedKey(84), extendedKey(93)}},
      {"{CTRL-F1}{CTRL-F10}", {extendedKey(94), extendedKey(103)}},
      {"{ALT-F1}{ALT-F10}", {extendedKey(104), extendedKey(113)}},
      {"{CTRL-A}{CTRL-P}{CTRL-Z}", {"\x01", "\x10", "\x1a"}},
      {"{ALT-Q}{ALT-P}{ALT-A}{ALT-L}{ALT-Z}{ALT-M}{ALT-X}",
       {extendedKey(16), extendedKey(25), extendedKey(30), extendedKey(38), extendedKey(44), extendedKey(50),
        extendedKey(45)}},
      {"{CTRL-PGUP}{CTRL-PGDN}", {extendedKey(132), extendedKey(118)}},
      {"{LBRACE}x{RBRACE}", {"{", "x", "}"}},
      {"{enter}{f3}{alt-x}", {"\r", extendedKey(61), extendedKey(45)}},
      {"}", {"}"}},
  };
  for (const auto& c : cases) {
    std::string err;
    auto keys = parseKeyScript(c.script, &err);
    EXPECT_EQ(err, "") << c.script;
    ASSERT_EQ(keys.size(), c.keys.size()) << c.script;
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].key, c.keys[i]) << c.script << " #" << i;
  }
}

TEST(KeyScriptParse, WaitsAttachToTheNextKeyAndAddUp) {
  // The two waits before "c" add up, 1 + 0.5 = 1.5, and "a" has none in front of it.
  auto keys = parseKeyScript("a{WAIT 2.5}b{WAIT 1}{WAIT 0.5}c{WAIT 9}");
  ASSERT_EQ(keys.size(), 3u);  // a trailing wait holds back nothing
  EXPECT_EQ(keys[0].waitBefore, 0.0);
  EXPECT_EQ(keys[1].waitBefore, 2.5);
  EXPECT_EQ(keys[2].waitBefore, 1.5);
}

TEST(KeyScriptParse, BadNamesAreReportedAndSkipped) {
  struct Case {
    const char* script;
    const char* keys;  // key names joined
  } cases[] = {
      {"a{BOGUS}b", "a|b|"},
      {"a{WAIT x}b", "a|b|"},
      {"a{WAIT -1}b", "a|b|"},
      {"a{F11}b", "a|b|"},
      {"a{ENTER", "a|{LBRACE}|E|N|T|E|R|"},  // a lone "{" is the key, nothing after it is lost
      {"{CTRL-}", ""},
  };
  // Both sides are checked for every row: the error text must be set, and the good keys around the
  // bad name must survive.
  for (const auto& c : cases) {
    std::string err;
    auto keys = parseKeyScript(c.script, &err);
    EXPECT_NE(err, "") << c.script;
    EXPECT_EQ(joinNames(keys), c.keys) << c.script;
  }
}

TEST(KeyScriptParse, KeyNamesReadBack) {
  const char* script = "aZ {ENTER}{ESC}{UP}{F7}{SHIFT-F2}{CTRL-F3}{ALT-F4}{CTRL-Q}{ALT-K}{CTRL-PGUP}{LBRACE}{DEL}";
  auto keys = parseKeyScript(script);
  std::string back;
  for (const auto& k : keys) back += keyName(k.key);
  EXPECT_EQ(back, script);
  // Codes without a name of their own get a numeric form, decimal for SCAN and hexadecimal for
  // CHR, which the parser accepts again.
  EXPECT_EQ(keyName(extendedKey(200)), "{SCAN 200}");
  EXPECT_EQ(parseKeyScript("{SCAN 200}").at(0).key, extendedKey(200));
  EXPECT_EQ(keyName(std::string(1, '\x7f')), "{CHR 7F}");
  EXPECT_EQ(parseKeyScript("{CHR 7F}").at(0).key, std::string(1, '\x7f'));
}

TEST(KeyScriptKeyboard, ScriptKeysWaitOnTheClockSinceTheLastHandOver) {
  auto clock = makeManualClock(std::string("2026-01-15 12:00:00"));
  Keyboard kb;
  kb.attachScript(parseKeyScript("{WAIT 1}a{WAIT 2.5}bc"), clock.get());
  EXPECT_EQ(kb.inkey(), "");  // 1 s from the start
  EXPECT_FALSE(kb.pending());
  int steps = 0;
  // pending() looks without taking the key, so "a" is still there to be read late, at 1.5 s.
  while (!kb.pending()) {
    clock->advance(0.01);
    ++steps;
  }
  EXPECT_EQ(steps, 100);
  // The program reads late: the next wait counts from this hand-over, not from when it was due.
  for (int i = 0; i < 50; ++i) clock->advance(0.01);
  EXPECT_EQ(kb.inkey(), "a");
  EXPECT_DOUBLE_EQ(kb.lastKeyTime(), 1.5);
  steps = 0;
  // inkey() takes the key in the loop condition, so this loop itself consumes "b". It is due 2.5 s
  // after the read at 1.5 s, which is 250 steps; counted from the due time of "a" it would be only
  // 200.
  while (kb.inkey().empty()) {
    clock->advance(0.01);
    ++steps;
  }
  EXPECT_EQ(steps, 250);
  EXPECT_EQ(kb.inkey(), "c");  // no wait: handed over at once
  EXPECT_TRUE(kb.scriptDone());
  EXPECT_EQ(kb.inkey(), "");
}

TEST(KeyScriptKeyboard, PushedKeysComeFirstAndCountAsHandOvers) {
  auto clock = makeManualClock(std::string("2026-01-15 12:00:00"));
  Keyboard kb;
  kb.push("x");
  // An empty push must not take a place in the queue, or it would be read as "no key" after "x".
  kb.push("");  // nothing
  kb.attachScript(parseKeyScript("{WAIT 1}y"), clock.get());
  clock->advance(0.5);
  EXPECT_TRUE(kb.pending());
  EXPECT_EQ(kb.inkey(), "x");
  clock->advance(0.6);  // 1.1 s from the start, but only 0.6 s since "x"
  EXPECT_EQ(kb.inkey(), "");
  // Now 0.6 + 0.4 = 1 s has passed since "x" was read, so the wait is over.
  clock->advance(0.4);
  EXPECT_EQ(kb.inkey(), "y");
  EXPECT_FALSE(kb.pending());

  // A held key while nothing reads the keyboard fills the type-ahead and no more.
  for (std::size_t i = 0; i < 3 * Keyboard::kTypeAhead; ++i) kb.push("z");
  // Three times the limit was pushed. The loop stops at the first empty read, so the count is what
  // the queue really kept.
  std::size_t read = 0;
  while (kb.inkey() == "z") ++read;
  EXPECT_EQ(read, Keyboard::kTypeAhead);
}

}  // namespace
