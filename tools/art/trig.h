// Sine, cosine and square root from plain arithmetic, so that every machine gets the same bits.
#pragma once

namespace art {

constexpr double kPi = 3.14159265358979323846;

// sin(x) for any x: reduced to [-pi, pi], then a Taylor series to x^23.
inline double tsin(double x) {
    const double two_pi = 2 * kPi;
    long turns = long(x / two_pi);
    x -= double(turns) * two_pi;
    if (x > kPi) x -= two_pi;
    if (x < -kPi) x += two_pi;
    // fold into [-pi/2, pi/2] where the series converges fast
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    double x2 = x * x, term = x, sum = x;
    for (int n = 1; n <= 11; ++n) {
        term = -term * x2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

inline double tcos(double x) { return tsin(x + kPi / 2); }

// Square root by Newton's method from a fixed start, for non-negative x.
inline double tsqrt(double x) {
    if (x <= 0) return 0;
    double r = x > 1 ? x : 1;
    for (int i = 0; i < 60; ++i) {
        double n = 0.5 * (r + x / r);
        if (n == r) break;
        r = n;
    }
    return r;
}

}  // namespace art
