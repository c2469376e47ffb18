// Helpers shared by the list-page files (not for other subsystems).
#pragma once

#include <string>

#include "platform/Text.h"

struct Station;

namespace lists {

inline constexpr int kFirstListRow = 6;
inline constexpr int kLastListRow = 22;
inline constexpr const char* kCursorNotice = " Move cursor down and hit ENTER for more options. ";
inline constexpr const char* kMenuLine =
    " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ";

// clearScreen, CurrentPage := name, the band (0, 0)-(639, 2.3 c) in `colour`.
void pageFrame(Station& st, const std::string& name, int colour);
// The POSITS frame and headings (also POSITS-J); returns the page colour.
int positsFrame(Station& st, const std::string& name);
// Prints the POSITS records from..to at rows startRow.. and the blank line after the last one
// in use; stops at row 22.
void printPositsRows(Station& st, int from, int to, int startRow);
// Prints the LATEST lines the same way.
void printLatestRows(Station& st, int from, int to, int startRow);
// The text of a list line for the screen: exactly 80 characters.
inline std::string row80(const Record80& r) { return r.str(); }
// A text without control characters, for a printer or a file.
std::string printable(std::string s);

}  // namespace lists

// Rows of the hooked display for the LatestList line named `name` (latest text, path, hours).
void showLatestRows(Station& st, const std::string& name, int colour);
