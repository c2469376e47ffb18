// Bulletins and traffic between other stations through the whole program: a scripted TNC hears
// bulletins from three stations (one corrected, one repeated) and a conversation between two
// others while the operator queues a bulletin of their own; then the BLTNS page, the reminder
// while no key is pressed, the MAIL page, the traffic plot, Alt-E, and the mail ring across a
// quit and a start with "/B". TRELVANE_SHOTS names a directory to keep the screenshots in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "tests/support/Scenario.h"

namespace {

constexpr const char* kClock = "2026-05-01 14:00:00";

const char* const kHeard =
    "10 W3EAS>APRS,WIDE*:!3846.46N/07604.58W-Easton\\r\\n\n"
    "11 W3BAY>APRS,WIDE*:!3858.00N/07630.00W-Bay\\r\\n\n"
    "20 K3ANN>APRS,WIDE*::BLN1     :VE session Saturday 0900{1\\r\\n\n"
    "22 W3XYZ>APRS,WIDE*::BLN2     :Swapfest Sunday{2\\r\\n\n"
    "24 N3FRD>APRS,WIDE*::BLNA     :Net tonight at 8pm, all welcome\\r\\n\n"
    "26 W3XYZ>APRS,WIDE*::BLN2     :Swapfest moved to Monday{3\\r\\n\n"
    "27 K3ANN>APRS,WIDE*::BLN1     :VE session Saturday 0900{1\\r\\n\n"
    "28 W3EAS>APRS,WIDE*::W3BAY    :Meet at the hamfest?{7\\r\\n\n"
    "30 W3BAY>APRS,WIDE*::W3EAS    :ack7\\r\\n\n"
    "32 W3BAY>APRS,WIDE*::W3EAS    :See you there{A1\\r\\n\n"
    "34 N3FRD>APRS,WIDE*::W3BAY    :Bell\\x07 and\\x1b[2J clear\\r\\n\n";

const char* const kOwnBulletin = "{WAIT 3}SBLN1{ENTER}Open house Saturday{ENTER}";

struct StationRun {
  ScenarioRun r;
  std::vector<std::string> rows;
  std::string row(int n) const { return n >= 1 && n <= static_cast<int>(rows.size()) ? trimRight(rows[n - 1]) : ""; }
  std::string dump(const std::string& name) const { return r.file("state/" + name); }
  void keep(const std::string& name) const {
    if (const char* dir = std::getenv("TRELVANE_SHOTS")) {
      std::filesystem::create_directories(dir);
      std::filesystem::copy_file(r.dir / "screen.png", std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
};

void start(StationRun& run) {
  ScenarioRun& r = run.r;
  r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncPortUsed = true;
  cfg.homeLatitude = 38.85f;
  cfg.homeLongitude = 76.5f;
  cfg.homeRange = 64.0f;
  r.writeConfig(cfg, "N0CALL");
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
  r.dir.write("tnc-in.txt", kHeard);
}

void finish(StationRun& run, double exitAfter, const std::string& keys, const std::vector<std::string>& extra = {}) {
  ASSERT_EQ(run.r.run(kClock, exitAfter, keys, extra), 0) << run.r.file("run.log");
  run.rows = run.r.screenRows();
  ASSERT_GE(run.rows.size(), 25u) << run.r.screen();
}

#define RUN(name, exitAfter, keys)   \
  StationRun name;                        \
  start(name);                       \
  finish(name, exitAfter, keys);     \
  if (HasFatalFailure()) return

// Start times of alert 8 (its first tone is 200 Hz) in the sounds log.
std::vector<double> bulletinAlerts(const ScenarioRun& r) {
  std::vector<double> out;
  std::istringstream in(r.file("sounds.txt"));
  double at = 0, freq = 0, ticks = 0;
  while (in >> at >> freq >> ticks)
    if (freq == 200.0 && (out.empty() || at - out.back() > 2.0)) out.push_back(at);
  return out;
}

TEST(BulletinsScenario, BulletinsPageWithOwnAndCorrectedOnesAndTheReminderWhileIdle) {
  RUN(b, 90, std::string(kOwnBulletin) + "{WAIT 80}B");
  // In text order, a blank row between senders; the correction stands in place of the first
  // text and the repeat is not there twice.
  EXPECT_EQ(b.row(2), "   BULLETINS OF GENERAL INTEREST                    alt-E to ERASE Bltns");
  EXPECT_EQ(b.row(4), "K3ANN> BLN1 VE session Saturday 0900");
  EXPECT_EQ(b.row(5), "");
  EXPECT_EQ(b.row(6), "N0CALL> BLN1Open house Saturday");
  EXPECT_EQ(b.row(8), "N3FRD> BLNA Net tonight at 8pm, all welcome");
  EXPECT_EQ(b.row(10), "W3XYZ> BLN2 Swapfest moved to Monday");
  EXPECT_EQ(b.row(11), "");
  const std::string store = b.dump("bulletins.txt");
  EXPECT_EQ(std::count(store.begin(), store.end(), '\n'), 4) << store;
  EXPECT_NE(b.dump("traffic.txt").find("Swapfest Sunday"), std::string::npos);
  b.keep("bulletins.png");

  // No key from 3 s to 83 s: the reminder sounds every 10 s or so all the same, and stops once
  // the page was seen.
  const auto alerts = bulletinAlerts(b.r);
  ASSERT_FALSE(alerts.empty()) << b.r.file("sounds.txt");
  int idle = 0;
  for (double t : alerts) idle += t > 30.0 && t < 82.0;
  EXPECT_GE(idle, 4) << b.r.file("sounds.txt");
  for (std::size_t i = 1; i < alerts.size(); ++i) EXPECT_GE(alerts[i] - alerts[i - 1], 9.9);
  EXPECT_LT(alerts.back(), 84.0);
}

TEST(BulletinsScenario, MailPageAndTrafficPlotShowTheConversation) {
  RUN(mail, 60, "{WAIT 50}T");
  // The newest lines just above the status line, oldest first; no acknowledgement; the heard
  // control characters only as blanks.
  EXPECT_EQ(mail.row(20), "W3EAS>W3BAY:Meet at the hamfest?{7");
  EXPECT_EQ(mail.row(21), "W3BAY>W3EAS:See you there{A1");
  EXPECT_EQ(mail.row(22), "N3FRD>W3BAY:Bell  and [2J clear");
  EXPECT_EQ(mail.r.screen().find("ack7"), std::string::npos);
  EXPECT_EQ(mail.row(19), "");
  mail.keep("mail.png");

  RUN(plot, 60, "{WAIT 50}MPT");
  EXPECT_NE(plot.r.screen().find("W3EAS"), std::string::npos) << plot.r.screen();
  EXPECT_TRUE(plot.r.exists("screen.png"));
  plot.keep("traffic-plot.png");
}

TEST(BulletinsScenario, AltEErasesAStationsBulletinsAndTheRestCloseUp) {
  RUN(e, 70, std::string(kOwnBulletin) + "{WAIT 50}B{ALT-E}k3ann{ENTER}");
  EXPECT_EQ(e.row(4), "N0CALL> BLN1Open house Saturday");
  EXPECT_EQ(e.row(6), "N3FRD> BLNA Net tonight at 8pm, all welcome");
  EXPECT_EQ(e.row(8), "W3XYZ> BLN2 Swapfest moved to Monday");
  EXPECT_EQ(e.dump("bulletins.txt"),
            "N0CALL> BLN1Open house Saturday\nN3FRD> BLNA Net tonight at 8pm, all welcome\n"
            "W3XYZ> BLN2 Swapfest moved to Monday\n");
  e.keep("bulletins-erased.png");
}

TEST(BulletinsScenario, MailRingComesBackWithSlashB) {
  RUN(before, 120, "{WAIT 60}QQ{ENTER}");
  ASSERT_TRUE(before.r.exists("BAKS/BACKUP.BK"));
  const std::string ring = before.dump("mail.txt");
  ASSERT_NE(ring.find("W3BAY>W3EAS:See you there{A1"), std::string::npos) << ring;
  EXPECT_NE(before.r.file("BAKS/BACKUP.BK").find("\nr,W3EAS>W3BAY:Meet at the hamfest?{7"), std::string::npos);

  // Nothing heard after the restart: the ring is the backup's, in the same order.
  before.r.dir.write("tnc-in.txt", "");
  finish(before, 20, "{WAIT 5}T", {"/B"});
  EXPECT_EQ(before.dump("mail.txt"), ring);
  EXPECT_EQ(before.row(22), "N3FRD>W3BAY:Bell  and [2J clear");
  EXPECT_EQ(before.row(21), "W3BAY>W3EAS:See you there{A1");
}

}  // namespace
