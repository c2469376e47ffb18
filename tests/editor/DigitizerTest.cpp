// The digitizer tablet: report lines, the calibration arithmetic, the whole set-up dialogue with a
// simulated tablet on a script port, and the puck's buttons in the main loop.
#include <cmath>
#include <limits>

#include "editor/Digitizer.h"
#include "editor/EditorLoop.h"
#include "platform/Serial.h"
#include "tests/editor/EditorFixture.h"

namespace {

using DigitizerTest = EditorFixture;

TEST(TabletReport, LinesAsTheTabletSendsThem) {
  struct Case {
    const char* line;
    bool position, hasButton;
    float x, y;
    int button;
  };
  const Case cases[] = {
      {"1000,8000,AP0", true, true, 4000, 8000, 0},
      {"02000,05000,AP3", true, true, 3000, 5000, 3},  // five digits are as good as four
      {"1234,5678", true, false, 3766, 5678, 0},       // no second comma: the button is not said
      {" 4500 , 120 ,2", true, true, 500, 120, 2},
      {"4000,100,AP", true, true, 1000, 100, 0},       // a last character that is no digit
      {"no comma here", false, false, 0, 0, 0},
      {"", false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TabletReport r = parseTabletReport(c.line);
    EXPECT_EQ(r.position, c.position);
    EXPECT_EQ(r.hasButton, c.hasButton);
    if (!c.position) continue;
    EXPECT_FLOAT_EQ(r.x, c.x);
    EXPECT_FLOAT_EQ(r.y, c.y);
    EXPECT_EQ(r.button, c.button);
  }
}

TEST(TabletCalibration, TwoReferencePointsGiveTheScaleAndEqualReadingsAreRefused) {
  // Upper point 39.5 N 77.5 W read at raw X 1000, Y 8000; lower 38.5 N 76.5 W at raw 3000, 2000.
  DigitizerCalibration c{39.5, 77.5, 4000, 8000, 38.5, 76.5, 2000, 2000, 0, 0};
  ASSERT_TRUE(computeScale(c));
  EXPECT_DOUBLE_EQ(c.lonPerUnit, 0.0005);
  EXPECT_DOUBLE_EQ(c.latPerUnit, 1.0 / 6000.0);
  const TabletReport r = parseTabletReport("2000,5000,0");
  double lat, lon;
  tabletToLatLon(c, r.x, r.y, lat, lon);
  EXPECT_NEAR(lat, 39.0, 1e-9);
  EXPECT_NEAR(lon, 77.0, 1e-9);

  for (auto same : {+[](DigitizerCalibration& k) { k.lowerX = k.upperX; }, +[](DigitizerCalibration& k) { k.lowerY = k.upperY; }}) {
    DigitizerCalibration e = c;
    same(e);
    e.lonPerUnit = e.latPerUnit = 7.0;
    EXPECT_FALSE(computeScale(e));
    EXPECT_EQ(e.lonPerUnit, 7.0);  // nothing changed
  }
}

TEST_F(DigitizerTest, SetUpCalibratesFromTheTabletAndAsksAgainForEqualReadings) {
  useMap({S(4), P(500, 300), P(520, 310), S(0)}, {"Road", labelMarkerName});
  pf->ports.set("COM1", "script:TABLET.TXT,TABLET.OUT");
  // The tablet: one report during the free-running test, then the reference readings: the first
  // pair reads the same Y, so the dialogue asks for both points again.
  dir.write("TABLET.TXT",
            "0.5 4321,1234,AP0\\r\n"
            "10 1000,8000,AP0\\r\n20 3000,8000,AP0\\r\n"
            "40 1000,8000,AP0\\r\n50 3000,2000,AP0\\r\n");
  // Each wait counts from the key before it; a reading swallows the keys typed while it waits.
  keys("{ENTER}{ENTER}"                  // COM1, 8 bits
       "{WAIT 2}{ENTER}"                 // ends the free-running test at 2 s
       "4"                               // a four-button puck
       "39.5{ENTER}77.5{ENTER}"          // upper point, read at 10 s
       "{WAIT 9}38.5{ENTER}76.5{ENTER}"  // lower point at 11 s, read at 20 s: the same Y
       "{WAIT 10}{ENTER}"                // the "take them farther apart" notice at 21 s
       "{ENTER}{ENTER}"                  // upper again (the answers kept), read at 40 s
       "{WAIT 20}{ENTER}{ENTER}"         // lower again at 41 s, read at 50 s
       "{WAIT 10}{ENTER}");              // the ready screen at 51 s
  setUpDigitizer(*ed);
  EXPECT_TRUE(ed->st.digitizerOpen);
  EXPECT_FALSE(ed->dig.penMode);
  const DigitizerCalibration& c = ed->dig.cal;
  EXPECT_DOUBLE_EQ(c.upperLat, 39.5);
  EXPECT_DOUBLE_EQ(c.lowerLon, 76.5);
  EXPECT_DOUBLE_EQ(c.lonPerUnit, 0.0005);
  EXPECT_DOUBLE_EQ(c.latPerUnit, 1.0 / 6000.0);
}

TEST_F(DigitizerTest, EscDuringAReadingKeepsTheEarlierCalibration) {
  useMap({S(4), P(500, 300), S(0)}, {"Road", labelMarkerName});
  pf->ports.set("COM1", "script:TABLET.TXT,TABLET.OUT");
  dir.write("TABLET.TXT", "");
  ed->dig.cal.lonPerUnit = 0.25;
  keys("{ENTER}{ENTER}{ENTER}1" "39{ENTER}77{ENTER}" "{WAIT 3}{ESC}" "{ENTER}");
  setUpDigitizer(*ed);
  EXPECT_TRUE(ed->dig.penMode);
  EXPECT_EQ(ed->dig.cal.lonPerUnit, 0.25);
}

TEST_F(DigitizerTest, AComPortWithoutADeviceOpensNothing) {
  useMap({S(4), P(500, 300), S(0)}, {"Road", labelMarkerName});
  keys("2{ENTER}{ENTER}{ENTER}");
  setUpDigitizer(*ed);
  EXPECT_FALSE(ed->st.digitizerOpen);
  EXPECT_EQ(ed->dig.port, nullptr);
}

// The editor calibrated as in the worked example, with a memory port for the tablet.
struct PuckTest : EditorFixture {
  MemoryPort* port = nullptr;
  PuckTest() {
    // Origin 40 N 80 W at 100 dots per degree: 39 N 77 W is dot (300, 100).
    useMap({S(4), P(290, 90), P(295, 95), S(0)}, {"Road", labelMarkerName});
    ed->view.centreLat = 39.0;
    ed->view.centreLon = 77.0;
    computeView(*ed);
    auto p = std::make_unique<MemoryPort>();
    port = p.get();
    ed->dig.port = std::move(p);
    ed->dig.cal = DigitizerCalibration{39.5, 77.5, 4000, 8000, 38.5, 76.5, 2000, 2000, 0, 0};
    computeScale(ed->dig.cal);
    ed->st.digitizerOpen = true;
    ed->st.currentPoint = 3;
  }
  // Raw tablet counts for dot (X, Y) of this map.
  static std::string report(int X, int Y, int button) {
    const double lon = 80.0 - X / 100.0, lat = 40.0 - Y / 100.0;
    const long rawX = std::lround(5000 - (2000 + (lon - 76.5) / 0.0005));
    const long rawY = std::lround(2000 + (lat - 38.5) * 6000);
    return std::to_string(rawX) + "," + std::to_string(rawY) + ",AP" + std::to_string(button) + "\r";
  }
  void click(const std::string& lines) {
    port->feed(lines);
    while (loopPass(*ed) || digitizerReportWaiting(*ed)) {
    }
  }
};

TEST_F(PuckTest, ButtonsAddBeginAndMove) {
  click(report(300, 100, 0));  // adds after the current point
  EXPECT_EQ(points(), (std::vector<MapPoint>{S(4), P(290, 90), P(295, 95), P(300, 100), S(0)}));
  click(report(310, 120, 3));  // only moves the cursor
  EXPECT_EQ(points().size(), 5u);
  long X, Y;
  cursorDots(*ed, X, Y);
  EXPECT_EQ(X, 310);
  EXPECT_EQ(Y, 120);
  click(report(320, 130, 1));  // a red line begins at the puck at once
  click(report(330, 140, 0));
  click(report(340, 150, 2));  // a grey line
  EXPECT_EQ(points(), (std::vector<MapPoint>{S(4), P(290, 90), P(295, 95), P(300, 100), S(4), P(320, 130), P(330, 140), S(7),
                                             P(340, 150), S(0)}));
  EXPECT_EQ(names(), (std::vector<std::string>{"Road", "Red Rd", "St", labelMarkerName}));
  EXPECT_EQ(checkStructure(*ed), "");
}

TEST_F(PuckTest, PenModeOneShotAndBursts) {
  ed->dig.penMode = true;
  click(report(300, 100, 3));  // a pen's every report adds, whatever it says
  EXPECT_EQ(points().size(), 5u);
  ed->st.moveOnlyOnce = true;  // F1: the next click only moves the cursor
  click(report(310, 110, 0));
  EXPECT_EQ(points().size(), 5u);
  EXPECT_FALSE(ed->st.moveOnlyOnce);
  // A burst of reports is one point; the rest is discarded.
  click(report(320, 120, 0) + report(330, 130, 0) + report(340, 140, 0));
  EXPECT_EQ(points().size(), 6u);
  EXPECT_EQ(points()[4], P(320, 120));
  // A line without a second comma keeps the last button; one without a comma moves nothing.
  ed->dig.penMode = false;
  ed->dig.button = 3;
  click("2000,5000\r");
  click("garbage that says nothing\r");
  EXPECT_EQ(points().size(), 6u);
  // Counts no chart can hold leave the cursor where it was.
  const double lat = ed->view.cursorLat;
  click("1e39,1e39,AP3\r");
  EXPECT_EQ(ed->view.cursorLat, lat);
}

}  // namespace
