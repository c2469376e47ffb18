// A TCP listener on 127.0.0.1 for the tests of the network ports: one client at a time, nothing
// blocks; the test calls step() between polls of the port under test.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/PollUntil.h"

class LoopbackServer {
 public:
  LoopbackServer() {
    if (!openListener()) return;
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackServer() {
    dropClient();
    if (filler_ >= 0) ::close(filler_);
    if (listen_ >= 0) ::close(listen_);
  }
  int port() const { return port_; }
  bool hasClient() const { return client_ >= 0; }
  int accepted() const { return accepted_; }

  // Accepts a waiting client and reads what it sent into received().
  void step() {
    if (client_ < 0 && filler_ < 0) {
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0) {
        client_ = fd;
        ++accepted_;
      }
    }
    if (client_ < 0) return;
    char buf[4096];
    for (;;) {
      ssize_t n = ::recv(client_, buf, sizeof buf, 0);
      if (n > 0) {
        received_.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) dropClient();
      return;
    }
  }
  void send(const std::string& data) {
    if (client_ >= 0) (void)::send(client_, data.data(), data.size(), MSG_NOSIGNAL);
  }
  // Everything received from all clients so far.
  const std::string& received() const { return received_; }
  void clearReceived() { received_.clear(); }
  void dropClient() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
  }
  // No more connections: the next connect is refused.
  void stopListening() {
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
    if (filler_ >= 0) ::close(filler_);
    filler_ = -1;
  }
  // Listening again on the same port after stopListening(): the server is back.
  bool listenAgain() { return listen_ >= 0 || openListener(); }
  // A client's connect hangs until releaseConnects(): the listener's queue is shrunk to one place
  // and filled by a connection of the server's own, so the kernel drops the client's handshake
  // (the client sends it again a second later).
  void holdConnects() {
    ::listen(listen_, 0);
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port_));
    (void)::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  void releaseConnects() {
    int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) ::close(fd);
    if (filler_ >= 0) ::close(filler_);
    filler_ = -1;
    ::listen(listen_, 4);
  }

 private:
  // Listens on port_ (0: any free port).
  bool openListener() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port_));
    return ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listen_, 4) == 0;
  }

  int listen_ = -1, client_ = -1, port_ = 0, accepted_ = 0, filler_ = -1;
  std::string received_;
};
