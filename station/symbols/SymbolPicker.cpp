// The symbol classes of the display filter, the overlay characters and symbol names read from
// the SYSTEM files, the interactive symbol picker and the chart of both tables.
#include <cmath>
#include <string>

#include "platform/Errors.h"
#include "platform/Framebuffer.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/symbols/Symbols.h"

namespace {

// Decides whether a symbol passes the display filter, loads overlay glyphs and symbol names into
// the station's symbol state, and lets the operator pick a symbol or see a chart of both tables. A
// symbol is a table character followed by a symbol character, and the filter classes test those
// two. Picking loads the names first, then turns a typed letter into a numbered list and the typed
// number back into a symbol.
bool oneOf(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// A missing character reads as a blank, which is in none of the class sets, so an empty or
// one-character symbol belongs to no class.
char tabOf(std::string_view symbol) { return symbol.size() > 0 ? symbol[0] : ' '; }
char symOf(std::string_view symbol) { return symbol.size() > 1 ? symbol[1] : ' '; }

}  // namespace

bool isDigipeaterSymbol(std::string_view symbol) {
  char tab = tabOf(symbol), sym = symOf(symbol);
  // A table other than '/' takes the second set, so the overlay symbol "3#" counts just like "\#".
  return tab == '/' ? oneOf("#&", sym) : oneOf("#&_W", sym);
}

bool isMobileSymbol(std::string_view symbol) {
  char tab = tabOf(symbol), sym = symOf(symbol);
  return tab == '/' ? oneOf("'<=>/COPRSUXY[^abefgjkpsuv", sym) : oneOf("0>AS^nsuv", sym);
}

bool isWeatherSymbol(std::string_view symbol) { return oneOf("\"$(*:<@BDEFGHIJTW_egptw{", symOf(symbol)); }

bool symbolFilterMatch(std::string_view symbol, std::string_view filterText, int colour) {
  if (filterText == "DoD") return isDigipeaterSymbol(symbol);
  if (filterText == "DoW") return isWeatherSymbol(symbol);
  if (filterText == "DoM") return isMobileSymbol(symbol);
  if (filterText == "DoN") return isMobileSymbol(symbol) || isWeatherSymbol(symbol);
  if (filterText == "DoL") return colour != 8;
  if (filterText.size() == 2) return symbol.size() >= 2 && symbol.substr(0, 2) == filterText;
  return false;
}

bool loadOverlayGlyphs(Station& st) {
  auto& glyphs = st.symbols.overlayGlyphs;
  // Clearing first leaves empty glyphs when the file can't be read or has too few lines.
  for (auto& g : glyphs) g.clear();
  auto lines = st.pf.files.readLines("SYSTEM\\CHARS.SYS");
  if (!lines) return false;
  for (int i = 0; i < kOverlayGlyphCount && i < static_cast<int>(lines->size()); ++i)
    glyphs[i] = left((*lines)[i], static_cast<int>(kMaxGlyphLength));
  return true;
}

void loadSymbolNames(Station& st) {
  SymbolState& s = st.symbols;
  // Slot 0 marks a finished load, and names start at slot 1. The mark is set last, so a load that
  // throws is tried again next time.
  if (s.symbolNames[0] == "//None") return;
  showBottomMessage(st, "Loading SYM table...", 13);
  auto lines = st.pf.files.readLines("system\\Symbols.sys");
  if (!lines) throw TrappedError(errFileNotFound, "Cant find SYSTEM\\SYMBOLS.SYS");
  int n = 0;
  for (const std::string& line : *lines) {
    if (n >= kSymbolNameCount) break;
    s.symbolNames[++n] = left(line, Framebuffer::kColumns);
  }
  for (int i = n + 1; i <= kSymbolNameCount; ++i) s.symbolNames[i].clear();
  s.symbolNamesRead = n;
  s.symbolNames[0] = "//None";
}

std::string symbolChoicePrompt(const SymbolState& names, char letter, std::vector<int>& choices) {
  choices.clear();
  std::string list;
  char first = upper(std::string(1, letter))[0];
  for (int i = 1; i <= names.symbolNamesRead && letter != '\0'; ++i) {
    const std::string& name = names.symbolNames[i];
    // A line holds table, symbol, then name: "/-House" is found by its 'H' and listed as " 1.House
    // ". Skipping shorter lines also guarantees pickSymbol the two leading characters.
    if (name.size() < 3 || name[2] != first) continue;
    choices.push_back(i);
    list += " " + std::to_string(choices.size()) + "." + name.substr(2) + " ";
  }
  return choices.size() > 6 ? list : "Select:" + list;
}

bool pickSymbol(Station& st, std::string& result) {
  st.core.errorSite = "Cant find SYSTEM\\SYMBOLS.SYS";
  loadSymbolNames(st);
  const SymbolState& s = st.symbols;

  std::string entry = "?";
  std::vector<int> choices;
  for (;;) {
    // The initial "?" sorts below "A", so the letter is asked for first. A number outside the list
    // comes back here too, while a new letter builds a new list at once.
    if (entry < "A" || entry > "z")
      askKey(st, entry, "Enter first letter of Symbol name until found.  Then select choice");
    std::string prompt = symbolChoicePrompt(s, entry.empty() ? '\0' : entry[0], choices);
    if (!entry.empty()) askKey(st, entry, prompt);
    if (entry.empty()) break;
    float v = value(entry);
    if (v >= 1 && v <= static_cast<float>(choices.size())) break;
  }
  if (entry.empty()) return false;

  // The list counts from 1 and the vector from 0, so a typed 2 takes choices[1].
  const std::string& name = s.symbolNames[choices[static_cast<std::size_t>(value(entry)) - 1]];
  char tab = name[0], sym = name[1];
  // These ten characters are the Group 1 shapes. An answer other than one digit or capital keeps
  // the '\' table.
  if (tab == '\\' && oneOf("#&0>A^nsuv", sym)) {
    std::string answer;
    askKey(st, answer, "Enter AlphaNumeric overlay character");
    if (answer.size() == 1 && ((answer[0] >= '0' && answer[0] <= '9') || (answer[0] >= 'A' && answer[0] <= 'Z')))
      tab = answer[0];
  }
  result = std::string(1, tab) + sym;
  return true;
}

void showSymbolChart(Station& st) {
  Framebuffer& fb = st.pf.screen;
  const CoreState& core = st.core;
  clearScreen(st);
  st.symbols.chartShift = 1 - st.symbols.chartShift;
  const int s = st.symbols.chartShift;
  const float vs = core.verticalScale;
  int j = 0, k = 0;
  fb.color(15, 0);
  for (int c = 32; c <= 125; ++c) {
    // Columns 0 to 8 fit, since 72 * 9 = 648 exceeds 590, so the 94 characters take eleven rows,
    // the last with four pairs.
    if (72 * j > 590) {
      j = 0;
      ++k;
    }
    const char ch = static_cast<char>(c);
    std::string leftSym = std::string("/") + ch;
    std::string rightSym = std::string(oneOf("#&>0Ansuv^", ch) ? "3" : "\\") + ch;
    float x = 21.0f + s + 72.0f * j;
    float y = 14.0f * vs + 8 + s + 28.0f * vs * k;
    if (ch == 'l') x += 8, y += 8;
    drawSymbol(st, leftSym, 0, 0, x, y, 14, 0);
    drawSymbol(st, rightSym, 0, 0, x + 20, y, 14, 0);
    // The label follows its pair's pixel row (28 x VerticalScale apart), also on a 200-line
    // screen where a text row is 8 pixels.
    printAt(st, static_cast<int>(2 + roundEven(k * 28.0 * vs / core.cellHeight)), 1 + 9 * j, std::string(1, ch));
    ++j;
  }
  printAt(st, static_cast<int>(roundEven(0.88 * core.screenRows)), 37, "Table [/] for left one, Table [\\] for right");
}
