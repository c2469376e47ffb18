// What the station keeps of the messages that are not for it: the bulletins, sorted, and the
// most recent lines between other stations in a ring.
//
// Bulletin line (80 characters): a 12-character header, then the text without its "{" and id.
//   header = sender (at most 9) + ">" + marker + the tail of the addressee, cut to 12, where the
//   marker is "B" for a sender longer than 6 characters (the tail then gets shorter) and a blank
//   otherwise: "W1ABC> BLN1 ", "N0CALL> BLNA", "KB1ABC-12>B1".
// Mail ring line (82 characters, so that a long text keeps its "{" and id): an 11-character
// header, sender + ">" + the tail of the addressee ("W1ABC>K2DEF"), then the text from the ":"
// after the addressee.
#pragma once

#include <array>

#include "platform/Text.h"

struct BulletinStore {
  static constexpr int kMax = 23;
  // Lines 1..count in ascending text order (index 0 unused); line kMax + 1 is the work slot a
  // new line that sorts after a full store lands in (and is lost from).
  std::array<Record80, kMax + 2> lines{};
  int count = 0;
  // A bulletin not seen before arrived since the BLTNS page was last shown.
  bool newArrived = false;
};

using MailLine = FixedText<82>;

struct MailRing {
  static constexpr int kLines = 23;
  // Lines 1..23 (index 0 unused); `newest` is the line written last (0 before the first).
  std::array<MailLine, kLines + 1> lines{};
  int newest = 0;
};
