// One monitor line from the TNC, split into its parts:
//   SOURCE>DEST,DIGI1,DIGI2*,DIGI3:information
// Positions are 1-based columns of `line`, as the decoders count them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Text.h"

struct HeardPacket {
  std::string line;        // after prefix and junk removal
  int length = 0;
  int sourceEnd = 0;       // last column of SOURCE
  std::string source;      // 9 characters, blank-padded
  std::string dest2;       // first two characters of DEST
  int infoStart = 0;       // column of the ":" that opens the information field
  int kind = 0;            // 0 not APRS, 1 APRS, 99 Mic-E
  std::string label = "Hrd:";
  bool digipeated = false;
  std::string info() const { return infoStart > 0 ? mid(line, infoStart + 1) : std::string(); }
};

// Reader state of the TNC port that lives for the whole run.
struct DecodeState {
  std::array<std::string, 13> viewRing{};
  int viewIndex = 0;
  std::string receiveBuffer;
  bool suppression = false;
  float ownPacketHeardTime = 0.0f;
  float firstDigiHeardTime = 0.0f;

  // Parked-fix hand-over of the GPS reader: a fix it flushed because a newer one arrived
  // (applied after the line, index -1 none), and the request to apply the parked fix at once.
  int flushedFixIndex = -1;
  Record80 flushedFixRecord;
  bool applyFixNow = false;
  // Time the last line was read from the TNC.
  float lastLineTime = 0.0f;
  // Line to be processed next as if received (from the ARNAV reader); "" none.
  std::string followOn;
  // One pass of the reader returns to the main loop after this many lines or seconds, so a port
  // that streams without pause never starves the keyboard.
  int maxLinesPerPass = 40;
  float maxSecondsPerPass = 0.5f;
  // What the reader last printed on the bottom row, and the screen's change count right after:
  // while nothing on the screen has changed since, printing the same text there again would
  // draw the same pixels, so it is skipped (the label of most lines is the same as before).
  struct BottomRowShown {
    bool valid = false;
    std::uint64_t generation = 0;
    int row = 0, column = 0, page = 0, fg = 0, bg = 0;
    std::string text;
  } bottomRow;
};
