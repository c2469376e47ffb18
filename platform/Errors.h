// Run-time error numbers.
//
// The platform reports failures by these numbers (the classic run-time codes), thrown as a
// TrappedError, so that each program's single error trap can classify them and resume work.
#pragma once

#include <stdexcept>
#include <string>

enum ErrorNumber : int {
  errSyntax = 2,
  errIllegalFunction = 5,
  errOutOfMemory = 7,
  errDeviceTimeout = 24,
  errDeviceFault = 25,
  errOutOfPaper = 27,
  errBadFileNumber = 52,
  errFileNotFound = 53,
  errDeviceIo = 57,
  errInputPastEnd = 62,
  errBadFileName = 64,
  errCommBufferOverflow = 69,
  errPathNotFound = 76,
};

struct TrappedError : std::runtime_error {
  int code;
  explicit TrappedError(int c, const std::string& what = {})
      : std::runtime_error(what.empty() ? "error " + std::to_string(c) : what), code(c) {}
};
