// The Qt backend's dialogs: their native controls, kept in step with the game's, and their keys.
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <vector>

#include "platform/qt/qt_internal.h"

namespace tc_qt {

namespace {

// Static texts show '&' as a mnemonic underline in the game's templates; a label without a
// buddy would print it, so single ampersands go and doubled ones become one.
QString static_text(const std::string& s) {
    QString in = QString::fromStdString(s), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QLatin1Char('&')) {
            if (i + 1 < in.size() && in[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return out;
}

// A dialog: the framebuffer (grey, plus whatever the game draws) under native controls.
// It never closes or ends itself: Escape and the frame's close become Cancel, Return the
// default button, and the common code decides.
class dialog_window : public QDialog {
public:
    dialog_window(pf_window w, QWidget* parent, bool modeless, bool tool_bar)
        : QDialog(parent, (modeless ? Qt::Tool : Qt::Dialog) | small_frame), handle_(w) {
        mark_access(this, tool_bar ? access_kind::tool_bar : access_kind::dialog, w);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizeGripEnabled(false);
    }

protected:
    void paintEvent(QPaintEvent* e) override { paint_framebuffer(this, handle_, e->region()); }
    void mousePressEvent(QMouseEvent* e) override { post_press(handle_, e); }
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        tell(PF_INPUT_BUTTON, handle_, PF_ID_CANCEL);
        pf_post_message(handle_, PF_COMMAND, PF_ID_CANCEL, PF_NOTIFY_MENU);
    }
    void moveEvent(QMoveEvent* e) override {
        note_moved(handle_, this);
        QDialog::moveEvent(e);
    }

private:
    pf_window handle_;
};

// A button of the dialogs that shows a picture at its natural size, centred, and no text;
// drawn pressed in while the game says so (the tool bar's selected tool). A click leaves
// the keyboard where it was, as on a tool palette; the game may still give it the focus.
class picture_button : public QPushButton {
public:
    picture_button(const QPixmap& pm, QWidget* parent) : QPushButton(parent) {
        mark_access(this, access_kind::picture, 0);
        setIcon(QIcon(pm));
        setIconSize(pm.size());
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    // The picture covers most of the button, so a pressed one is drawn sunken over it: shaded,
    // dark above and left, light below and right.
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (!isChecked()) return;
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, QColor(0, 0, 0, 70));
        p.fillRect(QRect(r.left(), r.top(), r.width(), 2), QColor(64, 64, 64));
        p.fillRect(QRect(r.left(), r.top(), 2, r.height()), QColor(64, 64, 64));
        p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), QColor(255, 255, 255));
        p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), QColor(255, 255, 255));
    }
};

void dialog_window::keyPressEvent(QKeyEvent* e) {
    if (g_qt) g_qt->dialog_key(handle_, e);
}

}  // namespace

void qt_backend::control_changed(pf_window dlg, int id) {
    native* n = find(dlg);
    if (!n) return;
    refresh_control(*n, id);
    name_controls(*n);
    if (pf_focus_item(dlg) == id) apply_focus(*n);
}

void qt_backend::dialog_opened(pf_window) {}
void qt_backend::dialog_closed(pf_window, int) {}

void qt_backend::dialog_key(pf_window dlg, QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        tell(PF_INPUT_BUTTON, dlg, PF_ID_CANCEL);
        pf_post_message(dlg, PF_COMMAND, PF_ID_CANCEL, PF_NOTIFY_MENU);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        tell(PF_INPUT_BUTTON, dlg, pf_default_button(dlg));
        pf_press_item(dlg, pf_default_button(dlg));
        return;
    }
    if (!post_key(dlg, e)) e->ignore();
}

void qt_backend::make_dialog(native& n, const pf_win& win, QWidget* owner) {
    n.k = kind::dialog;
    // A modeless window of picture buttons is a tool bar to assistive technology.
    bool pictures = false;
    for (int i = 0, count = pf_control_count(win.handle); i < count; ++i)
        pictures = pictures || pf_control_at(win.handle, i).t.kind == PF_CTL_PICTURE_BUTTON;
    auto* d = new dialog_window(win.handle, owner, !win.modal, pictures && !win.modal);
    n.frame = d;
    n.client = d;
    n.fixed_pointer = true;
    d->setFixedSize(std::max(win.client_w, 1), std::max(win.client_h, 1));
    d->move(dialog_position(win));
    pf_window dlg = win.handle;
    std::vector<QWidget*> under;   // panels and lines stay below the controls they frame
    for (int i = 0, count = pf_control_count(dlg); i < count; ++i) {
        pf_control_view v = pf_control_at(dlg, i);
        QWidget* c = make_control(d, dlg, v);
        if (!c) continue;
        c->setGeometry(pf_du_x(v.t.x), pf_du_y(v.t.y), pf_du_x(v.t.w), pf_du_y(v.t.h));
        if (v.t.kind == PF_CTL_PANEL || v.t.kind == PF_CTL_VLINE || v.t.kind == PF_CTL_HLINE) under.push_back(c);
        n.controls.push_back(native::control{v.t.id, i, c});
    }
    for (auto it = under.rbegin(); it != under.rend(); ++it) (*it)->lower();
    for (auto& c : n.controls) refresh_widget(pf_control_at(dlg, c.index), c.widget);
    name_controls(n);
}

// Where a dialog's frame goes. A modal one is where the common code put it. A modeless one
// stands at its template's offset from the owner's client area; the common code counts a
// border, caption and menu bar of fixed sizes around that area, but the real window's
// differ (a maximized one has no border, a window manager has its own caption), so the
// offset is taken from where the owner's client area really is on the screen.
QPoint qt_backend::dialog_position(const pf_win& win) {
    QPoint at(win.outer.left, win.outer.top);
    const pf_dialog_template* t = pf_dialog_resource(win.resource);
    native* o = find(win.owner);
    if (win.modal || !t || !o || !o->client) return at;
    at = o->client->mapToGlobal(QPoint(pf_du_x(t->x), pf_du_y(t->y)));
    // The common state's rectangle follows, keeping its size.
    if (pf_win* w = pf_find(win.handle))
        w->outer = pf_rect{at.x(), at.y(), at.x() + w->outer.width(), at.y() + w->outer.height()};
    return at;
}

// A picture button's picture, made into a pixmap the first time and kept: the decoded pixels
// go (the about box's title is a quarter of a megabyte), and a dialog opened again shows the
// same pixmap, which Qt's pixmap cache already holds for the button's icon (a new pixmap each
// time would stay there beside the old ones until the cache lets them go).
QPixmap qt_backend::button_picture(int resource) {
    auto it = button_pictures_.find(resource);
    if (it != button_pictures_.end()) return it->second;
    QPixmap pm;
    if (pf_picture p = pf_load_picture(resource)) {
        if (const pf_image* img = pf_picture_image(p)) pm = to_pixmap(*img);
        pf_delete_picture(p);
        pf_forget_picture(resource);
    }
    if (!pm.isNull()) button_pictures_.emplace(resource, pm);
    return pm;
}

QWidget* qt_backend::make_control(QDialog* d, pf_window dlg, const pf_control_view& v) {
    int id = v.t.id;
    switch (v.t.kind) {
    case PF_CTL_TEXT: {
        auto* l = new QLabel(d);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        Qt::Alignment a = Qt::AlignLeft;
        if (v.t.style & PF_ALIGN_RIGHT) a = Qt::AlignRight;
        if (v.t.style & PF_ALIGN_CENTER) a = Qt::AlignHCenter;
        l->setAlignment(a | Qt::AlignTop);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    }
    case PF_CTL_BUTTON:
    case PF_CTL_DEFAULT_BUTTON: {
        auto* b = new QPushButton(d);
        b->setAutoDefault(false);
        if (v.t.kind == PF_CTL_DEFAULT_BUTTON) b->setDefault(true);
        QObject::connect(b, &QPushButton::clicked, b, [dlg, id]() {
            tell(PF_INPUT_BUTTON, dlg, id);
            pf_press_item(dlg, id);
        });
        activate_on_press(b, d);
        return b;
    }
    case PF_CTL_PICTURE_BUTTON: {
        auto* b = new picture_button(button_picture(id + 1000), d);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, b, [b, dlg, id]() {
            // Pressed in or raised as the game says, not as the click toggled it.
            {
                QSignalBlocker block(b);
                b->setChecked(pf_item_pressed(dlg, id));
            }
            tell(PF_INPUT_BUTTON, dlg, id);
            pf_press_item(dlg, id);
        });
        return b;
    }
    case PF_CTL_PANEL: {
        auto* f = new QFrame(d);
        f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        f->setProperty(decoration_property, true);
        // The game draws inside some panels on the framebuffer: the panel only frames it.
        f->setAutoFillBackground(false);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        return f;
    }
    case PF_CTL_VLINE:
    case PF_CTL_HLINE: {
        auto* f = new QFrame(d);
        f->setFrameStyle((v.t.kind == PF_CTL_VLINE ? QFrame::VLine : QFrame::HLine) | QFrame::Sunken);
        f->setProperty(decoration_property, true);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        return f;
    }
    case PF_CTL_EDIT: {
        auto* e = new QLineEdit(d);
        QObject::connect(e, &QLineEdit::textEdited, e, [dlg, id](const QString& text) {
            tell(PF_INPUT_TYPED, dlg, id, 0, 0, 0, text.toStdString());
            pf_core_item_typed(dlg, id, text.toStdString());
            pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_EDITCHANGE);
        });
        return e;
    }
    case PF_CTL_COMBO: {
        auto* c = new QComboBox(d);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [dlg, id](const QString& text) {
            tell(PF_INPUT_TYPED, dlg, id, 0, 0, 0, text.toStdString());
            pf_core_item_typed(dlg, id, text.toStdString());
            pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_EDITCHANGE);
        });
        QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [c, dlg, id](int index) {
            // The box takes the item's text and its selection.
            tell(PF_INPUT_TYPED, dlg, id, 0, 0, 0, c->itemText(index).toStdString());
            tell(PF_INPUT_SELECTED, dlg, id, index, 0, 0, c->itemText(index).toStdString());
            pf_core_item_typed(dlg, id, c->itemText(index).toStdString());
            pf_core_item_selected(dlg, id, index);
            pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_SELCHANGE);
        });
        return c;
    }
    case PF_CTL_LIST: {
        auto* l = new QListWidget(d);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        bool notify = (v.t.style & PF_LIST_NOTIFY) != 0;
        QObject::connect(l, &QListWidget::currentRowChanged, l, [l, dlg, id, notify](int row) {
            if (row >= 0) tell(PF_INPUT_SELECTED, dlg, id, row, 0, 0, l->item(row)->text().toStdString());
            pf_core_item_selected(dlg, id, row);
            if (notify) pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_SELCHANGE);
        });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [dlg, id, notify](QListWidgetItem* item) {
            if (item) tell(PF_INPUT_DBLCLICK, dlg, id, 0, 0, 0, item->text().toStdString());
            if (notify) pf_post_message(dlg, PF_COMMAND, uintptr_t(id), PF_NOTIFY_DBLCLK);
        });
        return l;
    }
    case PF_CTL_TEXTBOX: {
        auto* t = new QPlainTextEdit(d);
        t->setReadOnly(true);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setStyleHint(QFont::Monospace);
        fixed.setFixedPitch(true);
        t->setFont(fixed);
        t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return t;
    }
    }
    return nullptr;
}

// A press on a text button of a modeless window makes that window the active one, so the
// keys go to it until the player presses another window.
void qt_backend::activate_on_press(QPushButton* b, QDialog* d) {
    QObject::connect(b, &QPushButton::pressed, b, [d]() {
        if (!d->isModal() && !d->isActiveWindow()) activate_frame(d);
    });
}

// Brings one native control up to date with the common state, without echoing signals.
void qt_backend::refresh_widget(const pf_control_view& v, QWidget* c) {
    if (!c) return;
    QSignalBlocker block(c);
    if (c->toolTip() != qs(v.tip)) c->setToolTip(qs(v.tip));
    // A control that shows no text (a picture button) is named by the name the game gave it,
    // or else by its tip (the tool bar's: the tool and its price).
    if (v.text.empty()) {
        QString name = qs(v.name.empty() ? v.tip : v.name);
        if (c->accessibleName() != name) c->setAccessibleName(name);
    }
    QStringList items;
    for (const std::string& s : v.items) items << qs(s);
    switch (v.t.kind) {
    case PF_CTL_TEXT: static_cast<QLabel*>(c)->setText(static_text(v.text)); break;
    case PF_CTL_BUTTON:
    case PF_CTL_DEFAULT_BUTTON: static_cast<QPushButton*>(c)->setText(qs(v.text)); break;
    case PF_CTL_PICTURE_BUTTON: static_cast<QPushButton*>(c)->setChecked(v.pressed); break;
    case PF_CTL_PANEL:
    case PF_CTL_VLINE:
    case PF_CTL_HLINE: break;
    case PF_CTL_EDIT: {
        auto* e = static_cast<QLineEdit*>(c);
        if (e->text() != qs(v.text)) e->setText(qs(v.text));
        break;
    }
    case PF_CTL_COMBO: {
        auto* cb = static_cast<QComboBox*>(c);
        QSignalBlocker block_edit(cb->lineEdit());
        QStringList now;
        for (int i = 0; i < cb->count(); ++i) now << cb->itemText(i);
        if (now != items) {
            cb->clear();
            cb->addItems(items);
        }
        if (cb->currentText() != qs(v.text)) cb->setEditText(qs(v.text));
        break;
    }
    case PF_CTL_LIST: {
        auto* l = static_cast<QListWidget*>(c);
        QStringList now;
        for (int i = 0; i < l->count(); ++i) now << l->item(i)->text();
        if (now != items) {
            l->clear();
            l->addItems(items);
        }
        if (v.selection >= 0 && v.selection < l->count()) {
            l->setCurrentRow(v.selection);
        } else {
            l->clearSelection();
            l->setCurrentRow(-1);
        }
        break;
    }
    case PF_CTL_TEXTBOX: {
        auto* t = static_cast<QPlainTextEdit*>(c);
        if (t->toPlainText() != qs(v.text)) t->setPlainText(qs(v.text));
        break;
    }
    }
}

void qt_backend::refresh_control(native& n, int id) {
    for (auto& c : n.controls)
        if (c.id == id) refresh_widget(pf_control_at(n.handle, c.index), c.widget);
}

// Gives Qt's keyboard focus to the game's focus item.
void qt_backend::apply_focus(native& n) {
    if (n.k != kind::dialog) return;
    int want = pf_focus_item(n.handle);
    if (!want) return;
    for (auto& c : n.controls)
        if (c.id == want && c.widget) {
            if (!c.widget->hasFocus()) c.widget->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void qt_backend::note_focus(QWidget* now) {
    if (!now) return;
    for (auto& [h, n] : natives_) {
        if (n->k != kind::dialog) continue;
        for (auto& c : n->controls)
            if (c.widget && c.id > 0 && (c.widget == now || c.widget->isAncestorOf(now))) {
                if (pf_win* win = pf_find(h)) win->focus = c.id;
                return;
            }
    }
}

}  // namespace tc_qt
