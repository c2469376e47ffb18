// The whole program with a scripted TNC port: a line typed through the key script goes out,
// repeats until the addressee's acknowledgement arrives, and the MSGS page shows both ends.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Serial.h"
#include "tests/support/Scenario.h"

namespace {

// Returns the time and text of each write to the port, in file order. A line holds the time, one
// blank and the escaped text; a line without a blank is skipped.
std::vector<std::pair<double, std::string>> writes(const ScenarioRun& r) {
  std::vector<std::pair<double, std::string>> out;
  std::istringstream in(r.file("tnc-out.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::size_t sp = line.find(' ');
    if (sp == std::string::npos) continue;
    out.emplace_back(std::stod(line.substr(0, sp)), unescapePortText(line.substr(sp + 1)));
  }
  return out;
}

std::vector<double> sentAt(const ScenarioRun& r, const std::string& text) {
  std::vector<double> t;
  for (const auto& [at, w] : writes(r))
    if (w.find(text) != std::string::npos) t.push_back(at);
  return t;
}

TEST(MessageScenario, TypedLineRepeatsUntilTheAckThenTheIncomingLineIsAnswered) {
  ScenarioRun r;
  // The doubled backslashes leave the carriage return and line feed escaped in the script, while
  // the last \n of each string ends the script line.
  r.scriptedTnc(
      "90 W1XYZ>APRS,WIDE*::N0CALL   :ack1\\r\\n\n"
      "120 W1XYZ>APRS,WIDE*::N0CALL   :Got it, thanks{a1B\\r\\n\n"
      "125 W1XYZ>APRS,WIDE*::N0CALL   :Got it, thanks{a1B\\r\\n\n");
  ASSERT_EQ(r.run("2026-04-30 14:00:00", 200, "{WAIT 5}SW1XYZ{ENTER}HELLO{ENTER}{WAIT 110}R"), 0) << r.file("run.log");

  auto hello = sentAt(r, ":W1XYZ    :HELLO    {1");
  ASSERT_GE(hello.size(), 3u);
  EXPECT_LT(hello.front(), 10.0);
  EXPECT_LT(hello.back(), 90.0) << "nothing after the ack";
  auto ack = sentAt(r, ":W1XYZ    :acka1B");
  // The copies at 120 s and 125 s are each answered at once, and the second also leaves a delayed
  // answer due near 155 s. The 6 s allowance covers the wait for the transmit job.
  ASSERT_EQ(ack.size(), 3u) << "at once, at once again for the duplicate, and 30 s later";
  EXPECT_NEAR(ack[2] - ack[1], 30.0, 6.0);

  const std::string screen = r.screen();
  EXPECT_NE(screen.find("ALL MESSAGES TO/FROM YOU"), std::string::npos) << screen;
  // The mark covers the colon and the five letters of HELLO, so none of the text shows.
  EXPECT_NE(screen.find("To W1XYZ    *ACK*"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Fm W1XYZ    :Got it, thanks"), std::string::npos) << screen;
}

}  // namespace
