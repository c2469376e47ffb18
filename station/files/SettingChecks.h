// What a setting typed at the SETUP and CONTROLS menus may hold. Each check is made before the
// value is stored: a value outside its range is refused (the old value stays and the operator is
// told why), except where the nearest sound value serves as well (power, duty cycle, sector),
// which is then taken instead.
#pragma once

#include <string>
#include <string_view>

// A typed answer that is a number as a whole ("-5", "2.5", "+3"); false for an empty answer,
// for text ("EST", "5 W") and for anything not finite.
bool typedNumber(std::string_view answer, float& out);

// One refused answer: the text shown ("" when the value was taken).
struct SettingCheck {
  bool accepted = false;
  float value = 0.0f;   // the value to store when accepted
  std::string refusal;  // why not, when refused
};

// The time zone: a number strictly between -12 and 12 (as the file reader takes it).
SettingCheck checkTimeZone(std::string_view answer);
// The magnetic variation: whole degrees (rounded down) from -180 to 180.
SettingCheck checkMagneticVariation(std::string_view answer);
// The average ground level: feet from -1500 to 30000.
SettingCheck checkGroundLevel(std::string_view answer);
// The redraw period: seconds from 1 to 86400 (a period of 0 would redraw at every pass).
SettingCheck checkRedrawPeriod(std::string_view answer);
// The CW speed: words per minute from 5 to 60.
SettingCheck checkCwSpeed(std::string_view answer);
// The screen-mode test: only the graphics modes 2, 8 and 9.
SettingCheck checkScreenTestMode(std::string_view answer);
// The network-control check value: a whole number from 0 (accept no such message) to 998001
// (the largest product of two three-digit numbers).
SettingCheck checkNetControlValue(std::string_view answer);

// Meteor scatter. The beam heading wraps at 360 (370 is 10, -90 is 270) and gives one character
// per ten degrees: "0".."9", then "A".."Z".
char beamCharacter(float heading);
// The power character: "0" + the whole part of the square root of (watts / 100), kept to
// "1".."9" (no power and nonsense give "1").
char powerCharacter(float watts);
// The transmit duty cycle in percent, kept to 0..100.
float clampDutyCycle(float percent);
// The transmit sector, kept to 1 (NE) .. 4 (NW).
int clampSector(float sector);
// The sector a station faces from its own record (position from column 19): the two-digit
// latitude and three-digit west longitude, compared as text against 38 and 095.
int defaultSector(std::string_view ownRecord);

