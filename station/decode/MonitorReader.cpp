// The TNC monitor-line reader.
//
// A TNC in monitor mode prints one line per heard packet:
//
//     SOURCE>DEST,DIGI1,DIGI2*,DIGI3:information
//
// SOURCE is 3 to 10 characters (a callsign with SSID; the table keeps 9, so a 10-character
// source is cut). A "*" after a digipeater marks the last one that repeated the packet; the mark
// is looked for in the path only, because information fields carry "*" freely (objects, comments).
// An AEA TNC prints the digipeaters between ">" signs (SRC>DIGI1>DIGI2>DEST:...), so there the
// destination is the text after the last ">" before the ":". A dual-port TNC puts "p1 " or "p2 "
// before the line. TNCs also print their own notices ("*** CONNECTED to ...", "cmd:"), and a port at
// the wrong speed or a KISS TNC delivers garbage without line ends: every line is treated as
// outside text, read range-safely, labelled and dropped when it is not a packet.
//
// Each line gets a label that names what was done with it ("Hrd:", "No>:", "Hdr?", "APR", "Pos:"
// ...); it is shown on the bottom row. The decoders may set either the packet's label or the
// core's heard label; the reader keeps the two in step after each call.
#include "station/decode/MonitorReader.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/decode/Decoders.h"
#include "station/gps/NmeaInput.h"
#include "station/gps/NmeaOutput.h"
#include "station/messages/Messages.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "station/symbols/DfPhg.h"
#include "station/tnc/TncLink.h"

namespace {

constexpr std::size_t kMaxBuffer = 512;  // a line without an end is cut here (it is then "Long")
constexpr std::size_t kMaxViewLine = 256;
constexpr int kMaxFollowOn = 4;

const char* const kCongrats =
    " CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ";

void setLabel(Station& st, HeardPacket& p, std::string_view label) {
  p.label = label;
  st.core.heardLabel = label;
}

// The label as it was before a decoder ran. Labels are short, so the text is kept in place
// (no heap copy for each decoder call); a longer one is kept whole all the same.
class SavedLabel {
 public:
  explicit SavedLabel(const std::string& s) : size_(s.size()) {
    if (size_ <= sizeof small_) std::memcpy(small_, s.data(), size_);
    else large_ = s;
  }
  std::string_view view() const { return size_ <= sizeof small_ ? std::string_view(small_, size_) : std::string_view(large_); }

 private:
  std::size_t size_;
  char small_[32];
  std::string large_;
};

// Both labels equal; after the decoder, whichever it changed wins.
inline void syncLabels(Station& st, HeardPacket& p, const SavedLabel& before) {
  if (std::string_view(st.core.heardLabel) != before.view()) {
    if (p.label != st.core.heardLabel) p.label = st.core.heardLabel;
  } else if (st.core.heardLabel != p.label) {
    st.core.heardLabel = p.label;
  }
}

// Runs a decoder with both labels equal; afterwards whichever it changed wins.
template <typename F>
auto withLabel(Station& st, HeardPacket& p, F f) {
  if (st.core.heardLabel != p.label) st.core.heardLabel = p.label;
  const SavedLabel before(p.label);
  if constexpr (std::is_void_v<decltype(f())>) {
    f();
    syncLabels(st, p, before);
  } else {
    auto r = f();
    syncLabels(st, p, before);
    return r;
  }
}

bool keepsLeading(char ch) {
  return ch == ' ' || ch == '$' || ch == '%' || ch == '*' || (ch >= '@' && ch <= 'Z') ||
         (ch >= '0' && ch <= '9');
}

// A line feed after the carriage return of the line before (or a bare line feed from a network
// TNC) does not start a line of its own.
void dropLeadingLineFeeds(std::string& buf) {
  std::size_t lf = 0;
  while (lf < buf.size() && buf[lf] == '\n') ++lf;
  if (lf) buf.erase(0, lf);
}

// A whole line is already in the receive buffer.
bool hasLineEnd(std::string& buf) {
  dropLeadingLineFeeds(buf);
  return buf.find_first_of("\r\n") != std::string::npos;
}

// The information field as a view into p.line (valid until p.line changes).
std::string_view infoView(const HeardPacket& p) {
  std::string_view l(p.line);
  if (p.infoStart < 1 || static_cast<std::size_t>(p.infoStart) >= l.size()) return {};
  return l.substr(static_cast<std::size_t>(p.infoStart));
}

// Letters and digits, then perhaps one "-" and an SSID of letters and digits.
bool isCallsign(std::string_view s) {
  auto alnum = [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
  const std::size_t dash = s.find('-');
  const std::string_view call = s.substr(0, dash);
  const std::string_view ssid = dash == std::string_view::npos ? std::string_view() : s.substr(dash + 1);
  if (call.empty() || (dash != std::string_view::npos && ssid.empty())) return false;
  for (std::string_view part : {call, ssid})
    for (char ch : part)
      if (!alnum(ch)) return false;
  return true;
}

// DEST without the path behind it (a view into p.line, valid until p.line changes).
std::string_view destinationOf(const HeardPacket& p) {
  std::string_view field = midView(p.line, p.sourceEnd + 2, p.infoStart - p.sourceEnd - 2);
  std::size_t comma = field.find(',');
  return comma == std::string_view::npos ? field : field.substr(0, comma);
}

// The last traffic line of `source` holds the same text (both trimmed; the stored one is cut at
// column 80, so only as much of the new text is compared).
bool trafficHasText(const Station& st, const std::string& source, const std::string& text) {
  const StationTables& t = st.tables;
  int n = t.trafficCount;
  if (n > StationTables::kTraffic - 1) n = StationTables::kTraffic - 1;
  for (int k = n; k >= 1; --k) {
    if (t.traffic[k].cols(1, 9) != source) continue;
    return trim(t.traffic[k].cols(18, 80)) == trim(left(text, 63));
  }
  return false;
}

}  // namespace

std::string readTncLine(Station& st, float timeout) {
  std::string& buf = st.decode.receiveBuffer;
  const float start = st.clock();
  std::string line;
  for (;;) {
    dropLeadingLineFeeds(buf);
    std::size_t end = buf.find_first_of("\r\n");
    if (end != std::string::npos) {
      line = buf.substr(0, end);
      buf.erase(0, end + 1);
      break;
    }
    if (buf.size() >= kMaxBuffer || !st.tncPort || std::fabs(st.clock() - start) > timeout) {
      line = left(buf, static_cast<int>(kMaxBuffer));
      buf.erase(0, line.size());
      break;
    }
    int waiting = st.tncPort->available();
    if (waiting > 0) {
      int room = static_cast<int>(kMaxBuffer - buf.size());
      buf += st.tncPort->read(waiting < room ? waiting : room);
    } else {
      idle(st);
    }
  }
  std::size_t k = 0;
  while (k < line.size() && static_cast<unsigned char>(line[k]) < 32 && line[k] != '\x02') ++k;
  return line.substr(k);
}

bool tncInputWaiting(Station& st) {
  if (!st.tncPort) return false;
  return st.tncPort->available() > 5 || hasLineEnd(st.decode.receiveBuffer);
}

void readTncLines(Station& st) {
  if (!st.tncPort) return;
  DecodeState& d = st.decode;
  const float start = st.clock();
  int lines = 0;
  for (;;) {
    if (!st.tncPort) break;
    const bool lineInBuffer = hasLineEnd(d.receiveBuffer);
    if (!lineInBuffer && st.tncPort->available() <= 0) break;
    if (lines >= d.maxLinesPerPass || std::fabs(st.clock() - start) > d.maxSecondsPerPass) break;
    // A weather station on the second port is read at its own period; keep its buffer small.
    if (st.cfg.weatherStation != 0 && st.auxPort) st.auxPort->read(st.auxPort->available());
    // Each line starts with nothing stored and the reader's own label.
    st.tables.positionChanged = false;
    st.tables.addedIndex = -1;
    d.applyFixNow = false;
    st.core.heardLabel = "Hrd:";
    // One line, waiting at most a second for its end.
    std::string line = readTncLine(st, 1.0f);
    d.lastLineTime = st.clock();
    handleTncLine(st, line);
    ++lines;
  }
}

void handleTncLine(Station& st, const std::string& first) {
  StationTables& t = st.tables;
  CoreState& c = st.core;
  DecodeState& d = st.decode;
  const std::string* current = &first;
  std::string followStore;
  for (int round = 0; round <= kMaxFollowOn; ++round) {
    const std::string& line = *current;
    // The satellites page reads the shared GPS/TNC port itself.
    if (c.currentPage == "SATS" && st.cfg.gpsOnTncPort) {
      satellitesPageLine(st, line);
      return;
    }
    // Every line of some length goes into the VIEW ring and counts for the transmit job's
    // channel-load check.
    if (line.size() > 2) {
      d.viewRing[static_cast<std::size_t>(d.viewIndex % 13)].assign(line, 0, kMaxViewLine);
      d.viewIndex = (d.viewIndex + 1) % 13;
      ++c.channelLoadCount;
    }
    // Counted as heard; no GPS fix has been flushed by this line yet.
    c.packetsHeard += 1;
    d.flushedFixIndex = -1;
    // The line itself; it may hand back a line to process next (after ARNAV data).
    std::string follow = processLine(st, line);
    // Pending updates: a flushed GPS fix, the parked fix when asked for at once, then the new
    // record of this line.
    const StationRecord built = t.updateRecord;
    const int builtIndex = c.currentPositIndex;
    const bool builtChanged = t.positionChanged;
    const int added = t.addedIndex;
    if (d.flushedFixIndex >= 0) {
      t.updateRecord = d.flushedFixRecord;
      c.currentPositIndex = d.flushedFixIndex;
      d.flushedFixIndex = -1;
      applyUpdate(st);
    }
    if (d.applyFixNow) {
      d.applyFixNow = false;
      if (c.pendingFix.index >= 0) {
        t.updateRecord = c.pendingFix.record;
        c.currentPositIndex = c.pendingFix.index;
        c.pendingFix.index = -1;
        applyUpdate(st);
      }
    }
    if (builtChanged && builtIndex >= 0) {
      t.updateRecord = built;
      c.currentPositIndex = builtIndex;
      t.addedIndex = added;
      applyUpdate(st);
    }
    t.positionChanged = false;
    t.addedIndex = -1;
    // A follow-on line is processed as if it had just arrived.
    if (follow.empty()) return;
    followStore = std::move(follow);
    current = &followStore;
  }
}

std::string processLine(Station& st, const std::string& input) {
  CoreState& c = st.core;
  StationTables& t = st.tables;
  const StationConfig& cfg = st.cfg;
  // The line starts labelled as heard, with no follow-on.
  c.errorSite = "In DoRcvPkt";
  HeardPacket p;
  p.kind = 1;
  setLabel(st, p, "Hrd:");
  st.decode.followOn.clear();
  std::string follow;
  // Port prefix of a dual-port TNC.
  std::size_t k = 0;
  if (input.size() >= 3 && input[0] == 'p' && input[2] == ' ' && (input[1] == '1' || input[1] == '2')) k = 3;
  // Junk before the line.
  while (k < input.size() && !keepsLeading(input[k])) ++k;
  std::string line;
  line.reserve(input.size() - k + 128);  // room for the decoders' rewrites of the field
  line.assign(input, k);
  c.currentLine = line;
  const int n = static_cast<int>(line.size());
  // The suppression rule: a long line ending in "- <" switches it on; while it is on, lines
  // with "-<" in their tail or ">APRSW" anywhere are dropped.
  const std::string tail = n > 70 ? right(line, 6) : std::string();
  if (instr(tail, "- <") > 0) c.suppression = true;
  if (c.suppression && (instr(tail, "-<") > 0 || instr(line, ">APRSW") > 0)) {
    setLabel(st, p, "HRD:");
    return {};
  }
  // The line on the VIEW page and on the packet display.
  if (c.currentPage == "VIEW") showViewLine(st, leftView(line, 78));
  if (st.tncPort && n > 12) showBottomLine(st, 6, line);
  // A connect notice opens the TNC terminal.
  if (leftView(line, 7) == "*** CON" && !c.screenOff) {
    withLabel(st, p, [&] { tncTerminal(st, cfg.tncDevice, line); });
    return {};
  }
  // A line too long for any packet is dropped.
  if (n > 150) {
    setLabel(st, p, "Long");
    return {};
  }
  // Fixed-column list lines.
  if (midView(line, 46, 2) == "Z " && withLabel(st, p, [&] { return fixedColumnLine(st, line, 0); })) return {};

  bool handled = false;
  // GPS or DF data on the TNC port.
  if (cfg.gpsOnTncPort) {
    const int stx = instr(left(line, 7), "\x02");
    if (left(line, 1) == "$" && mid(line, 7, 1) == "," && c.pendingFix.index < 0) {
      std::string pos;
      if (decodeNmea(st, line, 0, t.records[0].cols(1, 9), pos)) {
        t.updateRecord.assign(pos);
        c.currentPositIndex = 0;
        t.positionChanged = true;
      }
      handled = true;
    } else if (cfg.arnavMode && stx > 0 && instr(line, "\x03", stx + 1) > 0) {
      std::string rewritten = trimRight(t.records[0].cols(1, 9)) + ">APRS:" + mid(line, stx);
      std::string pos;
      follow = parseArnav(st, rewritten, instr(rewritten, "\x02") - 1, pos);
      if (!pos.empty()) {
        t.updateRecord.assign(pos);
        c.currentPositIndex = 0;
        t.positionChanged = true;
      }
      setLabel(st, p, "ARN:" + pos);
      line = rewritten;
      handled = true;
    } else if (cfg.dfMode == 66) {
      const int pct = instr(line, "%");
      if ((pct == 1 || pct == 2) && n < 12) {
        const float bearing = value(mid(line, pct + 1, 3));
        const float quality = value(mid(line, pct + 4, 1));
        t.updateRecord = t.records[0];
        c.currentPositIndex = 0;
        dfJrReading(st, bearing, quality, "/DFjr");
        t.positionChanged = true;
        handled = true;
      }
    }
  }
  // Course and speed for a parked fix.
  if (!handled && c.pendingFix.index >= 0 && mid(line, 4, 4) == "VTG,") {
    std::string pos;
    if (decodeNmea(st, line, 0, c.pendingFix.record.cols(1, 9), pos)) c.pendingFix.record.assign(pos);
    setLabel(st, p, "LN2:");
    handled = true;
  }
  // Otherwise a packet: its header split, then the dispatch by its type.
  if (!handled) {
    if (leftView(line, 7) == "APRS DE") line = withLabel(st, p, [&] { return baudotLine(st, line); });
    p.line = std::move(line);
    splitHeader(st, p);
    if (p.kind != 0) {
      bool taken = false;
      if (midView(infoView(p), 46, 2) == "Z ")
        taken = withLabel(st, p, [&] { return fixedColumnLine(st, p.line, p.infoStart); });
      if (!taken) dispatchPacket(st, p);
    }
    line = std::move(p.line);
  }
  // The reader's label on the packet display.
  if (static_cast<int>(line.size()) > 12) showBottomLine(st, 2, c.heardLabel);
  c.errorSite = "Finished RcvPkt";
  if (follow.empty()) follow = st.decode.followOn;
  st.decode.followOn.clear();
  return follow;
}

void splitHeader(Station& st, HeardPacket& p) {
  CoreState& c = st.core;
  const StationConfig& cfg = st.cfg;
  const StationTables& t = st.tables;
  // Nothing is known of the packet yet: find the end of the source and the information field.
  setLabel(st, p, "To?");
  p.kind = 0;
  p.digipeated = false;
  const std::string_view L = p.line;
  p.length = static_cast<int>(L.size());
  p.sourceEnd = instr(L, ">", 4) - 1;
  p.infoStart = instr(L, ":", 7);
  p.source.clear();
  p.dest2.clear();
  // A source of 3 to 10 characters, or the line is no packet.
  if (p.sourceEnd < 3 || p.sourceEnd > 10) {
    setLabel(st, p, "No>:");
    return;
  }
  // The table keeps 9 characters of a name. A source that is not a callsign (a control byte
  // or punctuation in it) would be answered as another station: the line is dropped.
  std::string_view src = leftView(L, p.sourceEnd);
  if (!src.empty() && src.back() == '*') src.remove_suffix(1);
  if (!isCallsign(src)) {
    setLabel(st, p, "Src?");
    return;
  }
  p.source.assign(src.substr(0, 9));  // in place: padTo(src, 9)
  p.source.resize(9, ' ');
  // Digipeat mark: only in the path.
  const int pathEnd = p.infoStart > 0 ? p.infoStart - 1 : p.length;
  const int star = instr(L, "*", p.sourceEnd + 1);
  p.digipeated = star > 0 && star <= pathEnd;
  if (p.digipeated && c.directFilter) {
    setLabel(st, p, "Via?");
    return;
  }
  // An own packet heard back: note when, and when it was digipeated.
  if (p.source == t.records[0].view().substr(0, 9) && cfg.stationRole == 0) {
    setLabel(st, p, "My:");
    const float now = st.clock();
    st.tx.ownPacketHeardTime = now;
    if (p.digipeated && star > p.sourceEnd + 2 && star < p.infoStart) {
      st.tx.ownDigipeatHeardTime = now;
      if (cfg.spaceFormat) {
        const int row = c.screenRows - 1;
        printAt(st, row, 1, kCongrats);
        underlineRow(st, row, 0, 639, 13);
        soundAlert(st, 10);
        TransmitState& tx = st.tx;
        tx.nextPositionTime = now + tx.longInterval;
        tx.nextStatusTime = now + tx.longInterval;
        tx.positionInterval = tx.longInterval;
        tx.statusInterval = tx.longInterval;
        tx.success = true;
        tx.successTime = now;
      }
    }
    return;
  }
  // A header too short for a destination, or a field too short to decode, is no packet.
  if (p.infoStart < 7 || p.infoStart < p.sourceEnd + 3) {
    setLabel(st, p, "Hdr?");
    return;
  }
  if (!cfg.mscatterFormat && !cfg.spaceFormat && p.length - p.infoStart < 3) {
    setLabel(st, p, "Hdr?");
    return;
  }
  // Gateway filter: "GATE" in the path.
  if (cfg.hfGate && instr(mid(L, p.sourceEnd + 1, p.infoStart - p.sourceEnd - 1), "GATE") > 0) {
    setLabel(st, p, "GFL*");
    if (c.currentPage == "VIEW") markViewLine(st, 12);
    return;
  }
  // AEA: the destination follows the last ">".
  if (cfg.tncType == -1) {
    for (;;) {
      const int next = instr(L, ">", p.sourceEnd + 3);
      if (next == 0 || next >= p.infoStart) break;
      p.sourceEnd = next - 1;
    }
  }
  const std::string_view dest = destinationOf(p);
  p.dest2.assign(leftView(dest, 2));
  const std::string_view info = infoView(p);
  // Addressed to the own callsign.
  {
    std::string_view to = midView(L, p.sourceEnd + 2, p.infoStart - p.sourceEnd - 2);
    std::size_t cut = leftView(to, 12).find_first_of(",/");
    if (cut != std::string_view::npos) to = to.substr(0, cut);
    const std::string_view own = trimRightView(t.records[0].view().substr(0, 9));
    if (!own.empty() && to == own) acknowledgementHandler(st, p.source + left(info, 67));
  }
  // Differential GPS corrections.
  if (leftView(dest, 4) == "DGPS") {
    setLabel(st, p, "DGPS");
    showTopRight(st, " DGPS ACTIVE ON FREQ", 11);
    if (cfg.dgps && cfg.gpsOnAux && st.auxPort) st.auxPort->write(info);
    if (mid(L, p.infoStart + 20, 1) == ".") p.kind = 1;
  }
  // APRS destinations.
  static const char* const kAprsDest[] = {"AP", "BE", "MA", "ID", "CQ", "DF", "SK",
                                          "QS", "GP", "WX", "SP", "TE", "DR", "QT"};
  if (p.dest2.size() == 2)
    for (const char* d : kAprsDest)
      if (p.dest2[0] == d[0] && p.dest2[1] == d[1]) p.kind = 1;
  // Closed nets: only their own destination counts.
  bool closedNet = false;
  if (cfg.specialMode) {
    closedNet = true;
    p.kind = (leftView(dest, 4) == "SPCL" || upper(mid(info, 11, 4)) == ":ACK") ? 1 : 0;
  }
  if (!cfg.altNetTo.empty()) {
    closedNet = true;
    p.kind = leftView(dest, static_cast<int>(cfg.altNetTo.size())) == cfg.altNetTo ? 1 : 0;
  }
  if (cfg.gameMode) {
    closedNet = true;
    p.kind = 0;
    if (leftView(dest, 2) == "GA") {
      p.kind = 1;
      withLabel(st, p, [&] { gameMove(st, p); });
    }
  }
  // Formats and settings that take every packet as APRS.
  if (cfg.mscatterFormat || cfg.spaceFormat || !cfg.otherBeacons || (!info.empty() && info[0] == ']')) p.kind = 1;
  // An APRS packet is labelled so.
  if (p.kind != 0) setLabel(st, p, "APR");
  // Mic-E by its first information character (a closed net still keeps it out).
  c.errorSite = "a1 k+1";
  if (p.kind != 0 || !closedNet) {
    const int code = info.empty() ? -1 : static_cast<unsigned char>(info[0]);
    const char* mic = nullptr;
    if (code == 29) mic = "Mic-b";
    else if (code == 96) mic = "Mic-E";
    else if (code == 28) mic = "Old-b";
    else if (code == 39) mic = "Old-E";
    if (mic) {
      p.kind = 99;
      setLabel(st, p, mic);
    }
  }
  // The header is split; the error trap names the stage that follows.
  c.errorSite = "x Parsepak";
}

void dispatchPacket(Station& st, HeardPacket& p) {
  CoreState& c = st.core;
  StationTables& t = st.tables;
  const StationConfig& cfg = st.cfg;
  if (p.kind == 0 || p.infoStart < 1) return;
  // The station's index in the table (-1 when it is new).
  int index = findStation(st, p.source);
  std::string_view info = infoView(p);
  // ARNAV data in a packet.
  if (!info.empty() && info[0] == '\x02' && cfg.arnavMode) {
    std::string pos;
    st.decode.followOn = parseArnav(st, p.line, p.infoStart, pos);
    if (!pos.empty()) {
      if (index < 0) addStation(st, p.source);
      t.updateRecord.assign(pos);
      t.positionChanged = true;
    }
  }
  // Mic-E: rewritten into a plain position; a text it carried goes to the traffic list.
  if (p.kind == 99) {
    const std::string dest(destinationOf(p));
    const std::string text = withLabel(st, p, [&] { return decodeMicE(st, p, dest); });
    if (p.kind == 0) return;  // too short or damaged to carry a position
    p.length = static_cast<int>(p.line.size());
    info = infoView(p);
    if (!trim(text).empty() && !trafficHasText(st, p.source, text))
      addTraffic(st, p.source + " " + c.localStampSp + text);
    setLabel(st, p, p.label);
  }
  // Queries and pings.
  if (withLabel(st, p, [&] { return handleQuery(st, p); })) {
    p.kind = 0;
    return;
  }
  // Raw weather-station packets end here.
  if (withLabel(st, p, [&] { return handleRawWeather(st, p); })) return;
  if (p.kind == 0) return;
  const char type = info.empty() ? '\0' : info[0];
  // First digipeater of the own path heard.
  if (cfg.autospace) {
    std::string digi = mid(cfg.unprotoPath, 6);
    std::size_t cut = digi.find_first_of(",/");
    if (cut != std::string::npos) digi = digi.substr(0, cut);
    digi = trim(digi);
    if (!digi.empty() && digi == trimRight(p.source)) st.tx.firstDigiHeardTime = st.clock();
  }
  // An object name cannot end in the kill mark.
  const bool killMark = midView(p.line, p.infoStart + 10, 1) == "_";
  if (killMark) {
    p.line[static_cast<std::size_t>(p.infoStart + 9)] = '-';
  }
  // The station's latest line, latest header and hourly count.
  int latest = findLatest(st, p.source);
  if (latest < 0 && !killMark) {
    addLatest(st, p.source);
    latest = c.currentLatestIndex;
    p.label = c.heardLabel;
  }
  if (latest >= 0) {
    if (!cfg.dxMode) {
      Record80& h = t.latestHeader[static_cast<std::size_t>(latest)];
      const char direct = p.digipeated ? h.at(1) : '*';
      h.clear();
      h.set(1, direct);
      h.put(2, leftView(p.line, p.infoStart));
    }
    countPacket(st, latest);
  }
  // Messages.
  if (type == ':' && midView(info, 11, 1) == ":") {
    withLabel(st, p, [&] { receiveMessage(st, std::string(info), 1, p.source); });
    return;
  }
  // ID beacons.
  if (p.dest2 == "ID") {
    c.idBeaconsThisHour += 1;
    const std::string_view text =
        latest >= 0 ? trimRightView(t.latest[static_cast<std::size_t>(latest)].view().substr(17)) : "NEW";
    if (text != "NEW" && instr(info, "!", 16) == 0) {
      setLabel(st, p, "ID: ");
      if (c.currentPage == "VIEW") markViewLine(st, 6);
      return;
    }
  }
  // The report.
  (void)index;
  c.errorSite = "report";
  withLabel(st, p, [&] { decodePosition(st, p); });
}

void showBottomLine(Station& st, int column, const std::string& text) {
  const CoreState& c = st.core;
  if (c.currentPage == "VIEW" || c.hookedIndex >= 0 || c.mapOverlap || c.screenOff) return;
  if (column < 1) column = 1;
  if (column > 2) showBottomMessage(st, "", 0);
  std::string_view s = text;
  if (st.cfg.junkFilter) {
    for (char ch : s)
      if (static_cast<unsigned char>(ch) < 32) {
        s = "Embedded Ctrl-Chars.  Packet not displayed";
        break;
      }
  }
  const std::size_t width = static_cast<std::size_t>(column < 80 ? 80 - column : 0);
  std::string_view shown = s.substr(0, width);
  // A label is a few characters in front of the line shown from column 6 (the five of "Mic-E"
  // reach into column 6). A longer text there (a duplicate's "DUPE[n] " + its text) stands for
  // the whole row: the rest of the row is blanked, so no tail of the longer line shown before it
  // stays behind.
  constexpr std::size_t kBottomLabelWidth = 5;
  std::string padded;
  if (column <= 2 && shown.size() > kBottomLabelWidth) {
    padded.assign(shown);
    padded.resize(width, ' ');
    shown = padded;
  }
  Framebuffer& fb = st.pf.screen;
  DecodeState::BottomRowShown& last = st.decode.bottomRow;
  const int row = c.screenRows;
  if (last.valid && last.generation == fb.generation() && last.row == row && last.column == column &&
      last.page == fb.activePage() && last.fg == fb.foreground() && last.bg == fb.background()) {
    // Only the characters that differ from the ones printed there last are drawn again.
    for (std::size_t k = 0; k < shown.size(); ++k) {
      if (k < last.text.size() && last.text[k] == shown[k]) continue;
      fb.locate(row, column + static_cast<int>(k));
      fb.print(shown.substr(k, 1));
    }
    fb.locate(row, column + static_cast<int>(shown.size()));  // where the print leaves the cursor
  } else {
    printAt(st, row, column, std::string(shown));
  }
  last.valid = row >= 1 && row <= fb.textRows() && column <= Framebuffer::kColumns;
  last.generation = fb.generation();
  last.row = row;
  last.column = column;
  last.page = fb.activePage();
  last.fg = fb.foreground();
  last.bg = fb.background();
  last.text.assign(shown);
}
