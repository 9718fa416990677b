// Batch mode. The script is read only when the game waits for input, so every line acts at
// the moment a player's action would: inside the about box at start-up, inside dialogs while
// they are open, and between the timer ticks of a wait.
#include "shell/batch.h"
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>
#include "model/city_state.h"
#include "model/random.h"
#include "persistence/autosave.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "shell/main_window.h"
#include "view/view_geometry.h"

namespace {

struct batch_error {
    std::string why;
};


struct batch_run {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    int line_no = 0;
    bool have_peek = false;
    std::string peeked;
    int peeked_no = 0;
    bool script_over = false;
    bool exit_sent = false;
    int64_t wait_until = -1;
    bool failed = false;

    batch_run(std::istream& i, std::ostream& o, std::ostream& e) : in(i), out(o), err(e) {}

    void print(const std::string& s) { out << s << '\n'; out.flush(); }

    [[noreturn]] void fail(const std::string& why) {
        out.flush();
        err << "error " << line_no << ": " << why << '\n';
        err.flush();
        std::exit(2);
    }

    // The next line that is not blank or a comment; false at the end of the script.
    bool peek(std::string* line) {
        if (have_peek) {
            *line = peeked;
            return true;
        }
        std::string l;
        int n = line_no;
        while (std::getline(in, l)) {
            ++n;
            if (!l.empty() && l.back() == '\r') l.pop_back();
            size_t a = l.find_first_not_of(" \t");
            if (a == std::string::npos || l[a] == '#') continue;
            peeked = l.substr(a);
            peeked_no = n;
            have_peek = true;
            *line = peeked;
            return true;
        }
        line_no = n;
        return false;
    }
    void take() {
        have_peek = false;
        line_no = peeked_no;
    }

    static std::vector<std::string> words(const std::string& l) {
        std::istringstream s(l);
        std::vector<std::string> w;
        std::string x;
        while (s >> x) w.push_back(x);
        return w;
    }

    // TEXT: the rest of the line after `skip` words, or one double-quoted string with C escapes.
    std::string text_after(const std::string& l, int skip) {
        size_t i = 0;
        for (int k = 0; k < skip; ++k) {
            while (i < l.size() && std::isspace(static_cast<unsigned char>(l[i]))) ++i;
            while (i < l.size() && !std::isspace(static_cast<unsigned char>(l[i]))) ++i;
        }
        while (i < l.size() && std::isspace(static_cast<unsigned char>(l[i]))) ++i;
        std::string rest = l.substr(i);
        if (rest.empty() || rest[0] != '"') return rest;
        std::string outs;
        size_t j = 1;
        for (; j < rest.size() && rest[j] != '"'; ++j) {
            if (rest[j] == '\\' && j + 1 < rest.size()) {
                char c = rest[++j];
                switch (c) {
                case 'n': outs += '\n'; break;
                case 't': outs += '\t'; break;
                case 'r': outs += '\r'; break;
                case '0': outs += '\0'; break;
                default: outs += c;
                }
            } else {
                outs += rest[j];
            }
        }
        if (j >= rest.size()) fail("unterminated string");
        return outs;
    }

    int number(const std::string& s) {
        char* end = nullptr;
        long v = std::strtol(s.c_str(), &end, 10);
        if (s.empty() || *end) fail("not a number: " + s);
        return int(v);
    }

    void need(const std::vector<std::string>& w, size_t n) {
        if (w.size() != n) fail("expected " + std::to_string(n - 1) + " argument(s)");
    }

    void no_modal(const std::string& what) {
        if (pf_modal_window()) fail(what + " while a dialog is open");
    }

    static bool parse_key(const std::string& name, int* key, unsigned* mods) {
        *mods = 0;
        std::string s = name;
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (;;) {
            size_t plus = s.find('+');
            if (plus == std::string::npos || plus + 1 >= s.size()) break;
            std::string m = s.substr(0, plus);
            if (m == "ctrl") *mods |= PF_MOD_CTRL;
            else if (m == "shift") *mods |= PF_MOD_SHIFT;
            else if (m == "alt") *mods |= PF_MOD_ALT;
            else return false;
            s = s.substr(plus + 1);
        }
        if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0]))) {
            *key = std::toupper(static_cast<unsigned char>(s[0]));
            return true;
        }
        static const struct { const char* name; int key; } named[] = {
            {"escape", PF_KEY_ESCAPE}, {"esc", PF_KEY_ESCAPE}, {"return", PF_KEY_RETURN},
            {"enter", PF_KEY_RETURN}, {"tab", PF_KEY_TAB}, {"space", PF_KEY_SPACE},
            {"backspace", PF_KEY_BACK}, {"delete", PF_KEY_DELETE}, {"left", PF_KEY_LEFT},
            {"up", PF_KEY_UP}, {"right", PF_KEY_RIGHT}, {"down", PF_KEY_DOWN},
            {"menu", PF_KEY_MENU},
        };
        for (auto& n : named)
            if (s == n.name) {
                *key = n.key;
                return true;
            }
        if (s.size() >= 2 && s[0] == 'f') {
            int n = std::atoi(s.c_str() + 1);
            if (n >= 1 && n <= 12) {
                *key = PF_KEY_F1 + n - 1;
                return true;
            }
        }
        return false;
    }

    // The window that takes dialog lines: the open modal dialog, else the tool bar.
    pf_window dialog_target(int id) {
        pf_window d = pf_modal_window();
        if (!d) d = hDlgBarra;
        if (!d) fail("no dialog is open");
        // OK and Cancel need no control of their own: Cancel is also Escape and the frame's close.
        if (!pf_has_item(d, id) && id != 1 && id != 2) fail("the dialog has no control " + std::to_string(id));
        return d;
    }

    int list_index(pf_window d, int id, const std::string& item) {
        std::vector<std::string> items = pf_list_items(d, id);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return int(i);
        fail("list " + std::to_string(id) + " has no item " + hl_quote(item));
    }

    void execute(const std::string& l) {
        std::vector<std::string> w = words(l);
        const std::string& c = w[0];
        if (c == "menu") {
            need(w, 2);
            no_modal("menu");
            int id = number(w[1]);
            pf_menu m = pf_get_menu(hmae);
            if (!pf_menu_item_exists(m, id)) fail("no menu item " + w[1]);
            if (pf_menu_item_state(m, id) & PF_ITEM_GRAYED) {
                print("grayed " + std::to_string(id));
                return;
            }
            // A menu item chosen with the mouse gives the keyboard back to the main window.
            pf_set_active(hmae);
            pf_post_message(hmae, PF_COMMAND, uintptr_t(id), PF_NOTIFY_MENU);
        } else if (c == "key") {
            need(w, 2);
            no_modal("key");
            int key;
            unsigned mods;
            if (!parse_key(w[1], &key, &mods)) fail("unknown key " + w[1]);
            pf_window target = pf_active_window() ? pf_active_window() : hmae;
            pf_post_message(target, PF_KEYDOWN, uintptr_t(key), intptr_t(mods));
        } else if (c == "click" || c == "rclick" || c == "move") {
            need(w, 3);
            no_modal(c);
            unsigned msg = c == "click" ? PF_LBUTTONDOWN : c == "rclick" ? PF_RBUTTONDOWN : PF_MOUSEMOVE;
            // A press on the map gives the keyboard back to the main window; a move does not.
            if (msg != PF_MOUSEMOVE) pf_set_active(hmae);
            pf_post_message(hmae, msg, 0, pf_pack(number(w[1]), number(w[2])));
        } else if (c == "drag") {
            need(w, 5);
            no_modal(c);
            int x1 = number(w[1]), y1 = number(w[2]), x2 = number(w[3]), y2 = number(w[4]);
            if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0 || x1 > 16384 || y1 > 16384 || x2 > 16384 || y2 > 16384)
                fail("point out of range");
            // Pressed at the first point, moved with the button held to the second (the game
            // enters every block on the line between them), let go there.
            pf_set_active(hmae);
            pf_post_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(x1, y1));
            pf_post_message(hmae, PF_MOUSEMOVE, PF_MOVE_LBUTTON, pf_pack(x2, y2));
            pf_post_message(hmae, PF_MOUSEMOVE, 0, pf_pack(x2, y2));
        } else if (c == "block" || c == "rblock") {
            need(w, 3);
            no_modal(c);
            int x = number(w[1]), y = number(w[2]), px, py;
            if (!centro_do_bloco(x, y, &px, &py)) {
                print("offscreen " + std::to_string(x) + " " + std::to_string(y));
                return;
            }
            pf_set_active(hmae);
            pf_post_message(hmae, c == "block" ? PF_LBUTTONDOWN : PF_RBUTTONDOWN, 0, pf_pack(px, py));
        } else if (c == "toolbar") {
            need(w, 2);
            no_modal(c);
            if (!hDlgBarra) {
                print("closed toolbar");
                return;
            }
            int id = number(w[1]);
            if (!pf_has_item(hDlgBarra, id)) fail("the tool bar has no button " + w[1]);
            // A press on one of its buttons makes the tool bar the active window.
            pf_set_active(hDlgBarra);
            pf_press_item(hDlgBarra, id);
        } else if (c == "scroll") {
            need(w, 3);
            no_modal(c);
            if (!hScroll) {
                print("closed scroll");
                return;
            }
            pf_post_message(hScroll, PF_LBUTTONDOWN, 0, pf_pack(number(w[1]), number(w[2])));
        } else if (c == "resize") {
            need(w, 3);
            no_modal(c);
            int cw = number(w[1]), ch = number(w[2]);
            if (cw < 0 || ch < 0 || cw > 16384 || ch > 16384) fail("size out of range");
            hl_resize_client(hmae, cw, ch);
        } else if (c == "wait") {
            need(w, 2);
            int ms = number(w[1]);
            if (ms < 0) fail("negative wait");
            wait_until = hl_now() + ms;
        } else if (c == "status") {
            need(w, 1);
            print("status " + hl_quote(pf_menu_item_text(pf_get_menu(hmae), CMD_STATUS)));
        } else if (c == "menustate") {
            need(w, 2);
            int id = number(w[1]);
            pf_menu m = pf_get_menu(hmae);
            if (!pf_menu_item_exists(m, id)) fail("no menu item " + w[1]);
            unsigned st = pf_menu_item_state(m, id);
            print("menustate " + std::to_string(id) + ((st & PF_ITEM_GRAYED) ? " grayed" : " enabled") +
                  ((st & PF_ITEM_CHECKED) ? " checked " : " unchecked ") + hl_quote(pf_menu_item_text(m, id)));
        } else if (c == "snapshot") {
            std::string file = text_after(l, 1);
            if (file.empty()) fail("snapshot needs a file");
            const pf_image* fb = pf_framebuffer(hmae);
            if (!fb || !pf_write_png(file, *fb)) fail("cannot write " + file);
        } else if (c == "seed") {
            need(w, 2);
            fixa_semente(true, uint32_t(std::strtoul(w[1].c_str(), nullptr, 10)));
        } else if (c == "echo") {
            print(text_after(l, 1));
        } else if (c == "press") {
            need(w, 2);
            int id = number(w[1]);
            pf_press_item(dialog_target(id), id);
        } else if (c == "text") {
            need(w, 2);
            int id = number(w[1]);
            print("text " + w[1] + " " + hl_quote(pf_item_text(dialog_target(id), id)));
        } else if (c == "set") {
            if (w.size() < 2) fail("set needs a control");
            int id = number(w[1]);
            pf_window d = dialog_target(id);
            // OK and Cancel without a control of their own take the notification alone.
            if (!hl_type_text(d, id, text_after(l, 2)))
                pf_post_message(d, PF_COMMAND, uintptr_t(id), PF_NOTIFY_EDITCHANGE);
        } else if (c == "list") {
            need(w, 2);
            int id = number(w[1]);
            std::string line = "list " + w[1];
            for (const std::string& item : pf_list_items(dialog_target(id), id)) line += " " + hl_quote(item);
            print(line);
        } else if (c == "select" || c == "dblclick") {
            if (w.size() < 3) fail(c + " needs a list and an item");
            int id = number(w[1]);
            pf_window d = dialog_target(id);
            hl_select(d, id, list_index(d, id, text_after(l, 2)), c == "dblclick");
        } else if (c == "autosave") {
            need(w, 2);
            if (w[1] != "on" && w[1] != "off") fail("autosave takes on or off");
            autosave_liga(w[1] == "on");
        } else if (c == "viewer") {
            need(w, 2);
            if (w[1] != "on" && w[1] != "off") fail("viewer takes on or off");
            hl_set_viewer(w[1] == "on");
        } else if (c == "answer") {
            fail("no message box is open");
        } else {
            fail("unknown command " + c);
        }
    }

    // Called by the headless loop whenever the game waits for input.
    bool idle() {
        if (wait_until >= 0) {
            int64_t next = hl_next_timer_due();
            if (next >= 0 && next <= wait_until) {
                hl_set_clock(next);
                return true;
            }
            hl_set_clock(wait_until);
            wait_until = -1;
        }
        std::string line;
        hl_box box;
        if (hl_box_pending(&box)) {
            bool yesno = (box.flags & PF_MB_YESNO) != 0;
            if (peek(&line)) {
                std::vector<std::string> w = words(line);
                if (w[0] == "answer") {
                    take();
                    if (w.size() != 2) fail("answer takes ok, yes or no");
                    if (w[1] == "ok" && !yesno) hl_answer(PF_ID_OK);
                    else if (w[1] == "yes" && yesno) hl_answer(PF_ID_YES);
                    else if (w[1] == "no" && yesno) hl_answer(PF_ID_NO);
                    else fail("the box cannot be answered " + w[1]);
                    return true;
                }
            }
            if (yesno) {
                if (!have_peek) ++line_no;
                else line_no = peeked_no;
                fail("a Yes/No box needs an answer");
            }
            hl_answer(PF_ID_OK);
            return true;
        }
        if (!peek(&line)) {
            if (pf_modal_window()) fail("the script ended with a dialog open");
            if (exit_sent) return false;
            exit_sent = true;
            pf_post_message(hmae, PF_COMMAND, CMD_EXIT, PF_NOTIFY_MENU);
            return true;
        }
        take();
        execute(line);
        return true;
    }
};

}  // namespace

int roda_script(std::istream& script, std::ostream& out, std::ostream& err) {
    hl_config cfg;
    hl_install(cfg);
    batch_run run(script, out, err);
    hl_set_event_sink([&run](const std::string& line) { run.print(line); });
    hl_set_idle_hook([&run]() { return run.idle(); });
    int code = programa_principal(1);
    hl_set_idle_hook(nullptr);
    hl_set_event_sink(nullptr);
    return code;
}
