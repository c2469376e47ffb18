/*
 * Writes the map's tables and the editor's state as five text files in one directory, which is
 * created when absent. All five streams are opened first, filled in turn and judged together at
 * the end, so trouble with one does not keep the others from being written.
 */
#include "editor/StateDump.h"

#include <filesystem>
#include <fstream>

#include "editor/Editor.h"
#include "mapfile/NumberText.h"

bool writeEditorDump(const Editor& ed, const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code keeps this from throwing; if the directory cannot be made, the opens below fail
  // and the result is false.
  fs::create_directories(dir, ec);
  const MapFile& f = ed.map.file;
  // Binary mode keeps line ends as a bare LF on every platform.
  auto open = [&](const char* name) { return std::ofstream(fs::path(dir) / name, std::ios::binary); };
  std::ofstream header = open("header.txt"), points = open("points.txt"), names = open("names.txt"),
                labels = open("labels.txt"), state = open("editor.txt");
  for (int line = 1; line <= 7; ++line)
    header << numberText(f.header.value(line)) << "," << f.header.comments[static_cast<std::size_t>(line - 1)] << "\n";
  header << f.description << "\n";
  for (const MapPoint& p : f.points) points << p.x << "," << p.y << "\n";
  for (const std::string& n : f.featureNames) names << n << "\n";
  for (const MapLabel& l : f.labels)
    labels << l.name << "," << numberText(l.lat, NumberForm::Text) << "," << numberText(l.lon, NumberForm::Text) << ","
           << numberText(l.range, NumberForm::Text) << "\n";
  const EditorState& st = ed.st;
  // A track of -1 means none is loaded, while 0 is a loaded but empty one.
  state << "fileName " << ed.map.fileName << "\n"
        << "mapsDirectory " << ed.map.mapsDirectory << "\n"
        << "currentPoint " << st.currentPoint << "\n"
        << "currentFeature " << st.currentFeature << "\n"
        << "modifiedCount " << st.modifiedCount << "\n"
        << "saveFormat " << static_cast<int>(st.saveFormat) << "\n"
        << "editorPage " << st.editorPage << "\n"
        << "displayRange " << numberText(ed.view.displayRange, NumberForm::Text) << "\n"
        << "cursor " << numberText(ed.view.cursorLat, NumberForm::Text) << " "
        << numberText(ed.view.cursorLon, NumberForm::Text) << "\n"
        << "errorCount " << st.errorCount << "\n"
        << "track " << (ed.view.trackLoaded ? static_cast<int>(ed.view.track.size()) : -1) << "\n"
        << "quit " << (st.quit ? 1 : 0) << "\n";
  return static_cast<bool>(header && points && names && labels && state);
}
