#include "editor/EditorLoop.h"

#include <cmath>
#include <exception>
#include <new>

#include "editor/Commands.h"
#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/ErrorTrap.h"
#include "editor/FileDialogs.h"
#include "editor/Digitizer.h"
#include "editor/PointList.h"
#include "editor/Prompts.h"
#include "editor/Screens.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// The mouse: a moved pointer places the cursor, the left button acts as ENTER, the right button
// adds a point at most once per 0.4 s. Returns a key for the left button.
std::string pollMouse(Editor& ed) {
  EditorState& st = ed.st;
  const Mouse& m = ed.pf.mouse;
  std::string key;
  if (m.x != st.mouseX || m.y != st.mouseY) {
    st.mouseX = m.x;
    st.mouseY = m.y;
    screenToLatLon(ed, m.x, m.y, ed.view.cursorLat, ed.view.cursorLon);
    showCursor(ed);
  }
  const int pressed = m.buttons & ~st.mouseButtons;
  if (pressed & 1) key.assign(1, static_cast<char>(13));
  if (m.buttons & 2) {
    const double now = ed.pf.clock->secondsSinceMidnight();
    if (std::fabs(now - st.lastRightClick) >= 0.4) {
      st.lastRightClick = now;
      addPoint(ed);
    }
  }
  st.mouseButtons = m.buttons;
  return key;
}

}  // namespace

void startUp(Editor& ed) {
  Framebuffer& s = ed.pf.screen;
  s.setMode(9);
  s.setTextRows(editorRows);
  s.color(15, 0);
  // The cursor image: a yellow ring kept as a pixel block, drawn by exclusive-or.
  s.setPages(1, 1);
  s.cls(0);
  s.circle(4, 3, 4, 14);
  ed.cursorImage = s.getBlock(0, 0, 8, 6);
  s.cls(0);
  introductionScreen(ed);
  waitKey(ed);
  ed.st = EditorState{};
  ed.view = EditorView{};
  ed.st.mouseUsed = ed.pf.mouse.present;
  helpScreen(ed, false);
  loadDialogue(ed);
}

bool loopPass(Editor& ed) {
  EditorState& st = ed.st;
  st.errorNumber = 0;
  std::string k;
  if (st.digitizerOpen && digitizerReportWaiting(ed)) digitizerClick(ed);
  if (st.mouseUsed) k = pollMouse(ed);
  if (k.empty()) k = ed.pf.keyboard.inkey();
  if (k.empty()) return false;
  if (k.size() == 1) {
    k = upper(k);
    st.lastCommand = k;
  }
  if (st.sw.editLock) {
    showMessage(ed, 43, "*** EDIT IS LOCKED ON ***  |  COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE", 14);
    if (k == "A") {
      addPoint(ed);
      return true;
    }
    if (k == "D") {
      deletePoint(ed);
      return true;
    }
    if (k == "L") {
      edLockToggle(ed);
      return true;
    }
    if (k == "M") {
      movePoint(ed);
      if (st.sw.autoRedraw) redrawMap(ed);
      return true;
    }
  }
  if (st.labelMoveMode && k == "\r") moveSelectedLabel(ed);
  dispatchKey(ed, k);
  return true;
}

void runMainLoop(Editor& ed) {
  cursorToCentre(ed);
  while (!ed.st.quit) {
    int code = 0;
    try {
      if (!loopPass(ed)) ed.pf.idle();
      continue;
    } catch (const TrappedError& e) {
      code = e.code;
    } catch (const std::bad_alloc&) {
      code = errOutOfMemory;
    } catch (const std::exception&) {
      // Any other failure of a command is an illegal function call: reported, never the end.
      code = errIllegalFunction;
    }
    if (editorError(ed, code) == ErrorResume::Restart) {
      ed.st.restartLoop = false;
      cursorToCentre(ed);
    }
  }
}

void runEditor(Editor& ed) {
  startUp(ed);
  if (!ed.st.quit) runMainLoop(ed);
}
