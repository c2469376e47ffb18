// The files of the script: and replay: ports, read as a stream one line at a time.
//
// Only a regular file is taken: a device or a pipe (/dev/urandom, a FIFO) may never end or may
// block the program, so it is refused with a message. The file is opened without waiting
// (O_NONBLOCK, so a FIFO cannot hold the open up) and checked on the descriptor itself. A line is
// at most kMaxFileLine bytes: the rest of a longer one is skipped up to its end, and counted.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SerialBackends.h"

namespace serial {

namespace {

// Opens with `flags` and keeps the descriptor only when it is a regular file.
int openRegular(const std::filesystem::path& path, int flags, std::string& why) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A pipe nobody reads refuses a writer outright; it is told as what it is.
    struct stat sb{};
    why = ::stat(path.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode) ? "not a regular file" : std::strerror(errno);
    return -1;
  }
  struct stat sb{};
  if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return -1;
  }
  return fd;
}

}  // namespace

LineFile::~LineFile() { close(); }

void LineFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  rewind();
}

bool LineFile::open(const std::filesystem::path& path, std::string& why) {
  close();
  fd_ = openRegular(path, O_RDONLY, why);
  rewind();
  return fd_ >= 0;
}

void LineFile::rewind() {
  if (fd_ >= 0) ::lseek(fd_, 0, SEEK_SET);
  pos_ = len_ = 0;
  end_ = fd_ < 0;
}

bool LineFile::fill() {
  if (end_) return false;
  ssize_t n;
  do {
    n = ::read(fd_, buf_, sizeof buf_);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    end_ = true;
    return false;
  }
  pos_ = 0;
  len_ = static_cast<std::size_t>(n);
  return true;
}

bool LineFile::next(std::string& line) {
  line.clear();
  bool any = false, cut = false;
  for (;;) {
    if (pos_ == len_ && !fill()) break;
    any = true;
    char c = buf_[pos_++];
    if (c == '\n') break;
    if (line.size() < kMaxFileLine) {
      line += c;
    } else {
      cut = true;
    }
  }
  if (!any) return false;
  if (cut) ++cutLines_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::FILE* openOutputFile(const std::filesystem::path& path, std::string& why) {
  int fd = openRegular(path, O_WRONLY | O_CREAT, why);
  if (fd < 0) return nullptr;
  if (::ftruncate(fd, 0) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "w");
  if (!f) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return f;
}

}  // namespace serial
