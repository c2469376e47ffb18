// The editor's one error handler: it keeps the error number, counts errors (shown at row 40),
// prints the error in the editor's words and says how work goes on.
#pragma once

#include <string>

struct Editor;

enum class ErrorResume { Retry, Next, Restart };

// `name` is the file concerned (for " file-NAME-not-found"). The retried errors (57, 69) retry
// at most `maxRetries` times; `attempt` counts the retries so far, after which they are reported
// like the others and work goes on after the failed step.
inline constexpr int maxRetries = 3;
ErrorResume editorError(Editor& ed, int code, const std::string& name = {}, int attempt = 0);
// The text printed for an error number ("" for the ones that restart the loop).
std::string errorText(int code, const std::string& name);
