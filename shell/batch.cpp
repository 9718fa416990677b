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
#include "view/block_sentence.h"
#include "view/view_geometry.h"

namespace {

struct batch_error {
    std::string why;
};


// Holds the script's reading position and the handlers of its commands. The game's loop calls
// idle(), which does one thing per call: moves the clock to a timer, answers a box, or takes a
// line and passes it to execute(). Handlers mostly post messages or press controls, print what
// they find, and end the program through fail() when a line can't be carried out. The three
// streams are held by reference and must outlive the object.
struct batch_run {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Number of the last line taken, counted from 1 with blank and comment lines included; fail()
    // reports it.
    int line_no = 0;
    // True while `peeked` holds a line read from the stream but not yet acted on; peeked_no is its
    // line number.
    bool have_peek = false;
    std::string peeked;
    int peeked_no = 0;
    bool script_over = false;
    // Set once the closing CMD_EXIT has been posted, so that the end of the script asks the game
    // to exit a single time.
    bool exit_sent = false;
    // Virtual time at which the current `wait` ends, or -1 when none is running.
    int64_t wait_until = -1;
    bool failed = false;

    batch_run(std::istream& i, std::ostream& o, std::ostream& e) : in(i), out(o), err(e) {}

    // Flushed line by line, so output already printed is not lost when fail() ends the process,
    // and a reader at the other end of a pipe sees each event as it happens.
    void print(const std::string& s) { out << s << '\n'; out.flush(); }

    // Ends the whole process with status 2 from wherever the script is, even deep inside a
    // dialog's loop. std::exit doesn't unwind the stack, so roda_script never gets to return after
    // an error. Output is flushed before the error is written, which keeps the two in order when
    // both streams go to the same place. Being noreturn, it also lets callers such as list_index
    // end without a return value.
    [[noreturn]] void fail(const std::string& why) {
        out.flush();
        err << "error " << line_no << ": " << why << '\n';
        err.flush();
        std::exit(2);
    }

    // The next line that is not blank or a comment; false at the end of the script.
    bool peek(std::string* line) {
        // A line already looked at is handed out again until take() is called. idle() depends on
        // this: it looks for an `answer` while a box is open and leaves any other line for a later
        // call.
        if (have_peek) {
            *line = peeked;
            return true;
        }
        std::string l;
        int n = line_no;
        while (std::getline(in, l)) {
            ++n;
            // getline leaves the carriage return of a CRLF script on the line; kept, it would end
            // up in a TEXT argument.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            size_t a = l.find_first_not_of(" \t");
            if (a == std::string::npos || l[a] == '#') continue;
            // Blanks before the command are dropped, those at the end of the line are kept: they
            // belong to an unquoted TEXT.
            peeked = l.substr(a);
            peeked_no = n;
            have_peek = true;
            *line = peeked;
            return true;
        }
        // At the end of the script the count moves past trailing blank and comment lines, so
        // errors raised there point at the end of the file.
        line_no = n;
        return false;
    }
    // Marks the peeked line as used and makes it the line errors refer to. Call it only after
    // peek() has returned true; otherwise peeked_no still belongs to an earlier line.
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
        // Steps over `skip` words and the blanks around them: for `set 5 New  name` with skip 2
        // the result is `New  name`, inner blanks intact, which joining words() again would not
        // give. The casts to unsigned char are needed because isspace is undefined for negative
        // values, and the bytes of accented UTF-8 letters are negative where char is signed.
        size_t i = 0;
        for (int k = 0; k < skip; ++k) {
            while (i < l.size() && std::isspace(static_cast<unsigned char>(l[i]))) ++i;
            while (i < l.size() && !std::isspace(static_cast<unsigned char>(l[i]))) ++i;
        }
        while (i < l.size() && std::isspace(static_cast<unsigned char>(l[i]))) ++i;
        std::string rest = l.substr(i);
        // Text not starting with a double quote is taken as it stands, backslashes included;
        // escapes count only inside quotes.
        if (rest.empty() || rest[0] != '"') return rest;
        std::string outs;
        size_t j = 1;
        for (; j < rest.size() && rest[j] != '"'; ++j) {
            // A backslash takes the next character with it, so an escaped quote doesn't end the
            // string. A backslash that is the very last character has nothing to escape; it is
            // copied, the loop runs off the end and the string is reported as unterminated.
            if (rest[j] == '\\' && j + 1 < rest.size()) {
                char c = rest[++j];
                switch (c) {
                case 'n': outs += '\n'; break;
                case 't': outs += '\t'; break;
                case 'r': outs += '\r'; break;
                case '0': outs += '\0'; break;
                // Any other escaped character stands for itself, which covers the quote and the
                // backslash.
                default: outs += c;
                }
            } else {
                outs += rest[j];
            }
        }
        // The loop stops either at the closing quote or at the end of the line; only the second
        // leaves j at the size.
        if (j >= rest.size()) fail("unterminated string");
        return outs;
    }

    int number(const std::string& s) {
        char* end = nullptr;
        long v = std::strtol(s.c_str(), &end, 10);
        // The whole word has to be a number: `12x` stops strtol at the x and fails. The empty
        // string needs its own test, because there strtol stops at the terminator, just as it does
        // after a good number.
        if (s.empty() || *end) fail("not a number: " + s);
        return int(v);
    }

    // n counts the command word too, so the message subtracts one: for `menu` n is 2 and the error
    // says 1 argument.
    void need(const std::vector<std::string>& w, size_t n) {
        if (w.size() != n) fail("expected " + std::to_string(n - 1) + " argument(s)");
    }

    void no_modal(const std::string& what) {
        if (pf_modal_window()) fail(what + " while a dialog is open");
    }

    // Turns a name such as `Ctrl+Shift+S` into a key code and modifier bits, ignoring case. False
    // for an unknown modifier or key; *mods may then already hold some bits, and *key is not set.
    static bool parse_key(const std::string& name, int* key, unsigned* mods) {
        *mods = 0;
        std::string s = name;
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Takes one modifier off the front each time round. A plus sign with nothing after it
        // isn't a separator, so `ctrl+` stays whole, matches no key below and is refused.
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
        // Letters and digits use their upper-case character as the key code: `ctrl+s` gives 'S'
        // with PF_MOD_CTRL, and Shift is reported only when the script names it. A lone `f` is
        // caught here as the letter, before the function keys are tried.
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
        // Function keys are counted from PF_KEY_F1, so `f5` gives PF_KEY_F1 + 4; numbers outside 1
        // to 12 are refused.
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
        // An open modal dialog goes before the tool bar, so while one is open the tool bar's
        // controls can't be reached by these commands.
        pf_window d = pf_modal_window();
        if (!d) d = hDlgBarra;
        if (!d) fail("no dialog is open");
        // OK and Cancel need no control of their own: Cancel is also Escape and the frame's close.
        if (!pf_has_item(d, id) && id != 1 && id != 2) fail("the dialog has no control " + std::to_string(id));
        return d;
    }

    // Position of the item whose text equals `item` exactly, case and blanks included. With
    // duplicates the first one is found; no match ends the script.
    int list_index(pf_window d, int id, const std::string& item) {
        std::vector<std::string> items = pf_list_items(d, id);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return int(i);
        fail("list " + std::to_string(id) + " has no item " + hl_quote(item));
    }

    // What a command's handler gets: the whole line and its words (the command first).
    struct command_line {
        // Both members refer to strings owned by the running execute() call, so a handler must
        // copy whatever it wants to keep after it returns.
        const std::string& text;
        const std::vector<std::string>& w;
    };

    // Defined after the commands table, which it searches and which in turn needs the handlers of
    // the complete class.
    void execute(const std::string& l);

    void do_menu(const command_line& a) {
        int id = number(a.w[1]);
        pf_menu m = pf_get_menu(hmae);
        if (!pf_menu_item_exists(m, id)) fail("no menu item " + a.w[1]);
        // A grayed item is a result the script can show, not an error: it prints and goes on. An
        // ID the menu doesn't have ends the script.
        if (pf_menu_item_state(m, id) & PF_ITEM_GRAYED) {
            print("grayed " + std::to_string(id));
            return;
        }
        // A menu item chosen with the mouse gives the keyboard back to the main window.
        pf_set_active(hmae);
        pf_post_message(hmae, PF_COMMAND, uintptr_t(id), PF_NOTIFY_MENU);
    }
    void do_key(const command_line& a) {
        int key;
        unsigned mods;
        if (!parse_key(a.w[1], &key, &mods)) fail("unknown key " + a.w[1]);
        // The key goes to the active window, which can be the tool bar after `toolbar frame`, and
        // to the main window when none is active. The modifiers travel in the last parameter of
        // the message.
        pf_window target = pf_active_window() ? pf_active_window() : hmae;
        pf_post_message(target, PF_KEYDOWN, uintptr_t(key), intptr_t(mods));
    }
    void do_pointer(const command_line& a) {
        // Serves click, rclick and move; the command word picks the message.
        const std::string& c = a.w[0];
        unsigned msg = c == "click" ? PF_LBUTTONDOWN : c == "rclick" ? PF_RBUTTONDOWN : PF_MOUSEMOVE;
        // A press on the map gives the keyboard back to the main window; a move does not.
        if (msg != PF_MOUSEMOVE) pf_set_active(hmae);
        pf_post_message(hmae, msg, 0, pf_pack(number(a.w[1]), number(a.w[2])));
    }
    void do_drag(const command_line& a) {
        const std::vector<std::string>& w = a.w;
        int x1 = number(w[1]), y1 = number(w[2]), x2 = number(w[3]), y2 = number(w[4]);
        if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0 || x1 > 16384 || y1 > 16384 || x2 > 16384 || y2 > 16384)
            fail("point out of range");
        // Pressed at the first point, moved with the button held to the second (the game
        // enters every block on the line between them), let go there.
        pf_set_active(hmae);
        pf_post_message(hmae, PF_LBUTTONDOWN, 0, pf_pack(x1, y1));
        pf_post_message(hmae, PF_MOUSEMOVE, PF_MOVE_LBUTTON, pf_pack(x2, y2));
        // No button-up message is posted: the release is a move to the same end point without
        // PF_MOVE_LBUTTON.
        pf_post_message(hmae, PF_MOUSEMOVE, 0, pf_pack(x2, y2));
    }
    void do_dragto(const command_line& a) {
        int x = number(a.w[1]), y = number(a.w[2]);
        if (x < 0 || y < 0 || x > 16384 || y > 16384) fail("point out of range");
        // A move with the left button held, as a player's drag is heard: the game walks the
        // line from the drag's last point to this one.
        pf_post_message(hmae, PF_MOUSEMOVE, PF_MOVE_LBUTTON, pf_pack(x, y));
    }
    void do_block(const command_line& a) {
        int x = number(a.w[1]), y = number(a.w[2]), px, py;
        // A block that isn't in view has no pixel to press. That is printed, not treated as an
        // error, and nothing is posted, so the script continues with the map untouched.
        if (!centro_do_bloco(x, y, &px, &py)) {
            print("offscreen " + std::to_string(x) + " " + std::to_string(y));
            return;
        }
        pf_set_active(hmae);
        pf_post_message(hmae, a.w[0] == "block" ? PF_LBUTTONDOWN : PF_RBUTTONDOWN, 0, pf_pack(px, py));
    }
    void do_toolbar(const command_line& a) {
        // With the tool bar closed the command prints a line and does nothing, before its argument
        // is even looked at.
        if (!hDlgBarra) {
            print("closed toolbar");
            return;
        }
        // A press on its caption or frame makes the tool bar the active window.
        if (a.w[1] == "frame") {
            pf_set_active(hDlgBarra);
            return;
        }
        int id = number(a.w[1]);
        if (!pf_has_item(hDlgBarra, id)) fail("the tool bar has no button " + a.w[1]);
        // A press on a button: the tool bar's procedure gives the keys back to the map.
        pf_set_active(hDlgBarra);
        pf_press_item(hDlgBarra, id);
    }
    void do_scroll(const command_line& a) {
        if (!hScroll) {
            print("closed scroll");
            return;
        }
        pf_post_message(hScroll, PF_LBUTTONDOWN, 0, pf_pack(number(a.w[1]), number(a.w[2])));
    }
    void do_resize(const command_line& a) {
        int cw = number(a.w[1]), ch = number(a.w[2]);
        if (cw < 0 || ch < 0 || cw > 16384 || ch > 16384) fail("size out of range");
        hl_resize_client(hmae, cw, ch);
    }
    void do_wait(const command_line& a) {
        int ms = number(a.w[1]);
        if (ms < 0) fail("negative wait");
        // Only notes the end time; the clock itself is moved by idle(), timer by timer. Negative
        // waits are refused above, as the clock can't go back and -1 means that no wait is
        // running.
        wait_until = hl_now() + ms;
    }
    void do_status(const command_line&) {
        print("status " + hl_quote(pf_menu_item_text(pf_get_menu(hmae), CMD_STATUS)));
    }
    void do_menustate(const command_line& a) {
        int id = number(a.w[1]);
        pf_menu m = pf_get_menu(hmae);
        if (!pf_menu_item_exists(m, id)) fail("no menu item " + a.w[1]);
        unsigned st = pf_menu_item_state(m, id);
        print("menustate " + std::to_string(id) + ((st & PF_ITEM_GRAYED) ? " grayed" : " enabled") +
              ((st & PF_ITEM_CHECKED) ? " checked " : " unchecked ") + hl_quote(pf_menu_item_text(m, id)));
    }
    void do_describe(const command_line& a) {
        int x = number(a.w[1]), y = number(a.w[2]);
        // Unlike `block`, this doesn't require the block to be in view, only inside the city, and
        // a block outside it is an error.
        if (!na_cidade(x, y)) fail("block " + a.w[1] + " " + a.w[2] + " is outside the city");
        print("describe " + std::to_string(x) + " " + std::to_string(y) + " " + hl_quote(frase_do_bloco(x, y)));
    }
    void do_snapshot(const command_line& a) {
        // The rest of the line is the name, so it may contain blanks. A relative name is resolved
        // from the current directory, which the launcher has already changed to the --dir
        // directory if one was given.
        std::string file = text_after(a.text, 1);
        if (file.empty()) fail("snapshot needs a file");
        const pf_image* fb = pf_framebuffer(hmae);
        if (!fb || !pf_write_png(file, *fb)) fail("cannot write " + file);
    }
    // Read as unsigned because a seed such as 3000000000 fits in uint32_t but not in the int that
    // number() returns.
    void do_seed(const command_line& a) { fixa_semente(true, uint32_t(std::strtoul(a.w[1].c_str(), nullptr, 10))); }
    void do_echo(const command_line& a) { print(text_after(a.text, 1)); }
    void do_press(const command_line& a) {
        int id = number(a.w[1]);
        pf_press_item(dialog_target(id), id);
    }
    void do_text(const command_line& a) {
        int id = number(a.w[1]);
        print("text " + a.w[1] + " " + hl_quote(pf_item_text(dialog_target(id), id)));
    }
    void do_set(const command_line& a) {
        // The table leaves the argument count to this handler, since TEXT can have any number of
        // words. `set 5` alone is accepted and types an empty text.
        if (a.w.size() < 2) fail("set needs a control");
        int id = number(a.w[1]);
        pf_window d = dialog_target(id);
        // OK and Cancel without a control of their own take the notification alone.
        if (!hl_type_text(d, id, text_after(a.text, 2)))
            pf_post_message(d, PF_COMMAND, uintptr_t(id), PF_NOTIFY_EDITCHANGE);
    }
    void do_list(const command_line& a) {
        int id = number(a.w[1]);
        std::string line = "list " + a.w[1];
        for (const std::string& item : pf_list_items(dialog_target(id), id)) line += " " + hl_quote(item);
        print(line);
    }
    void do_select(const command_line& a) {
        const std::string& c = a.w[0];
        if (a.w.size() < 3) fail(c + " needs a list and an item");
        int id = number(a.w[1]);
        pf_window d = dialog_target(id);
        // Serves select and dblclick, which differ only in the last argument. The item is looked
        // up by its text, so a script doesn't depend on its position in the list.
        hl_select(d, id, list_index(d, id, text_after(a.text, 2)), c == "dblclick");
    }
    // on or off, or the command's own error.
    bool on_off(const command_line& a) {
        if (a.w[1] != "on" && a.w[1] != "off") fail(a.w[0] + " takes on or off");
        return a.w[1] == "on";
    }
    void do_overlay(const command_line& a) {
        static const struct {
            const char* name;
            int command;
        } maps[] = {
            {"off", CMD_VIEW_PLAIN}, {"linked", CMD_VIEW_LINKED}, {"power", CMD_VIEW_POWER},
            {"taxes", CMD_VIEW_TAXES}, {"life", CMD_VIEW_LIFE}, {"floors", CMD_VIEW_FLOORS},
        };
        for (const auto& m : maps)
            if (a.w[1] == m.name) {
                // As the player's choice in the View menu.
                pf_set_active(hmae);
                pf_post_message(hmae, PF_COMMAND, uintptr_t(m.command), PF_NOTIFY_MENU);
                return;
            }
        fail("overlay takes linked, power, taxes, life, floors or off");
    }
    void do_autosave(const command_line& a) { autosave_liga(on_off(a)); }
    void do_viewer(const command_line& a) { hl_set_viewer(on_off(a)); }
    // An answer is taken while a box is open (see idle); anywhere else it is an error.
    void do_answer(const command_line&) { fail("no message box is open"); }

    // Called by the headless loop whenever the game waits for input.
    bool idle() {
        // A wait advances one timer per call. With the clock at 1000, `wait 500` and a timer due
        // every 200 ms, successive calls set the clock to 1200 and 1400, each returning true so
        // the loop can run the tick; the next call sets 1500 and goes on to read the script. A
        // timer due exactly at the end still runs within the wait. As this comes before the box
        // test, a box opened by a tick is looked at only once the wait is over.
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
        // Boxes come before ordinary lines: the next line is used only if it is an `answer`, and
        // it has to fit the box, ok for a plain one and yes or no for a Yes/No one.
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
            // A plain box is dismissed by itself, and a peeked line that wasn't an answer stays in
            // place for the next call.
            hl_answer(PF_ID_OK);
            return true;
        }
        // The end of the script closes the game as a player would, through the exit command of the
        // menu. The true returned after posting lets the loop deliver it; a box the exit opens is
        // still handled above, on a later call. If the game waits for input again after that,
        // false reports that nothing is left to do. A dialog still open counts as an error, as the
        // script left it unfinished.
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

// Where a command is taken: the main window's commands are refused while a modal dialog is open.
enum class place { main_window, anywhere, dialog, message_box };

// The script's commands: a line's first word names its row. The help of --batch-help (and the
// list of the manual page, which a test holds to it) is printed from here, in this order.
struct batch_command {
    const char* name;
    const char* args;   // as the help shows them
    int arguments;      // the words after the name, or -1 when the handler reads the line itself
    place where;
    void (batch_run::*run)(const batch_run::command_line&);
    const char* help;   // one line
};

// To add a command, add a row here and a handler to batch_run; execute() and the help both read
// this table. A row with -1 gets no count check, so its handler must test the words it uses before
// indexing them.
const batch_command commands[] = {
    {"menu", "ID", 1, place::main_window, &batch_run::do_menu, "choose menu item ID (a grayed one prints grayed ID)"},
    {"key", "KEYS", 1, place::main_window, &batch_run::do_key, "a keystroke such as ctrl+s, escape, f1, up"},
    {"click", "X Y", 2, place::main_window, &batch_run::do_pointer, "left press at client pixel (X, Y)"},
    {"rclick", "X Y", 2, place::main_window, &batch_run::do_pointer, "right press at client pixel (X, Y)"},
    {"move", "X Y", 2, place::main_window, &batch_run::do_pointer, "the mouse moves to client pixel (X, Y)"},
    {"block", "X Y", 2, place::main_window, &batch_run::do_block, "left press at the centre of grid block (X, Y) in view"},
    {"rblock", "X Y", 2, place::main_window, &batch_run::do_block, "right press at the centre of grid block (X, Y) in view"},
    {"toolbar", "ID|frame", 1, place::main_window, &batch_run::do_toolbar,
     "press button ID of the tool bar, or its caption or frame"},
    {"scroll", "X Y", 2, place::main_window, &batch_run::do_scroll, "left press at (X, Y) in the scroll window"},
    {"resize", "W H", 2, place::main_window, &batch_run::do_resize, "the client area becomes W x H"},
    {"drag", "X1 Y1 X2 Y2", 4, place::main_window, &batch_run::do_drag,
     "press at (X1, Y1), go held to (X2, Y2), let go there"},
    {"overlay", "MAP", 1, place::main_window, &batch_run::do_overlay,
     "data map MAP over the tiles: linked, power, taxes, life, floors, off"},
    {"dragto", "X Y", 2, place::main_window, &batch_run::do_dragto,
     "the mouse moves to (X, Y) with the left button held (a drag as --record writes it)"},
    {"wait", "MS", 1, place::anywhere, &batch_run::do_wait, "the virtual clock moves MS milliseconds"},
    {"status", "", 0, place::anywhere, &batch_run::do_status, "print the status line's text"},
    {"menustate", "ID", 1, place::anywhere, &batch_run::do_menustate, "print the state and text of menu item ID"},
    {"describe", "X Y", 2, place::anywhere, &batch_run::do_describe, "print the sentence a screen reader reads for grid block (X, Y)"},
    {"snapshot", "FILE", -1, place::anywhere, &batch_run::do_snapshot, "write the main window's client area as a PNG"},
    {"seed", "N", 1, place::anywhere, &batch_run::do_seed, "every seeding of the random generator uses N"},
    {"echo", "TEXT", -1, place::anywhere, &batch_run::do_echo, "print TEXT"},
    {"autosave", "on|off", 1, place::anywhere, &batch_run::do_autosave, "keep the city being played in the state folder"},
    {"viewer", "on|off", 1, place::anywhere, &batch_run::do_viewer, "a desktop text viewer is there or not"},
    {"press", "ID", 1, place::dialog, &batch_run::do_press, "press button ID (1 is OK, 2 is Cancel)"},
    {"text", "ID", 1, place::dialog, &batch_run::do_text, "print the text of control ID"},
    {"set", "ID TEXT", -1, place::dialog, &batch_run::do_set, "type TEXT into edit or combo box ID"},
    {"list", "ID", 1, place::dialog, &batch_run::do_list, "print the items of list box ID"},
    {"select", "ID ITEM", -1, place::dialog, &batch_run::do_select, "select ITEM of list box ID"},
    {"dblclick", "ID ITEM", -1, place::dialog, &batch_run::do_select, "double-click ITEM of list box ID"},
    {"answer", "ok|yes|no", -1, place::message_box, &batch_run::do_answer, "answer the message box that is open"},
};

void batch_run::execute(const std::string& l) {
    std::vector<std::string> w = words(l);
    for (const batch_command& c : commands) {
        if (w[0] != c.name) continue;
        if (c.arguments >= 0) need(w, size_t(c.arguments) + 1);
        // Only main window commands are checked for place here. Those for dialogs find their
        // window through dialog_target(), and an `answer` that reaches this point has no box to go
        // to, so its handler fails.
        if (c.where == place::main_window) no_modal(w[0]);
        (this->*c.run)(command_line{l, w});
        return;
    }
    fail("unknown command " + w[0]);
}

}  // namespace

// Prints the table group by group, keeping the table's order inside each group. A command whose
// place has no row in `groups` would be missing from the help.
void escreve_ajuda_script(std::ostream& out) {
    static const struct {
        place where;
        const char* title;
    } groups[] = {
        {place::main_window, "Main window (refused while a dialog is open):"},
        {place::anywhere, "Anywhere, also inside a dialog:"},
        {place::dialog, "Inside a dialog, and for the tool bar and notice controls:"},
        {place::message_box, "When a message box opens (the next line):"},
    };
    out << "Usage: terracidadela --batch FILE (- for standard input)\n"
           "One action a line; blank lines and lines starting with # are skipped. TEXT is the\n"
           "rest of the line, or a double-quoted string with C escapes.\n";
    for (const auto& g : groups) {
        out << '\n' << g.title << '\n';
        for (const batch_command& c : commands) {
            if (c.where != g.where) continue;
            // The blank is added only when there are arguments, so `status` gets none.
            std::string usage = std::string(c.name) + (*c.args ? " " : "") + c.args;
            // Help texts start in a common column: the usage is padded to 19 characters, so `menu
            // ID`, 7 long, gets 12 blanks. The size is tested first because the subtraction is
            // unsigned and would wrap for a longer usage, which gets a single blank.
            out << "  " << usage << std::string(usage.size() < 19 ? 19 - usage.size() : 1, ' ') << c.help << '\n';
        }
    }
}

int roda_script(std::istream& script, std::ostream& out, std::ostream& err) {
    hl_config cfg;
    // The headless backend is installed before the hooks are set and before the game starts, as
    // both rely on it.
    hl_install(cfg);
    batch_run run(script, out, err);
    // The backend's events go through the same print() as the commands' results, so the output
    // shows them in the order they happened.
    hl_set_event_sink([&run](const std::string& line) { run.print(line); });
    hl_set_idle_hook([&run]() { return run.idle(); });
    // Runs the whole game; the script is read from inside this call, through the idle hook. It
    // returns only when the game ends, since a script error leaves the process from fail().
    int code = programa_principal(1);
    // Both hooks hold a reference to the local `run`, so they have to be removed before it goes
    // out of scope.
    hl_set_idle_hook(nullptr);
    hl_set_event_sink(nullptr);
    return code;
}
