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

std::string readTncReply(Station& st, float timeout) {
  std::string line;
  if (!st.tncPort) return line;
  float start = st.clock();
  for (;;) {
    st.tncPort->poll();
    while (st.tncPort->available() > 0) {
      std::string c = st.tncPort->read(1);
      if (c.empty()) break;
      if (c[0] == '\r') return line;
      if (c[0] == '\n') continue;
      if (line.size() < 512) line += c[0];
    }
    if (std::fabs(st.clock() - start) > timeout) return line;
    idle(st);
  }
}
