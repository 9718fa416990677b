// The active window follows modal dialogs: a modal dialog is active while it runs, and the
// window active before it is active again once it ends; so a dialog that opens another over
// "the active window" (the records after a lost election) stacks it over the right one.
#include <gtest/gtest.h>
#include <deque>
#include <map>
#include <string>
#include <vector>
#include "game_fixture.h"
#include "lost_election_city.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "resources/ids.h"

namespace {

enum { DLG_A = 901, DLG_B = 902 };
// Commands the test dialogs take: OK ends; the others open B, end first and then open B,
// or destroy the tool window.
enum { CMD_OPEN_B = 10, CMD_END_THEN_OPEN_B = 11, CMD_DESTROY_TOOL = 12 };

const pf_dialog_template k_dialog_a{"A", 0, 0, 80, 40, true, {{PF_CTL_DEFAULT_BUTTON, 1, 20, 20, 30, 14, "OK", 0}}};
const pf_dialog_template k_dialog_b{"B", 0, 0, 60, 40, true, {{PF_CTL_DEFAULT_BUTTON, 1, 20, 20, 30, 14, "OK", 0}}};

std::vector<std::string> g_log;
std::map<pf_window, std::string> g_names;
pf_window g_tool = 0;
bool g_end_a_at_init = false;

std::string name_of(pf_window w) {
    if (!w) return "none";
    auto it = g_names.find(w);
    if (it != g_names.end()) return it->second;
    if (pf_is_dialog(w)) return pf_dialog_resource_of(w) == DLG_A ? "A" : "B";
    return "?";
}

void note(const std::string& when) { g_log.push_back(when + ": active " + name_of(pf_active_window())); }

bool dialog_proc(pf_window d, unsigned msg, uintptr_t word, intptr_t) {
    if (msg == PF_INITDIALOG) {
        if (g_end_a_at_init && pf_dialog_resource_of(d) == DLG_A) pf_end_dialog(d, 1);
        return true;
    }
    if (msg != PF_COMMAND) return false;
    switch (word) {
    case 1:
        pf_end_dialog(d, 1);
        return true;
    case CMD_OPEN_B:
        pf_dialog_box(DLG_B, pf_active_window(), dialog_proc);
        note("back in " + name_of(d));
        return true;
    case CMD_END_THEN_OPEN_B:
        pf_end_dialog(d, 1);
        note(name_of(d) + " ended");
        pf_dialog_box(DLG_B, pf_active_window(), dialog_proc);
        return true;
    case CMD_DESTROY_TOOL:
        pf_destroy_window(g_tool);
        return true;
    }
    return false;
}

struct ActiveWindow : ::testing::Test {
    pf_window main_window = 0;
    std::deque<int> script;   // what the player does in the innermost dialog, in order

    void SetUp() override {
        hl_install();
        g_log.clear();
        g_names.clear();
        g_end_a_at_init = false;
        pf_register_class(pf_class{"test", pf_default_proc, 0, 0, 0, PF_WHITE, 0});
        main_window = pf_create_window("test", "main", PF_STYLE_OVERLAPPED, 0, 0, 400, 300, 0);
        g_tool = pf_create_window("test", "tool", PF_STYLE_POPUP, 10, 10, 100, 60, main_window);
        g_names = {{main_window, "main"}, {g_tool, "tool"}};
        pf_register_dialog(DLG_A, &k_dialog_a);
        pf_register_dialog(DLG_B, &k_dialog_b);
        // At each wait the innermost dialog is looked at, then given the next command (OK
        // when the script is done).
        hl_set_idle_hook([this] {
            pf_window d = pf_modal_window();
            if (!d) return false;
            g_log.push_back("in " + name_of(d) + ": active " + name_of(pf_active_window()) + ", owner " +
                            name_of(pf_owner(d)));
            int cmd = 1;
            if (!script.empty()) {
                cmd = script.front();
                script.pop_front();
            }
            pf_post_message(d, PF_COMMAND, uintptr_t(cmd), 0);
            return true;
        });
    }
    void TearDown() override { hl_set_idle_hook(nullptr); }
};

}  // namespace

TEST_F(ActiveWindow, ModalDialogsAreActiveWhileTheyRunAndGiveTheActivationBack) {
    struct activation_case {
        const char* what;
        bool tool_active_before;   // else the main window is
        std::vector<int> script;
        bool end_at_init;
        std::vector<std::string> log;
    };
    const activation_case cases[] = {
        {"one dialog over the main window", false, {1}, false,
         {"in A: active A, owner main", "after: active main"}},
        {"a dialog opened over the active one stacks over it", false, {CMD_OPEN_B, 1, 1}, false,
         {"in A: active A, owner main", "in B: active B, owner A", "back in A: active A", "in A: active A, owner main",
          "after: active main"}},
        {"the window active before comes back, not only the owner", true, {1}, false,
         {"in A: active A, owner main", "after: active tool"}},
        {"the window active before is gone: the owner comes back", true, {CMD_DESTROY_TOOL, 1}, false,
         {"in A: active A, owner main", "in A: active A, owner main", "after: active main"}},
        {"an ended dialog gives the activation back before its loop returns", false, {CMD_END_THEN_OPEN_B, 1},
         false, {"in A: active A, owner main", "A ended: active main", "in B: active B, owner main",
                 "after: active main"}},
        {"a dialog ended while it starts is never active", false, {}, true, {"after: active main"}},
    };
    for (const activation_case& c : cases) {
        SCOPED_TRACE(c.what);
        pf_set_active(c.tool_active_before ? g_tool : main_window);
        g_log.clear();
        script.assign(c.script.begin(), c.script.end());
        g_end_a_at_init = c.end_at_init;
        EXPECT_EQ(pf_dialog_box(DLG_A, main_window, dialog_proc), 1);
        note("after");
        EXPECT_EQ(g_log, c.log);
        EXPECT_EQ(pf_modal_window(), 0u);
        if (!pf_is_window(g_tool)) {
            g_tool = pf_create_window("test", "tool", PF_STYLE_POPUP, 10, 10, 100, 60, main_window);
            g_names[g_tool] = "tool";
        }
    }
}

TEST_F(ActiveWindow, ADialogThatCannotOpenLeavesTheActiveWindowAsItWas) {
    pf_set_active(g_tool);
    hl_fail_dialog(DLG_A);
    EXPECT_EQ(pf_dialog_box(DLG_A, main_window, dialog_proc), -1);
    EXPECT_EQ(pf_active_window(), g_tool);
    EXPECT_TRUE(g_log.empty());
}

namespace {

// What the game's modal dialogs were: template, owner's template (0: a plain window) and
// whether the dialog was the active window while it waited for the player.
struct modal_seen {
    int resource;
    int owner_resource;
    bool active;
    bool operator==(const modal_seen& o) const {
        return resource == o.resource && owner_resource == o.owner_resource && active == o.active;
    }
};
std::ostream& operator<<(std::ostream& os, const modal_seen& m) {
    return os << "{" << m.resource << " over " << m.owner_resource << (m.active ? ", active}" : ", not active}");
}

struct RecordsOwner : game_fixture {
    std::vector<modal_seen> seen;
    void before_start() override { dir.add_game_file("terrav10.rec"); }
    void SetUp() override {
        game_fixture::SetUp();
        command(CMD_CITY_10);
        ASSERT_NE(hDlgBarra, 0u);
        hl_set_idle_hook([this] {
            hl_box b;
            if (hl_box_pending(&b)) {
                hl_answer((b.flags & PF_MB_YESNO) ? PF_ID_NO : PF_ID_OK);
                return true;
            }
            pf_window d = pf_modal_window();
            if (!d) return false;
            pf_window owner = pf_owner(d);
            seen.push_back(modal_seen{pf_dialog_resource_of(d), pf_is_dialog(owner) ? pf_dialog_resource_of(owner) : 0,
                                      pf_active_window() == d});
            if (pf_dialog_resource_of(d) == DLG_NAME) pf_set_item_text(d, 500, "Ana");
            pf_post_message(d, PF_COMMAND, ID_OK, 0);
            return true;
        });
    }
};

}  // namespace

// A lost fourth year beyond the bar: the budget holds the election; once the result is
// closed the budget is the active window again, and the name entry and the list stack over
// it. When all is closed the main window is active, as before the year.
TEST_F(RecordsOwner, TheRecordsDialogsAreOwnedByTheWindowActiveAfterTheElection) {
    cidade_que_perde_a_eleicao();
    ultimo = 0;
    pf_set_active(hmae);
    command(CMD_PASS_YEAR);
    EXPECT_EQ(seen, (std::vector<modal_seen>{{DLG_BUDGET, 0, true},
                                             {DLG_RESULT, DLG_BUDGET, true},
                                             {DLG_NAME, DLG_BUDGET, true},
                                             {DLG_TOP_TEN, DLG_BUDGET, true}}));
    EXPECT_EQ(pf_active_window(), hmae);
    EXPECT_EQ(pf_modal_window(), 0u);
}
