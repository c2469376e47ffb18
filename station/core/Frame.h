// The screen frame around every page: message areas with their outlines, the status and control
// lines, the one-key and one-line prompts, alert sounds, the channel-load notice, the 25/43-row
// toggle and the time stamps and row geometry they depend on.
#pragma once

#include <string>

struct Station;

// Time stamps and geometry.
void refreshTimeStamps(Station& st);
void setRowGeometry(Station& st);
void clearScreen(Station& st);

// Text at a text row and column (1-based) in the current colours; control characters from the
// air are shown as the PC's pictures of them, never acted on.
void printAt(Station& st, int row, int col, const std::string& text);
// A one-pixel underline below text row `row` from pixel x1 to x2.
void underlineRow(Station& st, int row, int x1, int x2, int colour);

// Message areas. An empty text with colour 0 clears the area.
void showTopBox(Station& st, const std::string& text, int colour);
void showTopRight(Station& st, const std::string& text, int colour);
void showInfoBox(Station& st, const std::string& text, int colour);
void showMessageLine(Station& st, const std::string& text, int colour);
void showBottomMessage(Station& st, const std::string& text, int colour);

void drawStatusLine(Station& st);
void drawControlLine(Station& st);
// The status line again where it is still showing (a value prompt or a page may cover it), for a
// field that changed while the station waits; the text cursor stays where it was.
void refreshStatusLine(Station& st);
std::string statusLineText(const Station& st);   // the text drawStatusLine prints
std::string controlLineText(Station& st);        // the text drawControlLine prints (may clear XMT)
// Whether new traffic and spots are announced in Morse (the control line's CW field).
bool cwAnnouncing(const Station& st);

// Prompts. Both block the loop while they wait (the prompt says so).
//
// Esc at a prompt abandons the command that asked. While a command runs from the keyboard
// (`CancelScope` is open) askLine, lineInput and the one-key menus throw PromptCancelled on Esc,
// and the key dispatcher catches it, so no caller goes on with a default or with what was half
// typed. Outside a command (start-up, first-run questions) Esc is an empty answer.
struct PromptCancelled {};
class CancelScope {
 public:
  explicit CancelScope(Station& st);
  ~CancelScope();
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;

 private:
  Station& st_;
};

// A one-key prompt: Enter (or 30 s without a key) is an empty answer; Esc cancels as above,
// except at a "H" notice, where it is just the key that continues.
void askKey(Station& st, std::string& answer, const std::string& text);
void askLine(Station& st, const std::string& text, float& value, std::string& answer);
void waitKey(Station& st, std::string& answer);
// Blocking line input on the screen from (row, col), starting with `text` shown: characters up
// to column 80 (printable ASCII only with `asciiOnly`), Backspace edits, Enter ends; Esc cancels
// (see above) and otherwise ends with an empty answer.
std::string lineInput(Station& st, int row, int col, std::string text = {}, bool asciiOnly = false);
void pauseSeconds(Station& st, float seconds);

void soundAlert(Station& st, int n);
void channelLoad(Station& st, float& lastTime, int& count);
void showResumed(Station& st);
void showStatusText(Station& st);
void showQsoHint(Station& st);
void toggleScreenRows(Station& st);
