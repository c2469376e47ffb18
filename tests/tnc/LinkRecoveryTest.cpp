// A TNC that goes away mid-stream and comes back: a TCP TNC whose server drops the connection and
// stops listening, and a TNC on a pseudo-terminal that is closed and opened again under the same
// name. The whole station runs in-process on its simulated clock; the test measures in station
// seconds how soon the loss is shown and the link is back, and checks that the TNC is initialised
// again before anything is sent and that no monitor line is lost on either side of the gap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "station/core/Frame.h"
#include "station/core/Wait.h"
#include "station/program/MainLoop.h"
#include "station/tnc/DrainedPort.h"
#include "station/tnc/TncLink.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestStation.h"

namespace {

// The far end of the TNC port, as the test drives it.
class TncPeer {
 public:
  virtual ~TncPeer() = default;
  virtual std::string device() const = 0;
  // Takes a connection and what the station wrote (into wire).
  virtual void step() = 0;
  virtual void send(const std::string& bytes) = 0;
  virtual void vanish() = 0;
  virtual void comeBack() = 0;
  std::string wire;  // what the station wrote (the test clears it)
};

class TcpPeer : public TncPeer {
 public:
  std::string device() const override { return "tcp:127.0.0.1:" + std::to_string(server_.port()); }
  void step() override {
    server_.step();
    wire += server_.received();
    server_.clearReceived();
  }
  void send(const std::string& bytes) override { server_.send(bytes); }
  void vanish() override {
    server_.dropClient();
    server_.stopListening();
  }
  void comeBack() override { ASSERT_TRUE(server_.listenAgain()); }

 private:
  LoopbackServer server_;
};

// The station opens the pseudo-terminal's slave through a link in its directory, as an operator
// would name a USB adapter by a stable path; coming back is a new terminal behind the same name.
class PtyPeer : public TncPeer {
 public:
  explicit PtyPeer(std::filesystem::path link) : link_(std::move(link)) { open(); }
  ~PtyPeer() override {
    if (master_ >= 0) ::close(master_);
  }
  std::string device() const override { return link_.string(); }
  void step() override {
    char buf[4096];
    ssize_t n;
    while (master_ >= 0 && (n = ::read(master_, buf, sizeof buf)) > 0) wire.append(buf, static_cast<std::size_t>(n));
  }
  void send(const std::string& bytes) override {
    if (master_ >= 0) {
      ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
  }
  void vanish() override {
    ::close(master_);
    master_ = -1;
    std::filesystem::remove(link_);
  }
  void comeBack() override { open(); }

 private:
  void open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    std::filesystem::remove(link_);
    std::filesystem::create_symlink(::ptsname(master_), link_);
  }
  std::filesystem::path link_;
  int master_ = -1;
};

std::string monitorLine(int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "K1A%03d>APRS,WIDE:!%02d00.00N/07100.00W-station %d\r\n", n % 500, 10 + n % 80, n);
  return buf;
}

struct LinkRun {
  TestStation t{"2026-05-01 14:00:00"};
  std::unique_ptr<TncPeer> peer;
  int sent = 0;
  long passes = 0;

  double now() const { return t.pf->clock->elapsed(); }
  int rows() { return t->core.screenRows; }
  // One pass of the loop; every tenth feeds a monitor line while `feeding`.
  void pass(bool feeding) {
    peer->step();
    if (feeding && ++passes % 10 == 0) peer->send(monitorLine(sent++));
    mainLoopPass(*t);
  }
  // Passes until `done` holds, at most `seconds` of station time; the station time it took.
  template <class Done>
  double until(Done done, double seconds, bool feeding = false) {
    const double start = now();
    while (!done() && now() - start < seconds) pass(feeding);
    return done() ? now() - start : -1.0;
  }
  // Every line sent so far has been read (the lines still in the kernel take real time on a
  // pseudo-terminal, so the station runs on until they are there).
  bool allHeard() {
    return until([&] { return t->core.packetsHeard == sent; }, 600.0) >= 0.0;
  }
};

TEST(LinkRecovery, ALostTncIsShownAtOnceAndInitialisedAgainWhenItIsBack) {
  for (const char* kind : {"tcp", "pty"}) {
    SCOPED_TRACE(kind);
    LinkRun r;
    if (std::string(kind) == "tcp")
      r.peer = std::make_unique<TcpPeer>();
    else
      r.peer = std::make_unique<PtyPeer>(r.t.dir / "tnc-link");
    r.t.dir.write("PORTS.CFG", "COM1=" + r.peer->device() + "\n");
    r.t.pf->ports.load(r.t.pf->files);
    r.t->cfg.tncPortUsed = true;
    r.t.writeConfig("W1XYZ");
    startUp(*r.t, {});
    const int status = r.rows() - 2, message = r.rows() - 1;
    auto field = [&] { return r.t.row(status).substr(5, 6); };

    r.until([&] { return false; }, 20.0, true);
    ASSERT_TRUE(r.allHeard());
    EXPECT_EQ(field(), "| tnc ");

    // Gone: the status line and the message line say so within 5 s of station time.
    r.peer->step();
    r.peer->wire.clear();
    r.peer->vanish();
    const double shown = r.until([&] { return field() == "|NOTNC"; }, 30.0);
    EXPECT_GE(shown, 0.0);
    EXPECT_LE(shown, 5.0);
    EXPECT_EQ(r.t.row(message).substr(0, 15), " TNC link down:") << r.t.row(message);
    EXPECT_EQ(r.t.row(1).substr(11, 19), " TNC not connected ");
    EXPECT_EQ(tncLinkStatus(*r.t), TncLinkStatus::Down);

    // Away for a while, with the transmit job running: nothing piles up for the TNC. The own
    // position falls due meanwhile, on a long period.
    r.t->tx.positionInterval = 60.0f;
    r.t->tx.nextPositionTime = r.t->clock() + 2.0f;
    r.until([&] { return false; }, 12.0);
    r.peer->step();
    EXPECT_EQ(r.peer->wire, "");

    // Back: the link is up again within 5 s (the port retries every 5 s), and the TNC gets the
    // short initialisation before anything else.
    r.peer->comeBack();
    const double back = r.until([&] { return tncLinkStatus(*r.t) == TncLinkStatus::Up; }, 30.0);
    EXPECT_GE(back, 0.0);
    EXPECT_LE(back, 5.05);
    const std::string shortInit = "\x03\x03\x03UN APRS VIA RELAY,WIDE\rMYCALL W1XYZ\rMYA RELAY\rconv\r";
    r.until([&] { return r.peer->wire.size() >= shortInit.size(); }, 30.0);
    EXPECT_EQ(r.peer->wire.substr(0, shortInit.size()), shortInit);
    EXPECT_EQ(field(), "| tnc ");
    // The position that fell due while the TNC was away goes out by the next run of the transmit
    // job, once: it was neither taken as sent (and put off a period) nor heaped up.
    const std::string position = "3854.00N/07702.00W-Test station";
    auto count = [&](const std::string& text) {
      int n = 0;
      for (std::size_t p = r.peer->wire.find(text); p != std::string::npos; p = r.peer->wire.find(text, p + 1)) ++n;
      return n;
    };
    EXPECT_GE(r.until([&] { r.peer->step(); return count(position) > 0; }, 5.0), 0.0) << r.peer->wire;
    r.until([&] { r.peer->step(); return false; }, 9.0);
    EXPECT_EQ(count(position), 1) << r.peer->wire;

    // The stream goes on; every line on either side of the gap was read.
    r.until([&] { return false; }, 10.0, true);
    EXPECT_TRUE(r.allHeard()) << r.t->core.packetsHeard << " of " << r.sent;
    EXPECT_EQ(inputBytesLost(r.t->tncPort.get()), 0u);
  }
}

// A new installation whose ports file maps no COM1: the station says so whole, on the message
// line, in the top box and in the status line, and does not claim to be sending (before, the
// top line showed a clipped "OM1:-Ba" under the countdown and " Sending to TNC ").
TEST(LinkRecovery, ATncPortWithoutADeviceIsSaidWhole) {
  TestStation t("2026-05-01 14:00:00");
  t.writeConfig("W1XYZ");
  startUp(*t, {});
  const int r = t->core.screenRows;
  EXPECT_EQ(t.row(r - 1), " COM1 has no device in PORTS.CFG: no TNC (examples are in the file)");
  EXPECT_EQ(t.row(r - 2).substr(5, 6), "|NOTNC");
  t->link.pendingQueryCount = 1;  // the first run's query, which the transmit job would send
  while (t.pf->clock->elapsed() < 10.0) mainLoopPass(*t);
  EXPECT_EQ(t.row(1).substr(11, 30), " COM1 has no device: no TNC   ");
  EXPECT_EQ(t.row(1).find("Sending"), std::string::npos);
  EXPECT_EQ(t.row(r - 2).substr(5, 6), "|NOTNC");
}

}  // namespace
