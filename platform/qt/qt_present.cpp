// What the game drew reaching the screen. The boxes a turn of the loop presents are gathered;
// when the game's work for that turn is done, only the pixels that really changed are copied
// from the framebuffer into the window's own pixels and sent to the window system once, with
// no paint event in between. Where that cannot be done (a dialog with its controls, a window
// hidden or scaled, pixels kept in a format of another kind) the boxes go to Qt's next paint.
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/qt/qt_internal.h"

namespace tc_qt {

namespace {

// Rectangle arithmetic for gather, inline: it runs for every box the game draws. The boxes are
// never empty.
int64_t area(const QRect& r) { return int64_t(r.width()) * int64_t(r.height()); }
bool holds(const QRect& p, const QRect& b) {
    return p.left() <= b.left() && p.top() <= b.top() && b.right() <= p.right() && b.bottom() <= p.bottom();
}
bool overlap(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}
QRect around(const QRect& a, const QRect& b) {
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// Adds box to boxes as it is, so that only the pixels the game drew are compared and sent: a
// box already held is dropped, one that holds others takes their place, and two that overlap
// become one only when that box has no pixel outside them both (boxes that merely touch stay
// apart). With `sent_apart` two that overlap become one already when that box has no more
// pixels than the two would carry sent apart, their common pixels twice.
void gather(std::vector<QRect>& boxes, QRect box, bool sent_apart = false) {
    for (size_t i = 0; i < boxes.size();) {
        const QRect& p = boxes[i];
        if (holds(p, box)) return;
        bool take = holds(box, p);
        if (!take && overlap(p, box)) {
            const QRect both = around(p, box);
            const int64_t common = sent_apart ? 0 : area(p & box);
            if (area(both) <= area(p) + area(box) - common) {
                box = both;
                take = true;
            }
        }
        if (take) {
            boxes.erase(boxes.begin() + std::ptrdiff_t(i));
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(box);
}

// The window's pixels as an image of 32-bit words we can compare with the framebuffer and copy
// into; null for any other kind of paint device or format.
QImage* word_image(QPaintDevice* dev) {
    if (!dev || dev->devType() != QInternal::Image) return nullptr;
    auto* img = static_cast<QImage*>(dev);
    switch (img->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return img;
    default: return nullptr;
    }
}

// The framebuffer's words are 0x00RRGGBB. An image without alpha takes them as they are, as
// Qt's own paint copies them; one with alpha holds them opaque (Qt's paint makes them so).
uint32_t alpha_of(const QImage& img) { return img.format() == QImage::Format_RGB32 ? 0u : 0xFF000000u; }

const uint32_t* fb_row(const pf_image& fb, int y) { return &fb.px[size_t(y) * size_t(fb.w)]; }
uint32_t* image_row(QImage& img, const QPoint& at, int y) {
    return reinterpret_cast<uint32_t*>(img.bits() + qsizetype(y + at.y()) * img.bytesPerLine()) + at.x();
}
const uint32_t* image_row(const QImage& img, const QPoint& at, int y) {
    return reinterpret_cast<const uint32_t*>(img.constBits() + qsizetype(y + at.y()) * img.bytesPerLine()) + at.x();
}

// Whether the n words from `from`, given `alpha`, differ from those at `on`. Four at a time
// where the machine has the instructions: this runs over every box a tick shows.
bool row_differs(const uint32_t* from, const uint32_t* on, int n, uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi32(int(alpha));
    __m128i any = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i f = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), a);
        any = _mm_or_si128(any, _mm_xor_si128(f, _mm_loadu_si128(reinterpret_cast<const __m128i*>(on + i))));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) != 0xFFFF) return true;
#endif
    for (; i < n; ++i)
        if ((from[i] | alpha) != on[i]) return true;
    return false;
}

void copy_row(const uint32_t* from, uint32_t* to, int n, uint32_t alpha) {
    if (!alpha) {
        std::memcpy(to, from, size_t(n) * sizeof(uint32_t));
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi32(int(alpha));
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), a));
#endif
    for (; i < n; ++i) to[i] = from[i] | alpha;
}

// The smallest rectangle of box (framebuffer coordinates) whose pixels differ from the
// window's, which holds the client's (0, 0) at `at`; empty when none differs.
QRect changed_part(const pf_image& fb, const QImage& shown, const QPoint& at, const QRect& box) {
    const uint32_t alpha = alpha_of(shown);
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const uint32_t* from = fb_row(fb, y);
        const uint32_t* on = image_row(shown, at, y);
        if (!row_differs(from + box.left(), on + box.left(), box.width(), alpha)) continue;
        int x = box.left();
        while ((from[x] | alpha) == on[x]) ++x;
        int last = box.right();
        while ((from[last] | alpha) == on[last]) --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, x);
        right = std::max(right, last);
    }
    if (bottom < 0) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void copy_part(const pf_image& fb, QImage& shown, const QPoint& at, const QRect& r) {
    const uint32_t alpha = alpha_of(shown);
    for (int y = r.top(); y <= r.bottom(); ++y)
        copy_row(fb_row(fb, y) + r.left(), image_row(shown, at, y) + r.left(), r.width(), alpha);
}

bool has_child_widgets(const QWidget* w) {
    for (const QObject* o : w->children())
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isVisible()) return true;
    return false;
}

}  // namespace

void qt_backend::present(pf_window w, const pf_rect& r) {
    native* n = find(w);
    if (!n || !n->client) return;
    QRect box(r.left, r.top, r.width(), r.height());
    if (box.isEmpty()) return;
    gather(n->due, box);
    due_ = true;
}

void qt_backend::painted(pf_window w) {
    if (native* n = find(w)) n->painted = true;
}

void client_painted(pf_window w) {
    if (g_qt) g_qt->painted(w);
}

void qt_backend::turn_done() {
    if (!due_) return;
    due_ = false;
    for (auto& [h, n] : natives_)
        if (!n->due.empty()) show_due(*n);
}

void qt_backend::show_due(native& n) {
    std::vector<QRect> boxes;
    boxes.swap(n.due);
    QWidget* client = n.client;
    if (!client) return;
    if (n.direct) {
        // A client not shown yet, or hidden, gets all its pixels when it is exposed.
        if (!client->isVisible() || !client->internalWinId() || show_on_x(n, boxes.data(), boxes.size())) return;
    }
    if (n.k != kind::dialog && show_directly(n, boxes)) return;
    for (const QRect& b : boxes) client->update(b);
}

// What the X server asks to see again of a client put on its own window.
bool qt_backend::show_exposed(pf_window w, const QRegion& region) {
    native* n = find(w);
    if (!n || !n->direct || !n->client) return false;
    std::vector<QRect> rects(region.begin(), region.end());
    return show_on_x(*n, rects.data(), rects.size());
}

bool qt_backend::show_on_x(native& n, const QRect* rects, size_t count) {
    const pf_win* win = pf_find(n.handle);
    // Two boxes that overlap go as one when it carries no more pixels than the two would:
    // fewer requests, fewer bytes (a car's box over the block it left, nearly the same box).
    std::vector<QRect>& sent = sending_;
    sent.clear();
    for (size_t i = 0; i < count; ++i) gather(sent, rects[i], true);
    // Smallest first: the requests gather in xcb's buffer until one no longer fits, which goes
    // out with them in one write, so a turn's boxes little beyond that buffer make one write.
    std::sort(sent.begin(), sent.end(), [](const QRect& a, const QRect& b) { return area(a) < area(b); });
    if (n.x && n.x->show(n.client, pf_framebuffer(n.handle), win ? win->background : PF_WHITE, sent.data(), sent.size()))
        return true;
    stop_direct(n);
    return false;
}

// The client went to another screen: scaled, Qt paints it.
void qt_backend::screen_changed(pf_window w) {
    native* n = find(w);
    if (n && n->direct && n->client && n->client->devicePixelRatio() != 1.0) stop_direct(*n);
}

// The client goes back to Qt's painting, which shows it whole again.
void qt_backend::stop_direct(native& n) {
    n.direct = false;
    n.x.reset();
    n.painted = false;
    leave_direct(n.client);
}

// Copies what changed inside boxes into the pixels Qt keeps of the client's window and sends
// that to the window system. Only when those pixels are the window's as it is now (painted by
// Qt since the client was shown or sized, exposed, unscaled, of the window's size, nothing of
// ours over the client): otherwise false, and nothing is done. Qt's own repaints still go through the client's paint event.
bool qt_backend::show_directly(native& n, const std::vector<QRect>& boxes) {
    QWidget* client = n.client;
    QWidget* top = client->window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    if (!n.painted || !client->isVisible() || !handle || !handle->isExposed() || !store || top->devicePixelRatio() != 1.0 ||
        store->size() != top->size() || has_child_widgets(client))
        return false;
    const pf_image* fb = pf_framebuffer(n.handle);
    const QImage* before = word_image(store->paintDevice());
    if (!fb || fb->w <= 0 || fb->h <= 0 || fb->px.size() < size_t(fb->w) * size_t(fb->h) || !before) return false;
    const QPoint at = client->mapTo(top, QPoint(0, 0));
    const QRect have = QRect(0, 0, fb->w, fb->h) & client->rect();
    if (!QRect(QPoint(0, 0), before->size()).contains(have.translated(at))) return false;

    std::vector<QRect> changed;
    for (const QRect& b : boxes) {
        // Beyond the framebuffer the window's background shows: Qt's paint draws it.
        const QRect inside = b & have;
        for (const QRect& beyond : QRegion(b) - QRegion(inside)) client->update(beyond);
        if (inside.isEmpty()) continue;
        const QRect c = changed_part(*fb, *before, at, inside);
        if (!c.isEmpty()) gather(changed, c);
    }
    if (changed.empty()) return true;

    QRegion region;
    for (const QRect& c : changed) region += c.translated(at);
    store->beginPaint(region);
    // The window system may hand over another buffer to paint in, with the same pixels.
    if (QImage* shown = word_image(store->paintDevice())) {
        for (const QRect& c : changed) copy_part(*fb, *shown, at, c);
    } else {
        QPainter painter(store->paintDevice());
        for (const QRect& c : changed) {
            const uint32_t* first = &fb->px[size_t(c.top()) * size_t(fb->w) + size_t(c.left())];
            const QImage part(reinterpret_cast<const uchar*>(first), c.width(), c.height(),
                              qsizetype(fb->w) * qsizetype(sizeof(uint32_t)), QImage::Format_RGB32);
            painter.drawImage(c.topLeft() + at, part);
        }
    }
    store->endPaint();
    store->flush(region, handle);
    return true;
}

}  // namespace tc_qt
