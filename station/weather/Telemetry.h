// Telemetry: reports of five analog channels and eight bits, and the definition messages that
// name, scale and title them.
//
// A report is beacon text:  T#sss,a1,a2,a3,a4,a5,bbbbbbbb   'T#005,199,000,255,073,123,01101001'
// sss is a serial number of three characters; the analog values are usually three digits but
// may be longer or carry a decimal point, so they are taken by their commas. In the traffic list
// a report stands from column 18 (name 1-9, local time ddhhmm 11-16).
//
// Definitions are messages a station addresses to itself, each a comma-separated list:
//   PARM.Battery,Temp,...   13 names: 5 channels, then 8 bits
//   UNIT.volts,deg F,...    13 units in the same order
//   EQNS.0,0.1,0,...        15 numbers a,b,c per channel: value = a*x*x + b*x + c
//   BITS.10000000,Title     the value of each bit that counts as "on", then the page title
// Received ones sit in the mail ring (the header of 11 characters, ":" and the text from column
// 13, the definition from 18), the operator's own among the outgoing lines (":" at 13, the text
// from 14, the definition from 19). Like every message they may end in a message id ("{3",
// "{12", up to five characters), which is not part of the definition.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct Station;

struct TelemetryDefinitions {
  static constexpr int kColumns = 13;   // 5 channels and 8 bits
  static constexpr int kRows = 16;      // reports on the page
  // One digit per column: the width of each of the 13 columns.
  std::string widths = "7655454333222";
  std::string names = "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ";
  std::string units = ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ";
  std::string equations = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
  std::string bits = "11111111,the APRS Mic-Encoder";
};

// A definition text without its trailing blanks and its message id.
std::string withoutMessageId(std::string_view text);
// The field of `text` at the 1-based `position` up to the next comma (not included); `position`
// moves past that comma. The last field runs to the end of the text, a message id left out, and
// leaves `position` past the end. False (and an empty field) once the text is used up.
bool nextField(std::string_view text, int& position, std::string& field);
// The definitions in force: the defaults, then each definition found in the mail ring (lines 1
// to 23) and among the outgoing lines, a later one replacing an earlier one.
TelemetryDefinitions gatherTelemetryDefinitions(Station& st);

// The definitions taken apart: names and units of the 13 columns, the 15 coefficients, the bit
// senses and the title. A text with fewer fields leaves the later names and units empty and the
// later channels unscaled.
struct TelemetryLayout {
  std::array<int, TelemetryDefinitions::kColumns> width{};
  std::array<std::string, TelemetryDefinitions::kColumns> name, unit;
  std::array<float, 15> coefficient{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
  std::array<int, 8> sense{};
  std::string title;
};
TelemetryLayout telemetryLayout(const TelemetryDefinitions& d);

// One report row of the page from a traffic line (empty when the line holds no report):
// callsign, serial, time, the five scaled values and the bits that are on, 80 columns at most.
std::string telemetryRow(const TelemetryLayout& layout, std::string_view trafficLine);
