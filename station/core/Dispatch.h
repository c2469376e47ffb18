// The keyboard command dispatcher: one key per main-loop pass, typed, produced by the mouse
// handler or queued by program code, and the command bound to it; the JUST display-filter menu,
// the operator's query, F9 (fit the map to the stations) and the notices refreshed after every
// command. dispatchKey(Station&) itself is declared in station/core/HandOvers.h.
//
// Keys are PC keys (platform/Keyboard.h): one character, or character 0 and a BIOS scan code.
// One-character keys are upper-cased before use. Extended keys are used as they come: upper-casing
// their scan code would turn Ctrl-F7 (100, "d") into F10 (68, "D") or Alt-F1 (104, "h") into Up
// (72, "H"). Ctrl-PgDn (118, "v") is taken in both forms, since older code queues it as "V".
#pragma once

#include <string>

#include "station/core/DispatchState.h"

struct Station;

// The JUST menu: sets the display filter and shows the map or the filtered POSITS-J page.
void justMenu(Station& st);
// OPERATIONS Q: asks for a radius or a callsign and leaves the query for the transmit job
// (TncLinkState::pendingQuery, sent once).
void queryEntry(Station& st);
// The query texts queryEntry builds, for a radius about the cursor and for a callsign.
std::string radiusQueryText(float cursorLat, float cursorLon, float radius);
std::string stationQueryText(const std::string& callsign, const std::string& queryWord);

// F9: the view that holds every station with a position (records 1..StationCount). False (view
// unchanged) when fewer than two stations are in the table or none has a position.
bool fitMapToStations(Station& st);
// The steps that follow every command (also a page key): connected notice, NETCON notice,
// dozing, the hook released off the map, the VIEW page, game moves, the new-bulletin notice.
void afterCommand(Station& st);
// The page on the screen drawn again from the tables: a list page by its name, anything else
// the map.
void redrawCurrentPage(Station& st);
// Ctrl-N: the NETCON switch.
void netconSwitch(Station& st);

// ----- Commands of Parts built later ------------------------------------------------------------
// Each has a weak stand-in in DispatchStubs.cpp that shows the command's menu line, prompt or page
// title and returns; the Part's own definition replaces it at link time.

// Messages: the message entry (E, S, F2), the MSGS page (R, K) and its K command.
void messageEntry(Station& st);
void showMessagesPage(Station& st);
void killOldestIncoming(Station& st);
// Bulletins and traffic between other stations: the BLTNS page (B), Alt-E on it, the MAIL page (T).
void showBulletinsPage(Station& st);
void eraseBulletins(Station& st);
void showMailPage(Station& st, bool clear);
bool newBulletinWaiting(Station& st);
// The WX menu (W): true when the map is to be redrawn.
bool weatherMenu(Station& st);
// The CONTROLS menu (C): returns the key answered ("D" and "F" change the overlays, "P" asks for
// the POSITS page).
std::string controlsMenu(Station& st);
// The FILE menu (F): backups, logs, replay, the shell.
void fileMenu(Station& st);
// Help (?, F1) and the text viewer (place 0: SYSTEM\, non-zero: README\, 99: the name as given).
void helpsMenu(Station& st);
void helpPage(Station& st);
void viewTextFile(Station& st, const std::string& name, int place);
// The DX mail list page ("DXmsgs") scrolls by `step` lines (0: Home).
void dxListScroll(Station& st, int step);
// A connected session on the TNC may still be open.
bool sessionMayBeConnected(Station& st);
// Game mode: the move display.
void showGameMoves(Station& st);
