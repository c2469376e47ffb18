/*
 * Feeds monitor lines to the reader at several depths and checks the results: the header split
 * alone, one line through processLine, and byte streams that readTncLines takes from a memory
 * port. The tests build fresh stations, so settings and tables changed in one case cannot leak
 * into the next. Where the own call matters, setOwn has to run before the packet goes in, because
 * that call comes from record 0. Results are read from the HeardPacket, from the station's core,
 * decode, tx and table state, and from the screen rows. The last tests push pseudo-random lines
 * through the reader to hold the table limits, and compare two screens to prove that a saved
 * redraw leaves no trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Serial.h"
#include "station/core/Frame.h"
#include "station/decode/MonitorReader.h"
#include "station/decode/StateDump.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

namespace {

// The station takes ownership of the port. Moving the pointer does not move the object, so the
// returned reference stays good until tncPort is replaced or the station goes away.
MemoryPort& attachPort(Station& st) {
  auto port = std::make_unique<MemoryPort>();
  MemoryPort& ref = *port;
  st.tncPort = std::move(port);
  return ref;
}

// Record 0 holds the own station. The call is padded to columns 1-9, column 10 is blank, the type
// mark stands in column 11, the time in 12-18 and the position from column 19 on.
void setOwn(Station& st, const std::string& call) {
  setStationRecord(st.tables, 0, padTo(call, 9) + " @151200z4200.00N/07100.00W-");
}

// One header and what the split must make of it. The setup runs after the own call is stored and
// before the split, and an empty source switches off the digipeated check as well as the source
// check.
struct SplitCase {
  const char* what;
  std::string line;
  std::function<void(Station&)> setup;
  const char* label;
  int kind;
  const char* source;  // "" = not checked
  bool digipeated;
};

// Kind tells the outcomes apart: 0 for a refused line or an own packet, 1 for an accepted "APR"
// packet and 99 for the four Mic-E forms. Rows come in pairs around a limit where there is one: a
// source of 2 or 11 characters gives "No>:", while the 10 of "VA3ABCD-10" are accepted but cut to
// "VA3ABCD-1", as the source field is nine columns wide.
TEST(SplitHeader, LabelsKindsAndSources) {
  auto none = [](Station&) {};
  const SplitCase cases[] = {
      {"plain position", "W1AW>APRS,WIDE2-1:!4903.50N/07201.75W-Test", none, "APR", 1, "W1AW     ", false},
      {"digipeated", "W1AW>APRS,DIGI1*,WIDE2:!4903.50N/07201.75W-", none, "APR", 1, "W1AW     ", true},
      {"source of 2", "AB>APRS:!4903.50N/07201.75W-", none, "No>:", 0, "", false},
      {"source of 11", "ABCDEFGHIJK>APRS:>hello", none, "No>:", 0, "", false},
      {"no > at all", "just some text from the TNC", none, "No>:", 0, "", false},
      {"source of 10 is cut to 9", "VA3ABCD-10>APRS:>status", none, "APR", 1, "VA3ABCD-1", false},
      {"* right after the source", "W1AW*>APRS:>hello", none, "APR", 1, "W1AW     ", false},
      {"direct filter drops a digipeated packet", "W1AW>APRS,DIGI1*:>hello",
       [](Station& s) { s.core.directFilter = true; }, "Via?", 0, "W1AW     ", true},
      {"direct filter keeps a direct packet", "W1AW>APRS,DIGI1:>hello",
       [](Station& s) { s.core.directFilter = true; }, "APR", 1, "W1AW     ", false},
      {"a * in the information field is no digipeat mark", "W1AW>APRS:>look *here*",
       [](Station& s) { s.core.directFilter = true; }, "APR", 1, "W1AW     ", false},
      {"own packet", "N0CALL>APRS,DIGI1*:>mine", none, "My:", 0, "N0CALL   ", true},
      {"own call as another role is not own", "N0CALL>APRS:>mine",
       [](Station& s) { s.cfg.stationRole = 1; }, "APR", 1, "N0CALL   ", false},
      {"too short after the colon", "W1AW>APRS:ab", none, "Hdr?", 0, "W1AW     ", false},
      {"short is fine in space format", "W1AW>APRS:ab", [](Station& s) { s.cfg.spaceFormat = true; },
       "APR", 1, "W1AW     ", false},
      {"one-letter destination", "W1AW>A:xyz", none, "To?", 0, "W1AW     ", false},
      {"colon inside the source area", "W1AWXY>:hello", none, "Hdr?", 0, "W1AWXY   ", false},
      {"a control byte in the source", "W1\x03" "AD>APRS::N0CALL   :hello{3", none, "Src?", 0, "", false},
      {"punctuation in the source", "W1.AD>APRS:>hello", none, "Src?", 0, "", false},
      {"a dash without an SSID", "W1AD->APRS:>hello", none, "Src?", 0, "", false},
      {"two dashes", "W1AD-1-2>APRS:>hello", none, "Src?", 0, "", false},
      {"letters in the SSID, as on the network", "DL1ABC-WX>APRS:>hello", none, "APR", 1, "DL1ABC-WX", false},
      {"lower case", "w1ad-2>APRS:>hello", none, "APR", 1, "w1ad-2   ", false},
      {"unknown destination", "W1AW>XYZZY:>hello", none, "To?", 0, "W1AW     ", false},
      {"other beacons off takes any destination", "W1AW>XYZZY:>hello",
       [](Station& s) { s.cfg.otherBeacons = false; }, "APR", 1, "W1AW     ", false},
      {"] opens a grid report", "W1AW>XYZZY:]/[FN42ab]", none, "APR", 1, "W1AW     ", false},
      {"altNet: other destination", "W1AW>APRS:>hello", [](Station& s) { s.cfg.altNetTo = "XYZ"; },
       "To?", 0, "W1AW     ", false},
      {"altNet: own destination", "W1AW>XYZ123:>hello", [](Station& s) { s.cfg.altNetTo = "XYZ"; },
       "APR", 1, "W1AW     ", false},
      {"altNet: a format mode forces APRS", "W1AW>APRS:>hello",
       [](Station& s) {
         // The same packet is refused with "To?" two rows up, where altNetTo stands alone. Adding
         // spaceFormat is what lets the APRS destination through again.
         s.cfg.altNetTo = "XYZ";
         s.cfg.spaceFormat = true;
       },
       "APR", 1, "W1AW     ", false},
      {"altNet keeps Mic-E of other nets out", "W1AW>T7SVWP:`c51l\x1c>/]hello",
       [](Station& s) { s.cfg.altNetTo = "XYZ"; }, "To?", 0, "W1AW     ", false},
      {"special: SPCL", "W1AW>SPCL:>hello", [](Station& s) { s.cfg.specialMode = true; }, "APR", 1,
       "W1AW     ", false},
      {"special: others dropped", "W1AW>APRS:>hello", [](Station& s) { s.cfg.specialMode = true; },
       "To?", 0, "W1AW     ", false},
      {"special: acks pass", "W1AW>APRS::W2XYZ    :ack12", [](Station& s) { s.cfg.specialMode = true; },
       "APR", 1, "W1AW     ", false},
      {"gate filter on the path", "W1AW>APRS,GATE*:>hello", [](Station& s) { s.cfg.hfGate = true; },
       "GFL*", 0, "W1AW     ", true},
      {"gate filter ignores the text", "W1AW>APRS:>I am an IGATE", [](Station& s) { s.cfg.hfGate = true; },
       "APR", 1, "W1AW     ", false},
      {"AEA digis between > signs", "W1AW>RELAY>WIDE>APRS:>hello", [](Station& s) { s.cfg.tncType = -1; },
       "APR", 1, "W1AW     ", false},
      {"AEA line on a TAPR setting", "W1AW>RELAY>WIDE>APRS:>hello", none, "To?", 0, "W1AW     ", false},
      {"Mic-E (grave)", "W1AW>T7SVWP:`c51l\x1c>/]hello", none, "Mic-E", 99, "W1AW     ", false},
      {"Mic-E (apostrophe)", "W1AW>T7SVWP:'c51l\x1c>/", none, "Old-E", 99, "W1AW     ", false},
      {"Mic-E (29)", "W1AW>T7SVWP:\x1d" "c51l\x1c>", none, "Mic-b", 99, "W1AW     ", false},
      {"Mic-E (28)", "W1AW>T7SVWP:\x1c" "c51l\x1c>", none, "Old-b", 99, "W1AW     ", false},
      {"DGPS with a point at 20", "W1AW>DGPS:1234567890123456789.xx", none, "APR", 1, "W1AW     ", false},
      {"DGPS without", "W1AW>DGPS:1234567890", none, "DGPS", 0, "W1AW     ", false},
  };
  for (const auto& c : cases) {
    TestStation t;
    setOwn(*t, "N0CALL");
    c.setup(*t);
    HeardPacket p;
    p.line = c.line;
    splitHeader(*t, p);
    EXPECT_EQ(p.label, c.label) << c.what;
    EXPECT_EQ(t->core.heardLabel, c.label) << c.what;
    EXPECT_EQ(p.kind, c.kind) << c.what;
    // Rows labelled "No>:" or "Src?" give no expected source, so neither the source nor the
    // digipeat flag is compared for them.
    if (*c.source) {
      EXPECT_EQ(p.source, c.source) << c.what;
      EXPECT_EQ(p.digipeated, c.digipeated) << c.what;
    }
  }
}

// Positions count from 0. The ">" after the six characters of "W1AW-9" is at 6, the colon is at
// 20, so the information field starts at 21, and its seven characters bring the length to 28.
TEST(SplitHeader, FieldPositions) {
  TestStation t;
  HeardPacket p;
  p.line = "W1AW-9>APRS,WIDE1-1*:>status";
  splitHeader(*t, p);
  EXPECT_EQ(p.sourceEnd, 6);
  EXPECT_EQ(p.infoStart, 21);
  EXPECT_EQ(p.dest2, "AP");
  EXPECT_EQ(p.info(), ">status");
  EXPECT_EQ(p.length, 28);
}

// Hearing the own packet with a "*" in its path counts as success in space format: both beacon
// intervals go to longInterval, both next times are set from the present clock, and a message and
// a sound follow. The label and kind are the same without the "*", so only the tx state, the
// screen and the sound log tell the two cases apart.
TEST(SplitHeader, OwnPacketDigipeatedInSpaceFormat) {
  TestStation t;
  setOwn(*t, "N0CALL");
  t->cfg.spaceFormat = true;
  t->tx.longInterval = 900.0f;
  HeardPacket p;
  p.line = "N0CALL>APRS,WIDE1*:>hi";
  splitHeader(*t, p);
  // The clock is read after the split, so the tolerance of 0.1 has to cover the time that passed
  // in between.
  const float now = t->clock();
  EXPECT_EQ(p.label, "My:");
  EXPECT_EQ(p.kind, 0);
  EXPECT_NEAR(t->tx.nextPositionTime, now + 900.0f, 0.1f);
  EXPECT_NEAR(t->tx.nextStatusTime, now + 900.0f, 0.1f);
  EXPECT_EQ(t->tx.positionInterval, 900.0f);
  EXPECT_EQ(t->tx.statusInterval, 900.0f);
  EXPECT_TRUE(t->tx.success);
  // The message goes on the row above the bottom one, as the bottom row is where the received line
  // and its label are shown.
  EXPECT_NE(t.row(t->core.screenRows - 1).find("CONGRATS!!!"), std::string::npos);
  EXPECT_FALSE(t.pf->sound->log().empty());

  // Not digipeated: heard, but nothing moves.
  TestStation u;
  setOwn(*u, "N0CALL");
  u->cfg.spaceFormat = true;
  HeardPacket q;
  q.line = "N0CALL>APRS:>hi";
  splitHeader(*u, q);
  EXPECT_EQ(q.label, "My:");
  EXPECT_FALSE(u->tx.success);
  EXPECT_GE(u->tx.ownPacketHeardTime, 0.0f);
  EXPECT_TRUE(u.pf->sound->log().empty());
}

// A line ends at the carriage return. The line feed after it does not turn up in front of "DEF",
// and the 0x01 byte is dropped while the 0x02 is kept.
TEST(MonitorReader, ReadTncLineSplitsAtCarriageReturns) {
  TestStation t;
  MemoryPort& port = attachPort(*t);
  port.feed("ABC\r\nDEF\r\x01\x02XY\rpartial");
  EXPECT_EQ(readTncLine(*t, 1.0f), "ABC");
  EXPECT_EQ(readTncLine(*t, 1.0f), "DEF");
  EXPECT_EQ(readTncLine(*t, 1.0f), "\x02XY");  // the STX stays
  const double before = t.pf->clock->elapsed();
  EXPECT_EQ(readTncLine(*t, 1.0f), "partial");  // no end within the time-out
  EXPECT_GE(t.pf->clock->elapsed() - before, 1.0);
  // An unfinished line handed out after the time-out also leaves the buffer, otherwise its text
  // would be read a second time in front of the next line.
  EXPECT_TRUE(t->decode.receiveBuffer.empty());
}

// Without a carriage return the line is cut at 512 characters, so a port that sends no line ends
// cannot make it grow without limit.
TEST(MonitorReader, ReadTncLineCutsALineWithoutEnd) {
  TestStation t;
  MemoryPort& port = attachPort(*t);
  port.feed(std::string(5000, 'A'));
  const std::string line = readTncLine(*t, 1.0f);
  EXPECT_EQ(line.size(), 512u);
  // The remainder may be divided between the port and the receive buffer in any way. Only the sum
  // is fixed: 5000 - 512 = 4488 bytes, none lost and none doubled.
  EXPECT_EQ(port.available() + static_cast<int>(t->decode.receiveBuffer.size()), 5000 - 512);
}

TEST(MonitorReader, ViewRingKeepsTheLast13Lines) {
  TestStation t;
  MemoryPort& port = attachPort(*t);
  port.feed("ab\r");  // too short for the ring
  for (int i = 1; i <= 14; ++i) port.feed("line number " + std::to_string(i) + "\r");
  readTncLines(*t);
  EXPECT_EQ(t->core.packetsHeard, 15);
  EXPECT_EQ(t->decode.viewRing[0], "line number 14");
  EXPECT_EQ(t->decode.viewRing[1], "line number 2");
  EXPECT_EQ(t->decode.viewRing[12], "line number 13");
  EXPECT_EQ(t->decode.viewIndex, 1);
}

// One call of readTncLines stops after maxLinesPerPass lines even when more are waiting, so the
// main loop gets its turn. The rest is kept for the following calls.
TEST(MonitorReader, AStreamingPortNeverHoldsTheLoop) {
  TestStation t;
  MemoryPort& port = attachPort(*t);
  for (int i = 0; i < 100; ++i) port.feed("garbage garbage garbage\r");
  readTncLines(*t);
  EXPECT_EQ(t->core.packetsHeard, t->decode.maxLinesPerPass);
  // Three passes have to finish the 100 lines, which works only while maxLinesPerPass is at least
  // 34; with 33 the count would stop at 99.
  readTncLines(*t);
  readTncLines(*t);
  EXPECT_EQ(t->core.packetsHeard, 100);
  // Lines already in the receive buffer are worked off even though the port is empty.
  EXPECT_FALSE(tncInputWaiting(*t));
  // A complete line behind a leftover line feed counts as waiting input, and so does the bare
  // "\r\n" below, because its carriage return ends an empty line.
  t->decode.receiveBuffer = "\nready\r";
  EXPECT_TRUE(tncInputWaiting(*t));
  t->decode.receiveBuffer = "\r\n";
  EXPECT_TRUE(tncInputWaiting(*t));
  // The buffer was filled by hand, so it is emptied here; otherwise the "\r\n" would stand in
  // front of the two lines fed next.
  t->decode.receiveBuffer.clear();
  port.feed("one line\rtwo line\r");
  readTncLines(*t);
  EXPECT_EQ(t->core.packetsHeard, 102);
  // A lone line feed is only the tail of an earlier line end. It must not be reported as input,
  // and it must not stay behind in the receive buffer.
  port.feed("\n");
  EXPECT_FALSE(tncInputWaiting(*t));
  EXPECT_TRUE(t->decode.receiveBuffer.empty());
}

// The destination XYZZY is refused by the header split, so "To?" proves that a line got past the
// prefix, junk and length steps without being dispatched into the tables.
TEST(MonitorReader, ProcessLineFiltersBeforeTheHeader) {
  struct Case {
    const char* what;
    std::string line;
    const char* label;
    const char* kept;  // core.currentLine after prefix and junk removal
  };
  // Junk removal works from the front and takes lower-case letters too: "ab W1AW" loses "ab" and
  // stops at the blank, which then spoils the source. For the length, "W1AW>XYZZY:>" is 12
  // characters, so 138 more make 150, which still passes, and 139 make 151, which gives "Long". A
  // null kept text is not compared.
  const Case cases[] = {
      {"port prefix", "p2 W1AW>XYZZY:>hello", "To?", "W1AW>XYZZY:>hello"},
      {"junk before the line", "\x7f" "abc~W1AW>XYZZY:>hello", "To?", "W1AW>XYZZY:>hello"},
      {"a leading blank stops the removal (and is no callsign)", "ab W1AW>XYZZY:>x", "Src?", " W1AW>XYZZY:>x"},
      {"151 characters", "W1AW>XYZZY:>" + std::string(139, 'x'), "Long", nullptr},
      {"150 characters", "W1AW>XYZZY:>" + std::string(138, 'x'), "To?", nullptr},
      {"empty", "", "No>:", ""},
      {"only junk", "\x01\x02\x03~~~", "No>:", ""},
  };
  for (const auto& c : cases) {
    TestStation t;
    processLine(*t, c.line);
    EXPECT_EQ(t->core.heardLabel, c.label) << c.what;
    if (c.kept) {
      EXPECT_EQ(t->core.currentLine, c.kept) << c.what;
    }
  }
}

// The first line carries "- <" behind 74 characters and sets the flag, although its destination is
// one the header split refuses. With the flag set, the line to APRSW and the line with "-<" get
// "HRD:", while an ordinary line still reaches the header split and gets its "To?".
TEST(MonitorReader, SuppressionRuleOnceArmed) {
  TestStation t;
  const std::string armed = "W1AW>XYZZY:>" + std::string(60, 'x') + "ab- <cd";
  processLine(*t, armed);
  EXPECT_TRUE(t->core.suppression);
  processLine(*t, "K1ABC>APRSW:>hello there");
  EXPECT_EQ(t->core.heardLabel, "HRD:");
  processLine(*t, "K1ABC>APRS:>" + std::string(60, 'y') + "zz-<ab");
  EXPECT_EQ(t->core.heardLabel, "HRD:");
  processLine(*t, "K1ABC>XYZZY:>hello there");
  EXPECT_EQ(t->core.heardLabel, "To?");
}

// Screen columns count from 1 and string offsets from 0: the label starts in column 2, offset 1,
// and the line in column 6, offset 5.
TEST(MonitorReader, BottomRowShowsTheLineAndTheLabel) {
  TestStation t;
  attachPort(*t);
  processLine(*t, "W1AW>XYZZY,WIDE:>hello world");
  const std::string row = t.row(t->core.screenRows);
  EXPECT_EQ(row.substr(1, 3), "To?");
  EXPECT_EQ(row.substr(5), "W1AW>XYZZY,WIDE:>hello world");

  t->cfg.junkFilter = true;
  showBottomLine(*t, 6, "W1AW>XYZZY:>bad\x07text");
  EXPECT_EQ(t.row(t->core.screenRows).substr(5), "Embedded Ctrl-Chars.  Packet not displayed");
  t->core.hookedIndex = 2;  // a hooked station owns the bottom row
  showBottomLine(*t, 6, "W1AW>XYZZY:>other");
  // The text expected here is the notice left by the call before, which shows that the new line
  // was not drawn at all.
  EXPECT_EQ(t.row(t->core.screenRows).substr(5), "Embedded Ctrl-Chars.  Packet not displayed");
}

// The first column of a latest header is the direct mark, "*" or blank, and the header text ends
// with its colon. The three packets go to the same station, so the mark and the count can be
// followed from one to the next.
TEST(MonitorReader, DispatchKeepsLatestHeaderAndHourlyCount) {
  TestStation t;
  setOwn(*t, "N0CALL");
  t->core.localStampSp = "151230 ";
  processLine(*t, "K1ABC>APRS,WIDE1*:>digipeated status");
  const int li = findLatest(*t, "K1ABC");
  ASSERT_GT(li, 0);
  EXPECT_EQ(t->tables.latestHeader[li].trimmed(), " K1ABC>APRS,WIDE1*:");
  // The count is held as a character above the blank, code 32: one packet gives 33, and after
  // three packets it is 35.
  EXPECT_EQ(t->tables.hourly[li].at(1), static_cast<char>(33));
  // Heard directly once: the mark stays even when later packets come digipeated.
  processLine(*t, "K1ABC>APRS:>direct");
  EXPECT_EQ(t->tables.latestHeader[li].trimmed(), "*K1ABC>APRS:");
  processLine(*t, "K1ABC>APRS,WIDE1*:>again");
  EXPECT_EQ(t->tables.latestHeader[li].trimmed(), "*K1ABC>APRS,WIDE1*:");
  EXPECT_EQ(t->tables.hourly[li].at(1), static_cast<char>(35));
  for (int k = 0; k < StationTables::kStations; ++k) EXPECT_EQ(t->tables.records[k].str().size(), 80u);
}

TEST(MonitorReader, KillMarkAtTheTenthCharacterIsChanged) {
  TestStation t;
  // ";OBJNAME_x" : the tenth information character "_" becomes "-", and no latest line is made.
  HeardPacket p;
  p.line = "K1ABC>APRS:;OBJNAME _151200z4200.00N/07100.00W-";
  splitHeader(*t, p);
  ASSERT_EQ(p.kind, 1);
  // The dispatch changes the line inside the packet itself, so the packet is split and dispatched
  // by hand here and can be looked at afterwards.
  dispatchPacket(*t, p);
  EXPECT_EQ(findLatest(*t, "K1ABC"), -1);
  // "K1ABC>APRS:" takes offsets 0 to 10, so the information field starts at 11 and its tenth
  // character is at offset 20.
  EXPECT_EQ(p.line.substr(11, 11), ";OBJNAME -1");
}

// A dumped record is 80 columns and a line feed, 81 bytes. Stations, latest lines and headers are
// written from slot 0, so one added station makes two lines. Traffic has just the added line, and
// a table without entries still gives an empty file.
TEST(MonitorReader, StateDumpWritesEveryTableAsHeld) {
  TestStation t;
  setOwn(*t, "N0CALL");
  addStation(*t, "W1AW");
  addLatest(*t, "W1AW");
  addTraffic(*t, "W1AW      151200 >hello");
  writeStateDump(*t, (t.dir / "dump").string());
  const std::string stations = t.dir.read("dump/stations.txt");
  EXPECT_EQ(stations.size(), 2u * 81u);
  EXPECT_EQ(stations.substr(81, 10), "W1AW      ");
  EXPECT_EQ(t.dir.read("dump/latest.txt").size(), 2u * 81u);
  EXPECT_EQ(t.dir.read("dump/headers.txt").size(), 2u * 81u);
  EXPECT_EQ(t.dir.read("dump/traffic.txt"), padTo("W1AW      151200 >hello", 80) + "\n");
  EXPECT_EQ(t.dir.read("dump/track.txt"), "");
}

}  // namespace

namespace {

TEST(MonitorReader, PacketsFromThePortReachTheTable) {
  TestStation t;
  setOwn(*t, "N0CALL");
  // The count leaves out the own station in record 0, so with a count of 0 the first station heard
  // goes to slot 1.
  t->tables.stationCount = 0;
  // A report without a time of its own is stored with this stamp, which is why 151700z appears in
  // the expected record.
  t->core.utcStamp = "151700z";
  MemoryPort& port = attachPort(*t);
  port.feed("K1ABC>APRS,WIDE1-1:!4903.50N/07201.75W-Test\r\n");
  port.feed("p1 K1ABC>APRS,WIDE1-1:!4903.60N/07201.75W-\r\n");
  port.feed("W2XYZ>APRS,DIGI*:>just a status\r\n");
  readTncLines(*t);
  EXPECT_EQ(t->core.packetsHeard, 3);
  const int i = findStation(*t, "K1ABC");
  ASSERT_GT(i, 0);
  // Each report is stored whole: the second one's empty comment replaces the first one's.
  EXPECT_EQ(t->tables.records[i].trimmed(), "K1ABC     !151700z4903.60N/07201.75W-");
  EXPECT_EQ(t->tables.trackCount, 2);
  EXPECT_GT(findLatest(*t, "W2XYZ"), 0);
  for (const auto& r : t->tables.records) EXPECT_EQ(r.str().size(), 80u);
}

}  // namespace

namespace {

// Arbitrary lines, packet-like and not, under several settings: nothing reads outside a line,
// the counts stay within their tables and every record stays 80 columns.
TEST(MonitorReader, ArbitraryLinesKeepTheTablesWhole) {
  // Characters that divide a header, ">" and ":", are listed twice and so are drawn twice as
  // often, which lets more of the lines get past the header split.
  const char* const pieces[] = {"K1ABC", "N0CALL", "W2XYZ-15", "VA3ABCD-10", "AB", ">", ">", ",", "*",
                                ":", ":", "APRS", "T7SVWP", "ID", "SPCL", "DGPS", "WIDE1-1*", "p1 ",
                                "!4903.50N/07201.75W-", "=4903.50N/07201.75W_", "@151200z4903.50N/07201.75W>090/010",
                                ";OBJECT   *151200z4903.50N/07201.75W-", ")ITEM!4903.50N/07201.75W-",
                                ";KILLED   _151200z4903.50N/07201.75W-", "`c51l\x1c>/]", "'c5", ">status",
                                "?APRS?", "?WX?", "!APRS1<", "Ping! ", "_10090556c220s004g005t077",
                                "$GPRMC,", "\x02", "\x03", "%123 4", "Z ", "- <", "-<", "[FN42ab]", "]"};
  const int nPieces = static_cast<int>(sizeof pieces / sizeof pieces[0]);
  // Setting 0 is the plain case. Settings 1 to 3 change one thing each, 4 joins dxMode with other
  // beacons off, and 5 turns on the GPS, ARNAV and DF modes together.
  for (int setting = 0; setting < 6; ++setting) {
    TestStation t;
    setOwn(*t, "N0CALL");
    attachPort(*t);
    Station& st = *t;
    st.cfg.tncType = setting == 1 ? -1 : 0;
    st.core.directFilter = setting == 2;
    st.cfg.spaceFormat = setting == 3;
    st.cfg.dxMode = setting == 4;
    st.cfg.otherBeacons = setting != 4;
    st.cfg.gpsOnTncPort = setting == 5;
    st.cfg.arnavMode = setting == 5;
    st.cfg.dfMode = setting == 5 ? 66 : 0;
    // The seed is fixed per setting, so a failing line comes up again on the next run.
    uint32_t seed = 12345u + static_cast<uint32_t>(setting);
    auto rnd = [&](int n) {
      // The multiplication wraps at 32 bits, as is defined for unsigned numbers. The low eight
      // bits are shifted out because they repeat after short periods in such a generator. The
      // result lies in 0 to n - 1, so n must be above 0.
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int k = 0; k < 3000; ++k) {
      std::string line;
      const int parts = rnd(12);
      for (int j = 0; j < parts; ++j) {
        // About one part in four is a run of 0 to 19 random bytes, zero bytes and control codes
        // among them. With 0 parts the line is empty, which must be handled too.
        if (rnd(4) == 0) {
          for (int b = rnd(20); b > 0; --b) line += static_cast<char>(rnd(256));
        } else {
          line += pieces[rnd(nPieces)];
        }
      }
      st.tables.positionChanged = false;
      handleTncLine(st, line);
      const StationTables& tb = st.tables;
      ASSERT_GE(tb.stationCount, 0);
      ASSERT_LE(tb.stationCount, 94);
      ASSERT_LE(tb.latestCount, 94);
      ASSERT_LE(tb.trafficCount, 94);
      ASSERT_LE(tb.trackCount, 199);
      // These indexes point into the station table and may be -1. One above stationCount would
      // refer to a slot that holds no station.
      for (int idx : {st.core.hookedIndex, st.core.alarmIndex, st.core.weatherIndex, st.core.pendingFix.index}) {
        ASSERT_GE(idx, -1);
        ASSERT_LE(idx, tb.stationCount);
      }
    }
    for (const auto& r : st.tables.records) ASSERT_EQ(r.str().size(), 80u);
    EXPECT_EQ(st.core.packetsHeard, 3000);
  }
}

}  // namespace

// The label on the bottom row is drawn again only where it changed since the reader last printed
// it, and only while nothing else drew on the screen: the screen always ends as a plain print
// would leave it (pixels, text and cursor).
TEST(MonitorReader, BottomRowLabelRedrawnAsAPlainPrintWould) {
  // Two stations take the same steps: the first draws through showBottomLine, which may leave out
  // a redraw, the second through printAt, which serves as the pattern.
  TestStation t, ref;
  Framebuffer& fb = t->pf.screen;
  Framebuffer& rf = ref->pf.screen;
  const int r = t->core.screenRows;
  const int c = fb.cellHeight();
  auto sameRow = [&] {
    // Rows count from 1, so row r covers the pixel lines from c * (r - 1) to c * r - 1.
    for (int y = c * (r - 1); y < c * r; ++y)
      for (int x = 0; x < 640; ++x)
        if (fb.point(x, y) != rf.point(x, y)) return false;
    return fb.rowText(fb.activePage(), r) == rf.rowText(rf.activePage(), r) &&
           fb.cursorRow() == rf.cursorRow() && fb.cursorCol() == rf.cursorCol();
  };
  struct Step {
    const char* label;
    bool drawOver;  // something else paints the bottom row before the label
  };
  // A repeated label allows the redraw to be left out, but not after the row was painted over.
  // "Mic-E" is one character longer than "Pos:", so the step back also checks what is left in the
  // fifth cell.
  const Step steps[] = {{"Pos:", false}, {"Pos:", false}, {"Mic-E", false}, {"Pos:", false},
                        {"Pos:", true},  {"APR", false},  {"BCN:", true},   {"BCN:", false}};
  for (const Step& s : steps) {
    if (s.drawOver) {
      fb.fillBox(0, c * (r - 1), 639, c * r - 1, 4);
      rf.fillBox(0, c * (r - 1), 639, c * r - 1, 4);
    }
    showBottomLine(*t, 2, s.label);
    printAt(*ref, r, 2, s.label);
    EXPECT_TRUE(sameRow()) << s.label;
  }
}
