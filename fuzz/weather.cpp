// Fuzz target: the weather readers. Byte 0 picks the reader: 0-3 a raw report heard on the air
// (length codes 14, 42, 49, or through a whole monitor line), 4-5 the own Ultimeter or Davis
// station on the second port, 6 the display strings, 7 the alarm check; the rest is the input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"
#include "platform/Serial.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"
#include "station/weather/Weather.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Platform& pf = fuzzPlatform();
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W_");
  const int mode = data[0] & 7;
  const std::string in(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string report;
  switch (mode) {
    case 0: case 1: case 2: {
      const int codes[] = {14, 42, 49};
      st.core.currentLine = "KB1WX>APRS:" + in;
      receiveRawWeather(st, in, 1, codes[mode]);
      buildWeatherReport(st, true, in, report, 0.0f, codes[mode]);
      break;
    }
    case 3:
      handleTncLine(st, "KB1WX>APRS:" + in);
      break;
    case 4: case 5: {
      st.cfg.weatherStation = mode == 4 ? -1 : -4;
      st.cfg.rainGauge = (in.size() & 1) ? 10 : 100;
      auto port = std::make_unique<MemoryPort>();
      MemoryPort* aux = port.get();
      st.auxPort = std::move(port);
      for (int round = 0; round < 3; ++round) {
        aux->feed(in);
        st.tables.updateRecord = st.tables.records[0];
        readWeatherStation(st);
        buildWeatherReport(st, false, in, report, static_cast<float>(st.cfg.rainGauge), 0);
        showOwnWeather(st);
      }
      break;
    }
    case 6: {
      std::string wind, temperature, rain, pressure, gust;
      st.cfg.metric = in.size() & 1;
      formatWeatherDisplay(st, in, wind, temperature, rain, pressure, gust);
      showWeatherSummary(st, in);
      FUZZ_CHECK("weather", rain.size() <= 8);  // shorter only when the report ends inside its rain field
      break;
    }
    default: {
      int code = 0;
      weatherAlarmCheck(st, in, code);
      FUZZ_CHECK("weather", code == 0 || code == 12);
      break;
    }
  }
  for (int i = 0; i < StationTables::kStations; ++i)
    FUZZ_CHECK("weather", st.tables.records[static_cast<std::size_t>(i)].width() == 80);
  FUZZ_CHECK("weather", st.tables.stationCount >= 0 && st.tables.stationCount <= 94);
  FUZZ_CHECK("weather", tableIndexConsistent(st.tables));
  return 0;
}
