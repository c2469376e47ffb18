// A fresh editor on a headless test platform, with small maps written out entry by entry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/PointList.h"
#include "platform/Platform.h"
#include "tests/support/TempDir.h"

struct EditorFixture : ::testing::Test {
  TempDir dir;
  std::unique_ptr<Platform> pf = Platform::forTests(dir.str());
  std::unique_ptr<Editor> ed = std::make_unique<Editor>(*pf);

  EditorFixture() {
    pf->screen.setMode(9);
    pf->screen.setTextRows(editorRows);
    pf->endAfter = 600.0;  // a test waiting for a key it never gets ends instead of hanging
  }

  // Origin 40 N 80 W at 100 dots per degree, viewed at range 8 around dot (500, 300).
  void useMap(std::vector<MapPoint> points, std::vector<std::string> names) {
    MapFile& f = ed->map.file;
    f = newMap(40.0f, 80.0f, 100.0f);
    f.points = std::move(points);
    f.featureNames = std::move(names);
    ed->map.loaded = true;
    ed->view.displayRange = 8.0f;
    ed->view.centreLat = 40.0 - 300 / 100.0;
    ed->view.centreLon = 80.0 - 500 / 100.0;
    ed->view.mapPageShown = true;
    computeView(*ed);
    ed->st.currentPoint = 2;
    ed->st.currentFeature = featureOrdinalAt(ed->map, 2);
  }
  // The cursor onto map dot (X, Y).
  void cursorAt(double X, double Y) {
    ed->view.cursorLat = 40.0 - Y / 100.0;
    ed->view.cursorLon = 80.0 - X / 100.0;
  }
  const std::vector<MapPoint>& points() const { return ed->map.file.points; }
  const std::vector<std::string>& names() const { return ed->map.file.featureNames; }
  void keys(const std::string& script) { pf->keyboard.attachScript(parseKeyScript(script), pf->clock.get()); }
};

inline MapPoint S(int colour) { return MapPoint{0, static_cast<int16_t>(colour)}; }
inline MapPoint P(int x, int y) { return MapPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }
