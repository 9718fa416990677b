// Our platform layer: the raster, the message loop, timers, menus, message boxes and dialogs.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "tests/temporary_folder.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "platform/window.h"

namespace {

// Filled by log_proc and cleared in SetUp. It sits at file scope because the window procedure is a
// plain function that cannot capture the fixture.
std::vector<std::string> g_log;

// Records three kinds of message and still passes each one on, so the window behaves as it would
// without the log. Tests compare the whole log, so a stray command or size message fails them as
// surely as a missing timer.
intptr_t log_proc(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg == PF_TIMER) g_log.push_back("timer " + std::to_string(word) + " at " + std::to_string(hl_now()));
    if (msg == PF_COMMAND) g_log.push_back("command " + std::to_string(word));
    if (msg == PF_SIZE) g_log.push_back("size " + std::to_string(pf_lo(lng)) + "x" + std::to_string(pf_hi(lng)));
    return pf_default_proc(w, msg, word, lng);
}

struct Platform : ::testing::Test {
    pf_window win = 0;
    std::string dir;
    void SetUp() override {
        // Comes before any other platform call. The timer tests name absolute times such as 100
        // and 750, so they count on the clock standing at 0 here.
        hl_install();
        g_log.clear();
        pf_register_class(pf_class{"test", log_proc, 0, 0, 0, PF_WHITE, 0});
        win = pf_create_window("test", "t", PF_STYLE_POPUP, 0, 0, 102, 121, 0);   // client 100x100
        pf_show_window(win, PF_SHOW_NORMAL);
        // Deals with whatever creating and showing the window left pending, so that each test
        // starts from a settled white client area.
        pf_pump_pending();
        const std::string tmpl = make_temporary_folder("tc-pics");
        dir = tmpl;
        // Pictures are looked up here by number: picture() writes id 1 as 1.png, and
        // pf_load_picture(1) then finds it.
        pf_set_picture_dir(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A picture from rows of characters: '#' black, '.' white, 'r' red, 'g' green.
    void picture(int id, const std::vector<std::string>& rows) {
        // Needs at least one row, and every row as long as the first: the width comes from
        // rows[0], while px takes all the characters in reading order. {"rg", "g#"} gives w = 2, h
        // = 2 and the pixels red, green, green, black.
        pf_image img;
        img.w = int(rows[0].size());
        img.h = int(rows.size());
        for (const auto& r : rows)
            for (char c : r)
                img.px.push_back(c == '#' ? PF_BLACK : c == 'r' ? pf_rgb(255, 0, 0) : c == 'g' ? pf_rgb(0, 255, 0) : PF_WHITE);
        // A failed write returns from this helper only; the calling test carries on and meets the
        // missing picture when it loads it.
        ASSERT_TRUE(pf_write_png(dir + "/" + std::to_string(id) + ".png", img));
    }
    // Takes the same client coordinates as the drawing calls, so a pixel drawn at (10, 10) is read
    // back at (10, 10).
    uint32_t at(int x, int y) { return pf_framebuffer(win)->at(x, y); }
};

}  // namespace

TEST_F(Platform, StretchCopyTakesTheNearestPixelWithoutBlending) {
    picture(1, {"rg", "g#"});
    pf_picture p = pf_load_picture(1);
    ASSERT_NE(p, 0u);
    pf_dc dc = pf_get_dc(win);
    pf_dc mem = pf_create_memory_dc(dc);
    pf_select_picture(mem, p);
    // The expected table matches source column x * 2 / 5 rounded down, which gives 0 0 0 1 1 for x
    // = 0 to 4, and source row y * 2 / 3, which gives 0 0 1. The last row is therefore source row
    // 1: green three times, then black twice.
    pf_stretch_copy(dc, 10, 10, 5, 3, mem, 0, 0, 2, 2, PF_OP_COPY);   // 2x2 into 5x3
    // Columns 0-2 come from source column 0 (5 * c / 2 < 1 for c < 3), rows 0-1 from row 0.
    const char* want[] = {"rrrgg", "rrrgg", "ggg##"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            uint32_t c = want[y][x] == 'r' ? pf_rgb(255, 0, 0) : want[y][x] == 'g' ? pf_rgb(0, 255, 0) : PF_BLACK;
            EXPECT_EQ(at(10 + x, 10 + y), c) << x << "," << y;
        }
    // The copy covers x = 10 to 14, so the pixels at 9 and 15 show that nothing spills over on
    // either side.
    EXPECT_EQ(at(9, 10), PF_WHITE);
    EXPECT_EQ(at(15, 10), PF_WHITE);
    // The picture is still selected in the memory context, so the context goes first and the
    // picture last. The count of 0 then shows that no picture stays loaded.
    pf_delete_dc(mem);
    pf_release_dc(win, dc);
    pf_delete_picture(p);
    EXPECT_EQ(pf_pictures_loaded(), 0);
}

TEST_F(Platform, AndCopyKeepsWhatLiesUnderTheWhite) {
    picture(1, {"##", "##"});
    picture(2, {".#", ".."});
    pf_picture a = pf_load_picture(1), b = pf_load_picture(2);
    pf_dc dc = pf_get_dc(win);
    pf_dc mem = pf_create_memory_dc(dc);
    pf_fill_rect(dc, pf_rect{0, 0, 2, 2}, pf_rgb(0, 255, 0));
    pf_select_picture(mem, b);
    // Combines bit by bit: white has all colour bits set, so the green below comes through
    // unchanged, while black has none and gives black whatever lies below.
    pf_copy(dc, 0, 0, 2, 2, mem, 0, 0, PF_OP_AND);
    EXPECT_EQ(at(0, 0), pf_rgb(0, 255, 0));   // white keeps the green
    EXPECT_EQ(at(1, 0), PF_BLACK);            // black wins
    // Replaces picture 2 in the same memory context. The plain copy that follows covers one pixel
    // and must overwrite the green that the AND copy had kept.
    pf_select_picture(mem, a);
    pf_copy(dc, 0, 0, 1, 1, mem, 0, 0, PF_OP_COPY);
    EXPECT_EQ(at(0, 0), PF_BLACK);
    pf_delete_dc(mem);
    pf_release_dc(win, dc);
    pf_delete_picture(a);
    pf_delete_picture(b);
}

TEST_F(Platform, LinesLeaveOutTheirEndPointAndClipAtTheWindow) {
    pf_dc dc = pf_get_dc(win);
    pf_move_to(dc, 0, 5);
    // Draws x = 0 to 9: ten pixels for a distance of ten, so a next line starting at 10 would not
    // draw the joint twice.
    pf_line_to(dc, 10, 5);
    EXPECT_EQ(at(0, 5), PF_BLACK);
    EXPECT_EQ(at(9, 5), PF_BLACK);
    EXPECT_EQ(at(10, 5), PF_WHITE);
    // Both ends lie outside the client area, so the line has to be cut at the top as well as at
    // the bottom, leaving rows 0 to 99.
    pf_move_to(dc, 20, -50);
    pf_line_to(dc, 20, 5000);   // to the screen edge: clipped
    EXPECT_EQ(at(20, 0), PF_BLACK);
    EXPECT_EQ(at(20, 99), PF_BLACK);
    // A 2-pixel red diagonal.
    pf_pen red = pf_create_pen(2, pf_rgb(255, 0, 0));
    pf_select_pen(dc, red);
    pf_move_to(dc, 40, 40);
    pf_line_to(dc, 50, 50);
    EXPECT_EQ(at(40, 40), pf_rgb(255, 0, 0));
    EXPECT_EQ(at(39, 40), pf_rgb(255, 0, 0));   // the pen is two pixels wide
    EXPECT_EQ(at(49, 49), pf_rgb(255, 0, 0));
    // One step past the end point (50, 50), so neither the line nor the width of its pen may reach
    // it.
    EXPECT_EQ(at(51, 51), PF_WHITE);
    // Takes the red pen out of the context before it is deleted, so the context is not left
    // holding a dead pen.
    pf_select_pen(dc, 0);
    pf_delete_pen(red);
    pf_release_dc(win, dc);
}

TEST_F(Platform, PaintErasesAndClipsToTheInvalidArea) {
    pf_dc dc = pf_get_dc(win);
    // Starts from black, so that a white pixel later on can only come from erasing.
    pf_fill_rect(dc, pf_rect{0, 0, 100, 100}, PF_BLACK);
    pf_release_dc(win, dc);
    pf_rect r{10, 10, 20, 20};
    pf_invalidate(win, &r, true);
    pf_rect got;
    // Called directly rather than from a paint message: the pending invalid area is enough. The
    // call erases that area, reports it in got and returns a context limited to it.
    pf_dc p = pf_begin_paint(win, &got);
    EXPECT_EQ(got.left, 10);
    EXPECT_EQ(got.bottom, 20);
    EXPECT_EQ(at(10, 10), PF_WHITE);   // erased
    EXPECT_EQ(at(20, 20), PF_BLACK);   // outside: untouched
    // Asks for the whole client area on purpose. Right and bottom edges are exclusive, so only x
    // and y from 10 to 19 may turn blue.
    pf_fill_rect(p, pf_rect{0, 0, 100, 100}, pf_rgb(0, 0, 255));
    EXPECT_EQ(at(15, 15), pf_rgb(0, 0, 255));
    EXPECT_EQ(at(25, 25), PF_BLACK);   // the paint context is clipped
    pf_end_paint(win, p);
}

namespace {

// What each paint of the painter window got: its area, and whether that area came erased.
struct paint_seen {
    pf_rect area;
    bool erased;
};
// One entry for each PF_PAINT the painter window handles. The test clears it before each round of
// requests.
std::vector<paint_seen> g_paints;

// Paints its area blue, so that the screen shows where painting was allowed.
intptr_t painter_proc(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg != PF_PAINT) return pf_default_proc(w, msg, word, lng);
    pf_rect r;
    pf_dc dc = pf_begin_paint(w, &r);
    // Judges erasing by the area's top left pixel, before anything is drawn. This works because
    // the test blackens the window first: white means erased, black means not. An empty area
    // counts as not erased and no pixel is read for it.
    bool erased = !r.empty() && pf_framebuffer(w)->at(r.left, r.top) == PF_WHITE;
    g_paints.push_back({r, erased});
    // Far larger than the client area, so the clipping of the paint context alone decides which
    // pixels turn blue.
    pf_fill_rect(dc, pf_rect{0, 0, 1000, 1000}, pf_rgb(0, 0, 255));
    pf_end_paint(w, dc);
    return 0;
}

}  // namespace

// Requests made before one paint add up, whoever asked first: one paint covers the smallest
// rectangle holding all of them (cut at the window's edges) and erases it when any of them
// asked for erasing. A second request never takes the place of the first.
TEST_F(Platform, RedrawRequestsBeforeOnePaintAddUp) {
    struct request {
        pf_rect r;
        bool erase;
    };
    struct paint_case {
        const char* what;
        std::vector<request> requests;
        pf_rect area;
        bool erased;
    };
    // The expected area takes the smallest left and top and the largest right and bottom. For
    // "three blocks" that is left 0 from the second, top 40 from the first, right 50, and bottom
    // 100 from the third. In the last case the only request that asks for erasing lies wholly
    // outside the window, so it adds neither area nor erasing.
    const paint_case cases[] = {
        {"two blocks apart", {{{10, 10, 20, 20}, true}, {{60, 70, 80, 90}, true}}, {10, 10, 80, 90}, true},
        {"the second north-west of the first", {{{60, 70, 80, 90}, true}, {{10, 10, 20, 20}, true}}, {10, 10, 80, 90}, true},
        {"north-east and south-west", {{{70, 5, 90, 15}, true}, {{5, 60, 15, 95}, true}}, {5, 5, 90, 95}, true},
        {"the second inside the first", {{{10, 10, 50, 50}, true}, {{20, 20, 30, 30}, true}}, {10, 10, 50, 50}, true},
        {"the first inside the second", {{{20, 20, 30, 30}, true}, {{10, 10, 50, 50}, true}}, {10, 10, 50, 50}, true},
        {"three blocks", {{{40, 40, 50, 50}, true}, {{0, 45, 5, 50}, true}, {{45, 95, 50, 100}, true}}, {0, 40, 50, 100}, true},
        {"only the first erases", {{{10, 10, 20, 20}, true}, {{30, 30, 40, 40}, false}}, {10, 10, 40, 40}, true},
        {"only the second erases", {{{10, 10, 20, 20}, false}, {{30, 30, 40, 40}, true}}, {10, 10, 40, 40}, true},
        {"neither erases", {{{10, 10, 20, 20}, false}, {{30, 30, 40, 40}, false}}, {10, 10, 40, 40}, false},
        {"the second outside the window", {{{10, 10, 20, 20}, true}, {{150, 150, 200, 200}, true}}, {10, 10, 20, 20}, true},
        {"the second past the corner", {{{10, 10, 20, 20}, true}, {{90, 90, 150, 150}, true}}, {10, 10, 100, 100}, true},
        {"the first outside the window", {{{-50, 20, -10, 30}, true}, {{60, 60, 70, 70}, false}}, {60, 60, 70, 70}, false},
    };
    pf_register_class(pf_class{"painter", painter_proc, 0, 0, 0, PF_WHITE, 0});
    pf_window w = pf_create_window("painter", "p", PF_STYLE_POPUP, 0, 0, 102, 121, 0);   // client 100x100
    pf_show_window(w, PF_SHOW_NORMAL);
    // Lets the first paint after showing the window happen now, so that it cannot be counted in
    // the first case.
    pf_pump_pending();
    auto px = [w](int x, int y) { return pf_framebuffer(w)->at(x, y); };
    const uint32_t blue = pf_rgb(0, 0, 255);
    for (const paint_case& k : cases) {
        SCOPED_TRACE(k.what);
        pf_dc dc = pf_get_dc(w);
        // Resets the window to black between cases, so blue left by the case before is not counted
        // and an erased area stands out as white.
        pf_fill_rect(dc, pf_rect{0, 0, 100, 100}, PF_BLACK);
        pf_release_dc(w, dc);
        g_paints.clear();
        // All requests go in before the message loop runs; pumping between them would give one
        // paint per request instead of a combined one.
        for (const request& q : k.requests) pf_invalidate(w, &q.r, q.erase);
        pf_pump_pending();
        // Stops the test when there was no paint, since g_paints[0] is read next.
        ASSERT_EQ(g_paints.size(), 1u);
        const pf_rect& got = g_paints[0].area;
        EXPECT_EQ(got.left, k.area.left);
        EXPECT_EQ(got.top, k.area.top);
        EXPECT_EQ(got.right, k.area.right);
        EXPECT_EQ(got.bottom, k.area.bottom);
        EXPECT_EQ(g_paints[0].erased, k.erased);
        // Every request's area was painted, and nothing outside the rectangle holding them.
        for (const request& q : k.requests) {
            int l = std::max(q.r.left, 0), t = std::max(q.r.top, 0);
            int r = std::min(q.r.right, 100), b = std::min(q.r.bottom, 100);
            // Nothing of this request is inside the window. {-50, 20, -10, 30} gives l = 0 and r =
            // -10, so there is no pixel to look at.
            if (l >= r || t >= b) continue;
            // Two opposite corners stand for the request's area; r - 1 and b - 1 are its last
            // pixels, as the right and bottom edges are exclusive.
            EXPECT_EQ(px(l, t), blue) << l << "," << t;
            EXPECT_EQ(px(r - 1, b - 1), blue) << r - 1 << "," << b - 1;
        }
        int painted = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) painted += px(x, y) == blue;
        // An exact count rules out blue outside the expected area. {10, 10, 80, 90} must give 70 *
        // 80 = 5600 pixels.
        EXPECT_EQ(painted, k.area.width() * k.area.height());
        // Painted once, the window asks for nothing more.
        g_paints.clear();
        pf_pump_pending();
        EXPECT_TRUE(g_paints.empty());
    }
    pf_destroy_window(w);
}

TEST_F(Platform, TimersFireInTimeOrderAndStopWhenKilled) {
    pf_set_timer(win, 1, 750);
    pf_set_timer(win, 2, 100);
    // Each timer repeats and is delivered at its own due time within the 800, not in a lump at the
    // end, which is why timer 1 at 750 lands between timer 2 at 700 and at 800.
    hl_advance(800);
    std::vector<std::string> want = {"timer 2 at 100", "timer 2 at 200", "timer 2 at 300", "timer 2 at 400",
                                     "timer 2 at 500", "timer 2 at 600", "timer 2 at 700", "timer 1 at 750",
                                     "timer 2 at 800"};
    EXPECT_EQ(g_log, want);
    g_log.clear();
    pf_kill_timer(win, 2);
    hl_advance(800);
    // Timer 1 keeps its own rhythm, 750 + 750 = 1500, whatever the length of the advances, and the
    // killed timer 2 adds nothing.
    EXPECT_EQ(g_log, std::vector<std::string>{"timer 1 at 1500"});
    EXPECT_EQ(hl_now(), 1600);
}

TEST_F(Platform, MessageBoxWaitsForItsAnswerWhileTimersRun) {
    pf_set_timer(win, 1, 100);
    int calls = 0;
    // Runs from inside pf_message_box, which does not return before it has an answer. Calls 1 to 3
    // move the clock on by 100 each and call 4 answers, so the timer comes due three times while
    // the box is open.
    hl_set_idle_hook([&] {
        // The player waits a little, then answers.
        if (++calls < 4) {
            hl_set_clock(hl_now() + 100);
            return true;
        }
        hl_answer(PF_ID_YES);
        return true;
    });
    int a = pf_message_box(win, "Sure?", "TerraCidadela", PF_MB_YESNO | PF_MB_EXCLAMATION);
    EXPECT_EQ(a, PF_ID_YES);
    EXPECT_EQ(g_log, std::vector<std::string>({"timer 1 at 100", "timer 1 at 200", "timer 1 at 300"}));
    // The event puts the caption before the text, the reverse of the order in which pf_message_box
    // takes them.
    std::vector<std::string> ev = {"message \"TerraCidadela\" \"Sure?\" yesno", "answer yes"};
    EXPECT_EQ(hl_events(), ev);
    // The hook refers to the local calls, so it must be gone before the test returns.
    hl_set_idle_hook(nullptr);
}

TEST_F(Platform, QueuedAnswersTakeTheNextBoxes) {
    // Answers given ahead of the boxes are used up in the order they were queued, so neither box
    // needs an idle hook to end it.
    hl_queue_answer(PF_ID_NO);
    hl_queue_answer(PF_ID_OK);
    EXPECT_EQ(pf_message_box(win, "a", "c", PF_MB_YESNO), PF_ID_NO);
    EXPECT_EQ(pf_message_box(win, "b", "c", PF_MB_OK), PF_ID_OK);
}

namespace {
const pf_dialog_template small_dialog{"Small", 0, 0, 100, 60, true,
                                      {
                                          {PF_CTL_EDIT, 500, 4, 4, 60, 12, "", 0},
                                          {PF_CTL_LIST, 501, 4, 20, 60, 30, nullptr, PF_LIST_SORTED},
                                          {PF_CTL_DEFAULT_BUTTON, 1, 70, 40, 26, 14, "OK", 0},
                                          {PF_CTL_BUTTON, 2, 70, 20, 26, 14, "Cancel", 0},
                                      }};
std::vector<std::string> g_dlg;
// Ends the dialog on item 1 or 2 with ten times the item's number, so a result of 10 or 20 shows
// that it came from here. Keys and PF_CLOSE get false, which leaves it to the platform to turn
// them into commands 1 and 2.
bool small_proc(pf_window d, unsigned msg, uintptr_t word, intptr_t lng) {
    if (msg == PF_INITDIALOG) {
        // Added out of order, so that the list can only read Apple, fig, pear if it sorts them
        // itself.
        pf_list_add(d, 501, "pear");
        pf_list_add(d, 501, "Apple");
        pf_list_add(d, 501, "fig");
        return true;
    }
    if (msg == PF_COMMAND) {
        // Written as item/notification, so typing in the edit field appears as "500/" followed by
        // the notification code.
        g_dlg.push_back(std::to_string(word) + "/" + std::to_string(lng));
        if (word == 1 || word == 2) pf_end_dialog(d, int(word) * 10);
        return true;
    }
    return false;
}
}  // namespace

TEST_F(Platform, ModalDialogsRunUntilEndedAndReturnTheirResult) {
    pf_register_dialog(900, &small_dialog);
    struct {
        const char* name;
        std::function<void(pf_window)> act;
        int result;
    } cases[] = {
        {"ok button", [](pf_window d) { pf_press_item(d, 1); }, 10},
        {"return key", [](pf_window d) { pf_post_message(d, PF_KEYDOWN, PF_KEY_RETURN, 0); }, 10},
        {"escape key", [](pf_window d) { pf_post_message(d, PF_KEYDOWN, PF_KEY_ESCAPE, 0); }, 20},
        {"frame close", [](pf_window d) { pf_post_message(d, PF_CLOSE, 0, 0); }, 20},
    };
    for (auto& c : cases) {
        g_dlg.clear();
        bool acted = false;
        // pf_dialog_box blocks until the dialog ends, so the test acts from this hook. The flag
        // makes it act once, even if the loop goes idle again before the dialog has closed.
        hl_set_idle_hook([&] {
            if (acted) return false;
            acted = true;
            pf_window d = pf_modal_window();
            EXPECT_NE(d, 0u);
            EXPECT_EQ(pf_list_items(d, 501), (std::vector<std::string>{"Apple", "fig", "pear"}));
            c.act(d);
            return true;
        });
        EXPECT_EQ(pf_dialog_box(900, win, small_proc), c.result) << c.name;
        EXPECT_EQ(pf_modal_window(), 0u) << c.name;
    }
    EXPECT_EQ(pf_dialog_box(12345, win, small_proc), -1);   // no such template
    hl_set_idle_hook(nullptr);
}

TEST_F(Platform, MenuItemsAreFoundByCommandInPopups) {
    // A flat list describes the tree: POPUP opens a submenu, END closes it and LAST ends the whole
    // menu. Items 10 and 11 are inside File, while 12 stands beside it.
    static const pf_menu_entry entries[] = {
        {PF_MENU_POPUP, 0, "&File", 0}, {PF_MENU_ITEM, 10, "&Open", 0}, {PF_MENU_ITEM, 11, "&Close", PF_ITEM_GRAYED},
        {PF_MENU_END, 0, nullptr, 0},  {PF_MENU_ITEM, 12, "&Go", 0},    {PF_MENU_LAST, 0, nullptr, 0},
    };
    pf_register_menu(77, entries);
    pf_menu m = pf_load_menu(77);
    // Counts the top level only, File and Go. The calls below still reach 10 and 11 inside the
    // popup, because they search by command and not by position.
    EXPECT_EQ(pf_menu_count(m), 2);
    EXPECT_TRUE(pf_menu_item_state(m, 11) & PF_ITEM_GRAYED);
    pf_enable_menu_item(m, 11, PF_ITEM_ENABLED);
    pf_check_menu_item(m, 10, true);
    EXPECT_EQ(pf_menu_item_state(m, 11), 0u);
    EXPECT_EQ(pf_menu_item_state(m, 10), unsigned(PF_ITEM_CHECKED));
    EXPECT_TRUE(pf_delete_menu_item(m, 12));
    pf_append_menu_item(m, 12, "again");
    // Deleting 12 leaves File alone at index 0, so the appended item takes index 1.
    EXPECT_EQ(pf_menu_at(m, 1).text, "again");
    EXPECT_FALSE(pf_delete_menu_item(m, 99));
}

TEST_F(Platform, PointersKeepTheirHotSpotAndSharedOnesSurvive) {
    pf_register_pointer(827, 0, 0);
    pf_pointer p = pf_load_pointer(827);
    // Start at -1, so that the hot spot's 0 must have been written by the call.
    int x = -1, y = -1;
    ASSERT_TRUE(pf_pointer_hot_spot(p, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(pf_pointer_resource(p), 827);
    pf_pointer arrow = pf_system_pointer(PF_POINTER_ARROW);
    pf_destroy_pointer(arrow);
    // A system pointer reports its shape as a negative number, which keeps it apart from
    // registered ones such as 827. It is shared, so destroying it has no effect, whereas p reports
    // 0 once destroyed.
    EXPECT_EQ(pf_pointer_resource(arrow), -PF_POINTER_ARROW);
    pf_destroy_pointer(p);
    EXPECT_EQ(pf_pointer_resource(p), 0);
    EXPECT_EQ(pf_load_pointer(999), 0u);
}

TEST_F(Platform, ReturnPressesOkWhenTheDialogHasNoDefaultButton) {
    // A dialog whose OK is a picture button: Return still closes it as OK.
    static const pf_dialog_template picture_ok{"Pictures", 0, 0, 100, 60, true,
                                               {{PF_CTL_PICTURE_BUTTON, 1, 70, 40, 26, 14, nullptr, 0}}};
    pf_register_dialog(901, &picture_ok);
    bool acted = false;
    hl_set_idle_hook([&] {
        if (acted) return false;
        acted = true;
        pf_post_message(pf_modal_window(), PF_KEYDOWN, PF_KEY_RETURN, 0);
        return true;
    });
    // 10 is small_proc's answer to command 1, so Return arrived as that command although no button
    // is marked as default.
    EXPECT_EQ(pf_dialog_box(901, win, small_proc), 10);
    hl_set_idle_hook(nullptr);
}

// What the player does inside a dialog changes the control and sends the dialog the
// notification a real control would; a control or item that is not there takes nothing and
// tells nothing.
TEST_F(Platform, TypingAndSelectingInADialogNotifyIt) {
    pf_register_dialog(900, &small_dialog);
    g_dlg.clear();
    std::vector<std::string> text, selected;
    std::vector<bool> refused;
    int step = 0;
    // Takes one step per idle call, so the dialog can deal with each action before the next step
    // reads its outcome.
    hl_set_idle_hook([&] {
        pf_window d = pf_modal_window();
        if (!d) return false;
        switch (step++) {
        case 0:
            EXPECT_TRUE(hl_type_text(d, 500, "abc"));
            break;
        case 1:
            text.push_back(pf_item_text(d, 500));
            EXPECT_TRUE(hl_select(d, 501, "fig"));
            break;
        case 2:
            selected.push_back(pf_list_text(d, 501, pf_list_selection(d, 501)));
            // Chooses by index in the sorted list: Apple 0, fig 1, pear 2. The last argument makes
            // it a double click.
            EXPECT_TRUE(hl_select(d, 501, 2, true));
            break;
        case 3:
            selected.push_back(pf_list_text(d, 501, pf_list_selection(d, 501)));
            // In order: no item 77, no such text, one past the last index 2, a negative index, no
            // item 77 again, and an edit field where a list is needed.
            refused = {hl_type_text(d, 77, "x"), hl_select(d, 501, "kiwi"), hl_select(d, 501, 3),
                       hl_select(d, 501, -1), hl_select(d, 77, 0), hl_select(d, 500, "abc")};
            break;
        default:
            selected.push_back(pf_list_text(d, 501, pf_list_selection(d, 501)));
            pf_press_item(d, 1);
        }
        return true;
    });
    EXPECT_EQ(pf_dialog_box(900, win, small_proc), 10);
    hl_set_idle_hook(nullptr);
    EXPECT_EQ(text, std::vector<std::string>{"abc"});
    EXPECT_EQ(selected, (std::vector<std::string>{"fig", "pear", "pear"}));
    EXPECT_EQ(refused, std::vector<bool>(6, false));
    const std::string edit = "500/" + std::to_string(PF_NOTIFY_EDITCHANGE);
    const std::string click = "501/" + std::to_string(PF_NOTIFY_SELCHANGE);
    const std::string twice = "501/" + std::to_string(PF_NOTIFY_DBLCLK);
    // The exact list shows that the double click sends no separate selection change and that the
    // six refused actions send nothing.
    EXPECT_EQ(g_dlg, (std::vector<std::string>{edit, click, twice, "1/" + std::to_string(PF_NOTIFY_MENU)}));
}

// A script's wait steps from one due timer to the next; the pointer hook sees every shape set,
// in order, until it is taken away.
TEST_F(Platform, NextTimerDueAndThePointerHook) {
    EXPECT_EQ(hl_next_timer_due(), -1);
    pf_set_timer(win, 1, 750);
    pf_set_timer(win, 2, 100);
    EXPECT_EQ(hl_next_timer_due(), 100);
    hl_advance(150);
    // Counted from the due time 100, not from the clock: 100 + 100 = 200, although the time is now
    // 150.
    EXPECT_EQ(hl_next_timer_due(), 200);
    pf_kill_timer(win, 2);
    EXPECT_EQ(hl_next_timer_due(), 750);

    std::vector<pf_pointer> seen;
    hl_set_pointer_hook([&](pf_pointer p) { seen.push_back(p); });
    pf_pointer arrow = pf_system_pointer(PF_POINTER_ARROW);
    pf_pointer wait = pf_system_pointer(PF_POINTER_HOURGLASS);
    pf_set_pointer(wait);
    pf_set_pointer(arrow);
    hl_set_pointer_hook(nullptr);
    // Set after the hook was removed, so this second hourglass must not appear in seen.
    pf_set_pointer(wait);
    EXPECT_EQ(seen, (std::vector<pf_pointer>{wait, arrow}));
}
