// The transmit scheduler (see Transmit.h for the packet forms and the period rule).
//
// Times are seconds since midnight on the time-of-day clock. Due tests compare with the clock as
// it stands; at midnight the clock reads less than at the previous run, and every due time then
// becomes its period after midnight, so nothing waits a whole day. Intervals between two events
// (the XMT rate limit, the digipeat watch, the channel-load check) use the absolute difference,
// which makes a wrap at midnight count as "long enough".
#include "station/tnc/Transmit.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/dx/Dx.h"
#include "station/files/Backup.h"
#include "station/gps/NmeaOutput.h"
#include "station/gps/PositionEntry.h"
#include "station/messages/Messages.h"
#include "station/stations/StationTable.h"
#include "station/tnc/OwnObjects.h"
#include "station/tnc/Paths.h"
#include "station/tnc/TncCommands.h"
#include "station/tnc/TncLink.h"

namespace {

float bandFactor(const Station& st) { return st.cfg.hfMode ? 2.0f : 1.0f; }

bool slave(const Station& st) { return st.cfg.stationRole == -1; }

// Own symbol character (record 0, column 37) and status text (own status line from column 26).
char ownSymbol(const Station& st) { return st.tables.records[0].at(37); }
std::string ownStatusText(const Station& st) { return trimRight(st.tables.latest[0].cols(26, 80)); }

// Pages on which the countdown is shown.
bool countdownPage(const std::string& page) {
  return page == "MAP" || page == "POSITS" || page == "POSITS-J" || page == "LSL" || page == "LSH" ||
         page == "ALL" || page == "VIEW";
}
// Pages that fill the screen as text: the hand-over leaves them alone.
bool fullScreenPage(const std::string& page) { return page == "HELP" || page == "HELPNEW" || page == "VIA"; }

// A due time `due` has come at `now`; a due time set just before midnight may lie past 86400.
bool timeHasCome(float now, float due) {
  if (due - now > 43200.0f) due -= 86400.0f;
  return now >= due;
}

// One object (record `i`) as it goes on the air: ";" + name + state + time, position, comment.
std::string objectPacket(const Station& st, int i) {
  const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
  char mark = r.at(11);
  char state = mark == '_' ? '_' : '*';
  return ";" + r.cols(1, 9) + std::string(1, state) + trimRight(r.cols(12, 80));
}

void sendObject(Station& st, int i, bool forced) {
  pathPauseCheck(st, true);
  redrawObjectSymbol(st, i);
  pauseSeconds(st, 0.4f * bandFactor(st));
  sendToTnc(st, kPositionPacket, objectPacket(st, i));
  if (!forced) {
    auto idx = static_cast<std::size_t>(i);
    float period = st.tables.sendInterval[idx];
    float next = st.tables.nextSendTime[idx];
    decayPeriod(st, period, 1.7f, next);
    st.tables.sendInterval[idx] = static_cast<int16_t>(std::clamp<long>(roundEven(period), 1, 32767));
    st.tables.nextSendTime[idx] = next;
  }
}

// The parked answers whose time has come: the first one goes now.
void sendParkedAnswer(Station& st) {
  QueryState& q = st.queries;
  float now = st.clock();
  for (int i = 0; i < q.parkedCount; ++i) {
    ParkedAnswer a = q.parked[static_cast<std::size_t>(i)];
    if (!timeHasCome(now, a.due)) continue;
    for (int j = i; j + 1 < q.parkedCount; ++j) q.parked[static_cast<std::size_t>(j)] = q.parked[static_cast<std::size_t>(j + 1)];
    q.parked[static_cast<std::size_t>(--q.parkedCount)] = ParkedAnswer{};
    pathPauseCheck(st, true);
    sendToTnc(st, a.kind, a.text);
    return;
  }
}

// Screen saver: after 300 s without a key the screen is cleared once until the next key.
void screenSaver(Station& st) {
  if (!st.cfg.screenSaver) return;
  float now = st.clock();
  if (std::fabs(now - st.core.lastKeyTime) <= 300.0f) return;
  if (st.core.currentPage == "SCRNSVR") return;
  clearScreen(st);
  printAt(st, 1, 1, "ScrnSaved...");
  st.core.currentPage = "SCRNSVR";
}

void objectCycling(Station& st) {
  TransmitState& tx = st.tx;
  if (!tx.cycleOn) return;
  float now = st.clock();
  if (std::fabs(now - tx.cycleTime) <= tx.cyclePeriod) return;
  int count = std::min(st.tables.stationCount, 95);
  if (count >= 1) {
    tx.cycleIndex = tx.cycleIndex + 1 > count ? 1 : tx.cycleIndex + 1;
    for (int i = tx.cycleIndex; i <= count; ++i) {
      if (st.tables.records[static_cast<std::size_t>(i)].at(11) == '*') {
        sendObject(st, i, true);
        break;
      }
    }
  }
  tx.cycleTime = now;
}

}  // namespace

int pathHops(const std::string& path) {
  int len = static_cast<int>(path.size());
  int l = instr(path, "/");
  if (l == 0) l = len;
  int hops = 1, from = 1;
  for (;;) {
    int comma = instr(path, ",", from + 1);
    if (comma == 0 || comma > l + 1) break;
    ++hops;
    from = comma;
  }
  return hops;
}

float decayCap(const Station& st) {
  float cap = 600.0f * static_cast<float>(pathHops(st.cfg.unprotoPath));
  if (cap > st.cfg.maxBeaconPeriod) cap = st.cfg.maxBeaconPeriod;
  return cap;
}

void decayPeriod(Station& st, float& period, float multiplier, float& nextDue) {
  float cap = decayCap(st);
  period = period * multiplier + 2.0f;
  if (period > cap) period = cap;
  nextDue = st.clock() + period;
}

std::array<std::string, 3> pathWarning(const Station& st) {
  const StationConfig& k = st.cfg;
  const std::string& p = k.unprotoPath;
  if (k.hfMode) {
    if (instr(p, "ECHO") > 0)
      return {" You have ECHO in your HF path!  Every packet from ",
              " your station  will be  REPEATED by  ALL  stations ",
              " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! "};
    if (instr(p, "GATE,") > 9)
      return {" Do you really need to digipeat on HF?.  This cuts ",
              " this very  precious  channel  capacity  in  HALF! ", ""};
    return {};
  }
  int gate = instr(p, "GATE,");
  if ((k.dualBand != 0 && gate > 22) || (k.dualBand == 0 && gate > 9))
    return {" You have GATE in your VHF path!  This is bad!  HF ",
            " is 4 times slower and there are 200 TIMES more of ",
            " YOU. This will totally kill the HF net nationwide "};
  if (instr(p, "WIDE,WIDE,WIDE") > 0)
    return {" Please do not do W,W,W  unless it is very urgent! ",
            " You could be reducing chanel capacity by a factor ",
            " of 27 TIMES! If there are 3 or more W digis here. "};
  return {};
}

std::string messageForm(const std::string& text) {
  if (!text.empty() && text[0] != ':' && text.size() >= 10 && text[9] == ':') return ":" + text;
  return text;
}

void sendToTnc(Station& st, int kind, const std::string& text) {
  const StationConfig& k = st.cfg;
  // Nothing goes out before the TNC is initialised on its connection (nor while it is away).
  if (!tncLinkReady(st)) return;
  // Without a TNC port nothing goes out, and the box would say otherwise.
  if (st.tncPort && !fullScreenPage(st.core.currentPage)) {
    showTopBox(st, " Sending to TNC ", 14);
    soundAlert(st, 13);
  }
  if (kind == kPositionPacket) {
    auto w = pathWarning(st);
    if (!w[0].empty()) {
      const int top = 10;
      int n = 0;
      for (const auto& line : w) {
        if (line.empty()) continue;
        printAt(st, top + n, 17, line);
        ++n;
      }
      if (!st.core.screenOff) {
        int c = static_cast<int>(st.core.cellHeight);
        st.pf.screen.box(8 * 16 - 2, c * (top - 1) - 1, 8 * (16 + 51) + 1, c * (top - 1 + n), 12);
      }
      soundAlert(st, 2);
    }
  }
  // One line is one packet; nothing but printable characters reaches the TNC.
  std::string packet = printableOnly(trimRight(kind == kMessagePacket ? messageForm(text) : text));
  sendTncCommand(st, packet, 0.05f);
  if (kind > 1 && k.twoPort) {
    std::string other = k.hfMode ? "|A" : (k.dualBand == 2 ? "|0" : "~a");
    std::string back = k.hfMode ? (k.dualBand == 2 ? "|0" : "~a") : "|A";
    sendTncCommand(st, other, 0.05f);
    sendTncCommand(st, packet, 0.05f);
    sendTncCommand(st, back, 0.05f);
  }
  float now = st.clock();
  st.link.lastTransmitTime = now;
  st.tx.digiWatchArmed = true;
  st.tx.digiWatchDue = now;  // the time of the packet; the watch looks 13 s later
  st.tx.packetsSent++;
}

void statusCheck(Station& st, bool forced) {
  TransmitState& tx = st.tx;
  float now = st.clock();
  if (!(now > tx.nextStatusTime || forced)) return;
  if (slave(st)) return;
  if (st.cfg.spaceFormat || st.cfg.gridFormat) {
    sendToTnc(st, kPlainPacket, "]" + std::string(1, ownSymbol(st)) + "[" + ownStatusText(st));
  } else {
    if (!forced) tncCommandCheck(st);
    sendToTnc(st, kPositionPacket, trimRight(st.tables.latest[0].cols(18, 80)));
  }
  if (!forced) decayPeriod(st, tx.statusInterval, 2.1f, tx.nextStatusTime);
}

void positionCheck(Station& st, bool forced) {
  TransmitState& tx = st.tx;
  const StationConfig& k = st.cfg;
  float now = st.clock();
  if (!(now > tx.nextPositionTime || forced)) return;
  if (slave(st)) return;
  pathPauseCheck(st, true);

  StationRecord& own = st.tables.records[0];
  // A fixed position is sent with the time of sending, not the time it was entered.
  if (own.at(11) == '@') own.put(12, st.core.utcStamp);
  // After a manual weather entry the own symbol is the weather symbol for 1800 s.
  if (tx.weatherEntryTime >= 0.0f && std::fabs(now - tx.weatherEntryTime) > 1800.0f) {
    own.set(37, '/');
    tx.weatherEntryTime = -1.0f;
  }

  std::string text = trimRight(own.cols(11, 80));
  // "!" is a position without a time stamp: the record's time columns stay off the air.
  if (own.at(11) == '!' && own.at(18) == 'z') text = "!" + trimRight(own.cols(19, 80));
  if (k.gridFormat) text = "]" + std::string(1, ownSymbol(st)) + "[" + trimRight(own.cols(38, 80));
  if (own.cols(19, 25) != "0000.00") sendToTnc(st, kPositionPacket, text);

  std::string sent = trimRight(own.cols(19, 80));  // position block and comment
  if (sent != tx.lastPositionSent) {
    bool device = k.gpsOnAux || k.hspMode || k.dfUnit != 0 || k.weatherStation != 0;
    tx.positionInterval = device ? k.gpsTransmitPeriod / 2.0f : 4.0f;
  }
  if (!forced) decayPeriod(st, tx.positionInterval, 1.9f, tx.nextPositionTime);
  tx.lastPositionSent = sent;
}

void objectCheck(Station& st, bool forced) {
  float now = st.clock();
  float earliest = -1.0f;
  int count = std::min(st.tables.stationCount, 95);
  for (int i = 1; i <= count; ++i) {
    char mark = st.tables.records[static_cast<std::size_t>(i)].at(11);
    if (mark != '+' && mark != '_') continue;
    float due = st.tables.nextSendTime[static_cast<std::size_t>(i)];
    if (due > now && (earliest < 0.0f || due < earliest)) earliest = due;
    bool allowed = st.core.transmitEnabled && st.core.objectTransmission;
    if ((now > due && allowed) || forced) sendObject(st, i, forced);
    float next = st.tables.nextSendTime[static_cast<std::size_t>(i)];
    if (next > st.clock() && (earliest < 0.0f || next < earliest)) earliest = next;
  }
  st.tx.nextObjectDue = earliest;
}

void scheduleCheck(Station& st, bool forced) {
  // While the TNC is away nothing can go out, and nothing is taken as sent: what is due stays due
  // (its period is not stretched, a message keeps its retry), so the first run of the job after
  // the TNC is back sends each of them once, not a beacon for every run it missed.
  if (!forced && !tncLinkReady(st)) return;
  statusCheck(st, forced);
  positionCheck(st, forced);
  objectCheck(st, forced);
  st.tx.nextMessageDue = messageCheck(st, forced);
}

void midnightReset(Station& st) {
  TransmitState& tx = st.tx;
  tx.nextStatusTime = tx.statusInterval;
  tx.nextPositionTime = tx.positionInterval;
  int count = std::min(st.tables.stationCount, 95);
  for (int i = 1; i <= count; ++i) {
    auto idx = static_cast<std::size_t>(i);
    st.tables.nextSendTime[idx] = st.tables.sendInterval[idx];
  }
  messagesMidnight(st);
}

void digipeatWatch(Station& st) {
  TransmitState& tx = st.tx;
  if (!tx.digiWatchArmed) return;
  float now = st.clock();
  if (std::fabs(now - tx.digiWatchDue) <= 13.0f) return;
  tx.digiWatchArmed = false;
  const std::string& p = st.link.activePath;
  if (!st.core.transmitEnabled || !st.tncPort || p.size() < 8 || mid(p, 6, 4) == "GATE") return;
  if (st.cfg.mscatterFormat) return;
  if (aprsIsTnc(st)) return;  // APRS-IS digipeats nothing: there is nothing to wait for
  if (tx.ownDigipeatHeardTime < 0.0f || std::fabs(now - tx.ownDigipeatHeardTime) > 23.0f)
    showMessageLine(st, " APRS did not see a DIGIpeat of your last packet...  ", 12);
}

void meteorScatter(Station& st) {
  TransmitState& tx = st.tx;
  float now = st.clock();
  float secs = std::fmod(now, 60.0f);
  int quarter = secs < 15.0f ? 1 : secs < 30.0f ? 2 : secs < 45.0f ? 3 : 4;
  tx.mscatterQuarter = quarter;
  float c = 100.0f / (tx.mscatterDuty + 1.0f);
  if (c > 3.0f) c = 3.0f;
  if (quarter != tx.mscatterSector) return;
  if (static_cast<int>(std::floor(st.pf.random.next() * c)) != 0) return;
  showMessageLine(st, " TRANSMITTING MSCATTER", 14);
  soundAlert(st, 1);
  std::string text;
  if (outgoingLineCount(st) == 1) {
    std::string line = mid(outgoingLine(st, 1), 14);
    text = left(line, std::max(0, static_cast<int>(line.size()) - 2));
  } else {
    text = "]" + std::string(1, ownSymbol(st)) + "[" + ownStatusText(st);
  }
  int times = 8 + static_cast<int>(tx.mscatterDuty / 8.0f);
  for (int i = 0; i < times; ++i) sendTncCommand(st, printableOnly(text), 0.05f);
}

std::string countdownField(long r) {
  if (r < 0) r = 0;
  if (r < 60) return right(" " + std::to_string(r), 2);
  long minutes = r / 60;
  if (r < 600) return std::to_string(minutes) + "m";
  char mark = r < 1200 ? '\'' : r < 1800 ? '"' : r < 2400 ? static_cast<char>(240) : r < 3000 ? 'f' : static_cast<char>(175);
  return std::string(1, mark) + std::to_string(minutes % 10);
}

void showCountdown(Station& st) {
  TransmitState& tx = st.tx;
  float now = st.clock();
  auto remaining = [&](float due) { return static_cast<long>(std::floor(std::max(0.0f, due - now))); };
  if (countdownPage(st.core.currentPage)) {
    if (st.core.transmitEnabled)
      showTopRight(st, " ToGo:", 12);
    else
      showTopRight(st, " OFF! ", 13);
    std::string s = "S" + countdownField(remaining(tx.nextStatusTime)) + " P" + countdownField(remaining(tx.nextPositionTime));
    s += tx.nextObjectDue >= 0.0f ? " O" + countdownField(remaining(tx.nextObjectDue)) : std::string(4, ' ');
    s += tx.nextMessageDue >= 0.0f ? " M" + countdownField(remaining(tx.nextMessageDue)) : std::string(4, ' ');
    if (!st.core.screenOff) printAt(st, 1, 66, s);
  }
  // The operator's pending query goes once per run until its count is used up.
  TncLinkState& l = st.link;
  if (l.pendingQueryCount > 0) {
    l.pendingQueryCount--;
    sendToTnc(st, kPlainPacket, messageForm(l.pendingQuery));
  }
  if (!st.core.screenOff) {
    if (st.cfg.pcClockUtc) {
      DateTime t = st.pf.clock->now();
      std::string hhmm = right("0" + std::to_string(t.hour), 2) + right("0" + std::to_string(t.minute), 2);
      printAt(st, 1, 52, "At " + hhmm + "z");
    } else {
      printAt(st, 1, 52, " ");
    }
  }
}

void showModeLine(Station& st) {
  const StationConfig& k = st.cfg;
  std::string m;
  if (k.printMask != 0) {
    m += "PRINT";
    const char* names[] = {" Blns", ",Msgs", ",Obj", ",Sta", ",Trf", ",Wx", ",Pos"};
    for (int b = 0; b < 7; ++b)
      if (k.printMask & (1 << b)) m += names[b];
  }
  if (k.dxMode) m += "DXclustr";
  if (k.specialMode) m += "SPECIAL ";
  if (k.stationRole == -1) m += "SLAVE   ";
  if (k.stationRole == 1) m += "MASTER  ";
  if (k.spaceFormat) m += "SPACE   ";
  if (k.spaceFormat && st.tx.success) m += "SUCCESS ";
  if (k.autospace && !st.tx.success) m += "AUTO!   ";
  if (k.gridFormat) m += "GS=" + right(st.link.unprotoCommand, 6);
  m += printableOnly(k.altNetTo);
  if (k.mscatterFormat) {
    int secs = static_cast<int>(std::fmod(st.clock(), 60.0f));
    m += "MScat Sectr" + strNumber(st.tx.mscatterSector) + strNumber(st.tx.mscatterDuty) + "% Secs " +
         std::to_string(secs);
  }
  if (!m.empty()) showMessageLine(st, " Mode is set to  " + m, 14);
}

void transmitJob(Station& st) {
  CoreState& c = st.core;
  TransmitState& tx = st.tx;
  c.transmitRefTime = st.clock() + st.pf.random.next();
  c.errorSite = "In XmtJob";

  // A TNC that came back is initialised again before anything is sent.
  tncLinkReady(st);

  // Time stamps, and the hourly step of the tables when the hour has turned.
  refreshTimeStamps(st);
  if (hourlyTickDue(st)) hourlyTick(st);
  float now = st.clock();

  // A net-minimise silence ends by itself.
  if (!c.transmitEnabled && st.queries.netSilenceTime >= 0.0f &&
      std::fabs(now - st.queries.netSilenceTime) > 400.0f + static_cast<float>(c.currentPositIndex)) {
    c.transmitEnabled = true;
    st.queries.netSilenceTime = -1.0f;
  }
  // Fade-gray switched off comes back on by itself after 9999 s.
  if (!c.fadeGray && c.fadeGrayOffTime >= 0.0f && std::fabs(now - c.fadeGrayOffTime) > 9999.0f) {
    c.fadeGray = true;
    c.fadeGrayOffTime = -1.0f;
  }
  // Housekeeping: the DX list once the TNC has been quiet for a while, the network backup, own
  // objects cycled, the screen saver.
  if (std::fabs(now - st.decode.lastLineTime) > 9.0f) dxHousekeeping(st);
  networkBackupCheck(st);
  objectCycling(st);
  screenSaver(st);
  ownPositionReminder(st);

  // The clock went back: midnight has passed.
  if (tx.lastJobClock >= 0.0f && now < tx.lastJobClock) midnightReset(st);
  tx.lastJobClock = now;

  // Whatever of the schedule is due goes out; the digipeat watch looks for the own packets.
  if (c.transmitEnabled) scheduleCheck(st, false);
  digipeatWatch(st);

  // Countdown, device refresh, mode line.
  showCountdown(st);
  refreshDeviceDisplay(st);
  showModeLine(st);

  // An answer parked for later (it stays parked while the TNC is away).
  if (c.transmitEnabled && tncLinkReady(st)) sendParkedAnswer(st);

  // Log saving, and the channel-load notice every 15 s.
  logSaveCheck(st);
  now = st.clock();
  if (std::fabs(now - c.channelLoadTime) > 15.0f) channelLoad(st, c.channelLoadTime, c.channelLoadCount);

  // Space mode: while no own packet has been digipeated, hearing the first digipeater of the path
  // brings the status forward to a random time within 15 s.
  if (st.cfg.autospace && !tx.success && tx.firstDigiHeardTime >= 0.0f && std::fabs(now - tx.firstDigiHeardTime) < 9.0f) {
    tx.statusInterval = 4.0f;
    tx.nextStatusTime = now + st.pf.random.next() * 15.0f;
  }
  if (tx.success && std::fabs(now - tx.successTime) > 600.0f) tx.success = false;

  // Meteor scatter.
  if (st.cfg.mscatterFormat && c.transmitEnabled) meteorScatter(st);

  // The alarm station sounds on every run.
  if (c.alarmIndex != -1) soundAlert(st, 14);
}

std::string xmtRefusal(float elapsed) {
  long whole = floorInt(std::fabs(elapsed));
  if (whole > 8) return {};
  return " XMT aborted.  You are transmitting too rapidly.  (Wait" + printNumber(static_cast<double>(8 - whole)) +
         " secs)...";
}

void xmtCommand(Station& st) {
  std::string key;
  askKey(st, key, "XMT WHICH:  All,  Bulletin,  Messages,  Posit,  Status,  Objects");
  float now = st.clock();
  if (st.tx.lastXmtTime >= 0.0f) {
    std::string refusal = xmtRefusal(now - st.tx.lastXmtTime);
    if (!refusal.empty()) {
      showMessageLine(st, refusal, 14);
      return;
    }
  }
  st.tx.lastXmtTime = now;
  if (key == "A") {
    if (!st.cfg.spaceFormat) scheduleCheck(st, true);
  } else if (key == "S") {
    statusCheck(st, true);
  } else if (key == "M" || key == "B") {
    st.tx.nextMessageDue = messageCheck(st, true);
  } else if (key == "P") {
    positionCheck(st, true);
  } else if (key == "O") {
    objectCheck(st, true);
  }
}

void xmtKey(Station& st) { xmtCommand(st); }
