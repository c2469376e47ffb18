// The header rules of a map list, shared by the format's tests and the station's: "DEFAULT" in
// line 1 counts only past the 14th character of its comment; line 4 holds an SSID symbol table
// only after "!APRS1<" with exactly 15 printable symbols.
#pragma once

struct MapListHeaderCase {
  const char* line1;
  const char* line4;
  bool isDefault;
  bool ssid;  // the table "abcdefghijklmno" is taken
};

inline constexpr MapListHeaderCase kMapListHeaderCases[] = {
    {" 39 ,DEFAULT list", " 0 ,", false, false},                       // DEFAULT within the first 14
    {" 39 ,12345678901234DEFAULT", " 0 ,", true, false},              // at character 15
    {" 39 ,1234567890123DEFAULT", " 0 ,", false, false},              // at character 14
    {" 39 ,Centre of view DEFAULT", " 0 ,!APRS1<abcdefghijklmno", true, true},
    {" 39 ,x", " 0 ,!APRS1<abcdefghijklmn", false, false},            // 14 symbols
    {" 39 ,x", " 0 ,!APRS1<abcdefghijklmnop", false, false},          // 16
    {" 39 ,x", " 0 ,!APRS1<abcdefg\x07hijklmn", false, false},        // a control code is no symbol
    {" 39 ,x", " 0 ,!APRS1<abcdefghijklmno", false, true},
    {" 39 ,123456789012345DEFAULT", " 0 ,x", true, false},
};
