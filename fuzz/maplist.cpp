// Fuzz target for the map list readers of both programs and the station's map file names.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "mapfile/MapList.h"

// Every input goes through both readers, each filling a fresh list; abort() is how a broken rule
// reaches the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (MapReader reader : {MapReader::Station, MapReader::Editor}) {
    MapListFile l;
    MapListResult r = readMapListText(text, reader, l);
    if (!r.ok) {
      if (r.message.empty()) std::abort();
      continue;
    }
    const bool station = reader == MapReader::Station;
    if (l.entries.size() > static_cast<std::size_t>(station ? stationMapListCapacity : editorMapListCapacity))
      std::abort();
    // The negated comparison makes a NaN range fail too, which a test for <= 0 would let through.
    if (station && !(l.defaultRange > 0.0f)) std::abort();
    if (l.hasSsidTable && l.ssidTable.size() != 15) std::abort();
    for (const MapListEntry& e : l.entries) {
      // The size test comes first, so name[0] is read only from a 21-character name.
      if (station && (e.name.size() != 21 || e.name[0] == '*' || static_cast<unsigned char>(e.name[0]) <= ' '))
        std::abort();
      for (char c : e.comment)
        if (static_cast<unsigned char>(c) < 32 || c == 127) std::abort();
      std::string file = stationMapFileName(e.name);
      // An empty file name is accepted only when the entry's name is empty or all blanks.
      if (file.empty() && !e.name.empty() && e.name.find_first_not_of(' ') != std::string::npos) std::abort();
    }
  }
  return 0;
}
