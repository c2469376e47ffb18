/*
 * These tests cover the serial layer: the port mapping file, the text escapes, and ports backed by
 * scripts, replayed logs, terminals, TCP and memory. Script times, replay times and the 5 s
 * reconnect delay run on a manual clock that the tests advance, while real descriptors need real
 * waiting, done by the read helpers and pollUntil. A port that cannot open is still returned as an
 * object: it reports the reason through takeError() and answers reads with nothing. Terminal and
 * TCP ports notice changes in poll(), so the tests must keep calling it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Serial.h"
#include "platform/SerialBackends.h"
#include "tests/support/PollUntil.h"

namespace fs = std::filesystem;

namespace {

class SerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/trelvane-serial-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = fs::canonical(tmpl);
    files = std::make_unique<Files>(dir);
    clock = makeManualClock(std::string("2026-01-15 12:00:00"));
  }
  void TearDown() override { fs::remove_all(dir); }
  void put(const std::string& rel, const std::string& data) { std::ofstream(dir / rel, std::ios::binary) << data; }
  std::string get(const std::string& rel) {
    std::ifstream in(dir / rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The clock moves in ticks of 0.01 s, as many small advances and not one jump. The count is
  // rounded because a quotient such as 0.24 / 0.01 may fall just below 24 and would lose a tick if
  // cut.
  void step(double seconds) {
    for (long i = std::lround(seconds / 0.01); i > 0; --i) clock->advance(0.01);
  }
  // Ports opened here share the fixture's clock and files, so step() moves their time.
  std::unique_ptr<SerialPort> open(const std::string& device) {
    return openSerialDevice(device, PortSettings{}, *clock, *files);
  }
  fs::path dir;
  std::unique_ptr<Files> files;
  std::unique_ptr<Clock> clock;
};

TEST(SerialPortsFile, ParsesNamesDevicesCommentsAndBadLines) {
  PortsConfig ports;
  bool ok = ports.parse(
      "# station ports\r\n"
      "COM1=/dev/ttyUSB0\r\n"
      "  com2: = tcp:gpsbox:4001  \r\n"
      "\r\n"
      "PRINTER=|lp -d office\n"
      "garbage line\n"
      "=nothing\n"
      "COM3=script:in.txt,out.txt\n"
      "COM1=/dev/ttyUSB1\n"
      "COM4=\n");
  EXPECT_FALSE(ok);
  // Comments and blank lines count in the line numbers, which puts the two bad lines at 6 and 7.
  // An empty device as in "COM4=" is not an error, but an empty name is.
  ASSERT_EQ(ports.errors().size(), 2u);
  EXPECT_NE(ports.errors()[0].find("line 6"), std::string::npos);
  EXPECT_NE(ports.errors()[1].find("line 7"), std::string::npos);
  EXPECT_EQ(ports.device("COM1"), "/dev/ttyUSB1");  // the later line wins
  // Names match without regard to case, a final colon or blanks around them, both in the file and
  // in the lookup.
  EXPECT_EQ(ports.device("com1:"), "/dev/ttyUSB1");
  EXPECT_EQ(ports.device("COM2"), "tcp:gpsbox:4001");
  EXPECT_EQ(ports.device(" Com2: "), "tcp:gpsbox:4001");
  EXPECT_EQ(ports.device("PRINTER"), "|lp -d office");
  EXPECT_EQ(ports.device("COM3"), "script:in.txt,out.txt");
  EXPECT_EQ(ports.device("COM4"), "");
  EXPECT_EQ(ports.device("COM9"), "");
  ports.set("com9:", " /dev/ttyS0 ");
  EXPECT_EQ(ports.device("COM9"), "/dev/ttyS0");

  // A new parse replaces the whole mapping: of the earlier entries nothing is left, only this one.
  EXPECT_TRUE(ports.parse("COM1=/dev/ttyS0"));  // no line end at the end
  EXPECT_EQ(ports.entries().size(), 1u);
}

TEST_F(SerialTest, PortsFileLoadsFromTheInstallation) {
  PortsConfig ports;
  // This entry must vanish on load, even though there is no file to replace it with.
  ports.set("COM1", "old");
  EXPECT_TRUE(ports.load(*files));  // no file: no mapping, no error
  EXPECT_TRUE(ports.entries().empty());
  put("ports.cfg", "COM2=replay:demo.log\r\n");
  EXPECT_TRUE(ports.load(*files));
  EXPECT_EQ(ports.device("COM2:"), "replay:demo.log");
  // A name without a device gives a null pointer, unlike a device that fails to open, which gives
  // a port that is down.
  EXPECT_EQ(openSerialPort(ports, "COM1", PortSettings{}, *clock, *files), nullptr);
}

TEST(SerialEscapes, EscapeAndUnescape) {
  struct Case {
    std::string raw, text;
  } cases[] = {
      {"ATZ\r", "ATZ\\r"},
      {"a\nb", "a\\nb"},
      {"back\\slash", "back\\\\slash"},
      {std::string("\x00\x1f\x7f\xff", 4), "\\x00\\x1F\\x7F\\xFF"},
      {"\t", "\\x09"},
      {"~ {}", "~ {}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapePortText(c.raw), c.text);
    EXPECT_EQ(unescapePortText(c.text), c.raw);
  }
  // Reading is lenient: other escapes stay as written.
  EXPECT_EQ(unescapePortText("\\t\\x4a\\q\\x4\\xZZ\\"), "\tJ\\q\\x4\\xZZ\\");
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  std::string esc = escapePortText(all);
  // Escaped text must be printable ASCII whatever the bytes were; this matters for the record
  // file, where one write is one line.
  for (char c : esc) EXPECT_TRUE(c >= 32 && c < 127);
  EXPECT_EQ(unescapePortText(esc), all);
}

TEST_F(SerialTest, ScriptPortDeliversOnTimeAndRecordsWrites) {
  put("in.txt",
      "# TNC answers\n"
      "1.5 cmd:\\r\n"
      "0 hello\\r\\n\n"
      "0.25  two blanks\n"
      "3 \\x01end\r\n"
      "junk\n");
  put("out.txt", "left over from before\n");
  auto port = open("script:in.txt,out.txt");
  ASSERT_TRUE(port);
  EXPECT_TRUE(port->connected());
  // The bad sixth line is reported, yet the port stays up and plays the good lines.
  EXPECT_NE(port->takeError().find("line 6"), std::string::npos);
  EXPECT_EQ(get("out.txt"), "");  // created empty at open

  // Times count from the opening, not from the line before, so the line at 0 comes first though it
  // is second in the file. "hello\r\n" unescaped is 7 bytes.
  EXPECT_EQ(port->available(), 7);
  EXPECT_EQ(port->read(3), "hel");
  EXPECT_EQ(port->read(100), "lo\r\n");
  step(0.24);
  EXPECT_EQ(port->available(), 0);
  step(0.01);
  // Only one blank separates the time from the text; the second blank is data.
  EXPECT_EQ(port->read(100), " two blanks");
  step(1.24);
  EXPECT_EQ(port->read(100), "");
  // The clock now stands at 0.24 + 0.01 + 1.24 = 1.49 s, which is the time stamp this write gets
  // in the record.
  port->write("ATZ\r");
  step(0.01);
  EXPECT_EQ(port->read(100), "cmd:\r");
  port->write(std::string("\x03\\", 2));
  // An empty write must leave no line in the record.
  port->write("");
  step(10);
  EXPECT_EQ(port->read(100), "\x01" "end");
  EXPECT_EQ(get("out.txt"), "1.490 ATZ\\r\n1.500 \\x03\\\\\n");

  auto missing = open("script:none.txt,out2.txt");
  ASSERT_TRUE(missing);
  // Without its input file the port is down, but the output file is still created.
  EXPECT_FALSE(missing->connected());
  EXPECT_NE(missing->takeError().find("none.txt"), std::string::npos);
  EXPECT_EQ(missing->takeError(), "");  // taken once
  EXPECT_EQ(missing->available(), 0);
  missing->write("x");  // never throws
  EXPECT_TRUE(fs::exists(dir / "out2.txt"));
}

TEST_F(SerialTest, ReplayPlaysTimedLogsAtTheirPaceAndLoops) {
  put("timed.log", "0 A\\r\n1.5 B\\r\n");
  step(10);  // times count from the opening
  auto port = open("replay:timed.log");
  ASSERT_TRUE(port);
  struct Step {
    double advance;
    const char* expect;
  } steps[] = {{0, "A\r"}, {1.49, ""}, {0.01, "B\r"}, {1.99, ""}, {0.01, "A\r"}, {1.5, "B\r"}, {2.0, "A\r"}};
  for (const auto& s : steps) {
    step(s.advance);
    EXPECT_EQ(port->read(100), s.expect) << clock->elapsed();
  }
  // A replay has nowhere to send output, so writes vanish without an error.
  port->write("ignored");
  EXPECT_EQ(port->takeError(), "");
}

TEST_F(SerialTest, ReplayPlaysPlainLinesEveryTwoSeconds) {
  put("plain.log", "N0CALL>APRS:first\r\n\r\n3 words here\r\n");
  auto port = open("replay:plain.log");
  ASSERT_TRUE(port);
  // The first line is due at once, and the CR LF of the file reaches the reader as CR alone.
  EXPECT_EQ(port->read(100), "N0CALL>APRS:first\r");
  step(1.99);
  EXPECT_EQ(port->read(100), "");
  step(0.01);
  // The blank line takes no 2 s slot. This line begins with a number, but in a plain log that is
  // text and not a time.
  EXPECT_EQ(port->read(100), "3 words here\r");
  step(2);
  EXPECT_EQ(port->read(100), "N0CALL>APRS:first\r");
  // A long absence does not pour out every missed pass.
  step(3600);
  // One pass takes 4 s, so an hour holds 900 of them; at most the length of three may come out.
  EXPECT_LE(port->read(100000).size(), 3 * std::string("N0CALL>APRS:first\r3 words here\r").size());

  auto none = open("replay:none.log");
  EXPECT_FALSE(none->connected());
  EXPECT_NE(none->takeError(), "");
  EXPECT_EQ(none->available(), 0);
}

// The input a port holds is bounded: when more comes than the program takes, the oldest goes
// first, up to a line end where there is one, and it is counted.
TEST(SerialInputBuffer, DropsTheOldestWholeLinesWhenFull) {
  struct Case {
    std::vector<std::string> in;
    std::string kept;
    std::uint64_t dropped;
  } cases[] = {
      {{"aaaa\rbbbb\r", "cccc\r"}, "aaaa\rbbbb\rcccc\r", 0},    // 15 bytes fit
      {{"aaaa\rbbbb\rcccc\r", "dd\r"}, "bbbb\rcccc\rdd\r", 5},  // one line goes, whole
      {{"aaaa\r\nbbbb\r\ncc", "cccccc"}, "bbbb\r\ncccccccc", 6},  // CR LF goes with its line
      {{std::string(20, 'x')}, std::string(16, 'x'), 4},            // no line end: bytes
      {{"a\r", std::string(40, 'y') + "\rzz\r"}, "zz\r", 43},        // a flood in one piece
  };
  for (const auto& c : cases) {
    // With room for 16 bytes, 15 held plus 3 new make 18, so "aaaa\r" goes and 13 remain. In the
    // flood row 46 bytes are 30 too many, but byte 30 lies inside the long line, so the drop runs
    // on to that line's end, 43 bytes in all.
    serial::InputBuffer b(16);
    for (const auto& piece : c.in) b.append(piece);
    EXPECT_EQ(b.dropped(), c.dropped) << c.kept;
    EXPECT_EQ(b.take(100), c.kept);
    EXPECT_EQ(b.size(), 0u);
  }
  // Taken a byte at a time from the front, as the station reads its TNC.
  serial::InputBuffer b(1 << 16);
  std::string all;
  for (int i = 0; i < 6000; ++i) all += "line " + std::to_string(i) + "\r";
  // The text is 58890 bytes, below the 65536 the buffer holds, so nothing may be dropped here.
  b.append(all);
  std::string back;
  while (b.size() > 0) back += b.take(1);
  EXPECT_EQ(back, all);
}

// script: and replay: take regular files only: a device or a pipe never ends or could block,
// so it is refused with a message and the port stays down. A line is read up to its bound.
TEST_F(SerialTest, ScriptAndReplayFilesAreRegularFilesReadAsStreams) {
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a port
  // that simply opened it could hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  put("good.txt", "0 x\n");
  for (const std::string in : {"/dev/urandom", "/dev/null", "fifo", "folder"}) {
    for (const std::string& device : {"script:" + in + ",out.txt", "replay:" + in}) {
      auto port = open(device);
      ASSERT_TRUE(port) << device;
      EXPECT_FALSE(port->connected()) << device;
      std::string e = port->takeError();
      // The message gives the name as it was written in the device text, not the full path.
      EXPECT_NE(e.find("cannot read " + in + ": not a regular file"), std::string::npos) << device << ": " << e;
      EXPECT_EQ(port->available(), 0);
    }
  }
  auto out = open("script:good.txt,fifo");
  // Only the recording is refused; the good input file still plays, so the port is up.
  EXPECT_TRUE(out->connected());
  EXPECT_NE(out->takeError().find("cannot create fifo: not a regular file"), std::string::npos);

  // A long script is read as the clock goes: its last, bad, line is told only when reached;
  // a line beyond the bound is cut there.
  std::string script;
  for (int i = 0; i < 20000; ++i) script += std::to_string(i / 100.0) + " line\n";
  script += "200 " + std::string(10000, 'L') + "\n";
  script += "not a script line\n";
  put("long.txt", script);
  auto port = open("script:long.txt");
  // Nothing may be reported yet, since the bad line has not been reached.
  EXPECT_EQ(port->takeError(), "");
  EXPECT_EQ(port->read(100), "line");
  step(200);
  std::string got;
  while (port->available() > 0) got += port->read(1 << 16);
  ASSERT_GE(got.size(), std::size_t{4096});
  // Between 4090 and 4095 of the 10000 letters must survive: the cut line keeps at least 4090, and
  // a run of 4096 must not occur. The part cut off must not be counted as a line of its own, or
  // the line number below would be wrong.
  EXPECT_EQ(got.substr(got.size() - 4090), std::string(4090, 'L'));
  EXPECT_EQ(got.find(std::string(4096, 'L')), std::string::npos);
  EXPECT_NE(port->takeError().find("long.txt line 20002: not SECONDS TEXT"), std::string::npos);
}

// Reads what the master side of a pseudo-terminal has, waiting up to a second for `want` bytes.
std::string readMaster(int fd, std::size_t want, double seconds = 30.0) {
  std::string got;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (got.size() < want && std::chrono::steady_clock::now() < until) {
    struct pollfd p{fd, POLLIN, 0};
    // The short wait of 20 ms lets the loop look at its deadline again when nothing arrives.
    if (::poll(&p, 1, 20) > 0) {
      char buf[256];
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
  }
  return got;
}

// The counterpart of readMaster for the port's side. It also waits on the real clock, because
// moving the manual clock does not make the kernel deliver bytes sooner.
std::string readPort(SerialPort& port, std::size_t want) {
  std::string got;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (got.size() < want && std::chrono::steady_clock::now() < until) {
    got += port.read(1000);
    if (got.size() < want) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return got;
}

TEST_F(SerialTest, TtyOnAPseudoTerminalBothDirections) {
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::string slave = ::ptsname(master);
  PortSettings s;
  s.baud = 9600;
  auto port = openSerialDevice(slave, s, *clock, *files);
  ASSERT_TRUE(port);
  EXPECT_TRUE(port->connected());
  EXPECT_EQ(port->takeError(), "");
  EXPECT_EQ(port->device(), slave);

  // Raw: bytes pass untranslated both ways (no CR -> LF, no echo, no ^C handling).
  std::string toPort("N0CALL>APRS:\r\n\x03\x11\x7f", 17);
  // The last three bytes would be acted on by a terminal that is not raw: 0x03 interrupts, 0x11 is
  // the flow control character XON and 0x7f erases.
  ASSERT_EQ(::write(master, toPort.data(), toPort.size()), static_cast<ssize_t>(toPort.size()));
  EXPECT_EQ(readPort(*port, toPort.size()), toPort);
  port->write("ATZ\r\n\x03");
  EXPECT_EQ(readMaster(master, 6), "ATZ\r\n\x03");
  EXPECT_EQ(readMaster(master, 1, 0.2), "");  // nothing echoed back (a short look: it can only miss)

  struct termios tio{};
  // Terminal settings belong to the device and not to a descriptor, so a second open can read what
  // the port has set.
  int sfd = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(sfd, 0);
  ASSERT_EQ(::tcgetattr(sfd, &tio), 0);
  ::close(sfd);
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(tio.c_cflag & PARENB);
  EXPECT_TRUE(tio.c_cflag & CLOCAL);
  EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
  EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B9600));

  port->setDtr(true);  // no modem lines on a pty: no failure either
  port->setRts(false);
  EXPECT_TRUE(port->dsr());

  // The far end goes away: the port reports it once and keeps answering.
  ::close(master);
  // The hang-up is seen only when the port polls, and it may take a moment, hence the loop.
  EXPECT_TRUE(pollUntil([&] { return !port->connected(); }, [&] { port->poll(); }));
  EXPECT_NE(port->takeError(), "");
  // Writing to a port that is down must neither fail nor report anything.
  port->write("lost");
  EXPECT_EQ(port->read(10), "");
  step(5);
  port->poll();  // retry fails the same way: not reported again
  EXPECT_EQ(port->takeError(), "");
}

TEST(SerialTtySettings, LineSettingsForEachCase) {
  struct Case {
    int baud, bits;
    char parity;
    speed_t speed;
    tcflag_t size;
    bool parenb, known;
  } cases[] = {
      {4800, 8, 'N', B4800, CS8, false, true},    {300, 8, 'N', B300, CS8, false, true},
      {115200, 8, 'N', B115200, CS8, false, true}, {1200, 7, 'E', B1200, CS7, true, true},
      {9600, 8, 'E', B9600, CS7, true, true},      {12345, 8, 'N', B4800, CS8, false, false},
  };
  // Two rows are special. Asking for 8 bits with even parity gives 7 data bits plus parity, and
  // the unknown rate 12345 falls back to 4800 with the result false.
  for (const auto& c : cases) {
    struct termios tio{};
    // The settings start out wrong on purpose: flow control, odd parity, two stop bits, line mode
    // and echo must be cleared by the call, not merely left unset.
    tio.c_cflag = CRTSCTS | PARODD | CSTOPB;  // whatever the device had before
    tio.c_iflag = IXON | IXOFF;
    tio.c_lflag = ICANON | ECHO;
    PortSettings s{c.baud, c.bits, c.parity};
    EXPECT_EQ(serial::ttySettings(s, tio), c.known) << c.baud;
    EXPECT_EQ(cfgetospeed(&tio), c.speed) << c.baud;
    EXPECT_EQ(cfgetispeed(&tio), c.speed) << c.baud;
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.baud;
    EXPECT_EQ((tio.c_cflag & PARENB) != 0, c.parenb) << c.baud;
    EXPECT_FALSE(tio.c_cflag & (PARODD | CSTOPB | CRTSCTS));
    EXPECT_TRUE(tio.c_cflag & CLOCAL);
    EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF));
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
    // With both values at 0 a read returns at once with what is there, even if that is nothing.
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
  }
}

TEST_F(SerialTest, TtyMissingDeviceIsReportedOnceAndRetried) {
  auto gone = open("/dev/ttyNOSUCH9");
  ASSERT_TRUE(gone);
  EXPECT_FALSE(gone->connected());
  EXPECT_NE(gone->takeError().find("/dev/ttyNOSUCH9"), std::string::npos);
  // Moving on 5 s makes the port due for another try, which fails in the same way.
  step(5);
  gone->poll();
  EXPECT_EQ(gone->takeError(), "");  // the same failure is reported once
  EXPECT_EQ(gone->available(), 0);
}

// A loopback listener for the tcp: port.
struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port number stays 0, so the kernel picks a free one; getsockname below finds out which,
    // and tests can run side by side.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd); }
  // Accepts while polling the port (its connect completes in poll()).
  int accept(SerialPort& sp) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      sp.poll();
      struct pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 5) > 0) {
        int c = ::accept(fd, nullptr, nullptr);
        // The listener can have the connection before the port has noticed it, so the port is
        // polled until it says so too. The caller owns the returned descriptor and closes it; -1
        // means that nobody connected in time.
        pollUntil([&] { return sp.connected(); }, [&] { sp.poll(); });
        return c;
      }
    }
    return -1;
  }
};

TEST_F(SerialTest, TcpTalksToALoopbackListenerAndReconnects) {
  Listener server;
  auto port = open("tcp:127.0.0.1:" + std::to_string(server.port));
  ASSERT_TRUE(port);
  int conn = server.accept(*port);
  ASSERT_GE(conn, 0);
  EXPECT_TRUE(port->connected());
  EXPECT_EQ(port->takeError(), "");

  port->write("hello\r");
  EXPECT_EQ(readMaster(conn, 6), "hello\r");
  ASSERT_EQ(::write(conn, "reply\n", 6), 6);
  EXPECT_EQ(readPort(*port, 6), "reply\n");

  // The server drops the connection: reported once, retried 5 s later.
  ::close(conn);
  EXPECT_TRUE(pollUntil([&] { return !port->connected(); }, [&] { port->poll(); }));
  EXPECT_NE(port->takeError().find("closed"), std::string::npos);
  port->write("dropped while away");
  // This stops 0.1 s short of the retry time on the manual clock.
  step(4.9);
  port->poll();
  struct pollfd p{server.fd, POLLIN, 0};
  // A connection started too early would need a little real time to show up at the listener, so
  // the check waits for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(::poll(&p, 1, 0), 0) << "reconnected before 5 s";
  step(0.1);
  conn = server.accept(*port);
  ASSERT_GE(conn, 0);
  EXPECT_TRUE(port->connected());
  port->write("again");
  // Had the text written during the break been queued, its first bytes would arrive here in place
  // of "again".
  EXPECT_EQ(readMaster(conn, 5), "again");  // nothing of what was written while away
  ::close(conn);
}

TEST_F(SerialTest, TcpRefusedIsReportedOnceAndRetried) {
  int freePort;
  {
    Listener l;
    // The number is kept after the listener is gone, so a connection to it will be refused.
    freePort = l.port;
  }  // closed: nothing listens there now
  auto port = open("tcp:127.0.0.1:" + std::to_string(freePort));
  std::string refused;
  // takeError() empties the message as it returns it, so the condition stores the text for the
  // checks that follow.
  EXPECT_TRUE(pollUntil([&] { return !(refused = port->takeError()).empty(); }, [&] { port->poll(); }));
  EXPECT_NE(refused.find("cannot connect"), std::string::npos) << refused;
  EXPECT_FALSE(port->connected());
  // Each round moves on by the 5 s retry time and then polls repeatedly, giving the new attempt
  // the chance to start and fail.
  for (int round = 0; round < 3; ++round) {
    step(5);
    for (int i = 0; i < 20; ++i) port->poll();
  }
  EXPECT_EQ(port->takeError(), "");  // the same refusal is not reported again
  port->write("x");
  EXPECT_EQ(port->available(), 0);

  // An address without a colon has no port number, so the error is there at once, without polling.
  auto bad = open("tcp:nocolon");
  EXPECT_NE(bad->takeError(), "");
  EXPECT_FALSE(bad->connected());
}

TEST(SerialMemoryPort, ReadsWhatWasFed) {
  MemoryPort m;
  m.feed("abcdef");
  EXPECT_EQ(m.available(), 6);
  EXPECT_EQ(m.read(4), "abcd");
  // Zero and negative counts return nothing and leave the input as it was; "ef" is still there for
  // the next read.
  EXPECT_EQ(m.read(0), "");
  EXPECT_EQ(m.read(-1), "");
  EXPECT_EQ(m.read(10), "ef");
  m.write("xy");
  // Taking the written text also clears it, which the next check confirms.
  EXPECT_EQ(m.takeWritten(), "xy");
  EXPECT_EQ(m.written(), "");
}

}  // namespace
