// Veldra as an operator drives it with a tablet and with a track the station recorded: a
// simulated tablet on COM1 calibrated and used to draw a red line into a shipped map, which is
// saved and read back; a history file written by the station's own track saving drawn over it.
#include <gtest/gtest.h>

#include <cmath>

#include "mapfile/MapFile.h"
#include "platform/Platform.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "tests/editor/EditorRun.h"

namespace {

const std::string openMidAtlantic = "{ENTER}MIDATL{ENTER}";

TEST(TabletScenario, ACalibratedPuckDrawsARedLine) {
  EditorRun r;
  r.dir.write("PORTS.CFG", "COM1=script:TABLET.TXT,TABLET.OUT\n");
  // Times are seconds of the run. The reference points are those of the calibration example:
  // upper 39.5 N 77.5 W at raw (1000, 8000), lower 38.5 N 76.5 W at raw (3000, 2000).
  r.dir.write("TABLET.TXT",
              "1 4321,1234,AP0\\r\n10 1000,8000,AP0\\r\n20 3000,2000,AP0\\r\n"
              "30 2000,5000,AP1\\r\n31 2200,5300,AP0\\r\n32 2400,5600,AP0\\r\n33 2500,5600,AP3\\r\n");
  const std::string keys = openMidAtlantic +
                           "FO{ENTER}" "{ENTER}{ENTER}"        // the digitizer, on COM1, 8 bits
                           "{WAIT 3}{ENTER}"                   // ends the free-running test at 3 s
                           "4" "39.5{ENTER}77.5{ENTER}"        // a four-button puck; the upper point
                           "{WAIT 9}38.5{ENTER}76.5{ENTER}"    // the lower point, at 12 s
                           "{WAIT 10}{ENTER}"                  // the ready screen, at 22 s
                           "{WAIT 15}FSNtablet{ENTER}{ESC}";   // saved after the clicks, at 37 s
  ASSERT_EQ(r.run(keys, 50), 0) << r.file("run.log");
  MapFile back;
  ASSERT_TRUE(loadMapFile(r.files(), "MAPS/TABLET.MAP", editorReadOptions(), back).ok);
  // The last feature before the label marker: a red line begun by button 1 at 39.0 N 77.0 W and
  // two clicks of button 0; button 3 only moved the cursor.
  const std::size_t n = back.points.size();
  ASSERT_GE(n, 5u);
  EXPECT_EQ(back.points[n - 5], (MapPoint{0, 4}));
  EXPECT_EQ(back.featureNames[back.featureNames.size() - 2], "Red Rd");
  const MapHeader& h = back.header;
  const double expected[3][2] = {{39.0, 77.0}, {39.05, 76.9}, {39.1, 76.8}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const MapPoint p = back.points[n - 4 + static_cast<std::size_t>(k)];
    EXPECT_NEAR(p.x, (h.originLon - expected[k][1]) * h.PPD, 1.0);
    EXPECT_NEAR(p.y, (h.originLat - expected[k][0]) * h.PPD, 1.0);
  }
}

TEST(TabletScenario, ATrackTheStationSavedIsDrawnOverTheMap) {
  EditorRun r;
  {
    // The station's own track saving writes the history file into the same installation.
    auto pf = Platform::forTests(r.dir.str(), "2026-01-15 09:07:00");
    Station st(*pf);
    refreshTimeStamps(st);
    st.cfg.logOn = true;
    StationTables& t = st.tables;
    for (int k = 1; k <= 12; ++k) {
      char line[80];
      std::snprintf(line, sizeof line, "W3TRK-9   @1509%02dz39%02d.%02dN/076%02d.00W>track", k, 10 + 2 * k, 10 * (k % 6),
                    40 - 2 * k);
      t.track[static_cast<std::size_t>(k)].assign(line);
    }
    t.trackCount = 12;
    saveTrackMemory(st);
  }
  ASSERT_TRUE(r.files().exists("HSTS\\TK150907.HST"));
  ASSERT_EQ(r.run(openMidAtlantic + "TG\\APRS\\HSTS\\tk150907{ENTER}", 20, "track.png"), 0) << r.file("run.log");
  EXPECT_EQ(r.state("track"), "12");
  EXPECT_NE(r.screen().find("File loading complete.  GPS data is plotted."), std::string::npos);

  // A name that is not there is the editor's file error, and no track.
  EditorRun missing;
  ASSERT_EQ(missing.run(openMidAtlantic + "TGNOSUCH{ENTER}", 20), 0);
  EXPECT_EQ(missing.state("track"), "-1");
  EXPECT_NE(missing.screen().find("file-NOSUCH.HST-not-found"), std::string::npos);
}

}  // namespace
