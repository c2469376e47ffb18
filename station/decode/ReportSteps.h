// The steps of the report decoder that the position, object, status and Mic-E files share.
// Internal to the decoders; the dispatch calls only what Decoders.h declares.
#pragma once

#include <string>
#include <string_view>

struct Station;
struct HeardPacket;

// What one report carries from step to step.
struct ReportState {
  std::string beaconText;     // the text that becomes the station's latest text
  bool beaconChanged = false; // the latest text is to be written (status step)
  bool objectFlag = false;    // the report came from an object or item
  bool micEText = false;      // a Mic-E packet that carried text after its position
  bool compressed = false;    // the position was expanded from the compressed form
  int alarmCode = 0;          // 12 when the weather-alarm check found a limit crossed
  char kind = ' ';            // first character of the information field as the step saw it
};

// Range-safe character of a text (1-based); a blank outside it.
inline char charAt(std::string_view s, int col) {
  return (col >= 1 && col <= static_cast<int>(s.size())) ? s[static_cast<std::size_t>(col - 1)] : ' ';
}

// The label of the heard-packet display, kept in the packet and in the core state alike.
void setReportLabel(Station& st, HeardPacket& p, std::string_view label);
// Takes over the label another subsystem's operation set in the core state (e.g. "Add:").
void syncReportLabel(Station& st, HeardPacket& p);
// Replaces the information field of p.line (the header up to the ":" stays).
void replaceInfo(HeardPacket& p, std::string_view info);

// Items and objects: brings them into the position form under the object's name. True when the
// report is done (a kill of an unknown object, "Kld:").
bool objectStep(Station& st, HeardPacket& p, ReportState& r);
// The common last step of every stored position.
void finish(Station& st, HeardPacket& p, ReportState& r, char kind, const std::string& timeText,
            int commentOffset);
// Latest text and traffic list.
void beaconText(Station& st, HeardPacket& p, ReportState& r);
