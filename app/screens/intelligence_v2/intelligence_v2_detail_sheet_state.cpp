// The second-generation detail sheet's state and the words of its four tabs.
#include "screens/intelligence_v2/intelligence_v2_detail_sheet_state.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "networks/intelligence/intelligence_v2_source.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/intelligence/intelligence_v2_workspace_rules.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <boost/json/value.hpp>

#include <limits>

namespace {

// The sheet's copy: the English text, or its Arabic from the UI copy table.
QString detailCopy(const char16_t* english) {
    return DesignContext::instance().copy(QString::fromUtf16(english));
}

// Asked afresh on each call and kept nowhere, so every builder below takes the locale in force
// when it runs.
QLocale sheetLocale() {
    return v3_text::uiLocale();
}

// A missing value is passed on as it is: v2Value supplies the wording for it, the same wording
// unavailable() fetches, so absent numbers and absent texts read alike in the tabs.
QString valueOf(std::optional<double> value, int decimals = 0, const QString& suffix = {}) {
    return v2Value(sheetLocale(), value, decimals, suffix);
}

// The words whose Arabic differs from the table's entry of the same English elsewhere in the app are
// the intelligence copy's own (as the copy helpers choose theirs).
QString unavailable() {
    return v2Value(sheetLocale(), std::nullopt);
}

QString historyLabel() {
    return v3Copy(sheetLocale(), u"History", u"السجل التاريخي");
}

// Tests for emptiness alone; a text of blanks would pass through as it stands.
QString textOr(const QString& text) {
    return text.isEmpty() ? unavailable() : text;
}

// Looks at one top-level key and does not walk dotted paths. A JSON null counts as absent, while
// an empty object or a 0 counts as present.
bool presentValue(const boost::json::object& fields, std::string_view key) {
    const boost::json::value* found = fields.if_contains(key);
    return found != nullptr && !found->is_null();
}

// The label is compared exactly, in English and with its case, before it is translated. Any label
// other than the three tested here is shown as a building record, so a new kind of event needs its
// own branch.
QString eventKind(const QString& label) {
    if (label == QLatin1String("Transaction")) {
        return v3Copy(sheetLocale(), u"Transaction", u"معاملة");
    }
    if (label == QLatin1String("Rental record")) {
        return detailCopy(u"Rental record");
    }
    if (label == QLatin1String("Price record")) {
        return detailCopy(u"Price record");
    }
    return detailCopy(u"Building record");
}

}  // namespace

// Flattens the tab in reading order: headings, then for each section its title, line, label and
// value pairs and notes, then the tab's own notes. Empty headings and lines are left out, but
// titles, labels and values are added even when empty, which keeps each label directly before its
// value. History events are not in here, since historyCards() delivers them separately.
QStringList V2SheetTab::texts() const {
    QStringList out;
    for (const QString& text : {heading, subheading}) {
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    for (const V2SheetSection& section : sections) {
        out.append(section.title);
        if (!section.line.isEmpty()) {
            out.append(section.line);
        }
        for (const V2SheetField& field : section.fields) {
            out.append(field.label);
            out.append(field.value);
        }
        out.append(section.notes);
    }
    out.append(notes);
    return out;
}

// Returns the first section with the key, or null. The pointer leads into this tab's own vector,
// so it must not outlive the tab or a change to its sections; calling this on a temporary tab
// leaves it dangling once the statement ends.
const V2SheetSection* V2SheetTab::section(const QString& key) const {
    for (const V2SheetSection& one : sections) {
        if (one.key == key) {
            return &one;
        }
    }
    return nullptr;
}

IntelligenceV2DetailSheetState::IntelligenceV2DetailSheetState(IntelligenceV2DetailSheetInputs inputs, QObject* parent)
    : QObject(parent), m_inputs(std::move(inputs)) {
    // Reads m_inputs because the parameter has already been moved from. m_source is a plain
    // pointer for quick use; the shared pointer in m_inputs is what keeps the source alive. With
    // no source given it stays unset and load() asks the controller instead.
    if (m_inputs.source) {
        m_source = m_inputs.source.get();
    }
    // The record the sheet was opened with serves as the figures until a detail arrives, so the
    // tabs can be built before the first read ends. The entity must not be null, as it is
    // dereferenced without a test throughout.
    m_figures = m_inputs.entity;
}

IntelligenceV2DetailSheetState::~IntelligenceV2DetailSheetState() {
    dispose();
}

// A missing check counts as no right, so a host that forgets canRead gets a closed sheet rather
// than an open one.
bool IntelligenceV2DetailSheetState::allowed() const {
    return m_inputs.canRead && m_inputs.canRead();
}

// Sets up the two ways a change of the read right is noticed, the controller's signal and the
// observer on the check itself, before the first read starts.
void IntelligenceV2DetailSheetState::start() {
    if (m_inputs.controller) {
        connect(m_inputs.controller, &IntelligenceV2Controller::changed, this,
                &IntelligenceV2DetailSheetState::controllerChanged);
    }
    m_accessWatch = reactive::observe(
        this,
        [this, last = std::optional<bool>()]() mutable {
            // allowed() is called in the tracked part, so the observer depends on whatever the
            // read check reads. The first run just records the answer. After that only a flip
            // counts: true then true does nothing, true then false calls controllerChanged().
            const bool now = allowed();
            if (!last || *last == now) {
                last = now;
                return;
            }
            last = now;
            // Untracked, so that what controllerChanged() and the listeners of changed() read does
            // not become a dependency of this observer.
            reactive::untracked([this] { controllerChanged(); });
        },
        QStringLiteral("IntelligenceV2DetailSheet.access"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. load() therefore has to guard itself against the sheet going away.
    [[maybe_unused]] QCoro::Task<void> loading = load(false);
}

// May be called early by the host and again by the destructor; the second call does nothing. The
// flag is set before the token is cancelled, so a read that resumes because of the cancelling
// already finds the state closed and emits nothing.
void IntelligenceV2DetailSheetState::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    m_accessWatch.dispose();
    if (m_inputs.controller) {
        disconnect(m_inputs.controller, nullptr, this, nullptr);
    }
    if (m_token) {
        m_token->cancel(QStringLiteral("closed"));
    }
}

void IntelligenceV2DetailSheetState::controllerChanged() {
    if (allowed() && m_accessLost && !m_disposed) {
        // The right came back: the cancelled read would otherwise leave the sheet loading for ever.
        m_accessLost = false;
        // No changed() is needed on this path, because load() emits it as soon as it has set the
        // loading flag.
        [[maybe_unused]] QCoro::Task<void> loading = load(false);
        return;
    }
    // Everything taken from the detail is dropped at once, the figures included, since they are
    // built from its fields. The revision rises only if there was a detail to drop, so repeated
    // notifications without the right do not count as new content.
    if (!allowed()) {
        m_accessLost = true;
        if (m_token) {
            m_token->cancel(QString::fromLatin1(v2_controller_texts::kAccessChanged));
        }
        if (m_detail) {
            ++m_revision;
        }
        m_detail.reset();
        m_figures = m_inputs.entity;
    }
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

// Runs one read and publishes its outcome through m_detail, m_failed and m_loading. Up to the
// co_await it runs inside the caller, so m_loading is set and changed() emitted before start() or
// retry() returns. Without the right it returns before touching any state.
QCoro::Task<void> IntelligenceV2DetailSheetState::load(bool refresh) {
    if (m_disposed || !allowed()) {
        co_return;
    }
    CurrentIntelligenceV2Source* source = m_source;
    // The controller's source is looked up anew for each read and not stored, because the
    // controller may end between two reads.
    if (source == nullptr && m_inputs.controller) {
        source = &m_inputs.controller->source();
    }
    // Ends the previous read first. Each run keeps its own token in a local, so an older run can
    // still tell that it was cancelled after m_token has moved on to the new one.
    if (m_token) {
        m_token->cancel(QStringLiteral("retry"));
    }
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_token = token;
    m_loading = true;
    m_failed = false;
    Q_EMIT changed();
    if (source == nullptr) {
        // The host ended its controller: nothing can be read.
        m_failed = true;
        m_loading = false;
        Q_EMIT changed();
        co_return;
    }
    // The state can be destroyed while the read is waiting. After the co_await, self must be
    // tested before any member, m_disposed included, is touched.
    QPointer<IntelligenceV2DetailSheetState> self(this);
    // The source stays alive while its owner does; it is not touched after the request has started.
    const std::shared_ptr<CurrentIntelligenceV2Source> keep = m_inputs.source;
    try {
        QCoro::Task<IntelligenceV2Detail> reading = source->detail(m_inputs.entity, token, refresh);
        IntelligenceV2Detail detail = co_await std::move(reading);
        if (!self || m_disposed) {
            co_return;
        }
        // The right is checked again because it may have gone during the wait; a result that
        // arrives without it is thrown away.
        if (!token->isCancelled() && allowed()) {
            // Must come before the next line, which moves the detail away together with its
            // fields. The layer is carried over from the opened record, so the choice of sections
            // does not shift when the detail arrives.
            m_figures = std::make_shared<const IntelligenceV2Entity>(detail.fields, m_inputs.entity->layer());
            m_detail = std::move(detail);
            ++m_revision;
            Q_EMIT changed();
        }
    } catch (...) {
        // An exception of whatever type ends up as m_failed, as nobody awaits this task and could
        // receive it. A detail from an earlier read is kept, so after a failed retry the notice is
        // on while the old data is still held.
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled() && allowed()) {
            m_failed = true;
            Q_EMIT changed();
        }
    }
    // Checked once more because listeners of changed() may have closed the sheet, and because a
    // cancelled run must not clear a flag that belongs to a newer one. Example: read A is
    // cancelled when the right goes, the right returns and read B sets m_loading; when A resumes
    // it leaves here and B still shows as loading.
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_loading = false;
    // Second notification of a finished read: at the first one m_loading was still true, so an
    // empty history would have read "Loading history…" until now.
    Q_EMIT changed();
}

// Ignored while a read is running, so repeated presses do not start a second one. Unlike the first
// load, it asks the source for a refresh.
void IntelligenceV2DetailSheetState::retry() {
    if (m_loading || m_disposed) {
        return;
    }
    [[maybe_unused]] QCoro::Task<void> loading = load(true);
}

// Asked of the controller each time and not remembered here; once the controller has ended, the
// record reads as not saved.
bool IntelligenceV2DetailSheetState::saved() const {
    return m_inputs.controller && m_inputs.controller->isSaved(m_inputs.entity->key());
}

// Emits nothing itself: the state hears of changes in the controller through the connection made
// in start().
void IntelligenceV2DetailSheetState::toggleSaved() {
    if (m_disposed || !allowed() || !m_inputs.controller) {
        return;
    }
    m_inputs.controller->toggleFavorite(m_inputs.entity);
}

// The reference points into the current detail or, without one, into the opened record. A new read
// or a lost right replaces the detail, so it must not be kept across either.
const boost::json::object& IntelligenceV2DetailSheetState::fields() const {
    return m_detail ? m_detail->fields : m_inputs.entity->record();
}

const IntelligenceV2Entity& IntelligenceV2DetailSheetState::figures() const {
    return *m_figures;
}

// Decides by the opened record's layer. It adds the area section to the overview and picks the
// area wording in the history; a layer that is neither area-like nor a building or project gets
// neither section, yet the building wording.
bool IntelligenceV2DetailSheetState::areaLike() const {
    const IntelligenceV2Layer layer = m_inputs.entity->layer();
    return layer == IntelligenceV2Layer::areas || layer == IntelligenceV2Layer::market;
}

QString IntelligenceV2DetailSheetState::title() const {
    return allowed() ? m_inputs.entity->title() : detailCopy(u"Access changed");
}

// Taken from the opened record, not from the detail, so the line does not change when a read
// finishes.
QString IntelligenceV2DetailSheetState::locationLine() const {
    return v2LocationLabel(sheetLocale(), *m_inputs.entity);
}

// Also true for a detail that did load but carries a message, so a notice does not mean that there
// is no data.
bool IntelligenceV2DetailSheetState::showsNotice() const {
    return m_failed || (m_detail && m_detail->message.has_value());
}

QStringList IntelligenceV2DetailSheetState::tabLabels() const {
    return {detailCopy(u"Overview"), historyLabel(), detailCopy(u"Insights"), detailCopy(u"Source")};
}

// Uses two views of the same data: figures() for values the entity works out, and fields() for raw
// keys. Both fall back to the opened record, so the tab is filled before the detail arrives and
// gains from it afterwards.
V2SheetTab IntelligenceV2DetailSheetState::overviewTab() const {
    const IntelligenceV2Entity& figure = figures();
    const boost::json::object& all = fields();
    const IntelligenceV2Layer layer = m_inputs.entity->layer();
    V2SheetTab tab;

    V2SheetSection snapshot{.key = QStringLiteral("snapshot"), .title = detailCopy(u"Market snapshot")};
    snapshot.flowing = true;
    const std::optional<double> price = figure.priceSqft();
    const std::optional<double> yield = figure.yieldPct();
    const std::optional<double> change = figure.change();
    // Tests whether a price was supplied, not its size: a reported 0 is shown, a missing one
    // leaves the row out. The other rows of this section work the same way.
    if (price) {
        snapshot.fields.push_back({detailCopy(u"AED / sq ft"), valueOf(price)});
    }
    if (yield) {
        snapshot.fields.push_back({detailCopy(u"Gross yield"), valueOf(yield, 1, QStringLiteral("%"))});
    }
    if (const std::optional<double> count = figure.transactions()) {
        // An area without market metrics has its count labelled as coming from the profile. A
        // marketMetrics key that holds null counts as missing, so it also gives "Profile
        // transactions".
        const bool profile = layer == IntelligenceV2Layer::areas && !presentValue(all, "marketMetrics");
        snapshot.fields.push_back({profile ? detailCopy(u"Profile transactions") : detailCopy(u"Transactions"), valueOf(count)});
    }
    if (change) {
        snapshot.fields.push_back({detailCopy(u"Price movement"), v2SignalLabel(sheetLocale(), figure.signal()) +
                                                               QStringLiteral(" · ") +
                                                               valueOf(change, 1, QStringLiteral("%"))});
    }
    // One gap among the three is enough: with a price and a yield but no movement, two rows are
    // shown and the note is added. A missing transaction count does not bring it up.
    if (!price || !yield || !change) {
        snapshot.notes.append(detailCopy(u"Only source-reported figures are shown. Missing prices, yields or movement have "
                                  u"not been supplied for this record."));
    }
    tab.sections.push_back(std::move(snapshot));

    if (areaLike()) {
        V2SheetSection area{.key = QStringLiteral("area"), .title = detailCopy(u"Area overview")};
        if (const QString emirate = v2Text(all, {"emirate", "area.emirate"}); !emirate.isEmpty()) {
            area.fields.push_back({detailCopy(u"Emirate"), emirate});
        }
        // Leaves out a row whose value is missing, unlike the building section, which names the
        // gap.
        const auto number = [&](const char16_t* label, std::optional<double> value) {
            if (value) {
                area.fields.push_back({detailCopy(label), valueOf(value)});
            }
        };
        number(u"Projects reported", v2Number(all, {"projectCount", "area.projectCount", "marketMetrics.projects"}));
        number(u"Profiled buildings", v2Number(all, {"buildingCount", "metrics.totalBuildings"}));
        number(u"Reported transaction value (AED)", v2Number(all, {"marketMetrics.totalWorthAed"}));
        tab.sections.push_back(std::move(area));
    }

    // The average rent decides on the whole section: without it a median or contract count is not
    // shown either. With it, those two rows appear even when empty and then say that the value is
    // unavailable.
    if (const std::optional<double> rent = v2Number(all, {"rentalMetrics.avgAnnualRent"})) {
        V2SheetSection rental{.key = QStringLiteral("rental"), .title = detailCopy(u"Rental evidence")};
        rental.fields.push_back({detailCopy(u"Reported annual rent (AED)"), valueOf(rent)});
        rental.fields.push_back(
            {detailCopy(u"Median annual rent (AED)"), valueOf(v2Number(all, {"rentalMetrics.medianAnnualRent"}))});
        rental.fields.push_back({detailCopy(u"Rental contracts"), valueOf(v2Number(all, {"rentalMetrics.contractCount"}))});
        if (const QString year = v2Text(all, {"rentalYear"}); !year.isEmpty()) {
            rental.fields.push_back({detailCopy(u"Rental source year"), year});
        }
        rental.notes.append(detailCopy(u"Rental and sale samples may contain different property types and sizes; their "
                                u"averages are not a property rental yield."));
        tab.sections.push_back(std::move(rental));
    }

    if (layer == IntelligenceV2Layer::buildings || layer == IntelligenceV2Layer::projects) {
        V2SheetSection building{.key = QStringLiteral("building"), .title = detailCopy(u"Building & project")};
        QString type = v2Text(all, {"propertyType", "propertyTypeEn", "property_type"});
        // The list is read only when no single type is given. Entries that are not strings or are
        // blank are skipped and the rest trimmed: ["Studio", " ", 3, " Villa "] becomes "Studio ·
        // Villa". If nothing is left, the row below says unavailable.
        if (type.isEmpty()) {
            if (const boost::json::value* types = all.if_contains("propertyTypes"); types != nullptr && types->is_array()) {
                QStringList parts;
                for (const boost::json::value& item : types->get_array()) {
                    if (item.is_string()) {
                        const QString part = QString::fromUtf8(item.get_string().data(),
                                                               static_cast<qsizetype>(item.get_string().size()))
                                                 .trimmed();
                        if (!part.isEmpty()) {
                            parts.append(part);
                        }
                    }
                }
                type = parts.join(QStringLiteral(" · "));
            }
        }
        // These six rows are fixed; an empty text is replaced by the unavailable wording, so a gap
        // stays visible.
        building.fields = {
            {detailCopy(u"Developer"), textOr(figure.developer())},
            {detailCopy(u"Completion / handover"),
             textOr(v2Text(all, {"completionDate", "handoverDate", "completionYear", "yearBuilt"}))},
            {detailCopy(u"Status"), textOr(v2Text(all, {"projectStatus", "status", "buildingStatus"}))},
            {detailCopy(u"Units"), textOr(v2Text(all, {"totalUnits", "units", "unitCount"}))},
            {detailCopy(u"Floors"), textOr(v2Text(all, {"floors", "floorCount", "totalFloors"}))},
            {detailCopy(u"Property type"), textOr(type)},
        };
        tab.sections.push_back(std::move(building));
    }
    tab.notes.append(detailCopy(u"Figures reflect the returned API data. Missing values do not imply zero."));
    return tab;
}

// Supplies the headings and notes around the list; the events themselves come from historyCards().
V2SheetTab IntelligenceV2DetailSheetState::historyTab() const {
    V2SheetTab tab;
    const bool area = areaLike();
    tab.heading = area ? detailCopy(u"Area history") : detailCopy(u"Building history");
    tab.subheading = area ? detailCopy(u"Only records matched to this area are included.")
                          : detailCopy(u"Only records matched to this building are included.");
    // Independent of the notes below: a partial detail without events gets this line and the
    // reason why the list is empty.
    if (m_detail && !m_detail->complete) {
        tab.notes.append(detailCopy(u"Partial history — some records could not be verified or loaded."));
    }
    if (!m_detail || m_detail->events.empty()) {
        // Loading is tested first, so that history is not called unavailable while the answer is
        // still on its way. A failed first read leaves no detail and falls to the second case; the
        // last one means that history was available but held nothing for this record.
        if (m_loading) {
            tab.notes.append(detailCopy(u"Loading history…"));
        } else if (!m_detail || !m_detail->historyAvailable) {
            tab.notes.append(area ? detailCopy(u"Area history is unavailable from the current API.")
                                  : detailCopy(u"Building history is unavailable from the current API."));
        } else {
            tab.notes.append(detailCopy(u"No matched history records were returned."));
        }
    }
    return tab;
}

std::vector<VirtualCard> IntelligenceV2DetailSheetState::historyCards() const {
    std::vector<VirtualCard> cards;
    // The right is checked here as well, so no card is built in the time between losing it and the
    // detail being dropped.
    if (!m_detail || !allowed()) {
        return cards;
    }
    const QLocale here = sheetLocale();
    const QString currency = detailCopy(u"AED");
    cards.reserve(m_detail->events.size());
    QSet<QString> keys;
    for (const IntelligenceV2Event& event : m_detail->events) {
        VirtualCard card;
        card.key = event.key();
        // Keeps the first event of each key, so that no two cards share one: keys a, b, a give two
        // cards.
        if (keys.contains(card.key)) {
            continue;
        }
        keys.insert(card.key);
        card.title = eventKind(event.label());
        const QString date = v2DateLabel(here, event.date());
        // The date above the kind, which alone is bold.
        card.headLines.push_back(VirtualCardLine{.text = date});
        if (const QString description = event.description(); !description.isEmpty()) {
            // Shown whole: as many lines as the (bounded) text takes.
            card.lines.push_back(VirtualCardLine{.text = shown_text::clipped(description),
                                                 .maxLines = std::numeric_limits<int>::max()});
        }
        // The amount line is added even when the event has no amount, whereas the description
        // above and the property kind below are left out when empty.
        const QString amount = v2Value(here, event.amount(), 0, currency);
        card.lines.push_back(VirtualCardLine{.text = amount});
        if (const QString kind = v2Text(event.fields(), {"propertyTypeEn", "propertyType", "roomsEn", "rooms"});
            !kind.isEmpty()) {
            card.lines.push_back(VirtualCardLine{.text = kind});
        }
        card.accessibleName = card.title + QStringLiteral(", ") + date;
        card.accessibleDescription = amount;
        cards.push_back(std::move(card));
    }
    return cards;
}

V2SheetTab IntelligenceV2DetailSheetState::insightsTab() const {
    const IntelligenceV2Entity& figure = figures();
    const QLocale here = sheetLocale();
    V2SheetTab tab;
    V2SheetSection movement{.key = QStringLiteral("movement"), .title = detailCopy(u"Movement signal")};
    const IntelligenceV2Signal signal = figure.signal();
    movement.lineIcon = v2SignalIcon(signal);
    // The colour is worked out for the theme in force now; a tab built before a switch between
    // light and dark keeps the old colour until this runs again.
    movement.lineColour = QColor::fromRgba(
        v2SignalColor(signal, DesignContext::instance().darkMode(), page_text::color(page_text::Role::secondary).rgba()));
    movement.line = v2SignalLabel(here, signal);
    if (const std::optional<double> change = figure.change()) {
        movement.line += QStringLiteral(" · ") + valueOf(change, 1, QStringLiteral("%"));
    }
    tab.sections.push_back(std::move(movement));

    V2SheetSection coverage{.key = QStringLiteral("coverage"), .title = detailCopy(u"Matched history coverage")};
    std::optional<dart::DartDateTime> latest;
    std::optional<dart::DartDateTime> earliest;
    if (m_detail) {
        for (const IntelligenceV2Event& event : m_detail->events) {
            if (const std::optional<dart::DartDateTime> date = event.date()) {
                // Dates are not compared: the first dated event is taken as the latest and the
                // last dated one as the earliest, which relies on the events being ordered newest
                // first. With 2024, undated, 2021 the result is 2024 and 2021; a single dated
                // event fills both rows.
                if (!latest) {
                    latest = date;
                }
                earliest = date;
            }
        }
    }
    // Without a detail the count is unavailable; with a detail that holds no events it is 0, which
    // is a real answer.
    coverage.fields = {
        {detailCopy(u"Matched records loaded"),
         m_detail ? valueOf(static_cast<double>(m_detail->events.size())) : unavailable()},
        {detailCopy(u"Latest dated record"), v2DateLabel(here, latest)},
        {detailCopy(u"Earliest dated record"), v2DateLabel(here, earliest)},
        {detailCopy(u"Matched transaction range (AED)"),
         v2TransactionRange(here, m_detail ? m_detail->events : std::vector<IntelligenceV2Event>{})},
    };
    tab.sections.push_back(std::move(coverage));
    tab.notes.append(detailCopy(u"This is a descriptive snapshot, not a forecast. Transaction amounts may represent "
                         u"different unit types and sizes."));
    return tab;
}

V2SheetTab IntelligenceV2DetailSheetState::sourceTab() const {
    const boost::json::object& all = fields();
    V2SheetTab tab;
    V2SheetSection provenance{.key = QStringLiteral("provenance"), .title = detailCopy(u"Data provenance")};
    // Stands both while the detail is still loading and when it came without history; complete is
    // looked at only once history is available.
    QString coverage = detailCopy(u"History unavailable");
    if (m_detail && m_detail->historyAvailable) {
        coverage = m_detail->complete ? detailCopy(u"Returned history loaded") : detailCopy(u"Partial returned history");
    }
    provenance.fields = {
        {detailCopy(u"Source reported by API"), textOr(v2Text(all, {"source", "dataSource", "provenance"}))},
        {detailCopy(u"Last updated"), textOr(v2Text(all, {"updatedAt", "lastUpdated", "asOf"}))},
        {detailCopy(u"Record reference"), textOr(m_inputs.entity->serverId())},
        {detailCopy(u"Coverage"), coverage},
    };
    if (m_detail && m_detail->cached) {
        provenance.notes.append(detailCopy(u"Includes cached API data"));
    }
    tab.sections.push_back(std::move(provenance));
    tab.notes.append(detailCopy(u"The current intelligence service supplies this view. DLD attribution appears only when "
                         u"the source identifies DLD. Additional fields and history will appear when the updated API "
                         u"provides them."));
    return tab;
}
