// Typing the own position and heading by hand, and saving the map cursor's position as the own
// position.
//
// A position text is 18 characters as in columns 19-36 of a station record: latitude
// "DDMM.mmN" (8), the symbol table character, longitude "DDDMM.mmW" (9).
#pragma once

#include <string>

struct Station;

// Asks for the latitude and the longitude, each defaulting to the current one. Only digits,
// "." and the hemisphere letters in their places are accepted; a bad answer is told, and after
// three bad rounds `position` keeps what it was.
void positionEntry(Station& st, std::string& position);
// True when `position` (18 characters) is a well-formed position text.
bool positionTextValid(const std::string& position);

// INPUTS MY Heading: "Your Vehicle heading (End with M for magnetic)".
void headingEntry(Station& st);
// The heading an answer gives (M adds the magnetic variation, R is relative to `current`),
// kept within 0..360; -1 when the answer is not a number.
int headingFromAnswer(const std::string& answer, float current, float magneticVariation);
// INPUTS MY Posit: the own position by hand.
void ownPositionEntry(Station& st);
// INPUTS Save-pos: the map cursor's position, confirmed through the position questions,
// becomes the own position.
void savePositionEntry(Station& st);
// While the own position is still 0/0, says on the message line how to set it (at most every
// few minutes). Run by the transmit job.
void ownPositionReminder(Station& st);
