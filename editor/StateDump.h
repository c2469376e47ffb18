// The editor's tables as text, for scenario runs (--dump-state DIR):
//   header.txt  the seven header lines as a Normal file writes them, then the description
//   points.txt  one entry a line, "X,Y" (a feature start has X = 0 and its colour as Y)
//   names.txt   one feature name a line, in list order
//   labels.txt  one label a line: name, latitude, longitude, range (full precision)
//   editor.txt  the editor's own state, "name value" a line
#pragma once

#include <string>

struct Editor;

bool writeEditorDump(const Editor& ed, const std::string& dir);
