// DX-cluster lines heard in DX mode: spots, announcements, the station database's answers and
// the cluster's talk. A spot's DX station goes on the map (from the locator in its comment, or
// near the middle of its prefix's country), the line is logged in the traffic list once, and a
// passing spot can be announced in Morse.
//
// Column layout of a spot, as clusters send it (the line r is the information field, 1-based):
//
//   DX de W3LPL:     14025.0  JA1XYZ       FN42 big signal               1234Z
//   1     7         17      24 27          40                            71
//
// The frequency is right-aligned in 17-24 in kHz with one decimal, so 17-19 read as a number
// give the whole megahertz (" 14", "144"). Every character from the air is made printable
// before it is shown or kept: cluster lines end in BEL and carry what their users typed.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Keyboard.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"
#include "station/dx/Dx.h"
#include "station/map/Overlays.h"
#include "station/messages/Bulletins.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"

namespace {

constexpr const char* kPrefixFile = "SYSTEM\\dxcalls.dat";
constexpr const char* kNoCall = "xxxx";

bool prefixOrder(const PrefixEntry& a, const PrefixEntry& b) { return padTo(a.prefix, 3) < padTo(b.prefix, 3); }

// Control characters and bytes outside ASCII become blanks.
std::string printableText(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) c = ' ';
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A callsign from the air as a station name: letters, digits, "-" and "/", 1 to 9 characters.
bool plausibleCall(std::string_view call) {
  if (call.empty() || call.size() > 9) return false;
  for (char c : call)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/')) return false;
  return std::isalnum(static_cast<unsigned char>(call[0])) != 0;
}

// A 4- or 6-character Maidenhead locator: field letters A-R, square digits, subsquare letters A-X.
bool plausibleLocator(std::string_view loc) {
  auto in = [](char c, char lo, char hi) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= lo && c <= hi;
  };
  if (loc.size() != 4 && loc.size() != 6) return false;
  if (!in(loc[0], 'A', 'R') || !in(loc[1], 'A', 'R') || !isDigit(loc[2]) || !isDigit(loc[3])) return false;
  return loc.size() == 4 || (in(loc[4], 'A', 'X') && in(loc[5], 'A', 'X'));
}

// The prefix table, read on the first lookup and kept with the prefix overlay's copy. The
// lookup walks it in order, so an operator's file out of order is sorted.
const std::vector<PrefixEntry>& prefixTable(Station& st) {
  OverlayState& o = st.map.overlays;
  if (!o.prefixesRead && !st.dx.prefixesLooked) {
    st.dx.prefixesLooked = true;
    // The name is matched without regard to case ("DXcalls.dat" as shipped).
    if (std::optional<std::string> text = st.pf.files.readAll(kPrefixFile)) {
      o.prefixes = readPrefixTable(*text);
      o.prefixesRead = true;
    }
  }
  if (o.prefixesRead && !std::is_sorted(o.prefixes.begin(), o.prefixes.end(), prefixOrder))
    std::stable_sort(o.prefixes.begin(), o.prefixes.end(), prefixOrder);
  return o.prefixes;
}

// The first blank-separated word from column `col` of r (1-based), empty when there is none.
std::string wordAt(const std::string& r, int col) {
  std::string w = trimLeft(mid(r, col));
  const std::size_t blank = w.find(' ');
  return blank == std::string::npos ? w : w.substr(0, blank);
}

// "Location" answer of the station database: "DD MM H DDD MM H" from column 16, as the
// 18-character position text with the hundredths blanked; empty when it does not read.
std::string databasePosition(const std::string& r) {
  std::vector<std::string> words;
  std::string rest = mid(r, 16);
  std::size_t at = 0;
  while (words.size() < 6) {
    while (at < rest.size() && rest[at] == ' ') ++at;
    if (at >= rest.size()) break;
    std::size_t end = rest.find(' ', at);
    if (end == std::string::npos) end = rest.size();
    words.push_back(rest.substr(at, end - at));
    at = end;
  }
  if (words.size() < 6) return {};
  auto number = [](const std::string& w, std::size_t maxLen, int limit) {
    if (w.empty() || w.size() > maxLen) return -1;
    for (char c : w)
      if (!isDigit(c)) return -1;
    const int v = std::stoi(w);
    return v <= limit ? v : -1;
  };
  const int latDeg = number(words[0], 2, 90), latMin = number(words[1], 2, 59);
  const int lonDeg = number(words[3], 3, 180), lonMin = number(words[4], 2, 59);
  const std::string ns = upper(words[2]), ew = upper(words[5]);
  if (latDeg < 0 || latMin < 0 || lonDeg < 0 || lonMin < 0) return {};
  if ((ns != "N" && ns != "S") || (ew != "E" && ew != "W")) return {};
  auto digits = [](int v, int width) {
    std::string s = std::to_string(v);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
  };
  return digits(latDeg, 2) + digits(latMin, 2) + ".  " + ns + "/" + digits(lonDeg, 3) + digits(lonMin, 2) + ".  " + ew;
}

// The station `name9` found or added; -1 for the own station, which a spot never moves.
int dxStation(Station& st, const std::string& name9) {
  int i = findStation(st, name9);
  if (i == 0) return -1;
  if (i < 0) {
    addStation(st, name9);
    i = st.core.currentPositIndex;
  }
  st.core.currentPositIndex = i;
  return i;
}

// The cluster's talk form "ADDRESSEE de SENDER: text" goes to the mail between other stations.
bool clusterTalk(Station& st, const HeardPacket& p) {
  const int q = p.infoStart;
  const int de = instr(p.line, " de ", q + 5);
  if (de <= 0 || de > q + 11) return false;
  const int colon = instr(p.line, ": ", de + 4);
  if (colon <= 0 || colon - de > 12) return false;
  std::string line = p.line;
  while (!line.empty() && line.back() == '\x07') line.pop_back();
  const std::string addressee = trim(printableText(mid(line, q + 1, de - q - 1)));
  const std::string sender = padTo(trim(printableText(mid(line, de + 4, colon - de - 4))), 9);
  const std::string text = printableText(mid(line, colon + 2));
  storeTraffic(st, ":" + padTo(addressee, 9) + ":" + text, 1, sender, addressee);
  return true;
}

// The cluster node becomes a "DXcluster user" in the LATEST list. The packet reader has already
// given a new node its line with the placeholder "NEW" before the report steps run, so the node
// is also marked when its line still holds that placeholder.
void markClusterNode(Station& st, HeardPacket& p) {
  const int li = findLatest(st, p.source);
  if (li < 0) {
    setReportLabel(st, p, "DX");
    addLatest(st, p.source);
    return;
  }
  Record80& line = st.tables.latest[static_cast<std::size_t>(li)];
  if (trimRight(line.cols(18, 80)) == "NEW") {
    setReportLabel(st, p, "DX");
    line.put(18, padTo("DXcluster user", 63));
  }
}

// Where a passing spot is printed: its row on the ALL page, else two rows above the message row.
int spotRow(const Station& st) {
  const int fallback = st.core.screenRows - 3;
  if (st.core.currentPage != "ALL") return fallback;
  const int row = 6 + st.tables.trafficCount + 1 - st.lists.firstTrafficShown;
  return row >= 1 && row <= 23 ? row : fallback;
}

bool alreadyLogged(const Station& st, const std::string& line) {
  const int last = std::clamp(st.tables.trafficCount, 0, StationTables::kTraffic - 1);
  for (int i = 1; i <= last; ++i)
    if (trimRight(st.tables.traffic[static_cast<std::size_t>(i)].view()) == line) return true;
  return false;
}

// The Morse text of a spot: the DX call, with the frequency in kHz when that is asked for
// ("R" stands for the decimal point of a frequency written in MHz).
std::string spotMorse(const Station& st, const std::string& r) {
  std::string text = trimRight(mid(r, 27, 6));
  if (st.cfg.cwDxFrequency) {
    const int dot = instr(r, ".", 18);
    if (dot > 17) {
      text += " AT" + mid(r, 17, dot - 17);
      if (dot == 20) text += "R" + mid(r, 21, 3);
    }
  }
  return text;
}

}  // namespace

std::string prefixKey(const std::string& call) {
  const std::string k = padTo(left(call, 3), 3);
  const char digit = isDigit(k[2]) ? k[2] : k[1];
  if (k >= "VA " && k <= "VEZ") return std::string("*") + digit + ",";
  if ((k >= "A: " && k <= "AG ") || (k >= "K/ " && k <= "KG ") || (k >= "N/ " && k <= "NG ") ||
      (k >= "W/ " && k <= "WG "))
    return std::string("#") + digit + ",";
  return k;
}

std::string prefixPosition(Station& st, const std::string& key) {
  const std::string k = padTo(left(key, 3), 3);
  int lat = 0, lon = 0;
  for (const PrefixEntry& e : prefixTable(st)) {
    if (padTo(e.prefix, 3) > k) break;
    lat = e.lat;
    lon = e.lon;
  }
  if (lat == 0 || lon == 0) return {};
  // A few degrees of scatter, so that spots of one country do not pile up on one point.
  float la = static_cast<float>(lat) + std::floor(st.pf.random.next() * 5.0f - 2.0f);
  float lo = static_cast<float>(lon) + std::floor(st.pf.random.next() * 7.0f - 3.0f);
  la = std::clamp(la, -89.0f, 89.0f);
  std::string text = formatLatlong(la, lo);
  for (int i : {2, 3, 5, 6, 12, 13, 15, 16}) text[static_cast<std::size_t>(i)] = ' ';
  return text;
}

bool processClusterLine(Station& st, HeardPacket& p, std::string& positionLine) {
  positionLine.clear();
  if (p.infoStart <= 0) return false;
  const std::string r = padTo(printableText(mid(p.line, p.infoStart + 1, 80)), 80);
  const std::string kind = left(r, 6);
  const bool spot = kind == "DX de ";
  const bool announcement = kind == "To ALL" || kind == "To LOC" || kind == "WX de " || kind == "WWV de";
  // "To ALL de W3LPL: ..." has the talk form too; the announcements are logged as such.
  if (!spot && !announcement && clusterTalk(st, p)) return false;
  DxState& dx = st.dx;

  if (kind == "User  ") {
    const std::string call = upper(wordAt(r, 16));
    if (plausibleCall(call)) dx.databaseCall = call;
    return false;
  }
  if (kind == "Locati") {
    if (dx.databaseCall == kNoCall) return false;
    const std::string call = padTo(dx.databaseCall, 9);
    dx.databaseCall = kNoCall;
    const std::string position = databasePosition(r);
    if (position.empty() || dxStation(st, call) < 0) return false;
    positionLine = call + "%*DXbase/" + position + "? From Cluster Database";
    return true;
  }

  if (!spot && !announcement) return false;
  const std::string line = trimRight(left(r, 75));
  markClusterNode(st, p);
  if (alreadyLogged(st, line)) return false;

  std::string position;
  bool mapped = false;
  if (spot) {
    const float mhz = value(mid(r, 17, 3));
    const int filter = st.cfg.dxSpotFilter;
    const bool passes = filter == 1 ? mhz < 30.0f : filter == 2 ? mhz > 26.0f : true;
    const std::string call = trimRight(mid(r, 27, 9));
    if (passes) {
      const int row = spotRow(st);
      printAt(st, row, 1, padTo(line, 80));
      if (row == 23 && !st.core.screenOff)
        st.pf.screen.box(0, st.core.cellHeight * 22.0f, 639, st.core.cellHeight * 23.0f - 1.0f, 12);
    }
    if (passes && plausibleCall(call) && dxStation(st, padTo(call, 9)) >= 0) {
      char symbol = 'd';
      const std::string comment = mid(r, 40);
      if (left(comment, 4) == "IOTA") {
        symbol = 'i';
      } else {
        const int blank = instr(r, " ", 40);
        const std::string locator = blank > 40 ? mid(r, 40, blank - 40) : std::string();
        if ((blank == 44 || blank == 46) && plausibleLocator(locator)) {
          const GridResult g = decodeGrid(st, "[" + locator + "] /", 1, padTo(call, 9));
          if (!g.position.empty()) {
            position = g.position;
            if (!g.comment.empty()) symbol = g.comment[0];
          }
        }
      }
      if (position.empty()) position = prefixPosition(st, prefixKey(call));
      if (cwAnnouncing(st)) sendCw(st, spotMorse(st, r));
      if (!position.empty()) {
        positionLine = padTo(call, 9) + "%*ByCall/" + position + symbol + mid(padTo(line, 75), 40, 36);
        mapped = true;
      }
    }
  }
  addTraffic(st, line);
  if (mapped && st.core.currentPage == "ALL") listTraffic(st, 0, false);
  return mapped;
}

void sortDxTable(Station& st) {
  const int n = std::min(st.queries.dxLineCount, StationTables::kLatest - 1);
  if (n < 2) return;
  auto& table = st.tables.latestHeader;
  std::sort(table.begin() + 1, table.begin() + 1 + n,
            [](const Record80& a, const Record80& b) { return a.view() > b.view(); });
}

void dxHousekeeping(Station& st) {
  if (st.cfg.dxMode) sortDxTable(st);
}

void showDxMailPage(Station& st) {
  ListState& L = st.lists;
  clearScreen(st);
  st.core.currentPage = "DXmsgs";
  st.pf.screen.fillBox(0, 0, 639, 2.3 * st.core.cellHeight, 6);
  printAt(st, 2, 5, " DX Active MAIL MESSAGES accumulated  ");
  printAt(st, 4, 1, "MSG     SIZE      TO        FROM  DATE   TIME  SUBJECT    ");
  printAt(st, 5, 1, std::string(80, '-'));
  const int last = std::clamp(st.queries.dxLineCount, 0, StationTables::kLatest - 1);
  pageWindow(st, L.firstLatestShown, last, L.lastShown);
  int row = 6;
  for (int i = std::max(1, L.firstLatestShown); i <= L.lastShown && row <= 22; ++i, ++row)
    printAt(st, row, 1, padTo(printableText(trimRight(st.tables.latestHeader[static_cast<std::size_t>(i)].view())), 80));
  if (last == 0) printAt(st, 6, 1, "(no DX mail listed yet)");
  listFooter(st, 6, 1);
}

void dxListScroll(Station& st, int step) {
  st.lists.firstLatestShown += step;
  showDxMailPage(st);
}

void dxSpotFilterMenu(Station& st) {
  std::string key;
  askKey(st, key, "Select DX-CLUSTR spot filter for HF, VHF, or ALL freqs");
  st.cfg.dxSpotFilter = key == "H" ? 1 : key == "V" ? 2 : 0;
}
