// tcp:HOST:PORT — a serial line carried over a TCP stream (ser2net, a terminal server, a TNC
// that speaks TCP, or a test's listener). HOST may be a name, an IPv4 address or "[v6 address]".
//
// Nothing here waits: the name is looked up with getaddrinfo_a in the background, the connect is
// non-blocking and its outcome is picked up by later polls. A refused or failed connect, or a peer
// that closes the stream, is reported once and tried again every 5 s, for as long as the program
// runs; the attempts that fail after it are not reported again until a connection has succeeded. Writes
// while there is no connection are dropped (as bytes sent to an unplugged line are); a peer that
// reads too slowly gets its bytes held up to a limit. TCP_NODELAY is set: the traffic is small
// interactive chunks, and the other end is usually a serial line that wants them now. A peer that
// goes silent without closing the stream is given up within about 4 s (keep-alive probes and a
// limit on unacknowledged bytes), so a lost TNC is seen as lost, not as a quiet channel.
//
// A connect that hangs is given up after 10 s of real time, whatever the program's clock says:
// the handshake runs at the network's pace, and a simulated clock (--clock) can pass 10 s in a
// few milliseconds. Closing sends what is still held and reads away what the peer sent last, so
// the close is an orderly end of the stream (unread input would make it a reset, which can
// throw away the last bytes written).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/Clock.h"
#include "platform/SerialBackends.h"

namespace serial {
namespace {

// Real seconds a connect may take before it is given up.
constexpr double kConnectSeconds = 2 * kRetrySeconds;

double realSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class TcpPort : public BufferedPort {
 public:
  TcpPort(const std::string& device, const Clock& clock) : clock_(clock) {
    device_ = device;
    std::string rest = device.substr(4);  // after "tcp:"
    std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon + 1 >= rest.size()) {
      report("not tcp:HOST:PORT");
      bad_ = true;
      return;
    }
    host_ = rest.substr(0, colon);
    service_ = rest.substr(colon + 1);
    if (host_.size() >= 2 && host_.front() == '[' && host_.back() == ']') host_ = host_.substr(1, host_.size() - 2);
    if (host_.empty()) host_ = "localhost";
    start();
  }

  ~TcpPort() override {
    if (state_ == State::Connected) {
      flush();
      if (fd_ >= 0) {
        ::shutdown(fd_, SHUT_WR);
        char buf[4096];
        while (::recv(fd_, buf, sizeof buf, MSG_DONTWAIT) > 0) {
        }
      }
    }
    closeSocket();
    cancelLookup();
  }

  void poll() override {
    if (bad_) return;
    switch (state_) {
      case State::Waiting:
        if (clock_.elapsed() - lastAttempt_ >= kRetrySeconds) start();
        break;
      case State::Resolving:
        checkLookup();
        break;
      case State::Connecting:
        checkConnect();
        break;
      case State::Connected:
        receive();
        flush();
        break;
    }
  }

  void write(std::string_view data) override {
    if (state_ != State::Connected) return;
    if (out_.size() + data.size() > kMaxOutput) {
      report("output overflow, " + std::to_string(data.size()) + " bytes dropped");
      return;
    }
    out_.append(data);
    flush();
  }

  bool connected() const override { return state_ == State::Connected; }
  bool connecting() const override { return state_ == State::Resolving || state_ == State::Connecting; }
  int waitFd(short& events) const override {
    events = 0;
    if (state_ == State::Connecting) events = POLLOUT;  // the connect's outcome
    if (state_ == State::Connected) events = static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT));
    return events ? fd_ : -1;
  }

 private:
  enum class State { Waiting, Resolving, Connecting, Connected };

  void start() {
    lastAttempt_ = clock_.elapsed();
    cancelLookup();
    std::memset(&hints_, 0, sizeof hints_);
    hints_.ai_family = AF_UNSPEC;
    hints_.ai_socktype = SOCK_STREAM;
    // An address written as numbers needs no look-up (and no resolver thread).
    hints_.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    struct addrinfo* numeric = nullptr;
    if (::getaddrinfo(host_.c_str(), service_.c_str(), &hints_, &numeric) == 0) {
      connectTo(numeric);
      return;
    }
    hints_.ai_flags = 0;
    std::memset(&request_, 0, sizeof request_);
    request_.ar_name = host_.c_str();
    request_.ar_service = service_.c_str();
    request_.ar_request = &hints_;
    struct gaicb* list[1] = {&request_};
    if (::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) {
      fail("cannot look up " + host_);
      state_ = State::Waiting;
      return;
    }
    lookupActive_ = true;
    state_ = State::Resolving;
    checkLookup();
  }

  void cancelLookup() {
    if (!lookupActive_) return;
    if (::gai_cancel(&request_) == EAI_NOTCANCELED) {
      // Still running in the resolver's thread: wait for it, since it writes into this object.
      const struct gaicb* list[1] = {&request_};
      while (::gai_error(&request_) == EAI_INPROGRESS) ::gai_suspend(list, 1, nullptr);
    }
    if (request_.ar_result) ::freeaddrinfo(request_.ar_result);
    request_.ar_result = nullptr;
    lookupActive_ = false;
  }

  void checkLookup() {
    int rc = ::gai_error(&request_);
    if (rc == EAI_INPROGRESS) return;
    lookupActive_ = false;
    if (rc != 0) {
      if (request_.ar_result) ::freeaddrinfo(request_.ar_result);
      request_.ar_result = nullptr;
      fail(std::string("cannot look up ") + host_ + ": " + ::gai_strerror(rc));
      state_ = State::Waiting;
      return;
    }
    struct addrinfo* res = request_.ar_result;
    request_.ar_result = nullptr;
    connectTo(res);
  }

  // Starts a connect to the first address that takes one; frees the list.
  void connectTo(struct addrinfo* res) {
    bool started = false;
    std::string why = "no address";
    for (struct addrinfo* a = res; a && !started; a = a->ai_next) {
      int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) {
        why = std::strerror(errno);
        continue;
      }
      int rcc = ::connect(fd, a->ai_addr, a->ai_addrlen);
      if (rcc == 0 || errno == EINPROGRESS) {
        fd_ = fd;
        connectStarted_ = realSeconds();
        started = true;
        state_ = State::Connecting;
        if (rcc == 0) connectedNow();
      } else {
        why = std::strerror(errno);
        ::close(fd);
      }
    }
    ::freeaddrinfo(res);
    if (!started) {
      fail("cannot connect: " + why);
      state_ = State::Waiting;
    }
  }

  void checkConnect() {
    struct pollfd pfd{fd_, POLLOUT, 0};
    int pr = ::poll(&pfd, 1, 0);
    if (pr == 0) {
      // A connect that hangs (a host that drops the packets) is given up after the retry time.
      if (realSeconds() - connectStarted_ >= kConnectSeconds) {
        drop("cannot connect: timed out");
      }
      return;
    }
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
      drop(std::string("cannot connect: ") + std::strerror(err));
      return;
    }
    connectedNow();
  }

  void connectedNow() {
    state_ = State::Connected;
    failing_ = false;
    out_.clear();
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    // A peer that vanished without closing (a server that lost power, a cable pulled on the
    // way) is noticed within about 4 s: an idle stream is probed after 2 s of silence, once a
    // second, and given up after two probes unanswered; bytes written and not acknowledged for
    // 4 s end it as well. The kernel's own defaults would take two hours, or a quarter of one.
    int idle = 2, interval = 1, probes = 2;
    unsigned int unacked = 4000;  // ms
    ::setsockopt(fd_, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd_, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd_, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    ::setsockopt(fd_, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacked, sizeof unacked);
  }

  void receive() {
    char buf[4096];
    while (state_ == State::Connected) {
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n > 0) {
        deliver(std::string_view(buf, static_cast<std::size_t>(n)), clock_.elapsed());
        continue;
      }
      if (n == 0) {
        drop("connection closed by the other end");
        return;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) drop(std::string("connection lost: ") + std::strerror(errno));
      return;
    }
  }

  void flush() {
    while (state_ == State::Connected && !out_.empty()) {
      ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
      if (n > 0) {
        out_.erase(0, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      drop(std::string("connection lost: ") + std::strerror(errno));
      return;
    }
  }

  void drop(const std::string& why) {
    closeSocket();
    state_ = State::Waiting;
    // The next attempt comes 5 s after this failure, not after the attempt began.
    lastAttempt_ = clock_.elapsed();
    fail(why);
  }

  void closeSocket() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    out_.clear();
  }

  // One report per failure: the attempts that follow stay quiet until a connection succeeds.
  void fail(const std::string& what) {
    if (!failing_) report(what);
    failing_ = true;
  }

  const Clock& clock_;
  std::string host_, service_;
  bool bad_ = false;
  State state_ = State::Waiting;
  double lastAttempt_ = 0.0;
  double connectStarted_ = 0.0;  // real time
  int fd_ = -1;
  std::string out_;
  struct addrinfo hints_{};
  struct gaicb request_{};
  bool lookupActive_ = false;
  bool failing_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> makeTcpPort(const std::string& device, const Clock& clock) {
  return std::make_unique<TcpPort>(device, clock);
}

}  // namespace serial
