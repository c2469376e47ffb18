// The transmit scheduler: the periodic job, the decaying periods, the one hand-over of a packet
// text to the TNC, the operator's XMT command with its rate limit, meteor-scatter bursts and the
// countdown on the top line.
//
// Every scheduled item (status, own position, each own object, each outgoing message line) has a
// period and a next-due time in seconds since midnight. After each scheduled send the period
// grows by a fixed factor plus 2 s up to a cap of 600 s per hop of the path (never above
// maxBeaconPeriod); a change of the item restarts it short. So a quiet station costs little
// channel time while a change reaches everybody quickly. With the default two-hop path the
// status runs 300 -> 632 -> 1200 s, a new object 8 -> 15.6 -> 28.5 -> 50.5 ... -> 1200 s.
//
// Packet texts as they go out (the TNC is in converse mode: one line is one packet):
//   status      ">" + DDHHMMz + text            (the own status line from column 18)
//   position    "@" or "!" ... from column 11 of the own record, trailing blanks removed
//   object      ";" + name (9) + "*" or "_" + DDHHMMz + position, symbol, comment
//   message     ":" + addressee (9) + ":" + text   (acknowledgements, replies and directed
//               query answers alike: the ":" is put in front when the text lacks it)
// Only printable ASCII reaches the TNC: a Ctrl-C inside a packet text (heard on the air and
// quoted back, say) would put the TNC into command mode and the rest into its interpreter.
#pragma once

#include <array>
#include <string>

struct Station;

// Kinds of packet for sendToTnc.
constexpr int kPlainPacket = 1;     // queries, pings, parked answers
constexpr int kPositionPacket = 2;  // own position, status, object, weather: path warnings apply
constexpr int kMessagePacket = 3;   // message class: sent in the ":ADDRESSEE:" form

// Hops of a path text (" VIA RELAY,WIDE" -> 2; empty -> 1), counted up to the first "/".
int pathHops(const std::string& path);
// The decaying period rule: period := period * multiplier + 2, capped; nextDue := now + period.
void decayPeriod(Station& st, float& period, float multiplier, float& nextDue);
// The cap of the rule for the current path.
float decayCap(const Station& st);

// The warning (three lines, or none) that the path would give for a position-class packet.
std::array<std::string, 3> pathWarning(const Station& st);
// A message-class text in its on-air form: ":" + addressee when the text starts with the
// 9-character addressee and ":" (column 10) without the leading ":".
std::string messageForm(const std::string& text);
// Hands one packet to the TNC (see the kinds above).
void sendToTnc(Station& st, int kind, const std::string& text);

// The periodic job (the main loop calls it every 4.5 s and a bit).
void transmitJob(Station& st);
// The four item checks; `forced` (XMT) sends at once and leaves the periods alone.
void scheduleCheck(Station& st, bool forced);
void statusCheck(Station& st, bool forced);
void positionCheck(Station& st, bool forced);
void objectCheck(Station& st, bool forced);
// Every due time back to its period after midnight.
void midnightReset(Station& st);
// 13 s after a packet: the notice when no digipeat of it was heard.
void digipeatWatch(Station& st);
void meteorScatter(Station& st);
// The top-line countdown; also sends a pending operator query.
void showCountdown(Station& st);
// One countdown field for r whole seconds ("45", "3m", "'2" ...).
std::string countdownField(long r);
void showModeLine(Station& st);

// XMT key: which items to send now, with the rate limit.
void xmtCommand(Station& st);
void xmtKey(Station& st);
// The refusal text for an XMT command `elapsed` seconds after the previous one ("" = allowed).
std::string xmtRefusal(float elapsed);

// INPUTS menu and its entries.
void inputsMenu(Station& st);
void statusEntry(Station& st);
void positionRateEntry(Station& st);
