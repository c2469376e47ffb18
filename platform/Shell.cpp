/*
 * Forks a child that replaces itself with the user's shell in the given directory, while the
 * parent blocks until it ends.
 */
#include "platform/Shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

bool runShell(const std::filesystem::path& dir) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
  const char* shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // _exit skips the exit handlers and buffered output copied from the parent.
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execl(shell, shell, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}
