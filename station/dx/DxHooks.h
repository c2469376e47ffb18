// DX-cluster spot reader: in DX mode every report is offered to it (from the position step).
#pragma once

#include <string>

struct Station;

// info: the information field; q: the report kind; line: the whole packet line; sender: the
// source (9 characters); comment and row as the spot list keeps them. Fills positionLine when a
// position was derived (the caller then applies it) and returns true in that case.
bool processClusterLine(Station& st, const std::string& info, const std::string& q,
                        const std::string& line, const std::string& sender, const std::string& comment,
                        int row, std::string& positionLine);
