// Keyboard and drag on the map. Both go through the same paths as the mouse's single press:
// a key acts as a press at the centre of the cursor's block, a drag as one press per block.
#include "shell/map_input.h"
#include <cstdlib>
#include <cstring>
#include "construction/rules.h"
#include "construction/tools.h"
#include "dialogs/block_info.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "platform/menu.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "view/data_map.h"
#include "view/keyboard_cursor.h"
#include "view/block_sentence.h"
#include "view/map_access.h"
#include "view/map_view.h"
#include "view/text_format.h"

namespace {

// The tools' letters: the letter the Tools menu underlines, U for the port unit (whose
// underlined letters belong to the paving stones and the non-paved road).
const struct {
    int letra, comando;
} letras[] = {
    {'N', CMD_ROAD}, {'P', CMD_PAVING}, {'A', CMD_ASPHALT}, {'U', CMD_PORT},
    {'R', CMD_REMOVE_PAVING}, {'V', CMD_PUT_PAVING}, {'W', CMD_PUMP}, {'K', CMD_PARK},
    {'C', CMD_SCHOOL}, {'H', CMD_CITY_HALL}, {'Y', CMD_NURSERY}, {'D', CMD_POLICE},
    {'T', CMD_BUS}, {'O', CMD_HOSPITAL}, {'L', CMD_POWER}, {'E', CMD_DEMOLISH},
    {'I', CMD_RESIDENTIAL}, {'M', CMD_COMMERCIAL},
};

// The drag of the left button: where the pointer was last, and the blocks it has already
// built on (each block takes the tool once per drag).
struct arrasto_estado {
    bool ativo = false;
    int px = 0, py = 0;
    bool feito[GRADE][GRADE] = {};
};
arrasto_estado g_arrasto;
// A click of the drag is running: moves that arrive meanwhile (inside its box) are not a
// drag of their own.
bool g_dentro = false;

void marca_feito(int x, int y) {
    if (na_cidade(x, y)) g_arrasto.feito[x][y] = true;
}

// The construction click on the block under (px, py), noting what it built on.
resultado_clique aplica(int px, int py) {
    int x = -1, y = -1;
    bool tem_bloco = bloco_no_ponto(px, py, &x, &y);
    // A whole shopping center goes in one demolition: its other pieces are done with it.
    int oeste = -1;
    if (tem_bloco && construtor == CMD_DEMOLISH && shopping_piece(matriz[x][y]) >= 0)
        oeste = x - shopping_piece(matriz[x][y]);
    resultado_clique r = clique_construcao(px, py);
    if (!tem_bloco) return r;
    marca_feito(x, y);
    if (r == CLIQUE_ACEITO && construtor == CMD_DEMOLISH) {
        if (oeste >= 0)
            for (int i = 0; i < SHOPPING_PIECES; ++i)
                if (na_cidade(oeste + i, y) && matriz[oeste + i][y] == TILE_CLEAR_TERRAIN) marca_feito(oeste + i, y);
        for (int i = 0; i < limpos_extra; ++i) marca_feito(limpo_extra[i].x, limpo_extra[i].y);
    }
    return r;
}

// The view cell under a client pixel.
struct celula {
    int u, v;
    bool operator!=(const celula& o) const { return u != o.u || v != o.v; }
};
celula celula_em(int px, int py) { return celula{px / cxBloco, py / cyBloco}; }

// Walks the pixels from the last point of the drag to (px, py), stepping across or down one
// pixel at a time (across first where both would do), so the blocks it enters follow the
// straight line in order and each shares a side with the one before. Each block not yet built
// on in this drag takes one click; the first refusal ends the drag.
void arrasta_ate(int px, int py) {
    int x = g_arrasto.px, y = g_arrasto.py;
    const int dx = std::abs(px - x), dy = std::abs(py - y);
    const int sx = px > x ? 1 : -1, sy = py > y ? 1 : -1;
    celula antes = celula_em(x, y);
    for (int ix = 0, iy = 0; ix < dx || iy < dy;) {
        // Across when the line reaches the next column boundary no later than the next row's.
        if (iy >= dy || (ix < dx && int64_t(1 + 2 * ix) * dy <= int64_t(1 + 2 * iy) * dx)) {
            x += sx;
            ++ix;
        } else {
            y += sy;
            ++iy;
        }
        celula agora = celula_em(x, y);
        if (!(agora != antes)) continue;
        antes = agora;
        int bx, by;
        if (!bloco_no_ponto(x, y, &bx, &by) || g_arrasto.feito[bx][by]) continue;
        g_dentro = true;
        resultado_clique r = aplica(x, y);
        g_dentro = false;
        if (r == CLIQUE_RECUSADO) {
            g_arrasto.ativo = false;
            return;
        }
    }
    g_arrasto.px = px;
    g_arrasto.py = py;
}

// The left press: the construction click, and the start of a drag.
resultado_clique pressiona(int px, int py) {
    g_arrasto = arrasto_estado{};
    resultado_clique r = aplica(px, py);
    g_arrasto.ativo = r != CLIQUE_RECUSADO;
    g_arrasto.px = px;
    g_arrasto.py = py;
    return r;
}

void tecla_de_ferramenta(int key) {
    for (const auto& l : letras)
        if (l.letra == key) {
            // Only while the tool can be chosen from the menu: a city in play.
            if (pf_menu_item_state(pf_get_menu(hmae), l.comando) & PF_ITEM_GRAYED) return;
            escolhe_ferramenta(l.comando);
            return;
        }
}

}  // namespace

int letra_da_ferramenta(int command) {
    for (const auto& l : letras)
        if (l.comando == command) return l.letra;
    return 0;
}

void mapa_botao_esquerdo(int px, int py) { pressiona(px, py); }

void mapa_botao_direito(int px, int py) { informacao_bloco(px, py); }

void mapa_movimento(uintptr_t botoes, int px, int py) {
    if (!(botoes & PF_MOVE_LBUTTON)) {
        g_arrasto.ativo = false;   // the button was let go
        return;
    }
    if (!g_arrasto.ativo || g_dentro || cxBloco <= 0 || cyBloco <= 0 || construtor == 0) return;
    arrasta_ate(px, py);
}

void mapa_tecla(int key, unsigned mods) {
    // Keys with Ctrl or Alt belong to the accelerators and the menu bar.
    if (mods & (PF_MOD_CTRL | PF_MOD_ALT)) return;
    if (blocox == -2) return;   // no city is shown
    const bool shift = (mods & PF_MOD_SHIFT) != 0;
    int dx = 0, dy = 0;
    switch (key) {
    case PF_KEY_LEFT: dx = -1; break;
    case PF_KEY_RIGHT: dx = 1; break;
    case PF_KEY_UP: dy = -1; break;
    case PF_KEY_DOWN: dy = 1; break;
    default: break;
    }
    if (dx || dy) {
        if (!cursor_visivel())
            cursor_mostra();
        else
            cursor_move(dx, dy);
        return;
    }
    if (key == PF_KEY_ESCAPE) {
        cursor_esconde();
        return;
    }
    const bool informacao = key == PF_KEY_MENU || (key == PF_KEY_F1 + 9 && shift);
    if (key == PF_KEY_SPACE || key == PF_KEY_RETURN || informacao) {
        int px, py;
        if (!cursor_ponto(&px, &py)) return;
        if (informacao) {
            mapa_botao_direito(px, py);
            return;
        }
        // A player who cannot see the map hears what the tool made of the block, and the
        // cash left; a refusal says itself in its message box.
        if (pressiona(px, py) == CLIQUE_ACEITO) {
            int x, y;
            cursor_bloco(&x, &y);
            anuncia_no_mapa(frase_do_bloco(x, y) + " " + pf_trf(N_("Cash: D$ %1."), {texto_formatado("%.2f", double(dinheiro))}));
        }
        return;
    }
    // F7 shows the next data map, the plain map after the last.
    if (key == PF_KEY_F1 + 6 && !shift) {
        proximo_mapa();
        return;
    }
    // Once the player has pressed an arrow key in this city, the tools' letters work too.
    if (cursor_em_uso() && key >= 'A' && key <= 'Z') tecla_de_ferramenta(key);
}
