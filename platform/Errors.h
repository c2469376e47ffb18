// Run-time error numbers.
//
// Failures are told by these numbers (the classic run-time codes): the map and map-list readers
// return one in their result, and station code throws one as a TrappedError, so that each
// program's single error trap can classify it and resume work. The platform itself throws none:
// a port reports through its error text, a file operation through its result.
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
