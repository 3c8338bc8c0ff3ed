// The catalogue of the second-generation intelligence workspace.
#include "screens/intelligence_v2/intelligence_v2_catalog.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// The chips are built by walking this array, and refreshSummary() pairs chip i with kLayers[i] to
// mark the chosen one. The order here is therefore both the order on screen and the key to the
// selection.
constexpr IntelligenceV2Layer kLayers[] = {IntelligenceV2Layer::buildings, IntelligenceV2Layer::areas,
                                           IntelligenceV2Layer::transactions, IntelligenceV2Layer::projects,
                                           IntelligenceV2Layer::market};
constexpr IntelligenceV2Sort kSorts[] = {IntelligenceV2Sort::name, IntelligenceV2Sort::priceLow,
                                         IntelligenceV2Sort::priceHigh, IntelligenceV2Sort::recent};

// Dark mode and the palette are read on each call, so the result holds for the theme of that
// moment.
QColor signalColour(IntelligenceV2Signal signal) {
    return QColor::fromRgba(
        v2SignalColor(signal, DesignContext::instance().darkMode(), design::palette().textSecondary.rgba()));
}

// The compact sheet's drag handle: 42 × 4 with 4 px corners in the outline colour, 10 px under the top.
class DragHandle final : public QWidget {
public:
    explicit DragHandle(QWidget* parent) : QWidget(parent) {
        // The 22 px are the 10 above the bar, its 4 and 8 below it.
        setFixedHeight(22);
        // The handle takes no presses itself, so a press on it goes to the widget underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::palette().outlineStrong);
        // At a width of 393 the bar starts at 175.5, which keeps it centred. The corner radius is
        // more than half the 4 px height, so the ends come out fully round.
        painter.drawRoundedRect(QRectF((width() - 42) / 2.0, 10, 42, 4), 4, 4);
    }
};

// The source's and the controller's failure texts in the UI language (an unknown one as it came).
QString problemText(bool arabic, const QString& text) {
    // The incoming texts are already in English, so only Arabic needs the lookup. The lookup
    // matches the whole text against the shared constants: a text with so much as a word added
    // falls through to the last return and stays as it came.
    if (!arabic) {
        return text;
    }
    if (text == QLatin1String(v2_source_texts::kSomeRecords)) {
        return QStringLiteral("تعذر تحميل بعض السجلات. حدّث للمحاولة مجددًا.");
    }
    if (text == QLatin1String(v2_controller_texts::kUnavailable)) {
        return QStringLiteral("بيانات الخريطة غير متوفرة. أعد المحاولة لتحميلها.");
    }
    if (text == QLatin1String(v2_controller_texts::kPartialRefresh)) {
        return QStringLiteral("تظهر السجلات المحملة. تعذر تحديث بعض البيانات.");
    }
    return text;
}

}  // namespace

namespace v2_catalog {

// Works out how many cards fit side by side. A grid 1000 wide gives 1000 / 300 = 3.33, so 3
// columns; with a text scale above 1.4 it gives 1000 / 380 = 2.63, so 2. A width below one cell
// still gives 1, and 1500 / 300 = 5 is held to 4. A scale of exactly 1.4 keeps the narrower cell.
int columns(IntelligenceV2View view, double width, double textScale) {
    if (view != IntelligenceV2View::grid) {
        return 1;
    }
    const double cell = textScale > 1.4 ? 380 : 300;
    return std::clamp(static_cast<int>(std::floor(width / cell)), 1, 4);
}

QString sortLabel(const QLocale& locale, IntelligenceV2Sort sort) {
    const bool arabic = locale.language() == QLocale::Arabic;
    const auto choose = [arabic](const char16_t* english, const char16_t* ar) {
        return QString::fromUtf16(arabic ? ar : english);
    };
    switch (sort) {
        case IntelligenceV2Sort::name: return choose(u"Name", u"الاسم");
        case IntelligenceV2Sort::priceLow: return choose(u"Price / sq ft: low to high", u"السعر / قدم²: تصاعدي");
        case IntelligenceV2Sort::priceHigh: return choose(u"Price / sq ft: high to low", u"السعر / قدم²: تنازلي");
        case IntelligenceV2Sort::recent: return choose(u"Recent transactions", u"أحدث المعاملات");
    }
    // Reached only by a value outside the four cases, which gets an empty label.
    return {};
}

// Keeps finished labels by their instant in microseconds, so records with the same moment are
// formatted once. A missing date goes straight to v2DateLabel and is never stored.
QString DateLabels::label(const QLocale& locale, const std::optional<dart::DartDateTime>& date) {
    if (!date) {
        return v2DateLabel(locale, date);
    }
    // The key holds no language, so the stored labels serve one locale at a time. Without this
    // clearing, a switch from English to Arabic would go on returning the English labels.
    if (const QString name = locale.name(); name != m_locale) {
        m_locale = name;
        m_labels.clear();
    }
    const std::int64_t at = date->microsecondsSinceEpoch();
    if (const auto found = m_labels.constFind(at); found != m_labels.cend()) {
        return *found;
    }
    // At the limit the whole store is emptied instead of dropping single entries, so it never
    // holds more than kKept labels and needs no record of their age.
    if (m_labels.size() >= kKept) {
        m_labels.clear();
    }
    return *m_labels.insert(at, v2DateLabel(locale, date));
}

// Picks the two figures a card shows, by the record's layer. Without a DateLabels the transaction
// date is formatted anew on each call, with the same text.
std::pair<Fact, Fact> facts(const QLocale& locale, const IntelligenceV2Entity& entity, DateLabels* dates) {
    const bool arabic = locale.language() == QLocale::Arabic;
    const auto choose = [arabic](const char16_t* english, const char16_t* ar) {
        return QString::fromUtf16(arabic ? ar : english);
    };
    switch (entity.layer()) {
        case IntelligenceV2Layer::transactions:
            return {{choose(u"Transaction amount (AED)", u"مبلغ المعاملة (درهم)"), v2Value(locale, entity.amount())},
                    {choose(u"Transaction date", u"تاريخ المعاملة"),
                     dates != nullptr ? dates->label(locale, entity.transactionDate())
                                      : v2DateLabel(locale, entity.transactionDate())}};
        case IntelligenceV2Layer::projects: {
            QString handover = entity.text(IntelligenceV2Text::handoverDate);
            // A handover of blanks counts as missing: "  " falls back to the completion date, and
            // if that is blank too, to the word for unavailable. The text that passes the test is
            // shown untrimmed.
            if (handover.trimmed().isEmpty()) {
                handover = entity.text(IntelligenceV2Text::completionDate);
            }
            if (handover.trimmed().isEmpty()) {
                handover = choose(u"Unavailable", u"غير متوفر");
            }
            return {{choose(u"Starting price (AED)", u"السعر الابتدائي (درهم)"), v2Value(locale, entity.startingPrice())},
                    {choose(u"Handover", u"التسليم"), handover}};
        }
        case IntelligenceV2Layer::buildings:
        case IntelligenceV2Layer::areas:
        case IntelligenceV2Layer::market: break;
    }
    // Buildings, areas and market share this pair. Since the switch has no default, a layer added
    // without a case of its own would land here as well.
    return {{choose(u"AED / sq ft", u"درهم / قدم²"), v2Value(locale, entity.priceSqft())},
            {choose(u"Gross yield", u"العائد الإجمالي"), v2Value(locale, entity.yieldPct(), 1, QStringLiteral("%"))}};
}

// Builds the card from the record, the saved mark and the UI language at the time of the call. The
// result does not follow later changes, so cardFor() compares the record, mark and language before
// it hands out a card again.
VirtualCard card(const IntelligenceV2Entity& entity, bool saved, DateLabels* dates) {
    const QLocale locale = uiLocale();
    VirtualCard out;
    out.key = entity.key();
    // Trimming serves only the test for a blank title; a real title is shown with its spaces as
    // they came.
    out.title = entity.title().trimmed().isEmpty() ? pick(u"Unnamed record", u"سجل بلا اسم") : entity.title();
    out.titleLines = 3;
    VirtualCardPicture tile;
    tile.size = QSize(36, 36);
    tile.icon = entity.layer() == IntelligenceV2Layer::buildings ? QStringLiteral("apartment") : QStringLiteral("location_city");
    tile.tone = design::palette().primary;
    out.picture = tile;
    // The id "save" ties this corner button to the list's actionTriggered handler in build(),
    // which ignores other ids. Change the two together.
    out.corner = VirtualCardAction{QStringLiteral("save"),
                                   saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                                   {},
                                   saved ? pick(u"Remove saved record", u"إزالة السجل المحفوظ") : pick(u"Save record", u"حفظ السجل"),
                                   saved,
                                   true};
    if (!entity.area().trimmed().isEmpty()) {
        out.subtitle.push_back(VirtualCardLine{entity.area(), {}, 2});
    }
    // The two figures side by side, each label above its value; then the place and the trend.
    const auto [first, second] = facts(locale, entity, dates);
    out.facts.push_back(VirtualCardTile{first.label, first.value, {}});
    out.facts.push_back(VirtualCardTile{second.label, second.value, {}});
    out.linesAfterFacts.push_back(VirtualCardLine{v2LocationLabel(locale, entity), {}, 2});
    QString signal = v2SignalLabel(locale, entity.signal());
    // The change follows the trend's name after a dot; a record without one shows the name alone.
    if (entity.change()) {
        signal += QStringLiteral(" · ") + v2Value(locale, entity.change(), 1, QStringLiteral("%"));
    }
    // The trend's icon and words in its colour; a record without coordinates ends the row in a crossed-out pin.
    VirtualCardLine trend{signal, v2SignalIcon(entity.signal())};
    trend.tone = signalColour(entity.signal());
    if (!entity.location()) {
        trend.trailingIcon = QStringLiteral("location_off");
        trend.trailingTooltip = pick(u"Coordinates unavailable", u"الإحداثيات غير متوفرة");
    }
    out.linesAfterFacts.push_back(std::move(trend));
    out.accessibleName = out.title;
    out.accessibleDescription = entity.area();
    // Puts the crossed-out pin into words for the accessible description. An area "Marina" becomes
    // "Marina · Coordinates unavailable"; with no area the coordinates text stands alone, without
    // a leading dot.
    if (!entity.location()) {
        const QString unlocated = pick(u"Coordinates unavailable", u"الإحداثيات غير متوفرة");
        out.accessibleDescription =
            out.accessibleDescription.isEmpty() ? unlocated : out.accessibleDescription + QStringLiteral(" · ") + unlocated;
    }
    return out;
}

// Joins the three counts in a fixed order, for example "12 mapped · 3 area overviews · 5
// unlocated". It only formats: the caller works out how many are unlocated.
QString mapSummary(const QLocale& locale, int located, int areaLocated, int unlocated) {
    const bool arabic = locale.language() == QLocale::Arabic;
    const auto word = [arabic](const char16_t* english, const char16_t* ar) { return QString::fromUtf16(arabic ? ar : english); };
    return v2Value(locale, located) + QLatin1Char(' ') + word(u"mapped", u"على الخريطة") + QStringLiteral(" · ") +
           v2Value(locale, areaLocated) + QLatin1Char(' ') + word(u"area overviews", u"ضمن نظرة المنطقة") +
           QStringLiteral(" · ") + v2Value(locale, unlocated) + QLatin1Char(' ') + word(u"unlocated", u"بلا موقع");
}

// Collects the lines above the list in the order they appear: map trouble first, then failed
// records and their reason, then where the data came from and when. The controller may have no
// batch yet, so each use of the batch tests the pointer first.
QStringList notices(const QLocale& locale, const IntelligenceV2Controller& c) {
    const bool arabic = locale.language() == QLocale::Arabic;
    const auto choose = [arabic](const char16_t* english, const char16_t* ar) { return QString::fromUtf16(arabic ? ar : english); };
    QStringList out;
    const IntelligenceV2Batch* batch = c.batch();
    if (batch != nullptr && batch->locationNotice) {
        out << choose(u"Some map locations are unavailable. Records remain in the list.",
                      u"بعض مواقع الخريطة غير متوفرة. تبقى السجلات في القائمة.");
    }
    // An empty selection is left out because the empty state speaks for it, and a running load
    // because locations may still arrive. refreshSummary() repeats this condition for the two
    // buttons under the notices; change both, or the sentence and its buttons come apart.
    if (c.view() == IntelligenceV2View::map && !c.loading() && !c.visible()->empty() && c.mappedCount() == 0) {
        out << choose(u"No locations are available for this selection. Explore the list or switch to projects.",
                      u"لا تتوفر مواقع لهذا الاختيار. استعرض القائمة أو انتقل إلى المشاريع.");
    }
    // An incomplete batch counts as a problem only once loading is over, since a batch still being
    // filled is incomplete by nature. A failure or an error counts at once.
    const bool problem = c.error().has_value() || (batch != nullptr && batch->failure) ||
                         (!c.loading() && batch != nullptr && !batch->complete);
    if (problem) {
        out << choose(u"Some records are unavailable. Showing loaded data; refresh to retry.",
                      u"بعض السجلات غير متوفرة. تظهر البيانات المحملة؛ حدّث للمحاولة مجددًا.");
    }
    // What went wrong, as the source or the controller said it (the page cap, a repeated cursor, a dead
    // back end), so the user knows whether a refresh can help.
    if (batch != nullptr && batch->failure) {
        out << problemText(arabic, *batch->failure);
    } else if (c.error()) {
        // The batch's own failure comes before the controller's error, so at most one reason is
        // listed. A batch that is merely incomplete, with neither text, gets the general sentence
        // alone.
        out << problemText(arabic, *c.error());
    }
    if (batch != nullptr && batch->cached) {
        out << choose(u"Showing cached API data", u"تظهر بيانات API محفوظة مؤقتًا");
    }
    if (batch != nullptr && !batch->source.trimmed().isEmpty()) {
        out << choose(u"Source", u"المصدر") + QStringLiteral(": ") + batch->source;
    }
    if (batch != nullptr && batch->updatedAt) {
        out << v2DateLabel(locale, batch->updatedAt);
    }
    return out;
}

}  // namespace v2_catalog

// build() must come before refresh(), which writes into the widgets made there. build() connects
// only signals of its own widgets, so a change in the controller reaches the screen through a
// further call of refresh().
IntelligenceV2Catalog::IntelligenceV2Catalog(IntelligenceV2Controller& controller, IntelligenceV2CatalogHooks hooks,
                                             v2_catalog::Form form, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_hooks(std::move(hooks)), m_form(form) {
    setObjectName(form == v2_catalog::Form::page   ? QStringLiteral("v2-catalog")
                  : form == v2_catalog::Form::side ? QStringLiteral("v2-catalog-side")
                                                   : QStringLiteral("v2-catalog-sheet"));
    build();
    refresh();
}

// With no canRead hook reading is allowed. The answer may change over time, so the two buttons for
// unmapped records ask it at each refresh to enable themselves and again when pressed.
bool IntelligenceV2Catalog::allowed() const {
    return !m_hooks.canRead || m_hooks.canRead();
}

// Places the caller's widget above the summary, or with null just takes out the earlier one. The
// earlier widget only leaves the layout; it is not deleted here.
void IntelligenceV2Catalog::setTop(QWidget* top) {
    if (m_top == top) {
        return;
    }
    if (m_top != nullptr) {
        m_column->removeWidget(m_top);
    }
    m_top = top;
    if (top != nullptr) {
        top->setParent(this);
        // In the sheet form the drag handle holds index 0, so the top widget goes in at 1, below
        // it.
        m_column->insertWidget(m_form == v2_catalog::Form::sheet ? 1 : 0, top);
        // In Qt a widget that gets a new parent is hidden, so it has to be shown again.
        top->show();
    }
}

// Makes the widgets once, from top to bottom: the drag handle in the sheet form, the summary, then
// the body that takes the remaining height. The parts that depend on the controller's state are
// left blank or unselected for refresh() to fill.
void IntelligenceV2Catalog::build() {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (m_form == v2_catalog::Form::sheet) {
        m_column->addWidget(new DragHandle(this));
    }

    auto* summary = new QWidget(this);
    summary->setObjectName(QStringLiteral("v2-catalog-summary"));
    auto* block = new QVBoxLayout(summary);
    block->setContentsMargins(12, 12, 12, 12);
    block->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    m_title = page_text::label(QString(), page_text::Role::heading, summary);
    m_title->setObjectName(QStringLiteral("v2-catalog-title"));
    titleRow->addWidget(m_title, 1);
    auto* sort = new KivoIconButton(QStringLiteral("sort"), pick(u"Sort results", u"ترتيب النتائج"), 40, 22, summary);
    sort->setObjectName(QStringLiteral("v2-sort"));
    connect(sort, &TapControl::tapped, this, &IntelligenceV2Catalog::openSortMenu);
    m_sort = sort;
    titleRow->addWidget(sort);
    block->addLayout(titleRow);
    m_savedNote = page_text::label(pick(u"Saved for this session", u"محفوظ لهذه الجلسة"), page_text::Role::small, summary, true);
    block->addWidget(m_savedNote);
    m_mapLine = page_text::label(QString(), page_text::Role::small, summary, true);
    m_mapLine->setObjectName(QStringLiteral("v2-catalog-map-line"));
    block->addWidget(m_mapLine);
    block->addSpacing(8);
    // Stays empty here; refreshSummary() adds labels as the notices call for them.
    m_noticeColumn = new QVBoxLayout;
    m_noticeColumn->setSpacing(0);
    block->addLayout(m_noticeColumn);

    m_noLocationButtons = new QWidget(summary);
    auto* buttons = new QHBoxLayout(m_noLocationButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    m_viewList = page_buttons::secondary(pick(u"View list", u"عرض القائمة"), QStringLiteral("v2-view-list"), m_noLocationButtons, 36);
    m_viewList->setSyncAction([this] {
        if (allowed()) {
            m_controller.setView(IntelligenceV2View::list);
        }
    });
    m_exploreProjects = page_buttons::secondary(pick(u"Explore projects", u"استكشاف المشاريع"),
                                                QStringLiteral("v2-explore-projects"), m_noLocationButtons, 36);
    m_exploreProjects->setSyncAction([this] {
        if (allowed()) {
            // A QCoro task starts at once and runs on after its Task object is gone, so the local
            // variable only keeps the compiler from warning about an unused result. The same holds
            // for the chips and the retry button.
            [[maybe_unused]] QCoro::Task<void> switching = m_controller.setLayer(IntelligenceV2Layer::projects);
        }
    });
    buttons->addWidget(m_viewList);
    buttons->addWidget(m_exploreProjects);
    buttons->addStretch(1);
    block->addWidget(m_noLocationButtons);

    // The layer chips in one row that scrolls sideways.
    auto* chipScroll = new QScrollArea(summary);
    chipScroll->setObjectName(QStringLiteral("v2-layer-chips"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->viewport()->setAutoFillBackground(false);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
    // It needs no parent here, because the scroll area takes ownership in setWidget().
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 4, 0, 4);
    chipRow->setSpacing(6);
    for (const IntelligenceV2Layer layer : kLayers) {
        auto* chip = new SelectChip(v2LayerLabel(uiLocale(), layer), false, chips);
        // The name carries the enumerator's number, not the chip's place in the row, so reordering
        // kLayers leaves the names alone.
        chip->setObjectName(QStringLiteral("v2-layer-") + QString::number(static_cast<int>(layer)));
        connect(chip, &TapControl::tapped, this, [this, layer] {
            [[maybe_unused]] QCoro::Task<void> switching = m_controller.setLayer(layer);
        });
        chipRow->addWidget(chip);
        m_layerChips.append(chip);
    }
    chipRow->addStretch(1);
    chipScroll->setWidget(chips);
    chips->setAutoFillBackground(false);  // setWidget turns it on
    // The size hint counts only chips already in the row, so this has to follow the loop. A row of
    // 40 px gives a scroll area of 48.
    chipScroll->setFixedHeight(chips->sizeHint().height() + 8);
    block->addWidget(chipScroll);
    block->addSpacing(8);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    for (const IntelligenceV2Signal signal : {IntelligenceV2Signal::rising, IntelligenceV2Signal::falling}) {
        // The colour is passed as a function, so it can be asked for again after a theme change.
        // The signal is captured by value because the loop variable is gone by then.
        legend->addWidget(new GlyphView(
            v2SignalIcon(signal), 18, [signal] { return signalColour(signal); }, summary));
        legend->addWidget(page_text::label(v2SignalLabel(uiLocale(), signal), page_text::Role::small, summary));
        legend->addSpacing(8);
    }
    legend->addStretch(1);
    block->addLayout(legend);

    m_loadingRow = new QWidget(summary);
    auto* loading = new QHBoxLayout(m_loadingRow);
    loading->setContentsMargins(0, 8, 0, 0);
    loading->setSpacing(8);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, m_loadingRow);
    indicator->setFixedSize(16, 16);
    indicator->setStrokeWidth(2);
    loading->addWidget(indicator);
    loading->addWidget(page_text::label(pick(u"Loading records…", u"جارٍ تحميل السجلات…"), page_text::Role::small, m_loadingRow), 1);
    block->addWidget(m_loadingRow);
    m_column->addWidget(summary);

    m_body = new QStackedWidget(this);
    m_listHolder = new QWidget(m_body);
    auto* listLayout = new QVBoxLayout(m_listHolder);
    listLayout->setContentsMargins(12, 0, 12, 24);
    m_list = new VirtualList(m_listHolder);
    m_list->setObjectName(QStringLiteral("v2-catalog-list"));
    m_list->setAccessibleName(pick(u"Records", u"السجلات"));
    listLayout->addWidget(m_list);
    // The list knows records only by key, and m_byKey leads back to the record. A key no longer
    // listed, or a missing open hook, makes the tap do nothing.
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) {
        const auto found = m_byKey.constFind(key);
        if (found != m_byKey.constEnd() && m_hooks.open) {
            m_hooks.open(*found);
        }
    });
    connect(m_list, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& actionId, const QRect&) {
        const auto found = m_byKey.constFind(key);
        if (found != m_byKey.constEnd() && actionId == QLatin1String("save")) {
            // Nothing is redrawn here; the card's bookmark changes when refreshList() next reads
            // the records.
            m_controller.toggleFavorite(*found);
        }
    });
    m_emptyHolder = new QWidget(m_body);
    auto* emptyLayout = new QVBoxLayout(m_emptyHolder);
    emptyLayout->setContentsMargins(24, 24, 24, 24);
    m_body->addWidget(m_listHolder);
    m_body->addWidget(m_emptyHolder);
    m_column->addWidget(m_body, 1);
}

// Brings the widgets in line with the controller. The list and the empty state remember what they
// were last built from, so a call without changes leaves their rows and widgets in place.
void IntelligenceV2Catalog::refresh() {
    refreshSummary();
    refreshList();
    refreshBody();
}

void IntelligenceV2Catalog::refreshSummary() {
    const IntelligenceV2Controller& c = m_controller;
    const QLocale locale = uiLocale();
    page_text::setText(m_title, v2Value(locale, static_cast<double>(c.visible()->size())) + QLatin1Char(' ') +
                                    v2LayerLabel(locale, c.layer()));
    m_savedNote->setVisible(c.view() == IntelligenceV2View::saved);
    const bool onMap = c.view() == IntelligenceV2View::map;
    if (onMap) {
        const int visible = static_cast<int>(c.visible()->size());
        // With 20 visible records and 15 mapped, 5 are unlocated; the count by area takes no part
        // in the subtraction. The lower bound of 0 covers a mapped count above the visible one.
        page_text::setText(m_mapLine, v2_catalog::mapSummary(locale, c.mappedCount(), c.areaLocatedCount(),
                                                             std::max(0, visible - c.mappedCount())));
    }
    m_mapLine->setVisible(onMap);
    const QStringList notices = v2_catalog::notices(locale, c);
    // The labels are a pool that only grows. After four notices, a refresh with two reuses the
    // first two and hides the others, so no widgets are made or deleted as notices come and go.
    while (m_notices.size() < notices.size()) {
        QLabel* label = page_text::label(QString(), page_text::Role::small, this, true);
        label->setContentsMargins(0, 6, 0, 6);
        m_noticeColumn->addWidget(label);
        m_notices.append(label);
    }
    for (qsizetype i = 0; i < m_notices.size(); ++i) {
        if (i < notices.size()) {
            page_text::setText(m_notices[i], notices[i]);
            m_notices[i]->show();
        } else {
            m_notices[i]->hide();
        }
    }
    // The same test as for the notice about missing locations, so the buttons appear along with
    // it.
    const bool noLocations = onMap && !c.loading() && !c.visible()->empty() && c.mappedCount() == 0;
    m_noLocationButtons->setVisible(noLocations);
    m_viewList->setButtonEnabled(allowed());
    m_exploreProjects->setButtonEnabled(allowed());
    for (qsizetype i = 0; i < m_layerChips.size(); ++i) {
        m_layerChips[i]->setSelected(kLayers[i] == c.layer());
    }
    m_loadingRow->setVisible(c.loading());
}

QStringList IntelligenceV2Catalog::notices() const {
    QStringList out;
    for (QLabel* label : m_notices) {
        // isHidden() tells whether the label itself was hidden. isVisible() would also be false
        // while the catalogue or a parent is not yet on screen, and the list would then come out
        // empty.
        if (!label->isHidden()) {
            out << label->text();
        }
    }
    return out;
}

// Returns the stored card while the record object, its saved mark and the language are the same,
// and makes a new one otherwise. A first lookup inserts an entry with no card, which counts as
// changed. The language comes from m_cardLanguage, so refreshList() has to set that before it
// calls this.
std::shared_ptr<const VirtualCard> IntelligenceV2Catalog::cardFor(const IntelligenceV2EntityPtr& entity, bool saved) {
    const QString& language = m_cardLanguage;
    Built& built = m_cards[entity->key()];
    if (!built.card || built.entity != entity.get() || built.saved != saved || built.language != language) {
        built.card = std::make_shared<const VirtualCard>(v2_catalog::card(*entity, saved, &m_dateLabels));
        built.entity = entity.get();
        built.saved = saved;
        built.language = language;
    }
    return built.card;
}

// Finds the cards to insert when the visible records are the last rows plus new ones; no value
// means the whole list must be read. refreshList() calls it only when the saved marks and the
// language are unchanged, because it leaves the earlier cards untouched.
std::optional<std::vector<VirtualListModel::NewCard>> IntelligenceV2Catalog::newRowsOnly() {
    const IntelligenceV2Controller& c = m_controller;
    // Compares the list objects, not their contents: the controller must name the very list the
    // rows were built from as the one it grew from.
    if (!m_rowsFor || c.grewFrom() != m_rowsFor) {
        return std::nullopt;
    }
    // The visible records are the last rows' with new ones among them, in the same order: the last
    // rows stay, and only the new records' cards are looked up or made, at their places.
    const IntelligenceV2Entities& before = *m_rowsFor;
    const IntelligenceV2Entities& visible = *c.visible();
    // Positions count in the finished list. From A, B, C to A, X, B, C, Y this holds X at 1 and Y
    // at 4, in rising order.
    std::vector<VirtualListModel::NewCard> added;
    added.reserve(visible.size() - before.size());
    std::size_t kept = 0;
    for (std::size_t at = 0; at < visible.size(); ++at) {
        const IntelligenceV2EntityPtr& entity = visible[at];
        // The kept index walks the earlier rows while the loop walks the new list. A record that
        // is the next earlier one is passed over, and anything else is new.
        if (kept < before.size() && before[kept] == entity) {
            ++kept;
            continue;
        }
        const QString& key = entity->key();
        if (m_byKey.contains(key)) {
            return std::nullopt;  // a key twice: the whole list decides which one shows
        }
        // If a later key turns out to be a repeat, the entries added so far stay behind in
        // m_byKey. That does no harm, because the full read that follows clears the map first.
        m_byKey.insert(key, entity);
        added.push_back({static_cast<int>(at), cardFor(entity, c.isSaved(key))});
    }
    return added;
}

// Takes the cheapest of three ways: leave the rows alone, insert only the new ones, or replace
// them all. The last list, saved revision and language decide which, and are stored again for the
// next call.
void IntelligenceV2Catalog::refreshList() {
    const IntelligenceV2Controller& c = m_controller;
    const std::shared_ptr<const IntelligenceV2Entities>& shown = c.visible();
    const IntelligenceV2Entities& visible = *shown;
    const QString language = app_language::currentCode();
    // Set before newRowsOnly() and the full read, as both reach cardFor(), which stamps this
    // language on the cards.
    m_cardLanguage = language;
    // The rows stand as they are for the same records with the same saved marks in the same language;
    // a page merged in brings its own rows alone; anything else reads the whole list.
    const bool sameMarks = c.savedRevision() == m_rowsSaved && language == m_rowsLanguage;
    const bool same = sameMarks && m_rowsFor && m_rowsFor == shown;
    std::optional<std::vector<VirtualListModel::NewCard>> added;
    if (!same && sameMarks) {
        added = newRowsOnly();
    }
    std::vector<std::shared_ptr<const VirtualCard>> rows;
    if (!same && !added) {
        m_byKey.clear();
        m_byKey.reserve(static_cast<qsizetype>(visible.size()));
        rows.reserve(visible.size());
        for (const IntelligenceV2EntityPtr& entity : visible) {
            const QString& key = entity->key();
            if (m_byKey.contains(key)) {
                // Of records sharing a key the first one shows. The row count then falls short of
                // the visible records, which leaves m_rowsFor null, so the next refresh reads the
                // whole list again.
                continue;
            }
            m_byKey.insert(key, entity);
            rows.push_back(cardFor(entity, c.isSaved(key)));
        }
        // What a page merged in next may start from: these rows, when they are the visible records one for one.
        m_rowsFor = rows.size() == visible.size() ? shown : nullptr;
    } else {
        m_rowsFor = shown;
    }
    m_rowsSaved = c.savedRevision();
    m_rowsLanguage = language;
    // Cards of records no longer listed are kept for a while, so undoing a filter can reuse them.
    // With 500 listed records the clearing starts above 2024 cards. It runs after m_byKey is up to
    // date, so the cards of listed records stay.
    if (m_cards.size() > static_cast<qsizetype>(m_byKey.size()) * 2 + 1024) {
        for (auto it = m_cards.begin(); it != m_cards.end();) {
            it = m_byKey.contains(it.key()) ? std::next(it) : m_cards.erase(it);
        }
    }
    if (m_form == v2_catalog::Form::page && c.view() == IntelligenceV2View::grid) {
        // The function is set once and reads the view and text scale each time it is called, so
        // neither needs a new function when it changes.
        if (!m_list->hasColumns()) {
            IntelligenceV2Controller* controller = &m_controller;
            m_list->setColumns([controller](int width) {
                return v2_catalog::columns(controller->view(), width, DesignContext::instance().textScale());
            });
        }
    } else if (m_list->hasColumns()) {
        m_list->setColumns({});
    }
    if (added) {
        if (!m_list->cards()->insertCards(std::move(*added))) {
            m_rowsFor = nullptr;  // rows that do not fit the list's: the whole list is read
            // Runs at most once more: with m_rowsFor null, the second pass can neither keep the
            // rows nor insert into them, so it ends in setRows().
            refreshList();
        }
    } else if (!same) {
        m_list->setRows(std::move(rows));
    }
}

void IntelligenceV2Catalog::refreshBody() {
    const IntelligenceV2Controller& c = m_controller;
    // While a first load runs there are no records yet, but the list side stays up, so the text
    // about no matches does not appear before the answer is in.
    if (!c.visible()->empty() || c.loading()) {
        m_body->setCurrentWidget(m_listHolder);
        return;
    }
    // Names the variant of the empty state, such as "en" or "error:ar". Its texts are fixed when
    // it is made and the retry button exists only after an error, so a change in either calls for
    // a new widget; otherwise the present one stays.
    const QString kind = (c.error() ? QStringLiteral("error:") : QString()) + app_language::currentCode();
    if (kind != m_emptyKind || !m_empty) {
        m_emptyKind = kind;
        // Deleting the widget also takes it out of the holder's layout. The first time through the
        // pointer is null, which delete accepts.
        delete m_empty;
        m_empty = new EmptyState(pick(u"No matching records", u"لا توجد سجلات مطابقة"),
                                 pick(u"Try another layer, search or filter. History appears only when supplied by the API.",
                                      u"جرّب طبقة أو بحثًا أو فلترًا آخر. يظهر السجل التاريخي فقط عند توفره من API."),
                                 QStringLiteral("search_off"), pick(u"Reset search and filters", u"إعادة ضبط البحث والفلاتر"),
                                 [this] {
                                     if (m_hooks.resetSearchAndFilters) {
                                         m_hooks.resetSearchAndFilters();
                                     }
                                 },
                                 m_emptyHolder);
        m_empty->setObjectName(QStringLiteral("v2-catalog-empty"));
        m_emptyHolder->layout()->addWidget(m_empty);
        if (c.error()) {
            ZeltoLiquidButton* retry =
                page_buttons::secondary(pick(u"Retry", u"إعادة المحاولة"), QStringLiteral("v2-catalog-retry"), m_empty);
            retry->setSyncAction([this] {
                [[maybe_unused]] QCoro::Task<void> reload = m_controller.load(true);
            });
            m_empty->layout()->addWidget(retry);
        }
    }
    m_body->setCurrentWidget(m_emptyHolder);
}

bool IntelligenceV2Catalog::showsLoading() const {
    // Asks for the row's own flag, so the answer holds even while the catalogue is not on screen.
    return !m_loadingRow->isHidden();
}

bool IntelligenceV2Catalog::showsEmpty() const {
    return m_body->currentWidget() == m_emptyHolder;
}

// The menu is made anew for each opening, so its check mark shows the current order, and it
// deletes itself on closing. popup() returns at once, which is why the menu cannot be a local
// object.
void IntelligenceV2Catalog::openSortMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("v2-sort-menu"));
    for (const IntelligenceV2Sort order : kSorts) {
        QAction* action = menu->addAction(v2_catalog::sortLabel(uiLocale(), order));
        action->setCheckable(true);
        action->setChecked(m_controller.sort() == order);
        connect(action, &QAction::triggered, this, [this, order] { m_controller.setSort(order); });
    }
    // The point is the button's lower left corner in screen coordinates, so the menu opens right
    // below it.
    menu->popup(m_sort->mapToGlobal(QPoint(0, m_sort->height())));
}
