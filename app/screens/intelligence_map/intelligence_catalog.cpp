// The catalogue of the intelligence workspace.
#include "screens/intelligence_map/intelligence_catalog.h"

#include "screens/intelligence_map/intelligence_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// Shows the controller's visible records as a list of cards, under a summary with counts, notices
// and buttons. The controller holds the records, view, sorting and comparison; refresh() reads
// them again and updates the summary, the list and the body page in turn. Taps come back as record
// keys, are looked up in m_byKey, which refreshList() refills, and go on to a hook or the
// controller. Nothing here listens to the controller, so refresh() has to be called after its
// state changes.
QString value(std::optional<double> number) {
    return v3Value(uiLocale(), number);
}

// A key counts as missing when v3Text gives an empty string for it.
bool hasText(const boost::json::object& record, const char* key) {
    return !v3Text(record, {key}).isEmpty();
}

}  // namespace

namespace v3_catalog {

// The card is worked out from the record, the two flags and the current language alone. cardFor()
// reuses cards by comparing just these, so any further input used here must also join its check.
VirtualCard card(const IntelligenceV3Entity& entity, bool saved, bool compared) {
    const bool area = entity.layer() == IntelligenceV3Layer::areas;
    VirtualCard out;
    out.key = entity.key();
    // Trimming serves the test only: a title of spaces takes the fallback, while any other title
    // is shown with its spacing as it came.
    out.title = entity.title().trimmed().isEmpty() ? pick(u"Unnamed building", u"مبنى بلا اسم") : entity.title();
    out.titleLines = 3;
    VirtualCardPicture tile;
    tile.size = QSize(36, 36);
    tile.icon = area ? QStringLiteral("location_city") : QStringLiteral("apartment");
    tile.containerTint = true;
    out.picture = tile;
    // On the low surface, outlined at 60 % of the outline colour, or 1.5 wide in the primary colour
    // while the record is compared.
    out.frame = compared ? VirtualCardFrame{1.0, 1.5, true} : VirtualCardFrame{};
    // The ids "save" here and "compare" below are the strings onAction() tests for, so they must
    // change together.
    out.corner = VirtualCardAction{QStringLiteral("save"),
                                   saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                                   {},
                                   saved ? pick(u"Remove saved record", u"إزالة السجل المحفوظ")
                                         : pick(u"Save record", u"حفظ السجل"),
                                   saved,
                                   true};
    // An area equal to the title would only repeat it: with title and area both "Marina", the card
    // has no subtitle.
    if (!entity.area().isEmpty() && entity.area() != entity.title()) {
        out.subtitle.push_back(VirtualCardLine{entity.area(), {}, 2});
    }
    // Exactly one line is added whichever branch runs. The chevron below is set on lines.back(),
    // which therefore exists and is the location line.
    if (area) {
        out.lines.push_back(VirtualCardLine{value(entity.memberNumber("cohortBuildingCount")) + QLatin1Char(' ') +
                                                pick(u"buildings in catalogue", u"مبنى في الدليل"),
                                            QStringLiteral("location_city")});
    } else if (entity.location()) {
        out.lines.push_back(VirtualCardLine{pick(u"On the map", u"على الخريطة"), QStringLiteral("location_on")});
    } else {
        out.lines.push_back(VirtualCardLine{pick(u"Location not published", u"الموقع غير منشور"),
                                            QStringLiteral("location_off")});
    }
    // The location line ends in a chevron along the reading direction, 12 under the title row.
    out.lines.back().trailingIcon = QStringLiteral("chevron_right");
    out.gapAboveLines = 12;
    // This and later lines must be added after the chevron is set, or the chevron would land on
    // one of them.
    if (!entity.memberText("aliasOf").isEmpty()) {
        out.lines.push_back(VirtualCardLine{pick(u"Linked building profile", u"ملف مبنى مرتبط")});
    }
    if (entity.layer() == IntelligenceV3Layer::projects) {
        const boost::json::object& record = entity.record();
        if (!entity.developer().isEmpty()) {
            out.lines.push_back(VirtualCardLine{entity.developer()});
        }
        const auto fresh = record.find("catalogueFresh");
        // Only an explicit false makes the record stale. A missing catalogueFresh, or one that is
        // not a boolean, does not.
        const bool stale = fresh != record.end() && fresh->value().is_bool() && !fresh->value().as_bool();
        // A quote needs both a check time and a record that is not stale. With checkedAt filled
        // and catalogueFresh absent the price is shown; with catalogueFresh false it is withheld
        // even if startingPrice() has a value.
        if (!hasText(record, "checkedAt") || stale) {
            out.lines.push_back(VirtualCardLine{pick(u"No current asking price", u"لا يوجد سعر عرض حالي")});
        } else {
            out.lines.push_back(VirtualCardLine{pick(u"Starting quote · AED", u"سعر البداية · درهم") + QLatin1Char(' ') +
                                                    value(entity.startingPrice()),
                                                {},
                                                1,
                                                true});
        }
    }
    out.actions.push_back(VirtualCardAction{QStringLiteral("compare"),
                                            compared ? QStringLiteral("check") : QStringLiteral("add"),
                                            compared ? pick(u"Added to comparison", u"مضاف للمقارنة")
                                                     : pick(u"Add to compare", u"إضافة للمقارنة"),
                                            {},
                                            compared,
                                            true});
    out.accessibleName = out.title;
    return out;
}

}  // namespace v3_catalog

// build() must run first, since refresh() writes into the widgets it creates. The controller is
// used without a null check, so it must be valid here and for as long as the catalogue is used.
IntelligenceV3Catalog::IntelligenceV3Catalog(IntelligenceV3Controller* controller, IntelligenceV3CatalogHooks hooks,
                                             bool workspaceHeader, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_hooks(std::move(hooks)), m_workspaceHeader(workspaceHeader) {
    setObjectName(QStringLiteral("v3-catalog"));
    build();
    refresh();
}

// Puts the widget above the summary and makes the catalogue its parent. The one it replaces is
// only taken out of the layout: it is neither hidden nor deleted here, so that is left to the
// caller. Null clears the slot.
void IntelligenceV3Catalog::setTop(QWidget* top) {
    if (m_top == top) {
        return;
    }
    if (m_top != nullptr) {
        m_column->removeWidget(m_top);
    }
    m_top = top;
    if (top != nullptr) {
        top->setParent(this);
        m_column->insertWidget(0, top);
        // Qt hides a widget when its parent is set, so it has to be shown again.
        top->show();
    }
}

// A rule takes effect on the list at once. An empty one is only stored, and the columns go at the
// next refreshList(), which also drops them in views other than the grid.
void IntelligenceV3Catalog::setColumnsRule(std::function<int(int)> rule) {
    m_columnsRule = std::move(rule);
    if (m_columnsRule) {
        m_list->setColumns(m_columnsRule);
    }
}

// Creates each lasting widget once, with the texts that do not depend on the controller. Labels
// made with an empty string get their text in refreshSummary().
void IntelligenceV3Catalog::build() {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto* summary = new QWidget(this);
    summary->setObjectName(QStringLiteral("v3-catalog-summary"));
    auto* block = new QVBoxLayout(summary);
    block->setContentsMargins(16, 16, 16, 16);
    block->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    m_title = page_text::label(QString(), page_text::Role::heading, summary);
    m_title->setObjectName(QStringLiteral("v3-catalog-title"));
    titleRow->addWidget(m_title, 1);
    auto* sort = new KivoIconButton(QStringLiteral("sort"), pick(u"Sort results", u"ترتيب النتائج"), 40, 22, summary);
    sort->setObjectName(QStringLiteral("v3-sort"));
    connect(sort, &TapControl::tapped, this, &IntelligenceV3Catalog::openSortMenu);
    m_sort = sort;
    titleRow->addWidget(sort);
    block->addLayout(titleRow);
    m_savedNote = page_text::label(pick(u"Saved on this device for your account", u"محفوظ على هذا الجهاز لحسابك"),
                                   page_text::Role::secondary, summary, true);
    block->addWidget(m_savedNote);
    m_locations = page_text::label(QString(), page_text::Role::secondary, summary, true);
    m_locations->setObjectName(QStringLiteral("v3-catalog-locations"));
    block->addWidget(m_locations);
    block->addSpacing(12);
    // The two buttons side by side, wrapping onto a second line in a narrow panel, 8 apart.
    auto* buttons = new V3WrapRow(8, 8, summary);
    buttons->setObjectName(QStringLiteral("v3-catalog-buttons"));
    m_compare = page_buttons::secondary(QString(), QStringLiteral("v3-open-compare"), summary, 40);
    m_compare->setIcon(QStringLiteral("compare_arrows"));
    // A tonal button: the secondary container under its label, taken again at a theme switch.
    const auto tone = [button = m_compare] {
        const ColorScheme& scheme = design::theme().scheme;
        button->setGlass(false);
        button->setFill(scheme.secondaryContainer);
        button->setTextColor(scheme.onSecondaryContainer);
    };
    tone();
    // With the button as the connection's context, Qt ends the connection when the button is
    // destroyed, so the captured pointer is not used after that.
    connect(&DesignContext::instance(), &DesignContext::changed, m_compare, tone);
    // The hook is looked up at the tap, and an unset one makes the tap do nothing.
    m_compare->setSyncAction([this] {
        if (m_hooks.compare) {
            m_hooks.compare();
        }
    });
    buttons->add(m_compare);
    m_about = page_buttons::secondary(pick(u"About the data", u"عن البيانات"), QStringLiteral("v3-about-data"), summary, 40);
    m_about->setIcon(QStringLiteral("verified"));
    m_about->setSyncAction([this] {
        if (m_hooks.aboutData) {
            m_hooks.aboutData();
        }
    });
    buttons->add(m_about);
    block->addWidget(buttons);
    m_updated = page_text::label(QString(), page_text::Role::small, summary);
    block->addWidget(m_updated);
    m_noticeColumn = new QVBoxLayout;
    m_noticeColumn->setSpacing(4);
    block->addLayout(m_noticeColumn);
    m_openGrid = page_buttons::secondary(pick(u"Open grid", u"فتح الشبكة"), QStringLiteral("v3-open-grid"), summary, 36);
    m_openGrid->setSyncAction([this] {
        // An unset canRead refuses here, whereas V3TransitControls::allowed() takes an unset check
        // as permission. The button's enabled state in refreshSummary() follows the same rule.
        if (m_hooks.canRead && m_hooks.canRead() && m_hooks.selectView) {
            m_hooks.selectView(IntelligenceV3View::grid);
        }
    });
    // It stands right under the notice it answers (refreshSummary places it).
    m_noticeColumn->addWidget(m_openGrid, 0, Qt::AlignLeading);
    m_column->addWidget(summary);

    m_body = new QStackedWidget(this);
    m_list = new VirtualList(m_body);
    m_list->setObjectName(QStringLiteral("v3-catalog-list"));
    m_list->setAccessibleName(pick(u"Profiles", u"ملفات"));
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) {
        const auto found = m_byKey.constFind(key);
        // A key that is no longer among the current rows is ignored.
        if (found != m_byKey.constEnd() && m_hooks.open) {
            m_hooks.open(*found);
        }
    });
    connect(m_list, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect&) { onAction(key, actionId); });
    m_loading = new V3LoadingState(pick(u"Loading profiles", u"جارٍ تحميل الملفات"), 3, m_body);
    m_emptyHolder = new QWidget(m_body);
    auto* emptyLayout = new QVBoxLayout(m_emptyHolder);
    emptyLayout->setContentsMargins(16, 16, 16, 16);
    m_listHolder = new QWidget(m_body);
    auto* listLayout = new QVBoxLayout(m_listHolder);
    listLayout->setContentsMargins(12, 0, 12, 24);
    // The list moves into a holder so that the holder's layout can give it margins. The stack's
    // page is therefore m_listHolder, and refreshBody() must select that and not m_list.
    m_list->setParent(m_listHolder);
    listLayout->addWidget(m_list);
    m_body->addWidget(m_listHolder);
    m_body->addWidget(m_loading);
    m_body->addWidget(m_emptyHolder);
    m_column->addWidget(m_body, 1);
}

// Each part reads the controller for itself. The body page is chosen from visible() and not from
// the rows just set.
void IntelligenceV3Catalog::refresh() {
    refreshSummary();
    refreshList();
    refreshBody();
}

// Updates the existing labels and buttons in place. Lines that do not apply to the current view or
// batch are hidden, not removed.
void IntelligenceV3Catalog::refreshSummary() {
    const IntelligenceV3Controller& c = *m_controller;
    const QLocale locale = uiLocale();
    const IntelligenceV3Layer layer = c.layer();
    const QString label = layer == IntelligenceV3Layer::all ? pick(u"Profiles", u"ملفات") : v3LayerLabel(locale, layer);
    page_text::setText(m_title, value(static_cast<double>(c.visible().size())) + QLatin1Char(' ') + label);
    m_savedNote->setVisible(c.view() == IntelligenceV3View::saved);

    const IntelligenceV3Batch* batch = c.batch();
    if (c.view() == IntelligenceV3View::map) {
        QString line = value(c.pointCount()) + QLatin1Char(' ') + pick(u"map locations", u"موقع على الخريطة") +
                       QStringLiteral(" · ");
        // Records without a location are counted from the visible ones when the batch is complete,
        // absent or has no total: three records, two of them located, give 1. While a batch is
        // incomplete and its total is known, that count would cover only part of the data, so the
        // total is shown instead.
        if (batch == nullptr || batch->complete || !batch->total) {
            int unlocated = 0;
            for (const IntelligenceV3EntityPtr& entity : c.visible()) {
                unlocated += entity->location() ? 0 : 1;
            }
            line += value(unlocated) + QLatin1Char(' ') + pick(u"without a location", u"بلا موقع");
        } else {
            line += value(static_cast<double>(*batch->total)) + QLatin1Char(' ') +
                    pick(u"searchable profiles", u"ملف قابل للبحث");
        }
        page_text::setText(m_locations, line);
        m_locations->show();
    } else {
        m_locations->hide();
    }
    // The 4 is only text here. The limit itself is applied by toggleComparison(), and the toast in
    // onAction() names it too, so all three must agree.
    const QString compareText = pick(u"Compare (", u"مقارنة (") + QString::number(c.comparisons().size()) + QStringLiteral("/4)");
    m_compare->setLabel(compareText);
    m_compare->setAccessibleName(compareText);
    if (batch != nullptr && batch->updatedAt) {
        page_text::setText(m_updated, pick(u"Updated", u"آخر تحديث") + QLatin1Char(' ') + v3DateLabel(locale, batch->updatedAt));
        m_updated->show();
    } else {
        m_updated->hide();
    }

    QStringList notices;
    if (c.searching()) {
        notices << (layer == IntelligenceV3Layer::projects || layer == IntelligenceV3Layer::all
                        ? pick(u"Searching published profiles…", u"جارٍ البحث في الملفات المنشورة…")
                        : pick(u"Searching all building profiles…", u"جارٍ البحث في جميع ملفات المباني…"));
    }
    if (c.searchError()) {
        notices << pick(u"Some search results could not load. Try again.", u"تعذر تحميل بعض نتائج البحث. حاول مجددًا.");
    }
    if (c.storageError()) {
        notices << pick(u"Could not save on this device. Try again.", u"تعذر الحفظ على هذا الجهاز. حاول مجددًا.");
    }
    if (batch != nullptr && batch->locationWarning) {
        notices << pick(u"Some locations are unavailable. Every profile is searchable in Grid.",
                        u"بعض المواقع غير متوفرة. كل الملفات قابلة للبحث في الشبكة.");
    }
    // Waits for loading to end and needs at least one visible record, so that an unfinished load
    // or an empty result is not reported as missing locations.
    const bool noLocations =
        c.view() == IntelligenceV3View::map && !c.loading() && !c.visible().empty() && c.pointCount() == 0;
    // Taken before the notice is added, so it is that notice's index and equals the number of
    // notices ahead of it.
    const qsizetype openGridAfter = notices.size();
    if (noLocations) {
        notices << pick(u"No published map locations for this selection. Explore every profile in Grid.",
                        u"لا توجد مواقع منشورة لهذا الاختيار. استكشف كل الملفات في الشبكة.");
    }
    // Under a workspace header this notice is left out, whatever the errors.
    if (!m_workspaceHeader && (c.loadError() || (batch != nullptr && batch->partialError))) {
        notices << pick(u"Showing available profiles. Refresh to retry missing data.",
                        u"تظهر الملفات المتوفرة. حدّث لإعادة محاولة تحميل البيانات.");
    }
    if (batch != nullptr && batch->fromCache) {
        notices << pick(u"Showing previously loaded data", u"تظهر بيانات محملة سابقًا");
    }
    // The notices in order, then "Open grid" put back right after the notice about missing locations.
    m_noticeColumn->removeWidget(m_openGrid);
    // Labels are reused and their number only grows. Those beyond the current notices are hidden
    // below.
    while (m_notices.size() < notices.size()) {
        QLabel* label = page_text::label(QString(), page_text::Role::small, this, true);
        m_noticeColumn->addWidget(label);
        m_notices.append(label);
    }
    // With the button taken out, layout positions match label indexes. If two notices come before
    // the one about locations, that one is at 2 and the button goes in at 3. Otherwise the button
    // is hidden and waits at the end.
    m_noticeColumn->insertWidget(noLocations ? int(openGridAfter) + 1 : int(m_notices.size()), m_openGrid, 0, Qt::AlignLeading);
    for (int i = 0; i < m_notices.size(); ++i) {
        if (i < notices.size()) {
            page_text::setText(m_notices[i], notices[i]);
            m_notices[i]->show();
        } else {
            m_notices[i]->hide();
        }
    }
    m_openGrid->setVisible(noLocations);
    // This is the permission as of the last refresh, so the tap handler asks again.
    m_openGrid->setButtonEnabled(m_hooks.canRead && m_hooks.canRead());
}

QStringList IntelligenceV3Catalog::notices() const {
    QStringList out;
    for (QLabel* label : m_notices) {
        // isHidden() tells whether the label itself was hidden, so the notices can be read even
        // while the catalogue is not on screen. isVisible() would be false for all of them then.
        if (!label->isHidden()) {
            out << label->text();
        }
    }
    return out;
}

// Returns the card built earlier while the record object, both flags and the language are
// unchanged, and builds a new one otherwise.
std::shared_ptr<const VirtualCard> IntelligenceV3Catalog::cardFor(const IntelligenceV3EntityPtr& entity, bool saved,
                                                                  bool compared) {
    const QString language = app_language::currentCode();
    // The lookup adds an empty entry for a new key, and its null card forces the first build.
    Built& built = m_cards[entity->key()];
    // The record is compared by address, so a reloaded object under the same key gets a new card
    // even if its contents are equal.
    if (!built.card || built.entity != entity.get() || built.saved != saved || built.compared != compared ||
        built.language != language) {
        built.card = std::make_shared<const VirtualCard>(v3_catalog::card(*entity, saved, compared));
        built.entity = entity.get();
        built.saved = saved;
        built.compared = compared;
        built.language = language;
    }
    return built.card;
}

void IntelligenceV3Catalog::refreshList() {
    const IntelligenceV3Controller& c = *m_controller;
    const IntelligenceV3Entities& visible = c.visible();
    // Emptying the map invalidates iterators and references into it, which is why onAction()
    // copies the record before it calls the controller.
    m_byKey.clear();
    m_byKey.reserve(static_cast<qsizetype>(visible.size()));
    QSet<QString> compared;
    for (const IntelligenceV3EntityPtr& entity : c.comparisons()) {
        compared.insert(entity->key());
    }
    std::vector<std::shared_ptr<const VirtualCard>> rows;
    rows.reserve(visible.size());
    for (const IntelligenceV3EntityPtr& entity : visible) {
        const QString& key = entity->key();
        // The list reports taps by key, so a key may have one row only. The first record with it
        // wins and later ones are skipped.
        if (m_byKey.contains(key)) {
            continue;
        }
        m_byKey.insert(key, entity);
        rows.push_back(cardFor(entity, c.isSaved(*entity), compared.contains(key)));
    }
    // Cards of records filtered out are kept for their return until the cache outgrows the rows:
    // with 200 rows it is trimmed once it holds more than 1424 cards. m_byKey must be filled by
    // now, as it decides which cards stay.
    if (m_cards.size() > static_cast<qsizetype>(rows.size()) * 2 + 1024) {
        for (auto it = m_cards.begin(); it != m_cards.end();) {
            it = m_byKey.contains(it.key()) ? std::next(it) : m_cards.erase(it);
        }
    }
    // Columns are set only when the list has none and cleared only when it has some, so an
    // ordinary refresh leaves the column setup alone.
    if (c.view() == IntelligenceV3View::grid && m_columnsRule) {
        if (!m_list->hasColumns()) {
            m_list->setColumns(m_columnsRule);
        }
    } else if (m_list->hasColumns()) {
        m_list->setColumns({});
    }
    m_list->setRows(std::move(rows));
    const double clearance = m_hooks.navigationClearance ? m_hooks.navigationClearance() : 0.0;
    // The bottom margin grows by the navigation's height, so the last card can clear it: a
    // clearance of 80 gives 104, and no hook gives 24. Fractions are cut off.
    m_listHolder->layout()->setContentsMargins(12, 0, 12, static_cast<int>(clearance) + 24);
}

void IntelligenceV3Catalog::refreshBody() {
    const IntelligenceV3Controller& c = *m_controller;
    // Records take precedence over loading, so a reload keeps the current list on screen. The
    // loading page appears only when there is nothing to show.
    if (!c.visible().empty()) {
        m_body->setCurrentWidget(m_listHolder);
        return;
    }
    if (c.loading()) {
        m_body->setCurrentWidget(m_loading);
        return;
    }
    // Tests savedEntities() and not just the empty result: when saved records exist but the
    // filters hide them, the panel offers to reset the filters instead.
    const bool nothingSaved = c.view() == IntelligenceV3View::saved && c.savedEntities().empty();
    // Names everything the empty panel depends on: its case, the load error and the language. The
    // panel is rebuilt only when this string changes, so a new input to the panel must be added
    // here.
    const QString kind = QString::fromLatin1(nothingSaved ? "saved" : "matching") +
                         (c.loadError() ? QStringLiteral(":error") : QString()) + app_language::currentCode();
    if (kind != m_emptyKind || !m_empty) {
        m_emptyKind = kind;
        // Deleting the old panel also takes it out of the holder's layout and deletes its retry
        // button, which is its child. On the first pass the pointer is null and nothing happens.
        delete m_empty;
        if (nothingSaved) {
            m_empty = new EmptyState(pick(u"No saved places yet", u"لا توجد أماكن محفوظة بعد"),
                                     pick(u"Use the bookmark on a building or area to keep it here.",
                                          u"استخدم علامة الحفظ على مبنى أو منطقة للاحتفاظ به هنا."),
                                     QStringLiteral("search"), pick(u"Browse buildings & areas", u"استعرض المباني والمناطق"),
                                     [this] {
                                         if (m_hooks.selectView) {
                                             m_hooks.selectView(IntelligenceV3View::grid);
                                         }
                                     },
                                     m_emptyHolder);
        } else {
            m_empty = new EmptyState(pick(u"No matching records", u"لا توجد سجلات مطابقة"),
                                     pick(u"Try another search or adjust your filters.", u"جرّب بحثًا آخر أو عدّل الفلاتر."),
                                     QStringLiteral("search"), pick(u"Reset search and filters", u"إعادة ضبط البحث والفلاتر"),
                                     [this] {
                                         if (m_hooks.resetSearchAndFilters) {
                                             m_hooks.resetSearchAndFilters();
                                         }
                                     },
                                     m_emptyHolder);
        }
        m_empty->setObjectName(QStringLiteral("v3-catalog-empty"));
        // The cast holds because build() gives this holder a QVBoxLayout.
        auto* layout = static_cast<QVBoxLayout*>(m_emptyHolder->layout());
        layout->addWidget(m_empty);
        if (c.loadError()) {
            ZeltoLiquidButton* retry = page_buttons::secondary(pick(u"Retry", u"إعادة المحاولة"),
                                                               QStringLiteral("v3-catalog-retry"), m_empty);
            retry->setSyncAction([this] {
                IntelligenceV3Controller* controller = m_controller;
                [[maybe_unused]] auto reload = controller->load(true);
            });
            m_empty->layout()->addWidget(retry);
        }
    }
    m_body->setCurrentWidget(m_emptyHolder);
}

// Reports the page chosen by the last refreshBody(), not the controller's state at this moment.
bool IntelligenceV3Catalog::showsLoading() const {
    return m_body->currentWidget() == m_loading;
}

bool IntelligenceV3Catalog::showsEmpty() const {
    return m_body->currentWidget() == m_emptyHolder;
}

void IntelligenceV3Catalog::onAction(const QString& key, const QString& actionId) {
    const auto found = m_byKey.constFind(key);
    if (found == m_byKey.constEnd()) {
        return;
    }
    // A copy of the shared pointer, not a reference into the map: if the toggle leads to a
    // refresh, m_byKey is cleared and the iterator is no longer valid.
    const IntelligenceV3EntityPtr entity = *found;
    if (actionId == QLatin1String("save")) {
        m_controller->toggleFavorite(entity);
    } else if (actionId == QLatin1String("compare")) {
        // A false result is taken as a refusal and explained to the user.
        if (!m_controller->toggleComparison(entity)) {
            page_toast::show(pick(u"Compare up to four profiles of the same type.", u"قارن حتى أربعة ملفات من نفس النوع."));
        }
    }
}

void IntelligenceV3Catalog::openSortMenu() {
    auto* menu = new QMenu(this);
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each order on a row 48 high.
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0px 16px;}"));
    // The orders offered depend on the layer, so the menu is built anew at each opening.
    for (const IntelligenceV3Sort order : v3SortOptions(m_controller->layer())) {
        QAction* action = menu->addAction(v3SortLabel(uiLocale(), order));
        action->setCheckable(true);
        action->setChecked(m_controller->sort() == order);
        connect(action, &QAction::triggered, this, [this, order] { m_controller->setSort(order); });
    }
    // Opens at the lower left corner of the sort button, or at the mouse pointer if there is no
    // button.
    menu->popup(m_sort != nullptr ? m_sort->mapToGlobal(QPoint(0, m_sort->height())) : QCursor::pos());
}
