// The printer: lines go to the device, file or command named by PRINTER= in the ports file;
// by default to the file "PRINTER.TXT" in the installation directory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class Files;

class Printer {
 public:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  // target: "" (default file), a device or file path, or "|command" (the command's standard input).
  void configure(const Files* files, std::string target);
  // false on failure (the caller reports a device fault).
  bool printLine(std::string_view line);
  const std::string& target() const { return target_; }
  // Ends the current print job: a "|command" printer's pipe is closed, so the command (lp) sends
  // the job; the next line starts a new one. Nothing to do for a device or file.
  bool endJob();

 private:
  const Files* files_ = nullptr;
  std::string target_;
  std::FILE* pipe_ = nullptr;
};
