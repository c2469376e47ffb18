// The bulletin store: bulletins heard from other stations and the station's own, one line per
// sender and bulletin name, kept sorted so that a sender's bulletins stand together on the
// BLTNS page; and that page with its erase command (Alt-E).
#include "station/messages/Bulletins.h"

#include <algorithm>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/messages/Messages.h"
#include "station/stations/StationTable.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The store's header of a sender's bulletin. The addressee is taken without its padding: a
// padded one ("BLN1     ") would leave only blanks in the tail, and every bulletin of one
// sender would then replace the one before.
std::string headerOf(const std::string& sender, const std::string& addressee) {
  const std::string from = left(trimRight(heardText(sender)), 9);
  const int n = static_cast<int>(from.size());
  return padTo(from + ">" + (n > 6 ? "B" : " ") + right(trimRight(heardText(addressee)), 10 - n), 12);
}

// Removes store line i; later lines move up.
void removeLine(BulletinStore& b, int i) {
  for (int k = i; k < b.count; ++k) b.lines[at(k)] = b.lines[at(k + 1)];
  b.lines[at(b.count)].clear();
  --b.count;
}

// The sender named in a store line: the header up to its ">".
std::string senderOf(const Record80& line) {
  const std::string head = line.cols(1, 12);
  const int gt = instr(head, ">");
  return gt > 0 ? left(head, gt - 1) : trimRight(head);
}

}  // namespace

std::string heardText(std::string s) {
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = ' ';
  return s;
}

std::string bulletinHeader(const std::string& sender, const std::string& addressee) {
  return headerOf(sender, addressee);
}

void storeBulletin(Station& st, const std::string& info, int start, const std::string& sender,
                   const std::string& addressee) {
  BulletinStore& b = st.messages.bulletins;
  const std::string header = headerOf(sender, addressee);
  const std::string text = heardText(withoutId(mid(info, start + 11)));  // after the addressee's ":"
  const Record80 line(header + text);

  // An identical line is a bulletin heard again; one with the same header is a correction of
  // it and takes its place; anything else goes after the last line that sorts before it.
  int place = 1;
  bool replaces = false;
  b.count = std::clamp(b.count, 0, BulletinStore::kMax);
  for (int i = 1; i <= b.count; ++i) {
    const Record80& old = b.lines[at(i)];
    if (old == line) return;
    if (old.cols(1, 12) == header) {
      place = i;
      replaces = true;
      break;
    }
    if (old.view() < line.view()) place = i + 1;
  }

  b.newArrived = true;
  addTraffic(st, header + "     " + trimRight(line.cols(13, 80)));
  if (!replaces) {
    // A full store loses the line that sorts last: the new one itself when that is it (it only
    // passes through the work slot).
    if (b.count < BulletinStore::kMax) ++b.count;
    for (int k = b.count; k > place; --k) b.lines[at(k)] = b.lines[at(k - 1)];
  }
  b.lines[at(place)] = line;
  if (st.cfg.printMask & 1) st.pf.printer.printLine(line.trimmed());
}

bool newBulletinWaiting(Station& st) { return st.messages.bulletins.newArrived; }

int bulletinCount(const Station& st) { return st.messages.bulletins.count; }

std::string bulletinLine(const Station& st, int i) {
  const BulletinStore& b = st.messages.bulletins;
  if (i < 1 || i > b.count) return {};
  return b.lines[at(i)].trimmed();
}

void showBulletinsPage(Station& st) {
  CoreState& c = st.core;
  BulletinStore& b = st.messages.bulletins;
  clearScreen(st);
  c.currentPage = "BLTNS";
  const int cell = static_cast<int>(c.cellHeight), r = c.screenRows;
  Framebuffer& s = st.pf.screen;
  s.box(0, 0, 639, cell * (r - 3) + 1, 5);
  s.box(2, 2, 637, cell * (r - 3) - 1, 2);
  printAt(st, 2, 3, " BULLETINS OF GENERAL INTEREST  ");
  printAt(st, 2, 52, " alt-E to ERASE Bltns ");

  // Rows 4 to the one above the status line. A blank row goes before each new sender while
  // the blank rows and all the bulletins still fit; what does not fit is not shown (it stays
  // in the store).
  const int first = 4, last = r - 3, room = last - first + 1;
  int row = first, blanks = 0;
  for (int i = 1; i <= b.count && row <= last; ++i) {
    const Record80& line = b.lines[at(i)];
    if (i > 1 && line.cols(1, 4) != b.lines[at(i - 1)].cols(1, 4) && b.count + blanks + 1 <= room) {
      ++blanks;
      ++row;
      if (row > last) break;
    }
    printAt(st, row++, 1, line.str());
  }
  b.newArrived = false;
  drawStatusLine(st);
}

void eraseBulletins(Station& st) {
  BulletinStore& b = st.messages.bulletins;
  if (b.count <= 0) {
    showMessageLine(st, " No bulletins to erase ", 14);
    return;
  }
  float v = 0.0f;
  std::string answer;
  askLine(st, "ERASE the bulletins of which station (or ALL)", v, answer);
  answer = trim(answer);
  if (answer.empty()) {
    showBulletinsPage(st);
    return;
  }
  // Lines are taken out where they stand and the rest close up, so the store keeps its order
  // and has no empty lines in it.
  int erased = 0;
  for (int i = b.count; i >= 1; --i) {
    if (answer != "ALL" && upper(senderOf(b.lines[at(i)])) != answer) continue;
    removeLine(b, i);
    ++erased;
  }
  showBulletinsPage(st);
  showMessageLine(st, " " + std::to_string(erased) + (erased == 1 ? " bulletin" : " bulletins") + " erased ", 14);
}
