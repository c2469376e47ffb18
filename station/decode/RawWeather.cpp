// Raw weather-station reports heard on the air: some stations put their weather station's own
// output straight into the information field. They are recognised by their first characters
// and the length of the field (a trailing CR LF or two are allowed for):
//   "#"  (or "*") 14 characters          "!!" 42 (46, 50)          "$ULT" 49 (53, 57)
// and handed to the weather reader; nothing else decodes them.
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"
#include "station/weather/Weather.h"

bool handleRawWeather(Station& st, HeardPacket& p) {
  if (p.infoStart <= 0 || p.infoStart > static_cast<int>(p.line.size())) return false;
  const std::string_view info = midView(p.line, p.infoStart + 1, 4);
  int n = static_cast<int>(p.line.size()) - p.infoStart;
  if (n == 46 || n == 50) n = 42;
  if (n == 53 || n == 57) n = 49;
  char type = charAt(info, 1);
  if (type == '*') type = '#';
  int code = 0, start = 0;
  if (type == '#' && n == 14) {
    code = 14;
    start = p.infoStart;
  } else if (info == "$ULT" && n == 49) {
    code = 49;
    start = p.infoStart + 3;
  } else if (leftView(info, 2) == "!!" && n == 42) {
    code = 42;
    start = p.infoStart;
  } else {
    return false;
  }
  receiveRawWeather(st, mid(p.line, start), start, code);
  syncReportLabel(st, p);
  return true;
}
