// The data maps' tints as the player sees them, written literally: each colour and its strength
// in quarters, and a tile's pixel under one.
#pragma once
#include "platform/types.h"

struct tinta {
    pf_color cor;
    int peso;
};
constexpr tinta LIGADO{pf_rgb(0, 176, 255), 2}, SEM{pf_rgb(224, 0, 0), 2}, LINHA{pf_rgb(255, 216, 0), 2},
    FIM{pf_rgb(224, 0, 0), 3}, VIDA_2_3{pf_rgb(255, 128, 0), 2}, VIDA_4_9{pf_rgb(255, 216, 0), 2},
    VIDA_10{pf_rgb(0, 160, 0), 2}, IMP_0_2{pf_rgb(255, 240, 128), 2}, IMP_2_5{pf_rgb(255, 192, 64), 2},
    IMP_5_10{pf_rgb(255, 128, 0), 2}, IMP_10_20{pf_rgb(224, 64, 0), 2}, IMP_20{pf_rgb(160, 0, 0), 2},
    ANDAR_6_8{pf_rgb(32, 96, 255), 2}, ANDAR_9{pf_rgb(0, 0, 160), 2};

// Each channel of the tile's pixel p mixed with the tint's by quarters.
inline pf_color mistura(pf_color p, tinta t) {
    auto canal = [&](int shift) {
        unsigned a = ((p >> shift) & 255u) / 4, b = ((t.cor >> shift) & 255u) / 4;
        return (a * unsigned(4 - t.peso) + b * unsigned(t.peso)) << shift;
    };
    return canal(16) | canal(8) | canal(0);
}
