// --dump-state: the station table and its lists as plain text, one 80-column record per line
// (line feeds only; the files are for tests and reviews, not for the operator's directory).
#include "station/decode/StateDump.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "station/core/Station.h"
#include "station/files/Config.h"

namespace {

template <typename Table>
void dumpTable(const std::filesystem::path& file, const Table& table, int from, int to) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const int last = static_cast<int>(table.size()) - 1;
  if (to > last) to = last;
  for (int i = from < 0 ? 0 : from; i <= to; ++i) out << table[static_cast<std::size_t>(i)].str() << '\n';
}

}  // namespace

void writeStateDump(const Station& st, const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path d(dir);
  const StationTables& t = st.tables;
  dumpTable(d / "stations.txt", t.records, 0, t.stationCount);
  dumpTable(d / "latest.txt", t.latest, 0, t.latestCount);
  dumpTable(d / "headers.txt", t.latestHeader, 0, t.latestCount);
  dumpTable(d / "traffic.txt", t.traffic, 1, t.trafficCount);
  dumpTable(d / "track.txt", t.track, 1, t.trackCount);

  // The counts and ring positions behind those lists, and the hourly packet counts of each
  // latest line, as they stand (not clamped), so that a checker sees an index that left its range.
  std::ofstream idx(d / "tables.txt", std::ios::binary | std::ios::trunc);
  const MessageState& m = st.messages;
  idx << "stationCount " << t.stationCount << "\nlatestCount " << t.latestCount << "\ntrafficCount "
      << t.trafficCount << "\ntrackCount " << t.trackCount << "\ntelemetryIndex " << t.telemetryIndex
      << "\nviewIndex " << st.decode.viewIndex << "\noutgoingCount " << m.outgoing.count << "\nincomingCount "
      << m.incoming.count << "\nbulletinCount " << m.bulletins.count << "\nmailNewest " << m.mail.newest
      << "\nmessageId " << m.idCounter << '\n';
  const int hourlyLast = std::min(t.latestCount, static_cast<int>(t.hourly.size()) - 1);
  for (int i = 0; i <= hourlyLast; ++i) {
    idx << "hourly " << i;  // each column's code less 32: an hour label in line 0, counts below
    for (char ch : t.hourly[static_cast<std::size_t>(i)].str()) idx << ' ' << static_cast<int>(static_cast<unsigned char>(ch)) - 32;
    idx << '\n';
  }

  // The settings in force: the configuration file's lines as SAVE would write them, then the
  // switches that live for the run only.
  std::ofstream cfg(d / "config.txt", std::ios::binary | std::ios::trunc);
  for (const auto& line : writeConfigLines(st.cfg, t.records[0], t.latest[0])) cfg << line << '\n';
  const StationConfig& k = st.cfg;
  const CoreState& c = st.core;
  cfg << "run: grid " << k.gridFormat << " mscatter " << k.mscatterFormat << " special " << k.specialMode
      << " game " << k.gameMode << " screenMode " << c.screenMode << "\n";
  cfg << "run: xmt " << c.transmitEnabled << " uplinks " << c.objectTransmission << " direct " << c.directFilter
      << " posfilter " << c.positionFilter << " gpsoff " << c.gpsOff << " fade " << c.fadeGray << " cw "
      << c.cwAnnounce << " dxannounce " << c.dxAnnounce << "\n";
  cfg << "run: mscatter heading " << st.tx.mscatterHeading << " power " << st.tx.mscatterPower << " duty "
      << st.tx.mscatterDuty << " sector " << st.tx.mscatterSector << "\n";
}
