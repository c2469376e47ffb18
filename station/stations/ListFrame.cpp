// The frame every list page shares: the coloured band with the title, the window of 17 lines
// with its page counter, the footer, and the per-hour columns of the HEARD page.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/stations/ListInternal.h"
#include "station/stations/ListPages.h"

namespace lists {

// Builds the parts the list pages share, all drawn from the Station passed in. The window step
// turns a start index into at most 17 entries, which matches rows 6 to 22 that the row printers
// can fill. Page name and screen contents are the shared state, while the window bounds stay with
// the caller. The hourly text is only returned, so other displays can place it themselves.
void pageFrame(Station& st, const std::string& name, int colour) {
  clearScreen(st);
  st.core.currentPage = name;
  st.pf.screen.fillBox(0, 0, 639, 2.3 * st.core.cellHeight, colour);
}

std::string printable(std::string s) {
  // The unsigned cast keeps bytes above 127, which would otherwise count as negative where char is
  // signed and become dots.
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '.';
  return s;
}

void printPositsRows(Station& st, int from, int to, int startRow) {
  const StationTables& t = st.tables;
  // stationCount is the index of the last record, not a total, so the loop includes it; the cap
  // keeps the scratch slot 95 off the page.
  const int count = std::min(t.stationCount, 94);
  int row = startRow;
  for (int i = std::max(from, 0); i <= to && i <= count && row <= kLastListRow; ++i, ++row)
    printAt(st, row, 1, row80(t.records[static_cast<std::size_t>(i)]));
  if (to >= count && row <= kLastListRow) printAt(st, row, 1, std::string(80, ' '));
}

void printLatestRows(Station& st, int from, int to, int startRow) {
  const StationTables& t = st.tables;
  const int count = std::min(t.latestCount, 94);
  int row = startRow;
  for (int i = std::max(from, 0); i <= to && i <= count && row <= kLastListRow; ++i, ++row)
    printAt(st, row, 1, row80(t.latest[static_cast<std::size_t>(i)]));
  // The blank row wipes a line left from a longer list, but only when the range reaches the last
  // entry and a row remains.
  if (to >= count && row <= kLastListRow) printAt(st, row, 1, std::string(80, ' '));
}

}  // namespace lists

void pageWindow(Station& st, int& first, int last, int& end) {
  // A start past the last entry wraps to the top; `end` is inclusive.
  if (first > last || first < 0) first = 0;
  end = std::min(first + 16, last);
  if (last > 16) {
    // Pages advance by 16 lines although 17 are shown: with last 40, first 16 gives page 2 of 3.
    const long page = floorInt((first + 14) / 16.0) + 1;
    const long pages = floorInt(last / 16.0) + 1;
    printAt(st, 5, 71, "Pg" + printNumber(static_cast<double>(page)) + "of" + printNumber(static_cast<double>(pages)));
  }
  st.pf.screen.locate(lists::kFirstListRow, 1);
}

void listFooter(Station& st, int colour, int notice) {
  const float c = st.core.cellHeight;
  const int r = st.core.screenRows;
  Framebuffer& s = st.pf.screen;
  if (r == 43) s.box(0, 0, 639, 22.5 * c, colour);
  if (notice != 0) {
    printAt(st, r - 1, 1, padTo(lists::kCursorNotice, 80));
    s.box(0, c * (r - 2), 639, c * (r - 1) - 1, colour);
  }
  // The DISPLAYS/MENUS line goes on the bottom row here: the message row above it holds the
  // notice just printed.
  showBottomMessage(st, lists::kMenuLine, 12);
}

std::string hourlyLine(const Station& st, int entry, int count) {
  if (count > 23) count = 23;
  std::string out;
  // An entry outside the table gives blanks of the same width, three per hour, so columns stay
  // aligned.
  if (entry < 0 || entry >= StationTables::kHourly) return std::string(static_cast<std::size_t>(std::max(count, 0) * 3), ' ');
  const FixedText<23>& h = st.tables.hourly[static_cast<std::size_t>(entry)];
  for (int k = 1; k <= count; ++k) {
    // Counts are stored as character codes offset by 32: "%" (37) means 5, and a blank means 0 and
    // prints as a dot.
    const int v = static_cast<unsigned char>(h.at(k)) - 32;
    out += (v > 0 ? right(strNumber(v), 2) : std::string(" .")) + " ";
  }
  return out;
}
