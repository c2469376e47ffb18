// The operating system's command shell, started from the program and returned from.
#pragma once

#include <filesystem>

// Runs the user's shell ($SHELL, else /bin/sh) in `dir` on the terminal the program was started
// from and waits until it ends. False (nothing run) when there is no such terminal.
bool runShell(const std::filesystem::path& dir);
