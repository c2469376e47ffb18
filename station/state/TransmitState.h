// The transmit schedule: next-due times and periods of the own status and position, the time the
// own packet was heard back (the monitor-line reader stamps it), the XMT rate limit, the
// digipeat watch, meteor scatter and the countdown. All times are seconds since midnight.
#pragma once

#include <string>

struct TransmitState {
  // Next-due times (seconds since midnight) and current periods of the status and own position.
  float nextStatusTime = 0.0f;
  float statusInterval = 300.0f;
  float nextPositionTime = 0.0f;
  float positionInterval = 30.0f;
  // How far a heard digipeat of the own packet pushes both transmissions back (Space mode).
  float longInterval = 600.0f;
  // Time an own packet was heard (digipeated or not), and heard digipeated.
  float ownPacketHeardTime = -1.0f;
  float ownDigipeatHeardTime = -1.0f;
  // Time the first digipeater of the own path was heard (Autospace).
  float firstDigiHeardTime = -1.0f;
  // Space mode: an own packet came back through a digipeater; expires after 600 s.
  bool success = false;
  float successTime = 0.0f;

  // The own position text as last sent (from column 11, trailing blanks removed); a change of its
  // position block or comment restarts the fast schedule.
  std::string lastPositionSent;
  // The clock at the previous run of the transmit job (-1 before the first): a smaller reading
  // means midnight has passed.
  float lastJobClock = -1.0f;
  // XMT command: time of the previous one; negative = never (the first XMT is never refused).
  float lastXmtTime = -1.0f;
  // Digipeat watch: armed by every packet, looked at once its own due time has come. It never
  // touches the link's last-transmit time, which the path pause relies on.
  bool digiWatchArmed = false;
  float digiWatchDue = 0.0f;
  // Earliest future next-due time of the own objects and of the outgoing message lines, for the
  // countdown (-1 none).
  float nextObjectDue = -1.0f;
  float nextMessageDue = -1.0f;
  // Manual weather entry made the own symbol the weather symbol (-1 none); 1800 s later the
  // symbol goes back to "/".
  float weatherEntryTime = -1.0f;
  // Object cycling (the CYCLE command): on, period, index into the table, last cycle time.
  bool cycleOn = false;
  float cyclePeriod = 0.0f;
  int cycleIndex = 0;
  float cycleTime = 0.0f;
  // Meteor scatter: duty cycle (percent), transmit sector (1 NE, 2 SE, 3 SW, 4 NW), last quarter.
  float mscatterDuty = 10.0f;
  int mscatterSector = 1;
  // The beam heading (degrees) and transmitter power (watts) last given for the meteor-scatter
  // status.
  float mscatterHeading = 0.0f;
  float mscatterPower = 0.0f;
  int mscatterQuarter = 0;
  // A packet handed to the TNC in this run of the job (tests and the countdown look at it).
  long packetsSent = 0;
};
