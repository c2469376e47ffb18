// Messages to and from the own station: entry through the keys, the schedule of an unanswered
// line, acknowledgements both ways, duplicates, REPLY, the full tables, erasing, the MSGS page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "station/core/Frame.h"
#include "station/stations/StationTable.h"
#include "station/tnc/TncLink.h"
#include "tests/messages/MessageFixture.h"

namespace {

// A text shorter than 6 characters gets 4 blanks, so that the "*ACK* " mark (columns 13-18)
// leaves the id standing.
const std::string kHello = ":W1XYZ    :HELLO    {1";

// E on the MSGS page as the dispatcher hands it over, with the answers to its prompt.
bool erase(MsgStation& m, const std::string& answers) {
  // The key goes straight to the page's handler, without a pass of the main loop, so the page and
  // the last key have to be set here first.
  m.st().core.currentPage = "MSGS";
  m.st().core.lastKey = "E";
  // The answers must be queued before the call, because the prompt reads them while messagesKey is
  // still running. An empty string is for the case where no prompt appears.
  if (!answers.empty()) m.t.keys(answers);
  return messagesKey(m.st(), "E");
}

// ----- Ids ----------------------------------------------------------------------------------------

TEST(MessageIds, IdIsWhatFollowsTheLastBrace) {
  // An id has one to five characters and ends at a closing brace or at trailing blanks. When there
  // is no valid id, withoutId returns the text whole, brace included; when there is one,
  // everything from its brace on is dropped, so {AB}CD leaves nothing behind.
  struct Case {
    const char* text;
    const char* id;
    const char* without;
  } cases[] = {
      {":HELLO{1", "1", ":HELLO"},
      {":hi{12", "12", ":hi"},
      {":x{a1B", "a1B", ":x"},
      {":five{ABCDE", "ABCDE", ":five"},
      {":six{ABCDEF", "", ":six{ABCDEF"},  // not an id: too long
      {":a{b{c", "c", ":a{b"},
      {":reply-ack{AB}CD", "AB", ":reply-ack"},
      {":trailing{7   ", "7", ":trailing"},
      {":no id at all", "", ":no id at all"},
      {":empty{", "", ":empty{"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(messageId(c.text), c.id) << c.text;
    EXPECT_EQ(withoutId(c.text), c.without) << c.text;
  }
}

// Upper or lower case makes no difference to the leading word. What decides is an id of the text's
// own: a real acknowledgement carries the acknowledged id directly after the word, while a brace
// with an id makes it an ordinary message that needs an answer.
TEST(MessageIds, AnAckWithItsOwnIdIsAMessage) {
  EXPECT_TRUE(isAnswerText("ack1", "ACK"));
  EXPECT_TRUE(isAnswerText("ACKa1B", "ACK"));
  EXPECT_TRUE(isAnswerText("ack12}", "ACK"));
  EXPECT_FALSE(isAnswerText("Ack, got it{5", "ACK"));
  EXPECT_FALSE(isAnswerText("Acknowledged{a1", "ACK"));
  EXPECT_TRUE(isAnswerText("rej3", "REJ"));
  EXPECT_FALSE(isAnswerText("Rejoice{4", "REJ"));
  EXPECT_FALSE(isAnswerText("hello", "ACK"));
}

// ----- Sending ------------------------------------------------------------------------------------

TEST(MessageSend, TypedLineRepeatsOnItsScheduleUntilAcknowledged) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}HELLO{ENTER}");
  EXPECT_EQ(m.st().core.currentPage, "MSGS");
  ASSERT_EQ(m.count(kHello), 1) << "sent at once";
  // The table keeps the padding and the id, because the id is needed to match the acknowledgement;
  // the page shows the line without them.
  EXPECT_EQ(m.st().messages.outgoing.lines[1].trimmed(), "To W1XYZ    :HELLO    {1");
  EXPECT_EQ(m.block(), std::vector<std::string>{"To W1XYZ    :HELLO"});
  // The traffic list carries the line.
  ASSERT_EQ(m.st().tables.trafficCount, 1);
  // The stamp is the day of the month and the time, here the 15th at 12:00, from the fixture's
  // starting clock.
  EXPECT_EQ(m.st().tables.traffic[1].trimmed(), ">W1XYZ    151200 :HELLO");

  m.run(200.0);
  auto at = m.sentAt(kHello);
  // With gaps of 14.8, 25.7, 43.1 and 70.9 s the fifth sending falls due about 155 s after the
  // first, and waiting for the job adds at most some 22 s, so 200 s is enough.
  ASSERT_GE(at.size(), 5u);
  // 8 s, grown to 14.8 s by the send at entry, then x1.6 + 2 each time; the job runs every
  // 4.5 s and a bit, so a gap is late by up to a job period.
  double period = 8.0 * 1.6 + 2.0;
  for (std::size_t i = 1; i < at.size(); ++i) {
    double gap = at[i] - at[i - 1];
    EXPECT_GE(gap, period - 0.5) << i;
    EXPECT_LE(gap, period + 5.5) << i;
    period = period * 1.6 + 2.0;
  }
  EXPECT_GT(m.st().tx.nextMessageDue, m.st().clock());

  // The addressee answers: the line is marked and goes no more.
  const int tonesBefore = m.tones(600.0);
  m.hear("W1XYZ", ":N0CALL   :ack1");
  // Columns 4 to 12 hold the addressee and column 13 the colon, so the mark overwrites the colon
  // and the first five characters of the text.
  EXPECT_EQ(m.st().messages.outgoing.lines[1].cols(13, 18), "*ACK* ");
  EXPECT_EQ(m.tones(600.0), tonesBefore + 1) << "alert 4";
  EXPECT_EQ(m.block(), std::vector<std::string>{"To W1XYZ    *ACK*"});
  const int n = m.count(kHello);
  // Without the acknowledgement the next sending would be due some 270 s after the first, so 1200
  // s would show several more.
  m.run(1200.0);
  EXPECT_EQ(m.count(kHello), n);
  EXPECT_LT(m.st().tx.nextMessageDue, 0.0f) << "nothing waits";
}

// An acknowledgement counts only if its sender is the line's addressee, it is directed to the own
// callsign and its whole id is equal. That ack12 fails against id 1 shows that comparing the
// beginning is not enough.
TEST(AckHandling, MatchesAddresseeAndIdOnly) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}HELLO{ENTER}");
  m.hear("W2ABC", ":N0CALL   :ack1");  // another station
  m.hear("W1XYZ", ":N0CALL   :ack2");  // another id
  m.hear("W1XYZ", ":N0CALL   :ack12");
  m.hear("W1XYZ", ":OTHER    :ack1");  // to someone else
  // Column 13 still holds the colon, so none of the four marked the line.
  EXPECT_EQ(m.st().messages.outgoing.lines[1].at(13), ':');
  m.hear("W1XYZ", ":N0CALL   :ack1}");  // the reply-ack form
  EXPECT_EQ(m.st().messages.outgoing.lines[1].cols(13, 18), "*ACK* ");
}

// Here the own callsign stands in the packet's destination field and the text has no addressee
// field, so the match has to come from the packet header.
TEST(AckHandling, BareAckToTheOwnCallsignAsDestination) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}HELLO{ENTER}");
  m.tnc->hear("W1XYZ>N0CALL,WIDE*:ack1");
  m.run(1.0);
  EXPECT_EQ(m.st().messages.outgoing.lines[1].cols(13, 18), "*ACK* ");
}

// The station clock starts again from zero at midnight, while due times are kept on that same
// clock. A due time worked out before midnight must therefore still come up shortly afterwards.
TEST(MessageSend, RepeatsGoOnAcrossMidnight) {
  MsgStation m("N0CALL", "2026-01-15 23:59:30");
  m.type("SW1XYZ{ENTER}late night{ENTER}");
  m.run(120.0);
  // Sent at entry and again within the first minute after midnight, not a day later.
  auto at = m.sentAt(":W1XYZ    :late night{1");
  ASSERT_GE(at.size(), 3u);
  // A small clock value proves that midnight passed during the run; the next check proves that a
  // sending came more than 30 s after the start, and so after midnight.
  EXPECT_LT(m.st().clock(), 200.0f);
  EXPECT_GT(at.back(), 30.0);
}

// A forced check sends lines before they are due, but only those of the kind asked for, M for
// messages and B for bulletins. It still holds back a second line to the same addressee, and it
// must not lengthen the period, or asking for a check would slow the normal repeats.
TEST(MessageSend, ForcedCheckSendsEveryFirstLineAndKeepsThePeriods) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}one line{ENTER}");
  m.type("S{ENTER}two lines{ENTER}");
  m.type("SBLN1{ENTER}bulletin text{ENTER}");
  const float period = m.st().messages.outgoing.period[1];
  messageCheckFor(m.st(), true, "M");
  EXPECT_EQ(m.count(":W1XYZ    :one line{1"), 2);
  EXPECT_EQ(m.count(":W1XYZ    :two lines{2"), 0);
  EXPECT_EQ(m.count(":BLN1     :bulletin text{3"), 1) << "messages only";
  messageCheckFor(m.st(), true, "B");
  EXPECT_EQ(m.count(":BLN1     :bulletin text{3"), 2);
  EXPECT_EQ(m.count(":W1XYZ    :one line{1"), 2);
  EXPECT_EQ(m.st().messages.outgoing.period[1], period);
  // The hand-overs of the transmit job and the TNC link.
  EXPECT_EQ(outgoingLineCount(m.st()), 3);
  EXPECT_EQ(outgoingLine(m.st(), 1), "To W1XYZ    :one line{1");
  EXPECT_EQ(firstOutgoingAddressee(m.st()), "W1XYZ");
}

// A later line to the same addressee waits until the earlier one is acknowledged, so lines arrive
// in order. Lines to different addressees do not hold each other up.
TEST(MessageSend, TwoLinesToOneAddresseeGoOneAtATime) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}FIRST LINE{ENTER}");
  m.type("S{ENTER}SECOND LINE{ENTER}");  // ENTER keeps the previous addressee
  m.type("SK1ABC{ENTER}OTHER LINE{ENTER}");
  ASSERT_EQ(m.st().messages.outgoing.count, 3);
  m.run(60.0);
  EXPECT_GE(m.count(":W1XYZ    :FIRST LINE{1"), 3);
  EXPECT_EQ(m.count(":W1XYZ    :SECOND LINE{2"), 0);
  EXPECT_GE(m.count(":K1ABC    :OTHER LINE{3"), 3) << "another addressee goes alongside";
  const double ackAt = m.elapsed();
  // This goes to the TNC directly because the fixture's hear runs the loop for a full second, too
  // long for checking that the second line follows within half a second.
  m.tnc->hear("W1XYZ>APRS,WIDE*::N0CALL   :ack1");
  m.run(0.5);
  auto second = m.sentAt(":W1XYZ    :SECOND LINE{2");
  ASSERT_EQ(second.size(), 1u) << "sent at once after the ack";
  EXPECT_LT(second[0] - ackAt, 0.5);
  const int firstCount = m.count(":W1XYZ    :FIRST LINE{1");
  m.run(60.0);
  EXPECT_EQ(m.count(":W1XYZ    :FIRST LINE{1"), firstCount);
  EXPECT_GE(m.count(":W1XYZ    :SECOND LINE{2"), 3);
}

// The id is added after the text has been limited to 67 characters. If it were cut off with the
// excess, the addressee could not name it and the line would never be marked.
TEST(MessageSend, LongTextKeepsItsIdSoTheAckMatches) {
  MsgStation m;
  const std::string text(70, 'x');
  m.type("SW1XYZ{ENTER}" + text + "{ENTER}");
  // The entry row takes 67 characters; the line keeps them and its id.
  const std::string expected = ":W1XYZ    :" + std::string(67, 'x') + "{1";
  EXPECT_EQ(m.count(expected), 1);
  m.hear("W1XYZ", ":N0CALL   :ack1");
  EXPECT_EQ(m.st().messages.outgoing.lines[1].cols(13, 18), "*ACK* ");
}

TEST(MessageSend, ShortTextGetsBlanksAndIdsWrapAfterNine) {
  MsgStation m;
  for (int i = 1; i <= 10; ++i) {
    if (m.st().messages.outgoing.count == 9) {
      // Room for the tenth: erase line 1 at the prompt.
      ASSERT_TRUE(erase(m, "1{ENTER}"));
      ASSERT_EQ(m.st().messages.outgoing.count, 8);
    }
    m.type("SK" + std::to_string(i) + "AA{ENTER}HI{ENTER}");
  }
  const auto& out = m.st().messages.outgoing;
  ASSERT_EQ(out.count, 9);
  EXPECT_EQ(out.lines[1].trimmed(), "To K2AA     :HI    {2");
  EXPECT_EQ(out.lines[9].trimmed(), "To K10AA    :HI    {1");
  EXPECT_EQ(m.count(":K10AA    :HI    {1"), 1);
}

TEST(MessageSend, NamedPathAndBulletinDefaults) {
  MsgStation m;
  // The saved path is found by its short name, typed after a slash in either case. The name then
  // takes the place of To in the first two columns of the stored line, and the packet's text does
  // not contain it.
  m.st().cfg.savedPaths[1] = padTo("RW VIA RELAY,WIDE2-2", 64);
  m.type("SW1XYZ/rw{ENTER}VIA PATH{ENTER}");
  EXPECT_EQ(m.st().messages.outgoing.lines[1].trimmed(), "RW W1XYZ    :VIA PATH{1");
  EXPECT_EQ(m.count(":W1XYZ    :VIA PATH{1"), 1);
  // S keeps the path choice with the addressee; a bulletin default names the next bulletin.
  m.type("S{ENTER}AGAIN{ENTER}");
  EXPECT_EQ(m.st().messages.outgoing.lines[2].trimmed(), "RW W1XYZ    :AGAIN    {2");
  m.type("SBLN1{ENTER}NET TONIGHT{ENTER}");
  m.type("S{ENTER}{ENTER}");  // default BLN2, empty text: cancelled
  EXPECT_EQ(m.st().messages.outgoing.count, 3);
  // The cancelled entry leaves no trace: the last addressee is still the one of the last line that
  // was really sent.
  EXPECT_EQ(m.st().messages.lastAddressee, "BLN1");
}

// A line to LOG goes into the traffic list only, with no outgoing line and no packet. An empty
// text or an empty addressee cancels the entry before anything is stored.
TEST(MessageSend, LogNotesAndEmptyTextsSendNothing) {
  MsgStation m;
  m.type("SLOG{ENTER}Antenna fixed{ENTER}");
  m.type("SW1XYZ{ENTER}{ENTER}");
  m.type("S{ENTER}");  // no previous line: an empty addressee cancels
  EXPECT_EQ(m.st().messages.outgoing.count, 0);
  EXPECT_TRUE(m.sent().empty());
  ASSERT_EQ(m.st().tables.trafficCount, 1);
  EXPECT_EQ(m.st().tables.traffic[1].trimmed(), "LOG NOTE: 151200 :Antenna fixed");
}

TEST(MessageSend, SingleDigitRecallsALineForEditing) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}MEET AT 5{ENTER}");
  m.type("S{ENTER}1{ENTER} OR 6{ENTER}");
  EXPECT_EQ(m.st().messages.outgoing.lines[2].trimmed(), "To W1XYZ    :MEET AT 5 OR 6{2");
}

// F2 skips the addressee question and takes the sender of the last message, so the typing that
// follows is the text.
TEST(MessageSend, ReplyToLastSenderWithF2) {
  MsgStation m;
  m.hear("K1ABC", ":N0CALL   :ping{3");
  m.type("{F2}pong{ENTER}");
  EXPECT_EQ(m.count(":K1ABC    :pong    {1"), 1);
}

// A hooked station answers the addressee question in advance, and its record supplies the
// callsign. The hook is let go after the line is sent, so the next entry asks again.
TEST(MessageSend, HookedStationIsTheAddressee) {
  MsgStation m;
  setStationRecord(m.st().tables, 1, "W1AAA-9   @151700z3900.00N/07700.00W>mobile");
  m.st().tables.stationCount = 1;
  m.st().core.hookedIndex = 1;
  m.type("Eon my way{ENTER}");  // no addressee question
  EXPECT_EQ(m.count(":W1AAA-9  :on my way{1"), 1);
  EXPECT_EQ(m.st().core.hookedIndex, -1) << "released";
}

// ----- Receiving ----------------------------------------------------------------------------------

TEST(MessageReceive, AcknowledgedAtOnceAndAgainAfterADuplicate) {
  MsgStation m;
  m.hear("W1XYZ", ":N0CALL   :Hi there{12");
  EXPECT_EQ(m.count(":W1XYZ    :ack12"), 1);
  ASSERT_EQ(m.st().messages.incoming.count, 1);
  // An incoming line starts with the sender in nine columns and keeps its id, by which a repeat
  // can be recognised and answered. The traffic list below drops the id.
  EXPECT_EQ(m.st().messages.incoming.lines[1].trimmed(), "W1XYZ    :Hi there{12");
  EXPECT_EQ(m.tones(2250.0), 1) << "alert 7";
  EXPECT_EQ(m.st().tables.traffic[1].trimmed(), "W1XYZ     151200 :Hi there");

  // Heard again: one line with a duplicate count, answered at once and again 30 s later.
  m.hear("W1XYZ", ":N0CALL   :Hi there{12");
  EXPECT_EQ(m.st().messages.incoming.count, 1);
  EXPECT_EQ(m.st().messages.incoming.duplicates[1], 1);
  EXPECT_EQ(m.count(":W1XYZ    :ack12"), 2);
  EXPECT_EQ(m.tones(2250.0), 1);
  // The delayed answer is due 30 s after the repeat. After 25 s it must still be waiting, and 15 s
  // more covers the due time and the wait for the transmit job.
  m.run(25.0);
  EXPECT_EQ(m.count(":W1XYZ    :ack12"), 2);
  m.run(15.0);
  EXPECT_EQ(m.count(":W1XYZ    :ack12"), 3) << "the delayed answer";
}

TEST(MessageReceive, DuplicatesParkOneDelayedAckEach) {
  // Four copies of one line (and two of another station's) leave one delayed ack per line,
  // about 30 s after its last copy.
  MsgStation m;
  for (int i = 0; i < 5; ++i) m.hear("W1XYZ", ":N0CALL   :again{a1B");
  m.hear("K1ABC", ":N0CALL   :hello{4");
  m.hear("K1ABC", ":N0CALL   :hello{4");
  // Taken after the two K1ABC copies, so it lies about 3 s after the last W1XYZ copy. The 6 s
  // allowance below takes in that shift as well as the job's period.
  const double lastCopy = m.elapsed();
  EXPECT_EQ(m.count(":W1XYZ    :acka1B"), 5);
  // The parked answers are counted per line, not per copy: six copies were heard in all besides
  // the first ones of each line, or fewer, yet one entry for each sender remains.
  EXPECT_EQ(m.st().queries.parkedCount, 2);
  m.run(60.0);
  const auto acks = m.sentAt(":W1XYZ    :acka1B");
  ASSERT_EQ(acks.size(), 6u) << "one delayed ack for the four copies";
  EXPECT_NEAR(acks.back() - lastCopy, 30.0, 6.0);
  EXPECT_EQ(m.count(":K1ABC    :ack4"), 3);
  EXPECT_EQ(m.st().queries.parkedCount, 0);
}

TEST(MessageReceive, AnIdWithControlCharactersIsNotAcknowledged) {
  MsgStation m;
  m.hear("W1XYZ", ":N0CALL   :hi there{\x11\x13}");
  m.hear("W1XYZ", ":N0CALL   :hi there{\x11\x13}");
  m.run(40.0);
  EXPECT_EQ(m.st().messages.incoming.count, 1) << "stored all the same";
  EXPECT_EQ(m.count(":W1XYZ    :ack"), 0);
  // The check above compares whole texts and would miss an answer with something after ack, so
  // this loop looks for the word anywhere in each packet.
  for (const auto& s : m.sent()) EXPECT_EQ(s.find(":ack"), std::string::npos) << s;
}

TEST(MessageReceive, RoutingWarningFromTheFifthCopy) {
  MsgStation m;
  for (int i = 0; i < 4; ++i) m.hear("W1XYZ", ":N0CALL   :again{a1B");
  // The first copy is the message itself, so four copies make three duplicates. The fifth brings
  // the count to four and the warning appears, though the copy is still answered.
  EXPECT_EQ(m.st().messages.incoming.duplicates[1], 3);
  EXPECT_EQ(m.row(24).find("Your ACKS"), std::string::npos);
  m.hear("W1XYZ", ":N0CALL   :again{a1B");
  EXPECT_EQ(m.row(24), " Your ACKS to W1XYZmay not be routed correctly.  Check your digipeater path");
  EXPECT_EQ(m.count(":W1XYZ    :acka1B"), 5);
}

// A rejection or an acknowledgement ends an exchange, so it is neither stored nor answered;
// answering one could set two stations replying to each other without end. A message without an id
// is stored and gets a bare ack.
TEST(MessageReceive, AnswersAndQueriesAreNotStored) {
  MsgStation m;
  m.hear("W1XYZ", ":N0CALL   :Ack, got it{5");  // a message that starts "Ack"
  EXPECT_EQ(m.count(":W1XYZ    :ack5"), 1);
  m.hear("W1XYZ", ":N0CALL   :rej4");
  EXPECT_EQ(m.tones(1900.0), 1) << "alert 12";
  m.hear("W1XYZ", ":N0CALL   :ack9");
  m.hear("W1XYZ", ":N0CALL   :no id here");
  EXPECT_EQ(m.count(":W1XYZ    :ack"), 1) << "an empty id is answered as it is";
  ASSERT_EQ(m.st().messages.incoming.count, 2);
  EXPECT_EQ(m.st().messages.incoming.lines[1].trimmed(), "W1XYZ    :Ack, got it{5");
  EXPECT_EQ(m.st().messages.incoming.lines[2].trimmed(), "W1XYZ    :no id here");
}

TEST(MessageReceive, DirectedQueryForMessagesSendsTheLineSoon) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}HELLO{ENTER}");
  m.run(300.0);
  const int before = m.count(kHello);
  // After 300 s the repeats are so far apart that none falls due in the next minute. The sending
  // seen within 20 s can then only come from the query.
  ASSERT_GT(m.st().messages.outgoing.nextDue[1] - m.st().clock(), 60.0f);
  m.hear("W1XYZ", ":N0CALL   :?APRSM");
  EXPECT_EQ(m.st().messages.incoming.count, 0);
  m.run(20.0);
  EXPECT_EQ(m.count(kHello), before + 1);
}

// The addressee must equal the whole own callsign, apart from upper and lower case. Another suffix
// or a shorter call belongs to someone else and gets neither a stored line nor an answer.
TEST(MessageReceive, OthersTrafficIsNotTakenForTheOwnStation) {
  MsgStation m;
  m.hear("W1XYZ", ":N0CALL-1 :not for me{1");
  m.hear("W1XYZ", ":N0CAL    :nor me{2");
  m.hear("W1XYZ", ":BLN1     :a bulletin");
  m.hear("W1XYZ", ":n0call   :lower case is me{3");
  EXPECT_EQ(m.st().messages.incoming.count, 1);
  EXPECT_EQ(m.count(":W1XYZ    :ack3"), 1);
  EXPECT_EQ(m.count(":W1XYZ    :ack1"), 0);
}

// With the role at -1 the station still stores what it hears, but sends no acknowledgement.
TEST(MessageReceive, SlaveStationDoesNotAnswer) {
  MsgStation m;
  m.st().cfg.stationRole = -1;
  m.hear("W1XYZ", ":N0CALL   :hello{1");
  EXPECT_EQ(m.st().messages.incoming.count, 1);
  EXPECT_TRUE(m.sent().empty());
}

TEST(ReplyMode, AnswersNewLinesOnlyAndIsNeverSentItself) {
  MsgStation m;
  m.type("SREPLY{ENTER}Gone fishing{ENTER}");
  // A minute is long enough for a normal line to have gone out several times, so silence shows
  // that the REPLY line is held back as a standing answer.
  m.run(60.0);
  EXPECT_TRUE(m.sent().empty());
  m.hear("W1XYZ", ":N0CALL   :are you there?{7");
  auto s = m.sent();
  // The acknowledgement goes first, then the standing text as a message to the sender.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], ":W1XYZ    :ack7");
  EXPECT_EQ(s[1], ":W1XYZ    :Gone fishing{1");
  // The same line again: answered, not replied to.
  m.hear("W1XYZ", ":N0CALL   :are you there?{7");
  EXPECT_EQ(m.count(":W1XYZ    :Gone fishing{1"), 1);
  EXPECT_EQ(m.count(":W1XYZ    :ack7"), 2);
}

// ----- Full tables --------------------------------------------------------------------------------

TEST(MessageBuffer, FullTablesRejectAndRefuse) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}HELLO{ENTER}");
  for (int i = 1; i <= 21; ++i) m.hear("K" + std::to_string(i) + "AA", ":N0CALL   :msg " + std::to_string(i) + "{" + std::to_string(i));
  EXPECT_EQ(m.st().messages.incoming.count, 21);
  EXPECT_EQ(m.count(":K21AA    :ack21"), 1);
  // 1 outgoing + 21 incoming fill the 22 lines.
  m.hear("K30AA", ":N0CALL   :one more{x");
  EXPECT_EQ(m.count(":K30AA    :rejx"), 1);
  EXPECT_EQ(m.st().messages.incoming.count, 21);
  m.type("S");
  EXPECT_EQ(m.row(24), " *** Outgoing MSG buffer full!");
  EXPECT_EQ(m.st().messages.outgoing.count, 1);
  // K on the MSGS page makes room.
  m.st().core.currentPage = "MSGS";
  // K removes the oldest incoming line and the rest move up. The total falls to 21, which leaves
  // room for exactly one more outgoing line.
  m.type("K");
  EXPECT_EQ(m.st().messages.incoming.count, 20);
  EXPECT_EQ(m.st().messages.incoming.lines[1].trimmed(), "K2AA     :msg 2{2");
  m.type("SW1XYZ{ENTER}AGAIN{ENTER}");
  EXPECT_EQ(m.st().messages.outgoing.count, 2);
}

// Outgoing lines have a limit of nine of their own, well before the shared total is reached. An
// acknowledged line does not count against a new entry, because it is purged to make room; the
// lines after it move up and the new one goes last.
TEST(MessageBuffer, NineLinesPurgeAcknowledgedOnesForANewLine) {
  MsgStation m;
  for (int i = 1; i <= 9; ++i) m.type("SK" + std::to_string(i) + "AA{ENTER}HI{ENTER}");
  m.type("S");  // refused before any question
  EXPECT_EQ(m.st().messages.outgoing.count, 9);
  EXPECT_EQ(m.row(24), " *** Outgoing MSG buffer full!");
  m.hear("K3AA", ":N0CALL   :ack3");
  m.type("SK10AA{ENTER}HI{ENTER}");
  ASSERT_EQ(m.st().messages.outgoing.count, 9);
  EXPECT_EQ(m.st().messages.outgoing.lines[3].cols(4, 12), "K4AA     ");
  EXPECT_EQ(m.st().messages.outgoing.lines[9].trimmed(), "To K10AA    :HI    {1");
}

// When no line is acknowledged there is nothing to purge, so F2 has the operator choose. Declining
// must leave all nine lines in place.
TEST(MessageBuffer, NineUnansweredLinesOfferOneToEraseForANewLine) {
  MsgStation m;
  for (int i = 1; i <= 9; ++i) m.type("SK" + std::to_string(i) + "AA{ENTER}HI{ENTER}");
  // F2 asks for a line to erase; ENTER erases none and the buffer is full.
  m.type("{F2}{ENTER}");
  EXPECT_EQ(m.st().messages.outgoing.count, 9);
  EXPECT_EQ(m.row(24), " *** Outgoing MSG buffer full!");
  // Line 2 erased: the new line takes the last place.
  m.type("{F2}2{ENTER}K10AA{ENTER}HI{ENTER}");
  ASSERT_EQ(m.st().messages.outgoing.count, 9);
  EXPECT_EQ(m.st().messages.outgoing.lines[2].cols(4, 12), "K3AA     ");
  EXPECT_EQ(m.st().messages.outgoing.lines[9].trimmed(), "To K10AA    :HI    {1");
}

// ----- Erasing ------------------------------------------------------------------------------------

TEST(MessageErase, NumberTypedIsCheckedAndAcknowledgedLinesGoFirst) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}ONE{ENTER}");
  m.type("SK1ABC{ENTER}TWO{ENTER}");
  m.type("SK2ABC{ENTER}THREE{ENTER}");
  m.st().core.currentPage = "MSGS";
  EXPECT_FALSE(messagesKey(m.st(), "S"));
  // Only a whole number from 1 to the line count, here 3, may erase. Zero, a number past the end,
  // a letter, an empty answer, a minus sign and a fraction each leave the table alone.
  for (const char* bad : {"0{ENTER}", "4{ENTER}", "X{ENTER}", "{ENTER}", "-1{ENTER}", "1.5{ENTER}"}) {
    ASSERT_TRUE(erase(m, bad));
    EXPECT_EQ(m.st().messages.outgoing.count, 3) << bad;
  }
  ASSERT_TRUE(erase(m, "2{ENTER}"));
  ASSERT_EQ(m.st().messages.outgoing.count, 2);
  EXPECT_EQ(m.st().messages.outgoing.lines[2].cols(4, 12), "K2ABC    ");
  EXPECT_EQ(m.block(), (std::vector<std::string>{"To W1XYZ    :ONE", "To K2ABC    :THREE"}));
  // With an acknowledged line, E only purges it.
  m.hear("K2ABC", ":N0CALL   :ack3");
  ASSERT_TRUE(erase(m, ""));  // no question: nothing would answer it
  ASSERT_EQ(m.st().messages.outgoing.count, 1);
  EXPECT_EQ(m.st().messages.outgoing.lines[1].cols(4, 12), "W1XYZ    ");
  // Elsewhere E is not the page's.
  m.st().core.currentPage = "MAP";
  EXPECT_FALSE(messagesKey(m.st(), "E"));
}

// ----- The page -----------------------------------------------------------------------------------

TEST(MessagesPage, ListsOutgoingThenIncomingAboveTheStatusLine) {
  MsgStation m;
  m.hear("W1XYZ", ":N0CALL   :first{1");
  m.type("R");
  EXPECT_EQ(m.st().core.currentPage, "MSGS");
  EXPECT_EQ(m.row(2), "   ALL MESSAGES TO/FROM YOU");
  EXPECT_EQ(m.row(4), " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.");
  EXPECT_EQ(m.block(), std::vector<std::string>{"Fm W1XYZ    :first"});
  m.type("S{ENTER}back at you{ENTER}");  // S asks the addressee; Enter keeps the last sender
  EXPECT_EQ(m.count(":W1XYZ    :back at you{1"), 1);
  m.hear("K1ABC", ":N0CALL   :second{b2");
  EXPECT_EQ(m.block(), (std::vector<std::string>{"To W1XYZ    :back at you", "Fm W1XYZ    :first", "Fm K1ABC    :second"}));
  m.hear("W1XYZ", ":N0CALL   :ack1");
  // The six-column mark covers the colon, the word back and the blank after it, so only the end of
  // the text remains.
  EXPECT_EQ(m.block(), (std::vector<std::string>{"To W1XYZ    *ACK* at you", "Fm W1XYZ    :first", "Fm K1ABC    :second"}));
  m.type("K");
  EXPECT_EQ(m.block(), (std::vector<std::string>{"To W1XYZ    *ACK* at you", "Fm K1ABC    :second"}));
  // The block is laid out upwards from row 22, so going from three lines to two moves its top from
  // row 20 to row 21, and the old top row has to be cleared.
  EXPECT_EQ(m.row(20), "") << "the row the block left is blank";
  EXPECT_EQ(messageLinesShown(m.st()), 2);
}

TEST(MessagesPage, DumpWritesOutgoingThenIncoming) {
  MsgStation m;
  m.type("SW1XYZ{ENTER}HELLO{ENTER}");
  m.hear("K1ABC", ":N0CALL   :hi{2");
  writeMessageDump(m.st(), m.t.dir.str() + "/state");
  std::ifstream f(m.t.dir.str() + "/state/messages.txt");
  std::string a, b, c;
  std::getline(f, a);
  std::getline(f, b);
  // The dump gives the lines as stored, with padding and id, unlike the page. Incoming lines
  // therefore have no Fm in front.
  EXPECT_EQ(trimRight(a), "To W1XYZ    :HELLO    {1");
  EXPECT_EQ(trimRight(b), "K1ABC    :hi{2");
  EXPECT_FALSE(std::getline(f, c));
}

// ----- Two stations -------------------------------------------------------------------------------

TEST(MessageRoundTrip, TwoStationsExchangeALineAndItsAck) {
  MsgStation a("N0CALL"), b("W1XYZ");
  // These count the packets already passed on in each direction, so every packet is heard once by
  // the other side although the bridge runs after each pass.
  std::size_t fromA = 0, fromB = 0;
  // What one station's TNC sends the other's hears.
  auto bridge = [&] {
    for (; fromA < a.tnc->packets.size(); ++fromA) b.tnc->hear(a.tnc->packets[fromA].line);
    for (; fromB < b.tnc->packets.size(); ++fromB) a.tnc->hear(b.tnc->packets[fromB].line);
  };
  auto run = [&](double seconds) {
    double end = a.elapsed() + seconds;
    while (a.elapsed() < end) {
      a.pass();
      b.pass();
      bridge();
    }
  };
  // The keys are only queued here. The fixture's type would run this station's loop alone, and the
  // other one could not hear or answer meanwhile.
  a.t.keys("SW1XYZ{ENTER}Hello Bob{ENTER}");
  run(10.0);
  ASSERT_EQ(b.st().messages.incoming.count, 1);
  EXPECT_EQ(b.st().messages.incoming.lines[1].trimmed(), "N0CALL   :Hello Bob{1");
  EXPECT_EQ(a.st().messages.outgoing.lines[1].cols(13, 18), "*ACK* ");
  EXPECT_EQ(a.count(":W1XYZ    :Hello Bob{1"), 1) << "acked before any repeat";

  b.t.keys("{F2}Hi Alice{ENTER}");
  run(10.0);
  ASSERT_EQ(a.st().messages.incoming.count, 1);
  EXPECT_EQ(a.st().messages.incoming.lines[1].trimmed(), "W1XYZ    :Hi Alice{1");
  EXPECT_EQ(b.st().messages.outgoing.lines[1].cols(13, 18), "*ACK* ");
  b.t.keys("R");
  run(1.0);
  // The mark covers the colon and Hi Al, which leaves only the last three letters of the text.
  EXPECT_EQ(b.block(), (std::vector<std::string>{"To N0CALL   *ACK* ice", "Fm N0CALL   :Hello Bob"}));
  // Long enough for several repeats, so the counts of one show that the acknowledgements stopped
  // both lines for good.
  run(300.0);
  EXPECT_EQ(a.count(":W1XYZ    :Hello Bob{1"), 1);
  EXPECT_EQ(b.count(":N0CALL   :Hi Alice{1"), 1);
}

}  // namespace
