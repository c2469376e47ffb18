// The station table and its companion lists: every station and object heard, the latest text of
// each, the hourly packet counts, the traffic list and the track memory. All of it is fixed-width
// text so that it can be shown, printed, logged and saved as it stands.
//
// StationRecord columns: name 1-9, marker 10, kind 11, UTC stamp 12-18, latitude 19-26, symbol
// table 27, longitude 28-36, symbol code 37, course/speed or data extension 38-44, comment 45-80.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Text.h"

using StationRecord = Record80;

struct StationTables {
  static constexpr int kStations = 97;   // indices 0..96; at most 0..94 in use; 95 is the scratch slot
  static constexpr int kLatest = 97;
  static constexpr int kHourly = 98;
  static constexpr int kTraffic = 97;
  static constexpr int kTrack = 200;

  std::array<StationRecord, kStations> records{};
  std::array<float, 96> nextSendTime{};
  std::array<int16_t, 96> sendInterval{};
  int stationCount = 0;  // index of the last record in use

  std::array<Record80, kLatest> latest{};
  std::array<Record80, kLatest> latestHeader{};
  std::array<FixedText<23>, kHourly> hourly{};
  int latestCount = 0;

  std::array<Record80, kTraffic> traffic{};
  int trafficCount = 0;

  std::array<Record80, kTrack> track{};
  int trackCount = 0;

  // The position-update step's input and flag. A "%" in column 10 of updateRecord stores its
  // columns 11-80 whole (a report heard on the air); otherwise only as far as its text reaches.
  StationRecord updateRecord;
  bool positionChanged = false;
  // Proximity alarm reference and distance (degrees; 0 = off).
  float proximityLat = 0.0f, proximityLon = 0.0f, proximityDistance = 0.0f;
  bool ownStatusHeard = false;

  // The record addStation made for the packet being processed (-1 none): applyUpdate stores the
  // new record whole there, so nothing of the placeholder position stays behind.
  int addedIndex = -1;
  // Time a DF beam heading was entered (-1 none); the hourly step cancels it after 2 hours.
  float beamHeadingTime = -1.0f;
  // Telemetry log lines 1..23 (the hourly step writes its time-tick line there).
  std::array<Record80, 24> telemetryLog{};
  int telemetryIndex = 0;
};

struct Station;

int findStation(Station& st, const std::string& name9);
int findLatest(Station& st, const std::string& name9);
void addStation(Station& st, const std::string& name9);
void addLatest(Station& st, const std::string& name9);
void killStation(Station& st, int index);
void applyUpdate(Station& st);
void findNear(Station& st, float latitude, float longitude, float range);
void addTraffic(Station& st, const std::string& line);
void orderLists(Station& st);
void hourlyTick(Station& st);
void zeroLists(Station& st);
// True when the hour label of the current column (hourly entry 0, character 1, minus 32) is not
// the local clock's hour: the transmit job then runs hourlyTick.
bool hourlyTickDue(Station& st);
// Counts one packet in the hourly entry of LatestList line `latestIndex` (> 0), capped at 127.
void countPacket(Station& st, int latestIndex);
// A name as the tables compare it: cut or blank-padded to 9 characters.
std::string name9(const std::string& name);

// Decoded position of a record: degrees north, degrees WEST positive.
float recordLatitude(const StationRecord& r);
float recordLongitude(const StationRecord& r);
