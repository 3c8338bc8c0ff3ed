// The facet picker dialog.
#include "screens/maps_v3/filters/maps_v3_facet_picker.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAction>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

}  // namespace

// Lets the user search a list of choices, tick several and either confirm or leave. The search
// text and the selection live in the state object; each search, toggle or clear changes that state
// first and then calls redraw, which builds the rows anew from it. The widget never closes itself:
// it emits finished with true for "Done" and false for the close button. pick wraps it in a
// dialog, waits for the end and returns the selection.
MapsV3FacetPicker::MapsV3FacetPicker(const QString& title, std::vector<MapsV3FacetValue> values,
                                     MapsV3TextSet initialSelection, QWidget* parent)
    : QWidget(parent), m_state(std::move(values), std::move(initialSelection)) {
    setObjectName(QStringLiteral("maps-v3-facet-picker"));
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(page_text::label(title, page_text::Role::title, this), 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), DesignContext::instance().copy(QStringLiteral("Close")), 40, 22, this);
    connect(close, &TapControl::tapped, this, [this] { Q_EMIT finished(false); });
    header->addWidget(close);
    column->addLayout(header);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(DesignContext::instance().copy(QStringLiteral("Search choices")));
    m_search->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Search choices")));
    m_search->setClearButtonEnabled(true);
    // The search icon at the field's start.
    QAction* searchIcon = m_search->addAction(QIcon(), QLineEdit::LeadingPosition);
    // Qt has no public access to the clear button's action, so it is looked up by Qt's internal
    // object name. It exists only after setClearButtonEnabled(true), and if the name is not found
    // the texts are simply left out.
    if (auto* clear = m_search->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        clear->setToolTip(DesignContext::instance().copy(QStringLiteral("Clear search")));
        clear->setText(DesignContext::instance().copy(QStringLiteral("Clear search")));
    }
    // The field's outline, text and icon in the theme's colours, read again whenever the theme changes.
    const auto paintSearch = [search = m_search, searchIcon] {
        const KivoPalette& palette = design::palette();
        searchIcon->setIcon(app_icons::icon(u"search", palette.textSecondary, 20));
        // The outline is written with its alpha, as #AARRGGBB, because the plain name() would drop
        // any transparency.
        search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 18px; padding: 8px 14px; "
                                             "background: transparent; color: %2; }")
                                  .arg(palette.outline.name(QColor::HexArgb), palette.textPrimary.name()));
    };
    paintSearch();
    // The search field is the connection's context, so the connection ends with the field and the
    // captured pointers are not used after it.
    connect(&DesignContext::instance(), &DesignContext::changed, m_search, paintSearch);
    // textChanged also fires when the clear button empties the field, so that brings the full list
    // back without a handler of its own.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_state.setSearchText(text);
        redraw();
    });
    column->addWidget(m_search);

    auto* selection = new QHBoxLayout;
    m_selected = page_text::label(QString(), page_text::Role::secondary, this);
    selection->addWidget(m_selected, 1);
    m_clear = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Clear")), this);
    connect(m_clear, &TapControl::tapped, this, [this] {
        m_state.clear();
        redraw();
    });
    selection->addWidget(m_clear);
    column->addLayout(selection);

    m_list = new VirtualList(this);
    m_list->setAccessibleName(title);
    // Opening a row and pressing its check box do the same thing: both arrive at toggle with the
    // choice's value as the key.
    connect(m_list, &VirtualList::opened, this, &MapsV3FacetPicker::toggle);
    connect(m_list, &VirtualList::actionTriggered, this, [this](const QString& key) { toggle(key); });
    column->addWidget(m_list, 1);
    m_empty = page_text::label(DesignContext::instance().copy(QStringLiteral("No choices match your search.")), page_text::Role::secondary,
                               this, true);
    m_empty->setAlignment(Qt::AlignCenter);
    // The list and this text have the same stretch, and redraw shows exactly one of them, so the
    // visible one fills the space above "Done".
    column->addWidget(m_empty, 1);

    auto* done = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Done")), QStringLiteral("maps-v3-facet-done"), this);
    done->setSyncAction([this] { Q_EMIT finished(true); });
    column->addWidget(done);
    redraw();
}

// The tick is not changed on the row itself; the state decides and redraw reads it back, so the
// ticks, the count and the "Clear" button cannot drift apart.
void MapsV3FacetPicker::toggle(const QString& key) {
    m_state.toggle(key);
    redraw();
}

// The number shown is the size of the state's selection, not the number of ticked rows, so it does
// not depend on which rows the search leaves visible. "Clear" is usable only while that selection
// is not empty.
void MapsV3FacetPicker::redraw() {
    page_text::setText(m_selected, DesignContext::instance().copy(QStringLiteral("Selected")) + QStringLiteral(": ") +
                                       QString::number(m_state.selected().size()));
    m_clear->setInteractive(!m_state.selected().empty());
    m_clear->setEnabled(!m_state.selected().empty());
    std::vector<VirtualCard> rows;
    for (const MapsV3FacetValue& value : m_state.visible()) {
        const bool ticked = m_state.isSelected(value.value);
        VirtualCard card;
        card.key = value.value;
        card.title = value.label;
        // A leading check box, the label, and the count in plain digits at the row's end.
        card.titleEnd = QString::number(value.count);
        VirtualCardAction tick{QStringLiteral("tick"), ticked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                               QString(), value.label, ticked, true};
        tick.checkable = true;
        card.leading = tick;
        card.accessibleName = value.label;
        // A screen reader gets the tick and the count as words: a ticked choice with 12 entries
        // reads "Selected · 12" in English, an unticked one just "12".
        card.accessibleDescription = (ticked ? DesignContext::instance().copy(QStringLiteral("Selected")) + QStringLiteral(" \u00b7 ") : QString()) +
                                     QString::number(value.count);
        rows.push_back(std::move(card));
    }
    // Read before the rows are moved into the list, because a moved-from vector can no longer be
    // relied on to tell whether there were any.
    const bool none = rows.empty();
    m_list->setRows(std::move(rows));
    m_list->setVisible(!none);
    m_empty->setVisible(none);
}

namespace maps_v3_facet_picker {

// The result tells leaving from choosing nothing: closing or dismissing gives nullopt, while
// "Done" with no ticks gives an empty set, which callers should treat as a cleared filter. The
// title, values and selection are taken by value, so the coroutine owns them, and `context` is
// used only before the first suspension.
QCoro::Task<std::optional<MapsV3TextSet>> pick(QWidget* context, QString title, std::vector<MapsV3FacetValue> values,
                                               MapsV3TextSet selection) {
    QWidget* window = context != nullptr ? context->window() : nullptr;
    auto* picker = new MapsV3FacetPicker(title, std::move(values), std::move(selection));
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(16, 16, 16, 16);
    options.insetAnimationDuration = std::chrono::milliseconds(100);
    const QSize area = window != nullptr ? window->size() : QSize(800, 800);
    // The 32 is the 16-pixel inset on both sides. A window of 1000 by 705 gives a picker 600 wide
    // and 578 high (82% of the height, rounded down); one 390 wide gives 358. A height of 1000
    // would give 820 and is held at 680.
    const int width = std::min(600, area.width() - 32);
    options.minWidth = width;
    options.maxWidth = width;
    picker->setFixedSize(width, std::min(680, static_cast<int>(area.height() * 0.82)));
    auto* dialog = new ZeltoLiquidDialog(picker, options, window);
    // Turns the picker's signal into the dialog's result code, which is what the wait below
    // receives.
    QObject::connect(picker, &MapsV3FacetPicker::finished, dialog, [dialog](bool done) {
        dialog->done(done ? QDialog::Accepted : QDialog::Rejected);
    });
    // The picker may be gone by the time the coroutine resumes, so it is reached through a
    // QPointer; if it has gone, even an accepted dialog returns nullopt.
    QPointer<MapsV3FacetPicker> shown(picker);
    // open() returns at once instead of running a nested event loop; the waiting is done by
    // co_await.
    dialog->open();
    const QPointer<ZeltoLiquidDialog> open(dialog);
    // Deleted after its end is heard (QCoro hears "finished" through a queued call).
    const int result = co_await qCoro(dialog, &QDialog::finished);
    std::optional<MapsV3TextSet> chosen;
    if (result == QDialog::Accepted && shown) {
        // The selection is copied out before the dialog is scheduled for deletion, so the result
        // does not depend on the picker any more.
        chosen = shown->state().selected();
    }
    if (open) {
        open->deleteLater();
    }
    co_return chosen;
}

}  // namespace maps_v3_facet_picker
