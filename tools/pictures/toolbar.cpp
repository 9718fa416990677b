// The tool bar pictures 1801 to 1818: button 8NN shows picture 18NN, a small drawing of what the
// tool makes. The building tools show the building's own tile; the others get a drawing of their own.
#include "pictures.h"

using namespace art;
using namespace art::pal16;

namespace pictures {

namespace {

Canvas remove_stones() {  // paving with one stone lifted by a crowbar
    Canvas c = map_picture(203);
    c.rect(13, 9, 6, 5, black);                // the hole
    c.rect(17, 3, 7, 5, silver);               // the lifted stone
    c.frame(17, 3, 7, 5, black);
    c.line(6, 22, 27, 1, maroon);              // the crowbar
    c.line(7, 22, 28, 1, black);
    c.line(6, 23, 8, 23, black);
    return c;
}

Canvas put_stones() {  // a hammer over a freshly laid stone
    Canvas c = map_picture(201);
    c.rect(10, 15, 16, 9, silver);
    for (int x = 10; x < 26; x += 4) c.vline(x, 15, 23, grey);
    c.hline(10, 25, 19, grey);
    c.frame(10, 15, 16, 9, black);
    c.rect(12, 2, 12, 5, grey);                // hammer head
    c.frame(12, 2, 12, 5, black);
    c.rect(22, 3, 10, 2, maroon);              // handle
    c.hline(22, 31, 5, black);
    c.set(9, 12, yellow);                      // strike marks
    c.set(26, 12, yellow);
    c.set(17, 11, yellow);
    return c;
}

Canvas power_lines() {  // two poles carrying a wire, and the red flash
    Canvas c(36, 27, silver);
    for (int px : {6, 28}) {
        c.vline(px, 4, 25, maroon);
        c.vline(px + 1, 4, 25, black);
        c.hline(px - 4, px + 4, 6, black);
        c.set(px - 4, 5, white);
        c.set(px + 4, 5, white);
    }
    c.line(2, 6, 32, 6, black);
    c.line(2, 8, 12, 10, black);
    c.line(12, 10, 24, 10, black);
    c.line(24, 10, 32, 8, black);
    // the red flash between the poles
    c.poly({{17.0, 12.0}, {23.0, 12.0}, {19.5, 17.0}, {23.5, 17.0}, {14.0, 26.0}, {16.5, 19.0}, {12.5, 19.0}}, black);
    c.poly({{17.5, 13.0}, {21.5, 13.0}, {18.0, 18.0}, {21.5, 18.0}, {15.0, 24.5}, {17.0, 18.5}, {13.5, 18.5}}, red);
    c.hline(0, 35, 26, grey);
    return c;
}

Canvas demolish() {  // a crane swinging a wrecking ball into a wall
    Canvas c(36, 27, silver);
    c.rect(0, 23, 36, 4, olive);
    // the wall being knocked down, with flying bricks
    c.rect(25, 9, 10, 14, red);
    for (int y = 11; y < 23; y += 3) c.hline(25, 34, y, maroon);
    c.poly({{25.0, 9.0}, {30.0, 9.0}, {25.0, 15.0}}, silver);
    c.rect(22, 5, 3, 2, red);
    c.rect(31, 3, 2, 2, red);
    // crane: tracks, cab, boom, cable and ball
    c.rect(1, 20, 14, 3, black);
    c.rect(3, 14, 9, 6, yellow);
    c.frame(3, 14, 9, 6, black);
    c.rect(5, 15, 3, 2, cyan);
    c.line(8, 14, 20, 1, black);
    c.line(9, 14, 21, 1, yellow);
    c.line(21, 1, 21, 10, black);
    c.disc(21, 13, 3, black);
    c.set(20, 12, grey);
    return c;
}

}  // namespace

art::Canvas toolbar_picture(int id) {
    switch (id - 1000) {
    case 801: return map_picture(201);  // non-paved road
    case 802: return map_picture(203);  // paving stones
    case 803: return remove_stones();
    case 804: return put_stones();
    case 805: return map_picture(204);  // asphalt
    case 806: return map_picture(208);  // water pump
    case 807: return map_picture(218);  // school
    case 808: return map_picture(226);  // police department
    case 809: return map_picture(227);  // hospital
    case 810: return map_picture(225);  // park
    case 811: return power_lines();
    case 812: return demolish();
    case 813: return map_picture(206);  // residential lot
    case 814: return map_picture(220);  // commercial lot
    case 815: return map_picture(241);  // nursery
    case 816: return map_picture(242);  // city hall
    case 817: return map_picture(245);  // port unit
    case 818: return map_picture(246);  // bus depot
    }
    return Canvas();
}

}  // namespace pictures
