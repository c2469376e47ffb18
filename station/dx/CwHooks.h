// Morse announcements (DX announce mode): new status texts and grid squares are sounded.
#pragma once

#include <string>

struct Station;

void sendCw(Station& st, const std::string& text);
