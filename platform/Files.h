// Files below one installation directory.
//
// The programs name files the DOS way ("\CFIG790.APR", "SYSTEM\CHARS.SYS", "c:\APRS\MAPS\X.MAP").
// resolve() maps such a name to a path below the installation directory: a drive letter and a
// leading "\APRS\" are dropped, backslashes become slashes, and each component is matched to an
// existing entry without regard to case (a missing one keeps the case given). A name that would
// leave the directory ("..", an absolute path elsewhere) is refused, unless it is one the
// operator wrote into their own file (NameFrom::OperatorFile, the entries of a map list): its
// relative ".." steps are then taken from the installation directory as the program's working
// directory, as they were meant.
//
// Text files are written with CR LF and read with either ending. writeLines() writes a temporary
// file and renames it over the old one, so a crash never leaves half a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Files {
 public:
  // Where a name comes from: from outside (heard on the air, typed at a prompt; kept inside the
  // installation directory) or from the operator's own file.
  enum class NameFrom { Outside, OperatorFile };

  explicit Files(std::filesystem::path root = std::filesystem::current_path());
  const std::filesystem::path& root() const { return root_; }

  // Empty optional when the name is refused (it leaves the installation directory).
  std::optional<std::filesystem::path> resolve(std::string_view dosName, NameFrom from = NameFrom::Outside) const;
  bool exists(std::string_view dosName, NameFrom from = NameFrom::Outside) const;
  // Lines without their CR/LF; nullopt when the file cannot be read.
  std::optional<std::vector<std::string>> readLines(std::string_view dosName) const;
  std::optional<std::string> readAll(std::string_view dosName, NameFrom from = NameFrom::Outside) const;
  // Atomic replace; false on failure (the old file is then untouched).
  bool writeLines(std::string_view dosName, const std::vector<std::string>& lines) const;
  bool writeAll(std::string_view dosName, std::string_view data) const;
  bool appendLine(std::string_view dosName, std::string_view line) const;
  bool remove(std::string_view dosName) const;
  bool rename(std::string_view from, std::string_view to) const;
  bool makeDirectory(std::string_view dosName) const;
  // Names (not paths) in a directory matching a DOS pattern such as "*.MAP", sorted.
  std::vector<std::string> list(std::string_view dosDirectory, std::string_view pattern) const;

  // A name component that came from outside (a callsign, a typed name): only letters, digits,
  // "-", "_" and "." stay, no leading dots, at most `maxLen` characters; never empty ("_").
  static std::string safeComponent(std::string_view outside, std::size_t maxLen = 64);

 private:
  std::filesystem::path root_;
};
