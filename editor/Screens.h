// The editor's text screens: help, introduction, the map list page and the U notice.
#pragma once

struct Editor;

// The help screen on page 0; `fromMap` adds the "H AGAIN" line and the HELP page mark.
void helpScreen(Editor& ed, bool fromMap);
void introductionScreen(Editor& ed);
// Reads the map list when it has not been read; false when it could not be.
bool readMapListIfNeeded(Editor& ed);
void mapListPage(Editor& ed);
void surveyImportNotice(Editor& ed);
