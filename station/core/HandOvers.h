// The operations the core calls in the other subsystems. Each has a weak stand-in in
// HandOverStubs.cpp that does the least the core needs, until the subsystem that owns it defines
// the real one (a normal definition wins over the weak one at link time).
#pragma once

#include <string>

struct Station;

// Configuration: defaults, then the file or the first-run questions.
void loadConfig(Station& st);
// Map list and the first map view.
void loadMapList(Station& st);
void drawMapView(Station& st);
// The POSITS page and one station's line on it.
void showPositsPage(Station& st);
void refreshPositsLine(Station& st, int index);
// TNC and serial ports.
void openPortsAndInitTnc(Station& st);
void hspServiceStep(Station& st);
bool confirmQuit(Station& st);  // the quit question; true = end the program (TNC restored)
// Transmit job.
void transmitJob(Station& st);
// TNC monitor lines.
void readTncLines(Station& st);
// Mouse on the map: may put a command into core.pendingKey; returns "c" to re-centre the pointer.
std::string mousePointer(Station& st);
// Keyboard command dispatcher.
void dispatchKey(Station& st);
// GPS on the second port: one sentence for the own station; true when it gave a new own position
// (then tables.updateRecord holds it).
bool readGpsSentence(Station& st, const std::string& line);
bool gpsFixComplete(Station& st);
void updateSatellitesPage(Station& st);
void writeStreetsOutput(Station& st);
// Weather station and DF unit on the second port (update tables.updateRecord for record 0).
void readWeatherStation(Station& st);
void showOwnWeather(Station& st);
void readDfUnit(Station& st);
void readDfSwitch(Station& st);
// SETUP menu (Alt-S).
void setupMenu(Station& st);
// The tables as text files for --dump-state.
void writeStateDump(const Station& st, const std::string& dir);
