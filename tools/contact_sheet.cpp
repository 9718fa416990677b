// contact_sheet PICTURES_DIR OUT.png [FIRST LAST]: every picture NNN.png of the directory at 1x and 3x,
// each labelled with its number, on one sheet for review.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/font.h"
#include "art/png_io.h"

using namespace art;

namespace {

struct Item {
    int id;
    Canvas pic;
};

// Draws a picture over a checker board so that transparency shows.
void place(Canvas &sheet, const Canvas &pic, int x, int y, int f) {
    for (int j = 0; j < pic.height() * f; ++j)
        for (int i = 0; i < pic.width() * f; ++i) {
            int si = i / f, sj = j / f;
            // The squares are counted in sheet pixels, so they stay 4 pixels wide at either scale.
            Rgb under = (((i / 4) + (j / 4)) % 2) ? Rgb{255, 200, 230} : Rgb{200, 255, 230};
            // The checker colour must be in place before blend mixes over it; where the picture
            // has alpha 0 it stays as it is.
            sheet.set(x + i, y + j, under);
            sheet.blend(x + i, y + j, pic.get(si, sj), pic.alpha(si, sj));
        }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: contact_sheet PICTURES_DIR OUT.png [FIRST LAST]\n");
        return 2;
    }
    std::string dir = argv[1];
    int first = argc == 5 ? std::atoi(argv[3]) : 0, last = argc == 5 ? std::atoi(argv[4]) : 1 << 30;
    std::vector<int> ids;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            // The first non-digit must be the dot of the ending: "12.png" has it at 2 = 6 - 4 and
            // passes, "a1.png" has it at 0 and fails. A length above 4 demands at least one digit.
            if (n.size() > 4 && n.substr(n.size() - 4) == ".png" &&
                n.find_first_not_of("0123456789") == n.size() - 4) {
                int id = std::atoi(n.c_str());
                if (id >= first && id <= last) ids.push_back(id);
            }
        }
        closedir(d);
    } else {
        std::fprintf(stderr, "contact_sheet: cannot read %s\n", dir.c_str());
        return 1;
    }
    // readdir promises no order, so sorting is what puts the sheet in numeric order.
    std::sort(ids.begin(), ids.end());
    std::vector<Item> items;
    for (int id : ids) {
        Item it{id, {}};
        if (!read_png(dir + "/" + std::to_string(id) + ".png", it.pic)) {
            std::fprintf(stderr, "contact_sheet: cannot read picture %d\n", id);
            return 1;
        }
        items.push_back(std::move(it));
    }
    // Lay the cells out in rows no wider than the sheet; each cell is 1x beside 3x, label above.
    const int sheet_w = 3200, gap = 10, label_h = 18;
    struct Cell {
        int x, y;
    };
    std::vector<Cell> cells;
    int x = gap, y = gap, row_h = 0;
    for (const Item &it : items) {
        // The width is 1x plus 3x plus three gaps: a 32 x 32 picture takes 158 by 124 pixels.
        int cw = it.pic.width() * 4 + 3 * gap, ch = it.pic.height() * 3 + label_h + gap;
        // The second test keeps a picture wider than the sheet from leaving an empty row before
        // it.
        if (x + cw > sheet_w && x > gap) {
            x = gap;
            y += row_h;
            row_h = 0;
        }
        // Cells are pushed in step with items, so index k means the same picture in both lists.
        cells.push_back({x, y});
        x += cw;
        row_h = std::max(row_h, ch);
    }
    // y is still the top of the last row, so its height is added here. With no pictures the sheet
    // is 20 pixels high and is still written.
    Canvas sheet(sheet_w, y + row_h + gap, Rgb{96, 96, 112});
    for (size_t k = 0; k < items.size(); ++k) {
        const Item &it = items[k];
        int cx = cells[k].x, cy = cells[k].y;
        draw_text(sheet, cx, cy, std::to_string(it.id), Rgb{255, 255, 255}, 2);
        place(sheet, it.pic, cx, cy + label_h, 1);
        place(sheet, it.pic, cx + it.pic.width() + gap, cy + label_h, 3);
    }
    if (!write_png(argv[2], sheet)) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
