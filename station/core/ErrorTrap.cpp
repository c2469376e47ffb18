/*
 * Turns a run-time error number into a short note on the screen and an answer telling the caller
 * how to go on. trapError settles the listed device, file and buffer errors itself and passes
 * syntax errors and unlisted numbers to errorReport, which draws a full report and waits for the
 * operator. Both leave their results in st.core, where lastErrorCode, errorSite and pendingKey
 * outlive the call.
 */
#include "station/core/ErrorTrap.h"

#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"

namespace {

constexpr int kMaxIoRetries = 3;

// Cuts the text at column 80 so that it cannot wrap: from column 52, 29 characters fit.
void say(Station& st, const std::string& text) { st.pf.screen.print(left(text, 80 - st.pf.screen.cursorCol() + 1)); }

}  // namespace

Resume trapError(Station& st, int code, int attempt) {
  Framebuffer& s = st.pf.screen;
  st.core.lastErrorCode = code;
  s.locate(1, 52);
  st.core.errorCount++;
  if (code == errDeviceIo) {
    say(st, "  I/O-glitch-");
    // A device that keeps failing is a device fault, not a reason to hang the loop.
    if (attempt < kMaxIoRetries) return Resume::Retry;
    // Attempts 0, 1 and 2 have returned Retry; attempt 3 gets here and takes the device fault case
    // below. lastErrorCode keeps the number that came in.
    code = errDeviceFault;
  }
  // Handled ahead of soundAlert, so an overflow makes no noise.
  if (code == errCommBufferOverflow) {
    if (!st.cfg.gpsOnAux) say(st, " Comm-buffer-overflow");
    if (st.core.errorSite == "TNCcomms") st.core.errorSite.clear();
    return Resume::Next;
  }
  soundAlert(st, 3);
  switch (code) {
    case errDeviceTimeout:
    case errDeviceFault:
    case 26:
    case errOutOfPaper:
      s.newLine();
      say(st, " *DEVICE FAULT* ");
      s.newLine();
      return Resume::Next;
    case errFileNotFound:
      say(st, st.core.openName + "-NotFound");
      return Resume::Next;
    case errBadFileNumber:
      say(st, st.core.openName + "-Bad#");
      return Resume::Next;
    case errBadFileName:
      say(st, st.core.openName + "-BadName");
      return Resume::Next;
    case errInputPastEnd:
      return Resume::Next;
    case errPathNotFound:
      say(st, "ERROR! Check your APRS SUBDIRECTORIES");
      return Resume::Next;
    case errSyntax:
      say(st, "SYNTAX-error");
      return errorReport(st, code);
    default:
      return errorReport(st, code);
  }
}

Resume errorReport(Station& st, int code) {
  Framebuffer& s = st.pf.screen;
  if (st.core.screenOff) clearScreen(st);
  s.newLine();
  say(st, "***");
  int c = static_cast<int>(st.core.cellHeight);
  // The bar covers text rows 12 to 18; the report starts on row 13 and its prompt ends on row 17
  // at the latest.
  s.fillBox(0, 11 * c, 639, 18 * c, 12);
  s.locate(13, 1);
  if (code == errOutOfMemory) {
    s.printLine("OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
  } else {
    s.printLine(left("LM,PM:" + strNumber(st.core.currentLatestIndex) + strNumber(st.core.currentPositIndex), 80));
    // Lines from the air are shown as text, never acted on; cut so the report stays on its bar.
    s.printLine(left("A$:" + st.core.currentLine, 80));
    s.printLine(left("C$:" + st.core.currentCommand, 80));
    s.printLine(left("ES$" + st.core.errorSite, 80));
  }
  s.print("OOOPS! ERR number " + strNumber(code) + "  Hit ENTER to resume or Q to Quit");
  // Read the answer line.
  std::string text;
  for (;;) {
    Key k = st.pf.keyboard.inkey();
    if (k.empty()) {
      idle(st);
      continue;
    }
    if (k == "\r") break;
    if (k == "\b") {
      if (!text.empty()) text.pop_back();
      continue;
    }
    if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32 && text.size() < 40) {
      text += k;
      s.print(k);
    }
  }
  st.core.pendingKey = text;
  // The letter typed is not checked: any text left means Quit, an empty line Restart.
  if (text.empty()) {
    st.core.lastErrorCode = 0;
    return Resume::Restart;
  }
  return Resume::Quit;
}
