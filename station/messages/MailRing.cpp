// The mail ring: the 23 most recent lines heard between other stations (the newest replaces
// the oldest), the MAIL page that lists them, and their way into and out of a backup. The map's
// traffic plot and the telemetry page read the lines where they are stored.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/messages/Bulletins.h"
#include "station/messages/Messages.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Storage positions oldest first: the one after the newest, round to the newest.
std::vector<int> oldestFirst(const MailRing& m) {
  std::vector<int> order;
  const int newest = std::clamp(m.newest, 0, MailRing::kLines);
  for (int k = 1; k <= MailRing::kLines; ++k) order.push_back((newest + k - 1) % MailRing::kLines + 1);
  return order;
}

}  // namespace

void storeTraffic(Station& st, const std::string& info, int start, const std::string& sender,
                  const std::string& addressee) {
  MailRing& m = st.messages.mail;
  const std::string text = heardText(mid(info, start + 10));  // from the ":" after the addressee
  // Acknowledgements between other stations say nothing worth keeping. (A text that starts
  // "ack" but carries its own id is a message.)
  if (isAnswerText(mid(text, 2), "ACK")) return;
  const std::string from = trimRight(heardText(sender));
  const int n = static_cast<int>(from.size());
  const MailLine line(padTo(from + ">" + right(trimRight(heardText(addressee)), 10 - n), 11) + left(text, 71));
  // The same line heard again (a repeat, another digipeater's copy). The header takes part in
  // the compare: the same text between two other stations ("73", a telemetry definition that
  // many stations share) is a line of its own.
  for (int k = 1; k <= MailRing::kLines; ++k)
    if (m.lines[at(k)] == line) return;
  m.newest = std::clamp(m.newest, 0, MailRing::kLines) % MailRing::kLines + 1;
  m.lines[at(m.newest)] = line;
  if (st.core.currentPage == "MAIL" && !st.core.screenOff) showMailPage(st, false);
  if (st.cfg.printMask & 16) st.pf.printer.printLine(line.trimmed());
}

std::string mailRingLine(Station& st, int k) {
  if (k < 1 || k > MailRing::kLines) return {};
  return st.messages.mail.lines[at(k)].trimmed();
}

std::vector<std::string> mailRingForBackup(Station& st) {
  std::vector<std::string> out;
  for (int k : oldestFirst(st.messages.mail)) out.push_back(st.messages.mail.lines[at(k)].trimmed());
  return out;
}

void restoreMailRing(Station& st, const std::vector<std::string>& lines) {
  MailRing& m = st.messages.mail;
  m = MailRing{};
  for (const std::string& line : lines) {
    if (m.newest == MailRing::kLines) break;
    m.lines[at(++m.newest)].assign(heardText(line));
  }
}

void showMailPage(Station& st, bool clear) {
  CoreState& c = st.core;
  if (clear || c.currentPage != "MAIL") clearScreen(st);
  c.currentPage = "MAIL";
  // Oldest first from the top row, the newest just above the status line; on a 25-row screen
  // that leaves room for all but the oldest line.
  const std::vector<int> order = oldestFirst(st.messages.mail);
  const int shown = std::min(MailRing::kLines, c.screenRows - 3);
  int row = 1;
  for (int i = MailRing::kLines - shown; i < MailRing::kLines; ++i)
    printAt(st, row++, 1, padTo(st.messages.mail.lines[at(order[at(i)])].trimmed(), 80));
  drawStatusLine(st);
  showMenuLine(st);
}

void writeBulletinDump(const Station& st, const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream b(std::filesystem::path(dir) / "bulletins.txt", std::ios::binary | std::ios::trunc);
  for (int i = 1; i <= st.messages.bulletins.count; ++i) b << st.messages.bulletins.lines[at(i)].trimmed() << '\n';
  std::ofstream r(std::filesystem::path(dir) / "mail.txt", std::ios::binary | std::ios::trunc);
  for (int k : oldestFirst(st.messages.mail)) r << st.messages.mail.lines[at(k)].trimmed() << '\n';
}
