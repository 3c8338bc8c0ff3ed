// The detail sheet of a building or area, its overview, category panels and research panel.
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_map/sheets/v3_publication_rules.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <utility>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// The scale feeds the column arithmetic of both publication widgets. They read it in redraw() and
// again in resizeEvent(), and both readings must use the same source or the comparison with
// m_columns would mean nothing.
double textScale() {
    return DesignContext::instance().textScale();
}

// The scroll area resizes its body to the viewport width and shows no sideways bar, so whatever
// goes into the body has to wrap or shrink to fit. The caller hands over the body later with
// setWidget().
QScrollArea* detailScroll(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// Installs a vertical layout directly on the widget, so the widget must not have a layout yet. The
// one margin value applies to all four sides.
QVBoxLayout* detailColumn(QWidget* widget, int margin = 0, int spacing = 12) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

// Builds a dropdown whose items show the choice text and carry the choice value. The callback
// receives the value of the picked item as a string, not its label, so it can be passed straight
// back as a layout key.
GlassDropdownField* detailChoice(const QString& label, const std::vector<V3Choice>& choices, const QString& current,
                                const QString& id, QWidget* parent, std::function<void(const QString&)> set) {
    QList<GlassDropdownField::Item> items;
    for (const V3Choice& choice : choices) {
        items.append({choice.text, choice.value});
    }
    auto* field = new GlassDropdownField(label, items, QVariant(current), 1.0, parent);
    field->setObjectName(id);
    // A layout's name takes at most two lines, the rest cut with an ellipsis.
    field->comboBox()->setTextLines(2);
    field->comboBox()->setAccessibleName(label);
    field->setOnChanged([set = std::move(set)](const QVariant& value) { set(value.toString()); });
    return field;
}

// What the overview shows of the detail load: loading, failed and the answer read.
QString overviewStamp(const IntelligenceV3DetailSheetState& state) {
    const auto& detail = state.detail();
    // The address of the loaded data stands for its identity, so a new answer object changes the
    // stamp without its content being compared. With no data the last part is 0: a first load in
    // progress gives "1:0:0", and a failed load without data gives "0:1:0".
    return QStringLiteral("%1:%2:%3")
        .arg(state.loading())
        .arg(state.failed())
        .arg(reinterpret_cast<quintptr>(detail && detail->data ? detail->data.get() : nullptr));
}

QString categoryKey(IntelligenceV3Category category) {
    return v3CategorySegment(category);
}

}  // namespace

// ---- Performance panel ----

IntelligenceV3Performance::IntelligenceV3Performance(IntelligenceV3Publication publication, QWidget* parent)
    : QWidget(parent), m_publication(std::move(publication)) {
    setObjectName(QStringLiteral("v3-performance"));
    // The outer layout has to exist before redraw(), which adds the finished body to layout().
    detailColumn(this, 0, 0);
    redraw();
}

// The chosen layout key and period are left as they are, so the new publication is built with the
// selection the user already made.
void IntelligenceV3Performance::setPublication(IntelligenceV3Publication publication) {
    m_publication = std::move(publication);
    redraw();
}

// Called from the dropdown inside m_body, which redraw() then replaces. That works because the old
// body is deleted later and not on the spot.
void IntelligenceV3Performance::chooseLayout(const QString& key) {
    m_layoutKey = key;
    redraw();
}

// A tap on the chip that is already chosen does nothing, which saves a rebuild and leaves the
// controls in place.
void IntelligenceV3Performance::choosePeriod(const QString& period) {
    if (period == m_period) {
        return;
    }
    m_period = period;
    redraw();
}

// Width matters here through the number of tile columns. Comparing that number with the one last
// drawn avoids rebuilding the whole body for every pixel of a window resize.
void IntelligenceV3Performance::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (v3_performance::columnsFor(width(), textScale()) != m_columns) {
        redraw();
    }
}

// Throws away the whole body and builds it again from the publication, the chosen layout and the
// chosen period. No child widget keeps state between two calls, so anything that must survive
// belongs in a member.
void IntelligenceV3Performance::redraw() {
    if (m_body != nullptr) {
        // Deletion waits for the event loop because the control that triggered this redraw may be
        // inside the old body and still be running its handler. Hiding it at once keeps the old
        // and new bodies from being visible together in the meantime.
        m_body->hide();
        m_body->deleteLater();
        layout()->removeWidget(m_body);
        m_body = nullptr;
    }
    const QLocale locale = uiLocale();
    // A width of 0 means the widget has no usable size yet, so 600 is used for the first build.
    // resizeEvent() corrects the result if the real width gives another column count.
    const V3PerformanceModel model =
        v3_performance::build(locale, m_publication, m_layoutKey, m_period, width() > 0 ? width() : 600, textScale());
    // Stored before the early return below, so resizeEvent() has a current count to compare with
    // even when nothing is shown.
    m_columns = model.columns;
    // With nothing to show, the whole widget is hidden and takes no room in the parent's layout.
    // m_body stays null, which the next redraw() accepts.
    setVisible(model.shown);
    if (!model.shown) {
        return;
    }
    m_body = new QWidget(this);
    QVBoxLayout* body = detailColumn(m_body);
    accessibility::setRole(m_body, QAccessible::Grouping);
    m_body->setAccessibleName(pick(u"Performance", u"الأداء"));
    v3_blocks::renderInto({V3Block::section(pick(u"Performance", u"الأداء"))}, m_body, {});
    QPointer<IntelligenceV3Performance> self(this);
    // The dropdown shows the key held by the model, not m_layoutKey, so the selected item agrees
    // with the figures drawn below it.
    body->addWidget(detailChoice(pick(u"Bedrooms and size", u"غرف النوم والمساحة"), model.layouts, model.layoutKey,
                                model.selectorId, m_body, [self](const QString& key) {
                                    if (self) {
                                        self->chooseLayout(key);
                                    }
                                }));
    body->addWidget(page_text::label(model.periodLine, page_text::Role::small, m_body, true));
    // Yield and growth go into one tiles block, so both follow the column count the model worked
    // out for this width.
    V3Block tiles;
    tiles.kind = V3Block::Kind::tiles;
    tiles.columns = model.columns;
    tiles.children = {model.yield, model.growth};
    v3_blocks::renderInto({tiles}, m_body, {});
    // The growth period chips, 8 apart, wrapping onto lines 4 apart.
    std::vector<QWidget*> chipViews;
    for (const V3PerformanceChip& chip : model.chips) {
        auto* view = new SelectChip(chip.label, chip.selected, m_body);
        view->setObjectName(QStringLiteral("v3-performance-period:") + chip.period);
        view->setInteractive(chip.enabled);
        view->setEnabled(chip.enabled);
        // The chip is a reference into the model, which is local to this function. The handler
        // runs long after that, so it needs its own copy of the period.
        const QString period = chip.period;
        connect(view, &TapControl::tapped, this, [self, period] {
            if (self) {
                self->choosePeriod(period);
            }
        });
        chipViews.push_back(view);
    }
    QWidget* chips = v3_blocks::wrapRow(chipViews, 8, 4, m_body);
    chips->setObjectName(QStringLiteral("v3-performance-periods"));
    body->addWidget(chips);
    v3_blocks::renderInto(model.saleAndRent, m_body, {});
    body->addWidget(page_text::label(model.counts, page_text::Role::small, m_body, true));
    // The body joins the outer layout once it is complete, so the layout takes it in as one
    // finished piece.
    layout()->addWidget(m_body);
}

// ---- Publication view ----

IntelligenceV3PublicationView::IntelligenceV3PublicationView(IntelligenceV3Publication publication,
                                                             std::optional<std::vector<boost::json::object>> records,
                                                             IntelligenceV3Category category, QWidget* parent)
    : QWidget(parent), m_publication(std::move(publication)), m_records(std::move(records)), m_category(category) {
    setObjectName(QStringLiteral("v3-publication-view"));
    detailColumn(this, 0, 0);
    redraw();
}

// Replaces the data but keeps m_layout and m_years. The category panel relies on this when a
// further page of records arrives: the list grows while the user's filter choices stay.
void IntelligenceV3PublicationView::setPublication(IntelligenceV3Publication publication,
                                                   std::optional<std::vector<boost::json::object>> records) {
    m_publication = std::move(publication);
    m_records = std::move(records);
    redraw();
}

void IntelligenceV3PublicationView::chooseLayout(const QString& key) {
    m_layout = key;
    redraw();
}

// The same period again is ignored. Another one is stored first, because redraw() reads m_years to
// build the model.
void IntelligenceV3PublicationView::chooseYears(int years) {
    if (years == m_years) {
        return;
    }
    m_years = years;
    redraw();
}

// The same rule as in the performance panel: a rebuild happens when the new width changes the
// column count, not on every resize.
void IntelligenceV3PublicationView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (v3_publication::columnsFor(width(), textScale()) != m_columns) {
        redraw();
    }
}

// Rebuilds everything below this widget in reading order: top blocks, period chips, layout
// dropdown, figures, record list, bottom blocks. The order of the calls is the order on screen,
// because each step appends to the same column.
void IntelligenceV3PublicationView::redraw() {
    if (m_body != nullptr) {
        m_body->hide();
        m_body->deleteLater();
        layout()->removeWidget(m_body);
        m_body = nullptr;
        // The list is a child of the body and dies with it, so its pointer has to be cleared too.
        // It stays null when the new model has no records to show.
        m_list = nullptr;
    }
    const QLocale locale = uiLocale();
    const double shownWidth = width() > 0 ? width() : 600;
    m_columns = v3_publication::columnsFor(shownWidth, textScale());
    // The records are passed as a pointer so that "no records were given" (null) stays distinct
    // from "an empty list was given". The model also receives the chosen layout and years and
    // returns the values to mark as selected.
    const V3PublicationModel model =
        v3_publication::build(locale, m_publication, m_records ? &*m_records : nullptr, m_category, m_layout, m_years,
                              shownWidth, textScale());
    m_body = new QWidget(this);
    // One container for assistive technology, its children announced one by one.
    accessibility::setRole(m_body, QAccessible::Grouping);
    m_body->setAccessibleName(v3CategoryLabel(locale, m_category));
    QVBoxLayout* body = detailColumn(m_body);
    v3_blocks::renderInto(model.top, m_body, {});
    QPointer<IntelligenceV3PublicationView> self(this);
    if (model.periodFilter) {
        auto* chips = new QWidget(m_body);
        auto* row = new QHBoxLayout(chips);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (const auto& [years, label] : model.periods) {
            auto* chip = new SelectChip(label, years == model.years, chips);
            // A plain copy is needed for the handler: a structured binding cannot be captured by a
            // lambda before C++20, and the model it refers to is gone when the chip is tapped.
            const int chosen = years;
            connect(chip, &TapControl::tapped, this, [self, chosen] {
                if (self) {
                    self->chooseYears(chosen);
                }
            });
            row->addWidget(chip);
        }
        // The stretch takes the spare width, so the chips keep their own size and sit together at
        // the start of the row.
        row->addStretch(1);
        body->addWidget(chips);
        // The count line in the small body style.
        body->addWidget(page_text::label(model.countLine, page_text::Role::caption, m_body, true));
    }
    // A publication without layouts gets no dropdown at all, so an empty selector never appears.
    if (!model.layouts.empty()) {
        body->addWidget(detailChoice(pick(u"Property layout", u"مخطط العقار"), model.layouts, model.layoutKey,
                                    model.selectorId, m_body, [self](const QString& key) {
                                        if (self) {
                                            self->chooseLayout(key);
                                        }
                                    }));
    }
    v3_blocks::renderInto(model.figures, m_body, {});
    // No list is created for an empty result; the model's other blocks then stand alone.
    if (!model.shown.empty()) {
        m_list = new VirtualList(m_body);
        m_list->setObjectName(QStringLiteral("v3-records"));
        m_list->setAccessibleName(v3CategoryLabel(locale, m_category));
        m_list->setGrowsWithRows(true);
        std::vector<VirtualCard> cards;
        cards.reserve(model.shown.size());
        // The card gets its position in the shown list, counted from 0 after filtering, and not
        // its position in m_records.
        for (std::size_t i = 0; i < model.shown.size(); ++i) {
            cards.push_back(v3_publication::recordCard(locale, m_category, model.shown[i], static_cast<int>(i)));
        }
        m_list->setRows(std::move(cards));
        body->addWidget(m_list);
    }
    v3_blocks::renderInto(model.bottom, m_body, {});
    layout()->addWidget(m_body);
}

// ---- Category panel ----

IntelligenceV3CategoryPanel::IntelligenceV3CategoryPanel(IntelligenceV3SheetInputs inputs,
                                                         IntelligenceV3Category category, QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<IntelligenceV3CategoryPanelState>(std::move(inputs), category)) {
    setObjectName(QStringLiteral("v3-category-panel:") + categoryKey(category));
    // The scroll area must exist before start(), because a change signalled during start() runs
    // redraw(), which uses m_scroll.
    QVBoxLayout* outer = detailColumn(this);
    m_scroll = detailScroll(this);
    outer->addWidget(m_scroll);
    // Connected before start() so that no change is missed. The explicit redraw() afterwards draws
    // the first state even if start() signals nothing.
    connect(m_state.get(), &IntelligenceV3CategoryPanelState::changed, this, &IntelligenceV3CategoryPanel::redraw);
    m_state->start();
    redraw();
}

IntelligenceV3CategoryPanel::~IntelligenceV3CategoryPanel() {
    // Disconnecting comes first, so nothing that dispose() signals can call redraw() on a panel
    // that is already being destroyed.
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

// Builds a new body for every state change and swaps it into the scroll area. Two things are
// carried across the swap: the scroll position and, where possible, the publication view with its
// filters.
void IntelligenceV3CategoryPanel::redraw() {
    const QLocale locale = uiLocale();
    const IntelligenceV3CategoryPanelState& state = *m_state;
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The publication view stays in place while it shows the same list (a next page), so its chosen
    // layout and period stay; anything else starts it again.
    IntelligenceV3PublicationView* kept = nullptr;
    // The view needs access, a publication and no failure. While a further page is loading these
    // can all still hold, so the records already shown stay visible under the loading state.
    const bool showView = state.allowed() && state.publication() && !state.failed();
    if (showView && m_view != nullptr) {
        kept = m_view;
        // Detaching the view takes it out of the old body. Without this, deleting the old body
        // would delete the view as well, since a parent widget owns its children.
        kept->setParent(nullptr);
    } else if (m_view != nullptr) {
        m_view->deleteLater();
    }
    // Cleared here and set again below if a view is shown, so the member never points at a view
    // that is due for deletion.
    m_view = nullptr;
    // Created without a parent because the scroll area takes ownership in setWidget() at the end.
    auto* body = new QWidget;
    QVBoxLayout* layout = detailColumn(body, 20);
    V3Blocks head{V3Block::section(v3CategoryLabel(locale, state.category()))};
    v3_blocks::renderInto(head, body, {});
    // An area's page says what its figures are, loaded or not.
    const IntelligenceV3EntityPtr& entity = state.inputs().entity;
    if (entity && entity->layer() == IntelligenceV3Layer::areas) {
        layout->addWidget(page_text::label(pick(u"Area aggregates by comparable layout", u"تجميعات المنطقة حسب المخطط المماثل"),
                                           page_text::Role::secondary, body, true));
    }
    if (state.category() == IntelligenceV3Category::rentals) {
        layout->addWidget(page_text::label(
            pick(u"Contract types are shown when available. Explore New rents and Renewals for layout summaries.",
                 u"تظهر أنواع العقود عند توفرها. استكشف الإيجارات الجديدة والتجديدات لعرض ملخصات المخططات."),
            page_text::Role::secondary, body, true));
    }
    // Without access the body holds a message below the headings and nothing else: no publication,
    // no refresh and no way to load more.
    if (!state.allowed()) {
        layout->addWidget(page_text::label(pick(u"Access changed", u"تغير الوصول"), page_text::Role::strong, body, true));
    } else {
        if (state.loading()) {
            layout->addWidget(new V3LoadingState(pick(u"Loading verified data", u"جارٍ تحميل البيانات الموثقة"), 2, body));
        }
        if (state.failed()) {
            layout->addWidget(page_text::label(pick(u"We couldn’t load this information. Please try again.",
                                                    u"تعذر تحميل هذه المعلومات. يرجى المحاولة مجددًا."),
                                               page_text::Role::body, body, true));
        }
        if (showView) {
            const IntelligenceV3Publication& publication = *state.publication();
            if (kept != nullptr) {
                // The kept view gets the new data here, and adding it to the layout below gives it
                // its new parent. A user who picked a layout and then loads more records therefore
                // still sees that layout.
                kept->setPublication(publication, state.records());
                m_view = kept;
            } else {
                m_view = new IntelligenceV3PublicationView(publication, state.records(), state.category(), body);
            }
            layout->addWidget(m_view);
        }
        QPointer<IntelligenceV3CategoryPanel> self(this);
        // Both buttons are disabled while a load runs, so a second request cannot be started from
        // them until the first has ended.
        V3Blocks actions{V3Block::textButton(pick(u"Refresh", u"تحديث"), QStringLiteral("refresh"), QStringLiteral("refresh"),
                                             !state.loading())};
        if (state.offersMore()) {
            actions.push_back(V3Block::outlinedButton(pick(u"Load more records", u"تحميل سجلات إضافية"), QStringLiteral("more"), {},
                                              !state.loading()));
        }
        v3_blocks::renderInto(actions, body, [self](const QString& id) {
            if (!self) {
                return;
            }
            // The two flags come from the button id: "more" gives load(true, false) and "refresh"
            // gives load(false, true). The task is not awaited; the panel learns of progress
            // through the changed signal, which redraws it.
            [[maybe_unused]] QCoro::Task<void> loading = self->m_state->load(id == QLatin1String("more"),
                                                                             id == QLatin1String("refresh"));
        });
    }
    if (kept != nullptr && m_view != kept) {
        kept->deleteLater();
    }
    layout->addStretch(1);
    // The old body is taken out first because setWidget() would delete it immediately. The press
    // that led here may come from a button in that body, so it has to live until control returns
    // to the event loop.
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(body);
    if (old != nullptr) {
        old->deleteLater();
    }
    // Restored after the swap, because a new body starts at the top. The scroll bar limits the
    // value to its range, so a shorter page ends up at its last position.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// ---- Research panel ----

IntelligenceV3ResearchPanel::IntelligenceV3ResearchPanel(IntelligenceV3SheetInputs inputs, QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<IntelligenceV3ResearchState>(std::move(inputs))) {
    setObjectName(QStringLiteral("v3-research-panel"));
    QVBoxLayout* outer = detailColumn(this);
    m_scroll = detailScroll(this);
    outer->addWidget(m_scroll);
    // The order is the same as in the category panel: scroll area, connection, start(), then a
    // first redraw().
    connect(m_state.get(), &IntelligenceV3ResearchState::changed, this, &IntelligenceV3ResearchPanel::redraw);
    m_state->start();
    redraw();
}

IntelligenceV3ResearchPanel::~IntelligenceV3ResearchPanel() {
    // The signal is cut before dispose() for the same reason as in the category panel: redraw()
    // must not run during destruction.
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

// Describes the panel as data and creates no widgets. Buttons carry a string id, and redraw()
// passes a pressed id to act(), so an id added here needs a matching branch there.
V3Blocks IntelligenceV3ResearchPanel::blocks() const {
    const QLocale locale = uiLocale();
    const IntelligenceV3ResearchState& state = *m_state;
    if (!state.allowed()) {
        V3Block changed = V3Block::text(pick(u"Access changed", u"تغير الوصول"), V3Block::Tone::strong);
        changed.centred = true;
        return {changed};
    }
    const auto& research = state.research();
    V3Blocks out;
    // The second line shows the date of the research, or stays empty when there is none.
    out.push_back(V3Block::section(pick(u"AI building research", u"بحث المبنى بالذكاء الاصطناعي"),
                                   research ? pick(u"Updated", u"آخر تحديث") + QLatin1Char(' ') +
                                                  v3DateLabel(locale, research->generatedAt())
                                            : QString()));
    // Loading is tested first, so an absent result is not reported as missing while it is still on
    // its way. When research is already there, a reload shows the loading block above it and keeps
    // the text readable.
    if (state.loading()) {
        out.push_back(V3Block::loading(pick(u"Loading building research", u"جارٍ تحميل بحث المبنى"), 2));
    } else if (!research) {
        // Two cases end without research: a failed load asks the user to try again, while a load
        // that found nothing points to the links further down.
        out.push_back(state.failed() ? V3Block::info(pick(u"Research temporarily unavailable", u"بحث المبنى غير متوفر مؤقتاً"),
                                                     pick(u"Please try again shortly.", u"يرجى المحاولة مجدداً بعد قليل."))
                                     : V3Block::info(pick(u"No building research available yet", u"لا يتوفر بحث للمبنى بعد"),
                                                     pick(u"Explore the building using the links below.",
                                                          u"استكشف المبنى باستخدام الروابط أدناه.")));
    }
    if (research) {
        // The order of this list is the order on screen. The summary gets no heading of its own
        // because it follows the panel title directly.
        for (const char* section : {"summary", "highlights", "considerations"}) {
            const std::vector<boost::json::object> claims = research->claims(section);
            // Skipped before the heading is added, so a section without claims leaves no empty
            // heading behind.
            if (claims.empty()) {
                continue;
            }
            // Wrapping the pointer in a string_view compares the characters; comparing two const
            // char pointers would compare addresses.
            if (std::string_view(section) == "highlights") {
                out.push_back(V3Block::section(pick(u"Highlights", u"أبرز المعلومات")));
            } else if (std::string_view(section) == "considerations") {
                out.push_back(V3Block::section(pick(u"Things to consider", u"نقاط يجب مراعاتها")));
            }
            for (const boost::json::object& claim : claims) {
                // The claim in the medium body type with a line height of 1.6, its citations below it.
                V3Block text = V3Block::text(v3_links::mendHyphen(v3Text(claim, {"text"})));
                text.lineHeight = 1.6;
                out.push_back(std::move(text));
                V3Blocks citations;
                // The number is both the label and the target. Citation 3 shows "[3]" and has the
                // id "cite:3", which act() turns back into 3 to look up the address.
                for (int n : state.citations(claim)) {
                    citations.push_back(V3Block::textButton(QStringLiteral("[%1]").arg(n), QStringLiteral("cite:%1").arg(n)));
                }
                if (!citations.empty()) {
                    out.push_back(V3Block::wrap(std::move(citations), 4));
                }
            }
        }
        V3Blocks sources;
        const std::vector<boost::json::object> list = research->sources();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QString url = v3Text(list[i], {"url"});
            // Sources are numbered from 1, so the first entry at index 0 gets "cite:1" and opens
            // through the same branch as a citation in the text. The row shows just the host of
            // the address.
            sources.push_back(V3Block::source(v3Text(list[i], {"title"}), QUrl(url).host(), QStringLiteral("cite:%1").arg(i + 1)));
        }
        out.push_back(V3Block::collapsible(pick(u"Sources", u"المصادر"), std::move(sources)));
        out.push_back(V3Block::text(pick(u"AI research from external sources. Resident opinions are separate from building facts.",
                                         u"بحث بالذكاء الاصطناعي من مصادر خارجية. آراء السكان منفصلة عن حقائق المبنى."),
                                    V3Block::Tone::small));
    }
    // From here on the blocks appear with or without research, so a user with access can refresh
    // or follow the outside links even after a failed load.
    out.push_back(V3Block::textButton(pick(u"Refresh", u"تحديث"), QStringLiteral("refresh"), QStringLiteral("refresh"),
                                      !state.loading()));
    out.push_back(V3Block::divider());
    out.push_back(V3Block::section(pick(u"Building notes", u"ملاحظات المبنى")));
    // The entity is used without a check, so this panel must be created with inputs that contain
    // one.
    out.push_back(V3Block::text(state.inputs().entity->title() + QStringLiteral(" · ") + state.inputs().entity->area()));
    // The button stays visible but is disabled when no valid map link can be formed; the web
    // search button below follows the same rule.
    out.push_back(V3Block::outlinedButton(pick(u"Google Maps & reviews", u"خرائط Google والتقييمات"), QStringLiteral("maps"),
                                  QStringLiteral("map"), state.mapsLink().isValid()));
    out.push_back(V3Block::outlinedButton(pick(u"Search the web", u"البحث على الويب"), QStringLiteral("web"),
                                  QStringLiteral("search"), state.webLink().isValid()));
    return out;
}

// Refresh leaves early because it opens nothing. The other ids produce a link, and an id that
// matches no branch leaves the link empty, which is still passed to openOutside().
void IntelligenceV3ResearchPanel::act(const QString& id) {
    QUrl link;
    if (id == QLatin1String("refresh")) {
        [[maybe_unused]] QCoro::Task<void> loading = m_state->load(true);
        return;
    }
    if (id == QLatin1String("maps")) {
        link = m_state->mapsLink();
    } else if (id == QLatin1String("web")) {
        link = m_state->webLink();
    } else if (id.startsWith(QLatin1String("cite:"))) {
        // Cuts off the five characters of "cite:" and reads the rest as a number, so "cite:12"
        // becomes 12. Text that is not a number becomes 0.
        link = QUrl(m_state->sourceUrl(id.mid(5).toInt()));
    }
    // A false result is the sign that the link was not opened, and the user is told with a short
    // message.
    if (!v3_links::openOutside(link)) {
        page_toast::show(pick(u"Couldn’t open this link.", u"تعذر فتح هذا الرابط."));
    }
}

void IntelligenceV3ResearchPanel::redraw() {
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    QPointer<IntelligenceV3ResearchPanel> self(this);
    v3_blocks::renderInto(blocks(), body, [self](const QString& id) {
        if (self) {
            self->act(id);
        }
    });
    // This body had no layout when it was passed to renderInto(), so these two lines depend on
    // that call having given it a vertical one. The margin of 20 matches the category panel.
    body->layout()->setContentsMargins(20, 20, 20, 20);
    static_cast<QVBoxLayout*>(body->layout())->addStretch(1);
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(body);
    if (old != nullptr) {
        old->deleteLater();
    }
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// ---- Detail sheet ----

IntelligenceV3DetailSheet::IntelligenceV3DetailSheet(IntelligenceV3SheetInputs inputs, std::function<void()> close,
                                                     QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<IntelligenceV3DetailSheetState>(std::move(inputs))),
      m_close(std::move(close)) {
    setObjectName(QStringLiteral("v3-detail-sheet"));
    auto* content = new QWidget;
    // m_column stacks the header, tab rail, dividing line and page holder. redraw() relies on the
    // header being at index 0.
    m_column = detailColumn(content, 0, 8);
    auto* surface = new V3ContentSurface(content, 24, QMargins(), ZeltoSurfaceRole::denseContent, {}, this);
    detailColumn(this)->addWidget(surface);
    // Connected before start() and followed by a first redraw(), which also builds the rail and
    // the first page if access is allowed.
    connect(m_state.get(), &IntelligenceV3DetailSheetState::changed, this, &IntelligenceV3DetailSheet::redraw);
    m_state->start();
    redraw();
}

IntelligenceV3DetailSheet::~IntelligenceV3DetailSheet() {
    // Cut off before dispose(), since redraw() would otherwise work on members that are about to
    // go.
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

// The position of a label is its tab number: 0 is the overview, 1 to 6 are the categories, and 7
// is the building page. buildPage() and the "tab:" ids use the same numbers, so a change of order
// has to be made in all three places.
QStringList IntelligenceV3DetailSheet::tabLabels() const {
    const QLocale locale = uiLocale();
    QStringList labels{pick(u"Overview", u"نظرة عامة")};
    for (IntelligenceV3Category category :
         {IntelligenceV3Category::metrics, IntelligenceV3Category::sales, IntelligenceV3Category::rentals,
          IntelligenceV3Category::newRents, IntelligenceV3Category::renewals, IntelligenceV3Category::serviceCharges}) {
        labels.append(v3CategoryLabel(locale, category));
    }
    // Areas have no research page, so their labels end at tab 6.
    if (m_state->building()) {
        labels.append(pick(u"Building details", u"تفاصيل المبنى"));
    }
    return labels;
}

// Switches pages from the rail or from a link. A number outside the tab range is ignored, so a bad
// id cannot leave the sheet on a page that does not exist.
void IntelligenceV3DetailSheet::showTab(int index) {
    if (index < 0 || index >= m_state->tabCount()) {
        return;
    }
    // Stored before the page is built, because buildPage() reads m_tab to decide what to create.
    m_tab = index;
    if (m_rail != nullptr) {
        m_rail->setCurrent(index);
    }
    buildPage();
}

// The changing top part of the overview. What it shows of the load is what overviewStamp() covers,
// so a further value from the load used here should be added to the stamp too, or the page would
// not follow it.
V3Blocks IntelligenceV3DetailSheet::overviewBlocks() const {
    const IntelligenceV3DetailSheetState& state = *m_state;
    const IntelligenceV3Entity& entity = *state.inputs().entity;
    V3Blocks out;
    if (state.showsIntroduction()) {
        if (!state.building()) {
            out.push_back(V3Block::section(pick(u"About this area", u"عن هذه المنطقة")));
            out.push_back(V3Block::info(entity.title(),
                                        pick(u"Area figures summarize buildings in the published catalogue.",
                                             u"تلخص أرقام المنطقة المباني في الدليل المنشور."),
                                        QStringLiteral("location_city")));
        } else {
            out.push_back(V3Block::section(pick(u"About this building", u"عن هذا المبنى")));
            out.push_back(V3Block::info(pick(u"Location not published yet", u"الموقع غير منشور بعد"),
                                        pick(u"You can still save, compare and explore this building.",
                                             u"يمكنك حفظ هذا المبنى ومقارنته واستكشافه."),
                                        QStringLiteral("location_on")));
        }
    }
    if (state.loading()) {
        out.push_back(V3Block::loading(pick(u"Loading building details", u"جارٍ تحميل التفاصيل"), 1));
    }
    // The retry button sits inside the card and reaches act() through its id, where it starts a
    // forced load.
    if (state.failed()) {
        V3Block card = V3Block::info(pick(u"Details could not load", u"تعذر تحميل التفاصيل"), {});
        card.children.push_back(V3Block::textButton(pick(u"Retry", u"إعادة المحاولة"), QStringLiteral("retry")));
        out.push_back(card);
    }
    return out;
}

// One entry point for presses in the header and on the overview page. Both get this function
// through a guarded callback, so a late press after the sheet is gone does nothing.
void IntelligenceV3DetailSheet::act(const QString& id) {
    if (id == QLatin1String("retry")) {
        [[maybe_unused]] QCoro::Task<void> loading = m_state->load(true);
    } else if (id.startsWith(QLatin1String("tab:"))) {
        // The text after the four characters of "tab:" is the tab number, so "tab:6" opens the
        // service charges.
        showTab(id.mid(4).toInt());
    } else if (id == QLatin1String("save")) {
        m_state->toggleFavorite();
    } else if (id == QLatin1String("compare")) {
        // A false result means the entity was not added, and the message tells the user about the
        // limit.
        if (!m_state->toggleComparison()) {
            page_toast::show(pick(u"Compare up to four profiles of the same type.", u"قارن حتى أربعة ملفات من نفس النوع."));
        }
    } else if (id == QLatin1String("close")) {
        // The sheet does not close itself. It calls the function it was given, and an empty
        // function is allowed.
        if (m_close) {
            m_close();
        }
    }
}

// Runs on every state change but replaces as little as it can: the header when its stamp changes,
// and the overview when the load changes. Category and research pages listen to their own state
// and are not touched here.
void IntelligenceV3DetailSheet::redraw() {
    const IntelligenceV3DetailSheetState& state = *m_state;
    const IntelligenceV3Entity& entity = *state.inputs().entity;
    const bool allowed = state.allowed();
    QPointer<IntelligenceV3DetailSheet> self(this);
    const auto action = [self](const QString& id) {
        if (self) {
            self->act(id);
        }
    };
    // A notice that changes nothing the header shows leaves its controls in place (a press on them
    // is not lost to a rebuild).
    IntelligenceV3Controller* watched = state.inputs().controller;
    // Holds access, saved and compared as 0 or 1. A building that is allowed and saved but not
    // compared gives "1:1:0". Without a controller the last two are 0.
    const QString headerStamp = QStringLiteral("%1:%2:%3")
                                    .arg(allowed)
                                    .arg(watched != nullptr && watched->isSaved(entity))
                                    .arg(watched != nullptr && watched->isCompared(entity));
    const bool headerSame = m_header != nullptr && headerStamp == m_headerStamp;
    // Stored before the early return, which is harmless there because the two stamps are equal in
    // that case.
    m_headerStamp = headerStamp;
    if (headerSame) {
        // The header is current, but a finished or failed load may still have changed the
        // overview. The rail is null while access is denied, and then there is no page to rebuild.
        if (m_rail != nullptr && m_tab == 0) {
            if (overviewStamp(state) != m_overviewStamp) {
                buildPage();
            }
        }
        return;
    }
    if (m_header != nullptr) {
        m_column->removeWidget(m_header);
        // Deleted later because a press on Save or Compare can lead here while its button, a child
        // of this header, is still handling the press.
        m_header->deleteLater();
    }
    m_header = new QWidget;
    QVBoxLayout* header = detailColumn(m_header, 20, 8);
    auto* titleRow = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    // Without access the name of the building is replaced, and the area line and the action
    // buttons are left out too. The close button remains, so the user can still leave.
    titles->addWidget(page_text::clamped(allowed ? entity.title() : pick(u"Access changed", u"تغير الوصول"),
                                         page_text::Role::title, 2, m_header));
    // The area line is dropped when it would repeat the title, as it would for an entity named
    // like its area.
    if (allowed && !entity.area().isEmpty() && entity.area() != entity.title()) {
        titles->addWidget(page_text::label(entity.area(), page_text::Role::secondary, m_header, true));
    }
    titleRow->addLayout(titles, 1);
    auto* close = new ZeltoOverlayCircleButton(QStringLiteral("close"), pick(u"Close", u"إغلاق"), 40, m_header);
    connect(close, &TapControl::tapped, this, [action] { action(QStringLiteral("close")); });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    header->addLayout(titleRow);
    if (allowed) {
        IntelligenceV3Controller* controller = state.inputs().controller;
        const bool saved = controller != nullptr && controller->isSaved(entity);
        const bool compared = controller != nullptr && controller->isCompared(entity);
        auto* actions = new QHBoxLayout;
        actions->setSpacing(12);
        // Text and icon follow the current state, so the header has to be rebuilt after a toggle.
        // The blocks are rendered separately because each needs its own widget in this horizontal
        // row.
        for (const V3Block& b :
             {V3Block::textButton(saved ? pick(u"Saved", u"محفوظ") : pick(u"Save", u"حفظ"), QStringLiteral("save"),
                              saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border")),
              V3Block::textButton(compared ? pick(u"Added to comparison", u"مضاف للمقارنة") : pick(u"Compare", u"مقارنة"),
                              QStringLiteral("compare"), compared ? QStringLiteral("check_circle") : QStringLiteral("compare_arrows"))}) {
            actions->addWidget(v3_blocks::render({b}, m_header, action));
        }
        actions->addStretch(1);
        header->addLayout(actions);
    }
    // Inserted at the top, not appended, because the rail and the page may already be in the
    // column from an earlier call.
    m_column->insertWidget(0, m_header);
    if (!allowed) {
        // The flag makes the removal and the message happen once. Further changes without access
        // would otherwise add the same message again.
        if (!m_denied) {
            m_denied = true;
            delete m_rail;
            m_rail = nullptr;
            delete m_pageHolder;
            m_pageHolder = nullptr;
            // The page was a child of the holder and went with it, so just the pointer is left to
            // clear.
            m_page = nullptr;
            auto* message = page_text::label(pick(u"Return and reopen with an eligible account.", u"ارجع وافتح بحساب مؤهل."),
                                             page_text::Role::body, this, true);
            message->setAlignment(Qt::AlignCenter);
            m_column->addWidget(message, 1);
        }
        return;
    }
    // Rail, line and holder are built on the first allowed redraw and then kept. A new header
    // after saving therefore leaves the chosen tab and its page alone.
    if (m_rail == nullptr) {
        m_rail = new V3SectionRail(tabLabels(), m_tab, this);
        connect(m_rail, &V3SectionRail::currentChanged, this, [self](int index) {
            if (self) {
                // Both slide values are set before showTab(), which overwrites m_tab and builds
                // the page that uses them. Going from tab 2 to tab 5 counts as forward, from 5 to
                // 2 as backward.
                self->m_slideMs = self->m_rail->switchMs();
                self->m_slideForward = index > self->m_tab;
                self->showTab(index);
            }
        });
        m_column->addWidget(m_rail);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        m_column->addWidget(line);
        m_pageHolder = new QWidget(this);
        detailColumn(m_pageHolder);
        // The stretch gives the page all the height the header and the rail leave over.
        m_column->addWidget(m_pageHolder, 1);
        buildPage();
    } else if (m_tab == 0) {
        // The overview follows the detail load only: a controller notice (saved, compared) leaves the
        // page, its scroll place and its controls in place.
        if (overviewStamp(state) != m_overviewStamp) {
            buildPage();
        }
    }
}

// Replaces the page with a new one for m_tab. Without a holder, as when access was denied, it does
// nothing.
void IntelligenceV3DetailSheet::buildPage() {
    if (m_pageHolder == nullptr) {
        return;
    }
    // Pages are not kept: the one leaving goes (its request is cancelled) and loads again on return.
    if (m_page != nullptr) {
        m_pageHolder->layout()->removeWidget(m_page);
        // A link on the overview can be what started the switch, so the leaving page must outlive
        // the current handler.
        m_page->deleteLater();
        m_page = nullptr;
    }
    const IntelligenceV3SheetInputs& inputs = m_state->inputs();
    // In the order of tabLabels(), without the overview. Tab 3 therefore reads entry 2, the
    // rentals.
    static const IntelligenceV3Category kCategories[] = {
        IntelligenceV3Category::metrics,  IntelligenceV3Category::sales,    IntelligenceV3Category::rentals,
        IntelligenceV3Category::newRents, IntelligenceV3Category::renewals, IntelligenceV3Category::serviceCharges};
    if (m_tab >= 1 && m_tab <= 6) {
        m_page = new IntelligenceV3CategoryPanel(inputs, kCategories[m_tab - 1], m_pageHolder);
    } else if (m_tab == 7) {
        m_page = new IntelligenceV3ResearchPanel(inputs, m_pageHolder);
    } else {
        QScrollArea* scroll = detailScroll(m_pageHolder);
        scroll->setObjectName(QStringLiteral("v3-detail-overview"));
        auto* body = new QWidget;
        QVBoxLayout* layout = detailColumn(body, 20);
        QPointer<IntelligenceV3DetailSheet> self(this);
        const auto action = [self](const QString& id) {
            if (self) {
                self->act(id);
            }
        };
        v3_blocks::renderInto(overviewBlocks(), body, action);
        // Added between the introduction and the links, and left out when there are no metrics.
        // The later renderInto() call appends to the same layout, so this position depends on the
        // call order.
        if (const std::optional<IntelligenceV3Publication> metrics = m_state->metrics()) {
            layout->addWidget(new IntelligenceV3Performance(*metrics, body));
        }
        V3Blocks rest{V3Block::section(pick(u"Explore market insights", u"استكشف معلومات السوق"),
                                       pick(u"Choose a section or swipe between tabs. Only verified data is shown.",
                                            u"اختر قسمًا أو اسحب بين التبويبات. تظهر البيانات الموثقة فقط."))};
        // The ids carry tab numbers. New rents and renewals, tabs 4 and 5, have no link here and
        // are reached through the rail.
        rest.push_back(V3Block::link(pick(u"Layouts & rental returns", u"المخططات والعوائد الإيجارية"), QStringLiteral("tab:1"),
                                       QStringLiteral("dashboard")));
        rest.push_back(V3Block::link(pick(u"Sale transactions", u"معاملات البيع"), QStringLiteral("tab:2"), QStringLiteral("sell")));
        rest.push_back(V3Block::link(pick(u"Rental contracts", u"عقود الإيجار"), QStringLiteral("tab:3"), QStringLiteral("key")));
        rest.push_back(V3Block::link(pick(u"Service charges", u"رسوم الخدمات"), QStringLiteral("tab:6"), QStringLiteral("receipt")));
        // Tab 7 exists for buildings alone, so the link follows the same condition as its label.
        if (m_state->building()) {
            rest.push_back(V3Block::link(pick(u"Building research & notes", u"بحث المبنى وملاحظاته"), QStringLiteral("tab:7"),
                                           QStringLiteral("article")));
        }
        V3Blocks source{V3Block::text(pick(u"ZELTO Intelligence · approved public data", u"ZELTO Intelligence · بيانات عامة معتمدة"),
                                      V3Block::Tone::small)};
        if (m_state->linkedProfile()) {
            source.push_back(V3Block::text(pick(u"Linked building profile", u"ملف مبنى مرتبط"), V3Block::Tone::small));
        }
        source.push_back(V3Block::text(pick(u"Building reference", u"مرجع المبنى") + QStringLiteral(": ") + m_state->reference(),
                                       V3Block::Tone::small));
        rest.push_back(V3Block::collapsible(pick(u"Data source", u"مصدر البيانات"), std::move(source)));
        v3_blocks::renderInto(rest, body, action);
        layout->addStretch(1);
        scroll->setWidget(body);
        m_page = scroll;
    }
    m_pageHolder->layout()->addWidget(m_page);
    // Remembers which load state this overview was built from, so redraw() can tell whether it is
    // out of date. Changes that arrive while another tab is open are not lost, since returning
    // builds the page anew.
    if (m_tab == 0) {
        m_overviewStamp = overviewStamp(*m_state);
    }
    // Reading the duration also resets it to 0, so one tab change gives one slide. A rebuild
    // caused by a load then appears in place.
    const int slide = std::exchange(m_slideMs, 0);
    if (slide > 0) {
        slideIn(slide, m_slideForward);
    }
}

// Moves a page that the layout has already placed, from one side to its final position. Nothing is
// animated while the holder is not visible, and the page then simply stands where the layout puts
// it.
void IntelligenceV3DetailSheet::slideIn(int ms, bool forward) {
    if (m_page == nullptr || !m_pageHolder->isVisible()) {
        return;
    }
    // The new page was added a moment ago and has no final geometry yet. Activating the layout now
    // makes the rectangle read below the real end position.
    m_pageHolder->layout()->activate();
    const QRect place = m_page->geometry();
    // A later section comes in from the end edge of the reading direction, an earlier one from the start.
    const bool fromRight = forward != (layoutDirection() == Qt::RightToLeft);
    const int start = fromRight ? place.width() : -place.width();
    QPointer<QWidget> page(m_page);
    // Owned by the page, so changing tabs in the middle of a slide ends the motion together with
    // the page it moves.
    auto* motion = new QVariantAnimation(m_page);
    motion->setStartValue(start);
    motion->setEndValue(0);
    motion->setDuration(ms);
    motion->setEasingCurve(QEasingCurve::OutCubic);
    // The value is the remaining distance, added to the left edge of the final place. It runs to
    // 0, where the page is exactly in position.
    connect(motion, &QVariantAnimation::valueChanged, m_page, [page, place](const QVariant& value) {
        if (page) {
            page->move(place.topLeft() + QPoint(value.toInt(), 0));
        }
    });
    // Hands the page back to the layout, which is told to work out its positions afresh instead of
    // relying on what it had before the slide.
    connect(motion, &QVariantAnimation::finished, m_page, [page] {
        if (page && page->parentWidget() != nullptr && page->parentWidget()->layout() != nullptr) {
            page->parentWidget()->layout()->invalidate();
        }
    });
    // Puts the page at its starting side before the motion begins, so it does not flash at its
    // final place first.
    m_page->move(place.topLeft() + QPoint(start, 0));
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}
