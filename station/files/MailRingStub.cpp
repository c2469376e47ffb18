// Stand-ins until the mail ring exists: a backup gets 23 empty ring lines, a load keeps none.
#include "station/files/MailRingHandOver.h"

#define WEAK __attribute__((weak))

WEAK std::vector<std::string> mailRingForBackup(Station&) { return std::vector<std::string>(23); }
WEAK void restoreMailRing(Station&, const std::vector<std::string>&) {}
