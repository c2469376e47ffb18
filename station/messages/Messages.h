// Messages between the operator and other stations.
//
// On the air a message is an information field ":ADDRESSEE:text{id" (the addressee padded to 9
// characters); the addressee answers ":SENDER   :ack" + id, or ":SENDER   :rej" + id when it
// cannot take the line. The id is whatever the sender put after the last "{": this station uses
// one digit 1-9, other programs send up to five characters ("{12", "{a1B"), and the answer
// carries it back unchanged. Some programs add "}" and a second id ("{AB}CD", the reply-ack
// form); an acknowledgement "ackAB}" still names line AB.
//
// Outgoing lines are repeated on the decaying schedule (factor 1.6 + 2 s) until acknowledged.
// Lines to one addressee go strictly one at a time, the next only after the previous was
// acknowledged, so that they arrive in order. A line queued to "REPLY" is never sent itself: its
// text answers every new incoming message (not duplicates, so two stations both on REPLY stop
// after one exchange). Lines to "BLN" + one character are bulletins; lines to "MSG" are never
// sent; lines to "LOG" only go into the traffic list.
//
// An incoming message is stored, answered at once and, when heard again (the sender did not hear
// the answer), answered again at once and once more about 30 s later. A text that starts "ack"
// or "rej" but carries its own "{id" is a message (someone wrote "Ack, got it{5"), not an answer.
#pragma once

#include <string>


struct Station;

// ----- Operator commands ------------------------------------------------------------------------
// E, S and F2: enter one outgoing line (the key is the dispatcher's last key; "S" asks for the
// addressee with the previous line's as default).
void messageEntry(Station& st);
// The MSGS page (all messages to and from the own station).
void showMessagesPage(Station& st);
// Keys of the MSGS page: "E" erases lines there. True when the key was taken.
bool messagesKey(Station& st, const std::string& key);
// Purges acknowledged lines; when there were none, asks for a line number to erase.
void eraseOutgoing(Station& st);
// K on the MSGS page: removes the oldest incoming line.
void killOldestIncoming(Station& st);

// ----- Schedule ---------------------------------------------------------------------------------
// The message item of the schedule: sends what is due (all due lines when `forced`). `key` "B"
// sends bulletins only, "M" messages only, "" both. Returns the earliest future due time, -1
// when no line waits.
float messageCheckFor(Station& st, bool forced, const std::string& key);

// ----- Pieces of the protocol, for tests and the other readers ----------------------------------
// The id a received text asks to be answered with: the 1 to 5 characters after its last "{"
// (up to a "}"), "" when there is none.
std::string messageId(const std::string& text);
// The text with its "{id" removed (as the pages and the traffic list show it).
std::string withoutId(const std::string& text);
// True for an answer ("ack"/"rej" + id, any case) that is not itself a message with an id.
bool isAnswerText(const std::string& text, const char* word);
// The acknowledgement of `id` from `sender` (9 characters): marks the first matching line.
void acknowledgeLine(Station& st, const std::string& sender, const std::string& id);
// Lines listed at the foot of the MSGS page (incoming plus outgoing).
int messageLinesShown(Station& st);

// --dump-state: messages.txt in `dir`, the outgoing lines then the incoming ones as held (and the
// bulletin dump beside it).
void writeMessageDump(const Station& st, const std::string& dir);

// ----- What the monitor-line reader and the transmit job call --------------------------------
// A packet addressed to the own callsign: source (9 characters) + the first 67 characters of
// the information field.
void acknowledgementHandler(Station& st, const std::string& text);
// A message: `info` is the information field, `start` the position (1-based) just before the
// addressee, `sender` the source (9 characters).
void receiveMessage(Station& st, const std::string& info, int start, const std::string& sender);
// The transmit job's message item: sends the due outgoing lines; returns the earliest future due
// time, -1 none.
float messageCheck(Station& st, bool forced);
// The number of outgoing lines and line i (1-based, 80-character form), for meteor scatter.
int outgoingLineCount(Station& st);
std::string outgoingLine(Station& st, int index);
// At midnight: every outgoing line becomes due after its period.
void messagesMidnight(Station& st);
// The addressee of the first queued outgoing message line, "" when none (the meteor-scatter
// destination).
std::string firstOutgoingAddressee(Station& st);
