// Stand-in until game mode's move display is written: nothing is shown.
// A real definition elsewhere replaces it at link time.
#include "station/decode/Decoders.h"

#define WEAK __attribute__((weak))

WEAK void showGameMoves(Station&) {}
