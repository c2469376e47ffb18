// The transmit schedule's times that the monitor-line reader touches: the own packet heard back
// (pushes the next position and status out by the long interval in Space mode), the first
// digipeater of the own path heard (Autospace), and the SUCCESS switch of Space mode.
#pragma once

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
};
