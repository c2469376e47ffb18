/*
 * Turns the bytes a station writes into TNC commands or outgoing frames, and heard packets into
 * monitor text. input() feeds byte(), which gathers line_ and at a carriage return hands it to
 * command() or sendLine(), as command_ says. Text for the station collects in out_ and frames in
 * frames_ until the owner takes them with takeOutput() and takeFrames(). A setting changed by
 * command() acts on later frames and monitor lines; frames already queued keep the addresses they
 * were made with.
 */
#include "link/Tnc2Emulation.h"

#include <utility>

namespace {

// Text held for the station before it reads it; heard lines beyond are dropped whole.
constexpr std::size_t kMaxOutput = 1 << 16;
// Characters past this limit are not stored, so an overlong command is cut, not refused.
constexpr std::size_t kMaxCommandLine = 256;

std::string upperText(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits at blanks and commas.
std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == ',') {
      if (!cur.empty()) out.push_back(std::move(cur));
      // A moved-from string has no specified content, so it is cleared before the next word
      // starts.
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

// The command names this TNC acts on, each with the shortest abbreviation taken.
enum class Cmd { None, Connect, MyCall, Unproto, MyAlias, Converse, Echo, Monitor, Mrpt, AutoLf, Beacon, BText };
struct CmdName {
  const char* name;
  std::size_t minLen;
  Cmd cmd;
};
// The minimum lengths keep shared beginnings apart: CON is shorter than the 4 that CONVERSE asks
// for and so means CONNECT, while CONV fits CONVERSE alone. A new entry must not make an existing
// abbreviation ambiguous, as the first match wins.
constexpr CmdName kCommands[] = {
    {"MYCALL", 2, Cmd::MyCall},     {"MYALIAS", 3, Cmd::MyAlias}, {"UNPROTO", 2, Cmd::Unproto},
    {"CONVERSE", 4, Cmd::Converse}, {"K", 1, Cmd::Converse},      {"ECHO", 1, Cmd::Echo},
    {"MONITOR", 3, Cmd::Monitor},   {"MRPT", 3, Cmd::Mrpt},       {"AUTOLF", 2, Cmd::AutoLf},
    {"ALFDISP", 4, Cmd::AutoLf},    {"BEACON", 1, Cmd::Beacon},   {"BTEXT", 2, Cmd::BText},
    {"CONNECT", 1, Cmd::Connect},
};

Cmd lookup(const std::string& word) {
  for (const auto& c : kCommands) {
    std::string_view full(c.name);
    // The word must be a beginning of the full name, in upper case already. A word longer than the
    // name does not match, nor does an empty one.
    if (word.size() >= c.minLen && word.size() <= full.size() && full.substr(0, word.size()) == word) return c.cmd;
  }
  return Cmd::None;
}

std::string pathText(const ax25::Address& dest, const std::vector<ax25::Address>& path) {
  std::string s = dest.text();
  for (std::size_t i = 0; i < path.size(); ++i) s += (i == 0 ? " VIA " : ",") + path[i].text();
  return s;
}

}  // namespace

Tnc2Emulation::Tnc2Emulation() {
  // This starting call leaves myCallSet_ false, so the owner can tell it from a call the station
  // gave.
  myCall_.call = "NOCALL";
  dest_.call = "CQ";
}

void Tnc2Emulation::print(std::string_view text) {
  // Text that does not fit is left out whole, so a prompt or an answer is not cut in the middle.
  // Only monitorLine() counts what it loses.
  if (out_.size() + text.size() > kMaxOutput) return;
  out_.append(text);
}

std::string Tnc2Emulation::takeOutput() { return std::exchange(out_, {}); }

std::vector<ax25::Frame> Tnc2Emulation::takeFrames() { return std::exchange(frames_, {}); }

void Tnc2Emulation::input(std::string_view bytes) {
  for (char c : bytes) byte(static_cast<unsigned char>(c));
}

void Tnc2Emulation::byte(unsigned char c) {
  // Tested before the control characters, so that after Ctrl-V even a carriage return or Ctrl-C
  // goes into the line. The byte is not echoed.
  if (pass_) {  // Ctrl-V: this byte is text, whatever it is
    pass_ = false;
    if (!command_) {
      line_ += static_cast<char>(c);
      if (line_.size() >= ax25::kMaxInfo) sendLine();
    }
    return;
  }
  if (c == 3) {  // Ctrl-C: command mode; a partial converse line is thrown away
    line_.clear();
    command_ = true;
    print("\r\ncmd:");
    return;
  }
  // Dropped in both modes, so a CR LF ending acts as one carriage return.
  if (c == '\n') return;
  if (c == '\r') {
    if (command_) {
      // line_ is emptied before the command runs, so after CONVERSE the first text line starts
      // clean, without the command's own characters.
      std::string l = std::exchange(line_, {});
      print("\r\n");
      command(l);
      if (command_) print("cmd:");
    } else {
      // Converse mode follows ECHO and AUTOLF here, while command mode prints its line end
      // whatever they say.
      if (echo_) print(autoLf_ ? "\r\n" : "\r");
      sendLine();
    }
    return;
  }
  if (c == 8 || c == 127) {
    // On an empty line nothing is echoed either, so the station cannot rub out the prompt.
    if (!line_.empty()) {
      line_.pop_back();
      if (echo_) print("\b \b");
    }
    return;
  }
  if (c == 24) {  // Ctrl-X: cancel the line
    line_.clear();
    if (echo_) print(" XXX\r\n");
    return;
  }
  // In command mode Ctrl-V has no special meaning and is stored like any other character.
  if (c == 22 && !command_) {
    pass_ = true;
    return;
  }
  if (echo_) print(std::string_view(reinterpret_cast<const char*>(&c), 1));
  if (command_) {
    if (line_.size() < kMaxCommandLine) line_ += static_cast<char>(c);
  } else {
    line_ += static_cast<char>(c);
    // Sending as soon as the limit is reached keeps line_ from outgrowing one information field;
    // the next byte starts a new frame.
    if (line_.size() >= ax25::kMaxInfo) sendLine();
  }
}

void Tnc2Emulation::sendLine() {
  std::string text = std::exchange(line_, {});
  if (text.empty()) return;
  ax25::Frame f;
  f.source = myCall_;
  f.destination = dest_;
  f.digipeaters = path_;
  // A new frame must not claim that a digipeater has already repeated it.
  for (auto& d : f.digipeaters) d.repeated = false;
  f.info = std::move(text);
  frames_.push_back(std::move(f));
}

// Shows or changes one ON/OFF setting through the reference. The old value goes into the answer
// before the flag is overwritten: "ECHO N" with echo on answers "ECHO was ON" and turns it off. A
// bad word leaves the flag alone and returns false.
bool Tnc2Emulation::setFlag(const std::string& name, bool& flag, const std::string& arg, std::string& answer) {
  if (arg.empty()) {
    answer = name + (flag ? " ON" : " OFF");
    return true;
  }
  std::string a = upperText(arg);
  bool v;
  if (a == "ON" || a == "YES" || a == "Y") {
    v = true;
  } else if (a == "OFF" || a == "NO" || a == "N") {
    v = false;
  } else {
    answer = "?bad";
    return false;
  }
  answer = name + " was " + (flag ? "ON" : "OFF");
  flag = v;
  return true;
}

// Splits the line at its first blank into a name, put in upper case, and a value, whose case is
// kept for the commands that need it. Each case only fills in the answer, which is printed in one
// place at the end; byte() adds the prompt.
void Tnc2Emulation::command(const std::string& line) {
  std::string_view l = trimBlanks(line);
  std::size_t sp = l.find_first_of(" \t");
  std::string name = upperText(l.substr(0, sp));
  std::string arg = sp == std::string_view::npos ? std::string() : std::string(trimBlanks(l.substr(sp)));
  std::string answer;
  switch (lookup(name)) {
    case Cmd::None:
      break;  // accepted, nothing to do for a TNC behind KISS
    case Cmd::Converse:
      command_ = false;
      break;
    case Cmd::Connect:
      // Connections need the TNC's own AX.25 link layer, which a KISS TNC leaves to the host.
      answer = "?connected mode not available";
      break;
    case Cmd::MyCall: {
      if (arg.empty()) {
        answer = "MYCALL " + myCall_.text();
        break;
      }
      ax25::Address a;
      // Parsed into a local, so a bad value leaves the old call in force.
      if (!ax25::Address::parse(arg, a) || a.repeated) {
        answer = "?bad";
        break;
      }
      answer = "MYCALL was " + myCall_.text();
      myCall_ = a;
      myCallSet_ = true;
      break;
    }
    case Cmd::Unproto: {
      if (arg.empty()) {
        answer = "UNPROTO " + pathText(dest_, path_);
        break;
      }
      // Parsed into locals and stored only when all of it is good, so a bad digipeater does not
      // leave a new destination with the old path. A destination alone clears the path.
      std::vector<std::string> w = words(arg);
      ax25::Address dest;
      std::vector<ax25::Address> path;
      bool ok = !w.empty() && ax25::Address::parse(w[0], dest) && !dest.repeated;
      std::size_t i = 1;
      if (ok && i < w.size()) {
        std::string v = upperText(w[i]);
        if (v == "VIA" || v == "V") ++i;
        else ok = false;
        if (i >= w.size()) ok = false;  // "VIA" with nothing after it
      }
      for (; ok && i < w.size(); ++i) {
        ax25::Address d;
        // One digipeater too many refuses the whole command instead of cutting the path.
        if (!ax25::Address::parse(w[i], d) || d.repeated || path.size() >= ax25::kMaxDigipeaters) ok = false;
        else path.push_back(d);
      }
      if (!ok) {
        answer = "?bad";
        break;
      }
      answer = "UNPROTO was " + pathText(dest_, path_);
      dest_ = dest;
      path_ = std::move(path);
      break;
    }
    case Cmd::MyAlias: {
      if (arg.empty()) {
        answer = "MYALIAS " + alias_;
        break;
      }
      // One alias, or "HF/VHF" for a dual-port TNC.
      std::string a = upperText(arg);
      bool ok = true;
      std::size_t start = 0;
      for (;;) {
        std::size_t slash = a.find('/', start);
        ax25::Address x;
        // For the last part slash is npos, and substr cuts the huge length to what is left.
        // "HF/VHF" gives 2 characters from 0, then the rest from 3.
        if (!ax25::Address::parse(std::string_view(a).substr(start, slash - start), x) || x.repeated) ok = false;
        if (slash == std::string::npos || !ok) break;
        start = slash + 1;
      }
      if (!ok) {
        answer = "?bad";
        break;
      }
      answer = "MYALIAS was " + alias_;
      alias_ = a;
      break;
    }
    case Cmd::Echo:
      setFlag("ECHO", echo_, arg, answer);
      break;
    case Cmd::Mrpt:
      setFlag("MRPT", mrpt_, arg, answer);
      break;
    case Cmd::AutoLf:
      setFlag("AUTOLF", autoLf_, arg, answer);
      break;
    case Cmd::Monitor: {
      // AEA TNCs take a level; 0 is off.
      bool digits = !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos;
      if (digits) {
        answer = std::string("MONITOR was ") + (monitor_ ? "ON" : "OFF");
        // Looks for a digit other than 0 instead of converting, so "00" is off, "10" is on and a
        // long number cannot overflow.
        monitor_ = arg.find_first_not_of('0') != std::string::npos;
      } else {
        setFlag("MONITOR", monitor_, arg, answer);
      }
      break;
    }
    case Cmd::Beacon:
      if (arg.empty()) {
        answer = "BEACON " + beacon_;
      } else {
        answer = "BEACON was " + beacon_;
        beacon_ = upperText(arg);
      }
      break;
    case Cmd::BText:
      if (arg.empty()) {
        answer = "BTEXT " + btext_;
      } else {
        answer = "BTEXT was " + btext_;
        btext_ = arg;
      }
      break;
  }
  if (!answer.empty()) {
    // Answers show only printable text: a command line may hold anything the station wrote.
    for (char& c : answer)
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '.';
    // The line end is added after the filter, which would have turned it into dots.
    print(answer + "\r\n");
  }
}

void Tnc2Emulation::monitorLine(std::string line) {
  if (!monitor_) return;
  line += autoLf_ ? "\r\n" : "\r";
  // The line end is counted too, so a line goes in complete or not at all. Nothing counts as lost
  // while monitoring is off.
  if (out_.size() + line.size() > kMaxOutput) {
    ++lost_;
    return;
  }
  out_ += line;
}

void Tnc2Emulation::heard(const ax25::Frame& frame) {
  // A copy, because the cut and the removed digipeaters are for display and must not reach the
  // caller's frame.
  ax25::Frame f = frame;
  std::size_t cut = f.info.find_first_of("\r\n");
  if (cut != std::string::npos) f.info.erase(cut);
  if (!mrpt_) f.digipeaters.clear();
  monitorLine(ax25::monitorText(f));
}

// MRPT has no effect here: the line is finished text, so its path is printed as it came.
void Tnc2Emulation::heardLine(std::string_view line) {
  std::size_t cut = line.find_first_of("\r\n");
  monitorLine(std::string(line.substr(0, cut)));
}
