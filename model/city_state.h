// Every global of the city: grids, walk list, money, counters, flags, view state and handles.
#pragma once
#include <cstdint>
#include <string>
#include "platform/types.h"

// ---- Grids: 40 by 40 whatever the city size, indexed [x][y]; only x, y below TAMX belong to the city.
inline constexpr int GRADE = 40;
extern uint8_t matriz[GRADE][GRADE];     // tile code of the block, 100 to 140
extern uint8_t pop[GRADE][GRADE];        // tax units of the block (inhabitants, shops, floors...)
extern float taxas[GRADE][GRADE];        // tax rate, D$ per tax unit per year
extern uint8_t andares[GRADE][GRADE];    // floors of a residential or office building
extern uint8_t vida_util[GRADE][GRADE];  // remaining years of useful life
extern uint8_t estrada[GRADE][GRADE];    // 1: touches a road reached from the entrance
extern uint8_t perc[GRADE][GRADE];       // 1: road block visited by the current walk

// ---- Walk list: road blocks in the order the walk reached them; entry 0 is the entrance.
struct bloco_xy {
    uint8_t x, y;
};
extern bloco_xy ordem[GRADE * GRADE];
extern int16_t ult_ordem;                // valid entries of ordem

// ---- City and rules.
extern uint8_t TAMX;                     // grid size in blocks: 5, 10, 16, 20 or 40
extern uint8_t tem_mar;                  // this city has a sea band and a ship
extern uint8_t mar;                      // "Coastal City" option for the next new city
extern uint8_t nivel;                    // difficulty: 0 beginner, 1 standard, 2 advanced
extern int16_t estx, esty;               // city entrance block, -1 -1 when none

// The side of the city in blocks: TAMX, never past the grid.
inline int lado_cidade() { return TAMX < GRADE ? TAMX : GRADE; }
// True when block (x, y) belongs to the city.
inline bool na_cidade(int x, int y) { return x >= 0 && y >= 0 && x < lado_cidade() && y < lado_cidade(); }
// An amount of money as the city keeps it: any amount a float holds, and never more. A sum
// past the largest float (D$ 3.4028235e+38, either way) stays at it; it never becomes
// infinite, nor not-a-number (that is taken as D$ 0.00).
float em_dinheiro(double valor);

// ---- Money, all in D$.
extern float dinheiro;                   // cash; may be negative
extern float credito;                    // paving stones credit
extern float dinheiro_ant;               // cash at the start of the mandate
extern float popularidade;               // popularity, percent 0 to 100

// ---- Population and years.
extern int16_t populacao;                // inhabitants of the city
extern int16_t pop_ant;                  // population at the start of the mandate
extern int16_t ano;                      // years since the city was founded
extern uint8_t ano_mandato;              // years of the current mandate (election at 4)
extern uint8_t desmat;                   // tree blocks cut down

// ---- Year-end flags.
extern uint8_t bomba_nova;               // a pump was just demanded: no maintenance next budget
extern uint8_t falta_escola, falta_praca, falta_creche, falta_bus, falta_policia, falta_hospital;
extern int16_t marcax, marcay;           // block marked with a red cross, -1 none

// ---- Building counters (blocks of each code; shopping centers once each).
extern uint8_t bombas, escolas, pracas, policias, hospitais, creches, buses, portos, prefeitura;
extern uint8_t bancos, supers, lojas, salas, postos, armazens, hoteis, restaurantes, shoppings;

// ---- View and interaction.
extern int16_t construtor;               // selected tool (its menu command), 0 none
extern int16_t blocox, blocoy;           // redraw request: -2 nothing yet, -1 whole map, else one block
extern int16_t mapa_dados;               // the data map drawn over the tiles (MAPA_*, view/data_map.h), 0 plain
extern int16_t pos_scroll;               // quarter of a 40x40 city shown (1-4), -1 whole grid
extern int16_t cxBloco, cyBloco;         // one block on screen, pixels
extern uint8_t demolir_shop;             // 1-3: a shopping center was just demolished from that piece
extern int16_t demolir_est;              // 1: the last demolition removed a road block
extern int16_t perc_ordem, perc_ant;     // animation phase, and the previous one (-1 none)
extern int16_t navio_posx, navio_posy, navio_antx;  // the ship's block and its previous column
extern uint8_t gravar;                   // city file dialog mode: 1 save, 0 load, 2 loaded
extern uint8_t counter;                  // file names kept in arquivos (at most 10)
extern char arquivos[100][100];          // file names remembered by the city file dialog (whole names)
extern std::string szDirec;              // working directory at start-up (any length)
extern int ultimo;                       // governed years of the tenth top-ten entry
extern uint8_t em_jogo;                  // 1 from a new or loaded city's arrival until its game is lost
extern int16_t fim;                      // game-over flag, or animation frame of the about box
extern pf_rect retang;                   // the cell repainted after an accepted click
extern pf_rect lugar_barra;              // where the player left the tool bar (screen pixels), empty before

// ---- Handles (0 = none).
extern pf_window hmae;                   // main window
extern uintptr_t hcopia;                 // program instance
extern pf_window hDlgBarra;              // tool bar
extern pf_window hScroll;                // scroll window
extern pf_window hGraficos;              // graphs window
extern pf_accel hAtalho;                 // accelerator table
extern pf_picture hcarroh, hcarrov, hnavio, hcarro;  // car and ship pictures, the current car
extern pf_pointer cur_atual;             // pointer shape set at the last mouse move
extern pf_picture obj;                   // picture loaded last
extern pf_pen vermelho;                  // red pen of the red mark
extern const char szNomeAplic[];         // "TerraCidadela 2.1": class name and title

// Puts every variable back to its start-up value (the program start, and tests).
void city_state_reset();

// The yearly tax of block (x, y): its pop times its taxas, for a port unit its share of the
// trade (the population and area_com, the built commerce blocks, each by ten); 0 for a block
// whose pop is 0.
double imposto_do_bloco(int x, int y, int area_com);

// Lowers the population by the inhabitants of a block that lost them, never below 0.
void subtrai_populacao(int habitantes);
