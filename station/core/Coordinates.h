// Positions as the station keeps and shows them: a record's coordinates, their text forms (the
// report's DDMM.mmN/DDDMM.mmW and the Maidenhead locator) and the map's projection of a
// latitude/longitude to the screen. Longitudes are degrees WEST positive throughout.
#pragma once

#include <string>

#include "station/state/StationTables.h"

struct Station;

// Decoded position of a record: degrees north, degrees WEST positive.
float recordLatitude(const StationRecord& r);
float recordLongitude(const StationRecord& r);

// Formats latitude (north +) and longitude (WEST +) as DDMM.mmN/DDDMM.mmW (18 characters).
// Hundredths of a minute are rounded half to even; minutes that round to 60.00 carry into the
// degrees.
std::string formatLatlong(float latitude, float longitude);
// The same 18 characters written at `out`.
void formatLatlongTo(char* out, float latitude, float longitude);

// The 6-character Maidenhead locator (field and square upper case, sub-square lower case) of a
// position in degrees north and degrees WEST.
std::string maidenheadLocator(float latitude, float longitudeWest);

// ----- Projection (see MapView.h) -------------------------------------------------------------

// Recomputes cosLat, pixelsPerDegree and lonFactor from the centre and range.
void updateProjection(Station& st);
float toScreenX(const Station& st, float lon);  // clipped to +-20000 beyond 2 ranges
float toScreenY(const Station& st, float lat);
float toScreenXRaw(const Station& st, float lon);  // without the clip
float toScreenYRaw(const Station& st, float lat);
void perspectiveWarp(const Station& st, float& x, float& y);
