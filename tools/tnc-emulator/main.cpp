// The TNC-2 emulator as a program on a pseudo-terminal (see tests/support/TncEmulator.h).
// Build by hand from the repository root, after the libraries are built in BUILD:
//   g++ -std=c++20 -I. tools/tnc-emulator/main.cpp tests/support/TncEmulator.cpp \
//       BUILD/libplatform.a -o tnc-emulator
#include "tests/support/TncEmulator.h"

int main(int argc, char** argv) { return tncEmulatorMain(argc, argv); }
