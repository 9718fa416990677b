// The game's message loop turned by hand in the real window, the menu bar's items found by
// their text, the map's blocks and the keyboard: for the tests that play the game through Qt.
#pragma once
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include "model/city_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"

// The item of the menu bar (or of one of its menus) whose text is `text`; null when none is.
inline QAction* find_action(QMenuBar* bar, const QString& text) {
    for (QAction* a : bar->actions()) {
        if (a->text() == text) return a;
        if (QMenu* m = a->menu())
            for (QAction* b : m->actions())
                if (b->text() == text) return b;
    }
    return nullptr;
}

// One turn of the game's message loop, as laco_mensagens does it: the tool bar first, then
// the graphs window, then the accelerators, then the window.
inline void loop_once() {
    pf_msg m;
    if (!pf_get_message(&m)) return;
    if (hDlgBarra && pf_is_dialog_message(hDlgBarra, &m)) return;
    if (hGraficos && pf_is_dialog_message(hGraficos, &m)) return;
    if (pf_translate_accelerator(hmae, hAtalho, &m)) return;
    pf_translate_message(&m);
    pf_dispatch_message(&m);
}

// Runs the game's loop until `done` (or for `ms` when done is null); a Qt timer posts an empty
// message now and then so the loop comes back when nothing else happens.
inline bool run_until(const std::function<bool()>& done, int ms = 5000) {
    QTimer wake;
    QObject::connect(&wake, &QTimer::timeout, []() { pf_post_message(0, PF_COMMAND, 0, 0); });
    wake.start(10);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (done && done()) return true;
        loop_once();
    }
    return done ? done() : true;
}

// The middle of block (x, y) of the map, in the client area's pixels.
inline QPoint block_centre(int x, int y) { return QPoint(x * cxBloco + cxBloco / 2, y * cyBloco + cyBloco / 2); }

// A key as the player types it: to the widget that has the keyboard now.
inline void type(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, mods);
    run_until(nullptr, 60);
}
