// The program-wide error trap: classifies a trapped run-time error by its number, reports it in
// the program's words and says how work resumes.
#pragma once

#include <string>

struct Station;

enum class Resume {
  Retry,      // run the failing step again
  Next,       // go on with the step after it
  Restart,    // the operator pressed Enter at the report: resume at the loop's entry
  Quit,       // the operator asked to end the program
};

// `attempt` counts the retries of the same step (device I/O errors retry a bounded number of
// times, then count as a device fault).
Resume trapError(Station& st, int code, int attempt = 0);
// The red report with the diagnostics; reads the answer into core.pendingKey.
Resume errorReport(Station& st, int code);
