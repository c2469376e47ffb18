// The selection ring of the list pages and the keys of a list page.
//
// The ring is a small circle in colour 14 in a column of the page (RingX per page), moved a text
// row at a time by the cursor keys. It starts on the rule row 5 (y = 4.5 cell heights) and the
// line under it is
//     first shown - 1 + floor((RingY - 4.5 c + 2) / c)
// so one step down puts it on the first list row 6. Moving it below row 22 turns one page on,
// above row 5 one page back. A ring on a row outside 6..22 selects nothing: neither Enter nor
// Home ever picks the heading row (which would be the line before the first one, -1 on the
// first page).
#include <algorithm>
#include <cmath>

#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/stations/ListInternal.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"

namespace {

// Ctrl-PgDn is 118 ('v'), which reaches us upper-cased ('V') from some paths.
constexpr int kPgUp = 73, kPgDn = 81, kCtrlPgUp = 132, kCtrlPgDn = 118, kCtrlPgDnUpper = 86, kHome = 71;
constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

bool ringPage(const std::string& p) { return p == "LSL" || p == "LSH" || p == "LSD" || p == "POSITS"; }
bool latestPage(const std::string& p) { return left(p, 2) == "LS"; }

void eraseRing(Station& st) {
  ListState& L = st.lists;
  if (L.ringDrawn) st.pf.screen.circle(L.drawnX, L.drawnY, 4, 0);
  L.ringDrawn = false;
}

void drawRing(Station& st) {
  ListState& L = st.lists;
  st.pf.screen.circle(L.ringX, L.ringY, 4, 14);
  L.ringDrawn = true;
  L.drawnX = L.ringX;
  L.drawnY = L.ringY;
}

// Moves the first shown line of the page on the screen by `step` and shows it again.
void turnPage(Station& st, int step) {
  ListState& L = st.lists;
  const std::string& p = st.core.currentPage;
  if (latestPage(p)) {
    L.firstLatestShown += step;
    st.core.lastKey = std::string(1, p.back());
  } else if (p == "POSITS") {
    L.firstPositShown += step;
    st.core.lastKey = "P";
  }
  showPageForLastCommand(st);
}

}  // namespace

int lineUnderRing(const Station& st, int first) {
  const float c = st.core.cellHeight;
  const int line = first - 1 + static_cast<int>(floorInt((st.lists.ringY - 4.5f * c + 2.0f) / c));
  const int row = line - first + 6;
  if (row < lists::kFirstListRow || row > lists::kLastListRow) return -1;
  return line;
}

void placeRing(Station& st) {
  ListState& L = st.lists;
  const float c = st.core.cellHeight;
  L.ringDrawn = false;  // the page was just drawn: no ring is on it
  L.ringY = 4.5f * c;
  L.ringStep = 0;
  if (L.findCode >= 1 && L.findCode <= 4) {
    // The find command's row: the ring goes onto it and the text row is outlined.
    int row = L.findRow;
    if (row < 4 || row > 24) row = 4;
    L.ringStep = row - 4;
    L.findCode = 0;
    st.pf.screen.box(0, c * row, 639, c * (row + 1), 14);
  }
  moveRing(st);
}

void moveRing(Station& st) {
  ListState& L = st.lists;
  if (!ringPage(st.core.currentPage)) return;
  const float c = st.core.cellHeight;
  eraseRing(st);
  L.ringY += static_cast<float>(L.ringStep) * c;
  L.ringStep = 0;
  if (L.ringY > 22.0f * c) {
    turnPage(st, 16);
    return;
  }
  if (L.ringY < 4.5f * c) {
    turnPage(st, -16);
    return;
  }
  drawRing(st);
}

bool showPageForLastCommand(Station& st) {
  const std::string& k = st.core.lastKey;
  if (k == "L") {
    showLatestPage(st);
  } else if (k == "D") {
    showDigisPage(st);
  } else if (k == "H") {
    showHeardPage(st);
  } else if (k == "P") {
    showPositsPage(st);
  } else if (k == "A") {
    listTraffic(st, 1, true);
  } else if (k == "C") {
    const int i = st.core.currentPositIndex;
    if (i < 0 || i > std::min(st.tables.stationCount, 94)) return false;
    gotoStation(st);
    hookStation(st, i);
  } else {
    return false;
  }
  return true;
}

bool listKey(Station& st, const std::string& key) {
  CoreState& c = st.core;
  ListState& L = st.lists;
  const std::string page = c.currentPage;
  if (key == "\r") {
    if (page == "POSITS") {
      stationCommands(st);
      return true;
    }
    if (latestPage(page)) {
      latestCommands(st);
      return true;
    }
    return false;
  }
  if (key.size() != 2 || key[0] != '\0') return false;
  const int code = static_cast<unsigned char>(key[1]);

  // Page keys.
  int step = 0;
  bool pageKey = true;
  switch (code) {
    case kPgUp: step = -16; break;
    case kPgDn: step = 16; break;
    case kCtrlPgUp:
    case kCtrlPgDn:
    case kCtrlPgDnUpper:
    case kHome: step = 0; break;
    default: pageKey = false;
  }
  if (pageKey) {
    if (latestPage(page)) {
      L.firstLatestShown += step;
      c.lastKey = std::string(1, page.back());
      if (code == kHome) {
        const int line = lineUnderRing(st, L.firstLatestShown);
        if (line >= 0 && line <= std::min(st.tables.latestCount, 94)) {
          const int i = findStation(st, st.tables.latest[static_cast<std::size_t>(line)].cols(1, 9));
          if (i >= 0) c.lastKey = "C";
        }
      }
    } else if (page == "POSITS") {
      L.firstPositShown += step;
      c.lastKey = "P";
      if (code == kHome) {
        const int line = lineUnderRing(st, L.firstPositShown);
        if (line >= 0 && line <= std::min(st.tables.stationCount, 94)) {
          c.currentPositIndex = line;
          c.lastKey = "C";
        }
      }
    } else if (page == "ALL") {
      L.firstTrafficShown += step;
      c.lastKey = "A";
    } else {
      return false;  // the map zooms
    }
    showPageForLastCommand(st);
    return true;
  }

  // The cursor keys move the ring on the pages that have one.
  if (code == kUp || code == kDown || code == kLeft || code == kRight) {
    if (!ringPage(page)) return false;
    L.ringStep = code == kUp ? -1 : code == kDown ? 1 : 0;
    moveRing(st);
    return true;
  }
  return false;
}
