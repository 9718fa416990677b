// The game's main window made under Qt for the window benchmark, its screenshot tool and the X
// window test, with the about box of the start-up closed with OK (Qt already installed).
#pragma once
#include <QObject>
#include <QTimer>
#include <string>
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "shell/main_window.h"

// A fresh city state, the real artwork and the main window, the about box answered OK every
// `ok_ms`; false when the window failed.
inline bool cria_janela_qt(int ok_ms = 50) {
    city_state_reset();
    pf_set_picture_dir(std::string(TC_DATA_DIR) + "/pictures");
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (pf_window d = pf_modal_window()) pf_post_message(d, PF_COMMAND, 1, 0);
    });
    ok.start(ok_ms);
    const bool feita = cria_janela_principal(1);
    ok.stop();
    return feita;
}
