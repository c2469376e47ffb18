// A tty device: /dev/ttyUSB0, /dev/ttyS0, /dev/rfcomm0, or the slave of a pseudo-terminal.
//
// The port is opened non-blocking and without becoming the controlling terminal, and set raw
// (no echo, no line editing, no CR/LF translation, no XON/XOFF), at the asked speed with 8 data
// bits, no parity and 1 stop bit, or 7 data bits and even parity, with CLOCAL (carrier detect is
// ignored) and without RTS/CTS flow control: nothing here ever waits on CTS, DSR or DCD.
// VMIN = VTIME = 0, so a read with nothing waiting returns at once.
//
// DTR and RTS are set and cleared with TIOCMBIS/TIOCMBIC and DSR is read with TIOCMGET (single-
// port GPS switching and the DF switch use them). A pseudo-terminal has no modem lines: those
// calls fail there and are ignored, and dsr() then keeps its last reading (true at the start).
//
// A USB adapter that is pulled out leaves the open descriptor hung up (poll() says POLLHUP or
// POLLERR, reads give EIO). The port then closes, reports once, and tries to open the path again
// every 5 s; the lines DTR/RTS are set again as they were when it comes back. Writes while the
// device is away are dropped.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Clock.h"
#include "platform/SerialBackends.h"

namespace serial {
namespace {

bool speedFor(int baud, speed_t& out) {
  switch (baud) {
    case 110: out = B110; return true;
    case 150: out = B150; return true;
    case 300: out = B300; return true;
    case 600: out = B600; return true;
    case 1200: out = B1200; return true;
    case 2400: out = B2400; return true;
    case 4800: out = B4800; return true;
    case 9600: out = B9600; return true;
    case 19200: out = B19200; return true;
    case 38400: out = B38400; return true;
    case 57600: out = B57600; return true;
    case 115200: out = B115200; return true;
    case 230400: out = B230400; return true;
    default: return false;
  }
}

class TtyPort : public BufferedPort {
 public:
  TtyPort(const std::string& path, const PortSettings& settings, const Clock& clock)
      : clock_(clock), settings_(settings) {
    device_ = path;
    open();
  }
  ~TtyPort() override { close(); }

  void poll() override {
    if (fd_ < 0) {
      if (clock_.elapsed() - lastAttempt_ >= kRetrySeconds) open();
      if (fd_ < 0) return;
    }
    struct pollfd pfd{fd_, POLLIN, 0};
    int pr = ::poll(&pfd, 1, 0);
    if (pr > 0 && (pfd.revents & POLLIN)) readAll();
    // What was waiting has been read; a hung-up line is then closed and retried.
    if (fd_ >= 0 && pr > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      lost("device gone");
      return;
    }
    flush();
  }

  void write(std::string_view data) override {
    if (fd_ < 0) return;
    if (out_.size() + data.size() > kMaxOutput) {
      report("output overflow, " + std::to_string(data.size()) + " bytes dropped");
      return;
    }
    out_.append(data);
    flush();
  }

  void setDtr(bool on) override {
    dtr_ = on;
    applyLine(TIOCM_DTR, on);
  }
  void setRts(bool on) override {
    rts_ = on;
    applyLine(TIOCM_RTS, on);
  }
  bool dsr() override {
    if (fd_ >= 0) {
      int bits = 0;
      if (::ioctl(fd_, TIOCMGET, &bits) == 0) dsr_ = (bits & TIOCM_DSR) != 0;
    }
    return dsr_;
  }
  bool connected() const override { return fd_ >= 0; }
  int waitFd(short& events) const override {
    events = static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT));
    return fd_;
  }

 private:
  void open() {
    lastAttempt_ = clock_.elapsed();
    int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      fail(std::string("cannot open: ") + std::strerror(errno));
      return;
    }
    struct termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
      fail(std::string("not a serial port: ") + std::strerror(errno));
      ::close(fd);
      return;
    }
    if (!ttySettings(settings_, tio)) report("speed " + std::to_string(settings_.baud) + " not supported, using 4800");
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
      fail(std::string("cannot set the line: ") + std::strerror(errno));
      ::close(fd);
      return;
    }
    fd_ = fd;
    failing_ = false;
    out_.clear();
    if (dtrSet_) applyLine(TIOCM_DTR, dtr_);
    if (rtsSet_) applyLine(TIOCM_RTS, rts_);
  }

  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    out_.clear();
  }

  // One report per failure: the attempts that follow stay quiet until the device is back.
  void fail(const std::string& what) {
    if (!failing_) report(what);
    failing_ = true;
  }

  void lost(const std::string& what) {
    close();
    lastAttempt_ = clock_.elapsed();
    fail(what);
  }

  void readAll() {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        deliver(std::string_view(buf, static_cast<std::size_t>(n)), clock_.elapsed());
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) lost(std::string("read: ") + std::strerror(errno));
      return;
    }
  }

  void flush() {
    while (fd_ >= 0 && !out_.empty()) {
      ssize_t n = ::write(fd_, out_.data(), out_.size());
      if (n > 0) {
        out_.erase(0, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest on the next poll
      lost(std::string("write: ") + std::strerror(errno));
      return;
    }
  }

  void applyLine(int bit, bool on) {
    (bit == TIOCM_DTR ? dtrSet_ : rtsSet_) = true;
    if (fd_ < 0) return;
    int bits = bit;
    (void)::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits);  // fails on a pseudo-terminal: no lines
  }

  const Clock& clock_;
  PortSettings settings_;
  int fd_ = -1;
  double lastAttempt_ = 0.0;
  std::string out_;
  bool dtr_ = false, rts_ = false, dtrSet_ = false, rtsSet_ = false, dsr_ = true;
  bool failing_ = false;
};

}  // namespace

bool ttySettings(const PortSettings& settings, struct termios& tio) {
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  if (settings.dataBits == 7 || settings.parity == 'E' || settings.parity == 'e')
    tio.c_cflag |= CS7 | PARENB;  // the one digitizer setting: 7 bits, even parity
  else
    tio.c_cflag |= CS8;
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  speed_t sp = B4800;
  bool known = speedFor(settings.baud, sp);
  ::cfsetispeed(&tio, sp);
  ::cfsetospeed(&tio, sp);
  return known;
}

std::unique_ptr<SerialPort> makeTtyPort(const std::string& path, const PortSettings& settings,
                                        const Clock& clock) {
  return std::make_unique<TtyPort>(path, settings, clock);
}

}  // namespace serial
