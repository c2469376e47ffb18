// Lines that are not APRS reports but are kept or rewritten all the same:
// - Baudot (RTTY) relay lines "APRS DE CALLSN!4903.50'07201.75(-..." from an HF gateway: the
//   hemispheres arrive in figures shift ("'" N, "," S, ")" E, "(" W); the line is rewritten as a
//   packet from the relayed station;
// - fixed-column list lines in DX mode (a "-" at column 37 and blanks at 23-24 of the list
//   line), kept once each in the DX line table;
// - game mode: the opponent's move number in packets to a "GA..." destination.
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"

std::string baudotLine(Station& st, const std::string& line) {
  std::string sender = trimRight(mid(line, 9, 6));
  std::string header = sender + ">APRS,BAUDOT*:";
  std::string body;
  bool done = false;
  if (charAt(line, 15) == '!') {
    const int k = 15;
    char la = charAt(line, k + 8), lo = charAt(line, k + 17);
    char ns = la == '\'' ? 'N' : la == ',' ? 'S' : ' ';
    char ew = lo == ')' ? 'E' : lo == '(' ? 'W' : ' ';
    if (ns != ' ' && ew != ' ') {
      body = mid(line, k, 8) + ns + "/" + mid(line, k + 9);
      if (body.size() >= 19) body[18] = ew;
      done = true;
    }
  }
  if (!done) body = "<" + left(st.core.utcStamp, 7) + mid(line, 15);
  return header + body;
}

bool fixedColumnLine(Station& st, const std::string& line, int offset) {
  if (!st.cfg.dxMode) return false;
  if (charAt(line, offset + 37) != '-' || mid(line, offset + 23, 2) != "  ") return false;
  Record80 entry(mid(line + std::string(34, ' '), offset + 1, 80));
  QueryState& q = st.queries;
  auto& table = st.tables.latestHeader;
  bool known = false;
  for (int i = 1; i <= q.dxLineCount && i < StationTables::kLatest; ++i)
    if (table[static_cast<std::size_t>(i)] == entry) known = true;
  if (!known) {
    st.core.heardLabel = "Add:";
    if (q.dxLineCount + 1 >= 95) {
      for (int i = 1; i < 94; ++i) table[static_cast<std::size_t>(i)] = table[static_cast<std::size_t>(i + 1)];
      q.dxLineCount = 94;
    } else {
      ++q.dxLineCount;
    }
    table[static_cast<std::size_t>(q.dxLineCount)] = entry;
  }
  q.dxLineTime = st.clock();
  return true;
}

void gameMove(Station& st, HeardPacket& p) {
  if (p.infoStart <= 0) return;
  st.queries.gameTheirMove = trim(mid(p.line, p.infoStart + 34, 4));
  showGameMoves(st);
}

void showGameMoves(Station& st) {
  showInfoBox(st, "My Move #" + numberString(st.queries.gameOwnMove) + "    His #" + st.queries.gameTheirMove, 14);
}
