// The TNC terminal mode, entered when the TNC prints a connect notice ("*** CON...").
#pragma once

#include <string>

struct Station;

void tncTerminal(Station& st, const std::string& device, const std::string& text);
