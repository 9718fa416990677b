// make_sounds OUT_DIR: synthesizes the thirteen sound effects of the game as 16-bit mono
// 22050 Hz wave files. Every sound is built from plain arithmetic and a fixed-seed noise source,
// then scaled so that its loudest sample sits at -3 dB below full scale.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "art/canvas.h"
#include "art/trig.h"

namespace {

constexpr int RATE = 22050;
constexpr double TWO_PI = 2 * art::kPi;

using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(size_t(seconds * RATE), 0.0); }

// A sine oscillator that follows a changing frequency.
struct Osc {
    double phase = 0;
    double next(double freq) {
        double v = art::tsin(phase);
        phase += TWO_PI * freq / RATE;
        if (phase > TWO_PI) phase -= TWO_PI;
        return v;
    }
};

// Naive square and saw from a phase in [0, 1).
double square(double ph) { return ph < 0.5 ? 1.0 : -1.0; }
double saw(double ph) { return 2 * ph - 1; }

// One-pole low-pass filter; k near 0 filters hard, 1 lets everything through.
struct LowPass {
    double y = 0, k;
    explicit LowPass(double k_) : k(k_) {}
    double next(double x) { return y += k * (x - y); }
};

// Exponential decay without a library call: multiplies by a constant factor per sample.
struct Decay {
    double v = 1, f;
    explicit Decay(double per_sample) : f(per_sample) {}
    double next() {
        double r = v;
        v *= f;
        return r;
    }
};

// Linear attack and release envelope in seconds.
double ar(double t, double len, double attack, double release) {
    if (t < attack) return t / attack;
    if (t > len - release) return (len - t) / release > 0 ? (len - t) / release : 0;
    return 1;
}

void add(Buffer &b, const Buffer &s, double at, double gain = 1) {
    size_t off = size_t(at * RATE);
    for (size_t i = 0; i < s.size() && off + i < b.size(); ++i) b[off + i] += s[i] * gain;
}

// A struck, decaying tone made of partials (frequency, relative level).
Buffer strike(double seconds, const std::vector<std::pair<double, double>> &partials, double decay) {
    Buffer b = silence(seconds);
    for (auto [f, level] : partials) {
        Osc o;
        Decay d(decay);
        for (size_t i = 0; i < b.size(); ++i) b[i] += level * o.next(f) * d.next();
    }
    for (size_t i = 0; i < 40 && i < b.size(); ++i) b[i] *= i / 40.0;  // soften the click
    return b;
}

Buffer noise_burst(double seconds, uint32_t seed, double decay, double tone) {
    Buffer b = silence(seconds);
    art::Lcg rng(seed);
    LowPass lp(tone);
    Decay d(decay);
    for (double &v : b) v = lp.next(rng.symmetric()) * d.next();
    return b;
}

// ---- the sounds ---------------------------------------------------------------------------

Buffer ding() {  // a bright chime for notices
    Buffer b = strike(0.9, {{1318.5, 1.0}, {2637.0, 0.35}, {3955.5, 0.12}, {1975.5, 0.4}}, 0.99975);
    return b;
}

Buffer boing() {  // a refusal: a wobbling spring that sags in pitch
    Buffer b = silence(0.55);
    Osc o, wob;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        double f = 330 - 190 * t / 0.55 + 35 * wob.next(14);
        double v = o.next(f);
        b[i] = (v + 0.3 * v * v * v) * ar(t, 0.55, 0.005, 0.2);
    }
    return b;
}

Buffer martelo() {  // three hammer blows on a stake
    Buffer b = silence(0.85);
    for (int k = 0; k < 3; ++k) {
        Buffer knock = strike(0.22, {{180, 1.0}, {520, 0.5}, {1460, 0.3}}, 0.9993);
        Buffer crack = noise_burst(0.05, 70 + k, 0.997, 0.6);
        add(b, knock, 0.02 + k * 0.28);
        add(b, crack, 0.02 + k * 0.28, 0.8);
    }
    return b;
}

Buffer agua() {  // running water with bubbles
    Buffer b = silence(0.95);
    art::Lcg rng(114);
    LowPass lp1(0.25), lp2(0.25);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        b[i] = 0.35 * (lp2.next(lp1.next(rng.symmetric())) - 0.0) * ar(t, 0.95, 0.05, 0.25);
    }
    for (int k = 0; k < 14; ++k) {
        double at = 0.03 + 0.06 * k + 0.02 * (rng.below(100) / 100.0);
        double f0 = 500 + rng.below(500);
        Buffer bub = silence(0.06);
        Osc o;
        Decay d(0.9985);
        for (size_t i = 0; i < bub.size(); ++i) bub[i] = o.next(f0 * (1 + 10.0 * i / RATE)) * d.next();
        add(b, bub, at, 0.6);
    }
    return b;
}

Buffer escola() {  // an electric school bell: a clapper striking fast
    Buffer b = silence(1.0);
    Osc a, c, clapper;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        double hit = 0.55 + 0.45 * clapper.next(24);
        b[i] = (a.next(1250) + 0.6 * c.next(3100)) * hit * ar(t, 1.0, 0.01, 0.15);
    }
    return b;
}

Buffer praca() {  // birds chirping in a park
    Buffer b = silence(1.0);
    art::Lcg rng(123);
    double at = 0.02;
    for (int k = 0; k < 9 && at < 0.9; ++k) {
        double len = 0.05 + 0.04 * (rng.below(100) / 100.0);
        double f0 = 2600 + rng.below(900), f1 = f0 + 800 + rng.below(900);
        Buffer chirp = silence(len);
        Osc o, trill;
        for (size_t i = 0; i < chirp.size(); ++i) {
            double t = double(i) / RATE;
            double f = f0 + (f1 - f0) * t / len + 150 * trill.next(60);
            double env = art::tsin(art::kPi * t / len);
            chirp[i] = o.next(f) * env * env;
        }
        add(b, chirp, at, 0.8 + 0.2 * (k % 2));
        at += len + 0.02 + 0.06 * (rng.below(100) / 100.0);
    }
    return b;
}

Buffer policia() {  // a police siren wailing up and down
    Buffer b = silence(1.0);
    Osc o, sweep;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        double f = 780 + 320 * sweep.next(1.6);
        double v = o.next(f);
        b[i] = (v + 0.25 * v * v * v) * ar(t, 1.0, 0.02, 0.1);
    }
    return b;
}

Buffer hospital() {  // an ambulance's two-tone call
    Buffer b = silence(1.0);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        int half = int(t / 0.25);
        double f = (half % 2) ? 740 : 960;
        double ph = o.next(f);
        b[i] = (0.7 * ph + 0.3 * (ph > 0 ? 1 : -1)) * ar(t, 1.0, 0.01, 0.08);
    }
    LowPass lp(0.35);
    for (double &v : b) v = lp.next(v);
    return b;
}

Buffer bus() {  // a bus horn: two reedy tones together
    Buffer b = silence(0.7);
    double p1 = 0, p2 = 0;
    LowPass lp(0.18);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        p1 += 220.0 / RATE;
        p2 += 277.2 / RATE;
        if (p1 >= 1) p1 -= 1;
        if (p2 >= 1) p2 -= 1;
        b[i] = lp.next(saw(p1) + saw(p2)) * ar(t, 0.7, 0.03, 0.08);
    }
    return b;
}

Buffer retirar() {  // prising stones loose: a scrape, then stones clacking down
    Buffer b = silence(0.75);
    art::Lcg rng(409);
    LowPass lp(0.5);
    Osc grind;
    for (size_t i = 0; i < size_t(0.35 * RATE); ++i) {
        double t = double(i) / RATE;
        b[i] = lp.next(rng.symmetric()) * (0.5 + 0.5 * grind.next(32)) * ar(t, 0.35, 0.02, 0.1) * 0.6;
    }
    for (int k = 0; k < 3; ++k) {
        Buffer clack = strike(0.09, {{1900 + 300.0 * k, 1.0}, {3100, 0.5}}, 0.9985);
        add(b, clack, 0.38 + 0.11 * k, 0.9 - 0.2 * k);
        add(b, noise_burst(0.02, 80 + k, 0.995, 0.9), 0.38 + 0.11 * k, 0.5);
    }
    return b;
}

Buffer demolir() {  // a crash: an impact, a rumble and falling rubble
    Buffer b = silence(1.0);
    add(b, noise_burst(1.0, 411, 0.99975, 0.35), 0.0, 1.0);
    Buffer thud = silence(0.6);
    Osc o;
    Decay d(0.9997);
    for (size_t i = 0; i < thud.size(); ++i) thud[i] = o.next(70 - 30.0 * i / thud.size()) * d.next();
    add(b, thud, 0.0, 0.9);
    art::Lcg rng(412);
    for (int k = 0; k < 12; ++k)
        add(b, noise_burst(0.03, 500 + k, 0.996, 0.8), 0.15 + 0.06 * k + 0.02 * (rng.below(100) / 100.0),
            0.5 - 0.03 * k);
    for (size_t i = 0; i < b.size(); ++i) b[i] *= ar(double(i) / RATE, 1.0, 0.002, 0.3);
    return b;
}

Buffer luz() {  // the electric buzz of a new power line, with a couple of sparks
    Buffer b = silence(0.8);
    double ph = 0;
    Osc flutter;
    LowPass lp(0.3);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        ph += 100.0 / RATE;
        if (ph >= 1) ph -= 1;
        double v = 0.6 * square(ph) + 0.4 * saw(ph * 3 - int(ph * 3));
        b[i] = lp.next(v) * (0.75 + 0.25 * flutter.next(7)) * ar(t, 0.8, 0.01, 0.12);
    }
    add(b, noise_burst(0.04, 408, 0.993, 1.0), 0.1, 0.9);
    add(b, noise_burst(0.03, 409, 0.993, 1.0), 0.45, 0.8);
    return b;
}

Buffer pop() {  // a short pop for a finished road
    Buffer b = silence(0.16);
    Osc o;
    Decay d(0.9992);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        double f = 300 + 650 * (1 - t / 0.16) * (1 - t / 0.16) * (1 - t / 0.16);
        b[i] = o.next(f) * d.next() * (i < 30 ? i / 30.0 : 1);
    }
    return b;
}

// ---- writing ------------------------------------------------------------------------------

void put16(std::vector<uint8_t> &out, unsigned v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}
void put32(std::vector<uint8_t> &out, unsigned long v) {
    put16(out, unsigned(v & 0xffff));
    put16(out, unsigned((v >> 16) & 0xffff));
}

bool write_wave(const std::string &path, const Buffer &b) {
    double peak = 0;
    for (double v : b) peak = v > peak ? v : (-v > peak ? -v : peak);
    const double target = 23197.0;  // -3 dB of full scale
    const double gain = peak > 0 ? target / peak : 0;
    std::vector<uint8_t> out;
    unsigned long data = b.size() * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, RATE);
    put32(out, RATE * 2);  // bytes per second
    put16(out, 2);         // block align
    put16(out, 16);        // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data);
    for (double v : b) {
        double s = v * gain;
        long q = long(s < 0 ? s - 0.5 : s + 0.5);
        if (q > 32767) q = 32767;
        if (q < -32768) q = -32768;
        put16(out, unsigned(q) & 0xffff);
    }
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
        return 2;
    }
    const std::vector<std::pair<const char *, std::function<Buffer()>>> sounds = {
        {"ding.wav", ding},         {"boing.wav", boing},     {"martelo.wav", martelo}, {"agua.wav", agua},
        {"escola.wav", escola},     {"praca.wav", praca},     {"policia.wav", policia}, {"hospital.wav", hospital},
        {"bus.wav", bus},           {"retirar.wav", retirar}, {"demolir.wav", demolir}, {"luz.wav", luz},
        {"pop.wav", pop},
    };
    for (const auto &[name, make] : sounds) {
        std::string path = std::string(argv[1]) + "/" + name;
        if (!write_wave(path, make())) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
