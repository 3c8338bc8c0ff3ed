// The market monitor's records tabs.
#include "screens/monitor/monitor_records_page.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_kit.h"
#include "locale/app_language.h"
#include "models/insights/property_insight_models.h"
#include "screens/monitor/monitor_workspace_state.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// Picks the English or the Arabic text when it is called. A label keeps the language it was given
// until its text is set again, which is why the render methods fetch their texts anew.
QString recordsText(const char16_t* english, const char16_t* arabic) {
    return design::context().pick(QString::fromUtf16(english), QString::fromUtf16(arabic));
}

// Built anew for each call from the app's own language code, so numbers and dates follow the
// language chosen in the app and not the system's locale.
QLocale recordsLocale() {
    return QLocale(app_language::currentCode());
}

// `number` of the page: "—" when missing, else "#,##0.##" in the locale with its unit.
QString recordsNumber(std::optional<double> value, const QString& unit = {}) {
    // insightValue reads its number from a JSON row, so the value and unit are packed into one
    // here. A missing number goes in as an explicit null, not as 0, which would read as a real
    // figure.
    boost::json::object row;
    if (value) {
        row["value"] = *value;
    } else {
        row["value"] = nullptr;
    }
    row["unit"] = unit.toStdString();
    return property_insight_models::insightValue(recordsLocale(), row);
}

// The label stays even without a value: a transaction with no amount still reads "Amount: —".
// Callers that want the whole measure left out must test the value first, as cardOf does for the
// price and the yield.
QString recordsMeasure(const char16_t* english, const char16_t* arabic, std::optional<double> value, const QString& unit = {}) {
    return recordsText(english, arabic) + QStringLiteral(": ") + recordsNumber(value, unit);
}

// The small headline of `_metric` and the trends' bar: a plain panel of the kit.
QWidget* recordsMetricCard(QWidget* parent, QLabel** label, QLabel** value) {
    // Both labels start empty and belong to the card. The caller gets plain pointers to them
    // through `label` and `value`, valid as long as the card lives, and renderMetrics fills them
    // in later.
    auto* card = SectionCard::panel(parent, 10);
    *label = page_text::label(QString(), page_text::Role::label, card, true);
    *value = page_text::label(QString(), design::theme().text.headlineSmall, card);
    card->addWidget(*label);
    card->addWidget(*value);
    return card;
}

// One month's bar: filled to its share of the largest month; read as the month with its count.
class MonitorTrendBar final : public QWidget {
public:
    // The fill is fixed for the life of the bar; renderTrends makes new bars when the months
    // change. Assistive tools get the month as the name and the count as the value, since the
    // share alone says nothing about how many records there are.
    MonitorTrendBar(const QString& key, int count, double fill, QWidget* parent) : QWidget(parent), m_fill(fill) {
        setFixedHeight(8);
        setAccessibleName(key);
        accessibility::setRole(this, QAccessible::ProgressBar);
        accessibility::setValue(this, QString::number(count));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& scheme = design::theme().scheme;
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(track, scheme.surfaceContainerHighest);
        // A share outside 0 to 1 is cut to the track's ends. On a 200 px track a fill of 0.25
        // gives 50 px and a fill of 1.3 gives 200 px.
        const double shown = std::clamp(m_fill, 0.0, 1.0) * width();
        // A month with a zero share shows the bare track, with no empty rounded shape drawn on it.
        if (shown > 0) {
            // The painter does not mirror for right-to-left languages by itself, so the start edge
            // is worked out here: 50 px of a 200 px track starts at x = 150 in Arabic and at x = 0
            // in English.
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            QPainterPath bar;
            bar.addRoundedRect(QRectF(rtl ? width() - shown : 0, 0, shown, height()), 4, 4);
            painter.fillPath(bar, scheme.primary);
        }
    }

private:
    double m_fill;
};

// Its widgets in lines from the start edge, `spacing` apart, a widget moving to the next line when the
// current one is full (the chips, the desk's chips and buttons, the paging buttons on a narrow page).
class MonitorWrapRow final : public QWidget {
public:
    // `spacing` is the gap between widgets on a line, `lineSpacing` the gap between lines. The
    // outer column holds one horizontal layout per line, and flow() fills it.
    MonitorWrapRow(int spacing, int lineSpacing, QWidget* parent) : QWidget(parent), m_spacing(spacing) {
        m_lines = new QVBoxLayout(this);
        m_lines->setContentsMargins(0, 0, 0, 0);
        m_lines->setSpacing(lineSpacing);
        // Its lines are no floor for its width: given less room it breaks them again (see below).
        m_lines->setSizeConstraint(QLayout::SetNoConstraint);
    }
    // As narrow as its widest item, so that a narrower page can give it the room its lines break to.
    [[nodiscard]] QSize minimumSizeHint() const override {
        int widest = 0;
        for (const QWidget* item : m_items) {
            widest = std::max(widest, item->sizeHint().width());
        }
        // The height is that of the lines as they are broken now, so it changes after a reflow. A
        // row without items has a width of 0.
        return {widest, m_lines->minimumSize().height()};
    }
    // Takes over the widget as a child and lays the row out at once. Resetting m_width matters
    // when the new item fits on the last line: the breaks then stay as they were, and flow() would
    // otherwise return early and never put the widget into a line.
    void add(QWidget* item) {
        item->setParent(this);
        m_items.append(item);
        m_width = -1;
        flow(width());
    }

protected:
    // Uses the width carried by the event. flow() does its costly part only when that width moves
    // a break, so dragging a window edge mostly costs just the measuring.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        flow(event->size().width());
    }
    // The items' size hints may have changed since the last pass while the row's width did not, so
    // the breaks are measured again on showing.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        flow(width());
    }

private:
    // Works in two passes: first it finds the indexes at which a new line starts, then it rebuilds
    // the lines if those differ from the last ones. With 8 px spacing, 200 px of room and items
    // 100, 80 and 90 px wide, the first two use 188 px, the third would need 286 px, and the
    // breaks are [2].
    void flow(int available) {
        // The breaks only change with the width or the items.
        QList<int> breaks;
        int used = 0;
        for (int i = 0; i < m_items.size(); ++i) {
            const int wide = m_items[i]->sizeHint().width();
            // The first item never causes a break, so no empty line can come before it. An item
            // wider than the whole row stays on a line of its own and is not split or dropped.
            if (i > 0 && used + m_spacing + wide > available) {
                breaks.append(i);
                used = wide;
            } else {
                used += (i > 0 ? m_spacing : 0) + wide;
            }
        }
        // Here m_width only tells whether the lines are up to date: it is negative until the first
        // layout and after add(). The widths themselves are not compared, since a new width with
        // the same breaks needs no new lines.
        if (breaks == m_breaks && m_width >= 0) {
            return;
        }
        m_breaks = breaks;
        m_width = available;
        // takeAt hands over ownership, so the old line layouts and their items are deleted here.
        // Deleting a layout item leaves its widget alone: the buttons and chips remain children of
        // this row and go into the new lines below.
        while (QLayoutItem* line = m_lines->takeAt(0)) {
            if (QLayout* inner = line->layout()) {
                while (QLayoutItem* item = inner->takeAt(0)) {
                    delete item;
                }
            }
            delete line;
        }
        QHBoxLayout* line = nullptr;
        for (int i = 0; i < m_items.size(); ++i) {
            // The first item and each break index open a new line. The line before is closed with
            // a stretch, which packs its widgets against the start edge instead of spreading them
            // over the width.
            if (line == nullptr || breaks.contains(i)) {
                if (line != nullptr) {
                    line->addStretch(1);
                }
                line = new QHBoxLayout();
                line->setSpacing(m_spacing);
                m_lines->addLayout(line);
            }
            line->addWidget(m_items[i]);
        }
        if (line != nullptr) {
            line->addStretch(1);
        }
    }

    QVBoxLayout* m_lines;
    QList<QWidget*> m_items;
    // Indexes into m_items at which a new line begins. The first line is implied and not listed,
    // so an empty list means that one line holds everything.
    QList<int> m_breaks;
    int m_spacing;
    // The width of the last layout, or -1 when the lines must be rebuilt whatever the breaks are.
    int m_width = -1;
};

// `section` with `below` px under it, the space going with the section when it is hidden.
QWidget* recordsSpaced(QWidget* section, int below, QWidget* parent) {
    // The space is a margin of the box, not of the section. Callers therefore have to show and
    // hide the returned box together with the section, as renderTrends and renderDesk do; hiding
    // the section alone would leave the margin in the page.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, below);
    section->setParent(box);
    column->addWidget(section);
    return box;
}

// Empties a layout together with the widgets in it, nested layouts included. Widgets are hidden at
// once because deleteLater leaves them alive until control returns to the event loop. That delay
// also keeps a button valid if its own press handler is what led to the rebuild.
void recordsClearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // Must come before the item is deleted, because for a nested layout the item is the
            // layout itself and its widgets could no longer be reached through it.
            recordsClearLayout(inner);
        }
        delete item;
    }
}

GlassDropdownField* recordsDropdown(const QString& label, const QString& current,
                             const std::vector<std::pair<QString, QString>>& options,
                             std::function<void(const QString&)> changed, QWidget* parent) {
    // Options come as value and text, while the field's items want the text first and the value
    // second. The pair is turned round in the loop below.
    QList<GlassDropdownField::Item> items;
    bool found = false;
    for (const auto& [value, text] : options) {
        items.append({text, value});
        found = found || value == current;
    }
    // A current value that is not among the options makes the field show the first one. With the
    // options "" and "Villa" and a current value of "Studio", it shows the entry for "". Without
    // options nothing is preselected.
    std::optional<QVariant> shown;
    if (!options.empty()) {
        shown = QVariant(found ? current : options.front().first);
    }
    auto* field = new GlassDropdownField(label, std::move(items), shown, 1.0, parent);
    // arrangeWrapping counts how many filters fit on a line with this same 220, so both numbers,
    // and the one for the maximum amount field, have to change together.
    field->setFixedWidth(220);
    field->comboBox()->setAccessibleName(label);
    field->setOnChanged([changed = std::move(changed)](const QVariant& value) {
        const QString text = value.toString();
        // An empty string is a real choice, the "all" entry of the type and bedrooms filters, and
        // has to reach the callback. Only an invalid variant, which also converts to empty text,
        // is held back.
        if (!text.isEmpty() || value.isValid()) {
            changed(text);
        }
    });
    return field;
}

}  // namespace

// Builds every section once, from top to bottom; afterwards the render methods fill, show and hide
// them. The handlers set up here pass the user's input to the state or a hook and do not call
// render() themselves. It runs once at the end of this constructor and again when the design
// context changes.
MonitorRecordsPage::MonitorRecordsPage(MonitorWorkspaceState& state, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_state(state), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("monitor_records"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    // The 20 px on the left and on the right are the 40 that arrangeWrapping subtracts from the
    // page's width. Change both together.
    options.padding = QMargins(20, 16, 20, 28);
    // The frame adds no gaps of its own. Each section brings its space through addSpacing or
    // through a bottom margin that disappears when the section is hidden.
    options.spacing = 0;
    m_frame = new PageFrame(options, this);
    outer->addWidget(m_frame);
    QWidget* body = m_frame->body();
    // The callbacks below hold this guarded pointer, which turns null when the page is destroyed,
    // and test it before touching the page.
    QPointer<MonitorRecordsPage> self(this);

    // 1. The heading.
    m_title = page_text::named(page_text::label(QString(), design::theme().text.headlineSmall, body, true),
                               QStringLiteral("monitor_heading"));
    m_frame->addWidget(m_title);
    m_frame->addSpacing(6);
    m_frame->addWidget(page_text::label(recordsText(u"Intelligence Map V2 data. Explore evidence before making a decision.",
                                          u"بيانات خريطة الذكاء V2. استكشف الأدلة قبل اتخاذ القرار."),
                                        page_text::Role::secondary, body, true));
    m_frame->addSpacing(20);

    // 2. The chips.
    auto* chips = new MonitorWrapRow(8, 8, body);
    m_chips = chips;
    auto* mapChip = new GlassButton(recordsText(u"Intelligence Map V2", u"خريطة الذكاء V2"), QStringLiteral("map"), false, m_chips);
    mapChip->setObjectName(QStringLiteral("monitor_chip_map"));
    mapChip->setOnPressed([self] {
        // The hook is optional; without one, a press does nothing.
        if (self && self->m_hooks.openIntelligenceMap) {
            self->m_hooks.openIntelligenceMap(self);
        }
    });
    auto* insightsChip = new GlassButton(recordsText(u"Insights", u"الرؤى"), QStringLiteral("auto_awesome"), false, m_chips);
    insightsChip->setObjectName(QStringLiteral("monitor_chip_insights"));
    insightsChip->setOnPressed([self] {
        if (self) {
            self->m_state.go(monitor_workspace::kInsightsTab);
        }
    });
    m_refreshChip = new GlassButton(recordsText(u"Refresh", u"تحديث"), QStringLiteral("refresh"), false, m_chips);
    m_refreshChip->setObjectName(QStringLiteral("monitor_chip_refresh"));
    m_refreshChip->setOnPressed([self] {
        if (self) {
            // The call starts the refresh and the task is not awaited, so the press returns
            // without waiting for the data. Progress and failure are read from the state's
            // snapshot in renderSource.
            QCoro::Task<void> refreshing = self->m_state.refresh();
            (void)refreshing;
        }
    });
    chips->add(mapChip);
    chips->add(insightsChip);
    chips->add(m_refreshChip);
    m_frame->addWidget(m_chips);
    m_frame->addSpacing(16);

    // 3. The source panel.
    auto* source = SectionCard::panel(body, 6);
    source->setObjectName(QStringLiteral("monitor_source_panel"));
    m_counts = page_text::named(page_text::label(QString(), design::theme().text.titleSmall, source, true),
                                QStringLiteral("monitor_counts"));
    m_sourceLine = page_text::named(page_text::label(QString(), page_text::Role::secondary, source, true),
                                    QStringLiteral("monitor_source_line"));
    m_updated = page_text::label(QString(), page_text::Role::secondary, source, true);
    // The bar 10 under the texts and the error 8 under them (the panel sets 6 apart).
    m_loadingRow = new QWidget(source);
    auto* loadingLayout = new QVBoxLayout(m_loadingRow);
    loadingLayout->setContentsMargins(0, 4, 0, 0);
    m_loading = new LoadingState(LoadingState::Style::line, {}, 1, m_loadingRow);
    loadingLayout->addWidget(m_loading);
    m_error = page_text::named(page_text::label(QString::fromUtf16(monitor_workspace::kLoadFailed), page_text::Role::danger, source, true),
                               QStringLiteral("monitor_load_error"));
    source->addWidget(m_counts);
    source->addWidget(m_sourceLine);
    source->addWidget(m_updated);
    m_error->setContentsMargins(0, 2, 0, 0);
    source->addWidget(m_loadingRow);
    source->addWidget(m_error);
    m_frame->addWidget(source);
    m_frame->addSpacing(18);

    // 4. The search.
    const QString searchLabel = recordsText(u"Search loaded areas or buildings", u"ابحث في المناطق أو المباني المحمّلة");
    m_search = new ZeltoOverlaySearchField(searchLabel, recordsText(u"Clear search", u"امسح البحث"), {}, body);
    m_search->setObjectName(QStringLiteral("monitor_search"));
    m_search->lineEdit()->setAccessibleName(searchLabel);
    QPointer<ZeltoOverlaySearchField> searchField(m_search);
    connect(m_search->clearButton(), &TapControl::tapped, this, [searchField] {
        if (searchField) {
            searchField->lineEdit()->clear();
        }
    });
    m_search->setOnChanged([self](const QString& text) {
        // render() copies the state's query into this field. Comparing first keeps that copy from
        // being sent back to the state as if the user had typed it.
        if (self && text != self->m_state.query()) {
            self->m_state.setQuery(text);
        }
    });
    m_frame->addWidget(m_search);
    m_frame->addSpacing(12);

    // 5. The filter row (the maximum amount keeps its field while typing).
    m_filters = new QWidget(body);
    m_filters->setObjectName(QStringLiteral("monitor_filters"));
    m_filterGrid = new QGridLayout(m_filters);
    m_filterGrid->setContentsMargins(0, 0, 0, 0);
    m_filterGrid->setSpacing(12);
    const QString maxLabel = recordsText(u"Max transaction amount (AED)", u"أقصى قيمة معاملة (درهم)");
    // Made once and kept for the life of the page, unlike the dropdowns beside it. It joins the
    // grid when renderFilters adds it to the filter items on the Transactions tab.
    m_maxAmount = new GlassTextField(maxLabel, {}, 1.0, m_filters);
    m_maxAmount->setObjectName(QStringLiteral("monitor_max_amount"));
    m_maxAmount->setFixedWidth(220);
    m_maxAmount->lineEdit()->setAccessibleName(maxLabel);
    // This only suggests a keyboard layout to the input method; it does not stop letters from
    // being entered. Whether the text is acceptable comes from maxAmountInvalid(), which
    // renderFilters turns into the field's error.
    m_maxAmount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited is emitted for the user's edits and not for setText, so renderFilters can write
    // the state's amount into the field without setting off this handler. The text is passed on as
    // typed, even when it is no valid amount.
    connect(m_maxAmount->lineEdit(), &QLineEdit::textEdited, this, [self](const QString& text) {
        if (self) {
            self->m_state.setMaxAmount(text);
        }
    });
    m_frame->addWidget(m_filters);
    m_frame->addSpacing(18);

    // 6. The metric cards (Market).
    m_metrics = new QWidget(body);
    m_metrics->setObjectName(QStringLiteral("monitor_metrics"));
    auto* metricsColumn = new QVBoxLayout(m_metrics);
    // The 20 px below belong to the section itself, so the tabs that hide the metrics get no gap
    // in their place.
    metricsColumn->setContentsMargins(0, 0, 0, 20);
    metricsColumn->setSpacing(16);
    m_metricGrid = new QGridLayout();
    m_metricGrid->setSpacing(12);
    // Card, label and value with the same index belong together in the three lists, and
    // renderMetrics relies on there being indexes 0 to 2. The cards get their places in the grid
    // from arrangeWrapping.
    for (int i = 0; i < 3; ++i) {
        QLabel* label = nullptr;
        QLabel* value = nullptr;
        m_metricCards.append(recordsMetricCard(m_metrics, &label, &value));
        m_metricCards.last()->setObjectName(QStringLiteral("monitor_metric_%1").arg(i));
        m_metricLabels.append(label);
        m_metricValues.append(value);
    }
    metricsColumn->addLayout(m_metricGrid);
    m_metricNote = page_text::label(
        recordsText(u"Area metrics may have different periods and property mixes. Gross yield excludes costs and is not a net "
          u"return. No future appreciation is inferred.",
          u"قد تختلف فترات ومكونات مؤشرات المناطق. العائد الإجمالي لا يشمل التكاليف وليس عائدًا صافيًا. لا يُستنتج نمو مستقبلي."),
        page_text::Role::caption, m_metrics, true);
    metricsColumn->addWidget(m_metricNote);
    m_frame->addWidget(m_metrics);

    // 7. The monthly trend (Transactions).
    auto* trends = SectionCard::panel(body, 8);
    trends->setObjectName(QStringLiteral("monitor_trends"));
    trends->addWidget(page_text::label(recordsText(u"Loaded transaction activity", u"نشاط المعاملات المحمّلة"),
                                       design::theme().text.titleMedium, trends, true));
    trends->addWidget(page_text::label(
        recordsText(u"Latest six months with records. Bar = count; value = median price / sq ft. Missing months and prices are "
          u"unknown.",
          u"آخر ستة أشهر تحتوي سجلات. الشريط = العدد؛ القيمة = وسيط سعر القدم. الأشهر والأسعار المفقودة غير معروفة."),
        page_text::Role::caption, trends, true));
    // Holds one block per month. renderTrends empties this layout on each rebuild, so the title
    // and the note above are kept outside it.
    m_trendRows = new QVBoxLayout();
    m_trendRows->setSpacing(10);
    trends->body()->addLayout(m_trendRows);
    m_trends = trends;
    m_trendsBox = recordsSpaced(trends, 12, body);
    m_frame->addWidget(m_trendsBox);

    // 8. The comparison desk, then 20.
    m_desk = SectionCard::panel(body, 8);
    m_desk->setObjectName(QStringLiteral("monitor_desk"));
    m_deskBox = recordsSpaced(m_desk, 20, body);
    m_frame->addWidget(m_deskBox);

    // 9. No matches.
    m_noMatches = SectionCard::panel(body, 8);
    m_noMatches->setObjectName(QStringLiteral("monitor_no_matches"));
    m_noMatches->addWidget(page_text::label(recordsText(monitor_workspace::kNoMatches, monitor_workspace::kNoMatchesAr),
                                            page_text::Role::body, m_noMatches, true));
    m_frame->addWidget(m_noMatches);

    // 10. The cards.
    m_list = new VirtualList(body);
    m_list->setObjectName(QStringLiteral("monitor_list"));
    m_list->setAccessibleName(recordsText(u"Monitor records", u"سجلات المراقب"));
    m_list->setGrowsWithRows(true);
    // The list reports a card by its key and an action by its id. The ids are the ones cardOf
    // gives its cards: "compare", "review" and "ask".
    connect(m_list, &VirtualList::actionTriggered, this, [self](const QString& key, const QString& action, const QRect&) {
        if (self) {
            self->cardAction(key, action);
        }
    });
    m_frame->addWidget(m_list);
    m_frame->addSpacing(12);

    // 11. Paging.
    auto* buttons = new MonitorWrapRow(12, 12, body);
    m_showMore = new GlassButton(recordsText(u"Show more loaded records", u"اعرض المزيد من السجلات المحمّلة"), {}, false, buttons);
    m_showMore->setObjectName(QStringLiteral("monitor_show_more"));
    m_showMore->setOnPressed([self] {
        if (self) {
            self->m_state.showMore();
        }
    });
    m_nextPage = new GlassButton(recordsText(u"Load next API page", u"حمّل الصفحة التالية"), QStringLiteral("download"), true, buttons);
    m_nextPage->setObjectName(QStringLiteral("monitor_next_page"));
    m_nextPage->setTonal(true);
    m_nextPage->setOnPressed([self] {
        if (self) {
            QCoro::Task<void> loading = self->m_state.loadNextPage();
            (void)loading;
        }
    });
    // Starts the same refresh as the chip at the top. renderCards decides when it is shown.
    m_retry = new GlassButton(recordsText(u"Retry", u"أعد المحاولة"), QStringLiteral("refresh"), false, buttons);
    m_retry->setObjectName(QStringLiteral("monitor_retry"));
    m_retry->setOnPressed([self] {
        if (self) {
            QCoro::Task<void> refreshing = self->m_state.refresh();
            (void)refreshing;
        }
    });
    buttons->add(m_showMore);
    buttons->add(m_nextPage);
    buttons->add(m_retry);
    m_frame->addWidget(buttons);

    // Built cards, filters and month rows contain texts in the old language. The filter and trend
    // signatures do not include the language, so without clearing them render() would find nothing
    // changed and keep the old widgets. The clearing therefore has to come before the render.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        if (self) {
            self->m_cards.clear();
            self->m_filterSignature.clear();
            self->m_trendSignature.clear();
            self->m_deskSignature.clear();
            self->render();
        }
    });
    render();
}

// Brings the page in line with the state and may be called at any time, since the costly sections
// compare a signature or a cache first. On a tab without records it leaves everything as it was,
// so coming back to the same tab can reuse what is already built.
void MonitorRecordsPage::render() {
    if (!monitor_workspace::hasRecords(m_state.tab())) {
        return;
    }
    const bool arabic = design::context().isArabic();
    const int tab = m_state.tab();
    // m_tab is the last records tab drawn. Moving to another one forces a new filter row, because
    // the sort options and the set of filters depend on the tab.
    if (tab != m_tab) {
        m_tab = tab;
        m_filterSignature.clear();
    }
    page_text::setText(m_title, tab == monitor_workspace::kMarketTab ? recordsText(u"Your market, in focus", u"سوقك بوضوح")
                                                                     : monitor_workspace::title(tab, arabic));
    // Writes only when the texts differ. setText moves the cursor to the end, which would disturb
    // someone typing in the middle of the query.
    if (m_search->lineEdit()->text() != m_state.query()) {
        m_search->lineEdit()->setText(m_state.query());
    }
    renderSource();
    renderFilters();
    renderMetrics();
    renderTrends();
    renderDesk();
    renderCards();
}

// The loading bar and the error are switched independently of each other. The error text is a
// fixed message; what the snapshot holds as its error decides only whether that message appears.
void MonitorRecordsPage::renderSource() {
    const bool arabic = design::context().isArabic();
    const MonitorSnapshot& snapshot = m_state.snapshot();
    page_text::setText(m_counts, m_state.countsLine(arabic));
    page_text::setText(m_sourceLine, m_state.sourceLine(arabic));
    page_text::setText(m_updated, m_state.updatedLine(recordsLocale()));
    m_loadingRow->setVisible(snapshot.loading);
    page_text::setText(m_error, recordsText(monitor_workspace::kLoadFailed, monitor_workspace::kLoadFailedAr));
    m_error->setVisible(snapshot.error.has_value());
    // Keeps a second refresh from being started with this chip while one is still loading.
    m_refreshChip->setEnabled(!snapshot.loading);
}

// Rebuilds the dropdowns only when their choices or selected values have changed, then updates the
// amount field on every call. The amount is left out of the signature so that typing in it does
// not replace the row around it.
void MonitorRecordsPage::renderFilters() {
    const bool arabic = design::context().isArabic();
    const int tab = m_state.tab();
    const MonitorRecordsView& view = m_state.view();
    // Two separators keep different lists apart: types "a" and "b" without bedrooms give a
    // different text from type "a" with bedroom "b", though the same letters are joined in both
    // cases.
    const QString signature = QStringList{QString::number(tab), m_state.sortKey(), m_state.typeFilter(),
                                          m_state.bedroomFilter(), QString::number(m_state.periodDays()),
                                          view.propertyTypes.join(u'\x1f'), view.bedrooms.join(u'\x1f')}
                                  .join(u'\x1e');
    if (signature != m_filterSignature) {
        m_filterSignature = signature;
        // The dropdowns are thrown away, but the amount field is spared so that it keeps its focus
        // and cursor. Deletion is deferred because picking a value in one of these dropdowns
        // changes the signature, and the rebuild may then happen while that dropdown's callback is
        // still running.
        for (QWidget* item : m_filterItems) {
            if (item != m_maxAmount) {
                m_filterGrid->removeWidget(item);
                item->hide();
                item->deleteLater();
            }
        }
        // Drops the pointers now, before the deferred deletions run, so that arrangeWrapping
        // cannot reach a dropdown that is on its way out.
        m_filterItems.clear();
        QPointer<MonitorRecordsPage> self(this);
        m_filterItems.append(recordsDropdown(recordsText(u"Sort", u"الترتيب"), m_state.sortKey(), monitor_workspace::sortOptions(tab, arabic),
                                      [self](const QString& value) {
                                          if (self) {
                                              self->m_state.setSortKey(value);
                                          }
                                      },
                                      m_filters));
        // The property-type and bedrooms choices: "all" first, then the loaded records' values.
        using Setter = void (MonitorWorkspaceState::*)(const QString&);
        // Adds one dropdown, or none if the loaded records offer no values to choose from. The
        // "all" entry carries an empty string, which is what the setter receives when the filter
        // is lifted.
        const auto valueChoice = [this, self](const QString& label, const QString& all, const QStringList& values,
                                              const QString& current, Setter set) {
            if (values.isEmpty()) {
                return;
            }
            std::vector<std::pair<QString, QString>> options{{QString(), all}};
            for (const QString& value : values) {
                options.emplace_back(value, value);
            }
            m_filterItems.append(recordsDropdown(label, current, options,
                                                 [self, set](const QString& value) {
                                                     if (self) {
                                                         (self->m_state.*set)(value);
                                                     }
                                                 },
                                                 m_filters));
        };
        valueChoice(recordsText(u"Property type", u"نوع العقار"), recordsText(u"All types", u"كل الأنواع"), view.propertyTypes,
                    m_state.typeFilter(), &MonitorWorkspaceState::setTypeFilter);
        valueChoice(recordsText(u"Bedrooms", u"غرف النوم"), recordsText(u"All bedrooms", u"كل الغرف"), view.bedrooms,
                    m_state.bedroomFilter(), &MonitorWorkspaceState::setBedroomFilter);
        if (tab == monitor_workspace::kTransactionsTab) {
            // The number of days travels as text, because dropdown values are matched as strings:
            // 30 would be looked up as "30" and turned back into 30 when chosen.
            m_filterItems.append(recordsDropdown(recordsText(u"Period", u"الفترة"), QString::number(m_state.periodDays()),
                                          monitor_workspace::periodOptions(arabic),
                                          [self](const QString& value) {
                                              if (self) {
                                                  self->m_state.setPeriodDays(value.toInt());
                                              }
                                          },
                                          m_filters));
            m_filterItems.append(m_maxAmount);
        }
        // On the other tabs the field is hidden but keeps its place as a child of the row, ready
        // for the next visit to Transactions.
        m_maxAmount->setVisible(tab == monitor_workspace::kTransactionsTab);
        // The new dropdowns are children of the row but not yet in its grid. This call gives them
        // their cells.
        arrangeWrapping();
    }
    // As with the search, the text is replaced only if it differs, to leave the cursor where it
    // is. This and the error stay outside the signature check because both can change with each
    // keystroke.
    if (m_maxAmount->text() != m_state.maxAmount()) {
        m_maxAmount->setText(m_state.maxAmount());
    }
    m_maxAmount->setError(m_state.maxAmountInvalid() ? recordsText(monitor_workspace::kPositiveAmount, monitor_workspace::kPositiveAmountAr)
                                                     : QString());
}

// The metrics belong to the Market tab. On other tabs the section is hidden with its old texts
// left in it, which are replaced on the next visit.
void MonitorRecordsPage::renderMetrics() {
    const bool market = m_state.tab() == monitor_workspace::kMarketTab;
    m_metrics->setVisible(market);
    if (!market) {
        return;
    }
    const MonitorMetrics& metrics = m_state.view().metrics;
    page_text::setText(m_metricLabels[0], recordsText(u"Loaded areas", u"المناطق المحمّلة"));
    page_text::setText(m_metricValues[0], QString::number(metrics.loadedAreas));
    page_text::setText(m_metricLabels[1], recordsText(u"Median reported price / sq ft", u"وسيط السعر الوارد للقدم"));
    // A median that could not be worked out shows as a dash, so the card stays in place and the
    // row keeps its shape.
    page_text::setText(m_metricValues[1], recordsNumber(metrics.medianPriceSqft, QStringLiteral("AED")));
    // The third card has two meanings: the median yield when the loaded areas report one,
    // otherwise the sum of transactions. Its label has to be set in both branches, or it could
    // keep the other meaning from an earlier render.
    if (metrics.hasYield) {
        page_text::setText(m_metricLabels[2], recordsText(u"Median reported gross yield", u"وسيط العائد الإجمالي الوارد"));
        page_text::setText(m_metricValues[2], recordsNumber(metrics.medianYield, QStringLiteral("%")));
    } else {
        page_text::setText(m_metricLabels[2], recordsText(u"Reported transactions", u"المعاملات الواردة"));
        page_text::setText(m_metricValues[2], recordsNumber(metrics.transactionSum));
    }
    // Runs after all the texts are set, since the name is put together from them: "Loaded areas,
    // 12" for a count of 12.
    for (int i = 0; i < 3; ++i) {
        m_metricCards[i]->setAccessibleName(m_metricLabels[i]->text() + QStringLiteral(", ") + m_metricValues[i]->text());
    }
}

void MonitorRecordsPage::renderTrends() {
    const bool transactions = m_state.tab() == monitor_workspace::kTransactionsTab;
    const std::vector<MonitorTrendMonth>& months = m_state.view().trends;
    m_trends->setVisible(transactions && !months.empty());
    // isVisible() would be false for as long as the page itself is hidden. isVisibleTo asks
    // whether the panel would show if its box did, so the box follows the panel even when rendered
    // in the background.
    m_trendsBox->setVisible(m_trends->isVisibleTo(m_trendsBox));
    // Leaving here keeps the rows and their signature, so returning to Transactions with the same
    // months builds nothing.
    if (!transactions) {
        return;
    }
    QStringList parts;
    for (const MonitorTrendMonth& month : months) {
        // A missing median is written as -1, which keeps it distinct from a price of 0. Twelve
        // digits are asked for because the default of six would turn both 12345.67 and 12345.71
        // into 12345.7 and hide the change.
        parts << month.key << QString::number(month.count) << QString::number(month.medianPriceSqft.value_or(-1), 'g', 12)
              << QString::number(month.fill);
    }
    const QString signature = parts.join(u'|');
    if (signature == m_trendSignature) {
        return;
    }
    m_trendSignature = signature;
    recordsClearLayout(m_trendRows);
    for (const MonitorTrendMonth& month : months) {
        auto* block = new QWidget(m_trends);
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto* line = new QHBoxLayout();
        // The stretch of 1 gives the spare width to this text and pushes the price to the far edge
        // of the line.
        line->addWidget(page_text::label(month.key + QStringLiteral(" · ") + QString::number(month.count) + u' ' +
                                             recordsText(u"records", u"سجلًا"),
                                         page_text::Role::body, block),
                        1);
        line->addWidget(page_text::label(recordsNumber(month.medianPriceSqft, QStringLiteral("AED/sqft")), page_text::Role::strong, block));
        column->addLayout(line);
        column->addWidget(new MonitorTrendBar(month.key, month.count, month.fill, block));
        m_trendRows->addWidget(block);
    }
}

// Shows the chosen records as chips and, once the selection is full, their figures side by side
// with two buttons that send them on. Everything in the panel is rebuilt together when the
// signature changes.
void MonitorRecordsPage::renderDesk() {
    const MonitorCompareSelection& compared = m_state.compared();
    m_desk->setVisible(!compared.empty());
    m_deskBox->setVisible(!compared.empty());
    QStringList parts{design::context().languageCode()};
    for (const IntelligenceV2EntityPtr& record : compared.records()) {
        // The key alone would miss a reload that brings a new object for the same record. Adding
        // the object's address rebuilds the rows and the prompt from the new figures.
        parts << record->key() << QString::number(reinterpret_cast<quintptr>(record.get()));
    }
    const QString signature = parts.join(u'|');
    if (signature == m_deskSignature) {
        return;
    }
    m_deskSignature = signature;
    // Happens before the test for an empty selection, so removing the last record also clears its
    // chip and rows from the hidden panel.
    recordsClearLayout(m_desk->body());
    if (compared.empty()) {
        return;
    }
    m_desk->addWidget(page_text::label(recordsText(monitor_compare::kDesk, monitor_compare::kDeskAr), design::theme().text.titleLarge, m_desk));
    auto* chips = new MonitorWrapRow(8, 8, m_desk);
    QPointer<MonitorRecordsPage> self(this);
    for (const IntelligenceV2EntityPtr& record : compared.records()) {
        const QString title = record->title().isEmpty() ? recordsText(u"Unnamed source record", u"سجل دون اسم") : record->title();
        auto* chip = new GlassButton(title, QStringLiteral("close"), false, m_desk);
        chip->setObjectName(QStringLiteral("monitor_desk_chip"));
        chip->setAccessibleName(recordsText(u"Remove", u"إزالة") + u' ' + title);
        // The handler keeps a copy of the key, since the loop's record reference does not outlast
        // this method.
        const QString key = record->key();
        chip->setOnPressed([self, key] {
            if (self) {
                self->m_state.removeCompared(key);
            }
        });
        chips->add(chip);
    }
    m_desk->addWidget(chips);
    // An incomplete selection ends here, with the chips and a request to pick one more. The code
    // below reads records[0] and records[1] unchecked, so it depends on this return and on kMax
    // being at least 2.
    if (compared.size() < MonitorCompareSelection::kMax) {
        m_desk->addWidget(page_text::label(recordsText(monitor_compare::kSelectOneMore, monitor_compare::kSelectOneMoreAr),
                                           page_text::Role::secondary, m_desk, true));
        return;
    }
    m_desk->body()->addSpacing(10);
    const bool arabic = design::context().isArabic();
    const IntelligenceV2Entities& records = compared.records();
    for (const MonitorComparisonRow& row : monitor_compare::rows(*records[0], *records[1])) {
        // The first record's figure stands left of the bar and the second's right of it. A figure
        // missing on one side shows as a dash, so the row still tells what the other record
        // reports.
        auto* line = page_text::label((arabic ? row.labelAr : row.labelEn) + QStringLiteral(": ") + recordsNumber(row.left) +
                                          QStringLiteral("  |  ") + recordsNumber(row.right),
                                      page_text::Role::body, m_desk, true);
        line->setObjectName(QStringLiteral("monitor_desk_row_") + row.key);
        line->setContentsMargins(0, 6, 0, 6);
        m_desk->addWidget(line);
    }
    m_desk->addWidget(page_text::label(recordsText(monitor_compare::kNote, monitor_compare::kNoteAr), page_text::Role::caption, m_desk, true));
    auto* buttons = new MonitorWrapRow(12, 8, m_desk);
    // Both buttons carry a copy of this one text and differ only in the flag given to ask(): false
    // for the first, true for the second. Any change of the records rebuilds the desk and with it
    // the prompt.
    const QString prompt = monitor_compare::evidencePrompt(records);
    auto* agent = new GlassButton(recordsText(u"Compare with Agent", u"قارن مع الوكيل"), QStringLiteral("hub"), true, m_desk);
    agent->setObjectName(QStringLiteral("monitor_desk_agent"));
    agent->setTonal(true);
    agent->setOnPressed([self, prompt] {
        if (self) {
            self->m_state.ask(prompt, false);
        }
    });
    auto* ai = new GlassButton(recordsText(u"Discuss with Zelto AI", u"ناقش مع زيلتو AI"), QStringLiteral("chat_bubble_outline"), false, m_desk);
    ai->setObjectName(QStringLiteral("monitor_desk_ai"));
    ai->setOnPressed([self, prompt] {
        if (self) {
            self->m_state.ask(prompt, true);
        }
    });
    buttons->add(agent);
    buttons->add(ai);
    m_desk->addWidget(buttons);
}

// Returns the cached card if it was built from the same entity object with the same selected
// state, otherwise builds a new one. The record's own figures, such as the price and the amount,
// are not compared, so they have to stay the same for as long as the entity object does. The
// record must have an entity.
std::shared_ptr<const VirtualCard> MonitorRecordsPage::cardOf(const MonitorRecord& record, bool selected) {
    const IntelligenceV2Entity& entity = *record.entity;
    if (const auto found = m_cards.constFind(entity.key());
        found != m_cards.cend() && found->entity == record.entity && found->selected == selected) {
        return found->card;
    }
    auto card = std::make_shared<VirtualCard>();
    card->key = entity.key();
    card->title = entity.title().isEmpty() ? recordsText(u"Unnamed source record", u"سجل دون اسم") : entity.title();
    card->titleLines = 2;
    card->titleMedium = true;
    // The measures as plain texts 12 below the title's row, 20 apart on a line and 10 between lines.
    card->pillsAsText = true;
    card->gapAbovePills = 12;
    const QString compare = recordsText(u"Compare this record", u"قارن هذا السجل");
    // The action id is the same whether or not the record is selected; cardAction toggles. Only
    // the icon and the selected flag differ, which is why `selected` takes part in the cache
    // check.
    card->corner = VirtualCardAction{QStringLiteral("compare"), selected ? QStringLiteral("check_circle") : QStringLiteral("add_chart_bars"),
                                     {}, compare, selected};
    QStringList about;
    // Empty parts are left out before joining, so no separator is left hanging: an area with no
    // type and 2 bedrooms reads as the area, " · " and 2.
    for (const QString& part : {entity.area(), record.propertyType, record.bedrooms}) {
        if (!part.isEmpty()) {
            about << part;
        }
    }
    if (!about.isEmpty()) {
        card->subtitle.push_back(VirtualCardLine{about.join(QStringLiteral(" · ")), {}, 2});
    }
    const auto pill = [&card](const QString& text) { card->pills.push_back(VirtualCardPill{text, {}, {}}); };
    if (record.priceSqft) {
        pill(recordsMeasure(u"Price / sq ft", u"سعر القدم", record.priceSqft, QStringLiteral("AED")));
    }
    const bool transaction = entity.layer() == IntelligenceV2Layer::transactions;
    if (transaction) {
        // Amount and date are added to each transaction card, with or without a value. The
        // measures of the other cards, in the branch below, appear only when the record has them.
        pill(recordsMeasure(u"Amount", u"القيمة", record.amount, QStringLiteral("AED")));
        // insightDate takes a JSON value, so the date is passed as ISO 8601 text, or as null when
        // the transaction has none.
        const std::optional<dart::DartDateTime> date = entity.transactionDate();
        pill(property_insight_models::insightDate(
            recordsLocale(), date ? boost::json::value(date->toIso8601String().toStdString()) : boost::json::value(nullptr)));
        if (const QString& group = entity.text(IntelligenceV2Text::transGroup); !group.isEmpty()) {
            pill(group);
        }
    } else {
        if (record.yieldPct) {
            pill(recordsMeasure(u"Gross yield", u"العائد الإجمالي", record.yieldPct, QStringLiteral("%")));
        }
        if (const std::optional<double> change = entity.change()) {
            pill(recordsMeasure(u"Reported movement", u"الحركة الواردة", change, QStringLiteral("%")));
        }
        if (record.transactions) {
            pill(recordsMeasure(u"Transactions", u"المعاملات", record.transactions));
        }
        if (const std::optional<double> rent = entity.number(IntelligenceV2Number::annualRent)) {
            pill(recordsMeasure(u"Reported annual rent", u"الإيجار السنوي الوارد", rent, QStringLiteral("AED")));
        }
        if (const std::optional<double> contracts = entity.number(IntelligenceV2Number::rentalContracts)) {
            pill(recordsMeasure(u"Rental contracts", u"عقود الإيجار", contracts));
        }
        // One missing figure is enough for this note. A card can therefore show its yield and
        // still carry the note because the price movement is absent.
        if (!record.yieldPct || !entity.change()) {
            card->lines.push_back(VirtualCardLine{recordsText(u"Yield and price movement appear when reported by the source.",
                                                    u"يظهر العائد وحركة الأسعار عندما يوفرهما المصدر."),
                                                  {}, 2});
        }
        const QString review = recordsText(u"Review source & history", u"راجع المصدر والسجل");
        const QString ask = recordsText(u"Ask Zelto Agent", u"اسأل وكيل زيلتو");
        // Cards outside the transactions layer get these two buttons. A transaction card has the
        // compare action in its corner and nothing else to press.
        VirtualCardAction reviewButton{QStringLiteral("review"), QStringLiteral("checklist"), review, review};
        VirtualCardAction askButton{QStringLiteral("ask"), QStringLiteral("hub"), ask, ask};
        reviewButton.flat = true;
        askButton.flat = true;
        card->actions.push_back(std::move(reviewButton));
        card->actions.push_back(std::move(askButton));
    }
    card->accessibleName = card->title;
    // The measures are read out in the order they are shown. This has to follow the last pill
    // added above, or that pill would be missing from the description.
    QStringList described;
    for (const VirtualCardPill& measureText : card->pills) {
        described << measureText.text;
    }
    card->accessibleDescription = described.join(QStringLiteral(", "));
    // Counts cards really built; a card returned from the cache does not raise it.
    ++m_cardsBuilt;
    // Replaces an older entry under the same key, such as one built before the record was
    // selected.
    m_cards.insert(entity.key(), Built{record.entity, selected, card});
    return card;
}

// Hands the list its rows, remembers which records they stand for, and sets the paging buttons
// from the state. Unchanged records get the very same card object as in the last render.
void MonitorRecordsPage::renderCards() {
    m_noMatches->setVisible(m_state.showsNoMatches());
    const MonitorRecords visible = m_state.visibleRecords();
    std::vector<std::shared_ptr<const VirtualCard>> rows;
    rows.reserve(visible.size());
    // Maps each card's key to its record for cardAction. If two visible records share a key, the
    // later one is kept.
    QHash<QString, IntelligenceV2EntityPtr> shown;
    shown.reserve(static_cast<qsizetype>(visible.size()));
    const MonitorCompareSelection& compared = m_state.compared();
    for (const MonitorRecordPtr& record : visible) {
        rows.push_back(cardOf(*record, compared.contains(record->entity->key())));
        shown.insert(record->entity->key(), record->entity);
    }
    // Forget the cards of records no longer shown once there are many of them.
    if (m_cards.size() > 4 * static_cast<qsizetype>(visible.size()) + 200) {
        for (auto it = m_cards.begin(); it != m_cards.end();) {
            // erase returns the iterator after the removed entry, so the loop must not advance a
            // second time in that case.
            it = shown.contains(it.key()) ? std::next(it) : m_cards.erase(it);
        }
    }
    // Set before the list gets its rows, so that an action on a new card already finds its record.
    m_shown = std::move(shown);
    m_list->setRows(std::move(rows));
    m_list->setVisible(!visible.empty());
    m_showMore->setVisible(m_state.canShowMore());
    m_nextPage->setVisible(m_state.hasNextPage());
    // Being visible and being usable are separate: the button can stay in place, unusable, when
    // there is a next page that cannot be loaded at the moment.
    m_nextPage->setUsable(m_state.canLoadNextPage());
    m_retry->setVisible(m_state.showsRetry());
}

IntelligenceV2EntityPtr MonitorRecordsPage::shownRecord(const QString& key) const {
    // An unknown key gives a null pointer, which cardAction checks for.
    return m_shown.value(key);
}

void MonitorRecordsPage::cardAction(const QString& key, const QString& action) {
    // The pointer is copied, so the record stays at hand here even if the action leads to a render
    // that replaces m_shown. A key that was not part of the last render is ignored.
    const IntelligenceV2EntityPtr record = shownRecord(key);
    if (!record) {
        return;
    }
    if (action == QLatin1String("compare")) {
        // Toggling adds the record or takes it out. Only when the selection has no room left does
        // the user get a message asking to remove one first.
        if (m_state.toggleCompare(record) == MonitorCompareOutcome::full) {
            page_toast::show(recordsText(monitor_compare::kRemoveFirst, monitor_compare::kRemoveFirstAr));
        }
    } else if (action == QLatin1String("review")) {
        // Needs both an authorized state and a hook; if either is missing, the press has no
        // effect.
        if (m_state.authorized() && m_hooks.review) {
            m_hooks.review(this, record);
        }
    } else if (action == QLatin1String("ask")) {
        // Uses the same prompt builder as the desk, with a list of one record.
        m_state.ask(monitor_compare::evidencePrompt({record}), false);
    }
}

void MonitorRecordsPage::scrollToTop() {
    m_frame->verticalScrollBar()->setValue(0);
}

void MonitorRecordsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The number of filters and cards per line depends on the page's width, so both grids are
    // arranged anew on each resize.
    arrangeWrapping();
}

void MonitorRecordsPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
}

void MonitorRecordsPage::arrangeWrapping() {
    // The column's width from this page's own (the frame fills it), never from the frame's body: the body is
    // as wide as its fixed-width cards, and while the page is hidden its children's resizes are still pending.
    const int scrollbar = m_frame->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_frame);
    // The width left for content: never more than the frame's maximum, less the scroll bar and the
    // 20 px of padding on each side. A page 1000 px wide with a 16 px scroll bar has 944. The
    // scroll bar's width is taken off even while it is not showing, so its appearance does not
    // change the line breaks.
    const int available = std::max(1, std::min(m_frame->maxWidth(), width() - scrollbar - 40));
    // n filters need n × 220 px and n - 1 gaps of 12, so one gap is added to the width before
    // dividing: (944 + 12) / 232 gives 4. The minimum of 1 covers a very narrow page and keeps the
    // divisions below from dividing by zero.
    const int perLine = std::max(1, (available + 12) / (220 + 12));
    for (QWidget* item : m_filterItems) {
        m_filterGrid->removeWidget(item);
    }
    for (int i = 0; i < m_filterItems.size(); ++i) {
        // Fills the grid line by line. With 4 per line, the item with index 5 goes to row 1,
        // column 1.
        m_filterGrid->addWidget(m_filterItems[i], i / perLine, i % perLine, Qt::AlignLeading | Qt::AlignTop);
    }
    m_filterGrid->setColumnStretch(perLine, 1);
    const double cardWidth = monitor_workspace::metricCardWidth(available);
    // The same count as for the filters, with a card width that itself depends on the room: cards
    // of 300 px in 944 px give 956 / 312, so 3 on a line.
    const int cardsPerLine = std::max(1, static_cast<int>((available + 12) / (cardWidth + 12)));
    for (QWidget* card : m_metricCards) {
        m_metricGrid->removeWidget(card);
    }
    for (int i = 0; i < m_metricCards.size(); ++i) {
        m_metricCards[i]->setFixedWidth(static_cast<int>(cardWidth));
        m_metricGrid->addWidget(m_metricCards[i], i / cardsPerLine, i % cardsPerLine, Qt::AlignLeading | Qt::AlignTop);
    }
}
