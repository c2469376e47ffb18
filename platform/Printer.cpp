// The printer.
//
// PRINTER= in the ports file names where printed lines go:
//   (nothing)        the file PRINTER.TXT in the installation directory;
//   |lp -d office    a command that reads the lines on its standard input; the pipe stays open
//                    for the whole print job (endJob() closes it, so lp prints one job, not one
//                    job a line);
//   /dev/usb/lp0     a device or a file by its path, opened for appending for every line
//                    (non-blocking, so a printer that is off gives a device fault, not a hang);
//   OUT\PRN.TXT      a name without a leading "/" is a file below the installation directory.
// Lines end in CR LF, as a printer expects; a command gets plain LF.
#include "platform/Printer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"

Printer::~Printer() { endJob(); }

void Printer::configure(const Files* files, std::string target) {
  endJob();
  files_ = files;
  while (!target.empty() && (target.back() == ' ' || target.back() == '\t')) target.pop_back();
  while (!target.empty() && (target.front() == ' ' || target.front() == '\t')) target.erase(0, 1);
  target_ = std::move(target);
}

bool Printer::endJob() {
  if (!pipe_) return true;
  int rc = ::pclose(pipe_);
  pipe_ = nullptr;
  return rc == 0;
}

bool Printer::printLine(std::string_view line) {
  if (target_.empty()) return files_ && files_->appendLine("PRINTER.TXT", line);

  if (target_[0] == '|') {
    if (!pipe_) {
      std::string cmd = target_.substr(1);
      if (cmd.find_first_not_of(" \t") == std::string::npos) return false;
      // A command that ends early must give a write error, not end the program.
      ::signal(SIGPIPE, SIG_IGN);
      pipe_ = ::popen(cmd.c_str(), "w");
      if (!pipe_) return false;
    }
    std::string data(line);
    data += '\n';
    bool ok = std::fwrite(data.data(), 1, data.size(), pipe_) == data.size() && std::fflush(pipe_) == 0;
    if (!ok) {
      ::pclose(pipe_);
      pipe_ = nullptr;
    }
    return ok;
  }

  if (target_[0] != '/') return files_ && files_->appendLine(target_, line);

  int fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::string data(line);
  data += "\r\n";
  const char* p = data.data();
  std::size_t left = data.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;  // includes EAGAIN: the printer is not taking data
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}
