// Text in the game's own font, drawn a pixel run at a time.
#include "view/game_text.h"
#include "platform/draw.h"
#include "platform/translate.h"
#include "resources/font.h"

int desenha_texto(pf_dc dc, int x, int y, const std::string& dado, pf_color cor, int escala) {
    if (escala < 1) escala = 1;
    const std::string texto = pf_ascii_letters(dado);
    int esq = x;
    for (char ch : texto) {
        const unsigned char* g = glifo_da_fonte(ch);
        // One fill for each run of drawn pixels in a row.
        for (int linha = 0; linha < LINHAS_DA_FONTE; ++linha)
            for (int coluna = 0; coluna < 5;) {
                if (!(g[linha] & (0x10 >> coluna))) {
                    ++coluna;
                    continue;
                }
                int fim = coluna;
                while (fim < 5 && (g[linha] & (0x10 >> fim))) ++fim;
                const int t = y + linha * escala;
                pf_fill_rect(dc, pf_rect{esq + coluna * escala, t, esq + fim * escala, t + escala}, cor);
                coluna = fim;
            }
        esq += COLUNAS_POR_LETRA * escala;
    }
    return largura_texto(texto, escala);
}

int largura_texto(const std::string& dado, int escala) {
    const std::string texto = pf_ascii_letters(dado);
    return texto.empty() ? 0 : (int(texto.size()) * COLUNAS_POR_LETRA - 1) * escala;
}
