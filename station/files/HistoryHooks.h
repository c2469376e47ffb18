// The track-history writer: writes TrackMemory lines 1..trackCount to the history file.
#pragma once

struct Station;

void writeTrackHistory(Station& st, bool forced);
