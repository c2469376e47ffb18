// The list pages: LATEST (latest text of each station), HEARD (packets per hour), DIGIS (raw
// headers, showing the paths used), POSITS (the station records as stored), POSITS-J (the
// records the display filter lets through, optionally also to a printer or file), ALL (the
// traffic list) and VIEW (the last raw lines from the TNC); and the refresh of one line when a
// station changes while its page is shown.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/dx/Dx.h"
#include "station/map/MapOps.h"
#include "station/messages/Bulletins.h"
#include "station/messages/Messages.h"
#include "station/stations/ListInternal.h"
#include "station/stations/ListPages.h"
#include "station/symbols/Plot.h"
#include "station/symbols/Symbols.h"

using namespace lists;

namespace {

constexpr const char* kCallsignHeading4 = "CALL/NAME RECVED @";
constexpr const char* kCallsignHeading5 =
    "--------- ------ ---------------------------------------------------------------";

int latestLast(const Station& st) { return std::clamp(st.tables.latestCount, 0, 94); }
int stationLast(const Station& st) { return std::clamp(st.tables.stationCount, 0, 94); }

int positsColour(const Station& st) { return st.core.positionFilter ? 1 : 3; }

// Whether the map shows record i under the display filter in force (the plotter's rule): all
// while show-all is set; otherwise a marked station, one whose symbol passes the filter, and
// every station after the callsigns-only choice.
bool mapShows(Station& st, int i, const std::string& filter) {
  const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
  if (st.map.displayFilterOff) return true;
  if (r.at(10) != ' ') return true;
  if (st.core.lastKey == "*" || st.core.pendingKey == "*") return true;
  if (filter.empty()) return false;
  const std::string symbol{r.at(27), r.at(37)};
  return symbolFilterMatch(symbol, filter, stationDisplayColour(st, i));
}

bool isPrinterName(const std::string& name) {
  const std::string u = upper(trim(name));
  return u == "LPT1" || u == "LPT2" || u == "PRN";
}

}  // namespace

void callsignHeading(Station& st) {
  printAt(st, 4, 1, kCallsignHeading4 + st.core.utcStamp + " STATUS TEXT ");
  printAt(st, 5, 1, kCallsignHeading5);
}

namespace lists {

int positsFrame(Station& st, const std::string& name) {
  const int colour = positsColour(st);
  pageFrame(st, name, colour);
  if (st.core.positionFilter)
    printAt(st, 2, 3, " P-Filter=30 ft and all WX/DF data will be saved ");
  else
    printAt(st, 2, 3, " POSITIONS  (80 yard Pos filter is on)  ");
  printAt(st, 2, 52, "Use J cmd for symbol groups");
  printAt(st, 4, 1, "CALL/NAME @" + st.core.utcStamp + "  LAT      LONG    CSE SPD Comments ");
  printAt(st, 5, 1, "--------- -------z--------T---------$--- --- -----------------------------------");
  return colour;
}

}  // namespace lists

bool showPage(Station& st, const std::string& pageName) {
  const std::string p = upper(pageName);
  if (p == "LSL" || p == "L") {
    showLatestPage(st);
  } else if (p == "LSH" || p == "H") {
    showHeardPage(st);
  } else if (p == "LSD" || p == "D" || p == "DXmsgs") {
    showDigisPage(st);
  } else if (p == "POSITS" || p == "P") {
    showPositsPage(st);
  } else if (p == "ALL" || p == "A") {
    listTraffic(st, 1, true);
  } else if (p == "VIEW" || p == "V") {
    showViewPage(st, true);
  } else {
    return false;
  }
  return true;
}

void showLatestPage(Station& st) {
  ListState& L = st.lists;
  pageFrame(st, "LSL", 2);
  if (st.cfg.dxMode)
    printAt(st, 2, 5, " LATEST  packet  from  each  station  ");
  else
    printAt(st, 2, 5, " LATEST STATUS PACKET from each station ");
  callsignHeading(st);
  pageWindow(st, L.firstLatestShown, latestLast(st), L.lastShown);
  printLatestRows(st, L.firstLatestShown, L.lastShown, kFirstListRow);
  listFooter(st, 2, 1);
  L.ringX = 131.0f;
  placeRing(st);
}

void showHeardPage(Station& st) {
  ListState& L = st.lists;
  pageFrame(st, "LSH", 4);
  printAt(st, 2, 5, " HEARD @" + st.core.utcStamp + " (per hr for last 23 hrs) ");
  printAt(st, 2, 60, " Use F1 for HELP ");
  printAt(st, 5, 1, "--------- " + std::string(70, '-'));
  pageWindow(st, L.firstLatestShown, latestLast(st), L.lastShown);
  printAt(st, 4, 1, "Time(Hrs) " + hourlyLine(st, 0, 23));
  int row = kFirstListRow;
  int from = L.firstLatestShown;
  if (from == 0) {
    // The own line 0 has no counts of its own; the queries heard per hour take its row.
    printAt(st, row++, 1, "QUERIES   " + hourlyLine(st, 97, 23));
    from = 1;
  }
  for (int i = from; i <= L.lastShown && row <= kLastListRow; ++i, ++row)
    printAt(st, row, 1, st.tables.latest[static_cast<std::size_t>(i)].cols(1, 10) + hourlyLine(st, i, 23));
  if (row <= kLastListRow) printAt(st, row, 1, std::string(80, ' '));
  listFooter(st, 4, 1);
  printAt(st, 23, 61, "ID's this Hour:" + printNumber(st.core.idBeaconsThisHour));
  L.ringX = 76.0f;
  placeRing(st);
}

void showDigisPage(Station& st) {
  if (st.cfg.dxMode) {
    showDxMailPage(st);
    return;
  }
  ListState& L = st.lists;
  pageFrame(st, "LSD", 6);
  printAt(st, 2, 5, " DIGIPEATERS USED (raw packet headers) ");
  printAt(st, 4, 1, "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)");
  printAt(st, 5, 1, std::string(80, '-'));
  pageWindow(st, L.firstLatestShown, latestLast(st), L.lastShown);
  int row = kFirstListRow;
  for (int i = L.firstLatestShown; i <= L.lastShown && row <= kLastListRow; ++i, ++row) {
    const Record80& h = st.tables.latestHeader[static_cast<std::size_t>(i)];
    const int gt = instr(h.view(), ">");
    std::string text;
    if (gt > 0) text = padTo(left(h.view(), gt - 1), 10) + trimRight(left(mid(h.view(), gt), 70));
    printAt(st, row, 1, padTo(text, 80));
  }
  drawControlLine(st);
  listFooter(st, 6, 1);
  L.ringX = 76.0f;
  placeRing(st);
}

void showPositsPage(Station& st) {
  ListState& L = st.lists;
  const int colour = positsFrame(st, "POSITS");
  listFooter(st, colour, 1);
  pageWindow(st, L.firstPositShown, stationLast(st), L.lastShown);
  printPositsRows(st, L.firstPositShown, L.lastShown, kFirstListRow);
  const float c = st.core.cellHeight;
  const int r = st.core.screenRows;
  printAt(st, r - 1, 65, " Track Mem" + printNumber(std::floor(st.tables.trackCount / 2.0)) + "% ");
  st.pf.screen.box(516, c * (r - 2), 639, c * (r - 1), 11);
  printAt(st, r - 2, 1,
          " @ APRS, / TNC, ! Fixed, * Obj, + Uplink, S Special, A Alarm, T Track, - Killed");
  st.pf.screen.box(0, c * (r - 3), 639, c * (r - 2), 11);
  L.ringX = 75.0f;
  placeRing(st);
}

void showPositsJust(Station& st, const std::string& filter) {
  positsFrame(st, "POSITS-J");
  const std::string target = st.lists.printFile;
  const bool toFile = !target.empty() && target != "O";
  std::vector<std::string> lines;
  Framebuffer& s = st.pf.screen;
  s.locate(kFirstListRow, 1);
  // Not windowed: with more matches than rows the screen scrolls up.
  for (int i = 0; i <= stationLast(st); ++i) {
    if (!mapShows(st, i, filter)) continue;
    const StationRecord& rec = st.tables.records[static_cast<std::size_t>(i)];
    s.print(rec.view());
    if (s.cursorRow() < s.textRows()) s.newLine();
    if (toFile) lines.push_back(printable(rec.trimmed()));
  }
  if (toFile) {
    if (isPrinterName(target)) {
      for (const auto& l : lines) st.pf.printer.printLine(l);
      st.pf.printer.endJob();
    } else if (!st.pf.files.writeLines(target, lines)) {
      showBottomMessage(st, " Could not write " + left(target, 40), 12);
      soundAlert(st, 1);
    }
  }
  showMessageLine(st, " Just the selected station or object types are shown...", 14);
}

namespace {

// The ALL page lines, for one station's name (9 characters) or for all when `name` is empty.
void trafficLines(Station& st, int notice, bool newHeader, const std::string& name) {
  ListState& L = st.lists;
  if (newHeader) showAllPage(st);
  const int last = std::clamp(st.tables.trafficCount, 0, StationTables::kTraffic - 2);
  pageWindow(st, L.firstTrafficShown, last, L.lastShown);
  Framebuffer& s = st.pf.screen;
  if (!name.empty()) {
    const float vs = st.core.verticalScale;
    s.fillBox(136, 28 * vs, 384, 28 * vs + 4, 10);
    printAt(st, 2, 21, "ONLY FROM THE STATION " + name);
    s.locate(kFirstListRow, 1);
    for (int i = 1; i <= last; ++i) {
      const Record80& line = st.tables.traffic[static_cast<std::size_t>(i)];
      if (line.cols(1, 9) != name) continue;
      s.printLine(line.trimmed());
    }
    s.printLine("");
  } else {
    int row = kFirstListRow;
    for (int i = L.firstTrafficShown; i <= L.lastShown && row <= kLastListRow; ++i, ++row)
      printAt(st, row, 1, row80(st.tables.traffic[static_cast<std::size_t>(i)]));
    if (row <= kLastListRow) printAt(st, row, 1, std::string(80, ' '));
  }
  if (notice != 0) listFooter(st, 12, notice);
}

}  // namespace

void listTraffic(Station& st, int notice, bool newHeader) {
  const int h = st.core.hookedIndex;
  std::string name;
  if (h >= 0 && h <= stationLast(st)) name = st.tables.records[static_cast<std::size_t>(h)].cols(1, 9);
  trafficLines(st, notice, newHeader, name);
}

// The ALL page for one LatestList name (the L-list A command).
void listTrafficOf(Station& st, const std::string& name9) { trafficLines(st, 1, true, padTo(name9, 9)); }

void showViewPage(Station& st, bool full) {
  if (st.core.currentPage != "VIEW") {
    st.core.currentPage = "VIEW";
    clearScreen(st);
  }
  const int r = st.core.screenRows;
  const float c = st.core.cellHeight;
  Framebuffer& s = st.pf.screen;
  showBottomMessage(st, " VIEW MODE!  Colors show results of APRS parsing.  CANCEL WITH ANY OTHER SCREEN.", 12);
  s.locate(r - 1, 1);
  if (!full) return;
  s.print(" *** LAST 12 packets in VIEW BUFFER:");
  s.box(0, c * (r - 3), 639, c * (r - 2), 12);
  // Oldest first: from the ring's next write position round to the newest, each scrolling in
  // above the notice, so the newest ends on the row where later lines arrive.
  const int start = ((st.decode.viewIndex % 13) + 13) % 13;
  for (int k = 0; k < 13; ++k) {
    const std::string& line = st.decode.viewRing[static_cast<std::size_t>((start + k) % 13)];
    showViewLine(st, " " + left(line, 79));
  }
}

void showViewLine(Station& st, std::string_view line) {
  // Rows 1 .. r-1 scroll as a window; the notice on the bottom row stays where it is.
  const int r = st.core.screenRows;
  st.pf.screen.scrollRows(1, r - 1);
  printAt(st, r - 1, 1, std::string(line));
}

void refreshListLine(Station& st, int line, const std::string& kind) {
  CoreState& c = st.core;
  const bool bcn = kind == " Bcn";
  const bool pos = kind == " Pos";
  if (c.screenOff) return;
  int index = -1;
  int first = 0;
  bool valid = false;
  if (bcn && c.currentPage == "LSL") {
    index = line;
    first = st.lists.firstLatestShown;
    valid = index >= 0 && index <= latestLast(st);
  } else if (pos && c.currentPage == "POSITS") {
    index = line;
    first = st.lists.firstPositShown;
    valid = index >= 0 && index <= stationLast(st);
  }
  if (index >= 0) {
    // Only a valid index on a list row (6..22) above the message lines at the foot is
    // reprinted; anything else would write over the headings or the footer.
    const int row = index - first + 6;
    if (valid && row >= kFirstListRow && row <= kLastListRow && row < 24 - messageLinesShown(st)) {
      const Record80& text = bcn ? st.tables.latest[static_cast<std::size_t>(index)]
                                 : st.tables.records[static_cast<std::size_t>(index)];
      printAt(st, row, 1, row80(text));
    }
    return;
  }
  const float cell = c.cellHeight;
  const int r = c.screenRows;
  if (c.currentPage != "VIEW") {
    std::string_view text;
    if (bcn && line >= 0 && line <= latestLast(st)) text = st.tables.latest[static_cast<std::size_t>(line)].view();
    if (pos && line >= 0 && line <= stationLast(st)) text = st.tables.records[static_cast<std::size_t>(line)].view();
    if (bcn || pos) {
      std::string shown;  // shown for every packet: built in one allocation
      shown.reserve(kind.size() + 75);
      shown.assign(kind).append(":").append(text.substr(0, 74));
      showMessageLine(st, shown, bcn ? 10 : 11);
    }
  } else if (pos) {
    st.pf.screen.box(0, cell * (r - 3) - 2, 639, cell * (r - 2) + 1, 11);
  } else if (bcn) {
    st.pf.screen.box(4, cell * (r - 3), 635, cell * (r - 2) - 1, 10);
  }
}

void refreshPositsLine(Station& st, int index) {
  if (st.core.currentPage != "POSITS" || st.core.screenOff) return;
  if (index < 0 || index > stationLast(st)) return;
  const int row = index - st.lists.firstPositShown + 6;
  if (row >= kFirstListRow && row <= kLastListRow)
    printAt(st, row, 1, row80(st.tables.records[static_cast<std::size_t>(index)]));
}

void markViewLine(Station& st, int colour) {
  if (st.core.currentPage != "VIEW" || st.core.screenOff) return;
  // The newest line is printed on the second row from the bottom; a line under it marks it.
  underlineRow(st, st.core.screenRows - 1, 0, 639, colour);
}

void redrawCurrentPage(Station& st) {
  if (!showPage(st, st.core.currentPage)) drawMapView(st);
}
