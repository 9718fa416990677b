// The Qt backend under real Qt input: what a player does to the native windows reaches our
// window and dialog procedures as the messages the game expects, and what the game draws
// or sets shows on the native side.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <link.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "platform/process.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "tests/gui/silent_wave.h"

namespace {

// QApplication goes on referring to its argc and argv for as long as it lives, so these have
// static storage instead of being locals of main. The null at the end of g_qt_argv closes the list
// as C expects.
int g_qt_argc = 1;
char g_qt_name[] = "tc_gui_tests";
char* g_qt_argv[] = {g_qt_name, nullptr};

enum { CMD_OPEN = 101, CMD_SAVE = 102, CMD_CHECKED = 103, CMD_PASS = 104, CMD_STATUS = 105 };
// MARKER is no id of the menu or the dialog. A command carrying it can be picked out of the
// recorded ones and left out of the count.
enum { MENU_TEST = 10, DLG_TEST = 700, MARKER = 9999 };
// The number of the picture button matters: the tests that give control 801 a picture write it as
// 1801.png.
enum { ID_LABEL = 10, ID_EDIT = 11, ID_LIST = 12, ID_PANEL = 13, ID_COMBO = 14, ID_PICTURE = 801 };

// The table is flat. The entries between PF_MENU_POPUP and PF_MENU_END belong to the popup, and
// what follows stands on the bar itself, up to PF_MENU_LAST. So &File holds four entries, the
// separator included, and "&Pass an year" is a bar item without a popup. The menu tests index the
// items by this order.
const pf_menu_entry k_menu[] = {
    {PF_MENU_POPUP, 0, "&File", 0},
    {PF_MENU_ITEM, CMD_OPEN, "&Open\tCTRL+O", 0},
    {PF_MENU_ITEM, CMD_SAVE, "&Save", PF_ITEM_GRAYED},
    {PF_MENU_SEPARATOR, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_CHECKED, "&Standard", PF_ITEM_CHECKED},
    {PF_MENU_END, 0, nullptr, 0},
    {PF_MENU_ITEM, CMD_PASS, "&Pass an year", 0},
    {PF_MENU_LAST, 0, nullptr, 0},
};

// One dialog with a control of each kind the tests act on. OK is the default button, which is why
// Return is expected to answer PF_ID_OK wherever the focus is. The list carries PF_LIST_NOTIFY,
// and one test counts its selection and double-click notifications.
const pf_dialog_template k_dialog = {
    "Test dialog", 0, 0, 160, 110, true,
    {
        {PF_CTL_TEXT, ID_LABEL, 5, 5, 80, 10, "&Name:", PF_ALIGN_LEFT},
        {PF_CTL_EDIT, ID_EDIT, 5, 16, 80, 12, "", 0},
        {PF_CTL_LIST, ID_LIST, 5, 31, 80, 40, "", PF_LIST_NOTIFY},
        {PF_CTL_PANEL, ID_PANEL, 95, 31, 50, 30, "", 0},
        {PF_CTL_COMBO, ID_COMBO, 5, 75, 80, 12, "", 0},
        {PF_CTL_PICTURE_BUTTON, ID_PICTURE, 95, 5, 20, 15, "", 0},
        {PF_CTL_DEFAULT_BUTTON, PF_ID_OK, 95, 90, 28, 14, "OK", 0},
        {PF_CTL_BUTTON, PF_ID_CANCEL, 127, 90, 28, 14, "&Cancel", 0},
    },
};

// A copy of the four arguments of one procedure call, kept so that a test can look at it after the
// loop has returned. For the mouse messages lng holds the packed client point, for PF_KEYDOWN the
// modifiers, and for PF_COMMAND the kind of notification.
struct heard {
    pf_window window;
    unsigned message;
    uintptr_t word;
    intptr_t lng;
};
std::vector<heard> g_heard;          // what the test window's procedure received
std::vector<heard> g_dialog_heard;   // commands the dialog procedure received
// Run by dialog_proc on PF_INITDIALOG, when it is set. Tests store lambdas here that may refer to
// their own locals, so the fixture empties both callbacks before and after each test.
std::function<void(pf_window)> g_on_init;
std::function<void(pf_window, int)> g_on_tick;

// Records the message first and then lets pf_default_proc handle it, so the recording does not
// change the behaviour. The closing tests depend on that last call: nothing here answers PF_CLOSE,
// and yet the window has to be destroyed after it. Paints are left out of the record.
intptr_t window_proc(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg != PF_PAINT) g_heard.push_back(heard{w, msg, word, lng});
    if (msg == PF_TIMER && g_on_tick) g_on_tick(w, int(word));
    return pf_default_proc(w, msg, word, lng);
}

// Serves the modal and the modeless dialogs alike. The command is recorded before the dialog is
// ended, so the button that closed it is the last entry of g_dialog_heard. The id of that button
// becomes the dialog's result, which run_modal returns.
bool dialog_proc(pf_window dlg, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg == PF_INITDIALOG) {
        if (g_on_init) g_on_init(dlg);
        return true;
    }
    if (msg == PF_COMMAND) {
        g_dialog_heard.push_back(heard{dlg, msg, word, lng});
        if (word == PF_ID_OK || word == PF_ID_CANCEL) pf_end_dialog(dlg, int(word));
        return true;
    }
    return false;
}

// One turn of the game's own loop: wait for a message, then hand it to its window.
void loop_once() {
    pf_msg m;
    if (!pf_get_message(&m)) return;
    pf_translate_message(&m);
    pf_dispatch_message(&m);
}

// Runs our own loop until `done`, for at most a few seconds. A Qt timer posts an empty
// message now and then, so the loop also comes back when nothing else happens.
bool pump_until(const std::function<bool()>& done) {
    QTimer wake;
    // The wake-up is addressed to window 0, not to the test window, so it does not add to the
    // commands that the menu test counts for the latter.
    QObject::connect(&wake, &QTimer::timeout, []() { pf_post_message(0, PF_COMMAND, 0, 0); });
    wake.start(10);
    QElapsedTimer t;
    t.start();
    // The condition is tried before any message is taken: when it already holds, the function
    // returns at once and the queue stays as it was.
    bool ok = done();
    // The time limit is looked at between two messages, and loop_once blocks until one comes. It
    // is the 10 ms wake-up that makes the five seconds a real limit when the awaited message never
    // arrives.
    while (!ok && t.elapsed() < 5000) {
        loop_once();
        ok = done();
    }
    return ok;
}

// The copies keep the order of arrival, so [0] is the first message of its kind and back() the
// latest. Both need a non-empty result, which is why callers wait with pump_until and assert its
// answer before they index.
std::vector<heard> heard_of(unsigned message) {
    std::vector<heard> out;
    for (const heard& h : g_heard)
        if (h.message == message) out.push_back(h);
    return out;
}

bool heard_message(unsigned message) { return !heard_of(message).empty(); }

bool heard_command(uintptr_t id) {
    for (const heard& h : heard_of(PF_COMMAND))
        if (h.word == id) return true;
    return false;
}

// Runs dialog DLG_TEST modally over `owner`; `while_open` acts on it from inside its loop, as
// a player would. A watchdog ends a dialog that nothing closes, with -99.
int run_modal(pf_window owner, const std::function<void(pf_window)>& while_open) {
    // pf_dialog_box does not return until the dialog has ended, so the action has to be queued
    // before the call. A timer of 0 ms fires as soon as the dialog's loop turns. Capturing
    // while_open by reference holds because this function outlives the timer.
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, [&]() { while_open(pf_modal_window()); });
    act.start(0);
    // An ASSERT that fails inside while_open leaves just that lambda, and the dialog stays open
    // with nobody to press a button. After ten seconds the watchdog ends it, and -99 differs from
    // the button ids, so the test fails instead of hanging. Being a local, the timer is gone
    // before the next dialog opens.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, []() {
        if (pf_window m = pf_modal_window()) pf_end_dialog(m, -99);
    });
    watchdog.start(10000);
    return pf_dialog_box(DLG_TEST, owner, dialog_proc);
}

// pf_message_box blocks and hands out no widget, so the box is looked for among the application's
// top-level windows. Hidden boxes are passed over, and the answer is null when none is showing.
QMessageBox* open_message_box() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible()) return mb;
    return nullptr;
}

// Where a player would click to pick `a` on the bar, opening its popup first when it has one.
void click_menu_item(QMenuBar* bar, QAction* popup, QAction* item) {
    if (!popup) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
        return;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup).center());
    QMenu* menu = popup->menu();
    // The items of a popup can be clicked once it is on screen, so this waits up to three seconds
    // while Qt handles its events. A failure here returns from this helper and not from the test
    // that called it.
    ASSERT_TRUE(QTest::qWaitFor([menu]() { return menu->isVisible(); }, 3000));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// The whole text has to match, with the & of the mnemonic and the tab before the shortcut: "Open"
// would not find "&Open\tCTRL+O". The first match wins, and null means there is none.
QAction* action_with_text(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text) return a;
    return nullptr;
}

// grab() makes the widget paint itself into a new pixmap, so this tells what a paint would show.
// It says nothing about the pixels the window already holds; stored_pixel reads those.
QColor pixel(QWidget* w, QPoint at) { return QColor(w->grab().toImage().pixel(at)); }

class QtBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test installs the backend anew, since TearDown uninstalls it. A failed ASSERT in
        // SetUp makes GoogleTest skip the body of the test, so the bodies may rely on win, client
        // and bar.
        ASSERT_TRUE(qt_install(g_qt_argc, g_qt_argv));
        g_heard.clear();
        g_dialog_heard.clear();
        g_on_init = nullptr;
        g_on_tick = nullptr;
        pf_register_menu(MENU_TEST, k_menu);
        pf_register_dialog(DLG_TEST, &k_dialog);
        // The white background counts: the framebuffer test expects white wherever nothing was
        // drawn. The class also names MENU_TEST, which is registered before the window is created.
        pf_class cls{"test window", window_proc, PF_CLASS_REDRAW_ON_RESIZE, 0, 0, PF_WHITE, MENU_TEST};
        ASSERT_TRUE(pf_register_class(cls));
        win = pf_create_window("test window", "Test window", PF_STYLE_OVERLAPPED, 0, 0, 640, 480, 0);
        ASSERT_NE(win, 0u);
        pf_show_window(win, PF_SHOW_NORMAL);
        // The status line: appended at run time as the last item of the bar.
        pf_append_menu_item(pf_get_menu(win), CMD_STATUS, "Year 1 - Popularity 50.0%");
        pf_draw_menu_bar(win);
        client = qt_client_widget(win);
        bar = qt_menu_bar(win);
        ASSERT_TRUE(client && bar);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qt_frame_widget(win)));
        // Showing the window sends a PF_SIZE of its own. It is taken out of the queue and the
        // record is emptied, or the resize test could mistake it for the answer to its own resize.
        pump_until([] { return heard_message(PF_SIZE); });
        g_heard.clear();
    }
    void TearDown() override {
        // The callbacks go first. They may refer to locals of the test body, which no longer exist
        // here, and a message handled while the backend is being uninstalled must not call them.
        g_on_init = nullptr;
        g_on_tick = nullptr;
        qt_uninstall();
    }

    pf_window win = 0;
    // Plain pointers to widgets of win's native frame, which the fixture does not delete. A test
    // that destroys win must not use them once Qt has deleted the frame.
    QWidget* client = nullptr;
    QMenuBar* bar = nullptr;
};

TEST_F(QtBackend, MenuBarShowsPopupsItemsStatesAndTheStatusLineLast) {
    QList<QAction*> top = bar->actions();
    // The table gives the bar two items, &File and "&Pass an year", and the status line appended
    // in SetUp is the third.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "&File");
    ASSERT_NE(top[0]->menu(), nullptr);
    EXPECT_EQ(top[1]->text(), "&Pass an year");
    EXPECT_EQ(top[1]->menu(), nullptr);
    EXPECT_EQ(top[2]->text(), "Year 1 - Popularity 50.0%");

    QList<QAction*> items = top[0]->menu()->actions();
    // PF_MENU_END makes no action of its own: the four are Open, Save, the separator and Standard.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "&Open\tCTRL+O");
    EXPECT_TRUE(items[0]->isEnabled());
    // The shortcut is only text: the game's loop does the accelerators.
    EXPECT_TRUE(items[0]->shortcut().isEmpty());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_TRUE(items[3]->isCheckable() && items[3]->isChecked());

    // The game changes states and rewrites the status line, then redraws the bar.
    pf_menu m = pf_get_menu(win);
    pf_enable_menu_item(m, CMD_SAVE, PF_ITEM_ENABLED);
    pf_check_menu_item(m, CMD_CHECKED, false);
    // The status line is replaced by deleting it and appending it again, and it has to come out
    // last once more, with the bar still at three items.
    pf_delete_menu_item(m, CMD_STATUS);
    pf_append_menu_item(m, CMD_STATUS, "Year 2 - Popularity 61.5%");
    pf_draw_menu_bar(win);
    // actions() returns a copy of the list, so both lists are asked for again after the redraw
    // instead of trusting what was fetched before it.
    top = bar->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[2]->text(), "Year 2 - Popularity 61.5%");
    items = top[0]->menu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_FALSE(items[3]->isChecked());
}

TEST_F(QtBackend, PopupShowsTheStatesOfTheMomentItIsOpened) {
    // Graying without redrawing the bar: the popup still shows it grayed when opened.
    pf_enable_menu_item(pf_get_menu(win), CMD_OPEN, PF_ITEM_GRAYED);
    QAction* file = bar->actions()[0];
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QMenu* menu = file->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu]() { return menu->isVisible(); }, 3000));
    QAction* open = action_with_text(menu->actions(), "&Open\tCTRL+O");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isEnabled());
    // An open popup takes the mouse and keyboard input of the application, so it is closed before
    // the test ends.
    menu->hide();
}

TEST_F(QtBackend, ChoosingAMenuItemDeliversItsCommandAndGrayedItemsDeliverNothing) {
    struct menu_case {
        const char* popup;   // null: an item of the bar itself
        const char* text;
        int command;         // 0: nothing may arrive
    };
    const menu_case cases[] = {
        {"&File", "&Open\tCTRL+O", CMD_OPEN},
        {"&File", "&Standard", CMD_CHECKED},
        {nullptr, "&Pass an year", CMD_PASS},
        {nullptr, "Year 1 - Popularity 50.0%", CMD_STATUS},
        {"&File", "&Save", 0},
    };
    for (const menu_case& c : cases) {
        SCOPED_TRACE(c.text);
        g_heard.clear();
        QAction* popup = c.popup ? action_with_text(bar->actions(), c.popup) : nullptr;
        // The actions are looked up afresh for each case, so no pointer is carried over from
        // before the messages of the previous case were handled.
        QAction* item = action_with_text(popup ? popup->menu()->actions() : bar->actions(), c.text);
        ASSERT_NE(item, nullptr);
        click_menu_item(bar, popup, item);
        // Even an explicit trigger of a grayed item must not reach the game.
        if (!c.command) item->trigger();
        if (popup) popup->menu()->hide();
        // Everything the clicks posted comes before this marker.
        pf_post_message(win, PF_COMMAND, MARKER, 0);
        // That nothing arrives can be shown only with an end to the waiting. Messages come in the
        // order they were posted, so once the marker is heard, an empty list means the grayed item
        // posted nothing, not that its command is late.
        ASSERT_TRUE(pump_until([] { return heard_command(MARKER); }));
        std::vector<heard> commands;
        for (const heard& h : heard_of(PF_COMMAND))
            if (h.word != MARKER) commands.push_back(h);
        if (!c.command) {
            EXPECT_TRUE(commands.empty());
            continue;
        }
        // Exactly one: a single choice must not reach the game twice, say once for the click and
        // once for the action it triggers.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].window, win);
        EXPECT_EQ(int(commands[0].word), c.command);
        EXPECT_EQ(commands[0].lng, PF_NOTIFY_MENU);
    }
    // The game owns the check marks: choosing a checked item leaves it as the game says.
    EXPECT_TRUE(action_with_text(bar->actions()[0]->menu()->actions(), "&Standard")->isChecked());
}

TEST_F(QtBackend, MouseOnTheClientAreaReachesTheWindowInClientPixels) {
    struct mouse_case {
        Qt::MouseButton button;
        QPoint at;
        unsigned message;
    };
    const mouse_case cases[] = {
        {Qt::LeftButton, QPoint(10, 20), PF_LBUTTONDOWN},
        {Qt::LeftButton, QPoint(0, 1), PF_LBUTTONDOWN},   // (0, 0) would mean "the centre" to QTest
        {Qt::RightButton, QPoint(301, 203), PF_RBUTTONDOWN},
    };
    for (const mouse_case& c : cases) {
        SCOPED_TRACE(c.message);
        g_heard.clear();
        QTest::mouseClick(client, c.button, {}, c.at);
        ASSERT_TRUE(pump_until([&] { return heard_message(c.message); }));
        // A click is a press and a release; what is waited for and checked here is the press.
        heard h = heard_of(c.message)[0];
        EXPECT_EQ(h.window, win);
        EXPECT_EQ(h.lng, pf_pack(c.at.x(), c.at.y()));
    }
    g_heard.clear();
    QTest::mouseMove(client, QPoint(33, 44));
    ASSERT_TRUE(pump_until([] { return heard_message(PF_MOUSEMOVE); }));
    // Earlier clicks may have moved the mouse as well, so the latest move is compared, not the
    // first.
    EXPECT_EQ(heard_of(PF_MOUSEMOVE).back().lng, pf_pack(33, 44));
}

TEST_F(QtBackend, KeysReachTheFocusedWindowWithOurCodesAndModifiers) {
    struct key_case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int code;
        int pf_mods;
    };
    // The codes name keys, not characters: A without Shift is 'A', and Shift with 7 stays '7'. The
    // function keys follow one another, so F5 is PF_KEY_F1 + 4. Several modifiers are joined with
    // |, as Alt and Shift in the last case.
    const key_case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A', 0},
        {Qt::Key_S, Qt::ControlModifier, 'S', PF_MOD_CTRL},
        {Qt::Key_7, Qt::ShiftModifier, '7', PF_MOD_SHIFT},
        {Qt::Key_F5, Qt::NoModifier, PF_KEY_F1 + 4, 0},
        {Qt::Key_Escape, Qt::NoModifier, PF_KEY_ESCAPE, 0},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, PF_KEY_LEFT, PF_MOD_ALT | PF_MOD_SHIFT},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.code);
        g_heard.clear();
        QTest::keyClick(client, c.key, c.mods);
        ASSERT_TRUE(pump_until([] { return heard_message(PF_KEYDOWN); }));
        // QTest presses the modifier keys themselves before the key. Taking the first PF_KEYDOWN
        // therefore also checks that Ctrl or Shift alone is not delivered ahead of the key that
        // the case is about.
        heard h = heard_of(PF_KEYDOWN)[0];
        EXPECT_EQ(h.window, win);
        EXPECT_EQ(int(h.word), c.code);
        EXPECT_EQ(h.lng, c.pf_mods);
    }
}

TEST_F(QtBackend, FramebufferPixelsShowUnscaledInTheClientArea) {
    pf_dc dc = pf_get_dc(win);
    // The right and bottom edges of a pf_rect are not part of it. This one covers x 10 to 49 and y
    // 10 to 29, so (49, 29) is red while (50, 30) keeps the white of the class.
    pf_fill_rect(dc, pf_rect{10, 10, 50, 30}, pf_rgb(255, 0, 0));
    // One column wide: x is 60 and y runs from 0 to 99. A scaled picture would smear it or move
    // it, and then (60, 99) or (61, 50) would have another colour.
    pf_fill_rect(dc, pf_rect{60, 0, 61, 100}, pf_rgb(0, 0, 255));
    pf_release_dc(win, dc);
    QImage shot = client->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(49, 29)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(50, 30)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shot.pixel(9, 10)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shot.pixel(60, 99)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shot.pixel(61, 50)), QColor(255, 255, 255));
}

// Counts the paint events a widget is sent.
class paint_counter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not suppress the paint.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The points of w's framebuffer whose colour differs from the pixels its window gives the
// window system (the top-level's own memory, where the client's corner is), "x,y" each.
std::vector<std::string> differences_from_the_window(pf_window w, QWidget* client) {
    std::vector<std::string> out;
    QWidget* top = client->window();
    const auto* shown = static_cast<const QImage*>(top->backingStore()->paintDevice());
    const pf_image* fb = pf_framebuffer(w);
    // The text stands in for the list of points, so a window without pixels fails a comparison
    // with the empty list instead of passing it.
    if (!shown || !fb) return {"no pixels"};
    // The client does not begin at the corner of the top-level window, so framebuffer point (0, 0)
    // is found at this offset in the window's pixels.
    const QPoint at = client->mapTo(top, QPoint(0, 0));
    // The framebuffer is stored row by row: point (30, 50) is at index 50 * w + 30. The top byte
    // is masked off on both sides, so that colours alone are compared and not what the two images
    // keep beside them.
    for (int y = 0; y < fb->h; ++y)
        for (int x = 0; x < fb->w; ++x)
            if ((shown->pixel(at.x() + x, at.y() + y) & 0xFFFFFFu) != (fb->px[size_t(y) * size_t(fb->w) + size_t(x)] & 0xFFFFFFu)) {
                // Five points are enough for a readable failure; the sixth difference ends the
                // scan.
                if (out.size() < 5) out.push_back(std::to_string(x) + "," + std::to_string(y));
                else return out;
            }
    return out;
}

TEST_F(QtBackend, DrawingReachesTheWindowsOwnPixelsWhenTheTurnEndsWithoutAPaint) {
    // Qt's first paints of the window are over.
    QTest::qWait(50);
    ASSERT_EQ(differences_from_the_window(win, client), std::vector<std::string>{});
    paint_counter counter;
    client->installEventFilter(&counter);
    const pf_color red = pf_rgb(255, 0, 0), blue = pf_rgb(0, 0, 255);
    struct drawing {
        const char* what;
        std::function<void(pf_dc)> draw;
    };
    // Each case draws over what the last one left, so the order counts. The second repeats the red
    // box and changes just (49, 29), the third changes just (10, 10), and the fourth changes
    // nothing. The fifth touches two areas far apart, and the last goes beyond the window's edges.
    const drawing cases[] = {
        {"a box", [&](pf_dc dc) { pf_fill_rect(dc, pf_rect{10, 10, 50, 30}, red); }},
        {"its last pixel only, in a box drawn again over it",
         [&](pf_dc dc) {
             pf_fill_rect(dc, pf_rect{10, 10, 50, 30}, red);
             pf_fill_rect(dc, pf_rect{49, 29, 50, 30}, blue);
         }},
        {"its first pixel only", [&](pf_dc dc) { pf_fill_rect(dc, pf_rect{10, 10, 11, 11}, blue); }},
        {"the same colours again", [&](pf_dc dc) { pf_fill_rect(dc, pf_rect{11, 11, 49, 29}, red); }},
        {"a line across the window and a box far from it",
         [&](pf_dc dc) {
             pf_pen pen = pf_create_pen(1, blue);
             pf_pen old = pf_select_pen(dc, pen);
             pf_move_to(dc, 0, 100);
             pf_line_to(dc, 639, 120);
             // The pen is still selected in dc, so the old one is put back before this one is
             // deleted.
             pf_select_pen(dc, old);
             pf_delete_pen(pen);
             pf_fill_rect(dc, pf_rect{600, 400, 603, 470}, red);
         }},
        {"the whole window", [&](pf_dc dc) { pf_fill_rect(dc, pf_rect{0, 0, 2000, 2000}, pf_rgb(0, 128, 0)); }},
    };
    for (const drawing& c : cases) {
        SCOPED_TRACE(c.what);
        pf_dc dc = pf_get_dc(win);
        c.draw(dc);
        pf_release_dc(win, dc);
        // Handling what is pending ends the turn. The drawing has to be in the window's pixels
        // right after it, with no wait in which Qt could paint by itself.
        pf_pump_pending();
        EXPECT_EQ(differences_from_the_window(win, client), std::vector<std::string>{});
    }
    // What Qt paints itself later shows the same: the drawing went around the paint events.
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(pixel(client, QPoint(49, 29)), QColor(0, 128, 0));
    client->removeEventFilter(&counter);
}

// Only what a drawing covered is compared and sent: two boxes a few pixels apart are not
// joined into one that would take the pixels between them along.
TEST_F(QtBackend, OnlyThePixelsOfTheBoxesDrawnReachTheWindow) {
    QTest::qWait(50);
    pf_pump_pending();   // the window's first paint shown
    ASSERT_EQ(differences_from_the_window(win, client), std::vector<std::string>{});
    // A pixel of the framebuffer changed behind the backend's back, between the two boxes.
    auto& fb = const_cast<pf_image&>(*pf_framebuffer(win));
    fb.px[size_t(50) * size_t(fb.w) + 30] = pf_rgb(0, 200, 0);
    pf_dc dc = pf_get_dc(win);
    // This box covers x 10 to 28 and the next one x 31 to 49, both on rows 40 to 59. Columns 29
    // and 30 stay free between them, and the changed pixel (30, 50) lies there. One box around
    // both would take it along, and the list below would be empty.
    pf_fill_rect(dc, pf_rect{10, 40, 29, 60}, pf_rgb(255, 0, 0));
    pf_release_dc(win, dc);
    dc = pf_get_dc(win);
    pf_fill_rect(dc, pf_rect{31, 40, 50, 60}, pf_rgb(0, 0, 255));
    pf_release_dc(win, dc);
    // Two that touch stay as they are too, and show whole.
    dc = pf_get_dc(win);
    // These two meet at x = 70: the first ends with column 69 and the second starts with column
    // 70. A slip at the seam would show up as further points in the list below.
    pf_fill_rect(dc, pf_rect{60, 40, 70, 60}, pf_rgb(255, 0, 0));
    pf_release_dc(win, dc);
    dc = pf_get_dc(win);
    pf_fill_rect(dc, pf_rect{70, 40, 80, 60}, pf_rgb(0, 0, 255));
    pf_release_dc(win, dc);
    pf_pump_pending();
    EXPECT_EQ(differences_from_the_window(win, client), std::vector<std::string>{"30,50"});
    // A box over it shows it.
    dc = pf_get_dc(win);
    // Covers the single pixel (30, 49), the one just above the changed pixel, so it does not yet
    // bring (30, 50) to the window.
    pf_fill_rect(dc, pf_rect{30, 49, 31, 50}, pf_rgb(0, 0, 255));
    pf_release_dc(win, dc);
    dc = pf_get_dc(win);
    // Covers x 29 to 31 of row 50. At (30, 50) the framebuffer already holds this green, so the
    // drawing alters nothing there. The pixel still has to be sent, because the window shows
    // another colour at that point.
    pf_fill_rect(dc, pf_rect{29, 50, 32, 51}, pf_rgb(0, 200, 0));
    pf_release_dc(win, dc);
    pf_pump_pending();
    EXPECT_EQ(differences_from_the_window(win, client), std::vector<std::string>{});
}

TEST_F(QtBackend, DrawingOutsideTheGamesLoopShowsBeforeQtsLoopSleeps) {
    QTest::qWait(50);
    pf_dc dc = pf_get_dc(win);
    pf_fill_rect(dc, pf_rect{100, 100, 140, 120}, pf_rgb(0, 0, 255));
    pf_release_dc(win, dc);
    // A loop of Qt's own, as a menu held open runs: the game's loop never turns meanwhile.
    QEventLoop loop;
    // The quit is queued before exec() starts. The 30 ms leave the loop time to run out of work
    // and go to sleep, which is the moment by which the drawing has to be visible.
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(differences_from_the_window(win, client), std::vector<std::string>{});
}

TEST_F(QtBackend, NativeResizeMinimizeAndRestoreSendTheClientSize) {
    QWidget* frame = qt_frame_widget(win);
    frame->resize(frame->width() - 100, frame->height() - 50);
    ASSERT_TRUE(pump_until([] { return heard_message(PF_SIZE); }));
    // The latest message is the one compared, as a resize may be reported in more than one step.
    // The expected size is read from the client widget, since the menu bar takes part of the
    // frame's height.
    heard resized = heard_of(PF_SIZE).back();
    EXPECT_EQ(int(resized.word), PF_SIZE_RESTORED);
    EXPECT_EQ(resized.lng, pf_pack(client->width(), client->height()));
    EXPECT_EQ(pf_client_rect(win).width(), client->width());
    EXPECT_EQ(pf_framebuffer(win)->h, client->height());

    // Without emptying the record, the next wait would be satisfied at once by the PF_SIZE of the
    // previous step.
    g_heard.clear();
    frame->showMinimized();
    ASSERT_TRUE(pump_until([] { return heard_message(PF_SIZE); }));
    EXPECT_EQ(int(heard_of(PF_SIZE).back().word), PF_SIZE_MINIMIZED);
    EXPECT_EQ(heard_of(PF_SIZE).back().lng, pf_pack(0, 0));

    g_heard.clear();
    frame->showNormal();
    ASSERT_TRUE(pump_until([] { return heard_message(PF_SIZE); }));
    EXPECT_EQ(int(heard_of(PF_SIZE).back().word), PF_SIZE_RESTORED);
    EXPECT_EQ(heard_of(PF_SIZE).back().lng, pf_pack(client->width(), client->height()));
}

TEST_F(QtBackend, ClosingTheFrameAsksTheGameAndDestroyingDeletesTheNativeWindow) {
    // A QPointer turns null when its widget is deleted, so the end of the native window can be
    // observed without touching freed memory.
    QPointer<QWidget> frame = qt_frame_widget(win);
    frame->close();
    // The native close is only a request: the frame stays until the game destroys it.
    EXPECT_TRUE(frame->isVisible());
    ASSERT_TRUE(pump_until([] { return heard_message(PF_DESTROY); }));
    // window_proc passes PF_CLOSE on to pf_default_proc, and the PF_DESTROY awaited above comes
    // from there. A game that keeps PF_CLOSE to itself could refuse to close.
    EXPECT_TRUE(heard_message(PF_CLOSE));
    EXPECT_FALSE(pf_is_window(win));
    // Once the loop waits again, Qt deletes what the game destroyed.
    EXPECT_TRUE(pump_until([&] { return frame.isNull(); }));
}

TEST_F(QtBackend, PopupWindowSitsAtItsRectShowsItsPixelsAndHearsMouseAndClose) {
    // A class without a menu. Its light grey background is the (192, 192, 192) expected below
    // beside the drawn box.
    pf_class cls{"Scroll", window_proc, 0, 0, pf_system_pointer(PF_POINTER_ARROW), PF_LIGHT_GREY, 0};
    ASSERT_TRUE(pf_register_class(cls));
    pf_window popup = pf_create_window("Scroll", "Scroll", PF_STYLE_POPUP | PF_STYLE_VISIBLE, 425, 40, 69, 88, win);
    ASSERT_NE(popup, 0u);
    QPointer<QWidget> native = qt_frame_widget(popup);
    ASSERT_TRUE(native && native->isVisible());
    EXPECT_EQ(native->windowTitle(), "Scroll");
    EXPECT_EQ(native->windowType(), Qt::Tool);
    EXPECT_EQ(native->parentWidget(), qt_frame_widget(win));
    // The position given at creation is that of the outer frame, so it is compared with
    // frameGeometry(). The native widget's own size, on the other hand, has to match the game's
    // client rectangle.
    EXPECT_EQ(native->frameGeometry().topLeft(), QPoint(425, 40));
    EXPECT_EQ(native->size(), QSize(pf_client_rect(popup).width(), pf_client_rect(popup).height()));
    // The window keeps its class's arrow whatever the map's pointer is.
    EXPECT_EQ(native->cursor().shape(), Qt::ArrowCursor);

    pf_dc dc = pf_get_dc(popup);
    pf_fill_rect(dc, pf_rect{0, 0, 33, 33}, pf_rgb(0, 200, 0));
    pf_release_dc(popup, dc);
    // The green box ends before 33, so (32, 32) is its last pixel and (34, 34) already shows the
    // background.
    EXPECT_EQ(pixel(native, QPoint(32, 32)), QColor(0, 200, 0));
    EXPECT_EQ(pixel(native, QPoint(34, 34)), QColor(192, 192, 192));

    g_heard.clear();
    QTest::mouseClick(native, Qt::LeftButton, {}, QPoint(34, 33));
    ASSERT_TRUE(pump_until([] { return heard_message(PF_LBUTTONDOWN); }));
    EXPECT_EQ(heard_of(PF_LBUTTONDOWN)[0].window, popup);
    EXPECT_EQ(heard_of(PF_LBUTTONDOWN)[0].lng, pf_pack(34, 33));

    native->close();
    ASSERT_TRUE(pump_until([&] { return !pf_is_window(popup); }));
    EXPECT_TRUE(heard_message(PF_CLOSE));
    // Closing a popup must leave its owner alone.
    EXPECT_TRUE(pf_is_window(win));
    EXPECT_TRUE(pump_until([&] { return native.isNull(); }));
}

TEST_F(QtBackend, ModalDialogEndsWithTheButtonOrKeyThePlayerUsed) {
    struct dialog_case {
        const char* what;
        std::function<void(pf_window)> act;
        int result;
    };
    // Keys go to the control that has the focus, as they would for a player, or to the dialog
    // itself when no control has it.
    auto focus_of = [](pf_window dlg) {
        QWidget* d = qt_frame_widget(dlg);
        return d->focusWidget() ? d->focusWidget() : d;
    };
    // Every way out has to end in the id of a button. Escape and closing the frame count as
    // Cancel, and Return counts as OK even while Cancel has the focus, because OK is the default
    // button of the template.
    const dialog_case cases[] = {
        {"OK button",
         [](pf_window dlg) { QTest::mouseClick(qt_control_widget(dlg, PF_ID_OK), Qt::LeftButton); }, PF_ID_OK},
        {"Cancel button",
         [](pf_window dlg) { QTest::mouseClick(qt_control_widget(dlg, PF_ID_CANCEL), Qt::LeftButton); },
         PF_ID_CANCEL},
        {"Escape", [&](pf_window dlg) { QTest::keyClick(focus_of(dlg), Qt::Key_Escape); }, PF_ID_CANCEL},
        {"Return in the edit box",
         [](pf_window dlg) { QTest::keyClick(qt_control_widget(dlg, ID_EDIT), Qt::Key_Return); }, PF_ID_OK},
        {"Return on the Cancel button",
         [](pf_window dlg) { QTest::keyClick(qt_control_widget(dlg, PF_ID_CANCEL), Qt::Key_Return); }, PF_ID_OK},
        {"frame closed", [](pf_window dlg) { qt_frame_widget(dlg)->close(); }, PF_ID_CANCEL},
    };
    for (const dialog_case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> native;
        int result = run_modal(win, [&](pf_window dlg) {
            ASSERT_NE(dlg, 0u);
            native = qt_frame_widget(dlg);
            ASSERT_TRUE(native && native->isVisible());
            EXPECT_EQ(native->windowTitle(), "Test dialog");
            EXPECT_TRUE(native->isModal());
            c.act(dlg);
        });
        EXPECT_EQ(result, c.result);
        // Qt may delete the native dialog at once or somewhat later; either way it must not be on
        // screen any more.
        EXPECT_TRUE(native.isNull() || !native->isVisible());
    }
}

TEST_F(QtBackend, DialogControlsShowTheGameStateAndReportThePlayer) {
    g_on_init = [](pf_window dlg) {
        // A double & shows one, and a single & marks the mnemonic and is not shown. That makes
        // "Rock & Roll city" of this text.
        pf_set_item_text(dlg, ID_LABEL, "Rock && Roll &city");
        pf_set_item_text(dlg, ID_EDIT, "abc");
        pf_list_add(dlg, ID_LIST, "alpha.cid");
        pf_list_add(dlg, ID_LIST, "beta.cid");
        pf_list_add(dlg, ID_LIST, "gamma.cid");
        pf_list_select(dlg, ID_LIST, 1);
        pf_list_add(dlg, ID_COMBO, "first");
        pf_list_add(dlg, ID_COMBO, "second");
        // This text is neither of the two entries, so the combo box has to take free text, and
        // doing so must not add a third entry.
        pf_set_item_text(dlg, ID_COMBO, "typed");
    };
    std::string typed_edit, typed_combo;
    // Neither a row nor the -1 that stands for no selection, so a value that was never set cannot
    // pass the check.
    int selected = -2;
    int result = run_modal(win, [&](pf_window dlg) {
        auto* label = qobject_cast<QLabel*>(qt_control_widget(dlg, ID_LABEL));
        auto* edit = qobject_cast<QLineEdit*>(qt_control_widget(dlg, ID_EDIT));
        auto* list = qobject_cast<QListWidget*>(qt_control_widget(dlg, ID_LIST));
        auto* combo = qobject_cast<QComboBox*>(qt_control_widget(dlg, ID_COMBO));
        ASSERT_TRUE(label && edit && list && combo);
        EXPECT_EQ(label->text(), "Rock & Roll city");
        EXPECT_EQ(edit->text(), "abc");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 1);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), "typed");
        // What the game set is not echoed back as notifications.
        EXPECT_TRUE(g_dialog_heard.empty());

        edit->setFocus();
        // Moves the cursor behind "abc" and drops any selection that the focus brought, so "xy" is
        // added to the text instead of replacing it.
        edit->end(false);
        QTest::keyClicks(edit, "xy");
        // Read while the dialog is open, as its controls are gone when run_modal returns. The
        // checks on these values follow after it.
        typed_edit = pf_item_text(dlg, ID_EDIT);
        // With the whole text selected the first key replaces "typed". Three keys are three
        // changes, which is the count expected for the combo box below; the two keys in the edit
        // box make two.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "new");
        typed_combo = pf_item_text(dlg, ID_COMBO);
        // A list widget scrolls, so its rows live in the viewport. visualItemRect() gives viewport
        // coordinates, and the clicks have to go there.
        QWidget* rows = list->viewport();
        QTest::mouseClick(rows, Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        selected = pf_list_selection(dlg, ID_LIST);
        // Row 2 is already selected by the click before, so this adds a PF_NOTIFY_DBLCLK but no
        // second PF_NOTIFY_SELCHANGE.
        QTest::mouseDClick(rows, Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        // The game refreshes the list: the native one follows without a notification.
        pf_list_reset(dlg, ID_LIST);
        pf_list_add(dlg, ID_LIST, "only.cid");
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentRow(), -1);
        QTest::mouseClick(qt_control_widget(dlg, PF_ID_OK), Qt::LeftButton);
    });
    EXPECT_EQ(result, PF_ID_OK);
    EXPECT_EQ(typed_edit, "abcxy");
    EXPECT_EQ(typed_combo, "new");
    EXPECT_EQ(selected, 2);
    auto count = [](int id, int notification) {
        int n = 0;
        for (const heard& h : g_dialog_heard)
            if (int(h.word) == id && h.lng == notification) ++n;
        return n;
    };
    EXPECT_EQ(count(ID_EDIT, PF_NOTIFY_EDITCHANGE), 2);
    EXPECT_EQ(count(ID_COMBO, PF_NOTIFY_EDITCHANGE), 3);
    EXPECT_EQ(count(ID_LIST, PF_NOTIFY_SELCHANGE), 1);
    EXPECT_EQ(count(ID_LIST, PF_NOTIFY_DBLCLK), 1);
    // dialog_proc records a command before it ends the dialog, so nothing may follow the OK.
    EXPECT_EQ(g_dialog_heard.back().word, uintptr_t(PF_ID_OK));
}

TEST_F(QtBackend, PictureButtonAndPanelShowPicturesAndTheGamesDrawing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pf_image picture;
    picture.w = 36;
    picture.h = 27;
    picture.px.assign(size_t(36 * 27), pf_rgb(0, 160, 0));
    ASSERT_TRUE(pf_write_png(dir.filePath("1801.png").toStdString(), picture));
    // Set before the dialog opens, because the button has to show its picture as soon as the
    // dialog is there.
    pf_set_picture_dir(dir.path().toStdString());

    int result = run_modal(win, [&](pf_window dlg) {
        auto* button = qobject_cast<QPushButton*>(qt_control_widget(dlg, ID_PICTURE));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->iconSize(), QSize(36, 27));
        EXPECT_EQ(pixel(button, button->rect().center()), QColor(0, 160, 0));

        // The game draws inside the panel on the dialog's framebuffer; the panel lets it show.
        QWidget* panel = qt_control_widget(dlg, ID_PANEL);
        pf_dc dc = pf_get_dc(dlg);
        QRect p = panel->geometry();
        // QRect::right() is the last column inside, while the right edge of a pf_rect lies
        // outside. For a panel from column 0 to 49 this draws columns 4 to 45, which leaves a
        // margin of four pixels on either side.
        pf_fill_rect(dc, pf_rect{p.left() + 4, p.top() + 4, p.right() - 3, p.bottom() - 3}, pf_rgb(200, 0, 200));
        pf_release_dc(dlg, dc);
        QWidget* d = qt_frame_widget(dlg);
        EXPECT_EQ(pixel(d, p.center()), QColor(200, 0, 200));
        EXPECT_EQ(pixel(d, QPoint(2, d->height() - 3)), QColor(192, 192, 192));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(qt_control_widget(dlg, PF_ID_OK), Qt::LeftButton);
    });
    EXPECT_EQ(result, PF_ID_OK);
    // Two commands: the picture button reports its click and leaves the dialog open, then OK
    // reports and closes it.
    ASSERT_EQ(g_dialog_heard.size(), 2u);
    EXPECT_EQ(g_dialog_heard[0].word, uintptr_t(ID_PICTURE));
    // The picture directory is a setting that outlives the test, and the temporary one is deleted
    // when dir goes out of scope.
    pf_set_picture_dir(".");
}

// A dialog opened again shows its picture button's picture from the pixmap made the first
// time: Qt's pixmap cache, which keeps the icons it drew, then holds one copy, not one for
// every opening.
TEST_F(QtBackend, PictureButtonOfADialogOpenedAgainShowsTheSamePixmap) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pf_image picture;
    picture.w = 36;
    picture.h = 27;
    picture.px.assign(size_t(36 * 27), pf_rgb(0, 0, 170));
    ASSERT_TRUE(pf_write_png(dir.filePath("1801.png").toStdString(), picture));
    pf_set_picture_dir(dir.path().toStdString());
    std::vector<qint64> keys;
    for (int opening = 0; opening < 2; ++opening) {
        run_modal(win, [&](pf_window dlg) {
            auto* button = qobject_cast<QPushButton*>(qt_control_widget(dlg, ID_PICTURE));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(pixel(button, button->rect().center()), QColor(0, 0, 170)) << opening;
            // Copies of a pixmap share their cacheKey(), while a pixmap loaded anew gets another
            // one. Equal keys from both openings therefore mean the same pixmap.
            keys.push_back(button->icon().pixmap(button->iconSize()).cacheKey());
            QTest::mouseClick(qt_control_widget(dlg, PF_ID_OK), Qt::LeftButton);
        });
    }
    // A failed ASSERT in the lambda returns before a key is stored, so the number is checked
    // before the two are indexed.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], keys[1]);
    pf_set_picture_dir(".");
}

// The colour ("#rrggbb") at point `at` of w in the pixels its top-level window gives the window
// system, read as they are: no paint is asked for.
std::string stored_pixel(QWidget* w, QPoint at) {
    QWidget* top = w->window();
    QPaintDevice* dev = top->backingStore() ? top->backingStore()->paintDevice() : nullptr;
    // The cast below is valid for a QImage only, so the kind of device is checked first. The text
    // returned here can never equal a colour.
    if (!dev || dev->devType() != QInternal::Image) return "no pixels";
    return QColor(static_cast<const QImage*>(dev)->pixel(w->mapTo(top, at))).name().toStdString();
}

TEST_F(QtBackend, DialogDrawingReachesTheDialogsOwnPixelsThroughItsPaint) {
    std::string seen, beside;
    int result = run_modal(win, [&](pf_window dlg) {
        // Qt's first paints of the dialog are over.
        QTest::qWait(50);
        QWidget* panel = qt_control_widget(dlg, ID_PANEL);
        const QRect p = panel->geometry();
        pf_dc dc = pf_get_dc(dlg);
        pf_fill_rect(dc, pf_rect{p.left() + 4, p.top() + 4, p.right() - 3, p.bottom() - 3}, pf_rgb(0, 0, 200));
        pf_release_dc(dlg, dc);
        // Qt's loop turns and sleeps, as while the player looks at the dialog.
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        QWidget* d = qt_frame_widget(dlg);
        // Both colours are read before OK is clicked, while the dialog is still up. Asking through
        // pixel() would force a paint and hide a drawing that had never reached the window.
        seen = stored_pixel(d, p.center());
        beside = stored_pixel(d, QPoint(2, d->height() - 3));
        QTest::mouseClick(qt_control_widget(dlg, PF_ID_OK), Qt::LeftButton);
    });
    EXPECT_EQ(result, PF_ID_OK);
    // 200 is c8 in hexadecimal, and the 192 of the grey background is c0.
    EXPECT_EQ(seen, "#0000c8");
    EXPECT_EQ(beside, "#c0c0c0");
}

TEST_F(QtBackend, MessageBoxShowsTextIconButtonsAndReturnsTheAnswer) {
    struct box_case {
        unsigned flags;
        QMessageBox::StandardButton click;
        int answer;
    };
    // The warning icon appears only with PF_MB_EXCLAMATION, and PF_MB_YESNO turns one button into
    // two. The second and third cases share the buttons and differ in the icon and in the one
    // clicked.
    const box_case cases[] = {
        {PF_MB_OK | PF_MB_EXCLAMATION, QMessageBox::Ok, PF_ID_OK},
        {PF_MB_YESNO | PF_MB_EXCLAMATION, QMessageBox::Yes, PF_ID_YES},
        {PF_MB_YESNO, QMessageBox::No, PF_ID_NO},
    };
    for (const box_case& c : cases) {
        SCOPED_TRACE(c.answer);
        QTimer act;
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, [&]() {
            QMessageBox* mb = open_message_box();
            ASSERT_NE(mb, nullptr);
            EXPECT_EQ(mb->windowTitle(), "TerraCidadela");
            EXPECT_EQ(mb->text(), "You can't build here.\nTry again.");
            EXPECT_EQ(mb->icon(), (c.flags & PF_MB_EXCLAMATION) ? QMessageBox::Warning : QMessageBox::NoIcon);
            EXPECT_EQ(mb->buttons().size(), (c.flags & PF_MB_YESNO) ? 2 : 1);
            EXPECT_EQ(mb->windowModality(), Qt::ApplicationModal);
            QTest::mouseClick(mb->button(c.click), Qt::LeftButton);
        });
        act.start(0);
        // If the action fails before its click, nothing else closes the box and pf_message_box
        // would not return. After ten seconds this closes it with an answer of 0.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, []() {
            if (QMessageBox* mb = open_message_box()) mb->done(0);
        });
        watchdog.start(10000);
        EXPECT_EQ(pf_message_box(win, "You can't build here.\nTry again.", "TerraCidadela", c.flags), c.answer);
    }
}

TEST_F(QtBackend, TimersKeepFiringWhileAModalDialogIsOpen) {
    int ticks = 0;
    pf_set_timer(win, 1, 20);
    g_on_tick = [&](pf_window, int id) {
        // The order inside the condition matters: timers other than 1 are not counted, and of the
        // counted ticks only the third goes on. A fourth returns here, so OK is not pressed twice.
        if (id != 1 || ++ticks != 3) return;
        // After the third tick the player presses OK.
        if (pf_window dlg = pf_modal_window())
            QTimer::singleShot(0, [dlg]() { QTest::mouseClick(qt_control_widget(dlg, PF_ID_OK), Qt::LeftButton); });
    };
    // The action does nothing, as the ticks have to close the dialog. If they stopped while it is
    // open, the watchdog would end it with -99 and the check of the result would fail.
    int result = run_modal(win, [](pf_window) {});
    pf_kill_timer(win, 1);
    EXPECT_EQ(result, PF_ID_OK);
    EXPECT_GE(ticks, 3);
}

TEST_F(QtBackend, ModelessDialogShowsWithoutTakingActivationAndReportsClicks) {
    pf_window bar_dlg = pf_create_dialog(DLG_TEST, win, dialog_proc);
    ASSERT_NE(bar_dlg, 0u);
    QPointer<QWidget> native = qt_frame_widget(bar_dlg);
    ASSERT_TRUE(native && native->isVisible());
    EXPECT_FALSE(native->isModal());
    EXPECT_TRUE(native->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(native->parentWidget(), qt_frame_widget(win));
    QTest::mouseClick(qt_control_widget(bar_dlg, ID_PICTURE), Qt::LeftButton);
    // The call that made the dialog has returned and no modal loop is running, so the click
    // reaches dialog_proc through the game's own loop.
    ASSERT_TRUE(pump_until([] { return !g_dialog_heard.empty(); }));
    EXPECT_EQ(g_dialog_heard[0].window, bar_dlg);
    EXPECT_EQ(g_dialog_heard[0].word, uintptr_t(ID_PICTURE));
    pf_destroy_window(bar_dlg);
    // Destroying the window hides it at once; the widget itself is deleted later, when the loop
    // runs.
    EXPECT_FALSE(native->isVisible());
    EXPECT_TRUE(pump_until([&] { return native.isNull(); }));
}

TEST_F(QtBackend, FocusItemFollowsTheGameAndThePlayer) {
    pf_window dlg = pf_create_dialog(DLG_TEST, win, dialog_proc);
    ASSERT_NE(dlg, 0u);
    // In Qt a widget has the focus only while its window is the active one, and this dialog opens
    // without taking activation. Without this step the hasFocus() checks would fail.
    pf_set_active(dlg);
    QWidget* native = qt_frame_widget(dlg);
    ASSERT_TRUE(QTest::qWaitFor([native]() { return QApplication::activeWindow() == native; }, 3000));
    QWidget* edit = qt_control_widget(dlg, ID_EDIT);
    auto* list = qobject_cast<QListWidget*>(qt_control_widget(dlg, ID_LIST));
    pf_list_add(dlg, ID_LIST, "alpha.cid");

    pf_set_focus_item(dlg, ID_EDIT);
    EXPECT_TRUE(edit->hasFocus());
    // The player clicks into the list: the game's focus item follows.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(pf_focus_item(dlg), ID_LIST);
    // A new text for the edit box does not pull the focus back...
    pf_set_item_text(dlg, ID_EDIT, "new name");
    EXPECT_TRUE(list->hasFocus());
    // ...but the game giving it the focus again does.
    pf_set_focus_item(dlg, ID_EDIT);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(QtBackend, PointerShapesFollowTheGameOverTheMapOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pf_image shape;
    shape.w = 16;
    shape.h = 16;
    shape.px.assign(256, PF_BLACK);
    shape.alpha.assign(256, 0);
    // The shape is transparent apart from its diagonal: point (i, i) of a 16 pixel wide image is
    // at index i * 16 + i.
    for (int i = 0; i < 16; ++i) shape.alpha[size_t(i * 16 + i)] = 0xFF;
    ASSERT_TRUE(pf_write_png(dir.filePath("815.png").toStdString(), shape));
    pf_set_picture_dir(dir.path().toStdString());
    // The pointer's picture is found under the id itself, 815.png. The 3 and 4 are its hot spot
    // and must arrive unchanged in the native cursor.
    pf_register_pointer(815, 3, 4);
    pf_window bar_dlg = pf_create_dialog(DLG_TEST, win, dialog_proc);
    QWidget* dialog = qt_frame_widget(bar_dlg);

    pf_set_pointer(pf_load_pointer(815));
    EXPECT_EQ(client->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(client->cursor().hotSpot(), QPoint(3, 4));
    EXPECT_EQ(client->cursor().pixmap().size(), QSize(16, 16));
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);

    // The waiting pointer is the exception: it covers the dialogs too, while the game's own shape
    // above changed the map alone. The arrow afterwards has to bring both back.
    pf_set_pointer(pf_system_pointer(PF_POINTER_HOURGLASS));
    EXPECT_EQ(client->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(dialog->cursor().shape(), Qt::WaitCursor);

    pf_set_pointer(pf_system_pointer(PF_POINTER_ARROW));
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);
    pf_set_picture_dir(".");
}

// Whether a library whose file name holds `part` is loaded in this process.
bool library_loaded(const char* part) {
    // dl_iterate_phdr stops at the first callback that returns something other than 0 and passes
    // that value on, so the result is 0 only when no name matched. The cast drops const because
    // the callback takes a void*; the text is merely read.
    return dl_iterate_phdr([](dl_phdr_info* info, size_t, void* p) {
        return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(p)) ? 1 : 0;
    }, const_cast<char*>(part)) != 0;
}

// Qt Multimedia (and the sound libraries it brings) is loaded with the first sound the game
// plays, not with the program; a missing sound loads nothing.
TEST_F(QtBackend, SoundLibraryIsLoadedWithTheFirstSound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("ding.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(silent_wave(800));
    f.close();
    QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // This holds as long as no earlier test in the process has played a sound. GoogleTest runs the
    // tests of a suite in the order they are written unless told to shuffle, so this one has to
    // stay ahead of the other sound test.
    EXPECT_FALSE(library_loaded("libQt6Multimedia"));
    EXPECT_FALSE(pf_play_sound("boing.wav"));
    EXPECT_FALSE(library_loaded("libQt6Multimedia"));
    // The loader's complaints go to stderr, so the output is caught around the first sound to see
    // whether loading it went without one.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(pf_play_sound("ding.wav"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(library_loaded("libQt6Multimedia"));
    EXPECT_EQ(said.find("could not be loaded"), std::string::npos) << said;
    pf_stop_sound();
    // The current directory belongs to the whole process. It is put back before dir deletes the
    // folder.
    QDir::setCurrent(old);
}

TEST_F(QtBackend, SoundsPlayFromTheCurrentDirectoryAndMissingOnesAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A tenth of a second of silence.
    const QByteArray wav = silent_wave(800);
    QFile f(dir.filePath("ding.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
    f.close();

    QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_TRUE(pf_play_sound("ding.wav"));
    // Playing again without waiting for the first sound to finish must be accepted too.
    EXPECT_TRUE(pf_play_sound("ding.wav"));
    EXPECT_FALSE(pf_play_sound("boing.wav"));
    pf_stop_sound();
    pump_until([] { return true; });
    QDir::setCurrent(old);
}

TEST_F(QtBackend, DocumentOpensInTheViewerWithItsPathAsOneArgument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("bin");
    QString log = dir.filePath("args.log");
    QFile script(dir.filePath("bin/xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Writes the number of arguments and then each of them, with a | after every one. The log is
    // written under another name and then moved, so once the file exists it is complete and can be
    // read.
    script.write(QString("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1.part'\nmv '%1.part' '%1'\n").arg(log).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray old_path = qgetenv("PATH");
    // The test's folder is put in front, so its xdg-open is found first, and the rest of the path
    // stays for the programs the script calls.
    qputenv("PATH", dir.filePath("bin").toUtf8() + ":" + old_path);

    // The space, the semicolon and the $ would each take effect in a shell: the name would be
    // split or $HOME replaced. The expected "1|" followed by the unchanged path shows that none of
    // this happened.
    std::string name = dir.filePath("read me; echo $HOME.1st").toStdString();
    EXPECT_TRUE(pf_open_document(name));
    bool written = QTest::qWaitFor([&]() { return QFile::exists(log); }, 5000);
    // Restored before the result is asserted, so a failure does not leave the changed path to the
    // tests that follow.
    qputenv("PATH", old_path);
    ASSERT_TRUE(written);
    QFile got(log);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(got.readAll()), "1|" + QString::fromStdString(name) + "|");
}

// How many lines of `text` hold `part`.
int lines_with(const std::string& text, const std::string& part) {
    int n = 0;
    // Counts the places where part is found, going on behind each one, so a line holding it twice
    // counts as two. part must not be empty, or the search would never move forward.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// What the machine lacks is said once, in the game's words, however often Qt or the opener
// speak of it; other messages still reach Qt's handler.
TEST_F(QtBackend, MissingAudioDeviceAndOpenerAreSaidOnceInOneLineOfTheGamesOwn) {
    const std::string no_opener = "TerraCidadela: no program on this desktop opens documents (xdg-open found none)\n";
    const std::string no_audio = "TerraCidadela: no audio device was found; the game plays without sound\n";

    // A desktop whose opener finds no viewer, asked three times: the opener's own words are
    // not shown, the game's line once.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("bin");
    QFile script(dir.filePath("bin/xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Plays an opener that finds no program: it complains on stderr and ends with a code other
    // than 0, which has to make pf_open_document return false.
    script.write("#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", dir.filePath("bin").toUtf8() + ":" + old_path);
    testing::internal::CaptureStderr();
    for (int press = 0; press < 3; ++press) EXPECT_FALSE(pf_open_document(dir.filePath("readme.1st").toStdString()));
    std::string said = testing::internal::GetCapturedStderr();
    qputenv("PATH", old_path);
    // The comparison covers all that was written during the three attempts, so it shows both that
    // the opener's own words are held back and that the line is not repeated.
    EXPECT_EQ(said, no_opener);

    // Qt's warnings of a machine without audio, one for every sound, and its platform
    // services' warning when nothing opens a document (already said above).
    testing::internal::CaptureStderr();
    qWarning("PulseAudioService: pa_context_connect() failed");
    // Together with the PulseAudio warning these are four messages about missing audio, and they
    // have to come out as the one no_audio line.
    for (int sound = 0; sound < 3; ++sound) qWarning("No audio device detected");
    qWarning("This plugin does not support QPlatformServices::openDocument() for 'file:///x/readme.1st'.");
    qWarning("Unable to detect a launcher for 'file:///x/readme.1st'");
    qWarning("a warning of another kind");
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines_with(said, no_audio), 1) << said;
    // Counts the game's lines of either kind. The line about the opener was written during the
    // first capture, so the two warnings about opening a document must not bring it out again.
    EXPECT_EQ(lines_with(said, "TerraCidadela:"), 1) << said;
    EXPECT_EQ(lines_with(said, "audio device detected"), 0) << said;
    EXPECT_EQ(lines_with(said, "PulseAudio"), 0) << said;
    EXPECT_EQ(lines_with(said, "QPlatformServices"), 0) << said;
    EXPECT_EQ(lines_with(said, "launcher"), 0) << said;
    EXPECT_EQ(lines_with(said, "a warning of another kind"), 1) << said;
}

}  // namespace

int main(int argc, char** argv) {
    // Off screen unless a display is asked for by name.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Tried once before the tests, so a machine on which Qt cannot start gives one clear line and
    // exit code 1 instead of a failure in every SetUp.
    if (!qt_install(g_qt_argc, g_qt_argv)) {
        std::fprintf(stderr, "tc_gui_tests: Qt cannot start\n");
        return 1;
    }
    int code = RUN_ALL_TESTS();
    // The tests only uninstall the backend; the final shutdown comes once, after the last of them,
    // and the result of the run is kept across it.
    qt_shutdown();
    return code;
}
