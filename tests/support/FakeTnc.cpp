/*
 * Emulates a packet radio TNC in memory and can offer it on a pseudo-terminal as a standalone
 * program. Written bytes are collected into lines; a finished line is run as a command in command
 * mode or sent as a packet in converse mode, and replies wait in out_ until read. The
 * pseudo-terminal wrapper has no thread of its own: step() has to be called repeatedly to carry
 * bytes both ways, which the main loop does between feeding timed heard traffic and writing the
 * log.
 */
#include "tests/support/FakeTnc.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/Text.h"

namespace {

// Upper-case first word and the rest of a command line.
void splitCommand(const std::string& line, std::string& word, std::string& rest) {
  std::string t = trim(line);
  std::size_t sp = t.find(' ');
  word = upper(t.substr(0, sp));
  // Without the check for a missing space, npos + 1 would wrap to 0 and return the command word as
  // its own argument.
  rest = sp == std::string::npos ? std::string() : trim(t.substr(sp + 1));
}

bool isOneOf(const std::string& w, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (w == n) return true;
  return false;
}

}  // namespace

// Takes up to max bytes off the front of the output; the rest stays for the next call. A negative
// max is caught first because the cast would turn it into a huge length.
std::string FakeTnc::read(int max) {
  if (max <= 0) return {};
  std::string s = out_.substr(0, static_cast<std::size_t>(max));
  out_.erase(0, s.size());
  return s;
}

std::string FakeTnc::written() const {
  std::string s;
  for (const auto& w : writes) s += w.bytes;
  return s;
}

void FakeTnc::write(std::string_view data) {
  // One entry per call with its time, so the log shows how the host grouped its bytes and not only
  // their content.
  writes.push_back({clock_.elapsed(), std::string(data)});
  for (char c : data) byte(c);
}

void FakeTnc::byte(char c) {
  // Ctrl-C works in both modes and is the way back from converse mode. A half-typed line is
  // discarded, not sent.
  if (c == '\x03') {
    commandMode = true;
    line_.clear();
    out_ += "\r\ncmd:";
    return;
  }
  // Only the carriage return ends a line, so CR LF does not produce a second, empty one.
  if (c == '\n') return;
  if (c == '\r') {
    // The buffer is emptied before the line is handled. An empty line still gets a prompt in
    // command mode but sends no packet in converse mode.
    std::string l = std::exchange(line_, {});
    if (commandMode) {
      if (echo) out_ += "\r\n";
      command(l);
    } else if (!l.empty()) {
      packet(l);
    }
    return;
  }
  if (c == '\b' || c == 127) {
    if (!line_.empty()) line_.pop_back();
    return;
  }
  // Characters past 256 are dropped from the line, though still echoed.
  if (line_.size() < 256) line_ += c;
  if (commandMode && echo) out_ += c;
}

void FakeTnc::command(const std::string& line) {
  // Recorded before parsing, so empty and unknown commands appear too.
  commands.push_back(line);
  std::string w, rest;
  splitCommand(line, w, rest);
  if (isOneOf(w, {"CONV", "CONVERSE", "K"})) {
    // Returns early because converse mode shows no prompt.
    commandMode = false;
    return;
  }
  if (isOneOf(w, {"MY", "MYC", "MYCA", "MYCAL", "MYCALL"})) {
    if (rest.empty())
      out_ += "MYCALL " + mycall + "\r\n";
    else
      mycall = upper(rest);
  } else if (isOneOf(w, {"U", "UN", "UNP", "UNPR", "UNPRO", "UNPROT", "UNPROTO"})) {
    if (rest.empty()) {
      out_ += "UNPROTO " + dest + (path.empty() ? "" : " VIA " + path) + "\r\n";
    } else {
      // Splits destination and path: "cq via relay, wide" gives CQ and RELAY,WIDE. Without VIA or
      // V the old path is cleared.
      std::string r = upper(rest);
      std::size_t v = r.find(" VIA ");
      std::size_t vShort = r.find(" V ");
      if (v != std::string::npos) {
        dest = trim(r.substr(0, v));
        path = trim(r.substr(v + 5));
      } else if (vShort != std::string::npos) {
        dest = trim(r.substr(0, vShort));
        path = trim(r.substr(vShort + 3));
      } else {
        dest = trim(r);
        path.clear();
      }
      std::string p;
      for (char ch : path)
        if (ch != ' ') p += ch;
      path = p;
    }
  } else if (w == "ECHO" || w == "E") {
    std::string r = upper(rest);
    if (r == "ON") echo = true;
    if (r == "OFF") echo = false;
  }
  // Reached by unknown commands as well, which are accepted silently.
  out_ += "cmd:";
}

void FakeTnc::packet(const std::string& text) {
  std::string header = mycall + ">" + dest;
  if (!path.empty()) {
    // The '*' goes behind the first path entry, as if that station had repeated the packet:
    // RELAY,WIDE becomes RELAY*,WIDE. The packet list keeps the unmarked path beside the full
    // line.
    if (digipeatOwn) {
      std::size_t comma = path.find(',');
      header += "," + (comma == std::string::npos ? path + "*" : path.substr(0, comma) + "*" + path.substr(comma));
    } else {
      header += "," + path;
    }
  }
  std::string line = header + ":" + text;
  packets.push_back({clock_.elapsed(), line, path});
  out_ += line + "\r\n";
}

PtyFakeTnc::PtyFakeTnc(const Clock& clock) : emu(clock) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return;
  // The slave side can be opened only after both calls succeed. On failure master_ returns to -1,
  // which turns step() into a no-op.
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    close(master_);
    master_ = -1;
    return;
  }
  const char* name = ptsname(master_);
  slave_ = name ? name : "";
  // Non-blocking mode lets the read loop in step() stop when no more input is waiting.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Raw on the slave side, so carriage returns and Ctrl-C pass unchanged.
  int s = open(slave_.c_str(), O_RDWR | O_NOCTTY);
  if (s >= 0) {
    termios t{};
    if (tcgetattr(s, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(s, TCSANOW, &t);
    }
    close(s);
  }
}

PtyFakeTnc::~PtyFakeTnc() {
  if (master_ >= 0) close(master_);
}

void PtyFakeTnc::step() {
  if (master_ < 0) return;
  char buf[512];
  for (;;) {
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) break;
    emu.write(std::string_view(buf, static_cast<std::size_t>(n)));
  }
  int waiting = emu.available();
  if (waiting > 0) {
    std::string out = emu.read(waiting);
    ssize_t done = ::write(master_, out.data(), out.size());
    (void)done;
  }
}

namespace {
// This type is one a signal handler may write; volatile makes the loop read it again on each pass.
volatile sig_atomic_t stopFlag = 0;
void onSignal(int) { stopFlag = 1; }
}  // namespace

int fakeTncMain(int argc, char** argv) {
  std::string mycall, hearFile, logFile;
  double seconds = 0.0;
  bool digipeat = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Also advances i past the value; an option at the end of the line gets an empty string.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--mycall") mycall = next();
    else if (a == "--hear") hearFile = next();
    else if (a == "--log") logFile = next();
    else if (a == "--seconds") seconds = value(next());
    else if (a == "--digipeat") digipeat = true;
    else {
      std::fprintf(stderr, "usage: fake-tnc [--mycall CALL] [--hear FILE] [--log FILE] [--seconds N] [--digipeat]\n");
      return 2;
    }
  }
  auto clock = makeSystemClock();
  PtyFakeTnc pty(*clock);
  if (!pty.ok()) {
    std::fprintf(stderr, "fake-tnc: no pseudo-terminal\n");
    return 1;
  }
  if (!mycall.empty()) pty.emu.mycall = mycall;
  pty.emu.digipeatOwn = digipeat;
  struct Heard {
    double at;
    std::string text;
  };
  std::vector<Heard> heard;
  if (!hearFile.empty()) {
    std::ifstream in(hearFile);
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      std::size_t sp = l.find(' ');
      // A line needs a time in seconds, a space and the text; lines without a space are skipped.
      if (sp == std::string::npos) continue;
      heard.push_back({value(l.substr(0, sp)), unescapePortText(l.substr(sp + 1))});
    }
  }
  std::printf("%s\n", pty.slaveName().c_str());
  // Flushed at once so that a program reading through a pipe learns the terminal name before the
  // loop starts.
  std::fflush(stdout);
  signal(SIGINT, onSignal);
  signal(SIGTERM, onSignal);
  std::size_t nextHeard = 0, logged = 0;
  std::ofstream log;
  if (!logFile.empty()) log.open(logFile, std::ios::binary);
  // Zero or negative seconds means running until a signal arrives.
  while (!stopFlag && (seconds <= 0.0 || clock->elapsed() < seconds)) {
    // Entries are played in file order: with times 5 and 2, the second waits until 5 as well.
    while (nextHeard < heard.size() && heard[nextHeard].at <= clock->elapsed()) {
      pty.emu.hear(heard[nextHeard].text);
      ++nextHeard;
    }
    pty.step();
    if (log.is_open()) {
      for (; logged < pty.emu.writes.size(); ++logged) {
        char t[32];
        std::snprintf(t, sizeof t, "%.3f ", pty.emu.writes[logged].at);
        log << t << escapePortText(pty.emu.writes[logged].bytes) << "\n";
      }
      log.flush();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}
