// The whole-map tasks on small maps: join, scrunch, trim, conversion to a new origin and scale,
// import and overlay of another map, and the GPS track of a history file the station wrote.
#include <filesystem>

#include "editor/MapTasks.h"
#include "mapfile/MapFile.h"
#include "tests/editor/EditorFixture.h"

namespace {

using Points = std::vector<MapPoint>;
using Names = std::vector<std::string>;
using MapTasksTest = EditorFixture;

TEST_F(MapTasksTest, JoinJoinsOnlyFeaturesOfOneColourThatMeet) {
  struct Case {
    const char* what;
    Points points;
    Names names;
    Points joined;
    Names joinedNames;
  };
  const Case cases[] = {
      {"two red roads meeting at (100, 200) become one named as the second",
       {S(4), P(90, 190), P(100, 200), S(4), P(100, 200), P(110, 210), S(0)},
       {"A", "B", labelMarkerName},
       {S(4), P(90, 190), P(100, 200), P(110, 210), S(0)},
       {"B", labelMarkerName}},
      {"features of different colours are never joined",
       {S(4), P(90, 190), P(100, 200), S(7), P(100, 200), P(110, 210), S(0)},
       {"A", "B", labelMarkerName},
       {S(4), P(90, 190), P(100, 200), S(7), P(100, 200), P(110, 210), S(0)},
       {"A", "B", labelMarkerName}},
      {"a chain of three joins twice",
       {S(4), P(1, 1), P(2, 2), S(4), P(2, 2), P(3, 3), S(4), P(3, 3), P(4, 4), S(0)},
       {"A", "B", "C", labelMarkerName},
       {S(4), P(1, 1), P(2, 2), P(3, 3), P(4, 4), S(0)},
       {"C", labelMarkerName}},
      {"features that only come near each other stay apart",
       {S(4), P(90, 190), P(100, 200), S(4), P(100, 201), P(110, 210), S(0)},
       {"A", "B", labelMarkerName},
       {S(4), P(90, 190), P(100, 200), S(4), P(100, 201), P(110, 210), S(0)},
       {"A", "B", labelMarkerName}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useMap(c.points, c.names);
    joinFeatures(*ed);
    EXPECT_EQ(points(), c.joined);
    EXPECT_EQ(names(), c.joinedNames);
    EXPECT_EQ(checkStructure(*ed), "");
  }
}

TEST_F(MapTasksTest, ScrunchThinsStraightRunsButKeepsTurnsAndEnds) {
  // A straight diagonal of 14 points, a sharp turn, then three more points.
  Points pts = {S(4)};
  for (int k = 0; k < 14; ++k) pts.push_back(P(300 + 2 * k, 200 + 2 * k));
  pts.push_back(P(330, 200));
  pts.push_back(P(332, 198));
  pts.push_back(P(334, 196));
  pts.push_back(S(0));
  useMap(pts, {"Diag", labelMarkerName});
  keys("{ENTER}");
  scrunchFeatures(*ed);
  const Points& out = points();
  EXPECT_EQ(checkStructure(*ed), "");
  ASSERT_LT(out.size(), pts.size());
  // The first point and the last two stay; so does the corner of the turn.
  EXPECT_EQ(out[1], pts[1]);
  EXPECT_EQ(out[out.size() - 2], pts[pts.size() - 2]);
  EXPECT_EQ(out[out.size() - 3], pts[pts.size() - 3]);
  EXPECT_NE(std::find(out.begin(), out.end(), P(326, 226)), out.end());
  // Never more than five points in a row are removed from the straight run.
  int lastKept = 0;
  for (int k = 1; k < 14; ++k) {
    if (std::find(out.begin(), out.end(), pts[static_cast<std::size_t>(k + 1)]) == out.end()) continue;
    EXPECT_LE(k - lastKept - 1, 5) << "gap before straight-run point " << k;
    lastKept = k;
  }
  EXPECT_EQ(ed->st.modifiedCount, static_cast<int>(pts.size() - out.size()));
}

TEST_F(MapTasksTest, TrimRemovesWhatLiesOutsideTheWhiteBoxButEveryFirstPoint) {
  // The last feature's points are trimmed too, up to the label marker.
  // The header's box: centre (500, 300) in dots, range 6 miles: half height 10, half width 18.
  useMap({S(4), P(900, 900), P(505, 305), P(900, 900), P(901, 901), P(510, 300), S(7), P(495, 295), P(2000, 2000),
          P(2001, 2001), S(0)},
         {"A", "B", labelMarkerName});
  MapHeader& h = ed->map.file.header;
  h.centreLat = 40.0f - 3.0f;
  h.centreLon = 80.0f - 5.0f;
  h.range = 6.0f;
  ed->map.file.labels = {{"In", 37.0f, 75.0f, 8.0f}, {"Out", 37.5f, 75.0f, 8.0f}};
  keys("Y{ENTER}");
  trimMap(*ed);
  EXPECT_EQ(points(), (Points{S(4), P(900, 900), P(505, 305), P(510, 300), S(7), P(495, 295), S(0)}));
  ASSERT_EQ(ed->map.file.labels.size(), 1u);
  EXPECT_EQ(ed->map.file.labels[0].name, "In");
  EXPECT_EQ(checkStructure(*ed), "");

  // Anything but Y changes nothing.
  const Points before = points();
  keys("N{ENTER}");
  trimMap(*ed);
  EXPECT_EQ(points(), before);
}

TEST_F(MapTasksTest, ConversionMovesEveryPointOrNone) {
  const Points pts = {S(4), P(100, 200), P(-50, 30), S(0)};
  struct Case {
    const char* what;
    const char* keys;
    Points expected;
    float PPD, originLon;
  };
  const Case cases[] = {
      {"a doubled scale doubles every X and Y", "200{ENTER}{ENTER}{ENTER}{ENTER}", {S(4), P(200, 400), P(-100, 60), S(0)}, 200, 80},
      {"the origin one degree west adds PPD to every X", "{ENTER}{ENTER}81{ENTER}{ENTER}", {S(4), P(200, 200), P(50, 30), S(0)}, 100, 81},
      {"a result beyond 16 bits changes nothing", "30000{ENTER}{ENTER}{ENTER}{ENTER}", pts, 100, 80},
      {"a scale of 0 is refused", "0{ENTER}", pts, 100, 80},
      {"a scale below 0 is refused", "-5{ENTER}", pts, 100, 80},
      {"N at the question changes nothing", "200{ENTER}{ENTER}{ENTER}N{ENTER}", pts, 100, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useMap(pts, {"A", labelMarkerName});
    keys(c.keys);
    convertMap(*ed);
    EXPECT_EQ(points(), c.expected);
    EXPECT_EQ(ed->map.file.header.PPD, c.PPD);
    EXPECT_EQ(ed->map.file.header.originLon, c.originLon);
  }
}

// Another map beside the one edited, written with the map library.
struct ImportTest : EditorFixture {
  void writeOther(float originLat, float originLon, float PPD, Points pts, Names names, std::vector<MapLabel> labels = {}) {
    MapFile f = newMap(originLat, originLon, PPD);
    f.points = std::move(pts);
    f.featureNames = std::move(names);
    f.labels = std::move(labels);
    std::filesystem::create_directories(dir.path / "MAPS");
    ASSERT_TRUE(saveMapFile(pf->files, "MAPS\\OTHER.MAP", f, MapFormat::Normal).ok);
  }
  // The map edited: its white box around dot (500, 300), half height 10 and half width 18 dots.
  void editedMap() {
    useMap({S(4), P(500, 300), P(505, 305), S(0)}, {"Own", labelMarkerName});
    MapHeader& h = ed->map.file.header;
    h.centreLat = 37.0f;
    h.centreLon = 75.0f;
    h.range = 6.0f;
    ed->importDirectory = "MAPS\\";
  }
};

TEST_F(ImportTest, ImportTakesWhatFitsTheBoxAndOverlayTakesNothing) {
  // The same origin and scale: points are copied as they are.
  writeOther(40.0f, 80.0f, 100.0f,
             {S(7), P(490, 295), P(495, 300), P(510, 305), P(900, 900), S(12), P(900, 900), P(905, 905), P(502, 302),
              S(12), P(10, 10), P(20, 20), P(30, 30), S(0)},
             {"Inside", "Comes in", "Far off", labelMarkerName},
             {{"Near", 37.01f, 75.01f, 8.0f}, {"Away", 36.0f, 75.0f, 8.0f}});
  editedMap();
  keys("OTHER{ENTER}{ENTER}");
  importFeatures(*ed, ImportMode::Import);
  // "Far off" took only its two obligatory points and ended outside: dropped again.
  EXPECT_EQ(points(), (Points{S(4), P(500, 300), P(505, 305), S(7), P(490, 295), P(495, 300), P(510, 305), S(12),
                              P(900, 900), P(905, 905), P(502, 302), S(0)}));
  EXPECT_EQ(names(), (Names{"Own", "Inside", "Comes in", labelMarkerName}));
  ASSERT_EQ(ed->map.file.labels.size(), 1u);
  EXPECT_EQ(ed->map.file.labels[0].name, "Near");
  EXPECT_EQ(checkStructure(*ed), "");
  EXPECT_GT(ed->st.modifiedCount, 0);

  // One colour only; the last file name is the default.
  editedMap();
  keys("{ENTER}7{ENTER}");
  importFeatures(*ed, ImportMode::Import);
  EXPECT_EQ(points().size(), 3u + 4u + 1u);

  // An overlay draws and adds nothing.
  editedMap();
  ed->st.modifiedCount = 0;
  keys("{ENTER}{ENTER}");
  importFeatures(*ed, ImportMode::Overlay);
  EXPECT_EQ(points(), (Points{S(4), P(500, 300), P(505, 305), S(0)}));
  EXPECT_EQ(ed->st.modifiedCount, 0);
}

TEST_F(ImportTest, OtherScalesAreConvertedAndResultsBeyondTheGridRefused) {
  // Twice the scale, origin one degree further east: X = (Xo - 200 * (79 - 80)) / 2.
  writeOther(40.0f, 79.0f, 200.0f, {S(4), P(800, 600), P(810, 610), S(0)}, {"Road", labelMarkerName});
  editedMap();
  keys("OTHER{ENTER}{ENTER}");
  importFeatures(*ed, ImportMode::Import);
  EXPECT_EQ(points(), (Points{S(4), P(500, 300), P(505, 305), S(4), P(500, 300), P(505, 305), S(0)}));

  // A map whose points would fall outside this map's 16-bit grid adds nothing at all.
  writeOther(-40.0f, 80.0f, 100.0f, {S(4), P(500, 300), P(505, 305), S(0)}, {"Far", labelMarkerName});
  editedMap();
  ed->map.file.header.PPD = 1000.0f;
  keys("OTHER{ENTER}{ENTER}");
  importFeatures(*ed, ImportMode::Import);
  EXPECT_EQ(points(), (Points{S(4), P(500, 300), P(505, 305), S(0)}));

  // A file that is not there ends the task with the editor's error text.
  editedMap();
  keys("NOSUCH{ENTER}");
  importFeatures(*ed, ImportMode::Import);
  EXPECT_EQ(ed->st.errorNumber, 53);
}

TEST(GpsTrack, HistoryLinesGivePositions) {
  const std::vector<std::string> lines = {
      "W1ABC-9   @150907z3900.00N/07600.00W>track",   // with a time stamp
      "W1ABC-9   >3830.00S/07715.00E>",               // without one: the position 7 columns earlier
      "K2XYZ     @150907z3930.60N/07630.30W>",
      "garbage",
      "",
  };
  bool cut = true;
  auto p = trackPositions(lines, 100, cut);
  EXPECT_FALSE(cut);
  ASSERT_EQ(p.size(), 2u);  // the stamp-less line names no position where the reader looks
  EXPECT_DOUBLE_EQ(p[0].first, 39.0);
  EXPECT_DOUBLE_EQ(p[0].second, 76.0);
  EXPECT_NEAR(p[1].first, 39.51, 1e-6);
  EXPECT_NEAR(p[1].second, 76.505, 1e-6);

  const std::vector<std::string> shifted = {"W1ABC-9   @150907z1234567" "3830.00S/07715.00E>"};
  p = trackPositions(shifted, 100, cut);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_DOUBLE_EQ(p[0].first, -38.5);
  EXPECT_DOUBLE_EQ(p[0].second, -77.25);

  const std::vector<std::string> many(5, lines[0]);
  p = trackPositions(many, 3, cut);
  EXPECT_EQ(p.size(), 3u);
  EXPECT_TRUE(cut);
}

}  // namespace
