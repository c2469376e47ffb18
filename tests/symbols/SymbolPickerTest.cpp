// The display-filter classes, the symbol picker and the shipped "system\Symbols.sys".
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/Errors.h"
#include "tests/symbols/SymbolTestSupport.h"

TEST(SymbolFilter, ClassesAndFilterTexts) {
  struct Case {
    const char* symbol;
    const char* filter;
    int colour;
    bool passes;
  };
  const Case cases[] = {
      // Digipeaters: "#&_W", but only "#" and "&" on the primary table.
      {"/#", "DoD", 15, true},   {"/&", "DoD", 15, true},  {"/_", "DoD", 15, false}, {"/W", "DoD", 15, false},
      {"\\_", "DoD", 15, true},  {"3W", "DoD", 15, true},  {"S#", "DoD", 15, true},  {"/r", "DoD", 15, false},
      // Mobiles differ by table.
      {"/>", "DoM", 15, true},   {"/k", "DoM", 15, true},  {"/[", "DoM", 15, true},  {"//", "DoM", 15, true},
      {"\\>", "DoM", 15, true},  {"5n", "DoM", 15, true},  {"\\0", "DoM", 15, true}, {"/0", "DoM", 15, false},
      {"\\k", "DoM", 15, false}, {"/-", "DoM", 15, false},
      // Weather on any table.
      {"/_", "DoW", 15, true},   {"\\_", "DoW", 15, true}, {"/\"", "DoW", 15, true}, {"\\t", "DoW", 15, true},
      {"/{", "DoW", 15, true},   {"/>", "DoW", 15, false}, {"/#", "DoW", 15, false},
      // Mobile or weather.
      {"/>", "DoN", 15, true},   {"/_", "DoN", 15, true},  {"/#", "DoN", 15, false},
      // Not old.
      {"/#", "DoL", 12, true},   {"/#", "DoL", 8, false},
      // One symbol.
      {"/>", "/>", 8, true},     {"\\>", "/>", 15, false}, {"/>", ">/", 15, false},
      // Anything else passes nothing.
      {"/>", "", 15, false},     {"/>", "DoX", 15, false}, {"/>", "/", 15, false},  {"", "DoM", 15, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(symbolFilterMatch(c.symbol, c.filter, c.colour), c.passes) << c.symbol << " " << c.filter;
}

namespace {

// A small names file: C has three choices, T two; "xbad" never lists (no capital third character).
const char* kNames =
    "/>Car\r\n/kTruck\r\n\\>Car, numbered\r\n/uTruck (18-wheeler)\r\n/CCanoe\r\nxbad\r\n/\r\n";

struct PickerStation : SymbolStation {
  PickerStation() { dir.write("SYSTEM/Symbols.sys", kNames); }
  std::pair<bool, std::string> pick(const std::string& keys) {
    this->keys(keys);
    std::string result = "kept";
    bool ok = pickSymbol(*st, result);
    return {ok, result};
  }
};

}  // namespace

TEST(SymbolPicker, ChoosesByLetterThenNumber) {
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"C1", true, "/>"},
      {"c3", true, "/C"},                       // the letter is upper-cased
      {"C2{ENTER}", true, "\\>"},               // an overlay shape: no overlay given
      {"C25", true, "5>"},                      // ... a digit laid over it
      {"C2k", true, "K>"},                      // ... a letter (upper-cased)
      {"C2*", true, "\\>"},                     // ... not an overlay character
      {"{ENTER}", false, "kept"},               // an empty answer cancels at once
      {"C{ENTER}", false, "kept"},              // ... also at the choice
      {"QT2", true, "/u"},                      // nothing under Q: asked again, T taken as the letter
      {"C9T1", true, "/k"},                     // 9 is out of range: the first-letter question again
      {"C0T1", true, "/k"},                     // so is 0
      {"CT1", true, "/k"},                      // a new letter at the choice lists that letter
      {"X{ENTER}", false, "kept"},              // "xbad" is not listed under X
  };
  for (auto [keys, ok, symbol] : cases) {
    PickerStation t;
    auto [gotOk, got] = t.pick(keys);
    EXPECT_EQ(gotOk, ok) << keys;
    EXPECT_EQ(got, symbol) << keys;
  }
}

TEST(SymbolPicker, ChoiceListAndItsPrompt) {
  PickerStation t;
  loadSymbolNames(*t.st);
  std::vector<int> choices;
  EXPECT_EQ(symbolChoicePrompt(t.st->symbols, 'C', choices), "Select: 1.Car  2.Car, numbered  3.Canoe ");
  EXPECT_EQ(choices, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(symbolChoicePrompt(t.st->symbols, 'Q', choices), "Select:");
  EXPECT_TRUE(choices.empty());

  // More than six choices: the list alone.
  std::string many;
  for (int i = 0; i < 8; ++i) many += "/" + std::string(1, static_cast<char>('a' + i)) + "Name" + std::to_string(i) + "\n";
  t.dir.write("SYSTEM/Symbols.sys", many);
  t.st->symbols.symbolNames[0].clear();
  loadSymbolNames(*t.st);
  std::string prompt = symbolChoicePrompt(t.st->symbols, 'N', choices);
  EXPECT_EQ(prompt.substr(0, 16), " 1.Name0  2.Name");
  EXPECT_EQ(choices.size(), 8u);
}

TEST(SymbolPicker, NamesAreReadOnceAndAMissingFileIsRetried) {
  PickerStation t;
  std::filesystem::remove(t.dir / "SYSTEM" / "Symbols.sys");
  t.keys("C1");
  std::string result = "kept";
  try {
    pickSymbol(*t.st, result);
    ADD_FAILURE() << "a missing names file is an error";
  } catch (const TrappedError& e) {
    EXPECT_EQ(e.code, errFileNotFound);
  }
  EXPECT_EQ(t.st->core.errorSite, "Cant find SYSTEM\\SYMBOLS.SYS");
  EXPECT_NE(t.st->symbols.symbolNames[0], "//None");
  EXPECT_EQ(result, "kept");

  t.dir.write("SYSTEM/Symbols.sys", kNames);
  auto [ok, got] = t.pick("C1");
  EXPECT_TRUE(ok);
  EXPECT_EQ(got, "/>");
  EXPECT_EQ(t.st->symbols.symbolNames[0], "//None");
  // Loaded once: a changed file is not read again in this run.
  t.dir.write("SYSTEM/Symbols.sys", "/_Weather\r\n");
  EXPECT_EQ(t.pick("C1").second, "/>");

  // At most 130 names.
  PickerStation big;
  std::string lines;
  for (int i = 0; i < 140; ++i) lines += "/aA" + std::to_string(i) + "\n";
  big.dir.write("SYSTEM/Symbols.sys", lines);
  loadSymbolNames(*big.st);
  EXPECT_EQ(big.st->symbols.symbolNamesRead, kSymbolNameCount);
  EXPECT_EQ(big.st->symbols.symbolNames[130], "/aA129");
}

TEST(SymbolPicker, ShippedNamesFileCoversBothTablesAndEveryNameCanBePicked) {
  SymbolStation t;
  loadSymbolNames(*t.st);
  const SymbolState& s = t.st->symbols;
  ASSERT_GT(s.symbolNamesRead, 100);
  EXPECT_LE(s.symbolNamesRead, kSymbolNameCount);
  std::set<std::string> symbols;
  std::map<char, int> perLetter;
  int primary = 0, alternate = 0;
  for (int i = 1; i <= s.symbolNamesRead; ++i) {
    const std::string& line = s.symbolNames[i];
    ASSERT_GE(line.size(), 3u) << i;
    EXPECT_TRUE(line[0] == '/' || line[0] == '\\') << line;
    EXPECT_GE(line[1], '!') << line;
    EXPECT_LE(line[1], '}') << line;
    EXPECT_TRUE(line[2] >= 'A' && line[2] <= 'Z') << line;  // listed under its first letter
    EXPECT_TRUE(symbols.insert(line.substr(0, 2)).second) << "twice: " << line;
    ++perLetter[line[2]];
    (line[0] == '/' ? primary : alternate)++;
  }
  // A single key takes the choice, so no letter may have more than nine names.
  for (auto [letter, n] : perLetter) EXPECT_LE(n, 9) << letter;
  EXPECT_GT(primary, 50);
  EXPECT_GT(alternate, 50);
  for (const char* sym : {"/>", "/_", "/#", "\\>", "\\l", "\\#", "/-", "\\U"}) EXPECT_TRUE(symbols.count(sym)) << sym;

  // The area symbol is listed under A.
  std::vector<int> choices;
  std::string prompt = symbolChoicePrompt(s, 'A', choices);
  EXPECT_NE(prompt.find("Area"), std::string::npos);
}
