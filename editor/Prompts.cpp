/*
 * Shows the editor's prompts on fixed text rows and reads the answers by polling the keyboard,
 * idling while no key waits. Drawing goes through printAt, which keeps text on the screen. One-key
 * questions use row 43 and typed lines row 41, and both wipe their row and box once answered.
 * Angle and colour questions build on askLine and decode the text it returns.
 */
#include "editor/Prompts.h"

#include <cmath>

#include "editor/Editor.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// The one-row boxes: around row 43 and around row 41.
void rowBox(Editor& ed, int row, int colour) {
  // At 8 pixels a row, row 41 covers pixels 320-327, so 318-329 frames it two pixels clear. Any
  // row but 41 gets the frame of row 43.
  if (row == 41)
    ed.pf.screen.box(0, 318, 639, 329, colour);
  else
    ed.pf.screen.box(0, 334, 639, 345, colour);
}

}  // namespace

void printAt(Editor& ed, int row, int col, const std::string& text, int fg, int bg) {
  Framebuffer& s = ed.pf.screen;
  if (row < 1 || row > s.textRows() || col > Framebuffer::kColumns) return;
  if (col < 1) col = 1;
  s.color(fg, bg);
  s.locate(row, col);
  // Never past column 80: a write there would wrap onto the next row.
  s.print(left(text, Framebuffer::kColumns - col + 1));
  // Each call that draws leaves white on black behind, so a caller wanting other colours must pass
  // them every time.
  s.color(15, 0);
}

void showMessage(Editor& ed, int row, const std::string& text, int colour) {
  printAt(ed, row, 1, padTo(text, 80));
  ed.pf.screen.locate(row, std::min(80, static_cast<int>(text.size()) + 2));
  rowBox(ed, row, colour);
}

std::string waitKey(Editor& ed) {
  for (;;) {
    Key k = ed.pf.keyboard.inkey();
    // Longer strings are special keys, whose codes upper-casing could change.
    if (!k.empty()) return k.size() == 1 ? upper(k) : k;
    ed.pf.idle();
  }
}

std::string askKey(Editor& ed, const std::string& prompt) {
  std::string p = prompt == "HIT" ? "HIT any key to continue..." : prompt;
  printAt(ed, 43, 1, padTo(p, 80));
  printAt(ed, 43, static_cast<int>(p.size()) + 2, "? _");
  rowBox(ed, 43, 14);
  std::string k = waitKey(ed);
  showMessage(ed, 43, "", 0);
  return k;
}

std::string lineInput(Editor& ed, int row, int col) {
  Framebuffer& s = ed.pf.screen;
  col = std::min(col, Framebuffer::kColumns);
  const int width = Framebuffer::kColumns - col + 1;
  std::string text;
  s.locate(row, col);
  for (;;) {
    Key k = ed.pf.keyboard.inkey();
    if (k.empty()) {
      ed.pf.idle();
      continue;
    }
    if (k == "\r") break;
    // Special keys become 0 and so fail the test for printable characters; the unsigned cast keeps
    // codes above 127 from turning negative and failing it too.
    const auto c = k.size() == 1 ? static_cast<unsigned char>(k[0]) : 0;
    if (k == "\b") {
      if (!text.empty()) text.pop_back();
    } else if (k == "\x1b") {
      text.clear();
    } else if (c >= 32 && static_cast<int>(text.size()) < width) {
      text += k;
    } else {
      continue;
    }
    // Padding to the full width wipes characters that Backspace or Esc removed.
    printAt(ed, row, col, padTo(text, width));
    s.locate(row, std::min(80, col + static_cast<int>(text.size())));
  }
  return text;
}

std::string askLine(Editor& ed, const std::string& prompt) {
  printAt(ed, 41, 1, padTo(prompt, 80));
  rowBox(ed, 41, 14);
  std::string answer = upper(lineInput(ed, 41, static_cast<int>(prompt.size()) + 2));
  printAt(ed, 41, 1, std::string(80, ' '));
  rowBox(ed, 41, 0);
  return answer;
}

double angleAnswer(const std::string& answer, double value) {
  if (trim(answer).empty()) return value;
  std::size_t comma = answer.find(',');
  // A comma in first place has no degrees before it, so the whole answer is read as one number.
  if (comma != std::string::npos && comma >= 1) {
    double deg = ::value(answer.substr(0, comma));
    double min = ::value(answer.substr(comma + 1));
    // The sign of the degrees as typed: "-0,30" is half a degree south or east, "0,30" north or
    // west (the sign of a zero number would drop the minutes).
    double sign = trim(answer)[0] == '-' ? -1.0 : 1.0;
    // For "-77,30" this is -77 + -1 * 30 / 60 = -77.5.
    return deg + sign * min / 60.0;
  }
  return ::value(answer);
}

double askAngle(Editor& ed, const std::string& prompt, double value) {
  std::string a = askLine(ed, prompt + "(decimal or deg,min) [" + numberText(value, NumberForm::Text) + "]");
  return angleAnswer(a, value);
}

void beep(Editor& ed, int n) {
  if (!ed.st.sw.beepsOn) return;
  Sound& s = *ed.pf.sound;
  switch (n) {
    case 1: s.tone(1200, 1.5); break;
    case 2: s.tone(150, 3); break;
    case 3:
      s.tone(800, 4);
      s.tone(1500, 3);
      s.tone(500, 2);
      break;
    default: break;
  }
}

void clearTextScreen(Editor& ed, int fg, int bg) {
  Framebuffer& s = ed.pf.screen;
  // Text screens use page 0, so the map picture on page 1 survives them.
  s.setPages(0, 0);
  s.cls(bg);
  s.color(fg, bg);
  s.locate(1, 1);
  ed.view.mapPageShown = false;
}

int askFeatureColour(Editor& ed) {
  std::string strip;
  // Each number takes 5 columns, or 40 pixels, to match the swatches below: the 4 starts at pixel
  // 120 and its swatch at 136.
  for (int k = 1; k <= 15; ++k) strip += padTo(std::to_string(k), 2) + "   ";
  printAt(ed, 43, 1, padTo(strip, 80));
  for (int k = 0; k < 15; ++k) ed.pf.screen.fillBox(40 * k + 16, 335, 40 * k + 40, 349, k + 1);
  std::string a = askLine(ed, "Select color (4,7,10-Hwys 11-Water 12-Hwy 13-Spcl 14-City)");
  ed.pf.screen.fillBox(0, 335, 639, 349, 0);
  printAt(ed, 43, 1, std::string(80, ' '));
  float c = 0.0f;
  // Text that is no number, 0, 16 and fractions such as 4.5 all give 0.
  if (!readNumber(a, c) || c < 1.0f || c > 15.0f || c != std::floor(c)) return 0;
  return static_cast<int>(c);
}
