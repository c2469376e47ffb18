// The editor's dialogues and devices on a fresh context: saving in the three formats (also a map
// whose first entry is a point), failed saves and loads, refused headers, the error handler's
// bounded retries, the mouse, and the edit lock.
#include <cmath>
#include <filesystem>

#include "editor/Commands.h"
#include "editor/EditorLoop.h"
#include "editor/ErrorTrap.h"
#include "editor/FileDialogs.h"
#include "editor/Prompts.h"
#include "editor/Screens.h"
#include "tests/editor/EditorFixture.h"

namespace {

using Points = std::vector<MapPoint>;
using Names = std::vector<std::string>;
using EditorCommandsTest = EditorFixture;

TEST_F(EditorCommandsTest, AMapStartingWithAPointKeepsItsNamesInEveryFormat) {
  // The first entry is a point (no feature start before it), as a hand-made Normal map can be.
  const Points pts = {P(10, 10), P(20, 20), S(4), P(30, 30), P(40, 40), S(0)};
  const Names nm = {"Road", "Labels follow"};
  struct Case {
    int key;
    const char* file;
    Points points;
    Names names;
  };
  const Points coded = {S(15), P(10, 10), P(20, 20), S(4), P(30, 30), P(40, 40), S(0)};
  const Case cases[] = {
      {'N', "MAPS\\N.MAP", pts, nm},
      {'C', "MAPS\\C.MAP", coded, {"", "Road", "Labels follow"}},
      {'L', "MAPS\\L.MAP", coded, {" 1", " 2", " 3"}},
  };
  std::filesystem::create_directories(dir.path / "MAPS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    useMap(pts, nm);
    ed->st.modifiedCount = 3;
    ASSERT_TRUE(saveMapAs(*ed, c.file, c.key));
    EXPECT_EQ(ed->st.modifiedCount, 0);
    MapFile back;
    ASSERT_TRUE(loadMapFile(pf->files, c.file, editorReadOptions(), back).ok);
    EXPECT_EQ(back.points, c.points);
    EXPECT_EQ(back.featureNames, c.names);
    // The map held matches the file written.
    EXPECT_EQ(points(), c.key == 'N' ? pts : coded);
  }
}

TEST_F(EditorCommandsTest, AFailedSaveNeverReportsSuccessAndKeepsTheCount) {
  useMap({S(4), P(10, 10), S(0)}, {"A", "Labels follow"});
  ed->st.modifiedCount = 2;
  // The file name is taken by a folder, so the file cannot be written.
  std::filesystem::create_directories(dir.path / "MAPS" / "BUSY.MAP");
  keys("{ESC}");
  EXPECT_FALSE(saveMapAs(*ed, "MAPS\\BUSY.MAP", 'C'));
  EXPECT_EQ(ed->st.modifiedCount, 2);
  EXPECT_NE(pf->screen.rowText(pf->screen.activePage(), 42).find(" WRITE PROTECTED!..."), std::string::npos);
  // A point outside the coded formats' box refuses a Compressed save and falls back to Normal.
  useMap({S(4), P(3599, 10), S(0)}, {"A", "Labels follow"});
  ed->st.modifiedCount = 1;
  keys("{ESC}");
  EXPECT_FALSE(saveMapAs(*ed, "MAPS\\OUT.MAP", 'C'));
  EXPECT_EQ(ed->st.saveFormat, MapFormat::Normal);
  EXPECT_EQ(ed->st.modifiedCount, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "MAPS" / "OUT.MAP"));
}

TEST_F(EditorCommandsTest, RefusedAndMissingMapsKeepThePresentMap) {
  useMap({S(4), P(10, 10), S(0)}, {"A", "Labels follow"});
  const Points before = points();
  dir.write("MAPS/ZERO.MAP", " 40 ,\r\n 80 ,\r\n 0 ,PPD\r\n 39 ,\r\n 79 ,\r\n 10 ,\r\n 1 ,\r\nx\r\n 0,-1\r\n0,L\r\n");
  dir.write("MAPS/NEG.MAP", " 40 ,\r\n 80 ,\r\n 100 ,PPD\r\n 39 ,\r\n 79 ,\r\n-5 ,\r\n 1 ,\r\nx\r\n 0,-1\r\n0,L\r\n");
  for (const char* name : {"MAPS\\ZERO.MAP", "MAPS\\NEG.MAP", "MAPS\\NONE.MAP", "..\\..\\etc\\passwd"}) {
    EXPECT_FALSE(loadMapNamed(*ed, name)) << name;
    EXPECT_EQ(points(), before);
  }
  EXPECT_EQ(errorText(53, "MAPS\\NONE.MAP"), " file-MAPS\\NONE.MAP-not-found");
  // A typed bare name stays in the maps folder.
  EXPECT_EQ(completeMapName("..", "\\APRS\\MAPS\\", ".MAP"), "");
  EXPECT_EQ(completeMapName("A/../../B", "\\APRS\\MAPS\\", ".MAP"), "");
  EXPECT_EQ(completeMapName("USA", "\\APRS\\MAPS\\", ".MAP"), "\\APRS\\MAPS\\USA.MAP");
  EXPECT_EQ(completeMapName("C:\\OTHER\\X", "\\APRS\\MAPS\\", ".MAP"), "C:\\OTHER\\X.MAP");
  EXPECT_EQ(completeMapName("town", "\\APRS\\MAPS\\", ".map"), "\\APRS\\MAPS\\town.map");
}

TEST_F(EditorCommandsTest, RetriedErrorsAreRetriedAFewTimesThenReported) {
  for (int code : {57, 69}) {
    int attempt = 0;
    while (editorError(*ed, code, "", attempt) == ErrorResume::Retry) ++attempt;
    EXPECT_EQ(attempt, maxRetries) << code;
  }
  EXPECT_EQ(ed->st.errorCount, 2 * (maxRetries + 1));
  EXPECT_EQ(editorError(*ed, 53, "X.MAP"), ErrorResume::Next);
  // Any other error waits for ENTER and starts the main loop again.
  keys("x{ENTER}");
  EXPECT_EQ(editorError(*ed, 5), ErrorResume::Restart);
  EXPECT_FALSE(pf->keyboard.pending());
}

TEST_F(EditorCommandsTest, TheViewNeverDividesByZero) {
  useMap({S(4), P(10, 10), S(0)}, {"A", "Labels follow"});
  ed->map.file.header.PPD = 0.0f;
  ed->view.displayRange = 0.0f;
  redrawMap(*ed);
  EXPECT_TRUE(std::isfinite(ed->view.dotScaleX));
  EXPECT_GT(ed->view.displayRange, 0.0f);
  // A map at 7200 dots per degree cannot be zoomed below 1/16; nothing goes above 8192.
  useMap({S(4), P(10, 10), S(0)}, {"A", "Labels follow"});
  ed->map.file.header.PPD = 7200.0f;
  ed->view.displayRange = 1.0f / 1024;
  redrawMap(*ed);
  EXPECT_FLOAT_EQ(ed->view.displayRange, 0.0625f);
  ed->view.displayRange = 100000.0f;
  redrawMap(*ed);
  EXPECT_FLOAT_EQ(ed->view.displayRange, 8192.0f);
}

TEST_F(EditorCommandsTest, TheMousePlacesTheCursorEntersAndAddsAtMostEveryFourTenths) {
  useMap({S(4), P(500, 300), P(510, 300), S(0)}, {"A", "Labels follow"});
  ed->st.mouseUsed = true;
  ed->st.mouseX = 320;
  ed->st.mouseY = 175;
  redrawMap(*ed);
  // Moving the pointer puts the cursor exactly under it.
  pf->mouse.x = 420;
  pf->mouse.y = 175;
  loopPass(*ed);
  double x, y;
  latLonToScreen(*ed, ed->view.cursorLat, ed->view.cursorLon, x, y);
  EXPECT_NEAR(x, 420.0, 1e-6);
  EXPECT_NEAR(y, 175.0, 1e-6);
  // The left button acts as ENTER: the nearest point becomes current.
  pf->mouse.buttons = 1;
  loopPass(*ed);
  pf->mouse.buttons = 0;
  loopPass(*ed);
  EXPECT_EQ(ed->st.currentPoint, 3);
  // The right button held adds one point now and the next only 0.4 s later.
  ed->st.currentPoint = 2;
  pf->mouse.buttons = 2;
  loopPass(*ed);
  EXPECT_EQ(ed->map.n(), 5);
  pf->clock->advance(0.2);
  loopPass(*ed);
  EXPECT_EQ(ed->map.n(), 5);
  pf->clock->advance(0.25);
  loopPass(*ed);
  EXPECT_EQ(ed->map.n(), 6);
  EXPECT_EQ(checkStructure(*ed), "");
}

TEST_F(EditorCommandsTest, WithTheEditLockAddsWithoutTheMenu) {
  useMap({S(4), P(500, 300), S(0)}, {"A", "Labels follow"});
  redrawMap(*ed);
  edLockToggle(*ed);
  cursorAt(520, 300);
  pf->keyboard.push("a");
  loopPass(*ed);
  EXPECT_EQ(points(), (Points{S(4), P(500, 300), P(520, 300), S(0)}));
  EXPECT_NE(pf->screen.rowText(1, 43).find("*** EDIT IS LOCKED ON ***"), std::string::npos);
  pf->keyboard.push("L");
  loopPass(*ed);
  EXPECT_FALSE(ed->st.sw.editLock);
}

TEST_F(EditorCommandsTest, AfterTheMapListF3AndF4ChangeTheBordersAndLoadResetsTheSwitches) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(SOURCE_DIR) / "share" / "MAPS", dir.path / "MAPS");
  fs::copy(fs::path(SOURCE_DIR) / "share" / "MAPLISTS", dir.path / "MAPLISTS");
  ASSERT_TRUE(loadMapNamed(*ed, "\\APRS\\MAPS\\MIDATL.MAP"));
  redrawMap(*ed);
  // Before the list is read F4 would start a line (only with the digitizer): nothing changes.
  dispatchKey(*ed, extendedKey(62));
  EXPECT_FLOAT_EQ(ed->view.borderMinRange, 256.0f);
  keys("{ENTER}");
  ASSERT_TRUE(readMapListIfNeeded(*ed));
  dispatchKey(*ed, extendedKey(62));
  EXPECT_EQ(ed->st.editorPage, "SHOW");
  const float doubled = ed->view.borderMinRange;
  dispatchKey(*ed, extendedKey(61));
  EXPECT_FLOAT_EQ(ed->view.borderMinRange, doubled / 2);
  EXPECT_NE(pf->screen.rowText(1, 43).find(" Displaying map borders >"), std::string::npos);
  // A load starts the switches afresh.
  ed->st.sw.autoRedraw = false;
  ed->st.sw.labelsShown = false;
  ed->st.sw.showPoints = true;
  ASSERT_TRUE(loadMapNamed(*ed, "\\APRS\\MAPS\\SOCAL.MAP"));
  EXPECT_TRUE(ed->st.sw.autoRedraw);
  EXPECT_TRUE(ed->st.sw.labelsShown);
  EXPECT_FALSE(ed->st.sw.showPoints);
  EXPECT_EQ(ed->st.currentPoint, 2);
  EXPECT_EQ(ed->st.saveFormat, MapFormat::Compressed);
}

TEST_F(EditorCommandsTest, PromptAnswers) {
  EXPECT_DOUBLE_EQ(angleAnswer("", 39.5), 39.5);
  EXPECT_DOUBLE_EQ(angleAnswer("39,30", 0), 39.5);
  EXPECT_DOUBLE_EQ(angleAnswer("-76,15", 0), -76.25);
  EXPECT_DOUBLE_EQ(angleAnswer("-0,30", 0), -0.5);
  EXPECT_DOUBLE_EQ(angleAnswer("38.25", 0), 38.25);
  // A label name typed with a comma keeps only the part before it, in its own case.
  useMap({S(4), P(500, 300), S(0)}, {"A", "Labels follow"});
  cursorAt(500, 300);
  keys("Old Mill, north{ENTER}{ENTER}");
  addLabelAtCursor(*ed);
  ASSERT_EQ(ed->map.file.labels.size(), 1u);
  EXPECT_EQ(ed->map.file.labels[0].name, "Old Mill");
  EXPECT_FLOAT_EQ(ed->map.file.labels[0].range, 8.0f);
  EXPECT_EQ(ed->st.modifiedCount, 1);
}

}  // namespace
