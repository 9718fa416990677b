// The eighteen pointer shapes of the construction tools: 32x32, black and white, transparent around.
//
// Each shape is drawn in white with black details, then ringed with a black outline so that it
// reads over any tile. Most are centred on (15, 15), where the game puts their hot spot; the
// police pointer has its hot spot at (0, 0) and carries an arrow tip there.
#include <map>

#include "../art/font.h"
#include "pictures.h"

using namespace art;
using namespace art::pal16;

namespace pictures {

namespace {

constexpr int S = 32;

class Shape {
public:
    Shape() : c_(S, S, white, 0) { c_.set_has_alpha(true); }
    void w(int x, int y) { c_.set(x, y, white); }
    void b(int x, int y) { c_.set(x, y, black); }
    void wrect(int x, int y, int ww, int hh) { c_.rect(x, y, ww, hh, white); }
    void brect(int x, int y, int ww, int hh) { c_.rect(x, y, ww, hh, black); }
    void bframe(int x, int y, int ww, int hh) { c_.frame(x, y, ww, hh, black); }
    void box(int x, int y, int ww, int hh) {  // white box with black frame
        wrect(x, y, ww, hh);
        bframe(x, y, ww, hh);
    }
    void bline(int x0, int y0, int x1, int y1) { c_.line(x0, y0, x1, y1, black); }
    void wline(int x0, int y0, int x1, int y1) { c_.line(x0, y0, x1, y1, white); }
    void wpoly(const std::vector<Pt> &p) { c_.poly(p, white); }
    void bpoly(const std::vector<Pt> &p) { c_.poly(p, black); }
    void wdisc(int x, int y, int r) { c_.disc(x, y, r, white); }
    void bdisc(int x, int y, int r) { c_.disc(x, y, r, black); }
    void btext(int x, int y, const std::string &t) { draw_text(c_, x, y, t, black); }

    // Black ring, one pixel wide, around everything drawn so far.
    Canvas finish() {
        Canvas out = c_;
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                if (c_.alpha(x, y)) continue;
                bool near = c_.alpha(x - 1, y) || c_.alpha(x + 1, y) || c_.alpha(x, y - 1) || c_.alpha(x, y + 1);
                if (near) out.set(x, y, black);
            }
        out.set_has_alpha(true);
        return out;
    }

private:
    Canvas c_;
};

Canvas p815() {  // a strip of earth road with ruts
    Shape s;
    s.box(3, 9, 26, 13);
    for (int x = 4; x < 28; ++x) {
        if (x % 3) s.b(x, 12);
        if ((x + 1) % 3) s.b(x, 18);
    }
    s.b(10, 15);
    s.b(20, 15);
    s.b(15, 14);
    return s.finish();
}

Canvas p816() {  // a grid of paving stones
    Shape s;
    s.box(4, 6, 23, 19);
    for (int y = 10; y < 25; y += 4) s.bline(4, y, 26, y);
    for (int r = 0; r < 5; ++r)
        for (int x = 4 + ((r % 2) ? 2 : 0); x < 27; x += 5) s.bline(x, 6 + 4 * r, x, 10 + 4 * r);
    return s.finish();
}

Canvas p817() {  // asphalt with a dashed line
    Shape s;
    s.brect(3, 8, 26, 15);
    s.bframe(2, 7, 28, 17);
    s.wrect(3, 8, 26, 1);
    s.wrect(3, 22, 26, 1);
    for (int x = 4; x < 28; x += 7) s.wrect(x, 14, 4, 2);
    return s.finish();
}

Canvas p818() {  // the pump on its tank
    Shape s;
    s.box(6, 16, 19, 10);
    for (int x = 10; x < 24; x += 4) s.bline(x, 17, x, 24);
    s.box(12, 7, 7, 9);
    s.bline(19, 9, 26, 6);
    s.bline(19, 10, 26, 7);
    s.box(6, 10, 6, 2);
    s.b(6, 13);
    return s.finish();
}

void sign(Shape &s, bool residential) {
    s.box(15, 18, 3, 11);
    s.box(5, 5, 22, 14);
    if (residential) {
        s.bpoly({{9.0, 12.0}, {16.0, 6.0}, {23.0, 12.0}});
        s.bframe(11, 12, 10, 6);
        s.brect(15, 14, 2, 4);
    } else {
        s.btext(8, 8, "$");
        s.bframe(15, 9, 9, 8);
        for (int x = 15; x < 24; x += 2) s.b(x, 10);
    }
}

Canvas p819() {
    Shape s;
    sign(s, true);
    return s.finish();
}

Canvas p824() {
    Shape s;
    sign(s, false);
    return s.finish();
}

Canvas p820() {  // a crane with a wrecking ball
    Shape s;
    s.box(2, 25, 14, 4);          // tracks
    s.box(4, 19, 10, 6);          // cab
    s.brect(6, 20, 3, 2);
    s.wline(8, 19, 24, 3);        // boom
    s.wline(9, 19, 25, 4);
    s.bline(7, 18, 23, 2);
    s.bline(25, 3, 25, 15);       // cable
    s.wdisc(25, 19, 4);           // the ball
    s.bdisc(25, 19, 3);
    s.w(24, 18);
    return s.finish();
}

Canvas p821() {  // a lightning flash
    Shape s;
    s.wpoly({{14.0, 2.0}, {24.0, 2.0}, {18.0, 12.0}, {25.0, 12.0}, {9.0, 30.0}, {13.0, 17.0}, {7.0, 17.0}});
    s.bline(14, 5, 11, 14);
    return s.finish();
}

Canvas p822() {  // a hand lifting a stone with a tool
    Shape s;
    s.box(2, 20, 28, 7);          // the paving
    s.brect(2, 23, 28, 1);
    s.box(13, 11, 8, 6);          // the stone being lifted
    s.bline(15, 13, 19, 13);
    s.wline(6, 25, 26, 5);        // the crowbar under it
    s.bline(6, 26, 26, 6);
    s.box(23, 2, 7, 7);           // the hand on the bar
    s.bline(24, 4, 28, 4);
    s.bline(24, 6, 28, 6);
    return s.finish();
}

Canvas p823() {  // a hammer over a paving stone
    Shape s;
    s.box(7, 22, 18, 7);          // the stone
    s.bline(9, 25, 23, 25);
    s.box(9, 4, 14, 6);           // hammer head
    s.box(14, 10, 4, 11);         // handle
    s.b(12, 14);
    s.b(21, 15);                  // little strike marks
    s.b(10, 18);
    s.b(22, 19);
    return s.finish();
}

Canvas p825() {  // the school building: an L with a flag
    Shape s;
    s.box(3, 10, 26, 8);
    s.box(3, 17, 9, 11);
    for (int x = 14; x < 27; x += 4) s.brect(x, 13, 2, 2);
    for (int y = 20; y < 27; y += 4) s.brect(6, y, 2, 2);
    s.bline(26, 2, 26, 9);
    s.box(20, 2, 6, 4);
    return s.finish();
}

Canvas p826() {  // the park: a tree and a bench
    Shape s;
    s.wdisc(12, 10, 8);
    s.bdisc(14, 12, 2);
    s.b(8, 7);
    s.b(10, 14);
    s.box(11, 17, 3, 10);
    s.box(18, 20, 11, 3);
    s.bline(19, 23, 19, 26);
    s.bline(27, 23, 27, 26);
    s.box(2, 27, 28, 2);
    return s.finish();
}

Canvas p827() {  // the police building, with the arrow tip at the top-left corner
    Shape s;
    s.wpoly({{0.0, 0.0}, {10.0, 4.0}, {6.0, 6.0}, {11.0, 11.0}, {9.0, 12.0}, {4.0, 7.0}, {2.0, 11.0}});
    s.box(9, 13, 21, 16);
    s.box(14, 9, 11, 5);
    // a star badge on the front
    s.bpoly({{19.5, 15.0}, {21.0, 19.0}, {25.0, 19.0}, {22.0, 21.5}, {23.5, 26.0}, {19.5, 23.0}, {15.5, 26.0},
             {17.0, 21.5}, {14.0, 19.0}, {18.0, 19.0}});
    s.brect(11, 16, 2, 2);
    s.brect(27, 16, 2, 2);
    return s.finish();
}

Canvas p828() {  // the hospital with its cross
    Shape s;
    s.box(3, 7, 26, 20);
    s.brect(13, 10, 6, 14);
    s.brect(9, 14, 14, 6);
    return s.finish();
}

Canvas p829() {  // the nursery: a small house with a ball
    Shape s;
    s.wpoly({{4.0, 14.0}, {14.0, 4.0}, {24.0, 14.0}});
    s.bline(4, 14, 14, 4);
    s.bline(24, 14, 14, 4);
    s.box(6, 14, 17, 13);
    s.brect(12, 19, 5, 8);
    s.bframe(8, 16, 3, 3);
    s.wdisc(27, 24, 3);
    s.bline(25, 24, 29, 24);
    return s.finish();
}

Canvas p830() {  // the city hall with its columns
    Shape s;
    s.wpoly({{2.0, 10.0}, {16.0, 3.0}, {30.0, 10.0}});
    s.bline(2, 10, 16, 3);
    s.bline(30, 10, 16, 3);
    s.box(3, 10, 26, 3);
    for (int x = 5; x < 28; x += 5) s.box(x, 13, 3, 12);
    s.box(2, 25, 28, 4);
    return s.finish();
}

Canvas p831() {  // the port with its warehouses
    Shape s;
    s.box(2, 14, 12, 10);
    s.wpoly({{2.0, 14.0}, {8.0, 9.0}, {14.0, 14.0}});
    s.bline(2, 14, 8, 9);
    s.bline(14, 14, 8, 9);
    s.box(15, 16, 10, 8);
    s.brect(6, 18, 4, 6);
    s.box(26, 4, 3, 20);   // crane
    s.box(18, 4, 11, 2);
    s.bline(19, 6, 19, 12);
    s.box(1, 24, 30, 3);   // quay
    for (int x = 3; x < 30; x += 5) s.b(x, 28);
    return s.finish();
}

Canvas p832() {  // the bus depot: a bus in front of its garage door
    Shape s;
    s.box(2, 4, 28, 6);
    for (int x = 4; x < 29; x += 4) s.b(x, 7);
    s.box(6, 11, 20, 15);          // the bus from the front
    s.brect(8, 13, 16, 6);         // windscreen
    s.wrect(9, 14, 7, 4);
    s.brect(8, 22, 3, 2);
    s.brect(21, 22, 3, 2);
    s.box(7, 26, 4, 3);            // wheels
    s.box(21, 26, 4, 3);
    return s.finish();
}

}  // namespace

art::Canvas pointer_shape(int id) {
    static const std::map<int, Canvas (*)()> makers = {
        {815, p815}, {816, p816}, {817, p817}, {818, p818}, {819, p819}, {820, p820},
        {821, p821}, {822, p822}, {823, p823}, {824, p824}, {825, p825}, {826, p826},
        {827, p827}, {828, p828}, {829, p829}, {830, p830}, {831, p831}, {832, p832},
    };
    auto it = makers.find(id);
    return it == makers.end() ? Canvas() : it->second();
}

}  // namespace pictures
