// Formatting into strings of the right length.
#include "view/text_format.h"
#include <cstdarg>
#include <cstdio>
#include <vector>

// Measures the text with one vsnprintf, then prints it into a buffer one byte longer for the
// terminator; a format error gives an empty string.
std::string texto_formatado(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    va_list b;
    // Measuring uses up a, so printing needs its own copy.
    va_copy(b, a);
    int n = std::vsnprintf(nullptr, 0, fmt, a);
    va_end(a);
    std::string s;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, b);
        s.assign(buf.data(), size_t(n));
    }
    va_end(b);
    return s;
}
