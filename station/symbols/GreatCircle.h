// Distance and bearing along the great circle between two points (degrees north, degrees WEST
// positive), in double precision. The arc-cosine's argument is kept within -1..1, where rounding
// may push it just outside for points close together, and two points on one meridian are
// measured in degrees of latitude, where the general formula divides by zero.
#pragma once

struct GreatCircle {
  double distance = 0.0;  // nautical miles
  double bearing = 0.0;   // degrees true, 0..360 (0 when the points coincide)
};

GreatCircle greatCircle(double lat1, double lon1, double lat2, double lon2);
