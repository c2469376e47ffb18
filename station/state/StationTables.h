// The station table and its companion lists as the context holds them: every station and object
// heard, the latest text of each, the hourly packet counts, the traffic list and the track
// memory. All of it is fixed-width text so that it can be shown, printed, logged and saved as it
// stands.
//
// StationRecord columns: name 1-9, marker 10, kind 11, UTC stamp 12-18, latitude 19-26, symbol
// table 27, longitude 28-36, symbol code 37, course/speed or data extension 38-44, comment 45-80.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Text.h"

using StationRecord = Record80;

// The names of a column of records (slots 0..94), kept beside the records so that a lookup does
// not read every record: each slot's name (the first eight characters as one word, then the
// ninth), and a hash from every name that is not blank to its slot. Only the table's functions
// write names and move records, so the column always holds the names the records hold;
// tableIndexConsistent() says whether it does.
struct NameColumn {
  static constexpr int kSlots = 95;
  static constexpr int kBuckets = 256;
  // A bucket in use holds 2 for slot 0, and slot + base + 2 for the others: dropping slot 1,
  // the common move, renumbers every later slot at once by counting base up.
  static constexpr std::uint16_t kEmpty = 0, kRemoved = 1;
  std::array<std::uint64_t, kSlots> head;
  std::array<char, kSlots> last;
  std::array<std::uint16_t, kBuckets> bucket{};
  std::array<std::uint8_t, kSlots> where{};  // the bucket of a hashed slot
  std::array<bool, kSlots> hashed{};
  int base = 0;
  int removed = 0;  // buckets marked removed since the hash was last rebuilt
  NameColumn() {
    head.fill(0x2020202020202020ull);  // a blank record's name
    last.fill(' ');
  }
};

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

  // The names of records and latest, kept by the functions below (setStationRecord, setLatestLine,
  // reindexTables and the table's own steps).
  NameColumn recordNames, latestNames;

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
