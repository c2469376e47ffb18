// The fake TNC-2 as a program on a pseudo-terminal (see tests/support/FakeTnc.h).
// Build by hand from the repository root, after the libraries are built in BUILD:
//   g++ -std=c++20 -I. tools/fake-tnc/main.cpp tests/support/FakeTnc.cpp \
//       BUILD/libplatform.a -o fake-tnc
#include "tests/support/FakeTnc.h"

int main(int argc, char** argv) { return fakeTncMain(argc, argv); }
