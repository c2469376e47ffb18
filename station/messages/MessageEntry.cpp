// The operator's side of the message tables: entering a line (E, S, F2), erasing lines and the
// K command of the MSGS page.
//
// The line is typed on its own row at the foot of the MSGS page: "To:" + addressee in columns
// 1-12, the text from column 14, so what is typed stands where the line will be listed. The text
// keeps its case (it is what the other operator reads); the addressee is upper-cased.
#include <cmath>

#include "platform/Keyboard.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/messages/Messages.h"
#include "station/stations/StationTable.h"
#include "station/tnc/TncLink.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool slave(const Station& st) { return st.cfg.stationRole == -1; }

// The row the line being entered is shown on (see showMessagesPage).
int entryRow(const Station& st) { return st.core.screenRows - 3 - st.messages.incoming.count; }

// Line input on the screen from (row, col), starting with `text` shown; case is kept and only
// printable ASCII is taken (the text goes on the air).
std::string entryInput(Station& st, int row, int col, std::string text) {
  return lineInput(st, row, col, std::move(text), true);
}

// Removes outgoing line i; later lines move up with their times.
void removeOutgoing(Station& st, int i) {
  OutgoingMessages& out = st.messages.outgoing;
  if (i < 1 || i > out.count) return;
  for (int j = i; j < out.count; ++j) {
    out.lines[at(j)] = out.lines[at(j + 1)];
    out.nextDue[at(j)] = out.nextDue[at(j + 1)];
    out.period[at(j)] = out.period[at(j + 1)];
  }
  out.lines[at(out.count)].clear();
  out.nextDue[at(out.count)] = 0.0f;
  out.period[at(out.count)] = 0.0f;
  --out.count;
}

// Removes every acknowledged line; returns how many.
int purgeAcknowledged(Station& st) {
  OutgoingMessages& out = st.messages.outgoing;
  int removed = 0;
  for (int i = out.count; i >= 1; --i)
    if (upper(out.lines[at(i)].cols(13, 18)) == "*ACK* ") {
      removeOutgoing(st, i);
      ++removed;
    }
  return removed;
}

// A bulletin default names the next bulletin: BLN1 -> BLN2, BLNZ -> BLN0.
std::string nextBulletin(std::string to) {
  if (left(to, 3) == "BLN" && to.size() >= 4) {
    char& c = to[3];
    c = c == 'Z' ? '0' : static_cast<char>(c + 1);
  }
  return to;
}

void bufferFull(Station& st) {
  soundAlert(st, 1);
  showMessageLine(st, " *** Outgoing MSG buffer full!   ", 12);
}

// The whole number 1..count typed, or 0.
int lineNumber(const std::string& answer, int count) {
  std::string a = trim(answer);
  if (a.empty() || a.size() > 2) return 0;
  for (char c : a)
    if (c < '0' || c > '9') return 0;
  int n = std::stoi(a);
  return n >= 1 && n <= count ? n : 0;
}

}  // namespace

void messageEntry(Station& st) {
  MessageState& m = st.messages;
  OutgoingMessages& out = m.outgoing;
  CoreState& c = st.core;
  const bool sKey = c.lastKey == "S";

  // Room for one more line: acknowledged lines go first; when there are none the operator is
  // asked for a line to erase (not for "S", which sends again at once).
  if (out.count >= OutgoingMessages::kMax) {
    eraseOutgoing(st);
    if (out.count >= OutgoingMessages::kMax) {
      bufferFull(st);
      return;
    }
  }
  if (out.count + m.incoming.count > MessageState::kShared - 1) {
    bufferFull(st);
    return;
  }
  // With the settings locked nothing is entered.
  if (st.cfg.statusLock) return;

  // The reserved line and the defaults. (The reserved row goes with every way out, also an
  // error the trap resumes after.)
  struct Reserved {
    Station& st;
    MessageState& m;
    ~Reserved() {
      // Left half typed (Esc), the entry row goes blank with the reservation.
      if (m.entering && !st.core.screenOff) printAt(st, entryRow(st), 1, std::string(80, ' '));
      m.entering = false;
    }
  } reserved{st, m};
  m.entering = true;
  showMessagesPage(st);
  std::string path = "To ";
  std::string to;
  if (c.hookedIndex > 0 && c.hookedIndex <= std::min(st.tables.stationCount, 94)) {
    to = trimRight(st.tables.records[at(c.hookedIndex)].cols(1, 9));
    c.hookedIndex = -1;
  } else if (sKey && !m.lastAddressee.empty()) {
    to = m.lastAddressee;
    path = m.lastPathChoice.empty() ? "To " : m.lastPathChoice;
  } else if (m.incoming.count > 0) {
    to = trimRight(m.incoming.lines[at(m.incoming.count)].cols(1, 9));
  }
  to = nextBulletin(to);

  // The addressee.
  const int row = entryRow(st);
  printAt(st, row, 1, padTo("To:" + to, 80));
  if (sKey || to.empty()) {
    std::string typed = upper(entryInput(st, row, 4, ""));
    if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
    if (!trimRight(typed).empty()) {
      // "W1XYZ/RW": the line goes through the saved path named RW.
      const std::size_t slash = typed.find('/');
      if (slash != std::string::npos) {
        if (typed.size() >= slash + 3) path = typed.substr(slash + 1, 2) + " ";
        typed.resize(slash);
      }
      to = trimRight(typed);
    }
  }
  to = trimRight(left(to, 9));
  // A line without an addressee would go out as a message to nobody.
  if (to.empty()) {
    m.entering = false;
    showMessagesPage(st);
    return;
  }
  const std::string to9 = padTo(to, 9);

  // The text; a single digit recalls that line's text for editing.
  printAt(st, row, 1, padTo("Entr MsgText:           ", 80));
  std::string text = entryInput(st, row, 14, "");
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
    const int n = text[0] - '0';
    if (n <= out.count && upper(left(out.lines[at(n)].cols(14, 82), 3)) != "ACK") {
      const std::string recalled = withoutId(out.lines[at(n)].cols(14, 82));
      text = entryInput(st, row, 14, recalled);
    }
  }
  m.entering = false;

  // Notes to the log only.
  if (to9 == "LOG      ") {
    if (!text.empty()) addTraffic(st, "LOG NOTE: " + c.localStampSp + ":" + text);
    showMessagesPage(st);
    return;
  }
  // No text, or a slave station writing anything but a bulletin: nothing is queued.
  if (text.empty() || (slave(st) && left(to9, 3) != "BLN")) {
    showMessagesPage(st);
    return;
  }
  // The line.
  m.idCounter = m.idCounter >= 9 ? 1 : m.idCounter + 1;
  std::string body = left(text, 67);
  if (body.size() < 6) body += "    ";
  ++out.count;
  const int n = out.count;
  out.lines[at(n)].assign(path + to9 + ":" + body + "{" + std::to_string(m.idCounter));
  out.nextDue[at(n)] = st.clock() - 1.0f;
  out.period[at(n)] = 8.0f;
  m.lastPathChoice = path;
  m.lastAddressee = to;
  st.tx.nextMessageDue = messageCheckFor(st, false, "");
  if (!st.cfg.dxMode) addTraffic(st, ">" + to9 + c.localStampSp + ":" + text);
  if (st.cfg.mscatterFormat && out.count > 1) {
    // Meteor scatter carries one line: its addressee is the TNC's destination.
    while (out.count > 1) {
      out.lines[at(out.count)].clear();
      --out.count;
    }
    initTnc(st, false);
  }
  // The page shows the new line.
  showMessagesPage(st);
}

void eraseOutgoing(Station& st) {
  OutgoingMessages& out = st.messages.outgoing;
  if (st.cfg.statusLock) return;
  const std::string key = st.core.lastKey;
  if (purgeAcknowledged(st) == 0 && out.count > 0 && key != "S") {
    float v = 0.0f;
    std::string answer;
    askLine(st, "Enter OUTGOING message line number [1-9] to Erase [or ENTER to cancel]", v, answer);
    // Only a line that exists: "0", "12" or "X" erase nothing.
    const int n = lineNumber(answer, out.count);
    if (n > 0) {
      removeOutgoing(st, n);
      st.tx.nextMessageDue = messageCheckFor(st, false, "");
    }
  }
  if (st.cfg.mscatterFormat) initTnc(st, false);
  showMessagesPage(st);
}

void killOldestIncoming(Station& st) {
  IncomingMessages& in = st.messages.incoming;
  if (st.cfg.statusLock || st.core.currentPage != "MSGS" || st.core.screenOff) {
    showMessagesPage(st);
    return;
  }
  if (in.count > 0) {
    for (int j = 1; j < in.count; ++j) {
      in.lines[at(j)] = in.lines[at(j + 1)];
      in.duplicates[at(j)] = in.duplicates[at(j + 1)];
    }
    in.lines[at(in.count)].clear();
    in.duplicates[at(in.count)] = 0;
    --in.count;
  }
  showMessagesPage(st);
}

bool messagesKey(Station& st, const std::string& key) {
  if (st.core.currentPage != "MSGS") return false;
  if (key == "E" || key == "e") {
    eraseOutgoing(st);
    return true;
  }
  return false;
}
