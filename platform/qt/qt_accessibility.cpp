// The Qt backend told to assistive technology: a window's table of cells (the map) with its
// names and focused cell, the status line as a status bar, the tool bar's role, the scroll
// window's squares as buttons, and the labels of dialog boxes. Nothing here draws.
#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace tc_qt {

namespace {

// Dynamic properties written by mark_access and read back by factory, which picks the interface
// class from the first and passes the window handle from the second.
const char* const kind_property = "tc_access";
const char* const handle_property = "tc_handle";

}  // namespace

// A widget with this property set to true is left out of the children that dialog_access reports.
const char* const decoration_property = "tc_decoration";

namespace {

// A part of a window that is no widget of its own and has no parts: a cell of a table, a
// square of the scroll window. Its role is fixed and nothing can change its text.
class leaf_interface : public QAccessibleInterface {
public:
    explicit leaf_interface(QAccessible::Role role) : role_(role) {}

    // There is no QObject behind a leaf, so Qt cannot find its interface through one. The owners
    // register leaves by hand and must delete them by hand as well.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return role_; }

private:
    QAccessible::Role role_;
};

// Cells and table refer to each other, so the cell methods that need the table's members are
// defined after map_table.
class map_table;

// One cell of a window's table: named by the game, at its place on the screen.
class map_cell : public leaf_interface, public QAccessibleTableCellInterface {
public:
    map_cell(map_table* t, int row, int column) : leaf_interface(QAccessible::Cell), table_(t), row_(row), column_(column) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    // The caller receives a bare void*, so the cast to the exact base class has to happen here:
    // with two base classes the two pointers may differ.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // The table has no selection; the current cell is reported through the focused state instead.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    int row() const { return row_; }
    int column() const { return column_; }

private:
    map_table* table_;
    int row_, column_;
};

// The client area of a window with a table of cells (platform/access.h); without one it is
// an ordinary client area.
class map_table : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    map_table(QWidget* w, pf_window handle) : QAccessibleWidget(w, QAccessible::Client), handle_(handle) {}
    // Cells keep a plain pointer to this table, so they must be gone before it is.
    ~map_table() override { drop_cells(); }

    pf_window handle() const { return handle_; }

    // The table of the moment; the cells made for another shape go.
    pf_grid grid() const {
        pf_grid g = pf_grid_of(handle_);
        // Cells are keyed by row * columns + column, so a new shape would give old keys another
        // meaning. A move of the focus alone leaves the shape, and therefore the cells, as they
        // are.
        if (g.rows != rows_ || g.columns != columns_) {
            // Reading the table is const for Qt, yet the cached cells may have to be replaced on
            // the way.
            const_cast<map_table*>(this)->drop_cells();
            rows_ = g.rows;
            columns_ = g.columns;
        }
        return g;
    }

    // Gives screen coordinates. With cells 16 wide, column 3 starts 48 to the right of the
    // widget's left edge. A cell beyond the present shape gets an empty rectangle.
    QRect cell_rect(int row, int column) const {
        pf_grid g = grid();
        QWidget* w = widget();
        if (!w || row >= g.rows || column >= g.columns) return QRect();
        QPoint at = w->mapToGlobal(QPoint(column * g.cell_w, row * g.cell_h));
        return QRect(at, QSize(g.cell_w, g.cell_h));
    }

    bool is_focus(int row, int column) const {
        pf_grid g = grid();
        return g.focus_row == row && g.focus_column == column;
    }
    // Whether the widget has the keyboard. The focus cell of the grid exists independently of
    // this, so map_cell::state needs both answers.
    bool has_keys() const { return widget() && widget()->hasFocus(); }

    // What was said last of the focused cell (a tool's result), until the cursor moves.
    QString news_of(int row, int column) const {
        return row == news_row_ && column == news_column_ ? news_ : QString();
    }
    // Ties the text to the cell that has the focus now, so news_of returns it for that cell and an
    // empty string for others.
    void tell(const QString& text) {
        pf_grid g = grid();
        news_ = text;
        news_row_ = g.focus_row;
        news_column_ = g.focus_column;
    }
    // Row and column -1 match no cell, so the old text can stay in news_ without being reported.
    void forget_news() { news_row_ = news_column_ = -1; }

    // Asked afresh at each call, because the same widget can gain or lose its grid during its
    // life.
    QAccessible::Role role() const override {
        return pf_has_grid(handle_) ? QAccessible::Table : QAccessible::Client;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && pf_has_grid(handle_)) return qs(pf_grid_title(handle_));
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        pf_grid g = grid();
        return g.rows * g.columns;
    }
    // Children are numbered row by row: with 10 columns, index 23 is row 2, column 3. The range
    // test also protects the division, since with 0 columns the product is 0 and no index passes.
    QAccessibleInterface* child(int index) const override {
        pf_grid g = grid();
        if (index < 0 || index >= g.rows * g.columns) return nullptr;
        return cellAt(index / g.columns, index % g.columns);
    }
    // Searches the cells made so far; a cell comes into being through cellAt, which enters it in
    // cells_.
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (const auto& [index, cell] : cells_)
            if (cell == c) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        pf_grid g = grid();
        QWidget* w = widget();
        // An empty table leaves here, before the cell sizes are used as divisors.
        if (!w || !g.rows) return nullptr;
        QPoint p = w->mapFromGlobal(QPoint(x, y));
        // Must come before the division, which rounds toward zero: x = -5 with cells 16 wide would
        // otherwise give column 0. Points past the right or bottom edge are turned away by cellAt.
        if (p.x() < 0 || p.y() < 0) return nullptr;
        return cellAt(p.y() / g.cell_h, p.x() / g.cell_w);
    }
    // Null when the grid reports a negative focus row; grid_focus_moved and announce both rely on
    // this to tell whether there is a current cell.
    QAccessibleInterface* focusChild() const override {
        pf_grid g = grid();
        return g.focus_row >= 0 ? cellAt(g.focus_row, g.focus_column) : nullptr;
    }
    // Giving it the keys brings its window forward too, as a press on the map does.
    void doAction(const QString& name) override {
        QWidget* w = widget();
        if (name != setFocusAction() || !w) return QAccessibleWidget::doAction(name);
        // The frame is activated before the widget takes the focus, and an already active one is
        // not activated again.
        if (!w->window()->isActiveWindow()) activate_frame(w->window());
        w->setFocus(Qt::OtherFocusReason);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The table interface is offered only while the window has a grid, in step with role.
        if (t == QAccessible::TableInterface && pf_has_grid(handle_))
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Makes a cell on first request and returns the same object from then on, so a large map costs
    // nothing until it is explored. Out-of-range positions give null.
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Must precede the lookup in cells_, because grid() may drop cells made for another shape.
        pf_grid g = grid();
        if (row < 0 || column < 0 || row >= g.rows || column >= g.columns) return nullptr;
        const int index = row * g.columns + column;
        auto it = cells_.find(index);
        if (it != cells_.end()) return it->second;
        auto* cell = new map_cell(const_cast<map_table*>(this), row, column);
        // Registration gives the cell an id in Qt's cache and hands it over to that cache;
        // drop_cells later deletes it through the same id.
        QAccessible::registerAccessibleInterface(cell);
        cells_[index] = cell;
        return cell;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return grid().columns; }
    int rowCount() const override { return grid().rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Deletes the cells through Qt's cache, so that no id is left pointing at a dead object, then
    // clears the map of its dangling pointers. The news goes too, as its row and column belonged
    // to the old shape.
    void drop_cells() {
        for (const auto& [index, cell] : cells_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
        cells_.clear();
        forget_news();
    }

    pf_window handle_;
    mutable int rows_ = 0, columns_ = 0;   // the shape the cells were made for
    // Holds the cells made so far by index, not the whole table. Mutable because Qt's const
    // queries fill it.
    mutable std::map<int, map_cell*> cells_;
    QString news_;
    int news_row_ = -1, news_column_ = -1;
};

bool map_cell::isValid() const { return table_ && table_->isValid(); }
QWindow* map_cell::window() const { return table_->window(); }
QAccessibleInterface* map_cell::parent() const { return table_; }
QAccessibleInterface* map_cell::table() const { return table_; }
QRect map_cell::rect() const { return table_->cell_rect(row_, column_); }

// The name is fetched from the grid at each request, so a changed cell needs no update here. The
// description carries the last announcement, if it was made for this cell.
QString map_cell::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return qs(pf_grid_cell_name(table_->handle(), row_, column_));
    if (t == QAccessible::Description) return table_->news_of(row_, column_);
    return QString();
}

QAccessible::State map_cell::state() const {
    QAccessible::State s;
    s.focusable = true;
    s.readOnly = true;
    // The grid's focus cell counts as focused only while the widget really has the keyboard;
    // otherwise two objects could claim the focus at once.
    s.focused = table_->has_keys() && table_->is_focus(row_, column_);
    s.active = s.focused;
    return s;
}

// One tip area of a window (a square of the scroll window): a button named by its tip;
// pressing it is a click at its centre.
class area_window;
class area_button : public leaf_interface, public QAccessibleActionInterface {
public:
    // Stores the index rather than the tip entry, so the text and rectangle follow the window's
    // present list of tips.
    area_button(area_window* w, int index) : leaf_interface(QAccessible::Button), owner_(w), index_(index) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override { return QAccessible::State(); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    area_window* owner_;
    int index_;
};

// Presents the window's tip areas as child buttons, made on demand and kept by index. Text,
// position and validity are read from the pf_win at each request.
class area_window : public QAccessibleWidget {
public:
    area_window(QWidget* w, pf_window handle) : QAccessibleWidget(w, QAccessible::Window), handle_(handle) {}
    // The buttons point back to this object and must not outlive it. Slots that were never asked
    // for are null and are skipped.
    ~area_window() override {
        for (area_button* b : buttons_)
            if (b) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(b));
    }

    pf_window handle() const { return handle_; }
    // The window is looked up anew each time, as it may be gone or have fewer tips than when the
    // button was made. The returned pointer is good only until the tips change.
    const pf_area_tip_entry* area(int index) const {
        const pf_win* win = pf_find(handle_);
        if (!win || index < 0 || index >= int(win->tips.size())) return nullptr;
        return &win->tips[size_t(index)];
    }
    QRect area_rect(int index) const {
        const pf_area_tip_entry* a = area(index);
        QWidget* w = widget();
        if (!a || !w) return QRect();
        return QRect(w->mapToGlobal(QPoint(a->area.left, a->area.top)), QSize(a->area.width(), a->area.height()));
    }

    int childCount() const override {
        const pf_win* win = pf_find(handle_);
        return win ? int(win->tips.size()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // The list grows just far enough: asking for child 4 first makes five slots, of which four
        // stay null until they are wanted.
        if (size_t(index) >= buttons_.size()) buttons_.resize(size_t(index) + 1, nullptr);
        if (!buttons_[size_t(index)]) {
            auto* b = new area_button(const_cast<area_window*>(this), index);
            QAccessible::registerAccessibleInterface(b);
            buttons_[size_t(index)] = b;
        }
        return buttons_[size_t(index)];
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i] == c) return int(i);
        return -1;
    }
    // Where areas overlap, the one with the lowest index wins; a point between areas gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0, n = childCount(); i < n; ++i)
            if (area_rect(i).contains(x, y)) return child(i);
        return nullptr;
    }

private:
    pf_window handle_;
    mutable std::vector<area_button*> buttons_;
};

// A button goes invalid when its index no longer has an area, even though the object itself stays
// in buttons_.
bool area_button::isValid() const { return owner_ && owner_->isValid() && owner_->area(index_); }
QWindow* area_button::window() const { return owner_->window(); }
QAccessibleInterface* area_button::parent() const { return owner_; }
QRect area_button::rect() const { return owner_->area_rect(index_); }

// The tip serves both as name and as help text; other kinds of text are empty.
QString area_button::text(QAccessible::Text t) const {
    const pf_area_tip_entry* a = owner_->area(index_);
    if (!a || (t != QAccessible::Name && t != QAccessible::Help)) return QString();
    return qs(a->tip);
}

void area_button::doAction(const QString& name) {
    const pf_area_tip_entry* a = owner_->area(index_);
    if (!a || name != pressAction()) return;
    // Client coordinates, as a mouse message carries them. A left edge of 10 and a width of 21
    // give x = 20, since the half is rounded down.
    const int x = a->area.left + a->area.width() / 2, y = a->area.top + a->area.height() / 2;
    pf_post_message(owner_->handle(), PF_LBUTTONDOWN, 0, pf_pack(x, y));
}

// The status line sits in the menu bar's corner, where the bar's own interface (which lists
// only its menus) does not show it: it is shown as the last child of the window instead.
QWidget* status_of(QWidget* frame) {
    if (!frame) return nullptr;
    // findChildren searches all levels below the frame, which is needed because the status line is
    // nested inside the menu bar's corner.
    for (QWidget* c : frame->findChildren<QWidget*>())
        if (c->property(kind_property).toInt() == int(access_kind::status)) return c;
    return nullptr;
}

// Reports the top-level window as its parent instead of the widget it sits in, to agree with
// top_frame, which lists it as a child.
class status_line : public QAccessibleWidget {
public:
    explicit status_line(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
};

class top_frame : public QAccessibleWidget {
public:
    explicit top_frame(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    // A window can be brought forward, which gives it the keys.
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& name) override {
        // A disabled window, such as one blocked by a modal dialog, is not brought forward.
        if (name == setFocusAction() && widget()->isEnabled()) activate_frame(widget());
    }
    // Counts the status line after the ordinary children: with three of those the count is 4 and
    // the status line is child 3. child and indexOfChild must keep to the same numbering.
    int childCount() const override { return QAccessibleWidget::childCount() + (status() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index == own && status()) return QAccessible::queryAccessibleInterface(status());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        QWidget* s = status();
        // Compares the widget behind the interface, and answers with the index that child uses for
        // the status line.
        if (s && c && c->object() == s) return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(c);
    }

private:
    QWidget* status() const {
        QWidget* s = status_of(widget());
        // A hidden status line is treated as absent, so it drops out of the count, the lookup and
        // the index together.
        return s && s->isVisible() ? s : nullptr;
    }
};

// A picture button: a button whose check mark is the game's (the tool bar's selected tool is
// pressed in). Pressing it is a click, so the game hears of it as of the mouse's.
class picture_access : public QAccessibleWidget {
public:
    explicit picture_access(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The cast is unchecked: access_kind::picture may be given only to widgets derived from
        // QAbstractButton.
        auto* b = static_cast<QAbstractButton*>(widget());
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        s.pressed = b->isDown();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        auto* b = static_cast<QAbstractButton*>(widget());
        if (name == pressAction()) {
            // click() runs the button's usual signals. A disabled button ignores the action, and
            // the return keeps the base class from handling it a second time.
            if (b->isEnabled()) b->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A dialog or the tool bar: its controls, without the panels and lines that only frame them.
class dialog_access : public QAccessibleWidget {
public:
    // One class serves dialogs and tool bars; the role passed in is what sets them apart.
    dialog_access(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    int childCount() const override { return int(controls().size()); }
    QAccessibleInterface* child(int index) const override {
        std::vector<QWidget*> c = controls();
        if (index < 0 || index >= int(c.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(c[size_t(index)]);
    }
    // Matches by widget, not by interface pointer, because controls() yields widgets.
    int indexOfChild(const QAccessibleInterface* child) const override {
        std::vector<QWidget*> c = controls();
        for (size_t i = 0; i < c.size(); ++i)
            if (child && child->object() == c[i]) return int(i);
        return -1;
    }

private:
    // Built anew for each query, so controls added or removed later are seen. Takes direct
    // children only, leaving out windows of their own, which Qt also lists as children, and marked
    // decoration.
    std::vector<QWidget*> controls() const {
        std::vector<QWidget*> out;
        for (QObject* o : widget()->children()) {
            if (!o->isWidgetType()) continue;
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() || w->property(decoration_property).toBool()) continue;
            out.push_back(w);
        }
        return out;
    }
};

// Qt calls this for objects of all sorts that need an interface. Null means not ours and leaves
// the object to Qt's other factories, so unmarked widgets keep their standard behaviour.
QAccessibleInterface* factory(const QString&, QObject* o) {
    if (!o || !o->isWidgetType()) return nullptr;
    const QVariant kind = o->property(kind_property);
    if (!kind.isValid()) return nullptr;
    auto* w = static_cast<QWidget*>(o);
    const pf_window handle = pf_window(o->property(handle_property).toUInt());
    switch (access_kind(kind.toInt())) {
    case access_kind::table: return new map_table(w, handle);
    case access_kind::status: return new status_line(w);
    case access_kind::frame: return new top_frame(w);
    case access_kind::tool_bar: return new dialog_access(w, QAccessible::ToolBar);
    case access_kind::dialog: return new dialog_access(w, QAccessible::Dialog);
    case access_kind::areas: return new area_window(w, handle);
    case access_kind::picture: return new picture_access(w);
    }
    return nullptr;
}

// The table interface of w's client area, made only while assistive technology listens.
map_table* table_of(QWidget* client) {
    if (!client || !QAccessible::isActive()) return nullptr;
    // The dynamic_cast gives null for a client area marked as something other than a table, and
    // the callers then do nothing.
    return dynamic_cast<map_table*>(QAccessible::queryAccessibleInterface(client));
}

}  // namespace

// Has to run before Qt first asks for the widget's interface: Qt caches the interface per object,
// so a later change of kind would not replace it.
void mark_access(QWidget* w, access_kind k, pf_window handle) {
    w->setProperty(kind_property, int(k));
    w->setProperty(handle_property, uint(handle));
}

// May be called repeatedly; the flag keeps the factory from being installed more than once.
void install_access() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

// Tells listeners to read the whole table again. Cells are not dropped here: grid() does that if
// the shape differs, and otherwise they stay valid and give their new names when asked.
void qt_backend::grid_changed(pf_window w) {
    native* n = find(w);
    map_table* t = n ? table_of(n->client) : nullptr;
    if (!t) return;
    t->forget_news();
    QAccessibleTableModelChangeEvent e(t, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&e);
}

void qt_backend::grid_focus_moved(pf_window w) {
    native* n = find(w);
    map_table* t = n ? table_of(n->client) : nullptr;
    if (!t) return;
    // Done before the keyboard test, so an old announcement is dropped even when the move itself
    // goes unreported.
    t->forget_news();
    // The cell is said as the keyboard enters it; without one the table itself has the keys.
    QAccessibleInterface* cell = t->focusChild();
    // Without the keyboard in this widget a focus event would pull the listener away from where
    // the user really is.
    if (!t->has_keys()) return;
    QAccessibleEvent e(cell ? cell : static_cast<QAccessibleInterface*>(t), QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}

void qt_backend::announce(pf_window w, const std::string& text) {
    native* n = find(w);
    map_table* t = n ? table_of(n->client) : nullptr;
    if (!t) return;
    QAccessibleInterface* cell = t->focusChild();
    // An announcement is attached to the focused cell, so without one there is nothing to say it
    // of.
    if (!cell) return;
    // Must be stored before the events go out, because a listener answers them by reading the
    // description back through news_of.
    t->tell(qs(text));
    // What the block is now, and the news: both are said of the cell the keyboard is on.
    QAccessibleEvent named(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent told(cell, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&told);
}

// An edit box, combo box or list box named after the static text just before it in the
// template, as a player reads the dialog.
void qt_backend::name_controls(native& n) {
    // Starts at 1 because a control is named after its predecessor, which the first one lacks.
    for (size_t i = 1; i < n.controls.size(); ++i) {
        const native::control& label = n.controls[i - 1];
        const native::control& c = n.controls[i];
        // Neighbours in this list need not be neighbours in the template, so the indices are
        // compared: a label at 4 names a control at 5, not one at 6.
        if (!c.widget || label.index + 1 != c.index) continue;
        auto* text = qobject_cast<QLabel*>(label.widget.data());
        const int kind = pf_control_at(n.handle, c.index).t.kind;
        // The cast leaves text null when the predecessor is no QLabel, or has no widget any more,
        // and the control keeps the name it has.
        if (!text || (kind != PF_CTL_EDIT && kind != PF_CTL_COMBO && kind != PF_CTL_LIST)) continue;
        const QString name = text->text().trimmed();
        // An unchanged name is not set again, so repeated calls do not send needless name changes
        // to assistive technology.
        if (c.widget->accessibleName() != name) c.widget->setAccessibleName(name);
    }
}

}  // namespace tc_qt
