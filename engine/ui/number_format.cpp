/*
 * Turns numbers into display strings by working on their decimal digits. RoundDigits rounds as
 * text for FormatFixed and FormatN0, and FormatCompactK picks between grouping and FormatFixed.
 * The percent functions first reduce the value to an int64_t, then insert it with FormatPattern.
 * The functions share no state, so they can be called in any order.
 */
#include "engine/ui/number_format.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace eng::ui {

std::string GroupThousands(int64_t value) {
    // Magnitude as unsigned so INT64_MIN has one.
    const bool neg = value < 0;
    // Unsigned subtraction wraps, so -5 becomes 5 without signed overflow.
    const uint64_t mag = neg ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    const std::string digits = fmt::format("{}", mag);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (neg) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever a multiple of three digits is left: in 1234567 before the 2 (six
        // left) and the 5 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

namespace {
// The exact decimal digits of |v| rounded half away from zero to `decimals` places: integer part and
// fraction digits. fmt prints doubles exactly at any precision and never reads the locale.
void RoundDigits(double v, int decimals, std::string& intPart, std::string& frac) {
    // The value must be finite, or there is no '.' to split at. The 30 extra digits show which
    // side of a half the stored double lies on: 1.005 is really 1.00499..., so two places give
    // 1.00.
    std::string s = fmt::format("{:.{}f}", std::fabs(v), decimals + 30);
    const size_t dot = s.find('.');
    intPart = s.substr(0, dot);
    std::string f = s.substr(dot + 1);
    const bool up = f[size_t(decimals)] >= '5';
    frac = f.substr(0, size_t(decimals));
    if (up) {
        std::string all = intPart + frac;
        int i = int(all.size()) - 1;
        // Carries through nines: 9.96 to one place starts as "99", becomes "00", and the inserted
        // 1 makes "100", split as 10 and 0.
        for (; i >= 0; --i) {
            if (all[size_t(i)] == '9') {
                all[size_t(i)] = '0';
            } else {
                all[size_t(i)] += 1;
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
        intPart = all.substr(0, all.size() - frac.size());
        frac = all.substr(all.size() - frac.size());
    }
}

// An empty fraction counts as zero, which covers the case of no decimals.
bool AllZero(const std::string& a, const std::string& b) {
    for (char c : a)
        if (c != '0') return false;
    for (char c : b)
        if (c != '0') return false;
    return true;
}
}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    std::string ip, fp;
    RoundDigits(value, decimals, ip, fp);
    // No "-0.0": a value that rounds to zero shows as zero.
    std::string out = (value < 0 && !AllZero(ip, fp)) ? "-" : "";
    out += ip;
    if (decimals > 0) out += "." + fp;
    return out;
}

std::string FormatN0(double value) {
    if (std::isnan(value) || std::isinf(value)) return FormatFixed(value, 0);
    std::string ip, fp;
    RoundDigits(value, 0, ip, fp);
    // Up to 18 digits always fit int64_t; longer values are shown ungrouped rather than overflow
    // stoll.
    if (ip.size() > 18) return FormatFixed(value, 0);
    const int64_t mag = std::stoll(ip);
    return GroupThousands(value < 0 ? -mag : mag);
}

std::string FormatCompactK(int64_t value) {
    // Negative values also end here, so -1500 shows as "-1,500".
    if (value < 1000) return GroupThousands(value);
    return FormatFixed(double(value) / 1000.0, 1) + "K";
}

std::string FormatPattern(std::string_view pattern, std::string_view arg) {
    std::string out;
    out.reserve(pattern.size() + arg.size());
    for (size_t i = 0; i < pattern.size();) {
        // Inserted text is not scanned again, so a "{0}" inside arg stays as it is.
        if (pattern.compare(i, 3, "{0}") == 0) {
            out.append(arg);
            i += 3;
        } else {
            out.push_back(pattern[i++]);
        }
    }
    return out;
}

int64_t RoundHalfEvenToInt(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    // Converting a double outside the int64_t range is undefined, so values near the limit (about
    // 9.22e18) and infinities are clamped first.
    if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return int64_t(r);
}

std::string FormatPercentHalfEven(double percent, std::string_view pattern) {
    return FormatPattern(pattern, fmt::format("{}", RoundHalfEvenToInt(percent)));
}

std::string FormatPercentTruncated(double percent, std::string_view pattern) {
    if (std::isnan(percent)) percent = 0;
    const double t = std::trunc(percent);
    const int64_t v = t >= 9.2e18 ? std::numeric_limits<int64_t>::max()
                      : t <= -9.2e18 ? std::numeric_limits<int64_t>::min() : int64_t(t);
    return FormatPattern(pattern, fmt::format("{}", v));
}

}  // namespace eng::ui
