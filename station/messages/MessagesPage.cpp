// The MSGS page: every line to and from the own station, listed from the foot of the screen
// upwards (outgoing lines, then incoming ones, the last just above the status line), under a
// help text that the block covers as it grows.
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/messages/Messages.h"

namespace {

const char* const kHelp[] = {
    " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.",
    " Then msgs will be REJected.   Use S to send, E to erase your lines or K to kill",
    " old msgs.  Use F2 to reply to last message.   Use /XX after TO call to indicate",
    " which of your OPS-DIGI paths to use. To copy a msg, enter a single digit line#.",
    " Send immediate Bulletins to BLN# and Announcements to BLNA.  All msgs are saved",
    " on the ALL page and to the LOGS directory if LOG is on.    Msgs to LOG are also",
    " saved there but not transmitted.  If 1st msg is  to REPLY  then it will be sent",
    " in response to all incoming messages (like when U are gone for a long time).",
    "",
    " Trelvane assures sequential delivery by sending  one line at a time until acked.",
    " Programs that send several lines at once may have them arrive out of order.",
    "",
    " To reduce QRM, please use the minimum UNPROTO/OPS-DIGI path for realtime chats.",
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

void pageFrame(Station& st) {
  clearScreen(st);
  const int c = static_cast<int>(st.core.cellHeight), r = st.core.screenRows;
  Framebuffer& s = st.pf.screen;
  s.box(0, 0, 639, c * (r - 3) + 1, 13);
  s.box(2, 2, 637, c * (r - 3) - 1, 5);
  printAt(st, 2, 3, " ALL MESSAGES TO/FROM YOU ");
  int row = 4;
  for (const char* line : kHelp) printAt(st, row++, 1, line);
}

}  // namespace

void showMessagesPage(Station& st) {
  MessageState& m = st.messages;
  CoreState& c = st.core;
  const int r = c.screenRows, cell = static_cast<int>(c.cellHeight);
  const int out = m.outgoing.count + (m.entering ? 1 : 0);
  const int in = m.incoming.count;
  // Message row r - 1; the block ends on row r - 3, just above the status line.
  int top = (r - 1) - 1 - in - out;
  if (top < 1) top = 1;

  // A block that shrank leaves rows of old lines above it: the page is drawn afresh then.
  const bool shown = c.currentPage == "MSGS" && !c.screenOff;
  if (!shown || (m.blockTop > 0 && top > m.blockTop)) {
    if (c.screenOff && c.currentPage == "MSGS") return;
    pageFrame(st);
  }
  c.currentPage = "MSGS";
  m.blockTop = top;

  int row = top;
  for (int i = 1; i <= out && row <= r - 3; ++i, ++row) {
    if (i > m.outgoing.count) {
      printAt(st, row, 1, std::string(80, ' '));  // the line being entered
      continue;
    }
    printAt(st, row, 1, padTo(left(withoutId(m.outgoing.lines[at(i)].cols(1, 82)), 80), 80));
  }
  for (int j = 1; j <= in && row <= r - 3; ++j, ++row)
    printAt(st, row, 1, padTo("Fm " + left(withoutId(m.incoming.lines[at(j)].str()), 77), 80));

  if (!c.screenOff && in + out > 0) {
    Framebuffer& s = st.pf.screen;
    s.box(0, cell * (top - 1) - 1, 639, cell * (r - 3) + 1, 13);
    if (m.entering) {
      const int entry = top + out - 1;
      s.box(1, cell * (entry - 1), 638, cell * entry - 1, 13);
      soundAlert(st, 2);
    }
  }
  drawStatusLine(st);
}
