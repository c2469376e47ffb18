// The tables as text files for --dump-state: stations.txt, latest.txt, headers.txt, traffic.txt
// and track.txt in `dir`, one record per line exactly as held (80 columns, trailing blanks kept).
#pragma once

#include <string>

struct Station;

void writeStateDump(const Station& st, const std::string& dir);
