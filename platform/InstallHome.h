// Where a program's installation directory is, and how a new one is made from the installed tree.
//
// Run from a shell, a program works in the working directory (or the one given). Installed with
// `cmake --install` or the package, the shipped files (SYSTEM, MAPS, MAPLISTS, README) lie in
// PREFIX/share/trelvane; a program started from the desktop menu has no sensible working
// directory and uses the operator's data directory, $XDG_DATA_HOME/trelvane (by default
// ~/.local/share/trelvane), filled from the installed tree. Filling copies only the files that
// are missing: what the operator changed or wrote is never replaced by a later install.
#pragma once

#include <filesystem>
#include <string>

// The installed tree: PREFIX/share/trelvane beside the running program's PREFIX/bin, or the
// prefix the program was built for; empty when neither holds one.
std::filesystem::path installedTree();

// $XDG_DATA_HOME/trelvane when that is an absolute path, else $HOME/.local/share/trelvane; empty
// when neither variable helps.
std::filesystem::path desktopHome();

// Makes `home` (and its parents) and copies into it every file of `tree` it lacks, keeping the
// folders; files already there are left as they are. Symbolic links and special files in the tree
// are skipped. False with `error` in words when the directory cannot be made or a copy fails.
bool fillHome(const std::filesystem::path& home, const std::filesystem::path& tree, std::string& error);

// The installation directory for the command line's choice: `dir` when given (filled from the
// installed tree when `fill` is set), the desktop home for `desktop`, else the working directory
// (returned empty, as the platform takes it). `note` tells when there was no installed tree to
// fill from. False with `error` when a directory cannot be made or filled.
bool chooseHome(const std::string& dir, bool fill, bool desktop, std::string& home, std::string& note,
                std::string& error);
