// The own-object editor: its answer checks, the area code, and whole edits through the keys.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "station/tnc/ObjectEditor.h"
#include "tests/support/TestStation.h"

namespace {

// ----- Answer checks and the area code ---------------------------------------------------------

TEST(ObjectAnswers, NumbersAreCheckedBeforeTheyReachARecord) {
  struct Case {
    std::string answer;
    std::optional<int> course, speed, colour, halfWidth;
  };
  const Case cases[] = {
      {"5", 5, 5, 5, 5},
      {"360", 360, 360, std::nullopt, std::nullopt},
      {"361", std::nullopt, 361, std::nullopt, std::nullopt},
      {"999", std::nullopt, 999, std::nullopt, std::nullopt},
      {"1000", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"15", 15, 15, 15, 15},
      {"16", 16, 16, std::nullopt, 16},
      {"99", 99, 99, std::nullopt, 99},
      {"-5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"1E2", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"12.5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"ABC", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(courseAnswer(c.answer), c.course) << c.answer;
    EXPECT_EQ(speedAnswer(c.answer), c.speed) << c.answer;
    EXPECT_EQ(colourAnswer(c.answer), c.colour) << c.answer;
    EXPECT_EQ(halfWidthAnswer(c.answer), c.halfWidth) << c.answer;
  }
}

TEST(ObjectAnswers, TimeAnswers) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"151230Z", "151230z"},  // the prompt upper-cases "z"; it is stored lower-case
      {"151230z", "151230z"},
      {"151230", "151230"},    // without "z" the record's column 18 keeps its mark
      {"51230Z", "051230z"},   // zero-padded on the left
      {"311259Z", "311259z"},
      {"001230Z", std::nullopt},  // day 0
      {"322359Z", std::nullopt},
      {"152400Z", std::nullopt},
      {"151260Z", std::nullopt},
      {"1512301Z", std::nullopt},  // seven digits
      {"15:1230", std::nullopt},
      {"Z", std::nullopt},
      {"NOW", std::nullopt},
  };
  for (const auto& [answer, stored] : cases) EXPECT_EQ(timeAnswer(answer), stored) << answer;
}

TEST(AreaCode, SizesCapAndTypes) {
  // Sizes: floor(sqrt(|delta| x 1500 + 1)), capped at 99.
  EXPECT_EQ(areaSize(0.0f), 1);
  EXPECT_EQ(areaSize(0.1f), 12);   // sqrt(151)
  EXPECT_EQ(areaSize(-0.2f), 17);  // sqrt(301)
  EXPECT_EQ(areaSize(6.5f), 98);
  EXPECT_EQ(areaSize(6.6f), 99);
  EXPECT_EQ(areaSize(40.0f), 99);

  struct Case {
    AreaShape shape;
    bool filled;
    int colour;
    float dLat, dLon;
    const char* code;
  };
  const Case cases[] = {
      {AreaShape::Box, true, 5, 0.1f, 0.2f, "912/517"},     // filled box, colour 5
      {AreaShape::Box, false, 5, 0.1f, 0.2f, "412/517"},
      {AreaShape::Circle, false, 12, 0.1f, 0.1f, "0121212"},  // a two-digit colour has no "/"
      {AreaShape::Circle, true, 0, 0.1f, 0.1f, "512/012"},
      {AreaShape::Triangle, true, 9, 0.0f, 0.0f, "801/901"},
      {AreaShape::Line, true, 5, 0.1f, 0.2f, "112/517"},    // a line is never filled
      // The map centre (the far end) east of the object: longitude difference negative.
      {AreaShape::Line, false, 5, 0.1f, -0.2f, "612/517"},
      {AreaShape::Box, false, 15, 50.0f, -50.0f, "4991599"},
  };
  for (const Case& c : cases) EXPECT_EQ(areaCode(c.shape, c.filled, c.colour, c.dLat, c.dLon), c.code) << c.code;
}

// ----- Whole edits through the keys ------------------------------------------------------------

struct EditorStation : TestStation {
  EditorStation() {
    dir.write("SYSTEM/Symbols.sys", "/>Car\r\n\\lArea (box, circle, line)\r\n/\\Triangle (DF)\r\n");
    st->core.utcStamp = "151700z";
    st->map.centreLat = 38.6f;   // 0.1 degrees north of the object
    st->map.centreLon = 77.45f;  // 0.2 degrees west of it
    st->core.currentPositIndex = -1;  // a new object, as the INPUTS menu makes it
  }
  // A new object as the INPUTS menu makes it, at 38.5 N 77.25 W.
  StationRecord fresh() const { return StationRecord(padTo("PICNIC    +151600z3830.00N/07715.00W/object", 80)); }
  std::string edit(StationRecord& r, const std::string& keyScript) {
    keys(keyScript);
    std::string answer;
    editObject(*st, r, answer);
    return answer;
  }
};

TEST(EditObject, SymbolCourseSpeedCommentAndTime) {
  EditorStation t;
  StationRecord r = t.fresh();
  // Car; course 5; speed 12; a comment; a typed zulu time; Y.
  EXPECT_EQ(t.edit(r, "C1" "5{ENTER}" "12{ENTER}" "Picnic at noon{ENTER}" "151230z{ENTER}" "Y"), "Y");
  EXPECT_EQ(r.cols(1, 45), "PICNIC   %+151230z3830.00N/07715.00W>005/012/");
  EXPECT_EQ(r.trimmed().substr(45), "PICNIC AT NOON");

  // Enter keeps each value, the time becomes now; S keeps the time.
  StationRecord again = r;
  EXPECT_EQ(t.edit(again, "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}Y"), "Y");
  EXPECT_EQ(again.cols(12, 18), "151700z");
  EXPECT_EQ(again.cols(19, 80), r.cols(19, 80));
  EXPECT_EQ(t.edit(again, "{ENTER}{ENTER}{ENTER}{ENTER}S{ENTER}Y"), "Y");
  EXPECT_EQ(again.cols(12, 18), "151700z");
}

TEST(EditObject, BadAnswersKeepTheOldValues) {
  EditorStation t;
  StationRecord r(padTo("VAN       +151600z3830.00N/07715.00W>090/030/going", 80));
  // Course 400, speed -3, a time of "soon", then Y.
  EXPECT_EQ(t.edit(r, "{ENTER}400{ENTER}-3{ENTER}{ENTER}SOON{ENTER}Y"), "Y");
  EXPECT_EQ(r.cols(12, 18), "151600z");
  EXPECT_EQ(r.cols(38, 50), "090/030/going");
  // A course alone on a record without one gets a zero speed, never a half-filled column.
  StationRecord o = t.fresh();
  EXPECT_EQ(t.edit(o, "{ENTER}5{ENTER}{ENTER}{ENTER}S{ENTER}Y"), "Y");
  EXPECT_EQ(o.cols(37, 45), "/005/000/");
}

TEST(EditObject, AcceptanceNeverAcceptsByDefault) {
  EditorStation t;
  const StationRecord before = t.fresh();
  StationRecord r = before;
  // A new comment, then wrong answers and Enter: nothing is written until N.
  EXPECT_EQ(t.edit(r, "{ENTER}{ENTER}{ENTER}CHANGED{ENTER}{ENTER}" "X{ENTER}7Q" "N"), "N");
  EXPECT_EQ(r, before);
  // Ninety-nine wrong answers: the old record stays.
  std::string wrong(99, 'Q');
  EXPECT_EQ(t.edit(r, "{ENTER}{ENTER}{ENTER}CHANGED{ENTER}{ENTER}" + wrong + "Y"), "N");
  EXPECT_EQ(r, before);
}

TEST(EditObject, AreaBoxFilledWithColourFive) {
  EditorStation t;
  StationRecord r = t.fresh();
  // Area symbol; Box; filled; colour 5; comment; time now; Y.
  EXPECT_EQ(t.edit(r, "A1" "B" "Y" "5{ENTER}" "Search area{ENTER}" "{ENTER}" "Y"), "Y");
  EXPECT_EQ(r.cols(27, 27), "\\");
  EXPECT_EQ(r.cols(37, 46), "l912/517/S");

  // A line with a half-width, its far end to the east: type 6, the width in front of the comment.
  StationRecord line = t.fresh();
  t.st->map.centreLon = 77.05f;
  EXPECT_EQ(t.edit(line, "A1" "L" "7{ENTER}" "12{ENTER}" "Road{ENTER}" "{ENTER}" "Y"), "Y");
  EXPECT_EQ(line.trimmed().substr(36), "l6121217/{07}ROAD");
  // Kept comment on a second edit: the half-width is not doubled.
  EXPECT_EQ(t.edit(line, "{ENTER}" "L" "7{ENTER}" "12{ENTER}" "{ENTER}" "S{ENTER}" "Y"), "Y");
  EXPECT_EQ(line.trimmed().substr(36), "l6121217/{07}ROAD");
  // A half-width of three digits or an unknown colour keeps the defaults.
  StationRecord bad = t.fresh();
  EXPECT_EQ(t.edit(bad, "A1" "L" "123{ENTER}" "16{ENTER}" "{ENTER}" "S{ENTER}" "Y"), "Y");
  EXPECT_EQ(bad.cols(37, 45), "l612/517/");
}

TEST(EditObject, OwnCommentCarriesTheVersionAndIsCutAtColumn80) {
  EditorStation t;
  t.st->core.currentPositIndex = 0;
  StationRecord own(padTo("N0CALL    @151600z3830.00N/07715.00W-000/000/Home", 80));
  setStationRecord(t.st->tables, 0, own);
  const std::string longText(60, 'W');
  EXPECT_EQ(t.edit(own, "{ENTER}{ENTER}{ENTER}" + longText + "{ENTER}S{ENTER}Y"), "Y");
  EXPECT_EQ(own.str().size(), 80u);
  EXPECT_EQ(own.cols(46, 80), std::string(30, 'W') + "-793-");
  EXPECT_EQ(t.edit(own, "{ENTER}{ENTER}{ENTER}Home{ENTER}S{ENTER}Y"), "Y");
  EXPECT_EQ(own.trimmed().substr(45), "HOME-793-");
}

TEST(EditObject, GameModeOnlyCountsMoves) {
  EditorStation t;
  Station& st = *t.st;
  st.cfg.gameMode = true;
  st.tables.stationCount = 2;
  setStationRecord(st.tables, 1, StationRecord(padTo("KNIGHT    +151600z3830.00N/07715.00W/object", 80)));
  setStationRecord(st.tables, 2, StationRecord(padTo("PAWN      *151600z3830.00N/07715.00W/object", 80)));
  StationRecord r = st.tables.records[1];
  EXPECT_EQ(t.edit(r, ""), "Y");
  EXPECT_EQ(r.cols(45, 52), "Move #1 ");
  EXPECT_EQ(st.tables.records[1].at(18), '*');
  EXPECT_EQ(st.tables.records[2].at(18), 'z');  // not an active own object
  EXPECT_EQ(t.edit(r, ""), "Y");
  EXPECT_EQ(r.cols(45, 51), "Move #2");
}

}  // namespace
