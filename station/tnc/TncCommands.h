// Writing to the TNC: raw bytes, command lines and their pacing.
//
// The TNC runs in converse mode; commands are given after dropping to command mode with Ctrl-C
// (byte 3). Every command line is written without a line end and followed by a paced wait: a
// wait of exactly 0.05 s first writes the terminating carriage return, and short waits are
// stretched for slow links (see waitSeconds). So a command costs 0.2 s at 4800 or 9600 baud,
// 0.4 s at 2400 and 0.8 s at 1200.
//
// Two rules keep outside text away from the TNC's command interpreter:
//  - a command line carries only printable ASCII (a control character inside it, say a carriage
//    return or a Ctrl-C, would end the command or start another one);
//  - a callsign used in a command (MYCALL, MYALIAS, a destination) keeps only letters, digits
//    and "-", and a list of them typed by the operator (an alternate net, digipeaters) also ",".
// With no TNC port open every write, and its pacing, does nothing. While the shared HSP port is
// switched to the GPS receiver, a write first switches it back to the TNC.
#pragma once

#include <string>
#include <string_view>

struct Station;

// Letters, digits and "-" of `text`, in order.
std::string safeCallsign(std::string_view text);
// Letters, digits, "-" and "," of `text`, in order: a typed list of callsigns.
std::string safeCallsignList(std::string_view text);
// `text` without control characters and without bytes outside printable ASCII.
std::string printableOnly(std::string_view text);

// Raw bytes to the TNC channel (no filtering): nothing without a port; returns the HSP port to
// the TNC first when it is on the GPS.
void tncWrite(Station& st, std::string_view bytes);
// The paced wait after a command: t == 0.05 writes the carriage return first. Nothing without a
// TNC port.
void tncPacedWait(Station& st, float t);
// A command line (made printable) followed by the paced wait `t` (0.05: with carriage return).
void sendTncCommand(Station& st, const std::string& command, float t);
void sendTncCommand(Station& st, const std::string& command);
// A command line (made printable) with its carriage return, then the wait `t`.
void sendTncLine(Station& st, const std::string& command, float t);
// One line read from the TNC: bytes up to a carriage return (line feeds skipped), or what came
// within `timeout` seconds. Empty without a TNC port.
std::string readTncReply(Station& st, float timeout = 1.0f);
// Drops what the TNC said that is not a heard packet (its answers to commands, prompts, echoes)
// from what waits on the TNC port. The monitor lines among it, and a line still arriving that
// starts like one, go to the monitor reader's receive buffer in their order: the port buffers
// everything heard while the station waits, so a packet heard during the initialisation is kept.
void dropTncAnswers(Station& st);
// After a short wait, drops what the TNC said to the commands from what waits on its port; the
// packets heard meanwhile stay for the monitor reader (dropTncAnswers).
void flushTncInput(Station& st);
