// The Qt backend's menus: the bar, its popups, the status line at the bar's end, the items' tips.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "platform/qt/qt_internal.h"

namespace tc_qt {

namespace {

// The item of a menu bar that must always be read whole (the status line): shown at the
// bar's right end, never folded into the bar's overflow menu. It takes the width its text
// needs, leaving the menu titles room for the overflow button only; where even that is too
// narrow the text is drawn in a smaller font, still whole. A click chooses the item.
class corner_item : public QWidget {
public:
    explicit corner_item(QMenuBar* bar) : QWidget(bar), bar_(bar) {
        // A status bar to assistive technology: its name is the text, and each new text is told.
        mark_access(this, access_kind::status, 0);
        setAttribute(Qt::WA_Hover);
    }

    void show_item(QAction* a) {
        action_ = a;
        QString t = a ? a->text() : QString();
        bool enabled = a && a->isEnabled();
        if (t == text_ && enabled == isEnabled()) return;
        text_ = t;
        setAccessibleName(t);
        setEnabled(enabled);
        updateGeometry();
        update();
        // The bar lays its items out again around the new width.
        QResizeEvent again(bar_->size(), bar_->size());
        QCoreApplication::sendEvent(bar_, &again);
    }
    const QString& text() const { return text_; }
    // The width the text needs in the bar's font.
    int natural_width() const { return fontMetrics().horizontalAdvance(text_) + 2 * margin(); }
    // The point size that fits the text into the width the bar gave.
    qreal drawn_point_size() const {
        QFont f = font();
        qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
        const int room = width() - 2 * margin();
        while (size > 4.0) {
            f.setPointSizeF(size);
            if (QFontMetrics(f).horizontalAdvance(text_) <= room) break;
            size -= 0.5;
        }
        return size;
    }

    QSize sizeHint() const override {
        int h = fontMetrics().height() + 4;
        int room = bar_->width() - 2 * fontMetrics().height();   // the overflow button's place
        return QSize(std::max(0, std::min(natural_width(), room)), h);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont f = font();
        f.setPointSizeF(drawn_point_size());
        p.setFont(f);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(rect().adjusted(margin(), 0, -margin(), 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   text_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && action_ && action_->isEnabled()) action_->trigger();
    }

private:
    int margin() const { return fontMetrics().averageCharWidth(); }
    QMenuBar* bar_;
    QPointer<QAction> action_;
    QString text_;
};

// The style of a bar with a corner item: the item's own place in the bar (the action stays
// there, enabled, for the game and the tests to find) takes no room and draws nothing.
class corner_style : public QProxyStyle {
public:
    static constexpr const char* property = "pf_corner_text";
    QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuBarItem && widget)
            if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt))
                if (!item->text.isEmpty() && item->text == widget->property(property).toString()) return QSize(0, 0);
        return QProxyStyle::sizeFromContents(type, opt, size, widget);
    }
};

}  // namespace

// --- menus -------------------------------------------------------------------------------

void qt_backend::menu_changed(pf_window w) {
    native* n = find(w);
    if (!n || n->k != kind::top || !n->frame) return;
    pf_menu m = pf_get_menu(w);
    auto* top = static_cast<QMainWindow*>(n->frame.data());
    if (n->bar_due) return;   // built as it is then, when the window is shown
    if (!n->bar) {
        if (!m) return;
        n->bar = new QMenuBar(top);
        n->bar->setNativeMenuBar(false);
        top->setMenuBar(n->bar);
    }
    sync_menu(n->bar, m, w);
}

// Makes `container` (the bar or a popup) show menu m. When only texts and states changed
// the actions are updated in place, so an open popup is not pulled from under the player.
void qt_backend::sync_menu(QWidget* container, pf_menu m, pf_window w) {
    // The text the bar's style leaves out, known before the bar lays its items out.
    if (qobject_cast<QMenuBar*>(container) && pf_menu_corner(m))
        container->setProperty(corner_style::property, qs(pf_menu_item_text(m, pf_menu_corner(m))));
    int count = pf_menu_count(m);
    QList<QAction*> acts = container->actions();
    bool same = acts.size() == count;
    for (int i = 0; same && i < count; ++i) {
        pf_menu_view v = pf_menu_at(m, i);
        QAction* a = acts[i];
        same = a->property("pf_kind").toInt() == v.kind &&
               (v.kind != PF_MENU_POPUP || a->property("pf_popup").toUInt() == v.popup);
    }
    if (!same) {
        for (QAction* a : acts) {
            container->removeAction(a);
            if (QMenu* sub = a->menu()) {
                sub->deleteLater();
            } else if (a->parent() == container) {
                a->deleteLater();
            }
        }
        for (int i = 0; i < count; ++i) container->addAction(make_action(container, pf_menu_at(m, i), w));
        acts = container->actions();
    }
    for (int i = 0; i < count && i < acts.size(); ++i) update_action(acts[i], pf_menu_at(m, i), w);
    if (auto* bar = qobject_cast<QMenuBar*>(container)) show_corner(bar, m);
}

// The bar's corner item: its action stays in the bar, where the bar's style gives it no
// room, and the corner widget shows it.
void qt_backend::show_corner(QMenuBar* bar, pf_menu m) {
    int id = pf_menu_corner(m);
    auto* corner = dynamic_cast<corner_item*>(bar->cornerWidget(Qt::TopRightCorner));
    if (!id && !corner) return;
    QAction* shown = nullptr;
    for (QAction* a : bar->actions())
        if (id && !a->menu() && !a->isSeparator() && a->property("pf_id").toInt() == id) shown = a;
    if (!corner) {
        static corner_style* style = new corner_style();   // lives as long as the process
        bar->setStyle(style);
        corner = new corner_item(bar);
        bar->setCornerWidget(corner, Qt::TopRightCorner);
    }
    corner->setVisible(shown != nullptr);
    corner->show_item(shown);
}

QAction* qt_backend::make_action(QWidget* container, const pf_menu_view& v, pf_window w) {
    QAction* a = nullptr;
    if (v.kind == PF_MENU_POPUP) {
        auto* sub = new QMenu(container);
        sub->setToolTipsVisible(true);
        sub->setProperty("pf_menu", uint(v.popup));
        pf_menu popup = v.popup;
        QObject::connect(sub, &QMenu::aboutToShow, sub, [this, sub, popup, w]() {
            // Popups show the states of the moment, as they are built when opened.
            if (pf_find(w)) sync_menu(sub, popup, w);
        });
        a = sub->menuAction();
        a->setProperty("pf_popup", uint(v.popup));
    } else {
        a = new QAction(container);
        if (v.kind == PF_MENU_SEPARATOR) {
            a->setSeparator(true);
        } else {
            int id = v.id;
            QObject::connect(a, &QAction::triggered, a, [a, w, id]() {
                pf_menu menu = pf_get_menu(w);
                if (!menu) return;
                unsigned state = pf_menu_item_state(menu, id);
                // The game owns the check marks: undo Qt's own toggling.
                a->setChecked((state & PF_ITEM_CHECKED) != 0);
                if (state & PF_ITEM_GRAYED) return;
                tell(PF_INPUT_MENU, w, id);
                pf_post_message(w, PF_COMMAND, uintptr_t(id), PF_NOTIFY_MENU);
            });
        }
    }
    a->setProperty("pf_kind", v.kind);
    a->setProperty("pf_id", v.id);
    return a;
}

void qt_backend::update_action(QAction* a, const pf_menu_view& v, pf_window w) {
    if (v.kind == PF_MENU_SEPARATOR) return;
    a->setProperty("pf_id", v.id);
    // Texts as they are: '&' marks the mnemonic and a tab starts the shortcut column.
    if (a->text() != qs(v.text)) a->setText(qs(v.text));
    if (v.kind == PF_MENU_ITEM && !v.tip.empty() && a->toolTip() != qs(v.tip)) a->setToolTip(qs(v.tip));
    a->setEnabled(!(v.state & PF_ITEM_GRAYED));
    if (v.kind == PF_MENU_POPUP) {
        if (QMenu* sub = a->menu()) {
            sub->setTitle(qs(v.text));
            sync_menu(sub, v.popup, w);
        }
        return;
    }
    bool checked = (v.state & PF_ITEM_CHECKED) != 0;
    if (checked) a->setCheckable(true);
    a->setChecked(checked);
    if (!checked) a->setCheckable(false);
}

}  // namespace tc_qt
