// The editor the fuzz targets share: on the shared platform (keys and sounds of the last input
// gone, the editor's screen mode), holding a small map of two features and a label.
#pragma once

#include "editor/Editor.h"
#include "editor/FileDialogs.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"

inline Platform& fuzzEditorPlatform() {
  Platform& pf = fuzzPlatform();
  while (pf.keyboard.pending()) pf.keyboard.inkey();
  pf.sound->clearLog();
  pf.screen.setMode(9);
  pf.screen.setTextRows(editorRows);
  return pf;
}

inline void loadFuzzMap(Editor& ed) {
  ed.cursorImage = ed.pf.screen.getBlock(0, 0, 8, 6);
  MapFile& f = ed.map.file;
  f = newMap(40.0f, 80.0f, 200.0f);
  f.points = {{0, 4}, {500, 300}, {520, 310}, {540, 300}, {0, 7}, {600, 400}, {0, 0}};
  f.featureNames = {"Road", "Dot", labelMarkerName};
  f.labels = {{"Hill", 38.5f, 77.5f, 8.0f}};
  ed.map.fileName = "\\APRS\\MAPS\\FUZZ.MAP";
  startMapAfresh(ed);
}
