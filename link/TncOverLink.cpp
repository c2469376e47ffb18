/*
 * Joins the emulated TNC to a serial link: the station's bytes pass through tnc_ and come out as
 * frames to send, hold or drop, and the link's bytes go to the subclass. poll() finds new and lost
 * connections by comparing the link with up_, then settles the held packets. available() and
 * read() poll first, so a station that only reads still keeps the link moving.
 */
#include "link/TncOverLink.h"

#include <utility>

#include "platform/Clock.h"

TncOverLink::TncOverLink(std::string device, std::unique_ptr<SerialPort> link, const Clock& clock)
    : device_(std::move(device)), link_(std::move(link)), clock_(clock) {}

void TncOverLink::replaceLink(std::unique_ptr<SerialPort> link) {
  link_ = std::move(link);
  // link_ is already the new link when linkDown() runs. Clearing up_ makes a later poll see the
  // new connection as fresh and call linkUp().
  if (up_) linkDown();
  up_ = false;
}

void TncOverLink::poll() {
  link_->poll();
  int n = link_->available();  // may move the link on as well
  std::string data = n > 0 ? link_->read(n) : std::string();
  bool up = link_->connected();
  if (up && !up_) {
    ++counters_.connects;
    linkUp();
  }
  // Bytes read belong to the connection they came on: a new one is set up before them, an old
  // one is closed after them.
  if (!data.empty()) received(data);
  if (!up && up_) linkDown();
  up_ = up;
  if (up_) connectedPoll();
  if (!held_.empty()) {
    // The link is asked again, as the hooks above may have changed it. Packets stay held while it
    // is connecting, or connected but not ready.
    if (link_->connected() && ready()) {
      sendHeld();
    } else if (!link_->connected() && !link_->connecting()) {
      std::size_t n = held_.size();
      held_.clear();
      dropped(n);
    }
  }
  takeTncOutput();
}

int TncOverLink::available() {
  poll();
  return static_cast<int>(text_.size());
}

std::string TncOverLink::read(int max) {
  poll();
  // Tested before the cast, which would turn a negative count into a huge one.
  if (max <= 0) return {};
  return text_.take(static_cast<std::size_t>(max));
}

void TncOverLink::write(std::string_view data) {
  tnc_.input(data);
  for (auto& f : tnc_.takeFrames()) {
    if (refusing()) {
      ++counters_.unsent;
    } else if (link_->connected() && ready() && held_.empty()) {
      if (send(f)) ++counters_.sent;
    } else if (link_->connected() || link_->connecting()) {
      hold(std::move(f));
    } else {
      dropped(1);
    }
  }
  takeTncOutput();
}

std::string TncOverLink::takeError() {
  // The link's own error goes first; error_ stays for a later call.
  std::string e = link_->takeError();
  if (!e.empty()) {
    // The link names itself ("tcp:HOST:PORT: ..."); the operator knows the port by its own name.
    std::string inner = link_->device() + ": ";
    if (e.compare(0, inner.size(), inner) == 0) e.erase(0, inner.size());
    return device_ + ": " + e;
  }
  return std::exchange(error_, {});
}

void TncOverLink::takeTncOutput() {
  if (tnc_.outputSize() == 0) return;
  if (text_.append(tnc_.takeOutput()) == 0) return;
  counters_.lost = text_.dropped();
  if (lostReport_.due(counters_.lost, clock_.elapsed()))
    say("input overflow, " + std::to_string(counters_.lost) + " bytes lost (the oldest)");
}

void TncOverLink::hold(ax25::Frame frame) {
  // The oldest packet gives way: with 16 held, a 17th pushes out the first.
  if (held_.size() >= kMaxHeld) {
    held_.pop_front();
    dropped(1);
  }
  held_.push_back(std::move(frame));
}

void TncOverLink::sendHeld() {
  while (!held_.empty() && link_->connected() && ready()) {
    if (send(held_.front())) ++counters_.sent;
    // Removed even when send() refuses it, so one packet that cannot be carried does not block the
    // rest.
    held_.pop_front();
  }
}

// unsent also counts packets refused in write(), so the report uses noLink_, which counts only
// those dropped here.
void TncOverLink::dropped(std::uint64_t n) {
  counters_.unsent += n;
  noLink_ += n;
  if (noLinkReport_.due(noLink_, clock_.elapsed()))
    say(std::to_string(noLink_) + " packet" + (noLink_ == 1 ? "" : "s") + " not sent: no connection");
}

const LinkCounters* linkCounters(const SerialPort* port) {
  // A null port, or one of another kind, gives null. The result points into the port and is valid
  // only as long as it lives.
  auto* p = dynamic_cast<const TncOverLink*>(port);
  return p ? &p->counters() : nullptr;
}
