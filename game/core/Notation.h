#pragma once
// How amounts of a thousand and more read: with the unit's suffix (12.3K), in scientific
// notation (1.23e4) or in engineering notation, the power a multiple of three (12.3e3).
enum class Notation { Suffix = 0, Scientific = 1, Engineering = 2 };

inline constexpr int kNotationCount = 3;

inline Notation NextNotation(Notation n) { return static_cast<Notation>((static_cast<int>(n) + 1) % kNotationCount); }
