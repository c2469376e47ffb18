// The message tables on the air: the message check of the schedule, the receiver for lines
// addressed to the own callsign, acknowledgements, and the hand-overs other subsystems ask for.
// (Formats and peers' habits: see Messages.h.)
#include "station/messages/Messages.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/dx/Dx.h"
#include "station/messages/Bulletins.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Paths.h"
#include "station/tnc/Transmit.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool slave(const Station& st) { return st.cfg.stationRole == -1; }

std::string ownCall(const Station& st) { return trimRight(st.tables.records[0].cols(1, 9)); }

// A due time `due` has passed at `now`. One set before midnight may lie past 86400; in the
// morning it counts from midnight (the transmit job also resets every due time at midnight).
bool dueAt(float now, float due) {
  if (due >= 86400.0f && now < 43200.0f) due -= 86400.0f;
  return now > due;
}

// The id after the last "{" of a text that ends there: 1 to 5 characters (up to a "}").
// `found` tells whether the text carries one at all.
std::string idOf(const std::string& raw, bool& found) {
  std::string text = trimRight(raw);
  found = false;
  const std::size_t brace = text.rfind('{');
  if (brace == std::string::npos) return {};
  std::string id = text.substr(brace + 1);
  const std::size_t close = id.find('}');
  if (close != std::string::npos) id.resize(close);
  if (id.empty() || id.size() > 5) return {};
  found = true;
  return id;
}

std::string lineAddressee(const OutgoingLine& l) { return l.cols(4, 12); }
bool lineAcked(const OutgoingLine& l) { return upper(l.cols(13, 18)) == "*ACK* "; }

// The directed query "?AP..." answered as the query reader answers "?APRS?", soon.
void directedQuery(Station& st, const std::string& info, int start, const std::string& sender) {
  HeardPacket p;
  p.source = padTo(sender, 9);
  // The query reader counts the query's columns from the addressee on.
  p.line = trimRight(sender) + ">APRS:" + mid(info, start + 1);
  p.infoStart = static_cast<int>(trimRight(sender).size()) + 6;
  p.length = static_cast<int>(p.line.size());
  p.kind = 1;
  answerQuery(st, p, 0);
}

void storeIncoming(Station& st, const std::string& line) {
  IncomingMessages& in = st.messages.incoming;
  ++in.count;
  in.lines[at(in.count)].assign(line);
  in.duplicates[at(in.count)] = 0;
}

// A message for the own station (steps of receiving).
void takeMessage(Station& st, const std::string& info, int start, const std::string& sender9) {
  MessageState& m = st.messages;
  const std::string text = mid(info, start + 10);  // from the ":" after the addressee
  const std::string line = left(sender9 + text, 9 + 67);
  const std::string id = messageId(info);
  std::string answer = ":ack" + id;
  bool isNew = false;
  // An id with control characters cannot be answered: the ack would go out with another id
  // (the TNC link drops them) or carry them to the TNC.
  bool answerable = true;
  for (char c : id)
    if (static_cast<unsigned char>(c) < 32 || c == 127) answerable = false;

  int dupe = 0;
  for (int i = 1; i <= m.incoming.count; ++i)
    if (m.incoming.lines[at(i)] == Record80(line)) {
      dupe = i;
      break;
    }
  if (dupe > 0) {
    int& n = m.incoming.duplicates[at(dupe)];
    ++n;
    st.core.heardLabel = "DUPE[" + std::to_string(n) + "] " + left(info, 70);
    if (answerable) parkAnswer(st, sender9 + ":ack" + id);
    if (n > 3 && !st.cfg.mscatterFormat) {
      soundAlert(st, 4);
      showMessageLine(st, " Your ACKS to " + trimRight(sender9) + "may not be routed correctly.  Check your digipeater path",
                      12);
      soundAlert(st, 4);
    }
  } else if (m.incoming.count + 1 > MessageState::kShared - m.outgoing.count ||
             m.incoming.count >= IncomingMessages::kMax) {
    answer = ":rej" + id;
    st.core.heardLabel = "Msg:";
  } else {
    isNew = true;
    storeIncoming(st, line);
    if (st.core.currentPage == "MSGS") showMessagesPage(st);
    if (!st.cfg.dxMode) addTraffic(st, sender9 + " " + st.core.localStampSp + withoutId(text));
    if (cwAnnouncing(st)) sendCw(st, "de " + trimRight(sender9) + " " + withoutId(mid(text, 2)));
    soundAlert(st, 7);
    st.core.heardLabel = "Msg:";
  }

  if (slave(st)) return;
  if (answerable) sendToTnc(st, kMessagePacket, sender9 + answer);
  // The answering machine answers new lines only: a duplicate is a line it answered already,
  // and two stations both on REPLY would otherwise answer each other for ever.
  if (isNew && m.outgoing.count >= 1 && left(lineAddressee(m.outgoing.lines[1]), 5) == "REPLY")
    sendToTnc(st, kMessagePacket, sender9 + ":" + trimRight(m.outgoing.lines[1].cols(14, 82)));
}

}  // namespace

// ----- Ids --------------------------------------------------------------------------------------

std::string messageId(const std::string& text) {
  bool found = false;
  return idOf(text, found);
}

std::string withoutId(const std::string& text) {
  bool found = false;
  idOf(text, found);
  if (!found) return trimRight(text);
  return text.substr(0, trimRight(text).rfind('{'));
}

bool isAnswerText(const std::string& text, const char* word) {
  if (upper(left(text, 3)) != word) return false;
  bool found = false;
  idOf(text, found);
  return !found;
}

// ----- The message check ------------------------------------------------------------------------

float messageCheckFor(Station& st, bool forced, const std::string& key) {
  MessageState& m = st.messages;
  OutgoingMessages& out = m.outgoing;
  float now = st.clock();

  // A query answered with the messages: line i goes i seconds after the answer time, unless it
  // is due earlier anyway.
  float& query = st.queries.messagesDue;
  if (query >= 0.0f) {
    for (int i = 1; i <= out.count; ++i)
      if (out.nextDue[at(i)] > query) out.nextDue[at(i)] = query + static_cast<float>(i);
    query = -1.0f;
  }

  float earliest = now + st.cfg.maxBeaconPeriod;
  bool any = false;
  m.pending = false;
  std::string seen[OutgoingMessages::kMax + 1];
  int seenCount = 0;
  for (int i = 1; i <= out.count; ++i) {
    OutgoingLine& l = out.lines[at(i)];
    const std::string to = lineAddressee(l);
    if (lineAcked(l) || left(to, 3) == "MSG" || left(to, 5) == "REPLY") continue;
    bool earlier = false;
    for (int k = 0; k < seenCount; ++k)
      if (seen[k] == to) earlier = true;
    if (earlier) continue;
    seen[seenCount++] = to;

    m.pending = true;
    any = true;
    float& due = out.nextDue[at(i)];
    float& period = out.period[at(i)];
    if (due > now && due < earliest) earliest = due;
    const bool bulletin = left(to, 3) == "BLN";
    bool send = dueAt(now, due) || forced;
    if (bulletin && key == "M") send = false;
    if (!bulletin && key == "B") send = false;
    if (send) {
      if (l.cols(1, 3) != "To ")
        selectNamedPath(st, l.cols(1, 2));
      else
        pathPauseCheck(st, true);
      // The path change may have waited: the line is taken again from the table.
      sendToTnc(st, kPositionPacket, ":" + trimRight(out.lines[at(i)].cols(4, 82)));
      if (!forced) {
        if (bulletin && to[3] < 'A') {
          // Numbered bulletins keep slowing down: no cap.
          period = period * 1.6f + 2.0f;
          due = st.clock() + period;
        } else {
          decayPeriod(st, period, 1.6f, due);
        }
        if (due < earliest) earliest = due;
      }
    }
    if (bulletin) {
      const std::string info = ":" + trimRight(l.cols(4, 82));
      storeBulletin(st, info, 1, padTo(ownCall(st), 9), trimRight(to));
    }
  }
  m.earliestDue = any ? earliest : -1.0f;
  return m.earliestDue;
}

float messageCheck(Station& st, bool forced) { return messageCheckFor(st, forced, ""); }

int outgoingLineCount(Station& st) { return st.messages.outgoing.count; }

std::string outgoingLine(Station& st, int index) {
  const OutgoingMessages& out = st.messages.outgoing;
  if (index < 1 || index > out.count) return {};
  return trimRight(out.lines[at(index)].view());
}

void messagesMidnight(Station& st) {
  OutgoingMessages& out = st.messages.outgoing;
  for (int i = 1; i <= out.count; ++i) out.nextDue[at(i)] = out.period[at(i)];
}

std::string firstOutgoingAddressee(Station& st) {
  const OutgoingMessages& out = st.messages.outgoing;
  if (out.count < 1) return {};
  return trimRight(lineAddressee(out.lines[1]));
}

int messageLinesShown(Station& st) { return st.messages.outgoing.count + st.messages.incoming.count; }

// ----- Receiving --------------------------------------------------------------------------------

void acknowledgeLine(Station& st, const std::string& sender, const std::string& id) {
  OutgoingMessages& out = st.messages.outgoing;
  if (id.empty()) return;
  const std::string from = upper(padTo(sender, 9));
  for (int i = 1; i <= out.count; ++i) {
    OutgoingLine& l = out.lines[at(i)];
    if (lineAcked(l) || upper(lineAddressee(l)) != from) continue;
    if (messageId(l.cols(14, 82)) != id) continue;
    l.put(13, "*ACK* ");
    if (st.core.currentPage == "MSGS" && st.core.screenMode != 2) showMessagesPage(st);
    soundAlert(st, 4);
    // The next line to the same addressee goes now.
    for (int j = i + 1; j <= out.count; ++j) {
      const OutgoingLine& n = out.lines[at(j)];
      if (lineAcked(n) || upper(lineAddressee(n)) != from) continue;
      out.nextDue[at(j)] = st.clock() - 1.0f;
      out.period[at(j)] = 8.0f;
      break;
    }
    st.tx.nextMessageDue = messageCheckFor(st, false, "");
    return;
  }
}

void receiveMessage(Station& st, const std::string& info, int start, const std::string& sender) {
  const std::string sender9 = padTo(sender, 9);
  // The addressee: up to the first blank from start + 3 on, at most 9 characters.
  int blank = instr(info, " ", start + 3);
  int len = blank > 0 ? blank - start - 1 : 9;
  if (len > 9) len = 9;
  if (len < 0) len = 0;
  const std::string to = upper(mid(info, start + 1, len));
  const std::string own = upper(ownCall(st));

  if (own.empty() || to != own) {
    if (left(to, 3) == "BLN")
      storeBulletin(st, info, start, sender9, to);
    else
      storeTraffic(st, info, start, sender9, to);
    return;
  }
  const std::string text = mid(info, start + 11);  // after the addressee and its ":"
  const std::string head = upper(left(text, 3));
  if (head == "?AP") {
    directedQuery(st, info, start, sender9);
  } else if (isAnswerText(text, "ACK")) {
    acknowledgeLine(st, sender9, messageId("{" + mid(text, 4)));
  } else if (isAnswerText(text, "REJ")) {
    soundAlert(st, 12);
  } else {
    takeMessage(st, info, start, sender9);
  }
}

void acknowledgementHandler(Station& st, const std::string& text) {
  // A packet sent to the own callsign as its destination: only a bare "ack" + id is taken;
  // anything else (connected-mode frames the TNC prints, old-style texts) is left alone.
  const std::string info = mid(text, 10);
  if (isAnswerText(info, "ACK")) acknowledgeLine(st, left(text, 9), messageId("{" + mid(info, 4)));
}

// ----- --dump-state -----------------------------------------------------------------------------

void writeMessageDump(const Station& st, const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream f(std::filesystem::path(dir) / "messages.txt", std::ios::binary | std::ios::trunc);
  const MessageState& m = st.messages;
  for (int i = 1; i <= m.outgoing.count; ++i) f << m.outgoing.lines[at(i)].str() << '\n';
  for (int i = 1; i <= m.incoming.count; ++i) f << m.incoming.lines[at(i)].str() << '\n';
  writeBulletinDump(st, dir);
}
