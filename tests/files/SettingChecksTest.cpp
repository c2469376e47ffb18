// The range checks of the values typed at the SETUP and CONTROLS menus.
#include <gtest/gtest.h>

#include <functional>

#include "station/files/SettingChecks.h"
#include "station/tnc/TncCommands.h"

namespace {

struct CheckCase {
  const char* what;
  std::function<SettingCheck(std::string_view)> check;
  const char* answer;
  bool accepted;
  float stored;  // when accepted
};

}  // namespace

TEST(SettingChecks, EachTypedValueIsTakenOnlyInsideItsRange) {
  const auto zone = checkTimeZone;
  const auto mag = checkMagneticVariation;
  const auto ground = checkGroundLevel;
  const auto redraw = checkRedrawPeriod;
  const auto cw = checkCwSpeed;
  const auto screen = checkScreenTestMode;
  const auto net = checkNetControlValue;
  const CheckCase cases[] = {
      // Time zone: strictly between -12 and 12, as the file reader takes it.
      {"zone", zone, "-5", true, -5},
      {"zone", zone, "11.5", true, 11.5f},
      {"zone", zone, "+3", true, 3},
      {"zone", zone, "12", false, 0},
      {"zone", zone, "-12", false, 0},
      {"zone", zone, "EST", false, 0},
      {"zone", zone, "5 W", false, 0},
      {"zone", zone, "1E9", false, 0},
      {"zone", zone, "-", false, 0},
      // Magnetic variation: whole degrees, rounded down.
      {"magvar", mag, "-14.5", true, -15},
      {"magvar", mag, "7.9", true, 7},
      {"magvar", mag, "180", true, 180},
      {"magvar", mag, "181", false, 0},
      // Ground level in feet.
      {"ground", ground, "-1400", true, -1400},
      {"ground", ground, "30001", false, 0},
      // Redraw period: a period of 0 would redraw at every pass.
      {"redraw", redraw, "600", true, 600},
      {"redraw", redraw, "0", false, 0},
      {"redraw", redraw, "86401", false, 0},
      // CW speed.
      {"cw", cw, "20", true, 20},
      {"cw", cw, "4", false, 0},
      {"cw", cw, "61", false, 0},
      // The screen test offers only modes 2, 8 and 9.
      {"screen", screen, "2", true, 2},
      {"screen", screen, "8", true, 8},
      {"screen", screen, "9", true, 9},
      {"screen", screen, "0", false, 0},
      {"screen", screen, "12", false, 0},
      {"screen", screen, "9.5", false, 0},
      {"screen", screen, "X", false, 0},
      // Network control: a product of two three-digit numbers, whole.
      {"net", net, "0", true, 0},
      {"net", net, "998001", true, 998001},
      {"net", net, "998002", false, 0},
      {"net", net, "-1", false, 0},
      {"net", net, "24.5", false, 0},
  };
  for (const auto& c : cases) {
    SettingCheck r = c.check(c.answer);
    EXPECT_EQ(r.accepted, c.accepted) << c.what << " " << c.answer;
    if (c.accepted) {
      EXPECT_FLOAT_EQ(r.value, c.stored) << c.what << " " << c.answer;
      EXPECT_EQ(r.refusal, "") << c.what << " " << c.answer;
    } else {
      // A refusal says what was typed and that the old value stays.
      EXPECT_NE(r.refusal.find(c.answer), std::string::npos) << c.what << " " << c.answer << ": " << r.refusal;
      EXPECT_NE(r.refusal.find("kept"), std::string::npos) << r.refusal;
    }
  }
  EXPECT_EQ(checkTimeZone("14").refusal, " Time zone 14 is not between -12 and 12; old value kept");
}

TEST(SettingChecks, MeteorScatterCharactersWrapAndClamp) {
  const std::pair<float, char> beams[] = {
      {0, '0'}, {95, '9'}, {100, 'A'}, {270, 'R'}, {359, 'Z'}, {360, '0'}, {370, '1'}, {-90, 'R'}, {725, '0'}};
  for (auto [heading, ch] : beams) EXPECT_EQ(beamCharacter(heading), ch) << heading;
  const std::pair<float, char> powers[] = {{50, '1'}, {0, '1'}, {-10, '1'}, {400, '2'}, {899, '2'},
                                           {900, '3'}, {8100, '9'}, {1e6f, '9'}};
  for (auto [watts, ch] : powers) EXPECT_EQ(powerCharacter(watts), ch) << watts;
  const std::pair<float, float> duties[] = {{10, 10}, {-5, 0}, {250, 100}, {0, 0}};
  for (auto [typed, kept] : duties) EXPECT_FLOAT_EQ(clampDutyCycle(typed), kept) << typed;
  const std::pair<float, int> sectors[] = {{1, 1}, {4, 4}, {0, 1}, {7, 4}, {-2, 1}, {2.7f, 2}};
  for (auto [typed, kept] : sectors) EXPECT_EQ(clampSector(typed), kept) << typed;
}

TEST(SettingChecks, DefaultSectorFromTheOwnPosition) {
  const std::pair<const char*, int> own[] = {
      {"N0CALL    @010000z4200.00N/08800.00W-", 1},  // east of 095, north of 38
      {"N0CALL    @010000z3500.00N/10000.00W-", 3},  // west, south
      {"N0CALL    @010000z3800.00N/09500.00W-", 2},  // at 095 is east, at 38 is south
      {"N0CALL    @010000z4500.00N/12200.00W-", 4},
  };
  for (auto [record, sector] : own) EXPECT_EQ(defaultSector(record), sector) << record;
}

TEST(SettingChecks, TypedCallsignListsKeepOnlyWhatTheTncTakesAsAddresses) {
  EXPECT_EQ(safeCallsignList("WIDE1-1,WIDE2-2"), "WIDE1-1,WIDE2-2");
  // A carriage return or Ctrl-C would end the command and start another; blanks and other
  // punctuation would change what the command says.
  EXPECT_EQ(safeCallsignList("NET\r\x03MYCALL EVIL"), "NETMYCALLEVIL");
  EXPECT_EQ(safeCallsignList("A B;C|D/E*"), "ABCDE");
  EXPECT_EQ(safeCallsign("WIDE1-1,WIDE2-2"), "WIDE1-1WIDE2-2");
}
