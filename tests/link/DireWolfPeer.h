// Dire Wolf, the software TNC, as a peer for the tests of the kiss-tcp: port.
//
// It runs with the configuration
//     ADEVICE stdin null        audio in from standard input, audio out thrown away
//     KISSPORT <a free port>    KISS over TCP on the loopback
// and its standard output (line-buffered through stdbuf) goes to a log file. Received packets
// are logged as "[0.3] SOURCE>DEST,PATH:info" and sent to the KISS clients; a frame a client
// sends is transmitted (into the null device) and logged as "[0L] SOURCE>DEST,PATH:info": that
// line is how a test sees what the station transmitted. gen_packets makes the audio: a file of
// monitor lines becomes AFSK 1200 at 44100 samples a second, which Dire Wolf decodes as fast as
// it is written. Dire Wolf ends when its standard input closes.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

class DireWolfPeer {
 public:
  // Both programs on the PATH.
  static bool available() { return onPath("direwolf") && onPath("gen_packets"); }

  ~DireWolfPeer() { stop(); }

  // Starts Dire Wolf with its KISS port on a free loopback port; false when it did not come up.
  bool start() {
    ::signal(SIGPIPE, SIG_IGN);  // a peer that has gone is seen as EPIPE on the write
    port_ = freePort();
    dir_.write("dw.conf", "ADEVICE stdin null\nARATE 44100\nCHANNEL 0\nMYCALL N0DW\nMODEM 1200\nKISSPORT " +
                              std::to_string(port_) + "\nAGWPORT 0\n");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    std::string conf = (dir_ / "dw.conf").string(), log = (dir_ / "dw.log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[0], 0);
      int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execlp("stdbuf", "stdbuf", "-oL", "-eL", "direwolf", "-c", conf.c_str(), "-t", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[0]);
    audio_ = fds[1];
    if (pid_ < 0) return false;
    return waitFor("Ready to accept KISS TCP client application 0 on port " + std::to_string(port_), 30.0);
  }

  int port() const { return port_; }
  std::string log() const { return dir_.read("dw.log"); }

  // Waits (real time) until the log holds `text`.
  bool waitFor(const std::string& text, double seconds) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (log().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return log().find(text) != std::string::npos;
  }

  // The audio gen_packets makes of these monitor lines.
  std::string audioFor(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    dir_.write("packets.txt", text);
    std::string cmd = "gen_packets -o '" + (dir_ / "packets.wav").string() + "' '" + (dir_ / "packets.txt").string() +
                      "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir_.read("packets.wav");
  }

  // Writes audio to Dire Wolf's standard input, with a second of silence after it so the last
  // frame is decoded.
  bool feed(const std::string& audio) {
    std::string data = audio + std::string(2 * 44100, '\0');
    std::size_t done = 0;
    while (done < data.size()) {
      ssize_t n = ::write(audio_, data.data() + done, data.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  void stop() {
    if (audio_ >= 0) ::close(audio_);
    audio_ = -1;
    if (pid_ <= 0) return;
    for (int i = 0; i < 150; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  static bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= p.size()) {
      std::size_t colon = p.find(':', start);
      std::string d = p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      if (!d.empty() && ::access((d + "/" + name).c_str(), X_OK) == 0) return true;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    return false;
  }
  // A port nobody listens on now, from the registered range (Dire Wolf takes no port above
  // 49151 and falls back to 8001); Dire Wolf listens on all addresses, so that is what is tried.
  static int freePort() {
    static int turn = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
      int candidate = 20000 + static_cast<int>((::getpid() * 37 + (turn++) * 101) % 20000);
      int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_ANY);
      a.sin_port = htons(static_cast<uint16_t>(candidate));
      bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      ::close(fd);
      if (ok) return candidate;
    }
    return 0;
  }

  TempDir dir_;
  int port_ = 0;
  pid_t pid_ = -1;
  int audio_ = -1;
};
