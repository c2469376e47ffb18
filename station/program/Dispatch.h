// The keyboard command dispatcher: one key per main-loop pass, typed, produced by the mouse
// handler or queued by program code, and the command bound to it; the JUST display-filter menu,
// the operator's query, F9 (fit the map to the stations) and the notices refreshed after every
// command.
//
// Keys are PC keys (platform/Keyboard.h): one character, or character 0 and a BIOS scan code.
// One-character keys are upper-cased before use. Extended keys are used as they come: upper-casing
// their scan code would turn Ctrl-F7 (100, "d") into F10 (68, "D") or Alt-F1 (104, "h") into Up
// (72, "H"). Ctrl-PgDn (118, "v") is taken in both forms, since older code queues it as "V".
#pragma once

#include <string>

#include "station/state/DispatchState.h"

struct Station;

// Keyboard command dispatcher.
// The dispatcher's state of this station context.
DispatchState& dispatchState(Station& st);
const DispatchState& dispatchState(const Station& st);
// Back to the state of a fresh start.
void resetDispatchState(Station& st);

void dispatchKey(Station& st);
// The JUST menu: sets the display filter and shows the map or the filtered POSITS-J page.
void justMenu(Station& st);
// The OPERATIONS menu.
void operationsMenu(Station& st);

// F9: the view that holds every station with a position (records 1..StationCount). False (view
// unchanged) when fewer than two stations are in the table or none has a position.
bool fitMapToStations(Station& st);
// The steps that follow every command (also a page key): connected notice, NETCON notice,
// dozing, the hook released off the map, the VIEW page, game moves, the new-bulletin notice.
void afterCommand(Station& st);
// The new-bulletin and network-silence notice with its alert, at most every 10 s while either
// holds: after every command, and on every loop pass while no key comes.
void bulletinReminder(Station& st);
// Ctrl-N: the NETCON switch.
void netconSwitch(Station& st);

