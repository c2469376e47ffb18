// What the NMEA reader keeps between sentences: the flags of the current reading cycle, the
// time-lock request, the NMEA log and the own heading.
#pragma once

#include <string>

struct GpsState {
  // A GGA or GLL position of the own receiver was taken in this reading cycle (further ones are
  // ignored until the cycle ends, the parked fix is applied or the shared port returns to the TNC).
  bool fixTaken = false;
  // An RMC, or a VTG after a GGA/GLL, completed the fix: the aux reading window ends.
  bool fixComplete = false;
  // The aux reading cycle the flags belong to: the main loop's GPS reference time when the first
  // sentence of the cycle was read (it moves once per cycle, at the cycle's end).
  float cycleRef = -1.0f;
  bool cycleSeen = false;
  // A sentence of the aux reading cycle is being decoded (not a line from the TNC port).
  bool readingAux = false;
  // The last HSP return to the TNC seen by the reader (a new one ends the reading cycle).
  float seenHspReturn = -1.0f;

  // SETUP GPS Timesync: set the clock's minutes and seconds from the next own GPS time.
  bool timeSyncRequested = false;

  // NMEA log ("logs\NMEAhhmm.dd"), one line per sentence that gave or completed a fix.
  bool logOn = false;
  std::string logName;

  // Degrees, 0 = not set; from the own course above 2 knots, an own HDM or the heading entry.
  float ownHeading = 0.0f;
  // When the message line last said how to set the own position (-1 never).
  float positionReminderTime = -1.0f;
  // No own GPS fix has been stored yet this run.
  bool awaitingFirstFix = true;
  // Time of the last good fix and its sentence type (seconds since midnight; "" none yet).
  float lastFixTime = 0.0f;
  std::string lastFixType;
  // Own sentences refused for a wrong checksum (shown nowhere; for the tests and the curious).
  long badChecksums = 0;

  // The satellites page: a part line read from the aux port and waiting for its line end.
  std::string satellitesBuffer;
  // Auto-track: the station record and position (columns 19-36) last followed, so that each new
  // position moves the map and feeds the NMEA output once.
  int trackedIndex = -1;
  std::string trackedPosition;
};
