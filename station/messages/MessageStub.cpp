// Stand-ins until the message store exists: messages and acknowledgements are not kept.
#include "station/messages/MessageHooks.h"

#define WEAK __attribute__((weak))

WEAK void acknowledgementHandler(Station&, const std::string&) {}
WEAK void receiveMessage(Station&, const std::string&, int, const std::string&) {}
