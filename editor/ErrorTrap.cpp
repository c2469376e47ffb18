/*
 * Turns an error number into a report on the screen and a decision for the caller: repeat the
 * step, go on after it, or restart the main loop. Whether errorText returns an empty string
 * separates the last two outcomes, so giving a code a text here also changes how work resumes
 * after it.
 */
#include "editor/ErrorTrap.h"

#include "editor/Editor.h"
#include "editor/Prompts.h"
#include "mapfile/NumberText.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "platform/Text.h"

std::string errorText(int code, const std::string& name) {
  switch (code) {
    case 57: return " I/O-error-User-logoff";
    case 69: return " Comm-buffer-overflow";
    case 53: return " file-" + name + "-not-found";
    case 62: return " Inpt past end";
    case 64: return " BadFile name";
    case 52: return " BadFIle name/#";
    case 55: return " File already Open";
    case 2: return " SYNTAX-error";
    case 70: return " WRITE PROTECTED!...";
    case 76: return " Wrong Path!";
    case 71: return " no disk!";
    default: return {};
  }
}

ErrorResume editorError(Editor& ed, int code, const std::string& name, int attempt) {
  EditorState& st = ed.st;
  st.errorNumber = code;
  st.errorCount++;
  printAt(ed, 40, 1, padTo(numberText(st.errorCount), 6));
  const std::string text = errorText(code, name);
  printAt(ed, 42, 1, padTo(safeText(text), 80));
  if ((code == 57 || code == 69) && attempt < maxRetries) return ErrorResume::Retry;
  // Code 2 has a text yet still restarts the loop. A 57 that arrives with attempt = 3 fails the
  // retry test above and leaves here as Next.
  if (!text.empty() && code != 2) return ErrorResume::Next;
  // Any other error: the data files are closed (they are opened and closed within each step), the
  // operator is asked to resume, and the main loop starts again.
  printAt(ed, 40, 8, "Hit ENTER to resume", 14);
  for (;;) {
    std::string k = waitKey(ed);
    if (k == "\r") break;
  }
  printAt(ed, 40, 1, std::string(80, ' '));
  st.restartLoop = true;
  return ErrorResume::Restart;
}
