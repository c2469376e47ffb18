// Every station on the map, the step to the next station on screen, the display-filter notice
// and the traffic plot between stations that exchanged messages.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/messages/Bulletins.h"
#include "station/stations/ListPages.h"
#include "station/symbols/Plot.h"
#include "station/symbols/Symbols.h"

void plotAllStations(Station& st) {
  const std::string filter = plotState(st).displayFilter;
  // A faded, filtered or out-of-view station returns from plotting before its flag is written, so
  // a flag left set from an earlier pass could let an erase blank cells that now hold another
  // label.
  plotState(st).labelShown.fill(false);  // every label shown is drawn again below
  // The count is itself the last index, so slot 0 is drawn even with an empty table, and the cap
  // of 94 keeps the loop off scratch slot 95.
  const int last = std::min(std::max(st.tables.stationCount, 0), 94);
  for (int i = 0; i <= last; ++i) {
    bool visible = false;
    plotStation(st, 0, i, filter, 0, 0, visible);
  }
}

void hookAdjacent(Station& st, int index) {
  const int count = std::min(std::max(st.tables.stationCount, 0), 94);
  const std::string key = st.core.pendingKey;
  bool found = false;
  for (int tries = 0; tries <= count; ++tries) {
    // Wraps the index both ways: with a count of 4, 5 becomes 0 and -1 becomes 4.
    index = ((index % (count + 1)) + count + 1) % (count + 1);
    bool visible = false;
    // Visibility is settled before the display filter is tested, so a station the filter hides can
    // still be stepped to.
    plotStation(st, 0, index, std::string(), 0, 0, visible);
    if (visible) {
      found = true;
      break;
    }
    if (key == ">" || key == ".")
      ++index;
    else if (key == "<" || key == ",")
      --index;
    else
      break;
  }
  hookStation(st, index);
  if (!found)
    showBottomMessage(st,
                      " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ", 14);
}

void showFilterNotice(Station& st, const std::string& filterText) {
  if (filterText.empty()) return;  // show-all off with no filter text (JUST Calls, Spcl): nothing to name
  if (filterText == "DoL") {
    showTopBox(st, "ONLY LATEST  (within 2 hrs)", 14);
  } else if (filterText == "DoM") {
    showTopBox(st, "ONLY Mobiles", 14);
  } else if (filterText == "DoW") {
    showTopBox(st, "ONLY WEATHER Symbols", 14);
  } else if (filterText == "DoN") {
    showTopBox(st, "Only Mobiles and WX", 14);
  } else {
    showTopBox(st, "Displaying Just     Symbols", 14);
    // The symbol goes on after the box, into the gap left in its text.
    drawSymbol(st, filterText, 0.0f, 0.0f, 276.0f, 8.0f, 15.0f, 0.0f);
  }
}

void showDisplayFilterNotice(Station& st) { showFilterNotice(st, plotState(st).displayFilter); }

// ----- Traffic between stations -----------------------------------------------------------------

void trafficPlotLines(Station& st, const std::vector<std::string>& lines) {
  const StationTables& t = st.tables;
  const int count = std::min(std::max(t.stationCount, 0), 94);
  for (const std::string& line : lines) {
    const int gt = instr(line, ">");
    if (gt == 0) continue;  // an empty or damaged ring line names no sender
    // The addressee's tail ends at column 11: a sender of 6 characters has ">" in column 7,
    // leaving 4 characters from column 8.
    const int f = std::max(gt - 1, 3);
    const std::string sender = trimRight(left(line, f));
    const std::string tail = trim(mid(line, gt + 1, 10 - f));
    if (sender.empty()) continue;
    int from = -1, to = -1;
    // The search starts at slot 1, and the lowest matching slot wins for each end.
    for (int i = 1; i <= count && (from < 0 || to < 0); ++i) {
      const StationRecord& r = t.records[static_cast<std::size_t>(i)];
      const std::string call = r.cols(1, 9);
      // The sender need only match the start of the call, while the tail below must match the end
      // of its first word, so "B-7" finds "AB-7".
      if (from < 0 && call.compare(0, sender.size(), sender) == 0) from = i;
      if (to < 0 && !tail.empty()) {
        const std::string first = call.substr(0, call.find(' '));
        if (first.size() >= tail.size() && first.compare(first.size() - tail.size(), tail.size(), tail) == 0) to = i;
      }
    }
    if (from < 0) continue;  // nothing to draw for a sender not on the table
    const StationRecord& a = t.records[static_cast<std::size_t>(from)];
    const float ax = toScreenX(st, recordLongitude(a)), ay = toScreenY(st, recordLatitude(a));
    // A latitude of exactly 0 at either end counts as no position and gives the circle instead of
    // a line.
    if (to >= 0 && recordLatitude(a) != 0.0f && recordLatitude(t.records[static_cast<std::size_t>(to)]) != 0.0f) {
      const StationRecord& b = t.records[static_cast<std::size_t>(to)];
      st.pf.screen.line(ax, ay, toScreenX(st, recordLongitude(b)), toScreenY(st, recordLatitude(b)), 13);
    } else {
      st.pf.screen.circle(ax, ay, 15, 13);
    }
  }
}

int trafficPlot(Station& st) {
  std::vector<std::string> lines;
  // Ring lines are numbered from 1; empty ones are skipped for want of a ">".
  for (int k = 1; k <= 23; ++k) lines.push_back(mailRingLine(st, k));
  trafficPlotLines(st, lines);
  return 5;  // the plot stays on the picture: nothing to redraw
}
