// The floating-point std::to_chars and std::from_chars of C++17, which the C++ library of the
// browser's toolchain (Emscripten 3.1) lacks, built on the C library's "C" locale printf and
// strtod. Force-included in the web build only; the native builds use their library's own.
#pragma once
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

inline to_chars_result tc_put(char* first, char* last, const char* text, size_t n) {
    if (size_t(last - first) < n) return {last, errc::value_too_large};
    memcpy(first, text, n);
    return {first + n, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt, int precision) {
    char buf[512];
    const char* form = fmt == chars_format::fixed        ? "%.*f"
                       : fmt == chars_format::scientific ? "%.*e"
                       : fmt == chars_format::hex        ? "%.*a"
                                                         : "%.*g";
    int n = snprintf(buf, sizeof buf, form, precision, v);
    if (n < 0 || size_t(n) >= sizeof buf) return {last, errc::value_too_large};
    const char* text = buf;
    if (fmt == chars_format::hex) {   // no "0x" in to_chars' hexadecimal form
        std::string s(buf, size_t(n));
        size_t at = s.find("0x");
        if (at != std::string::npos) s.erase(at, 2);
        return tc_put(first, last, s.data(), s.size());
    }
    return tc_put(first, last, text, size_t(n));
}

inline to_chars_result to_chars(char* first, char* last, float v, chars_format fmt, int precision) {
    return to_chars(first, last, double(v), fmt, precision);
}

// The shortest text that reads back to the same value, in fixed or scientific notation
// (fixed on a tie), as the standard's shortest form.
template <class F>
to_chars_result tc_shortest(char* first, char* last, F v, int max_digits) {
    if (!std::isfinite(v) || v == 0) {
        char buf[16];
        int n = snprintf(buf, sizeof buf, "%g", double(v));
        return tc_put(first, last, buf, size_t(n));
    }
    char sci[64];
    int digits = 1, n = 0;
    for (; digits <= max_digits; ++digits) {
        n = snprintf(sci, sizeof sci, "%.*e", digits - 1, double(v));
        F back = sizeof(F) == sizeof(float) ? F(strtof(sci, nullptr)) : F(strtod(sci, nullptr));
        if (back == v) break;
    }
    if (digits > max_digits) digits = max_digits;
    n = snprintf(sci, sizeof sci, "%.*e", digits - 1, double(v));
    int exponent = atoi(strchr(sci, 'e') + 1);
    char fixed[512];
    int m;
    if (exponent >= digits - 1) {
        m = snprintf(fixed, sizeof fixed, "%.0f", double(v));
    } else {
        m = snprintf(fixed, sizeof fixed, "%.*f", digits - 1 - exponent, double(v));
    }
    if (m > 0 && m <= n) return tc_put(first, last, fixed, size_t(m));
    return tc_put(first, last, sci, size_t(n));
}

inline to_chars_result to_chars(char* first, char* last, float v) { return tc_shortest(first, last, v, 9); }
inline to_chars_result to_chars(char* first, char* last, double v) { return tc_shortest(first, last, v, 17); }

// Reads a decimal number as std::from_chars does: no leading blanks, no '+', no "0x".
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (p == last || !(isdigit((unsigned char)*p) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    std::string s(first, last);
    size_t lead = size_t(p - first);
    if (s.size() > lead + 1 && s[lead] == '0' && (s[lead + 1] == 'x' || s[lead + 1] == 'X')) s.resize(lead + 1);
    errno = 0;
    char* end = nullptr;
    double v = strtod(s.c_str(), &end);
    if (end == s.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - s.c_str());
    if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL || v == 0)) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    double d = 0;
    from_chars_result r = from_chars(first, last, d, fmt);
    if (r.ec != errc()) return r;
    if (std::isfinite(d) && std::fabs(d) > 3.4028235677973366e38) return {r.ptr, errc::result_out_of_range};
    value = float(d);
    return r;
}

}  // namespace std

#endif
