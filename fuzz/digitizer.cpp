// Fuzz target for the digitizer tablet's reader: arbitrary bytes arrive on the tablet's port of
// a calibrated editor, as a tablet with a wrong setting or a noisy line would send them, and the
// main loop takes them as clicks (adding points, beginning lines, moving the cursor). After every
// pass the map must still be sound and the cursor on the earth.
//
// Input: the bytes of the port, delivered in pieces cut at each byte 0xFF (a pause on the line).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/Digitizer.h"
#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/EditorLoop.h"
#include "editor/PointList.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEditor.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4000) return 0;
  Platform& pf = fuzzEditorPlatform();
  Editor ed(pf);
  loadFuzzMap(ed);
  auto owned = std::make_unique<MemoryPort>();
  MemoryPort& port = *owned;
  ed.dig.port = std::move(owned);
  ed.dig.cal = DigitizerCalibration{39.5, 77.5, 4000, 8000, 38.5, 76.5, 2000, 2000, 0, 0};
  computeScale(ed.dig.cal);
  ed.dig.penMode = size > 0 && (data[0] & 1);
  ed.st.digitizerOpen = true;

  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  while (from <= input.size()) {
    std::size_t cut = input.find('\xff', from);
    if (cut == std::string::npos) cut = input.size();
    port.feed(input.substr(from, cut - from));
    from = cut + 1;
    // A report never ended by a carriage return waits until the run's time runs out.
    pf.endAfter = pf.clock->elapsed() + 0.5;
    try {
      for (int pass = 0; pass < 64 && digitizerReportWaiting(ed); ++pass) {
        loopPass(ed);
        FUZZ_CHECK("digitizer", checkStructure(ed).empty());
      }
    } catch (const RunEnded&) {
    }
    FUZZ_CHECK("digitizer", std::fabs(ed.view.cursorLat) <= 90.0 && std::fabs(ed.view.cursorLon) <= 180.0);
    FUZZ_CHECK("digitizer", ed.dig.partial.size() <= 4096 + 255);
  }
  pf.endAfter = 0.0;
  return 0;
}
