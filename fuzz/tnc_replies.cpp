// Fuzz target: arbitrary bytes as what the TNC prints while the status job checks its command
// mode, through the station's input buffer: the answers are taken, the packet lines between
// them are kept for the monitor reader, which then reads everything left.
//
// Input: byte 0 sets the input buffer's size (1 to 256 times 64 bytes, so that it also fills),
// and when it is odd the start-up's flush of the TNC's answers runs instead of the check; the
// rest is what the TNC printed, all of it waiting when the check starts.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"
#include "station/tnc/DrainedPort.h"
#include "station/tnc/TncCommands.h"
#include "station/tnc/TncLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 8192) return 0;
  Platform& pf = fuzzPlatform();
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-Fuzz");
  auto* device = new MemoryPort;
  const std::size_t capacity = (1u + data[0]) * 64u;
  device->feed(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  auto port = std::make_unique<DrainedPort>(std::unique_ptr<SerialPort>(device), capacity);
  DrainedPort* drained = port.get();
  st.tncPort = std::move(port);
  st.link.tncReady = true;
  if (data[0] & 1)
    flushTncInput(st);
  else
    tncCommandCheck(st);
  // Whole lines kept for the reader, each a packet line, never more than what came in.
  FUZZ_CHECK("tnc_replies", st.decode.receiveBuffer.size() <= size);
  FUZZ_CHECK("tnc_replies", drained->lost() <= size);
  for (int pass = 0; pass < 100 && tncInputWaiting(st); ++pass) readTncLines(st);
  FUZZ_CHECK("tnc_replies", st.tables.stationCount >= 0 && st.tables.stationCount <= 94);
  FUZZ_CHECK("tnc_replies", tableIndexConsistent(st.tables));
  return 0;
}
