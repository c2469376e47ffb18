// The station's one wait step and the busy waits built on it. Every wait keeps the ports
// drained and watches the TNC link, so whatever holds the loop (a command's pause, a prompt, a
// device read) loses nothing on a busy channel and shows a link that went down at once.
#include "station/core/Wait.h"

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"

void idle(Station& st) {
  // Whatever the station is waiting for, the ports keep being drained into their buffers, so a
  // busy channel loses nothing while a command, a pause or a prompt holds the loop.
  if (st.tncPort) st.tncPort->poll();
  watchTncLink(st);
  if (st.auxPort) st.auxPort->poll();
  // The wait that follows ends at the next byte on either port.
  st.pf.idle({st.tncPort.get(), st.auxPort.get()});
}

void waitSeconds(Station& st, float seconds, bool sendCr) {
  if (sendCr && st.tncPort) st.tncPort->write("\r");
  float s = seconds;
  if (s < 0.1f) {
    // Short waits are stretched for slow TNC links; the speed is compared as a number.
    float baud = value(st.cfg.tncBaud);
    if (baud == 2400.0f)
      s *= 4.0f;
    else if (baud > 0.0f && baud <= 1200.0f)
      s *= 8.0f;
    else
      s *= 2.0f;
  }
  s *= 2.0f;
  float start = st.clock();
  for (;;) {
    float now = st.clock();
    if (now < start) start = now;  // midnight
    if (now > start + s) return;
    st.pf.wakeWithin(start + s - now + 0.01);  // the clock is read in steps of a few ms
    idle(st);
  }
}

TncLinkStatus tncLinkStatus(const Station& st) {
  if (!st.tncPort) return st.link.tncPortUnmapped ? TncLinkStatus::Down : TncLinkStatus::None;
  if (st.tncPort->connected()) return TncLinkStatus::Up;
  return st.tncPort->connecting() ? TncLinkStatus::Connecting : TncLinkStatus::Down;
}

void watchTncLink(Station& st) {
  const TncLinkStatus now = tncLinkStatus(st);
  if (now != TncLinkStatus::Up) st.link.tncReady = false;
  const TncLinkStatus was = st.link.shownStatus;
  if (now == was) return;
  st.link.shownStatus = now;
  refreshStatusLine(st);
  if (now == TncLinkStatus::Down && st.tncPort) {
    // The port's own words say why; the main loop's report of port errors then has nothing left.
    std::string why = st.tncPort->takeError();
    if (why.empty()) why = st.tncPort->device() + ": not connected";
    // Whole on the message line: the port's words alone when the lead-in would push them past it.
    st.link.downReport = " TNC link down: " + why;
    if (st.link.downReport.size() > 80) st.link.downReport = " " + why;
    showMessageLine(st, st.link.downReport, 12);
    showTopBox(st, " TNC not connected ", 12);
  } else if (now == TncLinkStatus::Up && was == TncLinkStatus::Down) {
    showMessageLine(st, " TNC link up again: " + st.tncPort->device(), 10);
  }
}
