// What the SETUP and CONTROLS menus share: the notice left on the message line when a menu closes
// and the asking and checking of a typed value.
#pragma once

#include <string>

struct Station;
struct SettingCheck;

// Shown on the message line as the menu closes (an empty text clears it); `keepLine` leaves the
// line as an entry wrote it.
struct MenuNotice {
  std::string text;
  int colour = 0;
  bool keepLine = false;
};

// One question in the yellow box; the answer trimmed and upper-cased ("" for ENTER).
std::string askSetting(Station& st, const std::string& text, float value);
// Stores an accepted value; a refused one leaves `setting` and becomes the notice. True when stored.
bool applyCheck(const SettingCheck& c, float& setting, MenuNotice& notice);
// The status and control lines drawn again with the settings now in force, then the notice on
// the message line (with an alert for a refusal).
void closeMenu(Station& st, const MenuNotice& notice);
