// The screen frame: time stamps, row geometry, the message areas, the status and control lines,
// prompts, alert sounds and the channel-load notice.
#include "station/core/Frame.h"

#include <algorithm>
#include <cmath>

#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end of the year. 1970-01-01 thus
  // becomes year 1969, era 4, year 369 of the era, day 306 of the year: 584388 + 135080 - 719468 =
  // 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  // Integer division rounds toward zero, so a negative day number is first moved down by 146096 to
  // land in the era before.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // Takes the leap days out of the day count before dividing by 365; otherwise the last days of an
  // era would spill into a later year.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month 0 is March, so 10 and 11 are January and February, which belong to the next civil year.
  // Day 306 gives month 10, hence January, and day 306 - 306 + 1 = 1.
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Exactly two digits for any value, so the stamps built from it keep their width: 7 gives "07",
// 105 gives "05" and -1 gives "99".
std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", ((v % 100) + 100) % 100);
  return b;
}

int rows(const Station& st) { return st.core.screenRows; }
// Text row n covers the pixel lines cell * (n - 1) to cell * n - 1; the box coordinates in this
// file are built on that.
int cell(const Station& st) { return static_cast<int>(st.core.cellHeight); }

// Writes an area: the text padded/cut to its width at (row, col), then the outline. The text
// and the blanks after it are printed apart, so no padded copy is made for every message.
void area(Station& st, int row, int col, int width, const std::string& text, int x1, int y1, int x2, int y2,
          int colour, bool outline = true) {
  Framebuffer& s = st.pf.screen;
  // A row or column off the screen drops the text only; the outline is still drawn.
  if (row >= 1 && row <= s.textRows() && col >= 1 && col <= Framebuffer::kColumns) {
    static const std::string kBlanks(Framebuffer::kColumns, ' ');
    // The room is the smaller of the width and the columns left: at column 54 at most 27
    // characters fit. The blanks fill the remainder, so a shorter message wipes out a longer one
    // before it.
    const std::size_t room = static_cast<std::size_t>(std::clamp(width, 0, Framebuffer::kColumns - col + 1));
    const std::string_view shown = std::string_view(text).substr(0, room);
    s.locate(row, col);
    s.print(shown);
    s.print(std::string_view(kBlanks).substr(0, room - shown.size()));
  }
  if (outline && !st.core.screenOff) s.box(x1, y1, x2, y2, colour);
}

}  // namespace

// Builds the DDHHMM stamps from one clock reading, so the local and UTC forms belong to the same
// moment.
void refreshTimeStamps(Station& st) {
  DateTime now = st.pf.clock->now();
  st.core.localStamp = two(now.day) + two(now.hour) + two(now.minute);
  int day = now.day, hour = now.hour;
  if (!st.cfg.pcClockUtc) {
    // Real calendar arithmetic: the local minute of the day moved by the zone, across days,
    // months and leap years.
    long minutes = daysFromCivil(now.year, now.month, now.day) * 1440L + now.hour * 60L + now.minute;
    // The zone is hours ahead of UTC, hence the subtraction. With -5, 22:30 on 31 January moves on
    // by 300 minutes to 03:30 on 1 February, stamp "010330z". Rounding to whole minutes keeps
    // half-hour zones: 5.5 is 330.
    minutes -= static_cast<long>(std::lround(st.cfg.timeZone * 60.0f));
    // Rounds down also before 1970, which keeps the minute of the day within 0 to 1439: minute -1
    // is day -1, minute 1439.
    long days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    long inDay = minutes - days * 1440;
    int y, m, d;
    civilFromDays(days, y, m, d);
    day = d;
    hour = static_cast<int>(inDay / 60);
    int minute = static_cast<int>(inDay % 60);
    st.core.utcStamp = two(day) + two(hour) + two(minute) + "z";
  } else {
    st.core.utcStamp = st.core.localStamp + "z";
  }
  st.core.utcHour = static_cast<float>(hour);
  st.core.localStampSp = st.core.localStamp + " ";
}

// Derives the pixel positions from screenRows and cellHeight, so both must be set before the call.
// With 43 rows of 8 pixels, bottomR1 is 336, lastPixelA 335 and lastPixelB 343.
void setRowGeometry(Station& st) {
  int c = cell(st), r = rows(st);
  RowGeometry& g = st.core.rows;
  for (int i = 1; i <= 5; ++i) g.rowTop[i] = c * i;
  g.line3 = 3 * c + 4;
  g.bottomR7 = c * (r - 7);
  g.bottomR6 = c * (r - 6);
  g.bottomR4 = c * (r - 4);
  g.bottomR3 = c * (r - 3);
  g.bottomR2 = c * (r - 2);
  g.bottomR1 = c * (r - 1);
  g.lastPixelA = c * (r - 1) - 1;
  g.lastPixelB = c * r - 1;
  // With the screen off the row count is not passed on here; clearScreen does that when it
  // switches the screen back on.
  if (!st.core.screenOff) {
    st.pf.screen.setTextRows(r);
    if (st.core.screenMode == 9) st.pf.screen.setPaletteEntry(6, 6);
  }
  if (r == 25)
    printAt(st, 15, 10, "LOW res 25 line mode.  Hit any APRS command to continue...");
  else
    printAt(st, 15, 10, "HIGH RESOLUTION 43 LINE MODE.  Hit any APRS command to continue...");
}

// Also the way back from a switched-off screen: the mode and row count are restored before
// anything is cleared, and the message areas that check screenOff draw again afterwards.
void clearScreen(Station& st) {
  if (st.core.screenOff) {
    st.core.screenOff = false;
    st.pf.screen.setMode(st.core.screenMode);
    st.pf.screen.setTextRows(st.core.screenRows);
  }
  if (st.core.hasSecondPage) {
    st.pf.screen.setPages(0, 0);
    st.core.activePage = 0;
  }
  st.pf.screen.cls(0);
  st.pf.screen.locate(1, 1);
  // A page drawn from scratch is the redraw any earlier step asked for.
  st.core.redrawWanted = false;
  ++st.core.pageClears;
}

void printAt(Station& st, int row, int col, const std::string& text) {
  Framebuffer& s = st.pf.screen;
  // A position off the screen is ignored without notice. Nothing is padded either, so a caller
  // replacing a longer text must supply the blanks itself.
  if (row < 1 || row > s.textRows() || col < 1 || col > Framebuffer::kColumns) return;
  s.locate(row, col);
  // Never let a text run past the last column (it would wrap into the next row) or, on the last
  // row, scroll the screen.
  s.print(std::string_view(text).substr(0, static_cast<std::size_t>(Framebuffer::kColumns - col + 1)));
}

void underlineRow(Station& st, int row, int x1, int x2, int colour) {
  if (st.core.screenOff) return;
  int y = cell(st) * row - 1;
  st.pf.screen.line(x1, y, x2, y, colour);
}

void showTopBox(Station& st, const std::string& text, int colour) {
  if (st.core.screenOff) return;
  int c = cell(st);
  // The outline is drawn for a colour; an empty text with colour 0 erases the box.
  bool outline = colour != 0 || text.empty();
  area(st, 1, 12, 39, text, 85, 0, 402, c, colour, outline);
}

void showTopRight(Station& st, const std::string& text, int colour) {
  if (st.core.screenOff) return;
  area(st, 1, 60, 20, text, 404, 0, 639, cell(st), colour);
}

void showInfoBox(Station& st, const std::string& text, int colour) {
  int c = cell(st);
  area(st, 2, 54, 27, text, 424, c, 639, 2 * c, colour);
}

// Uses the same row as the control line, so a message hides that line until drawControlLine prints
// it again.
void showMessageLine(Station& st, const std::string& text, int colour) {
  if (st.core.screenOff) return;
  int c = cell(st), r = rows(st);
  area(st, r - 1, 1, 80, text, 0, c * (r - 2), 639, c * (r - 1) - 1, colour);
}

// Has no screenOff check, unlike showMessageLine: the text is written even then, and area leaves
// out only the outline.
void showBottomMessage(Station& st, const std::string& text, int colour) {
  int c = cell(st), r = rows(st);
  area(st, r, 1, 80, text, 0, c * (r - 1), 639, c * r - 1, colour);
}

std::string statusLineText(const Station& st) {
  const StationConfig& k = st.cfg;
  std::string s;
  s += k.dfMode == 55 ? " DFS " : k.dfMode == 66 ? " DFj " : "     ";

  // Each device text is six characters, and a later test overrides an earlier one: tncType 3 with
  // hspMode shows "| hsp ", and nmeaOutput on top of that shows "|G-OUT". A new entry must keep
  // the width, since printStatusRow recolours these columns by position.
  std::string dev = "| tnc ";
  if (k.tncType == -1) dev = "| aea ";
  if (k.tncType == 3) dev = "| kan ";
  if (k.tncType == 9) dev = "| pico";
  if (k.weatherStation != 0) dev = k.weatherStation < -3 ? "| dvs " : "| wx  ";
  if (k.dfUnit != 0) dev = "| df  ";
  if (k.gpsOnTncPort) dev = "| spm ";
  if (k.hspMode) dev = k.tncType == 9 ? "| pco " : "| hsp ";
  if (k.gpsOnAux) dev = "| gps ";
  if (k.streetsOutput) dev = "|strts";
  if (k.arnavMode) dev = "|arnav";
  if (k.nmeaOutput) dev = "|G-OUT";
  if (k.nmeaOutNew) dev = "|G-ALL";
  bool gps = k.gpsOnAux || k.gpsOnTncPort;
  // Comes before the OFF and link texts, which therefore keep their own spelling.
  if (gps || k.dfUnit != 0 || k.weatherStation != 0 || k.streetsOutput || k.arnavMode) dev = upper(dev);
  if (st.core.gpsOff) dev = "| OFF ";
  // A TNC link that is not up says so in place of the device, whatever that is.
  const TncLinkStatus link = tncLinkStatus(st);
  if (link == TncLinkStatus::Connecting) dev = "|TNC..";
  if (link == TncLinkStatus::Down) dev = "|NOTNC";
  s += dev;

  if (k.screenSaver)
    s += "| SCRNSVR ";
  else
    s += "| " + k.tncBaud + right("  " + strNumber(k.timeZone), 4);
  if (k.groundLevel != 0.0f) s += "| AGL=" + right("   " + strNumber(k.groundLevel), 4);
  if (k.redrawOn) s += "| REDRAW  ";
  if (k.statusLock) s += "| LOCKED  ";
  s += k.weatherLog ? std::string("|LogW") : "|" + printNumber(k.cwSpeed);
  if (k.hfGate)
    s += "|GFL";
  else if (gps)
    s += k.nmeaSentences < 0 ? "|RMC" : k.nmeaSentences > 0 ? "|GGA" : "|   ";
  else
    s += "|   ";
  s += st.core.directFilter ? "|DIRECT" : k.junkFilter ? "| JUNK " : "|filtrs";
  s += "|" + right(strNumber(k.gpsRefreshPeriod) + "/" + trimLeft(strNumber(k.gpsTransmitPeriod)), 7);
  s += k.dgps ? "|DGPS" : k.beeps ? "|beep" : "|BEEP";
  s += "|MYA " + padTo(k.hfMode ? k.hfAlias : k.vhfAlias, 5);
  std::string alt;
  // The paths are counted from 1; entry 0 is not shown.
  for (int i = 1; i <= 3; ++i) alt += "|" + k.altPaths[static_cast<std::size_t>(i)].name + right(strNumber(k.altPaths[static_cast<std::size_t>(i)].usage), 2);
  s += padTo(alt, 15);
  s += "|" + padTo(mid(k.mapListFile, 9, 3), 3);
  // The optional AGL, REDRAW and LOCKED fields push the rest to the right, and what passes column
  // 80 is lost from the end.
  return left(s, 80);
}

namespace {

// The status line's row alone, its link field in yellow while connecting and red while down.
void printStatusRow(Station& st) {
  Framebuffer& s = st.pf.screen;
  const int r = rows(st);
  const std::string text = statusLineText(st);
  printAt(st, r - 2, 1, text);
  // Kept at full row width because refreshStatusLine compares it with the whole row read back from
  // the screen.
  st.core.statusLineShown = padTo(text, Framebuffer::kColumns);
  const TncLinkStatus link = tncLinkStatus(st);
  if (link == TncLinkStatus::Connecting || link == TncLinkStatus::Down) {
    const int fg = s.foreground(), bg = s.background();
    s.color(link == TncLinkStatus::Down ? 12 : 14);
    // Prints the link field a second time in its colour: characters 5 to 10 of the text stand in
    // columns 6 to 11. The previous colours are then put back for whoever prints next.
    printAt(st, r - 2, 6, text.substr(5, 6));
    s.color(fg, bg);
  }
}

}  // namespace

void drawStatusLine(Station& st) {
  int c = cell(st), r = rows(st);
  printStatusRow(st);
  drawControlLine(st);
  // Drawn last: its lower edge is the first pixel line of the control line's row, which printing
  // that row would paint over.
  if (!st.core.screenOff) st.pf.screen.box(0, c * (r - 3) - 1, 639, c * (r - 2), 12);
}

void refreshStatusLine(Station& st) {
  Framebuffer& s = st.pf.screen;
  const int r = rows(st);
  // An empty text means the line has not been drawn yet. If the row reads differently, something
  // else covers it and must not be overwritten.
  if (st.core.statusLineShown.empty() || s.rowText(s.activePage(), r - 2) != st.core.statusLineShown) return;
  // Called from waits: whatever was printing goes on where it was.
  const int row = s.cursorRow(), col = s.cursorCol();
  printStatusRow(st);
  s.locate(row, col);
}

std::string controlLineText(Station& st) {
  const StationConfig& k = st.cfg;
  // Composing the text changes state: without a TNC port transmitting is switched off here, before
  // its field is chosen.
  if (!k.tncPortUsed) st.core.transmitEnabled = false;
  std::string s;
  s += st.core.transmitEnabled ? " XMT " : " xmt ";
  s += st.core.qrt ? "| QRT " : k.logOn ? "| LOG " : "| log ";
  s += st.core.objectTransmission ? "| UP " : "| up ";
  s += k.deadReckoning ? "| DR " : "| dr ";
  s += k.cwDxFrequency ? "|FREQ" : cwAnnouncing(st) ? "| CW " : "| cw ";
  s += st.core.positionFilter ? "|pfl" : "|PFL";
  // The first match wins, so DX mode hides the beacon settings, and the special mode shows only
  // when other beacons are on and neither format flag is set.
  if (k.dxMode)
    s += "| *DX* ";
  else if (!k.otherBeacons || k.mscatterFormat || k.spaceFormat)
    s += "| OTHR ";
  else
    s += k.specialMode ? "|*SPCL*" : "| BCNS ";
  s += k.twoPort ? "| 2*" : "|   ";
  s += k.hfMode ? "HF  " : "VHF ";
  s += st.core.fadeGray ? "|FADE" : "|fade";
  s += "|" + padTo(mid(k.unprotoPath, 2, 28), 28);
  return left(s, 80);
}

void drawControlLine(Station& st) {
  int c = cell(st), r = rows(st);
  printAt(st, r - 1, 1, controlLineText(st));
  if (!st.core.screenOff) st.pf.screen.box(0, c * (r - 2), 639, c * (r - 1) - 1, 12);
}

// Enter and the time-out both give an empty answer; lastKey tells them apart, "\r" for Enter and
// empty for the time-out. Whatever else must run meanwhile does so through idle.
void waitKey(Station& st, std::string& answer) {
  answer.clear();
  float start = st.clock();
  while (answer.empty()) {
    float now = st.clock();
    // The absolute value matters at midnight: the clock jumps back, the difference becomes large
    // and the wait ends instead of lasting for hours.
    if (std::fabs(now - start) > 30.0f) break;
    Key k = st.pf.keyboard.inkey();
    // The bytes are read and dropped, so input from the port does not pile up during the wait.
    if (st.cfg.weatherStation != 0 && st.auxPort) st.auxPort->read(st.auxPort->available());
    if (!k.empty()) {
      st.core.lastKeyTime = now;
      if (k == "\r") {
        answer.clear();
        st.core.lastKey = k;
        return;
      }
      // Extended keys stay as they are, because upper-casing would change their scan code into
      // another key's.
      answer = k.size() == 1 ? upper(k) : k;
      break;
    }
    idle(st);
  }
  st.core.lastKey = answer;
}

// A count rather than a flag, so scopes may nest. The destructor also runs while PromptCancelled
// unwinds, which brings the count back down.
CancelScope::CancelScope(Station& st) : st_(st) { ++st_.core.cancelScopes; }
CancelScope::~CancelScope() { --st_.core.cancelScopes; }

namespace {

// Esc at a prompt: inside a command it abandons the command; elsewhere the prompt returns empty.
void cancelPrompt(Station& st) {
  if (st.core.cancelScopes > 0) throw PromptCancelled{};
}

}  // namespace

void askKey(Station& st, std::string& answer, const std::string& text) {
  std::string t = text == "H" ? "Hit any key to continue..." : text;
  showBottomMessage(st, " " + t + " ? _", 14);
  waitKey(st, answer);
  // Cleared before cancelPrompt can throw, so an abandoned command leaves no prompt behind.
  showBottomMessage(st, "", 0);
  if (answer == "\x1b" && text != "H") {
    answer.clear();
    cancelPrompt(st);
  }
}

// Unlike waitKey this has no time-out; only Enter or Esc ends it. Starting text longer than the
// room up to column 80 is cut.
std::string lineInput(Station& st, int row, int col, std::string text, bool asciiOnly) {
  Framebuffer& s = st.pf.screen;
  const int width = Framebuffer::kColumns - col + 1;
  text = left(text, width);
  printAt(st, row, col, padTo(text, width));
  s.locate(row, col + static_cast<int>(text.size()));
  for (;;) {
    Key k = st.pf.keyboard.inkey();
    if (k.empty()) {
      idle(st);
      continue;
    }
    st.core.lastKeyTime = st.clock();
    if (k == "\r") break;
    // Extended keys become 0 and so fall through to the branch that ignores them, as do control
    // characters other than Enter, Backspace and Esc.
    const auto c = k.size() == 1 ? static_cast<unsigned char>(k[0]) : 0;
    if (k == "\b") {
      if (!text.empty()) text.pop_back();
    } else if (k == "\x1b") {
      // Nothing half typed is kept: the line is blanked and the answer is empty.
      text.clear();
      printAt(st, row, col, padTo(text, width));
      s.locate(row, col);
      cancelPrompt(st);
      break;
    } else if (c >= 32 && (!asciiOnly || c < 127)) {
      // On a full line further characters are dropped, so the answer never exceeds what is
      // visible.
      if (static_cast<int>(text.size()) < width) text += k;
    } else {
      continue;
    }
    printAt(st, row, col, padTo(text, width));
    s.locate(row, col + static_cast<int>(text.size()));
  }
  return text;
}

// `answer` is read as well as written: "X" on entry only draws the text and its box and returns at
// once. Otherwise it comes back upper-cased, and `value` changes only if something was typed, so a
// caller can preset a default.
void askLine(Station& st, const std::string& text, float& value, std::string& answer) {
  int c = cell(st), r = rows(st);
  printAt(st, r - 2, 1, std::string(80, ' '));
  printAt(st, r - 2, 1, " " + text);
  if (!st.core.screenOff) st.pf.screen.box(0, c * (r - 3) - 1, 639, c * (r - 2), 14);
  if (answer == "X") return;
  showBottomMessage(st, " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**", 12);
  // The text starts at column 2, so 20 characters end at column 21, the question mark stands at 22
  // and typing starts at 24. The limit keeps the mark on the row when the text is long.
  int col = std::min(Framebuffer::kColumns - 1, 2 + static_cast<int>(text.size()));
  printAt(st, r - 2, col, "? ");
  // Shared by the normal and the cancelled way out. It leaves the status line's row blank, and
  // refreshStatusLine will not refill it because the row no longer matches; drawStatusLine has to.
  auto removeBox = [&] {
    showBottomMessage(st, "", 0);
    printAt(st, r - 2, 1, std::string(80, ' '));
    if (!st.core.screenOff) st.pf.screen.box(0, c * (r - 3) - 1, 639, c * (r - 2), st.cfg.background);
  };
  try {
    // On Esc lineInput throws before the assignment, so the handler empties `answer` itself,
    // removes the box and passes the cancellation on.
    answer = lineInput(st, r - 2, std::min(Framebuffer::kColumns, col + 2));
  } catch (const PromptCancelled&) {
    answer.clear();
    removeBox();
    throw;
  }
  if (!answer.empty()) {
    answer = upper(answer);
    value = ::value(answer);
  }
  removeBox();
}

// Blocks the caller but keeps calling idle. A pause across midnight is lengthened: 5 seconds begun
// 2 seconds before it take about 7.
void pauseSeconds(Station& st, float seconds) {
  float start = st.clock();
  for (;;) {
    float now = st.clock();
    if (now < start) start = now;  // midnight: the wait starts again from the new reading
    if (now - start >= seconds) return;
    // Must precede idle, which could otherwise sleep past the end of the pause.
    st.pf.wakeWithin(seconds - (now - start) + 0.01);  // the clock is read in steps of a few ms
    idle(st);
  }
}

void soundAlert(Station& st, int n) {
  if (st.core.screenOff) return;
  Sound& snd = *st.pf.sound;
  // With `beeps` set only alert 1 sounds, as one short tone; the other numbers are silent.
  if (st.cfg.beeps) {
    if (n == 1) snd.tone(700, 0.3);
    return;
  }
  // Plays the frequency and duration pairs in order, the whole run `times` times: alert 9 is three
  // tones played three times, nine in all.
  auto seq = [&](std::initializer_list<std::pair<double, double>> tones, int times = 1) {
    for (int i = 0; i < times; ++i)
      for (auto [f, t] : tones) snd.tone(f, t);
  };
  switch (n) {
    case 1: seq({{700, 1}}); break;
    case 2: seq({{700, 1}}); break;
    case 3: seq({{800, 3}, {400, 3}}); break;
    case 4: seq({{800, 1}, {600, 1}}); break;
    case 5: seq({{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}}); break;
    case 6: seq({{1000, 0.8}, {1500, 0.8}}); break;
    case 7: seq({{1000, 1}, {1500, 1}, {2250, 1}}); break;
    case 8: seq({{200, 3}, {700, 3}, {1500, 3}}); break;
    case 9: seq({{200, 3}, {700, 3}, {1500, 3}}, 3); break;
    case 10: seq({{800, 3}, {1600, 3}}, 5); break;
    case 11: seq({{1200, 4}, {2200, 5}, {700, 4}}); break;
    case 12: seq({{800, 2}, {1900, 2}, {500, 2}}); break;
    case 13: seq({{3000, 1}}); break;
    case 14:
      // The gaps come from pauseSeconds, so this alert holds its caller for at least 0.8 seconds
      // while idle runs.
      for (int i = 0; i < 8; ++i) {
        snd.tone(2000, 1);
        pauseSeconds(st, 0.1f);
      }
      break;
    default: break;
  }
}

void channelLoad(Station& st, float& lastTime, int& count) {
  float now = st.clock();
  float elapsed = now - lastTime;
  // A first call, a long gap or a clock set back at midnight gives no usable interval; the notice
  // is skipped but the count still restarts below. The lower bound also keeps the division from
  // meeting zero.
  if (elapsed < 600.0f && elapsed > 0.0f) {
    // 21 counts in 60 seconds give 70, shown in yellow; 30 give 100, shown in red; 9 give exactly
    // 30, which is not shown.
    long load = floorInt(static_cast<double>(count) * 200.0 / elapsed);
    int colour = 10;
    if (load > 60) colour = 14;
    if (load > 90) colour = 12;
    if (load > 30 && !st.core.screenOff) {
      int c = cell(st), r = rows(st);
      printAt(st, r, 56, left(" Channel Load is at" + strNumber(static_cast<double>(load)) + "%   ", 24));
      st.pf.screen.box(440, c * (r - 1), 639, c * r - 1, colour);
    }
  }
  lastTime = now;
  count = 0;
}

void showResumed(Station& st) {
  showBottomMessage(st, "", 0);
  float v = 0;
  // "X" makes askLine show the text without waiting for input.
  std::string x = "X";
  askLine(st, "APRS HAS RESUMED PROCESSING... Enter next APRS command...", v, x);
}

void showStatusText(Station& st) {
  // The heading takes 17 columns, so 63 characters of the text fill the row to column 80.
  showMessageLine(st, " Status Text is: " + left(mid(st.tables.latest[0].view(), 18), 63), 10);
}

void showQsoHint(Station& st) {
  showMessageLine(st,
                  " You may also use the MAPS-PLOTS-TRAFFIC command to see QSO's"
                  " Move cursor down and hit ENTER for more options. ",
                  13);
}

// The cell height changes with the row count so that both layouts fit the same picture: at scale
// 1, 25 rows of 14 are 350 lines and 43 rows of 8 are 344.
void toggleScreenRows(Station& st) {
  if (st.core.screenRows == st.core.maxScreenRows) {
    st.core.screenRows = 25;
    st.core.cellHeight = 14.0f * st.core.verticalScale;
  } else {
    st.core.screenRows = st.core.maxScreenRows;
    st.core.cellHeight = 8.0f * st.core.verticalScale;
  }
  // Follows both assignments, since setRowGeometry reads them. The page itself is not drawn here,
  // only asked for through redrawWanted, which clearScreen resets.
  if (st.core.maxScreenRows == 43) {
    setRowGeometry(st);
    st.core.redrawWanted = true;
  }
}

bool cwAnnouncing(const Station& st) { return st.core.cwAnnounce || st.core.dxAnnounce; }
