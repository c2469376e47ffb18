// The message tables: the operator's outgoing lines (repeated until acknowledged) and the lines
// received for the own callsign.
//
// Outgoing line layout (columns from 1):
//   1-3    path choice: "To " for the normal path, or a saved path's two-letter name + blank
//   4-12   addressee, upper case, blank padded
//   13     ":"  (overwritten with "*ACK* " in 13-18 once the addressee acknowledged the line)
//   14 on  text, at most 67 characters (shorter than 6: 4 blanks appended), "{" and the id
// The record is 82 wide so that a 67-character text keeps its "{" and id: an id cut off would
// never be acknowledged and the line would repeat for ever.
//
// Incoming line: sender (9) + the received text from the ":" after the addressee, cut to 67.
//
// Both tables share 22 lines: an incoming line is refused when incoming + 1 > 22 - outgoing.
#pragma once

#include <array>
#include <string>

#include "platform/Text.h"
#include "station/state/BulletinState.h"

using OutgoingLine = FixedText<82>;

struct OutgoingMessages {
  static constexpr int kMax = 9;
  // Lines 1..count (index 0 unused), each with its next-due time (seconds since midnight) and
  // its period (seconds).
  std::array<OutgoingLine, kMax + 1> lines{};
  std::array<float, kMax + 1> nextDue{};
  std::array<float, kMax + 1> period{};
  int count = 0;
};

struct IncomingMessages {
  static constexpr int kMax = 22;
  // Lines 1..count (index 0 unused) with their duplicate counts.
  std::array<Record80, kMax + 1> lines{};
  std::array<int, kMax + 1> duplicates{};
  int count = 0;
};

struct MessageState {
  static constexpr int kShared = 22;  // outgoing + incoming lines at most

  OutgoingMessages outgoing;
  IncomingMessages incoming;
  // The id counter shared by all outgoing lines: 1..9, 0 before the first line.
  int idCounter = 0;
  // Set by the message check when some line is waiting for its acknowledgement.
  bool pending = false;
  // Earliest future next-due time of the lines (-1 none), as the last check left it.
  float earliestDue = -1.0f;
  // Path choice and addressee of the last line entered (the "S" key sends again to them).
  std::string lastPathChoice;
  std::string lastAddressee;
  // The MSGS page: a line is being entered (the reserved row is shown), and the first row of
  // the block as last drawn (0 = not drawn).
  bool entering = false;
  int blockTop = 0;

  // Bulletins and the lines between other stations (see BulletinState.h).
  BulletinStore bulletins;
  MailRing mail;
};
