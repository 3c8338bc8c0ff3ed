// The second-generation detail sheet's widgets: header, notices, the tab rail and the four tab pages.
#include "screens/intelligence_v2/intelligence_v2_detail_sheet.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_map/intelligence_openers.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_v2/intelligence_v2_detail_sheet_state.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The wording is looked up when a widget is built, so a label already on screen keeps its language
// until its part of the sheet is built again.
QString sheetCopy(const char16_t* english) {
    return DesignContext::instance().copy(QString::fromUtf16(english));
}

// Installs the column on the widget itself, with the same margin on all four sides. The widget
// must not have a layout yet, as Qt refuses a second one.
QVBoxLayout* sheetColumn(QWidget* widget, int margin = 0, int spacing = 12) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

// Hands the same label back, so that it can be wrapped inside an addWidget call.
QLabel* selectableLabel(QLabel* label) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Takes a widget out of the sheet now and deletes it later (its control may be the one reporting a tap).
void retire(QWidget* widget) {
    widget->hide();
    // Without a parent the widget leaves its layout and its old parent's child lookups at once,
    // while the deletion waits for the event loop. A handler still running inside it can finish
    // first.
    widget->setParent(nullptr);
    widget->deleteLater();
}

// `_field`: a small label above the value as selectable text.
QWidget* fieldRow(const V2SheetField& field, QWidget* parent) {
    auto* box = new QWidget(parent);
    QVBoxLayout* layout = sheetColumn(box, 0, 2);
    layout->addWidget(page_text::label(field.label, page_text::Role::label, box, true));
    // An empty value shows the shared wording for a missing one, so the row never has a label with
    // nothing below it.
    const QString value = field.value.isEmpty() ? v2Value(v3_text::uiLocale(), std::nullopt) : field.value;
    layout->addWidget(selectableLabel(page_text::label(value, page_text::Role::body, box, true)));
    box->setAccessibleName(field.label + QStringLiteral(": ") + value);
    return box;
}

// The Market snapshot's flowing group: its field rows side by side, as many columns as fit (one at the
// narrowest), placed again when the width changes.
class FieldFlow final : public QWidget {
public:
    // The width one column is reckoned at when the columns are counted. It is not a minimum that
    // the grid enforces.
    static constexpr int kColumnWidth = 180;

    explicit FieldFlow(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(24);
        m_grid->setVerticalSpacing(10);
    }
    void add(QWidget* field) {
        m_fields.push_back(field);
        // A new field goes into a single column for now. The next resize picks the real number of
        // columns from the width.
        place(1);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Whole columns that fit: a width of 600 gives 600 / 180 = 3, and a width of 170 gives 0,
        // which is raised to 1.
        place(std::max(1, width() / kColumnWidth));
    }

private:
    void place(int columns) {
        // No more columns than fields, so two fields in a width of 900 get 2 columns and not 5,
        // and share the full width. The lower bound of 1 also keeps the divisions below from
        // dividing by zero when there are no fields.
        columns = std::min<int>(columns, std::max<int>(1, static_cast<int>(m_fields.size())));
        // Most steps of a resize change neither number, and taking the grid apart each time would
        // set off needless layout work. The field count is compared too, since an added field has
        // to be placed even when the columns stay the same.
        if (columns == m_columns && m_placed == m_fields.size()) {
            return;
        }
        for (QWidget* field : m_fields) {
            m_grid->removeWidget(field);
        }
        // A QGridLayout does not forget columns it once had. Going from 3 columns to 2 without
        // this reset, the empty third one would keep its stretch and still take a share of the
        // width.
        for (int column = 0; column < m_grid->columnCount(); ++column) {
            m_grid->setColumnStretch(column, 0);
        }
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            const int index = static_cast<int>(i);
            // Fills row by row: with 3 columns, the field at index 4 lands in row 4 / 3 = 1,
            // column 4 % 3 = 1. Top alignment keeps a short field level with a taller neighbour.
            m_grid->addWidget(m_fields[i], index / columns, index % columns, Qt::AlignTop);
        }
        for (int column = 0; column < columns; ++column) {
            m_grid->setColumnStretch(column, 1);
        }
        m_columns = columns;
        m_placed = m_fields.size();
    }
    QGridLayout* m_grid;
    std::vector<QWidget*> m_fields;
    int m_columns = 0;
    std::size_t m_placed = 0;
};

// `_section`: a bold title above its content, on an overview surface.
QWidget* sectionView(const V2SheetSection& section, QWidget* parent) {
    // Made without a parent, because the content surface created at the end takes it as its
    // content.
    auto* inner = new QWidget;
    QVBoxLayout* layout = sheetColumn(inner, 0, 10);
    layout->addWidget(page_text::label(section.title, page_text::Role::strong, inner, true));
    if (!section.line.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        if (!section.lineIcon.isEmpty()) {
            // Decorative: the line beside it says the signal.
            auto* icon = new QLabel(inner);
            icon->setObjectName(QStringLiteral("v2-detail-signal-icon"));
            icon->setTextFormat(Qt::PlainText);
            // A section without a valid colour of its own draws its icon in the body text colour.
            const QColor colour = section.lineColour.isValid() ? section.lineColour : page_text::color(page_text::Role::body);
            icon->setPixmap(app_icons::icon(section.lineIcon, colour, 20).pixmap(20, 20));
            icon->setFixedSize(20, 20);
            icon->setAccessibleName({});
            row->addWidget(icon);
        }
        row->addWidget(page_text::label(section.line, page_text::Role::strong, inner, true), 1);
        layout->addLayout(row);
    }
    // A flowing section's fields go side by side, the others one below the other. A section
    // without fields adds nothing in either branch.
    if (section.flowing && !section.fields.empty()) {
        auto* flow = new FieldFlow(inner);
        for (const V2SheetField& field : section.fields) {
            flow->add(fieldRow(field, flow));
        }
        layout->addWidget(flow);
    } else {
        for (const V2SheetField& field : section.fields) {
            layout->addWidget(fieldRow(field, inner));
        }
    }
    for (const QString& note : section.notes) {
        layout->addWidget(page_text::label(note, page_text::Role::secondary, inner, true));
    }
    auto* surface = new V3ContentSurface(inner, 16, QMargins(16, 14, 16, 14), ZeltoSurfaceRole::overview,
                                         design::palette().background, parent);
    surface->setObjectName(QStringLiteral("v2-detail-section:") + section.key);
    surface->setAccessibleName(section.title);
    return surface;
}

// The heading, subheading and sections of a tab, then its notes (without the scroll area).
void fillTab(const V2SheetTab& tab, QWidget* body) {
    // The body must already carry a column from sheetColumn, as the layout is used without a null
    // check. The parts are appended to whatever that column holds, so a caller that fills the same
    // body again empties it first.
    auto* layout = qobject_cast<QVBoxLayout*>(body->layout());
    if (!tab.heading.isEmpty()) {
        layout->addWidget(page_text::label(tab.heading, page_text::Role::heading, body, true));
    }
    if (!tab.subheading.isEmpty()) {
        layout->addWidget(page_text::label(tab.subheading, page_text::Role::secondary, body, true));
    }
    for (const V2SheetSection& section : tab.sections) {
        layout->addWidget(sectionView(section, body));
    }
    for (const QString& note : tab.notes) {
        layout->addWidget(page_text::label(note, page_text::Role::secondary, body, true));
    }
}

// Wraps a tab's content in a vertical scroll area. The page is a snapshot of the tab passed in and
// does not follow later changes, so new data means a new page.
QWidget* scrollingTab(const V2SheetTab& tab, const QString& name, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    sheetColumn(body, 20, 12);
    fillTab(tab, body);
    // The scroll area stretches the body to at least the height of the viewport. This spacer takes
    // up the rest, so a short tab stays at the top and its sections are not pulled apart.
    qobject_cast<QVBoxLayout*>(body->layout())->addStretch(1);
    scroll->setWidget(body);
    // The page lies on the sheet's own surface.
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the background filling of its widget on.
    body->setAutoFillBackground(false);
    return scroll;
}

// What the pages show of the state: the read right, the load and the detail held.
QString pagesStamp(const IntelligenceV2DetailSheetState& state) {
    // For example, reading allowed, not loading, not failed and revision 3 give "1:0:0:3". The
    // saved mark is left out on purpose of the pages: it shows in the header, so toggling it does
    // not rebuild them or lose their scroll position.
    return QStringLiteral("%1:%2:%3:%4")
        .arg(state.allowed())
        .arg(state.loading())
        .arg(state.failed())
        .arg(state.detailRevision());
}

}  // namespace

// Sets up an empty column and the state, then leaves all drawing to redraw. That method runs once
// here and again on each change the state reports, and it fills the column with a header and a
// body.
IntelligenceV2DetailSheet::IntelligenceV2DetailSheet(IntelligenceV2DetailSheetInputs inputs, std::function<void()> close,
                                                     QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<IntelligenceV2DetailSheetState>(std::move(inputs))),
      m_close(std::move(close)) {
    setObjectName(QStringLiteral("v2-detail-sheet"));
    setAccessibleName(sheetCopy(u"Record details"));
    auto* content = new QWidget;
    m_column = sheetColumn(content, 0, 8);
    auto* surface = new V3ContentSurface(content, 24, QMargins(), ZeltoSurfaceRole::overlay, {}, this);
    sheetColumn(this)->addWidget(surface);
    // Connected before the state starts, so a change reported during the start is drawn too.
    connect(m_state.get(), &IntelligenceV2DetailSheetState::changed, this, &IntelligenceV2DetailSheet::redraw);
    m_state->start();
    // Draws the first picture even if the start reported nothing. If it did report, the stamps
    // make this second pass cheap.
    redraw();
}

// The state is cut off before it is disposed of, so a change reported while it winds down cannot
// call redraw on a sheet that is being destroyed.
IntelligenceV2DetailSheet::~IntelligenceV2DetailSheet() {
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

QStringList IntelligenceV2DetailSheet::tabLabels() const {
    return m_state->tabLabels();
}

// The one place where the chosen tab changes. An index outside the tabs is ignored. The choice is
// stored even while there is no rail or page stack, and rebuildPages applies it once they exist.
void IntelligenceV2DetailSheet::showTab(int index) {
    if (index < 0 || index > v2_detail_sheet::source) {
        return;
    }
    m_tab = index;
    if (m_rail != nullptr) {
        m_rail->setCurrentIndex(index);
    }
    if (m_pages != nullptr) {
        m_pages->setCurrentIndex(index);
    }
}

// Null while the sheet shows the denied message, which has no page stack, and for an index the
// stack does not have.
QWidget* IntelligenceV2DetailSheet::page(int index) const {
    return m_pages != nullptr ? m_pages->widget(index) : nullptr;
}

// Brings the sheet in line with the state in three steps. The header is rebuilt if its stamp
// changed, its controls are then updated in place, and rebuildPages decides about the body with a
// stamp of its own. It can be called at any time, as an unchanged state rebuilds nothing.
void IntelligenceV2DetailSheet::redraw() {
    const IntelligenceV2DetailSheetState& state = *m_state;
    const IntelligenceV2Entity& entity = state.entity();
    const bool allowed = state.allowed();
    // The handlers below hold this guarded pointer, which turns null when the sheet is destroyed.
    // The Retry action needs it most, since it is not tied to the sheet by a connection.
    QPointer<IntelligenceV2DetailSheet> self(this);

    // The header is rebuilt only when what it shows changes (a press on its controls is not lost).
    const QString headerStamp =
        QStringLiteral("%1:%2").arg(allowed).arg(DesignContext::instance().languageCode());
    if (m_header == nullptr || headerStamp != m_headerStamp) {
        m_headerStamp = headerStamp;
        if (m_header != nullptr) {
            m_column->removeWidget(m_header);
            retire(m_header);
        }
        m_header = new QWidget;
        // These point into the header just retired. Cleared here, they stay null when the new
        // header is built without the read right, and the updates further down skip them.
        m_save = nullptr;
        m_bar = nullptr;
        m_notice = nullptr;
        m_retry = nullptr;
        QVBoxLayout* header = sheetColumn(m_header, 20, 8);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(12);
        auto* glyph = new V3Glyph(QStringLiteral("apartment"), 24, m_header);
        titleRow->addWidget(glyph, 0, Qt::AlignTop);
        ClampedText* title = page_text::clamped(state.title(), page_text::Role::title, 3, m_header);
        title->setObjectName(QStringLiteral("v2-detail-title"));
        titleRow->addWidget(title, 1);
        auto* close = new ZeltoOverlayCircleButton(QStringLiteral("close"), sheetCopy(u"Close"), 40, m_header);
        close->setObjectName(QStringLiteral("v2-detail-close"));
        connect(close, &TapControl::tapped, this, [self] {
            if (self && self->m_close) {
                self->m_close();
            }
        });
        titleRow->addWidget(close, 0, Qt::AlignTop);
        header->addLayout(titleRow);
        // Without the read right the header ends with the title row: no area, location, save
        // button, progress or notice is built.
        if (allowed) {
            auto* areaRow = new QHBoxLayout;
            areaRow->setSpacing(8);
            areaRow->addWidget(page_text::label(entity.area(), page_text::Role::secondary, m_header, true), 1);
            auto* save = new KivoIconButton(QStringLiteral("bookmark_border"), sheetCopy(u"Save record"), 40, 24, m_header);
            save->setObjectName(QStringLiteral("v2-detail-save"));
            m_save = save;
            connect(save, &TapControl::tapped, this, [self] {
                if (self) {
                    self->m_state->toggleSaved();
                }
            });
            areaRow->addWidget(save, 0, Qt::AlignVCenter);
            header->addLayout(areaRow);
            header->addWidget(page_text::label(state.locationLine(), page_text::Role::caption, m_header, true));
            m_bar = new V3ProgressBar(m_header);
            m_bar->setObjectName(QStringLiteral("v2-detail-progress"));
            header->addWidget(m_bar);
            m_notice = new QWidget(m_header);
            m_notice->setObjectName(QStringLiteral("v2-detail-notice"));
            auto* notice = new QHBoxLayout(m_notice);
            notice->setContentsMargins(0, 0, 0, 0);
            notice->setSpacing(12);
            notice->addWidget(page_text::label(sheetCopy(u"Some details are unavailable"), page_text::Role::danger,
                                               m_notice, true),
                              1);
            m_retry = page_buttons::secondary(sheetCopy(u"Retry"), QStringLiteral("v2-detail-retry"), m_notice, 38);
            m_retry->setSyncAction([self] {
                if (self) {
                    self->m_state->retry();
                }
            });
            notice->addWidget(m_retry);
            header->addWidget(m_notice);
        }
        // Goes in at the top, because on a later rebuild the body is already in the column and the
        // header must stay above it.
        m_column->insertWidget(0, m_header);
    }
    // The header's controls follow the state in place (the keyboard focus stays on them).
    if (m_bar != nullptr) {
        // The bar, the notice and the Retry button are built together, so the one null check on
        // the bar covers all three.
        m_bar->setVisible(state.loading());
        m_notice->setVisible(state.showsNotice());
        // Retry cannot be pressed again while a load is still running.
        m_retry->setButtonEnabled(!state.loading());
    }
    if (m_save != nullptr) {
        const bool saved = state.saved();
        m_save->setIcon(saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
        // The button's name stays the same in both states, so the description is what tells a
        // screen reader that the record is saved. It is emptied again when the mark is removed.
        m_save->setAccessibleDescription(saved ? sheetCopy(u"Saved") : QString());
    }
    rebuildPages();
}

// Shows either a denied message or the rail with its four pages, and switches between the two when
// the read right changes. Among the pages, history is updated in place and the other three are
// made anew from the state.
void IntelligenceV2DetailSheet::rebuildPages() {
    const IntelligenceV2DetailSheetState& state = *m_state;
    const QString stamp = pagesStamp(state) + DesignContext::instance().languageCode();
    // Changes that do not alter the pages, such as the saved mark, stop here, so the scroll
    // positions survive them. The stamp ends with the language, as in "1:0:0:3en", so a language
    // change gets through.
    if (m_body != nullptr && stamp == m_pagesStamp) {
        return;
    }
    m_pagesStamp = stamp;
    if (!state.allowed()) {
        if (m_body != nullptr && m_body->objectName() == QLatin1String("v2-detail-denied")) {
            return;
        }
        if (m_body != nullptr) {
            // The column needs no separate call, as a Qt layout drops a widget that loses its
            // parent.
            retire(m_body);
        }
        // All three lived inside the body just retired. The null page stack is also the sign,
        // further down, that the tabs have to be built from nothing once reading is allowed again.
        m_rail = nullptr;
        m_pages = nullptr;
        m_history = nullptr;
        m_body = new QWidget(this);
        m_body->setObjectName(QStringLiteral("v2-detail-denied"));
        QVBoxLayout* layout = sheetColumn(m_body, 24);
        QLabel* message = page_text::label(sheetCopy(u"Return and reopen the map with an eligible account."),
                                           page_text::Role::body, m_body, true);
        message->setAlignment(Qt::AlignCenter);
        layout->addStretch(1);
        layout->addWidget(message);
        layout->addStretch(1);
        m_column->addWidget(m_body, 1);
        return;
    }
    QPointer<IntelligenceV2DetailSheet> self(this);
    // A body without a page stack is the denied message, so it is replaced. A body that has one is
    // kept along with its rail, and only its pages are renewed.
    if (m_body == nullptr || m_pages == nullptr) {
        if (m_body != nullptr) {
            retire(m_body);
        }
        m_body = new QWidget(this);
        m_body->setObjectName(QStringLiteral("v2-detail-tabs"));
        QVBoxLayout* layout = sheetColumn(m_body, 0, 0);
        // A scrollable tab bar, start-aligned, and nothing beside it.
        m_rail = new ZeltoLiquidTabBar(tabLabels(), m_body);
        m_rail->setObjectName(QStringLiteral("v2-detail-tabs-bar"));
        m_rail->setScrollable(true);
        m_rail->setTabAlignment(TabAlignment::start);
        m_rail->setLabelPadding(QMargins(14, 0, 14, 0));
        // Takes up the stored tab, so someone who was on the third tab before the right was lost
        // returns to it.
        m_rail->setCurrentIndex(m_tab);
        // A tap goes through showTab, so the stored index, the rail and the page stack change
        // together.
        m_rail->setOnTap([self](int index) {
            if (self) {
                self->showTab(index);
            }
        });
        auto* railRow = new QHBoxLayout;
        railRow->setContentsMargins(20, 0, 20, 0);
        railRow->addWidget(m_rail);
        layout->addLayout(railRow);
        auto* holder = new QWidget(m_body);
        m_pages = new QStackedLayout(holder);
        layout->addWidget(holder, 1);
        m_column->addWidget(m_body, 1);
    }
    // The history list is kept: a new detail reaches it as the smallest change of its rows. The other
    // pages are rebuilt.
    QWidget* history = m_pages->count() > v2_detail_sheet::history ? m_pages->widget(v2_detail_sheet::history) : nullptr;
    // Runs backwards because a removal shifts the later indexes. From four pages, 3, 2 and 0 go,
    // and history is left alone at index 0.
    for (int index = m_pages->count() - 1; index >= 0; --index) {
        QWidget* old = m_pages->widget(index);
        if (old != history) {
            m_pages->removeWidget(old);
            retire(old);
        }
    }
    if (history == nullptr) {
        history = new QWidget;
        history->setObjectName(QStringLiteral("v2-detail-history"));
        QVBoxLayout* historyLayout = sheetColumn(history, 20, 12);
        auto* head = new QWidget(history);
        head->setObjectName(QStringLiteral("v2-detail-history-head"));
        sheetColumn(head, 0, 8);
        historyLayout->addWidget(head);
        m_history = new VirtualList(history);
        m_history->setObjectName(QStringLiteral("v2-detail-events"));
        m_history->setAccessibleName(m_state->tabLabels().at(v2_detail_sheet::history));
        historyLayout->addWidget(m_history, 1);
        // History is the only page at this point. It reaches its own index when the overview is
        // inserted in front of it.
        m_pages->addWidget(history);
    }
    auto* head = history->findChild<QWidget*>(QStringLiteral("v2-detail-history-head"));
    // Direct children are enough, as deeper widgets go with their parents. The head and its column
    // stay and are filled again below.
    for (QWidget* old : head->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        retire(old);
    }
    fillTab(state.historyTab(), head);
    m_history->setRows(state.historyCards());

    // The overview goes in before history, then insights and source follow behind it. The
    // resulting order must match the tab indexes, since showTab uses one number for both the rail
    // and the stack.
    m_pages->insertWidget(v2_detail_sheet::overview,
                          scrollingTab(state.overviewTab(), QStringLiteral("v2-detail-overview"), nullptr));
    m_pages->addWidget(scrollingTab(state.insightsTab(), QStringLiteral("v2-detail-insights"), nullptr));
    m_pages->addWidget(scrollingTab(state.sourceTab(), QStringLiteral("v2-detail-source"), nullptr));
    // Removing and inserting pages moved the stack's current page, so the chosen tab is set again.
    m_pages->setCurrentIndex(m_tab);
}

// Opens the detail sheet over the host. Without a host or an entity nothing opens and the result
// is null. The content is made in the builder passed to openPlain, because its close callback
// needs the bottom sheet that will hold it.
QWidget* openIntelligenceV2DetailSheet(IntelligenceV2DetailSheetInputs inputs, QWidget* host) {
    if (host == nullptr || !inputs.entity) {
        return nullptr;
    }
    return intelligence_sheets::openPlain(
        host,
        [inputs = std::move(inputs)](ZeltoBottomSheet* sheet) -> QWidget* {
            // The close callback may run after the bottom sheet is gone, and this pointer is then
            // null and the call does nothing.
            QPointer<ZeltoBottomSheet> open(sheet);
            // The captured inputs are const inside this lambda, so the content receives a copy of
            // them.
            auto* content = new IntelligenceV2DetailSheet(inputs, [open] {
                if (open) {
                    open->dismiss();
                }
            });
            if (sheet != nullptr && sheet->parentWidget() != nullptr) {
                // At least 92% of the height of the sheet's parent, rounded down: 920 for a parent
                // 1000 high. It is measured once here and does not follow a later resize.
                content->setMinimumHeight(static_cast<int>(sheet->parentWidget()->height() * 0.92));
            }
            return content;
        },
        {.maxWidth = 900, .fullHeight = true});
}
