// Fuzz target for the editor's commands: random key sequences on a small map.
//
// Each input is a key script of its own: bytes 32-126 are those keys, 13 ENTER, 10 CTRL-ENTER,
// 8 Backspace, 27 Esc, and bytes from 128 on pick the extended keys (cursor, zoom, PgUp/PgDn,
// hot keys, the reference marker). Every key goes through the main loop's pass with its menus
// and dialogues (a dialogue left waiting when the keys run out ends the run). After every pass
// the point list must still be sound: feature starts with one name each, the label marker
// last, the current point and feature valid, counts within the capacities.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/EditorLoop.h"
#include "editor/FileDialogs.h"
#include "editor/PointList.h"
#include "fuzz/FuzzEditor.h"
#include "platform/Platform.h"

namespace {

const int kExtended[] = {73, 81, 132, 118, 71, 79, 77, 75, 72, 80, 22, 59, 61, 62, 63, 64, 65, 66, 68, 84, 85, 91};

void check(const Editor& ed) {
  if (!checkStructure(ed).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 400) return 0;
  Platform& pf = fuzzEditorPlatform();
  Editor ed(pf);
  loadFuzzMap(ed);
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    if (b >= 32 && b <= 126) pf.keyboard.push(std::string(1, static_cast<char>(b)));
    else if (b == 13 || b == 10 || b == 8 || b == 27) pf.keyboard.push(std::string(1, static_cast<char>(b)));
    else if (b >= 128) pf.keyboard.push(extendedKey(kExtended[(b - 128) % (sizeof kExtended / sizeof kExtended[0])]));
  }
  pf.endAfter = pf.clock->elapsed() + 2.0;
  try {
    redrawMap(ed);
    while (pf.keyboard.pending() && !ed.st.quit) {
      loopPass(ed);
      check(ed);
    }
  } catch (const RunEnded&) {
  }
  pf.endAfter = 0.0;
  check(ed);
  return 0;
}
