// Queries, pings, network control and ID beacons.
//
//   "?APRS?"            every station answers with its position, status, objects and messages
//   "?APRS? lat,lon,r"  only stations within r miles of the point (longitude east positive)
//   "?APRS?" + ... "RSP" "RSM" "RSO" "RSS" at columns 14-16: one kind of answer only, soon
//                 "RSD": the stations heard directly, as a message to the asker
//                 "RSH" + callsign at 18-26: the records and hourly counts of that callsign
//   "?WX?"              weather stations send their report
//   "!APRS1<" + 15      a new SSID symbol table (one symbol code per SSID 1-15)
//   "!APRSM>" ...       net minimise: silence when the check numbers, hour and day match
//   "Ping! "            a sound
// (ID beacons, destination "ID", are counted and dropped by the dispatch itself.)
//
// Answers are never sent from here: the transmit job sends what is due. An answer only ever
// moves a due transmission earlier, never later (a query must not delay a packet that was about
// to go). Directed answers (RSD, RSH) are parked for the transmit job about 30 s later; an RSH
// needs a callsign of printable characters (an empty one would match every station) and gives
// at most four answers; control characters heard on the air never reach a parked answer.
#include <cmath>

#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"
#include "station/stations/ListPages.h"

namespace {

constexpr int kMaxRshAnswers = 4;
constexpr int kMaxDirectList = 60;  // characters of "Dir=" list in one message


// Earlier only: a due time of 0 or less counts as "nothing due yet" only for the message list.
void moveEarlier(float& due, float when) {
  if (due > when) due = when;
}

std::string twoDigits(int hourOfDay) {
  return right("0" + std::to_string(hourOfDay), 2);
}

}  // namespace

void answerQuery(Station& st, HeardPacket& p, int replyFactor) {
  std::string info = p.info();
  if (st.core.currentPage == "VIEW") markViewLine(st, 4);
  FixedText<23>& queries = st.tables.hourly[97];
  int n = static_cast<unsigned char>(queries.at(1));
  if (n < 127) queries.set(1, static_cast<char>(n + 1));

  float radius = 8192.0f;
  float lat = recordLatitude(st.tables.records[0]);
  float lon = recordLongitude(st.tables.records[0]);
  float ownLat = lat, ownLon = lon;

  bool position = true, status = true, objects = true, messages = true;
  std::string select = mid(info, 14, 3);
  std::string call = trimRight(mid(info, 18, 9));
  if (select == "RSP" || select == "RSM" || select == "RSO" || select == "RSS") {
    position = select == "RSP";
    messages = select == "RSM";
    objects = select == "RSO";
    status = select == "RSS";
    replyFactor = 0;
  } else if (select == "RSD") {
    position = status = objects = messages = false;
    std::string list;
    for (int i = 1; i <= st.tables.latestCount && i < StationTables::kLatest; ++i) {
      const Record80& h = st.tables.latestHeader[static_cast<std::size_t>(i)];
      if (h.at(1) != '*') continue;
      int gt = instr(h.view(), ">", 2);
      int len = gt > 0 ? gt - 2 : 8;
      if (len < 1) len = 1;
      if (len > 8) len = 8;
      std::string entry = trimRight(h.cols(2, 1 + len)) + " ";
      if (static_cast<int>(list.size() + entry.size()) > kMaxDirectList) break;
      list += entry;
    }
    parkAnswer(st, padTo(p.source, 9) + ":Dir= " + list + "{:");
  } else if (select == "RSH") {
    position = status = objects = messages = false;
    bool printable = !call.empty();
    for (char ch : call)
      if (static_cast<unsigned char>(ch) <= 32 || static_cast<unsigned char>(ch) > 126) printable = false;
    if (printable) {
      int answers = 0;
      for (int i = 0; i <= st.tables.stationCount && i < 95 && answers < kMaxRshAnswers; ++i) {
        const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
        if (r.cols(1, static_cast<int>(call.size())) != call) continue;
        parkAnswer(st, r.cols(1, 9) + "*" + trimRight(r.cols(19, 80)));
        ++answers;
      }
      for (int i = 1; i <= st.tables.latestCount && i < StationTables::kLatest && answers < kMaxRshAnswers; ++i) {
        const Record80& l = st.tables.latest[static_cast<std::size_t>(i)];
        if (l.cols(1, static_cast<int>(call.size())) != call) continue;
        const FixedText<23>& h = st.tables.hourly[static_cast<std::size_t>(i)];
        std::string summary;
        for (int k = 1; k <= 12; ++k) {
          int c = static_cast<unsigned char>(h.at(k)) - 32;
          summary += (c > 0 ? right(" " + std::to_string(c), 2) : std::string(" .")) + " ";
        }
        parkAnswer(st, padTo(p.source, 9) + ":Hrd " + call + " " + summary + "{:");
        ++answers;
      }
    }
  }

  int band = st.cfg.hfMode ? 2 : 1;
  if (static_cast<int>(info.size()) > 19) {
    lat = value(mid(info, 7, 6));
    lon = -value(mid(info, 14, 7));
    radius = value(mid(info, 22, 4));
    if (std::pow(8.0f, static_cast<float>(band)) > radius) replyFactor = 0;
  }
  float delay = 5.0f * static_cast<float>(band) +
                std::floor(st.pf.random.next() * 60.0f * static_cast<float>(band)) * static_cast<float>(replyFactor);

  // The area: radius in miles, a degree of latitude about 70 miles, of longitude 70 x cos(lat).
  float c = std::cos(lat * 3.14159265f / 180.0f);
  if (c < 0.01f) c = 0.01f;
  if (!(std::fabs(ownLat - lat) < radius / 70.0f && std::fabs(ownLon - lon) < radius / (70.0f * c))) return;
  float now = st.clock();
  if (position) moveEarlier(st.tx.nextPositionTime, now + delay);
  if (status) moveEarlier(st.tx.nextStatusTime, now + delay + 4.0f);
  delay += 4.0f;
  if (objects) {
    for (int i = 1; i <= st.tables.stationCount && i < 96; ++i) {
      float& t = st.tables.nextSendTime[static_cast<std::size_t>(i)];
      if (t > now + delay) {
        t = now + delay;
        delay += 2.0f;
      }
    }
  }
  if (messages) {
    float& due = st.queries.messagesDue;
    if (due < 0.0f || due > now + delay) due = now + delay;
  }
}

void parkAnswer(Station& st, const std::string& text) {
  QueryState& q = st.queries;
  // The answer is made of texts heard on the air; a control character in it would reach the
  // TNC (Ctrl-C puts it into command mode), so each one becomes a blank.
  std::string clean = text;
  for (char& c : clean)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  ParkedAnswer* slot = nullptr;
  for (int i = 0; i < q.parkedCount && !slot; ++i)
    if (q.parked[static_cast<std::size_t>(i)].text == clean) slot = &q.parked[static_cast<std::size_t>(i)];
  if (!slot) {
    if (q.parkedCount >= QueryState::kParked) return;
    slot = &q.parked[static_cast<std::size_t>(q.parkedCount++)];
  }
  slot->text = std::move(clean);
  slot->kind = 3;  // message class
  slot->due = st.clock() + kParkDelay;
}

bool handleQuery(Station& st, HeardPacket& p) {
  if (p.infoStart <= 0) return false;
  // Only the first characters decide; the field is copied only for the few that match.
  const std::string_view head = midView(p.line, p.infoStart + 1, 6);
  const char c0 = charAt(head, 1);
  if (c0 != '?' && c0 != '!' && c0 != 'P') return false;
  const std::string_view info = midView(p.line, p.infoStart + 1);  // p.line does not change here
  if (upper(leftView(info, 6)) == "?APRS?") {
    answerQuery(st, p, 1);
    return true;
  }
  if (left(info, 4) == "?WX?") {
    if (st.tables.records[0].at(37) == '_')
      moveEarlier(st.tx.nextPositionTime, st.clock() + std::floor(st.pf.random.next() * 31.0f));
    return true;
  }
  if (left(info, 4) == "!APR") {
    std::string fn = mid(info, 5, 3);
    if (fn == "S1<") {
      // Exactly 15 symbol codes, each a printable character.
      if (p.length == p.infoStart + 22) {
        std::string table = mid(info, 8, 15);
        bool printable = table.size() == 15;
        for (char ch : table)
          if (static_cast<unsigned char>(ch) < 33 || static_cast<unsigned char>(ch) > 126) printable = false;
        if (printable) st.core.ssidSymbolTable = table;
      }
    } else if (fn == "SM>") {
      DateTime now = st.pf.clock->now();
      if (mid(info, 19, 2) == twoDigits(now.hour)) {
        printAt(st, 12, 20, left(info, 60));
        long product = static_cast<long>(value(mid(info, 12, 3))) * static_cast<long>(value(mid(info, 25, 3)));
        long check = st.cfg.netControlCheck;
        if (check != 0 && product == check && mid(info, 32, 2) == twoDigits(now.day)) {
          st.core.transmitEnabled = false;
          st.queries.netSilenceTime = st.clock();
        }
      }
    }
    return true;
  }
  if (left(info, 6) == "Ping! ") {
    float now = st.clock();
    if (!st.queries.pingHeard || std::fabs(now - st.queries.lastPingTime) > 10.0f) {
      st.queries.pingHeard = true;
      st.queries.lastPingTime = now;
      soundAlert(st, 5);
    }
    return true;
  }
  return false;
}
