#pragma once
// Number formats for the interface, the same on every machine: no locale is ever read, the group separator
// is ',' and the decimal point '.'.
//   GroupThousands(1234567)      -> "1,234,567"          ("N0" of an integer)
//   FormatN0(1234.5)             -> "1,235"              (halves away from zero, then grouped)
//   FormatFixed(1.25, 1)         -> "1.3"                ("0.0": halves of the exact value away from zero)
//   FormatCompactK(999 / 1500)   -> "999" / "1.5K"       (below 1000 "N0", else value / 1000 as "0.0" + "K")
//   FormatPattern("{0}%", "37")  -> "37%"                (every "{0}" replaced)
//   FormatPercentHalfEven(12.5)  -> "12%"                (rounded half to even, into "{0}%")
//   FormatPercentTruncated(99.9) -> "99%"                (toward zero)
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::ui {

std::string GroupThousands(int64_t value);
std::string FormatN0(double value);
std::string FormatFixed(double value, int decimals);
std::string FormatCompactK(int64_t value);
std::string FormatPattern(std::string_view pattern, std::string_view arg);
// Integer nearest to v, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
int64_t RoundHalfEvenToInt(double v);
std::string FormatPercentHalfEven(double percent, std::string_view pattern = "{0}%");
std::string FormatPercentTruncated(double percent, std::string_view pattern = "{0}%");

}  // namespace eng::ui
