// A wave file of silence for the sound tests: mono, 8 bits, 8 kHz.
#pragma once
#include <QByteArray>

inline QByteArray silent_wave(quint32 samples) {
    QByteArray wav;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](quint16 v) {
        wav.append(char(v & 0xFF));
        wav.append(char(v >> 8));
    };
    wav.append("RIFF");
    u32(36 + samples);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);        // PCM
    u16(1);        // mono
    u32(8000);     // samples per second
    u32(8000);     // bytes per second
    u16(1);        // bytes per sample
    u16(8);        // bits per sample
    wav.append("data");
    u32(samples);
    wav.append(QByteArray(int(samples), char(0x80)));
    return wav;
}
