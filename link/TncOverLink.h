// A TNC-2 over a packet link: the station's side of the kiss:, kiss-tcp: and aprs-is: ports.
//
// The station writes and reads the text of a TNC-2 (Tnc2Emulation); the link is one of the
// platform's serial backends (a tty or a TCP stream), which opens the connection, reports its
// failures and retries every 5 s. What differs between the kinds (KISS frames or APRS-IS lines,
// a login) is the subclass's; everything else is here, once:
//  - the emulated TNC lives as long as the port: its settings and its mode stay as the station
//    set them across every new connection of the link;
//  - an own packet made while the link is still connecting (or, on APRS-IS, connected but not yet
//    logged in) is held, up to 16 of them, and sent once the link takes it; if that attempt fails
//    the held packets are dropped. A packet made while the link is down and waiting for its next
//    attempt is dropped at once. Dropped packets are counted and reported;
//  - the text for the station is held to 64 KiB: when the station does not keep up, the oldest
//    lines go first, counted and reported (a flooding peer cannot grow the program or leave it
//    working through old packets);
//  - the link's reports are told under the port's own name ("kiss-tcp:HOST:PORT: ...").
// Reports of running counts come the first time and then at most once a minute.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "link/Ax25.h"
#include "link/LinkPorts.h"
#include "link/Tnc2Emulation.h"
#include "platform/SerialBackends.h"

class TncOverLink : public SerialPort {
 public:
  void poll() final;
  int available() final;
  std::string read(int max) final;
  void write(std::string_view data) final;
  void setDtr(bool v) override { link_->setDtr(v); }
  void setRts(bool v) override { link_->setRts(v); }
  bool dsr() override { return link_->dsr(); }
  bool connected() const override { return link_->connected(); }
  bool connecting() const override { return link_->connecting(); }
  int waitFd(short& events) const override { return link_->waitFd(events); }
  std::string takeError() override;
  std::string device() const override { return device_; }
  const LinkCounters& counters() const { return counters_; }

  // Own packets held while the link comes up.
  static constexpr std::size_t kMaxHeld = 16;

 protected:
  TncOverLink(std::string device, std::unique_ptr<SerialPort> link, const Clock& clock);

  // What the link's kind does. Bytes from the link go to received(), which hands heard packets
  // to tnc_; send() puts one own packet on the link (false when it cannot be carried).
  virtual void received(std::string_view bytes) = 0;
  virtual bool send(const ax25::Frame& frame) = 0;
  virtual void linkUp() {}
  virtual void linkDown() {}
  // Called on every poll while the link is connected (after received()).
  virtual void connectedPoll() {}
  // Own packets are never sent (a receive-only port): they are counted, not held.
  virtual bool refusing() const { return false; }
  // The connection takes own packets now.
  virtual bool ready() const { return true; }

  // A report under the port's name.
  void say(const std::string& what) { error_ = device_ + ": " + what; }
  // Starts again on a fresh link (a new login).
  void replaceLink(std::unique_ptr<SerialPort> link);

  const std::string device_;
  std::unique_ptr<SerialPort> link_;
  const Clock& clock_;
  Tnc2Emulation tnc_;
  LinkCounters counters_;

 private:
  void takeTncOutput();
  void hold(ax25::Frame frame);
  void sendHeld();
  void dropped(std::uint64_t n);

  serial::InputBuffer text_;
  std::deque<ax25::Frame> held_;
  std::string error_;
  bool up_ = false;
  std::uint64_t noLink_ = 0;  // own packets dropped for want of a connection
  serial::CountReport noLinkReport_, lostReport_;
};
