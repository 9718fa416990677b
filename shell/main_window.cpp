// The main window procedure and the entry point with its message loop.
#include "shell/main_window.h"
#include "construction/tools.h"
#include "dialogs/about_box.h"
#include "dialogs/block_info.h"
#include "dialogs/readme_window.h"
#include "model/city_state.h"
#include "model/tile_catalogue.h"
#include "persistence/autosave.h"
#include "persistence/city_arrival.h"
#include "persistence/directory.h"
#include "persistence/file_dialog.h"
#include "persistence/new_city.h"
#include "persistence/sample_city.h"
#include "persistence/settings.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/pointer.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "platform/translate.h"
#include "platform/window.h"
#include "records/top_ten.h"
#include "resources/ids.h"
#include "dialogs/city_report.h"
#include "dialogs/graphs_window.h"
#include "resources/resources.h"
#include "shell/map_input.h"
#include "view/animation.h"
#include "view/empty_window.h"
#include "view/data_map.h"
#include "view/keyboard_cursor.h"
#include "view/map_access.h"
#include "view/map_view.h"
#include "view/messages.h"
#include "view/pointers.h"
#include "view/scroll_window.h"
#include "view/status_line.h"
#include "year/elections.h"
#include "year/year_end.h"

namespace {

bool g_encerrado = false;
bool g_continuar = false;   // the creation left the start-up city to "--continue"
std::string g_no_inicio;    // told once the about box is closed

// Window creation, in the order the game has always done it.
intptr_t cria(pf_window w) {
    hmae = w;
    mapa_acessivel(w);
    estx = -1;
    esty = -1;
    for (int x = 0, n = lado_cidade(); x < n; ++x)
        for (int y = 0; y < n; ++y) {
            matriz[x][y] = TILE_CLEAR_TERRAIN;
            pop[x][y] = 0;
            taxas[x][y] = 0.0f;
        }
    ult_ordem = 0;
    blocox = -2;
    hcarroh = pf_load_picture(PIC_CAR_WE);
    hcarrov = pf_load_picture(PIC_CAR_NS);
    hnavio = pf_load_picture(PIC_SHIP);
    pf_append_menu_item(pf_get_menu(w), CMD_STATUS, pf_tr(kStatusZero));
    // The status line is always read whole, at the right end of the bar.
    pf_set_menu_corner(pf_get_menu(w), CMD_STATUS);
    poe_dicas_do_menu();
    atualiza_item_continuar();   // "Continue the last city" while there is one to continue
    // The settings kept from the last run (the desktop game's), and the sound switch.
    ajustes_aplica();
    pf_draw_menu_bar(w);
    verifica_recordes_inicio();
    segue_chegadas(atualiza_ultimo);   // each new or loaded city takes the bar of its size
    if (pf_dialog_box(DLG_ABOUT, w, PROCDLGSOBRE) == -1) {
        erro_dialogo(w);
        return 0;
    }
    if (!g_no_inicio.empty()) {
        aviso(w, g_no_inicio);
        g_no_inicio.clear();
    }
    guarda_diretorio_inicial();
    // "--continue" takes the last city played instead of the sample; it is loaded once the
    // window is on the screen, so the tool bar and the scroll window open over it.
    if (continuacao_pedida())
        g_continuar = true;
    else
        carrega_exemplo();
    return 0;
}

void muda_tamanho(uintptr_t, intptr_t lng) { ajusta_blocos_para(int(pf_lo(lng)), int(pf_hi(lng))); }

void pinta(pf_window w) {
    pf_rect r;
    pf_dc dc = pf_begin_paint(w, &r);
    mapa_tocado(r);   // the paint's erase
    if (blocox != -2) Desenha();
    else desenha_convite(ha_autosave());   // no city yet: what the player can do
    cursor_desenha();
    pf_end_paint(w, dc);
}

// The click on the status line: redraw the whole city and let the traffic go on.
void redesenha_cidade() {
    para_trafego();
    pf_invalidate(hmae, nullptr, true);
    pf_update_window(hmae);
    if (ult_ordem > 0) liga_trafego();
}

void pass_the_year() {
    // A year that passed (budget and election done) is kept in the autosave.
    int16_t ano_antes = ano;
    passa_ano();
    if (ano != ano_antes) grava_autosave_do_ano();
}

// The settings kept between runs are written again after each choice that changes one.
void escolhe_nivel_e_guarda(int id) {
    escolhe_nivel(id);
    ajustes_mudou();
}

// What each command of the menu bar does (the tools' commands choose their tool, from the
// table of tools). A command with no row here is not the main window's: it goes on to
// pf_default_proc, and the test of the menu bar fails for any item of it.
struct command_row {
    int id;
    void (*run)(int id);
};
const command_row commands[] = {
    {CMD_CITY_20, nova_cidade}, {CMD_CITY_10, nova_cidade}, {CMD_CITY_16, nova_cidade},
    {CMD_CITY_5, nova_cidade}, {CMD_CITY_40, nova_cidade},
    {CMD_STATUS, [](int) { redesenha_cidade(); }},
    {CMD_PASS_YEAR, [](int) { pass_the_year(); }},
    {CMD_ABOUT, [](int) { mostra_sobre(); }},
    {CMD_TOP_TEN, [](int) { mostra_recordes(); }},
    // A city that could not be kept for Continue is told first: the player may go back.
    {CMD_EXIT, [](int) {
         if (grava_autosave_da_saida()) encerra();
     }},
    {CMD_NOTHING_419, [](int) {}},
    {CMD_OBJECTIVES, [](int) { mostra_objetivos(); }},
    {CMD_SAVE, [](int) { salva_cidade(); }},
    {CMD_LOAD, [](int) { carrega_cidade(); }},
    {CMD_TOOLS_BAR, [](int) { abre_barra(); }},
    {CMD_IMPORTANT, [](int) { mostra_aviso_importante(); }},
    {CMD_COASTAL, [](int) { opcao_costeira(); ajustes_mudou(); }},
    {CMD_SCROLL_BAR, [](int) { abre_scroll(); }},
    {CMD_BEGINNER, escolhe_nivel_e_guarda}, {CMD_STANDARD, escolhe_nivel_e_guarda},
    {CMD_ADVANCED, escolhe_nivel_e_guarda},
    // As "--continue"; grayed without an autosave, so then nothing happens.
    {CMD_CONTINUE, [](int) { if (ha_autosave()) continua_partida(); }},
    {CMD_VIEW_PLAIN, escolhe_mapa_do_comando}, {CMD_VIEW_LINKED, escolhe_mapa_do_comando},
    {CMD_VIEW_POWER, escolhe_mapa_do_comando}, {CMD_VIEW_TAXES, escolhe_mapa_do_comando},
    {CMD_VIEW_LIFE, escolhe_mapa_do_comando}, {CMD_VIEW_FLOORS, escolhe_mapa_do_comando},
    {CMD_SOUND, [](int) { liga_som(!pf_sound_on()); ajustes_mudou(); }},
    {CMD_GRAPHS, [](int) { abre_graficos(); }},
    {CMD_CITY_REPORT, [](int) { mostra_relatorio(); }},
};

const command_row* find_command(int id) {
    for (const command_row& c : commands)
        if (c.id == id) return &c;
    return nullptr;
}

intptr_t comando(pf_window w, uintptr_t word, intptr_t lng) {
    int id = int(word);
    if (e_ferramenta(id)) {
        seleciona_ferramenta(id);
        return 0;
    }
    const command_row* c = find_command(id);
    if (!c) return pf_default_proc(w, PF_COMMAND, word, lng);
    c->run(id);
    return 0;
}

}  // namespace

bool comando_da_janela(int id) { return e_ferramenta(id) || find_command(id); }

void liga_som(bool ligado) {
    pf_set_sound_on(ligado);
    pf_check_menu_item(pf_get_menu(hmae), CMD_SOUND, ligado);
    pf_draw_menu_bar(hmae);
}

// The desktop session is ending: the city being played is kept, as at an exit.
static void fim_da_sessao() { grava_autosave(); }

void encerra() {
    if (g_encerrado) return;
    g_encerrado = true;
    // The city is kept before anything is torn down; a failure says nothing.
    grava_autosave();
    para_trafego();
    pf_stop_sound();
    pf_delete_picture(obj);
    obj = 0;
    pf_delete_picture(hcarroh);
    pf_delete_picture(hnavio);
    pf_delete_picture(hcarrov);
    hcarroh = hnavio = hcarrov = 0;
    pf_destroy_pointer(cur_atual);
    cur_atual = 0;
    para_trafego();
    pf_post_quit(0);
}

intptr_t PROCJAN(pf_window w, unsigned msg, uintptr_t word, intptr_t lng) {
    switch (msg) {
    case PF_CREATE:
        return cria(w);
    case PF_CLOSE:
        if (!grava_autosave_da_saida()) return 0;
        return pf_default_proc(w, msg, word, lng);
    case PF_DESTROY:
        encerra();
        return 0;
    case PF_SIZE:
        muda_tamanho(word, lng);
        return 0;
    case PF_PAINT:
        pinta(w);
        return 0;
    case PF_COMMAND:
        return comando(w, word, lng);
    case PF_TIMER:
        animacao_tick();
        cursor_desenha();   // over the cars that crossed its block
        return 0;
    case PF_MOUSEMOVE:
        cursor_movimento();
        mapa_movimento(word, pf_lo(lng), pf_hi(lng));
        return 0;
    case PF_LBUTTONDOWN:
        mapa_botao_esquerdo(pf_lo(lng), pf_hi(lng));
        return 0;
    case PF_RBUTTONDOWN:
        mapa_botao_direito(pf_lo(lng), pf_hi(lng));
        return 0;
    case PF_KEYDOWN:
        // F1: the read-me, as the notice's button opens it.
        if (word == PF_KEY_F1 && !(lng & (PF_MOD_CTRL | PF_MOD_ALT | PF_MOD_SHIFT))) {
            abre_leiame();
            return 0;
        }
        mapa_tecla(int(word), unsigned(lng));
        return 0;
    default:
        return pf_default_proc(w, msg, word, lng);
    }
}

pf_window cria_janela_principal(uintptr_t instance) {
    g_encerrado = false;
    g_continuar = false;
    pf_on_session_end(fim_da_sessao);
    hcopia = instance;
    resources_register();
    if (!pf_class_exists(szNomeAplic)) {
        pf_register_class(pf_class{szNomeAplic, PROCJAN, PF_CLASS_REDRAW_ON_RESIZE, ICON_MAIN, 0, PF_WHITE,
                                   MENU_MAIN});
        pf_register_class(pf_class{"Scroll", PROCJANFILHA, PF_CLASS_REDRAW_ON_RESIZE, 0,
                                   pf_system_pointer(PF_POINTER_ARROW), PF_LIGHT_GREY, 0});
    }
    pf_window w = pf_create_window(szNomeAplic, szNomeAplic, PF_STYLE_OVERLAPPED, 0, 0, pf_screen_width(),
                                   pf_screen_height(), 0);
    if (!w) return 0;
    pf_show_window(w, PF_SHOW_MAXIMIZED);
    pf_update_window(w);
    hAtalho = pf_load_accelerators(ACCEL_MAIN);
    if (g_continuar) {
        g_continuar = false;
        // Without a city to continue (it said why), the start goes on as usual.
        if (!continua_partida()) carrega_exemplo();
    }
    return w;
}

int laco_mensagens() {
    pf_msg m;
    while (pf_get_message(&m)) {
        if (hDlgBarra && pf_is_dialog_message(hDlgBarra, &m)) continue;
        if (hGraficos && pf_is_dialog_message(hGraficos, &m)) continue;
        if (pf_translate_accelerator(hmae, hAtalho, &m)) continue;
        pf_translate_message(&m);
        pf_dispatch_message(&m);
    }
    return pf_quit_code();
}

int programa_principal(uintptr_t instance) {
    if (!cria_janela_principal(instance)) return 0;
    return laco_mensagens();
}

void mostra_no_inicio(const std::string& texto) { g_no_inicio = texto; }
