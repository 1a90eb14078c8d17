/*
 * Finds and invokes component methods by name, and converts doubles to and from text without
 * depending on the locale.
 */
#include "services/service_util.h"

#include <charconv>
#include <cmath>

#include "engine/core/reflect.h"

namespace services {

bool CallByName(eng::Object* target, const std::string& method) {
    if (!target) return false;
    for (auto& c : target->components()) {
        if (c->destroyed()) continue;
        const eng::TypeInfo* t = c->type();
        bool has = false;
        // Climbs the base types, so an inherited method counts. The first component that has it
        // settles the result, even when the invocation returns false.
        for (; t && !has; t = t->base) has = t->FindMethod(method) != nullptr;
        if (has) return eng::InvokeMethod(*c, method);
    }
    return false;
}

std::string FormatDouble(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool ParseDouble(const std::string& text, double& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // from_chars rejects a leading plus, so it is skipped here; the inner check keeps "+-5" from
    // being read as -5.
    if (b < e && text[b] == '+') {
        ++b;
        if (b < e && text[b] == '-') return false;
    }
    if (b >= e) return false;
    double v = 0;
    auto r = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::general);
    // Trailing text, as in "1.5x", fails, and out then keeps its old value.
    if (r.ec != std::errc() || r.ptr != text.data() + e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace services
