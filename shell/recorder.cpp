// The session recorder: the player's input, as the desktop backend tells it, becomes the
// batch language's lines, each flushed at once so that a crash keeps everything before it.
#include "shell/recorder.h"
#include <cinttypes>
#include "model/city_state.h"
#include "model/random.h"
#include "persistence/autosave.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/input_watch.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "resources/ids.h"

namespace {

struct gravador {
    FILE* out = nullptr;
    bool falhou = false;
    int64_t inicio = -1;       // the clock at the first input
    int64_t ate = -1;          // the time the waits written so far reach
    int64_t minutos = 0;       // "# at" comments written
    bool preambulo = false;    // the settings the run started with are written
    int w = -1, h = -1;        // the client size last written
    int quer_w = -1, quer_h = -1;   // the client size to write once no dialog holds the game
};
gravador g;

void linha(const std::string& s) {
    if (!g.out || g.falhou) return;
    if (std::fputs(s.c_str(), g.out) < 0 || std::fputc('\n', g.out) < 0 || std::fflush(g.out) != 0) g.falhou = true;
}

// The time since the last input, as a wait the replay's timers see; a comment each minute.
void tempo(int64_t ms) {
    if (g.inicio < 0) g.inicio = g.ate = ms;
    if (ms > g.ate) {
        linha("wait " + std::to_string(ms - g.ate));
        g.ate = ms;
    }
    int64_t decorrido = g.ate - g.inicio;
    if (decorrido / 60000 > g.minutos) {
        g.minutos = decorrido / 60000;
        char buf[32];
        std::snprintf(buf, sizeof buf, "# at %02" PRId64 ":%02" PRId64, decorrido / 60000, decorrido / 1000 % 60);
        linha(buf);
    }
}

// What the main window needs before the next line that goes to it: the settings the game
// started with where a batch run's differ, and the client size.
void prepara_janela() {
    if (!g.preambulo) {
        g.preambulo = true;
        if (nivel == 0) linha("menu " + std::to_string(CMD_BEGINNER));
        if (nivel == 2) linha("menu " + std::to_string(CMD_ADVANCED));
        if (mar == 1) linha("menu " + std::to_string(CMD_COASTAL));
        if (!pf_sound_on()) linha("menu " + std::to_string(CMD_SOUND));
    }
    if (g.quer_w >= 0 && (g.quer_w != g.w || g.quer_h != g.h)) {
        g.w = g.quer_w;
        g.h = g.quer_h;
        linha("resize " + std::to_string(g.w) + " " + std::to_string(g.h));
    }
}

std::string xy(const pf_input& in) { return std::to_string(in.x) + " " + std::to_string(in.y); }

// The line for one input, empty when the batch language cannot say it (or it does nothing).
std::string linha_de(const pf_input& in, bool modal) {
    const std::string id = std::to_string(in.id);
    switch (in.kind) {
    case PF_INPUT_KEY: {
        if (modal) return std::string();   // a dialog's keys come as its buttons and texts
        return nome_da_tecla(in.id, in.flags).empty() ? std::string() : "key " + nome_da_tecla(in.id, in.flags);
    }
    case PF_INPUT_PRESS:
        if (modal) return std::string();
        if (in.window == hmae) return "click " + xy(in);
        if (in.window == hScroll && hScroll) return "scroll " + xy(in);
        return std::string();
    case PF_INPUT_RPRESS:
        return !modal && in.window == hmae ? "rclick " + xy(in) : std::string();
    case PF_INPUT_MOVE:
        if (modal || in.window != hmae) return std::string();
        return ((in.flags & PF_MOVE_LBUTTON) ? "dragto " : "move ") + xy(in);
    case PF_INPUT_MENU:
        return !modal && in.window == hmae ? "menu " + id : std::string();
    case PF_INPUT_BUTTON:
        if (!modal && in.window == hDlgBarra && hDlgBarra && pf_has_item(hDlgBarra, in.id)) return "toolbar " + id;
        if (modal || (in.window == hDlgBarra && hDlgBarra)) return "press " + id;
        return std::string();
    case PF_INPUT_TYPED:
        return modal || (in.window == hDlgBarra && hDlgBarra) ? "set " + id + " " + hl_quote(in.text) : std::string();
    case PF_INPUT_SELECTED:
        return modal || (in.window == hDlgBarra && hDlgBarra) ? "select " + id + " " + hl_quote(in.text)
                                                             : std::string();
    case PF_INPUT_DBLCLICK:
        return modal || (in.window == hDlgBarra && hDlgBarra) ? "dblclick " + id + " " + hl_quote(in.text)
                                                             : std::string();
    case PF_INPUT_ANSWER:
    case PF_INPUT_RESIZE:
        break;
    }
    return std::string();
}

void ouve(const pf_input& in) {
    bool modal = pf_modal_window() != 0;
    if (in.kind == PF_INPUT_ANSWER) {
        // The answer comes right after its box, as the replay reads it; the time it took
        // goes into the next wait.
        linha(std::string("answer ") + (in.id == PF_ID_YES ? "yes" : in.id == PF_ID_NO ? "no" : "ok"));
        return;
    }
    if (in.kind == PF_INPUT_RESIZE) {
        if (in.window != hmae) return;
        g.quer_w = in.x;
        g.quer_h = in.y;
        if (modal) return;   // written once the dialog has closed
        tempo(in.ms);
        prepara_janela();
        return;
    }
    std::string l = linha_de(in, modal);
    if (l.empty()) return;
    tempo(in.ms);
    if (!modal) prepara_janela();
    if (in.kind == PF_INPUT_MENU && in.id == CMD_CONTINUE)
        linha("# It continues the last city played: the replay needs that autosave in its state folder.");
    linha(l);
}

}  // namespace

std::string nome_da_tecla(int key, unsigned mods) {
    std::string nome;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        nome = char(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
    } else if (key >= PF_KEY_F1 && key < PF_KEY_F1 + 12) {
        nome = "f" + std::to_string(key - PF_KEY_F1 + 1);
    } else {
        static const struct { int key; const char* name; } named[] = {
            {PF_KEY_ESCAPE, "escape"}, {PF_KEY_RETURN, "return"}, {PF_KEY_TAB, "tab"},
            {PF_KEY_SPACE, "space"}, {PF_KEY_BACK, "backspace"}, {PF_KEY_DELETE, "delete"},
            {PF_KEY_LEFT, "left"}, {PF_KEY_UP, "up"}, {PF_KEY_RIGHT, "right"},
            {PF_KEY_DOWN, "down"}, {PF_KEY_MENU, "menu"},
        };
        for (const auto& n : named)
            if (n.key == key) nome = n.name;
        if (nome.empty()) return nome;
    }
    std::string prefixo;
    if (mods & PF_MOD_CTRL) prefixo += "ctrl+";
    if (mods & PF_MOD_ALT) prefixo += "alt+";
    if (mods & PF_MOD_SHIFT) prefixo += "shift+";
    return prefixo + nome;
}

bool grava_sessao(FILE* out) {
    if (!out) {
        pf_watch_input(nullptr);
        g = gravador{};
        return true;
    }
    g = gravador{};
    g.out = out;
    // One seed for every city of the run, written first: the replay draws the same ones.
    uint32_t semente = semente_do_relogio();
    fixa_semente(true, semente);
    linha("# A session of TerraCidadela, recorded as it was played.");
    linha("# Play it back with: terracidadela --batch THIS-FILE --dir A-COPY-OF-THE-GAME-FOLDER");
    if (continuacao_pedida())
        linha("# It continues the last city played: play it back with --continue and that autosave.");
    linha("seed " + std::to_string(semente));
    pf_watch_input(ouve);
    return !g.falhou;
}
