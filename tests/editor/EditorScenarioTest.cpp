// The whole editor driven by key scripts: a shipped map opened from the load question, a line
// drawn, split, recoloured and trimmed, a label added and moved, the map saved in the three
// formats and each file read back with the map library; the quit and unsaved-changes questions.
#include <gtest/gtest.h>

#include <cmath>

#include "mapfile/MapFile.h"
#include "tests/editor/EditorRun.h"

namespace {

// The start: past the introduction, the shipped Chesapeake map from the load question.
const std::string openMidAtlantic = "{ENTER}MIDATL{ENTER}";

std::vector<MapPoint> dumpedPoints(const EditorRun& r) {
  std::vector<MapPoint> out;
  for (const std::string& l : r.lines("state/points.txt")) {
    std::size_t c = l.find(',');
    out.push_back(MapPoint{static_cast<int16_t>(std::stoi(l.substr(0, c))), static_cast<int16_t>(std::stoi(l.substr(c + 1)))});
  }
  return out;
}

TEST(EditorScenario, OpenEditAndSaveInEveryFormat) {
  EditorRun r;
  const std::string keys = openMidAtlantic +
                           // EDIT New: a red road named ROAD at the cursor, then four more points.
                           "EN" "road{ENTER}" "4{ENTER}"
                           "{RIGHT}{RIGHT}{RIGHT}EA" "6EA" "2EA" "6EA"
                           // Back two points, split there, recolour the second part, delete the point
                           // after the split.
                           "--" "ES" "EC12{ENTER}" "+ED"
                           // A label at the cursor, then moved up.
                           "LA" "Hilltop, by the road{ENTER}" "64{ENTER}"
                           "LM" "{UP}{UP}{ENTER}"
                           // Saved as Compressed, Normal and LineFormat under new names; each save
                           // warns (with a key to go on) that the map is over the station's 3000 points.
                           "FSCtest1{ENTER}{ESC}" "FSNtest2{ENTER}{ESC}" "FSLtest3{ENTER}{ESC}";
  ASSERT_EQ(r.run(keys, 30), 0) << r.file("run.log");
  EXPECT_EQ(r.state("fileName"), "\\APRS\\MAPS\\TEST3.map");
  EXPECT_EQ(r.state("modifiedCount"), "0");

  const std::vector<MapPoint> held = dumpedPoints(r);
  const std::vector<std::string> names = r.lines("state/names.txt");
  ASSERT_EQ(held.size(), 3000u + 7u);  // a start, five points, the split's two entries, one deleted
  // The drawn line is the last two features before the label marker: ROAD (red, three points)
  // and its split-off part (colour 12, the split point and one more after the delete).
  const std::size_t n = held.size();
  EXPECT_EQ(held[n - 1], (MapPoint{0, 0}));
  EXPECT_EQ(names.back(), "Labels follow");
  EXPECT_EQ(names[names.size() - 3], "ROAD");
  EXPECT_EQ(names[names.size() - 2], "ROAD");
  EXPECT_EQ(held[n - 4], (MapPoint{0, 12}));
  EXPECT_EQ(held[n - 3], held[n - 5]);  // the split point ends one part and starts the other
  EXPECT_EQ(held[n - 8], (MapPoint{0, 4}));
  // The label was added with its name cut at the comma, then moved.
  const std::vector<std::string> labels = r.lines("state/labels.txt");
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back().substr(0, 8), "Hilltop,");

  for (const char* name : {"MAPS/TEST1.MAP", "MAPS/TEST2.MAP", "MAPS/TEST3.MAP"}) {
    SCOPED_TRACE(name);
    MapFile back;
    MapReadResult rr = loadMapFile(r.files(), name, editorReadOptions(), back);
    ASSERT_TRUE(rr.ok) << rr.message;
    EXPECT_EQ(back.points, held);
    if (std::string(name) != "MAPS/TEST3.MAP") {
      EXPECT_EQ(back.featureNames, names);
    }
    ASSERT_EQ(back.labels.size(), labels.size());
    EXPECT_EQ(back.labels.back().name, "Hilltop");
  }
  EXPECT_EQ(r.files().readLines("MAPS/TEST1.MAP")->at(7), "Compressed");
}

TEST(EditorScenario, QuitWithUnsavedChangesAsksFirst) {
  EditorRun r;
  // One point moved, then Q and Y: the unsaved-changes question stays on the screen.
  r.run(openMidAtlantic + "{RIGHT}EM" "QY", 20);
  EXPECT_NE(r.screen().find("**** MAP HAS BEEN MODIFIED 1TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)"), std::string::npos)
      << r.screen();
  EXPECT_EQ(r.state("quit"), "0");
  // Answering N ends the program without writing anything.
  EditorRun q;
  ASSERT_EQ(q.run(openMidAtlantic + "{RIGHT}EM" "QYN", 20), 0);
  EXPECT_EQ(q.state("quit"), "1");
  // Q at the first load question ends the program at once.
  EditorRun first;
  ASSERT_EQ(first.run("{ENTER}Q{ENTER}", 20), 0);
  EXPECT_EQ(first.state("quit"), "1");
}

TEST(EditorScenario, AFailedLoadKeepsThePresentMap) {
  EditorRun r;
  // A modified map, FILES Load declined to save, a name that does not exist, then Q.
  r.run(openMidAtlantic + "{RIGHT}EM" "FLN" "{ENTER}" "NOSUCH{ENTER}" "..{ENTER}" "Q{ENTER}", 20);
  EXPECT_EQ(r.state("fileName"), "\\APRS\\MAPS\\MIDATL.MAP");
  EXPECT_EQ(r.state("modifiedCount"), "1");
  EXPECT_EQ(r.state("quit"), "0");
}

TEST(EditorScenario, HelpAndMapListPages) {
  EditorRun help;
  help.run(openMidAtlantic + "H", 10, "help.png");
  EXPECT_NE(help.screen().find(" VELDRA HELP SCREEN Ver 32m"), std::string::npos);
  EXPECT_NE(help.screen().find(" HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP..."), std::string::npos);
  EXPECT_EQ(help.state("editorPage"), "HELP");

  // The shipped list fills two pages of 36 and part of a third: a key after each full page.
  EditorRun list;
  list.run(openMidAtlantic + "FV{ENTER}  ", 10, "maplist.png");
  const std::string s = list.screen();
  EXPECT_NE(s.find("MAP NAME      LATcen LONcen  RANGE COmments..."), std::string::npos) << s;
  EXPECT_NE(s.find("CHICAGO"), std::string::npos) << s;
  EXPECT_NE(s.find("LIST COMPLETE. CONTINUE WITH NEXT VELDRA COMMAND..."), std::string::npos);
}

TEST(EditorScenario, NewMapDrawALineAndSave) {
  EditorRun r;
  const std::string keys = "{ENTER}NEW{ENTER}" "39{ENTER}" "77{ENTER}" "900{ENTER}" "{ENTER}"
                           "EN" "Main St{ENTER}" "7{ENTER}" "6EA" "6EA" "FSN" "town{ENTER}";
  ASSERT_EQ(r.run(keys, 20), 0);
  MapFile back;
  ASSERT_TRUE(loadMapFile(r.files(), "MAPS/TOWN.MAP", editorReadOptions(), back).ok);
  ASSERT_EQ(back.pointCount(), 5);
  EXPECT_EQ(back.points[0], (MapPoint{0, 7}));
  EXPECT_EQ(back.featureNames, (std::vector<std::string>{"MAIN ST", "Labels follow"}));
  EXPECT_FLOAT_EQ(back.header.PPD, 900.0f);
  // The points lie 20 screen pixels apart along X.
  EXPECT_GT(back.points[2].x, back.points[1].x);
  EXPECT_EQ(back.points[2].y, back.points[1].y);
}

}  // namespace
