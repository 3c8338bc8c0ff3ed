// The classic filter tabs' shared controls.
#include "screens/maps/filters/filter_controls.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/maps/filters/filter_tab_rules.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_form_style.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroFuture>
#include <QAccessible>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace maps {

// ---- ChipFlowLayout ----

ChipFlowLayout::ChipFlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_spacing(spacing) {
    // The layout's margins are zero because arrange() never reads them: it starts at the
    // rectangle's own corner and wraps at its full width. Margins set here would not move the
    // chips.
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves the stored items to its subclass, so they are deleted here. takeAt(0) shortens
// the list each time and returns null once it is empty, which ends the loop. Deleting a widget's
// layout item does not delete the widget, which belongs to its parent.
ChipFlowLayout::~ChipFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

// Takes ownership of the item; it stays in the list until takeAt() hands it back to a caller or
// the destructor deletes it.
void ChipFlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

// Qt walks a layout by raising the index until it gets null, so an index out of range must give
// null and not assert.
QLayoutItem* ChipFlowLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* ChipFlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// Runs the same pass as setGeometry() without moving anything, so the height promised for a width
// is the height the rows then take.
int ChipFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize ChipFlowLayout::sizeHint() const { return minimumSize(); }

// The largest width and the largest height among single items, not the size of a row: items of
// 120x32 and 80x40 give 120x40. The layout can thus shrink to its widest chip, and the height for
// several rows comes from heightForWidth().
QSize ChipFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

void ChipFlowLayout::setGeometry(const QRect& rect) {
    // The base class stores the rectangle, so that geometry() reports it; the items are placed
    // afterwards.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Walks the items once, keeping the offset in the row, the row's top and its tallest item, and
// returns the total height. With a width of 200, a spacing of 8 and three chips of 80x32, the
// first two start at 0 and 88. The third would end at 176 + 80 = 256, so it starts a new row at y
// = 40 and the result is 72. No items give 0.
int ChipFlowLayout::arrange(const QRect& rect, bool apply) const {
    const bool rtl = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        // Hidden widgets count as empty: they take neither room nor a gap, so the following chips
        // close up.
        if (item->isEmpty()) {
            continue;
        }
        // An item wider than the row is cut to the row's width, so it cannot stick out of the
        // widget.
        const QSize hint = item->sizeHint().boundedTo(QSize(rect.width(), QWIDGETSIZE_MAX));
        // The test x > 0 keeps the first item of a row where it is; a new row is opened only after
        // something was placed in the current one, so no empty row can appear.
        if (x > 0 && x + hint.width() > rect.width()) {
            x = 0;
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (apply) {
            // In a right-to-left layout the offset counts from the right edge. QRect::right() is
            // the last pixel inside, hence the + 1: in a rectangle from 0 with width 200, the
            // first chip of width 80 gets 199 + 1 - 0 - 80 = 120 and ends flush with the edge.
            const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.x() + x;
            item->setGeometry(QRect(QPoint(left, rect.y() + y), hint));
        }
        x += hint.width() + m_spacing;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight;
}

// ---- filter_kit ----

namespace filter_kit {

QLabel* icon(const QString& name, QWidget* parent, int size) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // Drawn again in the new theme's colour when the theme changes.
    const auto paint = [label, name, size] {
        label->setPixmap(app_icons::icon(name, page_text::color(page_text::Role::secondary), size).pixmap(size, size));
    };
    paint();
    // The label is the connection's context, so the repainting stops when the label is destroyed.
    // The lambda holds copies of the name and size because it runs long after this function has
    // returned.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, paint, Qt::QueuedConnection);
    label->setFixedSize(size, size);
    // The picture is decoration: the text beside it carries the meaning, so it gets no accessible
    // name.
    label->setAccessibleName(QString());
    return label;
}

QHBoxLayout* heading(const QString& iconName, const QString& title, QWidget* parent, QLayout* into) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!iconName.isEmpty()) {
        row->addWidget(icon(iconName, parent));
    }
    // The title takes the stretch, so whatever a caller adds to the returned row, such as the
    // "Clear" button, lands at the far end.
    row->addWidget(page_text::label(title, page_text::Role::strong, parent), 1);
    // Only a box layout can take the row here. With any other layout, or null, the row is returned
    // without a place and the caller must add it somewhere.
    if (auto* box = qobject_cast<QBoxLayout*>(into)) {
        box->addLayout(row);
    }
    return row;
}

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain QWidget paints its palette's Window colour only with this flag; without it the line
    // would be invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, design::palette().divider);
    line->setPalette(palette);
    return line;
}

// Builds the label and the field in a box of their own and returns the field, not the box. With a
// null `into` the box is only a child of `parent`, and the caller reaches it as the field's parent
// widget. No signal of the field is connected here, so the caller listens to the edits itself.
QLineEdit* numberField(const QString& label, const QString& allowed, const QString& iconName, QWidget* parent,
                       QLayout* into) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(page_text::label(label, page_text::Role::label, box));
    auto* edit = new QLineEdit(box);
    edit->setObjectName(label);
    edit->setAccessibleName(label);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The star repeats only the last element of the expression, so `allowed` must be a single
    // character or class: "[0-9]" becomes "[0-9]*" and accepts "2024" as well as an empty field,
    // while "ab" would become "ab*". The validator limits the characters, not the form of the
    // number, so the text still has to be parsed with care.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed + QStringLiteral("*")), edit));
    if (!iconName.isEmpty()) {
        QAction* icon = edit->addAction(QIcon(), QLineEdit::LeadingPosition);
        const auto paint = [icon, iconName] {
            icon->setIcon(app_icons::icon(iconName, page_text::color(page_text::Role::secondary), 18));
        };
        paint();
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, icon, paint, Qt::QueuedConnection);
    }
    edit->setMinimumHeight(38);
    column->addWidget(edit);
    if (into != nullptr) {
        into->addWidget(box);
    }
    return edit;
}

}  // namespace filter_kit

// ---- FilterRangeSlider ----

namespace {
// At 42 pixels down, the track's line has 18 pixels between it and the 24-pixel value bubble
// painted at the top. With another 18 below, the widget is 60 pixels high; the fixed height and
// sizeHint() both use this sum and must change together.
constexpr double kRangeTrackY = 42;
}  // namespace

FilterRangeSlider::FilterRangeSlider(const QString& name, double bound, int divisions,
                                     std::function<QString(bool startEnd)> label, Moved onMoved, QWidget* parent)
    : RangeSlider(name, bound, divisions, Geometry{kRangeTrackY, 16, 15}, parent),
      m_label(std::move(label)),
      m_onMoved(std::move(onMoved)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(kRangeTrackY) + 18);
}

QSize FilterRangeSlider::sizeHint() const { return {240, static_cast<int>(kRangeTrackY) + 18}; }

void FilterRangeSlider::setValues(double start, double end) {
    setEnds(start, end);
    // The description is built from the owner's label function, not from the numbers passed in, so
    // the owner should have its new values in place before it calls setValues().
    describe();
}

void FilterRangeSlider::describe() { setAccessibleDescription(valueLabel(true) + QStringLiteral(" – ") + valueLabel(false)); }

void FilterRangeSlider::moved() {
    // The owner hears of the move first. The labels come from the owner, so describing the slider
    // before this call could announce the value from before the move.
    if (m_onMoved) {
        m_onMoved(start(), end());
    }
    describe();
}

void FilterRangeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The slider is painted first so that the bubble lies on top of it.
    paintSlider(painter);
    if (!showsLabels()) {
        return;
    }
    // The value label over the moving thumb, kept inside the widget.
    const KivoPalette& palette = design::palette();
    const QFont font = design::font(design::theme().text.labelMedium.withWeight(700));
    painter.setFont(font);
    const QString text = valueLabel(startActive());
    const double w = QFontMetricsF(font).horizontalAdvance(text) + 16;
    const double centre = xOf(startActive() ? start() : end());
    // Centres the bubble on the thumb and then pushes it inside. In a widget 240 wide with a
    // bubble of 60, a thumb at 10 gives -20, moved to 0, and one at 235 gives 205, moved to 180.
    // The inner max keeps the upper limit from going below 0 when the text is wider than the
    // widget, since std::clamp needs ordered limits.
    const double left = std::clamp(centre - w / 2, 0.0, std::max(0.0, width() - w));
    const QRectF bubble(left, 0, w, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.primary);
    painter.drawRoundedRect(bubble, 12, 12);
    painter.setPen(palette.onPrimary);
    painter.drawText(bubble, Qt::AlignCenter, text);
}

// ---- FiltersMultiSelectChips ----

FiltersMultiSelectChips::FiltersMultiSelectChips(const QString& title, const QString& iconName, QStringList options,
                                                 QStringList selected, std::function<void(QStringList)> onChanged,
                                                 QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_selected(std::move(selected)),
      m_onChanged(std::move(onChanged)) {
    setObjectName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QHBoxLayout* head = filter_kit::heading(iconName, title, this, column);
    m_clear = new KivoTextButton(QStringLiteral("Clear"), this);
    m_clear->setAccessibleName(QStringLiteral("Clear ") + title);
    // Reports an empty selection and changes nothing here; the chips and this button follow when
    // the owner answers with setSelected().
    connect(m_clear, &TapControl::tapped, this, [this] {
        if (m_onChanged) {
            m_onChanged({});
        }
    });
    head->addWidget(m_clear);
    if (m_options.isEmpty()) {
        column->addWidget(page_text::label(QStringLiteral("No options available"), page_text::Role::small, this));
    } else {
        auto* chips = new QWidget(this);
        auto* flow = new ChipFlowLayout(chips);
        for (const QString& option : std::as_const(m_options)) {
            auto* chip = new SelectChip(option, false, chips);
            chip->setCheckMark(true);
            // The option is copied into the lambda, but the selection is read at the time of the
            // tap, so the toggle starts from the latest setSelected() and not from the selection
            // at construction.
            connect(chip, &TapControl::tapped, this, [this, option] {
                if (m_onChanged) {
                    m_onChanged(filter_rules::toggleChip(m_selected, option));
                }
            });
            flow->addWidget(chip);
            m_chips.append(chip);
        }
        column->addWidget(chips);
    }
    // The chips were created unselected; this marks those of the initial selection. It must follow
    // their creation.
    show();
}

// Does not call the change callback, so an owner can call it from inside that callback without
// starting a loop.
void FiltersMultiSelectChips::setSelected(QStringList selected) {
    m_selected = std::move(selected);
    show();
}

// Hides QWidget::show() within this class: it brings the button and the chips in line with the
// selection and does not make the group visible. "Clear" depends on the selection alone, so a
// selection can be removed even when there are no options and therefore no chips.
void FiltersMultiSelectChips::show() {
    m_clear->setVisible(!m_selected.isEmpty());
    for (SelectChip* chip : std::as_const(m_chips)) {
        chip->setSelected(filter_rules::chipSelected(m_selected, chip->label()));
    }
}

// ---- SingleSelectChips ----

SingleSelectChips::SingleSelectChips(const QString& title, const QString& iconName, QStringList options,
                                     std::optional<QString> value,
                                     std::function<void(std::optional<QString>)> onChanged, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_onChanged(std::move(onChanged)) {
    setObjectName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    (void)filter_kit::heading(iconName, title, this, column);
    auto* chips = new QWidget(this);
    auto* flow = new ChipFlowLayout(chips);
    for (const QString& option : std::as_const(m_options)) {
        auto* chip = new SelectChip(option, false, chips);
        connect(chip, &TapControl::tapped, this, [this, option] {
            if (m_onChanged) {
                // Reports the outcome of the tap without storing it; the chips keep showing the
                // old value until the owner calls setValue().
                m_onChanged(filter_rules::toggleSingle(m_value, option));
            }
        });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);
    // Comes last because setValue() marks the chips that already exist; called earlier, it would
    // leave the initial choice unmarked.
    setValue(std::move(value));
}

void SingleSelectChips::setValue(std::optional<QString> value) {
    m_value = std::move(value);
    for (SelectChip* chip : std::as_const(m_chips)) {
        // An empty optional equals no label, so without a value every chip is off. The comparison
        // is case-sensitive, unlike the one of the multi-select chips.
        chip->setSelected(m_value == chip->label());
    }
}

// ---- OptionPickerSheet ----

OptionPickerSheet::OptionPickerSheet(const QString& title, QStringList options,
                                     std::function<void(std::optional<QString>)> onDone, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_onDone(std::move(onDone)) {
    setObjectName(QStringLiteral("OptionPickerSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(12);
    // The grab handle: a strip the pointer drags to make the sheet taller or shorter.
    m_handle = new QWidget(this);
    m_handle->setObjectName(QStringLiteral("option_picker_handle"));
    m_handle->setFixedHeight(20);
    m_handle->setCursor(Qt::SizeVerCursor);
    // The handle is a plain widget, so eventFilter() does both its painting and its dragging.
    m_handle->installEventFilter(this);
    column->addWidget(m_handle);
    auto* head = new QHBoxLayout();
    head->addWidget(page_text::label(filter_rules::pickerTitle(title), page_text::Role::title, this), 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Close"), 36, 20, this);
    // Reports "no choice". The sheet is not closed here: that is up to the callback, which
    // openPicker() supplies.
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onDone) {
            m_onDone(std::nullopt);
        }
    });
    head->addWidget(close);
    column->addLayout(head);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(filter_rules::pickerHint(title));
    m_search->setAccessibleName(filter_rules::pickerHint(title));
    m_search->addAction(app_icons::icon(QStringLiteral("search"), page_text::color(page_text::Role::secondary), 18),
                        QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    // The rounded liquid input border: a 1-pixel side at radius 18, in the focused colour while typing.
    const auto border = [search = m_search] {
        const GlassInputDecoration look = glassInputDecoration(design::theme().scheme, 1.0);
        search->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; border: %2px solid %3; border-radius: %4px; "
                           "padding: 10px 14px; } QLineEdit:focus { border-color: %5; }")
                .arg(design::palette().surfaceInset.name(QColor::HexArgb))
                .arg(look.enabledBorder.width)
                .arg(look.enabledBorder.side.name(QColor::HexArgb))
                .arg(look.enabledBorder.radius)
                .arg(look.focusedBorder.side.name(QColor::HexArgb)));
    };
    border();
    connect(&DesignContext::instance(), &DesignContext::changed, m_search, border, Qt::QueuedConnection);
    column->addWidget(m_search);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(filter_rules::pickerTitle(title));
    // Lets the view measure one row instead of all of them, which matters for long lists; every
    // row must therefore have the same height.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_list, 1);
    m_noMatches = page_text::label(QStringLiteral("No matches"), page_text::Role::secondary, this);
    m_noMatches->setAlignment(Qt::AlignCenter);
    // The same stretch as the list. setQuery() shows exactly one of the two, so the message fills
    // the space the list leaves.
    column->addWidget(m_noMatches, 1);
    connect(m_search, &QLineEdit::textChanged, this, &OptionPickerSheet::setQuery);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (m_onDone && item != nullptr) {
            m_onDone(item->text());
        }
    });
    // Passes a click on as an activation, so one click chooses a row even in styles that activate
    // on a double click.
    connect(m_list, &QListWidget::itemClicked, m_list, &QListWidget::itemActivated);
    // Fills the list for the first time. It needs both the list and the "No matches" label, so it
    // stays after their creation.
    setQuery({});
}

// Also switches dragging on: until a height above 0 is known, a press on the handle starts no
// drag, as there is nothing to measure the limits against.
void OptionPickerSheet::setWindowHeight(int windowHeight) {
    m_windowHeight = windowHeight;
    setFixedHeight(filter_rules::pickerOpenHeight(windowHeight));
}

bool OptionPickerSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_handle) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(m_handle);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(page_text::color(page_text::Role::small));
            // A bar of 40x4 in the middle of the 20-pixel strip: 8 pixels above and 8 below. In a
            // handle 300 wide it runs from 130 to 170.
            painter.drawRoundedRect(QRectF(m_handle->width() / 2.0 - 20, 8, 40, 4), 2, 2);
            // The event ends here, so the widget's own paint handler does not run after the bar is
            // drawn.
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_dragging = mouse->button() == Qt::LeftButton && m_windowHeight > 0;
            // Global coordinates, because the handle itself moves when the sheet changes height; a
            // position relative to the handle would shift under a resting pointer.
            m_dragStartY = qRound(mouse->globalPosition().y());
            m_dragStartHeight = height();
            return m_dragging;
        }
        case QEvent::MouseMove: {
            if (!m_dragging) {
                return false;
            }
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is the whole way since the press, applied to the height at the press,
            // so rounding does not add up over many moves. A press at y = 300 and a pointer now at
            // 260 give -40, a move upwards.
            setFixedHeight(filter_rules::pickerDraggedHeight(m_windowHeight, m_dragStartHeight,
                                                             qRound(mouse->globalPosition().y()) - m_dragStartY));
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            return true;
        default:
            return false;
    }
}

// Builds the rows anew from the full option list, not from the rows now shown, so deleting
// characters brings options back. The previous rows and any current row are gone afterwards.
void OptionPickerSheet::setQuery(const QString& query) {
    const QStringList matches = filter_rules::pickerMatches(m_options, query);
    m_list->clear();
    m_list->addItems(matches);
    m_list->setVisible(!matches.isEmpty());
    m_noMatches->setVisible(matches.isEmpty());
}

// Reads the rows themselves, so it reflects the last query.
QStringList OptionPickerSheet::shown() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i) {
        out.append(m_list->item(i)->text());
    }
    return out;
}

void OptionPickerSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Puts the cursor into the search field whenever the picker is shown, so typing filters at
    // once without a click.
    m_search->setFocus(Qt::OtherFocusReason);
}

// ---- SearchableSelectTile ----

SearchableSelectTile::SearchableSelectTile(const QString& title, const QString& iconName, std::optional<QString> value,
                                           QStringList options, std::function<void(std::optional<QString>)> onChanged,
                                           QWidget* parent)
    : QWidget(parent),
      m_title(title),
      m_iconName(iconName),
      m_value(std::move(value)),
      m_options(std::move(options)),
      m_onChanged(std::move(onChanged)) {
    setObjectName(title);
    // Lets the tile be reached with Tab as well as by a click; without focus keyPressEvent() would
    // never open the picker.
    setFocusPolicy(Qt::StrongFocus);
    accessibility::setRole(this, QAccessible::Button);
    setMinimumHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 6, 6);
    row->setSpacing(10);
    row->addWidget(filter_kit::icon(iconName, this, 20));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_label = page_text::label(title, page_text::Role::label, this);
    m_text = page_text::label(QString(), page_text::Role::body, this);
    texts->addWidget(m_label);
    texts->addWidget(m_text);
    row->addLayout(texts, 1);
    m_clear = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Clear ") + title, 32, 18, this);
    connect(m_clear, &TapControl::tapped, this, [this] {
        if (m_onChanged) {
            m_onChanged(std::nullopt);
        }
    });
    row->addWidget(m_clear);
    m_expand = filter_kit::icon(QStringLiteral("keyboard_arrow_down"), this, 20);
    row->addWidget(m_expand);
    // Needs the text, the clear button and the arrow, so it comes after all three are created.
    show();
}

void SearchableSelectTile::setValue(std::optional<QString> value) {
    m_value = std::move(value);
    show();
}

// Keeps the value even when the new options do not contain it; only the owner changes the value,
// through setValue().
void SearchableSelectTile::setOptions(QStringList options) {
    m_options = std::move(options);
    show();
}

// A value of blanks alone counts as none: "  " shows "Any" or "No data in view" and has no clear
// button.
bool SearchableSelectTile::hasValue() const { return m_value && !m_value->trimmed().isEmpty(); }

// The value is looked at before the options, so a chosen value stays readable when the option list
// becomes empty.
QString SearchableSelectTile::shownText() const {
    if (hasValue()) {
        return *m_value;
    }
    return m_options.isEmpty() ? QStringLiteral("No data in view") : QStringLiteral("Any");
}

// Hides QWidget::show() within this class and refreshes the tile's contents instead. The clear
// button and the arrow share the end of the row: exactly one of them is visible, depending on
// hasValue(). The accessible name carries the value too, for example "Area: Any" for a tile titled
// "Area".
void SearchableSelectTile::show() {
    page_text::setText(m_text, shownText());
    page_text::setColor(m_text, page_text::color(hasValue() ? page_text::Role::body : page_text::Role::secondary));
    m_clear->setVisible(hasValue());
    m_expand->setVisible(!hasValue());
    setAccessibleName(m_title + QStringLiteral(": ") + shownText());
    setEnabled(true);
    update();
}

void SearchableSelectTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the tile cancels the tap.
    if (rect().contains(event->position().toPoint())) {
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on by
        // itself, so the handler returns while the picker is still open.
        openPicker();
    }
}

void SearchableSelectTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openPicker();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SearchableSelectTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    painter.setPen(QPen(hasFocus() ? palette.primary : palette.outlineStrong, hasFocus() ? 2 : 1));
    painter.setBrush(palette.surfaceInset);
    // A pen is centred on its outline, so the 2-pixel focus border reaches 1 pixel outwards; the
    // inset of 1 keeps it from being cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
}

// Runs up to co_await, which returns control to the event loop until the sheet closes, and then
// reports the choice. The tile may be destroyed in between, so nothing after the wait may touch a
// member before `self` is checked.
QCoro::Task<void> SearchableSelectTile::openPicker() {
    if (m_options.isEmpty()) {
        co_return;
    }
    QPointer<SearchableSelectTile> self(this);
    const QString title = m_title;
    // The picker works on this copy, so a setOptions() while the sheet is open affects the next
    // opening, not the current one.
    const QStringList options = m_options;
    BottomSheetOptions sheetOptions;
    sheetOptions.isScrollControlled = true;
    const int windowHeight = window() != nullptr ? window()->height() : 600;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        this,
        [title, options, windowHeight](ZeltoBottomSheet* sheet) -> QWidget* {
            // The picker's callback may run when the sheet is already gone; the guarded pointer
            // then turns it into a no-op.
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* picker = new OptionPickerSheet(title, options, [owner](std::optional<QString> chosen) {
                if (owner) {
                    // Two kinds of "nothing" are kept apart: no choice becomes an invalid
                    // QVariant, while an empty option becomes a valid one holding "".
                    owner->close(chosen ? QVariant(*chosen) : QVariant());
                }
            });
            picker->setWindowHeight(windowHeight);
            return picker;
        },
        sheetOptions);
    const QVariant chosen = co_await std::move(closed);
    // Closing without a choice gives an invalid value and ends here, so the current value stays. A
    // chosen "" passes this test and is reported below as no value, which clears the filter.
    if (!self || !chosen.isValid()) {
        co_return;
    }
    const QString text = chosen.toString();
    if (self->m_onChanged) {
        self->m_onChanged(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    }
}

}  // namespace maps
