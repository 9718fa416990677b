// The road walk: which road blocks the entrance reaches, in the order east, west, south, north,
// and which blocks touch them.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "model/city_state.h"
#include "model/random.h"
#include "model/road_walk.h"
#include "model/tile_catalogue.h"

namespace {

// Checks refaz_percurso on cities written straight into the global grid matriz. A test empties the
// grid with cidade_vazia, sets the entrance in estx and esty, writes road codes, runs the walk,
// then reads ordem and ult_ordem for the order, perc for visited blocks and estrada for blocks
// beside them. All of this is shared global state, so a new city starts with cidade_vazia, while
// some tests walk the same city twice to see old results replaced. Large and random cities are
// compared with referencia instead of a list written by hand.
typedef std::vector<std::pair<int, int>> blocos;

// Fills the whole GRADE by GRADE array, also beyond tam, because several checks scan all of it and
// would otherwise meet roads of an earlier city.
void cidade_vazia(int tam) {
    city_state_reset();
    TAMX = uint8_t(tam);
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) matriz[x][y] = 100;
}

// Only the first ult_ordem entries of ordem belong to the last walk, so the copy stops there.
blocos ordem_atual() {
    blocos b;
    for (int i = 0; i < ult_ordem; ++i) b.push_back({ordem[i].x, ordem[i].y});
    return b;
}

// Comparing text keeps the order significant and makes a failure print the coordinates, as in
// "(0,1)(1,1)". An empty list gives an empty string.
std::string texto(const blocos& b) {
    std::string s;
    for (auto& p : b) s += "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    return s;
}

// The walk as a plain recursion, to compare the explicit stack against on random cities.
void referencia(int x, int y, blocos* out, uint8_t vis[GRADE][GRADE], uint8_t est[GRADE][GRADE]) {
    // Marked before any step onward; otherwise two adjacent roads would call each other without
    // end.
    vis[x][y] = 1;
    out->push_back({x, y});
    // Neighbours are marked whatever code they hold, so buildings count too; only the city's edge
    // limits this.
    if (x + 1 < TAMX) est[x + 1][y] = 1;
    if (x >= 1) est[x - 1][y] = 1;
    if (y + 1 < TAMX) est[x][y + 1] = 1;
    if (y >= 1) est[x][y - 1] = 1;
    // The order of these steps is the visiting order: east, west, south, north.
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (auto& s : d) {
        int nx = x + s[0], ny = y + s[1];
        // The limits come first because nx or ny may be -1 or TAMX. vis is read only when this
        // direction's turn comes, so a block already taken by an earlier branch is skipped.
        if (nx >= 0 && ny >= 0 && nx < TAMX && ny < TAMX && is_road(matriz[nx][ny]) && !vis[nx][ny])
            referencia(nx, ny, out, vis, est);
    }
}

struct caso_walk {
    const char* nome;
    int tam;
    int ex, ey;                  // entrance
    blocos estradas;             // road blocks besides the entrance (code 101)
    blocos esperado;             // ordem
};

TEST(RoadWalk, VisitsTheNetworkDepthFirstEastWestSouthNorth) {
    // In the branch case, (2,0) goes east to the dead end (3,0), then west to (1,0) and south to
    // (1,1), which takes (2,1) before (0,1). Back at (2,0), its south neighbour (2,1) is already
    // visited and is not listed again.
    const caso_walk casos[] = {
        {"the example: east branch before the south one", 5, 0, 2, {{1, 2}, {2, 2}, {1, 3}},
         {{0, 2}, {1, 2}, {2, 2}, {1, 3}}},
        {"only the entrance", 5, 0, 2, {}, {{0, 2}}},
        {"a diagonal road is not reached", 5, 0, 0, {{1, 0}, {2, 1}}, {{0, 0}, {1, 0}}},
        {"a separate network is never listed", 10, 0, 0, {{1, 0}, {5, 5}, {5, 6}, {6, 5}, {6, 6}, {7, 5}},
         {{0, 0}, {1, 0}}},
        {"a loop is walked once", 5, 0, 1, {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 0}},
         {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 0}}},
        {"east, west, south, north from one block", 5, 2, 2, {{2, 1}, {2, 3}, {1, 2}, {3, 2}},
         {{2, 2}, {3, 2}, {1, 2}, {2, 3}, {2, 1}}},
        {"a branch is finished before the next neighbour", 5, 2, 0, {{1, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 1}},
         {{2, 0}, {3, 0}, {1, 0}, {1, 1}, {2, 1}, {0, 1}}},
        {"entrance in a corner", 5, 0, 0, {}, {{0, 0}}},
    };
    for (const caso_walk& c : casos) {
        cidade_vazia(c.tam);
        estx = int16_t(c.ex);
        esty = int16_t(c.ey);
        matriz[c.ex][c.ey] = 101;
        for (auto& b : c.estradas) matriz[b.first][b.second] = 101;
        refaz_percurso();
        EXPECT_EQ(texto(c.esperado), texto(ordem_atual())) << c.nome;
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) {
                // perc must be 1 exactly on the expected blocks and 0 on every other one,
                // including those outside the city.
                bool listado = false;
                for (auto& b : c.esperado) listado |= b.first == x && b.second == y;
                EXPECT_EQ(listado ? 1 : 0, perc[x][y]) << c.nome << " perc at " << x << "," << y;
            }
    }
}

TEST(RoadWalk, MarksEveryBlockBesideAVisitedRoad) {
    // Entrance alone on the west edge: its three neighbours, not itself.
    cidade_vazia(5);
    estx = 0;
    esty = 2;
    matriz[0][2] = 101;
    refaz_percurso();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            bool vizinho = (x == 1 && y == 2) || (x == 0 && y == 1) || (x == 0 && y == 3);
            EXPECT_EQ(vizinho ? 1 : 0, estrada[x][y]) << x << "," << y;
        }
    // In a corner only east and south, nothing outside the grid.
    cidade_vazia(5);
    estx = esty = 0;
    matriz[0][0] = 101;
    refaz_percurso();
    int marcados = 0;
    for (int x = 0; x < GRADE; ++x)
        for (int y = 0; y < GRADE; ++y) marcados += estrada[x][y];
    // A total of 2 together with the two checks below leaves no room for a mark elsewhere.
    EXPECT_EQ(2, marcados);
    EXPECT_EQ(1, estrada[1][0]);
    EXPECT_EQ(1, estrada[0][1]);
    // A road of two: each marks the other.
    matriz[1][0] = 101;
    refaz_percurso();
    EXPECT_EQ(1, estrada[0][0]);
    EXPECT_EQ(1, estrada[1][0]);
    // A building beside a road that touches the network only diagonally stays unmarked.
    cidade_vazia(5);
    estx = esty = 0;
    matriz[0][0] = 101;
    matriz[1][1] = 101;   // diagonal
    matriz[2][1] = 116;   // touches only (1, 1)
    refaz_percurso();
    EXPECT_EQ(0, estrada[2][1]);
    EXPECT_EQ(0, perc[1][1]);
}

TEST(RoadWalk, WithoutEntranceNothingIsWalkedAndOldResultsAreCleared) {
    cidade_vazia(5);
    estx = esty = 0;
    matriz[0][0] = matriz[1][0] = 101;
    refaz_percurso();
    // Makes sure there are results to clear; without them the zeros below would prove nothing.
    ASSERT_EQ(2, ult_ordem);
    // The roads stay in matriz, so only the missing entrance can empty the walk.
    estx = esty = -1;
    refaz_percurso();
    EXPECT_EQ(0, ult_ordem);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(0, perc[x][y]);
            EXPECT_EQ(0, estrada[x][y]);
        }
}

TEST(RoadWalk, DemolishingARoadCutsOffWhatLiesBehindIt) {
    cidade_vazia(5);
    estx = 0;
    esty = 1;
    for (int x = 0; x < 5; ++x) matriz[x][1] = 101;
    matriz[4][2] = 116;   // a school touching only the far end
    refaz_percurso();
    ASSERT_EQ(5, ult_ordem);
    ASSERT_EQ(1, estrada[4][2]);
    // Cuts the row in the middle: (0,1) and (1,1) stay linked, while (3,1) and (4,1) are still
    // roads but out of reach, so the school loses its mark.
    matriz[2][1] = 100;
    refaz_percurso();
    EXPECT_EQ("(0,1)(1,1)", texto(ordem_atual()));
    EXPECT_EQ(0, estrada[4][2]);
    EXPECT_EQ(0, perc[3][1]);
}

TEST(RoadWalk, EveryRoadCodeIsWalkedAndNoOtherCode) {
    for (int code = 100; code <= 140; ++code) {
        cidade_vazia(5);
        estx = esty = 0;
        matriz[0][0] = 101;
        matriz[1][0] = uint8_t(code);
        refaz_percurso();
        // A count of 2 means the neighbour was walked, 1 that the entrance stands alone.
        EXPECT_EQ(code >= 101 && code <= 110 ? 2 : 1, ult_ordem) << "code " << code;
    }
}

// One road winding through all 1600 blocks: the walk is as deep as the road is long.
TEST(RoadWalk, AWindingRoadOfSixteenHundredBlocksIsWalkedInRoadOrder) {
    cidade_vazia(40);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) matriz[x][y] = 101;
    estx = esty = 0;
    refaz_percurso();
    ASSERT_EQ(1600, ult_ordem);
    // A grid full of roads: the order must be the recursive walk's, block for block.
    blocos ref;
    // Static arrays keep their contents between uses, hence the memset calls before the reference
    // walk.
    static uint8_t vis[GRADE][GRADE], est[GRADE][GRADE];
    std::memset(vis, 0, sizeof vis);
    std::memset(est, 0, sizeof est);
    referencia(0, 0, &ref, vis, est);
    EXPECT_EQ(texto(ref), texto(ordem_atual()));
    // A serpentine: rows joined alternately at the east and west ends.
    cidade_vazia(40);
    blocos caminho;
    for (int y = 0; y < 40; y += 2) {
        // Even rows run east when y / 2 is even and west when it is odd: row 0 ends at x = 39, is
        // joined through (39,1), and row 2 returns to x = 0. Twenty rows of 40 plus 20 joints give
        // 820 blocks with no branch, so the walk has just one possible order.
        for (int i = 0; i < 40; ++i) caminho.push_back({(y / 2) % 2 == 0 ? i : 39 - i, y});
        if (y + 1 < 40) caminho.push_back({(y / 2) % 2 == 0 ? 39 : 0, y + 1});
    }
    for (auto& b : caminho) matriz[b.first][b.second] = 102;
    estx = esty = 0;
    refaz_percurso();
    EXPECT_EQ(int(caminho.size()), ult_ordem);
    EXPECT_EQ(texto(caminho), texto(ordem_atual()));
}

TEST(RoadWalk, MatchesTheRecursiveWalkOnRandomCities) {
    // A fixed seed gives the same cities on each run, so a failing round can be repeated.
    aleatorio_semente(1234);
    for (int rodada = 0; rodada < 200; ++rodada) {
        // Odd rounds use the full 40; even ones take the odd sizes from 5 to 19, such as 5 + 18 %
        // 16 = 7.
        int tam = (rodada % 2) ? 40 : 5 + rodada % 16;
        cidade_vazia(tam);
        int densidade = 30 + sorteio(60);
        for (int x = 0; x < tam; ++x)
            for (int y = 0; y < tam; ++y)
                if (sorteio(100) < densidade) matriz[x][y] = uint8_t(101 + sorteio(10));
        // The entrance block may have been left at 100. referencia lists its starting block
        // without testing the code, so the walk has to do the same to match.
        estx = 0;
        esty = int16_t(sorteio(tam));
        refaz_percurso();
        blocos ref;
        static uint8_t vis[GRADE][GRADE], est[GRADE][GRADE];
        std::memset(vis, 0, sizeof vis);
        std::memset(est, 0, sizeof est);
        referencia(estx, esty, &ref, vis, est);
        ASSERT_EQ(texto(ref), texto(ordem_atual())) << "round " << rodada;
        // Scanning up to GRADE also catches a mark written past the edge of a small city.
        for (int x = 0; x < GRADE; ++x)
            for (int y = 0; y < GRADE; ++y) ASSERT_EQ(est[x][y], estrada[x][y]) << "round " << rodada;
    }
}

}  // namespace
