#include "station/tnc/TncCommands.h"

#include <cmath>

#include "station/core/MainLoop.h"
#include "station/core/Station.h"
#include "station/tnc/TncLink.h"

std::string safeCallsign(std::string_view text) {
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') out += ch;
  }
  return out;
}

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

}  // namespace

std::string readTncReply(Station& st, float timeout) {
  if (!st.tncPort) return {};
  // The TNC's answers come on the same channel as the monitor lines of the packets it keeps
  // hearing in command mode. Both go through the monitor reader's receive buffer: a packet line
  // read here is put back for the reader, in order, and only the TNC's own answer is taken.
  std::string& buf = st.decode.receiveBuffer;
  std::string kept, reply;
  std::size_t pos = 0;  // start of what is not yet looked at in `buf`
  const float start = st.clock();
  for (;;) {
    bool answered = false;
    std::size_t end;
    while (!answered && (end = buf.find_first_of("\r\n", pos)) != std::string::npos) {
      std::string_view line(buf.data() + pos, end - pos);
      const bool lineFeed = buf[end] == '\n';
      pos = end + 1;
      if (lineFeed && line.empty()) continue;  // the line feed after a carriage return
      std::string_view rest = line;
      const bool prompt = dropPrompts(rest);
      if (isMonitorLine(rest)) {
        kept.append(rest);
        kept += '\r';
        if (!prompt) continue;
        reply = "cmd:";
      } else {
        reply.assign(line.substr(0, 512));
      }
      answered = true;
    }
    if (answered) break;
    if (std::fabs(st.clock() - start) > timeout) {
      // What came without a line end: the prompt, an answer, or the start of a packet line, which
      // stays for the reader.
      std::string_view partial(buf.data() + pos, buf.size() - pos);
      std::string_view rest = partial;
      const bool prompt = dropPrompts(rest);
      if (!rest.empty() && monitorHeaderStart(rest, true)) {
        reply = prompt ? "cmd:" : "";
        pos = buf.size() - rest.size();
      } else {
        reply.assign(partial.substr(0, 512));
        pos = buf.size();
      }
      break;
    }
    int waiting = st.tncPort->available();
    if (waiting > 0)
      buf += st.tncPort->read(waiting < 4096 ? waiting : 4096);
    else
      idle(st);
  }
  buf.erase(0, pos);
  if (!kept.empty()) buf.insert(0, kept);
  return reply;
}
