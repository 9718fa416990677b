// The browser backend: the common platform state shown as the page's canvases and HTML
// elements (page.js draws them), and the page's input turned into our posted messages.
#include "platform/web/web_backend.h"
#include <emscripten.h>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/pointer.h"
#include "platform/window.h"

// ---- the page's side (page.js keeps the elements; these only hand it what to show) ----

EM_JS(void, tc_js_sleep, (double ms), {
    return Asyncify.handleSleep(function(wakeUp) { TC.sleep(ms, wakeUp); });
});
// Until the browser's storage has taken the game folder (1) or refused it (0).
EM_JS(int, tc_js_store_now, (), {
    return Asyncify.handleSleep(function(wakeUp) { TC.storeNow(wakeUp); });
});
EM_JS(int, tc_js_next_event, (int* out), {
    var e = TC.takeEvent();
    if (!e) return 0;
    for (var i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = e.args[i] | 0;
    TC.eventText = e.text || "";
    return e.kind;
});
EM_JS(int, tc_js_event_text_size, (), { return lengthBytesUTF8(TC.eventText) + 1; });
EM_JS(void, tc_js_event_text, (char* buf, int size), { stringToUTF8(TC.eventText, buf, size); });
EM_JS(int, tc_js_screen_width, (), { return TC.screenWidth(); });
EM_JS(int, tc_js_screen_height, (), { return TC.screenHeight(); });
EM_JS(void, tc_js_call, (const char* what, const char* json), {
    TC.call(UTF8ToString(what), JSON.parse(UTF8ToString(json)));
});
// The rows T to B, columns L to R, of the window's canvas become those of its copy: FW x FH
// pixels as the canvas's own bytes (red, green, blue, opaque) at `rgba` in the wasm memory,
// which the page wraps without copying (a view taken afresh: the memory may have grown).
EM_JS(void, tc_js_show, (int w, const uint32_t* rgba, int fw, int fh, int l, int t, int r, int b), {
    TC.show(w, HEAPU8.buffer, rgba, fw, fh, l, t, r, b);
});
EM_JS(void, tc_js_picture, (int id, const uint32_t* px, const uint8_t* alpha, int w, int h), {
    TC.picture(id, HEAPU32, px >> 2, alpha ? HEAPU8 : null, alpha, w, h);
});
EM_JS(int, tc_js_play, (const char* file), { return TC.play(UTF8ToString(file)) ? 1 : 0; });
EM_JS(double, tc_js_now, (), { return performance.now(); });
// 1 once when the page has asked that the game's session end (it goes away).
EM_JS(int, tc_js_take_end, (), { return TC.takeEnd() ? 1 : 0; });

namespace {

// A JSON text of a string.
std::string js(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

std::string num(long long v) { return std::to_string(v); }

// Events the page queues (page.js uses the same numbers).
enum {
    EV_MOUSE_DOWN = 1,   // window, x, y, button (0 left, 2 right)
    EV_MOUSE_MOVE,       // window, x, y, held
    EV_KEY,              // window, code, modifiers
    EV_COMMAND,          // window, id
    EV_PRESS,            // dialog, id
    EV_TYPED,            // dialog, id; text
    EV_SELECT,           // dialog, id, index, double click
    EV_ANSWER,           // box, answer
    EV_RESIZE,           // window, width, height
    EV_ACTIVATE,         // window
    EV_FOCUS,            // dialog, id
    EV_CLOSE,            // window
    EV_IMPORT,           // ; path
    EV_EXPORT,           //
};

web_city_files g_city_files;

struct web_backend : pf_backend {
    std::map<pf_window, std::vector<pf_rect>> due;   // the boxes presented and not yet shown
    // What each window's canvas shows: its framebuffer as the canvas's bytes.
    struct canvas_copy {
        int w = 0, h = 0;
        std::vector<uint32_t> rgba;
    };
    std::map<pf_window, canvas_copy> shown;
    std::map<int, bool> pictures_sent;
    pf_window maximized = 0;   // the main window, once shown maximized
    double start = tc_js_now();
    bool going_away = false;     // the game is being told its session ends

    const char* name() const override { return "web"; }
    int64_t now_ms() override { return int64_t(tc_js_now() - start); }

    // The page goes away (closed, reloaded or hidden): it wakes the loop at once, and here, between
    // two turns as a desktop's signal is heard, the game is told its session ends, so that it
    // keeps its work (the autosave) in the page's memory. Nothing may sleep meanwhile, as the
    // page's handler waits for this: the renames do not wait for the storage, which the page
    // stores itself once told (its "ended").
    void end_if_asked() {
        if (!tc_js_take_end()) return;
        going_away = true;
        web_renames_wait(false);
        pf_core_session_ending();
        web_renames_wait(true);
        going_away = false;
        tc_js_call("ended", "{}");
    }

    bool wait_events(int64_t deadline_ms) override {
        end_if_asked();
        turn_done();
        tc_js_call("idle", "{}");
        if (take_events()) return true;
        int64_t now = now_ms();
        double ms = deadline_ms < 0 ? -1 : double(std::max<int64_t>(0, deadline_ms - now));
        tc_js_sleep(ms);
        end_if_asked();
        take_events();
        return true;
    }

    // Turns the page's queued input into messages; true when there was any.
    bool take_events() {
        bool any = false;
        int a[5];
        while (int kind = tc_js_next_event(a)) {
            any = true;
            handle(kind, a);
        }
        return any;
    }

    std::string event_text() {
        int n = tc_js_event_text_size();
        std::vector<char> buf(static_cast<size_t>(n));
        tc_js_event_text(buf.data(), n);
        return std::string(buf.data());
    }

    void handle(int kind, const int* a) {
        pf_window w = pf_window(a[0]);
        switch (kind) {
        case EV_MOUSE_DOWN:
            if (!pf_find(w)) return;
            pf_post_message(w, a[3] == 2 ? PF_RBUTTONDOWN : PF_LBUTTONDOWN, 0, pf_pack(a[1], a[2]));
            break;
        case EV_MOUSE_MOVE:
            if (!pf_find(w)) return;
            pf_post_message(w, PF_MOUSEMOVE, a[3] ? PF_MOVE_LBUTTON : 0, pf_pack(a[1], a[2]));
            break;
        case EV_KEY:
            if (!pf_find(w)) return;
            pf_post_message(w, PF_KEYDOWN, uintptr_t(a[1]), a[2]);
            break;
        case EV_COMMAND: {
            pf_menu m = pf_get_menu(w);
            if (!m || !pf_menu_item_exists(m, a[1]) || (pf_menu_item_state(m, a[1]) & PF_ITEM_GRAYED)) return;
            pf_post_message(w, PF_COMMAND, uintptr_t(a[1]), PF_NOTIFY_MENU);
            break;
        }
        case EV_PRESS:
            if (pf_has_item(w, a[1])) pf_press_item(w, a[1]);
            break;
        case EV_TYPED:
            if (!pf_has_item(w, a[1])) return;
            pf_core_item_typed(w, a[1], event_text());
            pf_post_message(w, PF_COMMAND, uintptr_t(a[1]), PF_NOTIFY_EDITCHANGE);
            break;
        case EV_SELECT: {
            if (!pf_has_item(w, a[1])) return;
            pf_control_kind k = pf_item_kind(w, a[1]);
            if (k == PF_CTL_COMBO) pf_core_item_typed(w, a[1], pf_list_text(w, a[1], a[2]));
            pf_core_item_selected(w, a[1], a[2]);
            bool notify = k == PF_CTL_COMBO;
            for (int i = 0, n = pf_control_count(w); i < n; ++i) {
                pf_control_view v = pf_control_at(w, i);
                if (v.t.id == a[1] && (v.t.style & PF_LIST_NOTIFY)) notify = true;
            }
            if (notify) pf_post_message(w, PF_COMMAND, uintptr_t(a[1]), a[3] ? PF_NOTIFY_DBLCLK : PF_NOTIFY_SELCHANGE);
            break;
        }
        case EV_ANSWER: pf_core_answer_box(a[0], a[1]); break;
        case EV_RESIZE:
            if (pf_find(w)) pf_core_client_resized(w, a[1], a[2], PF_SIZE_MAXIMIZED);
            break;
        case EV_ACTIVATE:
            if (pf_find(w) && !pf_modal_window() && pf_active_window() != w) pf_set_active(w);
            break;
        case EV_FOCUS:
            if (pf_win* win = pf_find(w)) win->focus = a[1];
            break;
        case EV_CLOSE:
            if (pf_find(w)) {
                if (pf_is_dialog(w))
                    pf_post_message(w, PF_COMMAND, PF_ID_CANCEL, PF_NOTIFY_MENU);
                else
                    pf_post_message(w, PF_CLOSE, 0, 0);
            }
            break;
        case EV_IMPORT:
            if (g_city_files.import_city && !pf_modal_window()) g_city_files.import_city(event_text());
            break;
        case EV_EXPORT: {
            std::string bytes = g_city_files.export_city && !pf_modal_window() ? g_city_files.export_city() : "";
            tc_js_call("exported", ("{\"size\":" + num(long(bytes.size())) + "}").c_str());
            if (!bytes.empty()) {
                // The bytes go through a file of the page's memory, never through a text.
                FILE* f = std::fopen("/tmp/export.cid", "wb");
                if (f) {
                    std::fwrite(bytes.data(), 1, bytes.size(), f);
                    std::fclose(f);
                    tc_js_call("download", "{\"path\":\"/tmp/export.cid\"}");
                }
            }
            break;
        }
        }
    }

    int screen_width() override { return tc_js_screen_width(); }
    int screen_height() override { return tc_js_screen_height(); }

    static const char* window_kind(const pf_win& win) {
        if (win.is_dialog) {
            // The tool bar is the modeless dialog of picture buttons.
            if (!win.modal)
                for (const pf_control& c : win.controls)
                    if (c.t.kind == PF_CTL_PICTURE_BUTTON) return "toolbar";
            return "dialog";
        }
        if (win.class_name == "Scroll") return "scroll";
        return (win.style & PF_STYLE_OVERLAPPED) ? "main" : "popup";
    }

    std::string control_json(pf_window dlg, const pf_control_view& v) {
        std::string s = "{\"kind\":" + num(v.t.kind) + ",\"id\":" + num(v.t.id) + ",\"x\":" + num(pf_du_x(v.t.x)) +
                        ",\"y\":" + num(pf_du_y(v.t.y)) + ",\"w\":" + num(pf_du_x(v.t.w)) +
                        ",\"h\":" + num(pf_du_y(v.t.h)) + ",\"style\":" + num(v.t.style) + ",\"text\":" + js(v.text) +
                        ",\"tip\":" + js(v.tip) + ",\"selection\":" + num(v.selection) + ",\"items\":[";
        for (size_t i = 0; i < v.items.size(); ++i) s += (i ? "," : "") + js(v.items[i]);
        s += "],\"focus\":" + std::string(pf_focus_item(dlg) == v.t.id && v.t.id > 0 ? "true" : "false");
        if (v.t.kind == PF_CTL_PICTURE_BUTTON) send_picture(v.t.id + 1000);
        return s + "}";
    }

    void send_picture(int id) {
        if (pictures_sent[id]) return;
        pictures_sent[id] = true;
        pf_picture p = pf_load_picture(id);
        if (!p) return;
        if (const pf_image* img = pf_picture_image(p))
            tc_js_picture(id, img->px.data(), img->alpha.empty() ? nullptr : img->alpha.data(), img->w, img->h);
        pf_delete_picture(p);
    }

    std::string window_json(pf_window w) {
        pf_win* win = pf_find(w);
        if (!win) return "{}";
        int dx, dy;
        pf_frame_of(*win, &dx, &dy);
        std::string s = "{\"w\":" + num(w) + ",\"kind\":\"" + window_kind(*win) + "\",\"title\":" + js(win->title) +
                        ",\"x\":" + num(win->outer.left) + ",\"y\":" + num(win->outer.top) +
                        ",\"cw\":" + num(win->client_w) + ",\"ch\":" + num(win->client_h) +
                        ",\"owner\":" + num(win->owner) + ",\"visible\":" + (win->visible ? "true" : "false") +
                        ",\"dialog\":" + (win->is_dialog ? "true" : "false") +
                        ",\"modal\":" + (win->modal ? "true" : "false") + ",\"resource\":" + num(win->resource) +
                        ",\"background\":" + num(win->background);
        s += ",\"tips\":[";
        for (size_t i = 0; i < win->tips.size(); ++i) {
            const pf_area_tip_entry& t = win->tips[i];
            s += (i ? ",[" : "[") + num(t.area.left) + "," + num(t.area.top) + "," + num(t.area.right) + "," +
                 num(t.area.bottom) + "," + js(t.tip) + "]";
        }
        s += "]";
        if (win->is_dialog) {
            s += ",\"controls\":[";
            for (int i = 0, n = pf_control_count(w); i < n; ++i) s += (i ? "," : "") + control_json(w, pf_control_at(w, i));
            s += "]";
        }
        return s + "}";
    }

    void window_created(pf_window w) override { tc_js_call("created", window_json(w).c_str()); }
    void window_destroyed(pf_window w) override {
        due.erase(w);
        shown.erase(w);
        if (w == maximized) maximized = 0;
        tc_js_call("destroyed", ("{\"w\":" + num(w) + "}").c_str());
    }
    void window_shown(pf_window w, int mode) override {
        pf_win* win = pf_find(w);
        if (!win) return;
        tc_js_call("shown", window_json(w).c_str());
        if (!win->is_dialog && mode == PF_SHOW_MAXIMIZED) {
            maximized = w;
            fill_page(w);
        }
        if (pf_menu m = pf_get_menu(w)) {
            (void)m;
            menu_changed(w);
        }
        present_all(w);
    }
    // A maximized window's client area is the page's, whatever the game asks.
    void fill_page(pf_window w) {
        pf_win* win = pf_find(w);
        int cw = tc_js_screen_width(), ch = tc_js_screen_height();
        if (win && (win->client_w != cw || win->client_h != ch)) pf_core_client_resized(w, cw, ch, PF_SIZE_MAXIMIZED);
        tc_js_call("moved", window_json(w).c_str());
    }
    void window_moved(pf_window w) override {
        if (w == maximized) {
            fill_page(w);
            present_all(w);
            return;
        }
        tc_js_call("moved", window_json(w).c_str());
        present_all(w);
    }
    void window_text_changed(pf_window w) override {
        pf_win* win = pf_find(w);
        if (win) tc_js_call("titled", ("{\"w\":" + num(w) + ",\"title\":" + js(win->title) + "}").c_str());
    }
    void window_activated(pf_window w) override { tc_js_call("activated", ("{\"w\":" + num(w) + "}").c_str()); }

    void present_all(pf_window w) {
        pf_win* win = pf_find(w);
        if (win) present(w, pf_rect{0, 0, win->client_w, win->client_h});
    }
    // The boxes of one turn are kept apart, as drawn: a box another holds is dropped, and past
    // a few dozen they become the one box around them all.
    void present(pf_window w, const pf_rect& r) override {
        if (r.empty()) return;
        std::vector<pf_rect>& boxes = due[w];
        auto holds = [](const pf_rect& a, const pf_rect& b) {
            return a.left <= b.left && a.top <= b.top && a.right >= b.right && a.bottom >= b.bottom;
        };
        for (const pf_rect& d : boxes)
            if (holds(d, r)) return;
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [&](const pf_rect& d) { return holds(r, d); }),
                    boxes.end());
        boxes.push_back(r);
        if (boxes.size() > 32) {
            pf_rect u = boxes[0];
            for (const pf_rect& d : boxes)
                u = pf_rect{std::min(u.left, d.left), std::min(u.top, d.top), std::max(u.right, d.right),
                            std::max(u.bottom, d.bottom)};
            boxes.assign(1, u);
        }
    }
    void turn_done() override {
        for (auto& [w, boxes] : due)
            for (const pf_rect& r : boxes) show(w, r, false);
        due.clear();
    }

    // The framebuffer's pixels (0x00RRGGBB) inside the box become the canvas's bytes in the
    // window's copy; the rows that changed there (all of them when `every_row`) go to the canvas.
    void show(pf_window w, const pf_rect& r, bool every_row) {
        const pf_image* fb = pf_framebuffer(w);
        if (!fb || fb->w <= 0 || fb->h <= 0) return;
        canvas_copy& c = shown[w];
        if (c.w != fb->w || c.h != fb->h) {
            // A new size: nothing of the copy is on the canvas (0 is no opaque pixel).
            c.w = fb->w;
            c.h = fb->h;
            c.rgba.assign(size_t(c.w) * size_t(c.h), 0u);
        }
        int l = std::max(0, r.left), t = std::max(0, r.top);
        int rr = std::min(fb->w, r.right), b = std::min(fb->h, r.bottom);
        if (rr <= l || b <= t) return;
        int first = -1, last = -1;
        for (int y = t; y < b; ++y) {
            const uint32_t* from = fb->px.data() + size_t(y) * size_t(fb->w);
            uint32_t* to = c.rgba.data() + size_t(y) * size_t(c.w);
            uint32_t differ = 0;
            for (int x = l; x < rr; ++x) {
                uint32_t p = from[x];
                uint32_t v = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
                differ |= v ^ to[x];
                to[x] = v;
            }
            if (differ || every_row) {
                if (first < 0) first = y;
                last = y;
            }
        }
        if (first >= 0) tc_js_show(int(w), c.rgba.data(), c.w, c.h, l, first, rr, last + 1);
    }
    // The benchmark's copy: the whole framebuffer converted and put on the canvas.
    void show_whole(pf_window w) {
        pf_win* win = pf_find(w);
        if (win) show(w, pf_rect{0, 0, win->client_w, win->client_h}, true);
    }

    std::string menu_json(pf_menu m) {
        std::string s = "[";
        for (int i = 0, n = pf_menu_count(m); i < n; ++i) {
            pf_menu_view v = pf_menu_at(m, i);
            s += (i ? ",{" : "{");
            s += "\"kind\":" + num(v.kind) + ",\"id\":" + num(v.id) + ",\"text\":" + js(v.text) +
                 ",\"state\":" + num(v.state) + ",\"tip\":" + js(v.tip);
            if (v.kind == PF_MENU_POPUP) s += ",\"items\":" + menu_json(v.popup);
            s += "}";
        }
        return s + "]";
    }
    void menu_changed(pf_window w) override {
        pf_menu m = pf_get_menu(w);
        std::string s = "{\"w\":" + num(w) + ",\"corner\":" + num(m ? pf_menu_corner(m) : 0) +
                        ",\"items\":" + (m ? menu_json(m) : "[]") + "}";
        tc_js_call("menu", s.c_str());
    }
    void control_changed(pf_window dlg, int id) override {
        for (int i = 0, n = pf_control_count(dlg); i < n; ++i) {
            pf_control_view v = pf_control_at(dlg, i);
            if (v.t.id == id) {
                std::string s = "{\"w\":" + num(dlg) + ",\"control\":" + control_json(dlg, v) + "}";
                tc_js_call("control", s.c_str());
            }
        }
    }
    void dialog_opened(pf_window dlg) override {
        tc_js_call("opened", window_json(dlg).c_str());
    }
    void dialog_closed(pf_window dlg, int resource) override {
        tc_js_call("closed", ("{\"w\":" + num(dlg) + ",\"resource\":" + num(resource) + "}").c_str());
    }

    void set_pointer(pf_pointer p) override {
        int res = p ? pf_pointer_resource(p) : 0;
        int hx = 0, hy = 0;
        if (res > 0) {
            pf_pointer_hot_spot(p, &hx, &hy);
            send_picture(res);
        }
        std::string s = "{\"resource\":" + num(res) + ",\"x\":" + num(hx) + ",\"y\":" + num(hy) + "}";
        tc_js_call("pointer", s.c_str());
    }
    bool play_sound(const std::string& file) override { return tc_js_play(file.c_str()) != 0; }
    void stop_sound() override { tc_js_call("stopSound", "{}"); }

    void message_box_opened(int box, pf_window owner, const std::string& text, const std::string& caption,
                            unsigned flags) override {
        std::string s = "{\"box\":" + num(box) + ",\"owner\":" + num(owner) + ",\"text\":" + js(text) +
                        ",\"caption\":" + js(caption) + ",\"yesno\":" + ((flags & PF_MB_YESNO) ? "true" : "false") +
                        ",\"exclamation\":" + ((flags & PF_MB_EXCLAMATION) == PF_MB_EXCLAMATION ? "true" : "false") + "}";
        turn_done();
        tc_js_call("messageBox", s.c_str());
    }
    // The page has no desktop viewer: the game shows the read-me in its own window.
    bool open_document(const std::string&) override { return false; }
    // While the page goes away the page stores the files itself: nothing may wait here.
    bool files_lasting() override { return going_away || tc_js_store_now() != 0; }
};

std::unique_ptr<web_backend> g_web;

}  // namespace

std::function<pf_window()> g_map_redraw;

void web_set_map_redraw(const std::function<pf_window()>& redraw) { g_map_redraw = redraw; }

// The benchmark's two measures, called by the page's script while the game sleeps between
// inputs: the milliseconds of `n` whole redraws of the map into its framebuffer, and of `n`
// copies of that whole framebuffer to its canvas. -1 without a map.
extern "C" EMSCRIPTEN_KEEPALIVE double tc_bench_map_redraw(int n) {
    if (!g_map_redraw) return -1;
    double t0 = tc_js_now();
    for (int i = 0; i < n; ++i) g_map_redraw();
    return tc_js_now() - t0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double tc_bench_map_copy(int n) {
    if (!g_map_redraw) return -1;
    pf_window w = g_map_redraw();
    const pf_image* fb = pf_framebuffer(w);
    if (!fb || fb->w <= 0 || fb->h <= 0 || !g_web) return -1;
    double t0 = tc_js_now();
    for (int i = 0; i < n; ++i) g_web->show_whole(w);
    return tc_js_now() - t0;
}

bool web_install(int&, char**) {
    pf_set_backend(nullptr);
    pf_core_reset();
    g_web = std::make_unique<web_backend>();
    pf_set_backend(g_web.get());
    return true;
}

void web_set_city_files(const web_city_files& f) { g_city_files = f; }
