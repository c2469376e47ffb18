// Objects, items and kills.
//
//   object  ";" NAME(9) "*"|"_" DDHHMMz position...     "*" live, "_" killed
//   item    ")" NAME(3-9) "!"|"_" position...            no time stamp; the mark ends the name
//
// An object is stored like a station under its own name: the line is rebuilt as if the object
// had sent an ordinary time-stamped report whose kind is the mark, and "<" + the last four
// characters of the sender + ">" goes into record columns 75-80. An item is first turned into an
// object with the reception time. Either may carry a compressed position (expanded here).
//
// Peers' habits and the rules kept here:
// - an item's mark must stand at information columns 5-11 (names are 3 to 9 characters); a "!"
//   further on is part of a comment ("MARKER  hello!") and does not make an item;
// - a kill ("_") of an object that is not in the table changes nothing ("Kld:"); a kill of an
//   object that is stored is kept as killed (kind "-"), so the table shows it is gone; the own
//   objects (kinds "+" and "_") are never changed by a kill heard from another station.
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"
#include "station/stations/StationTable.h"

namespace {

// The object form without its ";": NAME(9) + mark + stamp + position; done when it was a kill
// of an unknown object (or of an own object).
bool decodeObject(Station& st, HeardPacket& p, ReportState& r) {
  std::string info = p.info();
  char ns = static_cast<char>(charAt(info, 25) & ~0x20);
  if (ns != 'N' && ns != 'S') return false;  // not a position: not treated as an object
  char mark = charAt(info, 10);
  r.objectFlag = true;
  std::string name = padTo(info, 9);
  int idx = findStation(st, name);
  std::string sender = right(trimRight(p.source), 4);
  std::string head = name + " " + mid(p.line, p.sourceEnd + 1, p.infoStart - p.sourceEnd);
  std::string line = head + mid(info, 10) + std::string(80, ' ');
  int newInfoStart = static_cast<int>(head.size());
  std::string tag = "<" + sender + ">";
  std::size_t at = static_cast<std::size_t>(newInfoStart + 65 - 1);
  if (line.size() < at + tag.size()) line.resize(at + tag.size(), ' ');
  line.replace(at, tag.size(), tag);
  p.line = line;
  p.length = static_cast<int>(line.size());
  p.source = name;
  p.sourceEnd = 10;
  p.infoStart = newInfoStart;

  if (mark == '_') {
    if (idx < 0) {
      setReportLabel(st, p, "Kld:");
      return true;
    }
    char storedKind = st.tables.records[static_cast<std::size_t>(idx)].at(11);
    if (storedKind == '+' || storedKind == '_') return true;  // an own object stays as it is
    p.line[static_cast<std::size_t>(p.infoStart)] = '-';      // stored as killed
  }
  return false;
}

}  // namespace

bool objectStep(Station& st, HeardPacket& p, ReportState& r) {
  const char kind = charAt(p.line, p.infoStart + 1);
  if (kind != ')' && kind != ';') return false;
  std::string info = p.info();
  // Item: the mark at columns 5-11 becomes column 11 of an object with the reception time.
  if (charAt(info, 1) == ')') {
    int m = 0;
    for (int c = 5; c <= 11 && m == 0; ++c)
      if (charAt(info, c) == '!' || charAt(info, c) == '_') m = c;
    if (m > 0) {
      char mark = charAt(info, m) == '!' ? '*' : '_';
      replaceInfo(p, ";" + padTo(mid(info, 2, m - 2), 9) + mark + left(st.core.utcStamp, 7) + mid(info, m + 1));
      info = p.info();
    }
  }
  if (charAt(info, 1) == ';' && (charAt(info, 11) == '*' || charAt(info, 11) == '_')) {
    info = mid(info, 2);  // the name now starts the field and the mark is its tenth character
    if (isCompressedPosition(info, 18)) {
      std::string plain = expandCompressed(info, 18);
      if (!plain.empty()) {
        info = left(info, 17) + plain;
        r.compressed = true;
      }
    }
    replaceInfo(p, info);
    return decodeObject(st, p, r);
  }
  return false;
}
