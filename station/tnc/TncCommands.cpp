#include "station/tnc/TncCommands.h"

#include <cmath>

#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/tnc/TncLink.h"

namespace {

std::string keepCallsignCharacters(std::string_view text, bool commas) {
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        (commas && c == ','))
      out += ch;
  }
  return out;
}

}  // namespace

std::string safeCallsign(std::string_view text) { return keepCallsignCharacters(text, false); }

std::string safeCallsignList(std::string_view text) { return keepCallsignCharacters(text, true); }

std::string printableOnly(std::string_view text) {
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127) out += ch;
  }
  return out;
}

void tncWrite(Station& st, std::string_view bytes) {
  if (!st.tncPort || bytes.empty()) return;
  if (st.link.hspOnGps) hspSwitch(st, false);
  st.tncPort->write(bytes);
}

void tncPacedWait(Station& st, float t) {
  if (!st.tncPort) return;
  if (t == 0.05f) tncWrite(st, "\r");
  waitSeconds(st, t, false);
}

void sendTncCommand(Station& st, const std::string& command, float t) {
  if (!st.tncPort) return;
  tncWrite(st, printableOnly(command));
  tncPacedWait(st, t);
}

void sendTncCommand(Station& st, const std::string& command) { sendTncCommand(st, command, 0.05f); }

void sendTncLine(Station& st, const std::string& command, float t) {
  if (!st.tncPort) return;
  tncWrite(st, printableOnly(command) + "\r");
  waitSeconds(st, t, false);
}

namespace {

bool sourceChar(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// `l` starts like a monitor line: a SOURCE of letters, digits and "-" (at most 10, an optional
// "*" after it) and a ">", after an optional "p1 " or "p2 " port prefix. `open` also accepts a
// text that ends before its ">" (a line still arriving).
bool monitorHeaderStart(std::string_view l, bool open) {
  if (l.size() >= 3 && l[0] == 'p' && (l[1] == '1' || l[1] == '2') && l[2] == ' ') l.remove_prefix(3);
  std::size_t n = 0;
  while (n < l.size() && n <= 10 && sourceChar(l[n])) ++n;
  if (n == 0 || n > 10) return false;
  if (n < l.size() && l[n] == '*') ++n;
  if (n == l.size()) return open;
  return l[n] == '>';
}

// A monitor line of a heard packet, "SOURCE>DEST,PATH:information". The TNC's own answers
// ("cmd:", "MYCALL was N0CALL", "*** Not connected", "EH?") never look like one.
bool isMonitorLine(std::string_view l) {
  if (!monitorHeaderStart(l, false)) return false;
  std::size_t gt = l.find('>');
  return l.find(':', gt) != std::string_view::npos;
}

// Drops the "cmd:" prompts in front of `l`; true when there was one. The prompt has no line end,
// so a monitor line the TNC prints after it is on the same line.
bool dropPrompts(std::string_view& l) {
  bool any = false;
  while (l.substr(0, 4) == "cmd:") {
    l.remove_prefix(4);
    any = true;
  }
  return any;
}

// Takes the start of a line the monitor reader had begun (the receive buffer's tail after its
// last line end) out of the buffer, so that the rest of it can be read from the port.
std::string takeOpenLine(std::string& buf) {
  std::size_t tail = buf.find_last_of("\r\n");
  tail = tail == std::string::npos ? 0 : tail + 1;
  std::string line = buf.substr(tail);
  buf.erase(tail);
  return line;
}

// What came without a line end: the start of a packet line stays for the reader to complete.
// True when it was kept.
bool keepOpenLine(std::string& buf, std::string_view rest) {
  if (rest.empty() || !monitorHeaderStart(rest, true)) return false;
  buf.append(rest);
  return true;
}

}  // namespace

void dropTncAnswers(Station& st) {
  if (!st.tncPort) return;
  std::string& buf = st.decode.receiveBuffer;
  std::string line = takeOpenLine(buf);
  const int waiting = st.tncPort->available();
  const std::string data = waiting > 0 ? st.tncPort->read(waiting) : std::string();
  for (char c : data) {
    if (c != '\r' && c != '\n') {
      if (line.size() < 512) line += c;
      continue;
    }
    std::string_view rest = line;
    dropPrompts(rest);
    if (isMonitorLine(rest)) {
      buf.append(rest);
      buf += '\r';
    }
    line.clear();
  }
  std::string_view rest = line;
  dropPrompts(rest);
  keepOpenLine(buf, rest);
}

void flushTncInput(Station& st) {
  if (!st.tncPort) return;
  waitSeconds(st, 0.02f);
  st.tncPort->poll();
  dropTncAnswers(st);
}

std::string readTncReply(Station& st, float timeout) {
  if (!st.tncPort) return {};
  // The TNC's answers come on the same channel as the monitor lines of the packets it keeps
  // hearing in command mode. A packet line read here goes to the monitor reader's receive buffer,
  // after the lines already waiting there, and only the TNC's own answer is taken. The port is
  // read a byte at a time up to the end of the answer, so what follows it stays on the port as
  // it came. A line the reader had begun (the buffer's tail without a line end) is completed here.
  std::string& buf = st.decode.receiveBuffer;
  std::string line = takeOpenLine(buf);
  const float start = st.clock();
  for (;;) {
    st.tncPort->poll();
    while (st.tncPort->available() > 0) {
      std::string c = st.tncPort->read(1);
      if (c.empty()) break;
      if (c[0] != '\r' && c[0] != '\n') {
        if (line.size() < 512) line += c[0];
        continue;
      }
      if (c[0] == '\n' && line.empty()) continue;  // the line feed after a carriage return
      std::string_view rest = line;
      const bool prompt = dropPrompts(rest);
      if (!isMonitorLine(rest)) return line;
      buf.append(rest);
      buf += '\r';
      line.clear();
      if (prompt) return "cmd:";
    }
    if (std::fabs(st.clock() - start) > timeout) break;
    idle(st);
  }
  // What came without a line end: the prompt, an answer, or the start of a packet line, which
  // stays for the reader to complete.
  std::string_view rest = line;
  const bool prompt = dropPrompts(rest);
  if (!keepOpenLine(buf, rest)) return line;
  return prompt ? "cmd:" : "";
}
