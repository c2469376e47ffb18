// The point-list operations at their edges: first and last points of a feature, the point before
// the label marker, one-point features, the capacities; and the nearest-point search.
#include "tests/editor/EditorFixture.h"

namespace {

using Points = std::vector<MapPoint>;
using Names = std::vector<std::string>;

// Two features (red, three points; blue, one point) and the label marker.
const Points twoFeatures = {S(4), P(100, 100), P(200, 100), P(300, 100), S(9), P(400, 400), S(0)};
// The names follow the start entries in list order, the label marker included: three names for the
// starts 4, 9 and 0. Positions count from 1, so the red points are 2 to 4, the blue one is 6 and
// the marker is 7.
const Names twoNames = {"Road", "Dot", "Labels follow"};

struct AddCase {
  const char* what;
  int current;
  int cx, cy;
  Points expected;
  int expectedCurrent;
};

using PointListTest = EditorFixture;

TEST_F(PointListTest, AddPointGoesRightAfterTheCurrentPointOrIsRefused) {
  // An entry with X = 0 reads as a feature start, so such a point would cut the feature in two;
  // 40000 and -40000 lie outside the signed 16-bit range of -32768 to 32767.
  const AddCase cases[] = {
      {"after the first point of a feature", 2, 150, 120,
       {S(4), P(100, 100), P(150, 120), P(200, 100), P(300, 100), S(9), P(400, 400), S(0)}, 3},
      {"after the last point of a feature", 4, 350, 120,
       {S(4), P(100, 100), P(200, 100), P(300, 100), P(350, 120), S(9), P(400, 400), S(0)}, 5},
      {"after the one point before the label marker", 6, 410, 410,
       {S(4), P(100, 100), P(200, 100), P(300, 100), S(9), P(400, 400), P(410, 410), S(0)}, 7},
      {"X = 0 is refused", 2, 0, 120, twoFeatures, 2},
      {"X beyond 16 bits is refused", 2, 40000, 120, twoFeatures, 2},
      {"Y beyond 16 bits is refused", 2, 100, -40000, twoFeatures, 2},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    useMap(twoFeatures, twoNames);
    ed->st.currentPoint = c.current;
    cursorAt(c.cx, c.cy);
    const int before = ed->st.modifiedCount;
    addPoint(*ed);
    EXPECT_EQ(points(), c.expected);
    EXPECT_EQ(ed->st.currentPoint, c.expectedCurrent);
    // The change count has to rise exactly when the list changed: both sides are true for an added
    // point and false for a refused one.
    EXPECT_EQ(ed->st.modifiedCount > before, points() != twoFeatures);
    EXPECT_EQ(names(), twoNames);
    EXPECT_EQ(checkStructure(*ed), "");
  }
}

TEST_F(PointListTest, AddAndDeleteRefuseOnFeatureStartsAndTheLabelMarker) {
  // A new map holds only the label marker: there is no point to add after or to delete.
  useMap({S(0)}, {"Labels follow"});
  ed->st.currentPoint = 1;
  // The cursor is at a place where a point could go, so the refusal comes from the position in the
  // list.
  cursorAt(100, 100);
  addPoint(*ed);
  deletePoint(*ed);
  EXPECT_EQ(points(), Points{S(0)});
  EXPECT_EQ(ed->st.modifiedCount, 0);
  // A point before the first feature start is not inside a feature either.
  useMap({P(50, 50), S(4), P(100, 100), S(0)}, {"A", "Labels follow"});
  ed->st.currentPoint = 1;
  addPoint(*ed);
  deletePoint(*ed);
  EXPECT_EQ(points().size(), 4u);
}

TEST_F(PointListTest, AddPointStopsAtTheCapacity) {
  // One start, then points up to one less than the capacity, then the marker: the list is exactly
  // full.
  Points full = {S(4)};
  while (static_cast<int>(full.size()) < editorMapCapacity.points - 1) full.push_back(P(100, 100));
  full.push_back(S(0));
  useMap(full, {"A", "Labels follow"});
  cursorAt(120, 120);
  addPoint(*ed);
  EXPECT_EQ(ed->map.n(), editorMapCapacity.points);
  EXPECT_EQ(ed->st.modifiedCount, 0);
  // Deleting frees one entry and the next addition may take it: the limit is on the entries held,
  // not on the additions made.
  deletePoint(*ed);
  addPoint(*ed);
  EXPECT_EQ(ed->map.n(), editorMapCapacity.points);
  EXPECT_EQ(checkStructure(*ed), "");
}

struct DeleteCase {
  const char* what;
  int current;
  Points expected;
  Names expectedNames;
  // The position stays if another point of the feature moves into it: 3 stays 3 and then holds
  // 300, 100. After the last point it steps back from 4 to 3, because 4 is then the start of the
  // next feature.
  int expectedCurrent;
};

TEST_F(PointListTest, DeletePointKeepsTheStructure) {
  // In the last case entries 5 and 6 go together, the marker moves from 7 to 5, and the current
  // point falls back to 4, the last point of the feature before.
  const DeleteCase cases[] = {
      {"a middle point", 3, {S(4), P(100, 100), P(300, 100), S(9), P(400, 400), S(0)}, twoNames, 3},
      {"the first point of a feature", 2, {S(4), P(200, 100), P(300, 100), S(9), P(400, 400), S(0)}, twoNames, 2},
      {"the last point of a feature", 4, {S(4), P(100, 100), P(200, 100), S(9), P(400, 400), S(0)}, twoNames, 3},
      {"the only point of a one-point feature takes its start and name",
       6,
       {S(4), P(100, 100), P(200, 100), P(300, 100), S(0)},
       {"Road", "Labels follow"},
       4},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    useMap(twoFeatures, twoNames);
    ed->st.currentPoint = c.current;
    deletePoint(*ed);
    EXPECT_EQ(points(), c.expected);
    EXPECT_EQ(names(), c.expectedNames);
    EXPECT_EQ(ed->st.currentPoint, c.expectedCurrent);
    EXPECT_GT(ed->st.modifiedCount, 0);
    EXPECT_EQ(checkStructure(*ed), "");
  }
}

TEST_F(PointListTest, AFeatureLeftWithOnePointIsRemoved) {
  useMap({S(4), P(100, 100), P(200, 100), S(9), P(400, 400), P(500, 400), S(0)}, {"A", "B", "Labels follow"});
  // Position 6 is the second of the two points of B. Without it a single point would be left, so
  // that point, the start at 4 and the name go too.
  ed->st.currentPoint = 6;
  deletePoint(*ed);
  EXPECT_EQ(points(), (Points{S(4), P(100, 100), P(200, 100), S(0)}));
  EXPECT_EQ(names(), (Names{"A", "Labels follow"}));
  EXPECT_EQ(checkStructure(*ed), "");
}

TEST_F(PointListTest, EditNewOnANewMapMakesStartPointAndMarker) {
  useMap({S(0)}, {"Labels follow"});
  ed->st.currentPoint = 1;
  cursorAt(250, 150);
  // The start and a first point at the cursor are inserted ahead of the marker, and the name goes
  // in ahead of the marker's name. The new point becomes current: position 2, after the start at
  // 1.
  ASSERT_TRUE(beginFeature(*ed, "FIRST", 10));
  EXPECT_EQ(points(), (Points{S(10), P(250, 150), S(0)}));
  EXPECT_EQ(names(), (Names{"FIRST", "Labels follow"}));
  EXPECT_EQ(ed->st.currentPoint, 2);
  EXPECT_EQ(ed->st.currentFeature, 1);
  // The second feature also goes before the label marker.
  cursorAt(260, 160);
  ASSERT_TRUE(beginFeature(*ed, "SECOND", 4));
  EXPECT_EQ(points(), (Points{S(10), P(250, 150), S(4), P(260, 160), S(0)}));
  EXPECT_EQ(names(), (Names{"FIRST", "SECOND", "Labels follow"}));
  EXPECT_EQ(ed->st.currentFeature, 2);
  EXPECT_EQ(checkStructure(*ed), "");
  // At X = 0 nothing is made.
  cursorAt(0, 160);
  EXPECT_FALSE(beginFeature(*ed, "THIRD", 4));
  EXPECT_EQ(points().size(), 5u);
}

TEST_F(PointListTest, BeginFeatureStopsAtTheFeatureNameCapacity) {
  Points pts;
  Names nm;
  // The marker uses a name as well, so one feature fewer than the capacity fills the name list.
  for (int k = 1; k < editorMapCapacity.featureNames; ++k) {
    pts.push_back(S(4));
    pts.push_back(P(100, k));
    nm.push_back("F");
  }
  pts.push_back(S(0));
  nm.push_back("Labels follow");
  useMap(pts, nm);
  cursorAt(300, 300);
  EXPECT_FALSE(beginFeature(*ed, "ONE TOO MANY", 4));
  EXPECT_EQ(ed->map.featureCount(), editorMapCapacity.featureNames);
  EXPECT_EQ(checkStructure(*ed), "");
}

TEST_F(PointListTest, SplitLeavesThePointAtTheEndOfOnePartAndTheStartOfTheOther) {
  useMap(twoFeatures, twoNames);
  ed->st.currentPoint = 3;
  // Splitting at 200, 100 inserts two entries, a new start and a copy of the point, and repeats
  // the name, so that names and starts still match one for one.
  splitFeature(*ed);
  EXPECT_EQ(points(), (Points{S(4), P(100, 100), P(200, 100), S(14), P(200, 100), P(300, 100), S(9), P(400, 400), S(0)}));
  EXPECT_EQ(names(), (Names{"Road", "Road", "Dot", "Labels follow"}));
  EXPECT_EQ(ed->st.currentFeature, featureOrdinalAt(ed->map, ed->st.currentPoint));
  EXPECT_EQ(checkStructure(*ed), "");
  // At either end of a feature there is nothing to split.
  for (int at : {2, 6, 8}) {
    // After the first split, 2 is the first point of the first part, 6 the last point of the
    // second, and 8 the one point of the blue feature.
    Points before = points();
    ed->st.currentPoint = at;
    splitFeature(*ed);
    EXPECT_EQ(points(), before) << at;
  }
}

TEST_F(PointListTest, KillFeatureRemovesItsEntriesAndName) {
  useMap(twoFeatures, twoNames);
  ed->st.currentPoint = 3;
  // Entries 1 to 4 go with the name Road. The blue start moves from 5 to 1, and its point, now at
  // 2, becomes current.
  killFeature(*ed);
  EXPECT_EQ(points(), (Points{S(9), P(400, 400), S(0)}));
  EXPECT_EQ(names(), (Names{"Dot", "Labels follow"}));
  EXPECT_EQ(ed->st.currentPoint, 2);
  EXPECT_EQ(checkStructure(*ed), "");
}

TEST_F(PointListTest, NextPreviousAndStepStayOnValidPoints) {
  useMap(twoFeatures, twoNames);
  struct Step {
    void (*op)(Editor&);
    int current, feature;
  };
  // The steps form one chain, each starting where the one before ended. From 6 neither the next
  // feature nor the next point moves on, since the marker follows; a step back passes over the
  // start at 5 and reaches 4; at 2 a step back stays, since nothing but the start lies before it.
  const Step steps[] = {
      {[](Editor& e) { nextFeature(e); }, 6, 2},      {[](Editor& e) { nextFeature(e); }, 6, 2},
      {[](Editor& e) { stepPoint(e, 1); }, 6, 2},     {[](Editor& e) { stepPoint(e, -1); }, 4, 1},
      {[](Editor& e) { previousFeature(e); }, 2, 1},  {[](Editor& e) { stepPoint(e, -1); }, 2, 1},
      {[](Editor& e) { stepPoint(e, 1); }, 3, 1},
  };
  int k = 0;
  for (const Step& s : steps) {
    s.op(*ed);
    EXPECT_EQ(ed->st.currentPoint, s.current) << "step " << k;
    EXPECT_EQ(ed->st.currentFeature, s.feature) << "step " << k;
    ++k;
  }
}

TEST_F(PointListTest, NearestPointPicksTheEarliestAndCtrlEnterTheNext) {
  // A junction: the end of "A" and the start of "B" are the same dot.
  useMap({S(4), P(100, 100), P(200, 200), S(7), P(200, 200), P(300, 100), S(0)}, {"A", "B", "Labels follow"});
  cursorAt(201, 199);
  // Both dots at 200, 200 are equally far from the cursor, and the tie goes to the lower position,
  // 3 rather than 5.
  findNearestPoint(*ed, 0, 1);
  EXPECT_EQ(ed->st.currentPoint, 3);
  EXPECT_EQ(ed->st.currentFeature, 1);
  // The cursor is moved onto the point found: Y = 200 is 2 degrees below the origin at 40.0, with
  // 100 units to a degree.
  EXPECT_NEAR(ed->view.cursorLat, 40.0 - 200 / 100.0, 1e-6);
  // The search goes on from position 4, the start of B. It is given the feature ordinal reached so
  // far, so that passing this start makes it 2.
  findNearestPoint(*ed, ed->st.currentFeature, ed->st.currentPoint + 1);
  EXPECT_EQ(ed->st.currentPoint, 5);
  EXPECT_EQ(ed->st.currentFeature, 2);
  // The search never goes past the label marker.
  cursorAt(310, 110);
  findNearestPoint(*ed, 0, 1);
  EXPECT_EQ(ed->st.currentPoint, 6);
}

TEST_F(PointListTest, LabelsAreFoundNearTheCursorDeletedAndMoved) {
  useMap(twoFeatures, twoNames);
  ed->map.file.labels = {{"Hill", 39.0f, 76.0f, 16.0f}, {"Lake", 38.0f, 75.0f, 4.0f}};
  ed->view.cursorLat = 38.004;  // within DisplayRange / 1000 = 0.008 degrees
  ed->view.cursorLon = 74.995;
  findLabelNearCursor(*ed);
  EXPECT_EQ(ed->st.selectedLabel, 2);
  EXPECT_EQ(ed->st.lastCommand, "S");  // its range is below the view's: all labels shown
  startLabelMove(*ed);
  EXPECT_TRUE(ed->st.labelMoveMode);
  // The label goes where the cursor is when the move is completed, not where it was when the move
  // began. Starting the move does not count as a modification.
  ed->view.cursorLat = 37.5;
  moveSelectedLabel(*ed);
  EXPECT_FALSE(ed->st.labelMoveMode);
  EXPECT_FLOAT_EQ(ed->map.file.labels[1].lat, 37.5f);
  EXPECT_EQ(ed->st.modifiedCount, 1);
  ed->view.cursorLat = 39.0;
  ed->view.cursorLon = 76.0;
  findLabelNearCursor(*ed);
  deleteLabel(*ed);
  ASSERT_EQ(ed->map.file.labels.size(), 1u);
  EXPECT_EQ(ed->map.file.labels[0].name, "Lake");
  EXPECT_EQ(ed->st.modifiedCount, 2);
  // Far from every label nothing is selected, and K deletes nothing.
  ed->view.cursorLat = 30.0;
  findLabelNearCursor(*ed);
  deleteLabel(*ed);
  EXPECT_EQ(ed->map.file.labels.size(), 1u);
}

TEST_F(PointListTest, ClearSinglePointsRemovesEmptyAndOnePointFeaturesOnly) {
  useMap({S(4), P(1, 1), P(2, 2), S(6), P(3, 3), P(4, 4), S(0)}, {"A", "B", "Labels follow"});
  EXPECT_EQ(clearSinglePoints(*ed), 0);
  EXPECT_EQ(ed->st.modifiedCount, 0);
  // An empty feature before the marker goes; the marker and its name stay.
  useMap({S(4), P(1, 1), P(2, 2), S(6), S(0)}, {"A", "Empty", "Labels follow"});
  // The marker is a start entry without points too, and must not be taken for an empty feature.
  EXPECT_EQ(clearSinglePoints(*ed), 1);
  EXPECT_EQ(points(), (Points{S(4), P(1, 1), P(2, 2), S(0)}));
  EXPECT_EQ(names(), (Names{"A", "Labels follow"}));
  EXPECT_EQ(checkStructure(*ed), "");
}

}  // namespace
