// aprs-is:HOST:PORT — an APRS-IS server behind the built-in TNC-2.
//
// APRS-IS is a text stream over TCP. The client logs in with one line
//     user CALL pass PASSCODE vers trelvane 793 filter r/39/-77/100
// ("pass -1" when it has no passcode: the server then takes nothing from it; "filter ..." only
// when a filter is set, usually on the filtered port 14580). The server sends comment lines
// starting with "#" (its banner, "# logresp CALL verified, server T2XYZ" or "... unverified",
// "# keepalive" every 20 s or so) and packets as TNC-2 monitor lines, CR LF at the end:
//     K3ABC-9>APRS,WIDE2-1,qAR,W3XYZ:!3854.00N/07702.00W>
// Packets go to the station as monitor lines; comments are not shown.
//
// The MYCALL the station gives the TNC-2 is the login call, so the login goes out once the link
// is up and MYCALL has been set (a new MYCALL logs in again). With a passcode (the ports-file
// line NAME.PASSCODE, next to NAME=aprs-is:...) each converse-mode line goes to the server as
//     CALL>DEST,TCPIP*:text
// (DEST the UNPROTO destination, "APRS" as the station sets it; the radio path means nothing on
// the network and is left out). Without a passcode, or when the server answers "unverified", the
// port is receive-only, reports so once, and counts what it does not send. The passcode appears
// only in the login line: not in device(), not in any report.
//
// A dropped connection is reported and tried again every 5 s (the TCP backend's), with a fresh
// login each time. A line longer than 512 bytes is dropped and counted. Own packets made before
// the login are held until it has gone out (TncOverLink.h).
#include <string>
#include <utility>

#include "link/Ax25.h"
#include "link/LinkPorts.h"
#include "link/TncOverLink.h"
#include "platform/Clock.h"
#include "platform/SerialBackends.h"

namespace {

constexpr std::size_t kMaxLine = 512;

// Printable text of a setting or a server comment: nothing below blank, no DEL.
std::string printable(std::string_view s) {
  std::string out;
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) out += c;
  return out;
}

class AprsIsPort : public TncOverLink {
 public:
  AprsIsPort(std::string device, LinkMaker makeLink, const PortOptions& options, const Clock& clock)
      : TncOverLink(std::move(device), makeLink(), clock), makeLink_(std::move(makeLink)) {
    filter_ = printable(options.filter);
    std::string p = printable(options.passcode);
    bool number = !p.empty() && p.find_first_not_of("0123456789", p[0] == '-' ? 1 : 0) == std::string::npos &&
                  p.size() <= 6 && p != "-";
    if (!p.empty() && !number) {
      say("the passcode is not a number; receive-only");
      saidReceiveOnly_ = true;
    }
    if (number && p != "-1" && p[0] != '-') passcode_ = p;
    poll();
  }

 private:
  void linkUp() override {
    partial_.clear();
    skipping_ = false;
    loggedInAs_.clear();
    verified_ = true;
  }

  void connectedPoll() override {
    if (!tnc_.myCallSet()) return;
    std::string call = tnc_.myCall().text();
    if (loggedInAs_.empty()) {
      login(call);
    } else if (call != loggedInAs_) {
      // A new callsign: start again on a fresh connection, so the server sees a new login.
      loggedInAs_.clear();
      replaceLink(makeLink_());
    }
  }

  bool refusing() const override { return passcode_.empty() || !verified_; }
  // Logged in, as the call the station has now (after a new MYCALL its packets wait for the new login).
  bool ready() const override { return !loggedInAs_.empty() && loggedInAs_ == tnc_.myCall().text(); }

  bool send(const ax25::Frame& f) override {
    // A line on the network ends at CR LF: the text stops at the first of them (a Ctrl-V could
    // have put one in).
    std::string info = f.info.substr(0, f.info.find_first_of("\r\n"));
    link_->write(loggedInAs_ + ">" + f.destination.text() + ",TCPIP*:" + info + "\r\n");
    return true;
  }

  void login(const std::string& call) {
    std::string line = "user " + call + " pass " + (passcode_.empty() ? std::string("-1") : passcode_) +
                       " vers trelvane 793";
    if (!filter_.empty()) line += " filter " + filter_;
    link_->write(line + "\r\n");
    loggedInAs_ = call;
    if (passcode_.empty() && !saidReceiveOnly_) {
      say("no passcode set; receive-only");
      saidReceiveOnly_ = true;
    }
  }

  void received(std::string_view data) override {
    for (char c : data) {
      if (c == '\n' || c == '\r') {
        if (skipping_) {
          skipping_ = false;
        } else if (!partial_.empty()) {
          line(partial_);
        }
        partial_.clear();
        continue;
      }
      if (skipping_) continue;
      if (partial_.size() >= kMaxLine) {
        ++counters_.invalid;
        partial_.clear();
        skipping_ = true;
        continue;
      }
      partial_ += c;
    }
  }

  void line(const std::string& l) {
    if (l[0] == '#') {
      // "# logresp CALL unverified, server ...": the server will not take our packets.
      if (l.compare(0, 10, "# logresp ") == 0 && l.find(" unverified") != std::string::npos) {
        verified_ = false;
        if (!passcode_.empty()) say("the server did not verify the passcode; receive-only");
      }
      return;
    }
    // A packet has a header "SOURCE>...:"; anything else (a server's greeting without "#") is not.
    std::size_t gt = l.find('>'), colon = l.find(':');
    if (gt == std::string::npos || gt == 0 || colon == std::string::npos || colon < gt) {
      ++counters_.invalid;
      return;
    }
    tnc_.heardLine(l);
    ++counters_.heard;
  }

  LinkMaker makeLink_;
  std::string passcode_, filter_;
  std::string partial_, loggedInAs_;
  bool skipping_ = false, verified_ = true, saidReceiveOnly_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> makeAprsIsPortOver(const std::string& device, LinkMaker makeLink,
                                               const PortOptions& options, const Clock& clock) {
  return std::make_unique<AprsIsPort>(device, std::move(makeLink), options, clock);
}

std::unique_ptr<SerialPort> makeAprsIsPort(const std::string& device, const PortOptions& options,
                                           const Clock& clock) {
  std::size_t colon = device.find(':');
  std::string tcp = "tcp:" + (colon == std::string::npos ? std::string() : device.substr(colon + 1));
  return makeAprsIsPortOver(device, [tcp, &clock] { return serial::makeTcpPort(tcp, clock); }, options, clock);
}
