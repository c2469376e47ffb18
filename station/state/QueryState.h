// What the packet decoders keep between packets: the answers to queries waiting for the transmit
// job, the network-control silence time, the ping and DX-line times, the game-mode
// moves and the hand-over of a Mic-E packet from its decoder to the position step.
#pragma once

#include <array>
#include <string>

// A query answer parked for the transmit job: a message-class text (kind 3) sent when `due` has
// come (seconds since midnight; it may lie past 86400 just before midnight).
struct ParkedAnswer {
  std::string text;
  int kind = 3;
  float due = 0.0f;
};

struct QueryState {
  // Parked answers ("?APRS? RSD" and "RSH"); at most kParked wait, further ones are dropped.
  static constexpr int kParked = 8;
  std::array<ParkedAnswer, kParked> parked{};
  int parkedCount = 0;

  // Outgoing messages due for a query answer (-1 none): the message list sends message i at
  // i + messagesDue unless it is due earlier anyway.
  float messagesDue = -1.0f;

  // "Ping! ": time of the last one that sounded.
  bool pingHeard = false;
  float lastPingTime = 0.0f;

  // "!APRSM>" accepted: time the station went silent (-1 never).
  // The message carries two three-digit numbers whose product must equal the configured check
  // value (StationConfig::netControlCheck); 0 accepts no such message at all (the default), so a
  // stranger cannot silence the station.
  float netSilenceTime = -1.0f;

  // DX mode: the fixed-column lines kept in the latest-header table, and when the last arrived.
  int dxLineCount = 0;
  float dxLineTime = 0.0f;

  // Game mode: own move number and the opponent's last one.
  int gameOwnMove = 0;
  std::string gameTheirMove;

  // Mic-E hand-over: the line decodeMicE rewrote, the text the packet carried (with its suffix;
  // it becomes the station's latest text) and whether its message code asks for the alarm. The
  // position step uses them only for that very line.
  std::string micELine;
  std::string micEText;
  bool micEAlarm = false;
};
