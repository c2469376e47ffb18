// The operator's query to the stations around or to one station, sent by the transmit job.
#pragma once

#include <string>

struct Station;

// OPERATIONS Q: asks for a radius or a callsign and leaves the query for the transmit job
// (TncLinkState::pendingQuery, sent once).
void queryEntry(Station& st);
// The query texts queryEntry builds, for a radius about the cursor and for a callsign.
std::string radiusQueryText(float cursorLat, float cursorLon, float radius);
std::string stationQueryText(const std::string& callsign, const std::string& queryWord);
