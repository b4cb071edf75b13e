#pragma once
// Depth units and depth texts for labels. Depths are held in metres; a unit
// letter 'F' means feet, any other letter metres.
#include <string>

// The one factor between feet and metres. Each conversion keeps its own
// arithmetic (float or double, multiplying or dividing), so both types are
// given and 1/0.3048 is written once.
inline constexpr double metresPerFoot = 0.3048;
inline constexpr double feetPerMetre = 1.0 / metresPerFoot;
inline constexpr float metresPerFootF = static_cast<float>(metresPerFoot);
inline constexpr float feetPerMetreF = static_cast<float>(feetPerMetre);

// The float forms work in double and round once.
float feetToMetres(float value, char unit);
float metresToFeet(float value, char unit);
double feetToMetres(double value, char unit);
double metresToFeet(double value, char unit);

// The depth right-aligned in 8 places with the given decimals (rounded half
// away from zero as the depth reads: 1234.45 gives 1234.5 at 1 decimal),
// trailing zeros and a bare point cut when `strip` is set, then "m" for unit
// 'M' or "'" for any other letter. Written with '.' whatever the locale.
std::string formatDepth(float depth, char unit, int decimals, bool strip);
