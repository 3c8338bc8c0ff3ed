// The compare sheet and the project comparison.
#include "screens/intelligence_map/sheets/v3_compare_sheet.h"

#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/forms/glass_form_kit.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include "kivo/pages/clamped_text.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// Takes the locale as an argument, unlike pick(), so the functions that build rows answer for the
// caller's locale and not for the one the window happens to use.
QString cmp(const QLocale& locale, const char16_t* en, const char16_t* ar) {
    return v3Copy(locale, en, ar);
}

// The one place that reads a layout's identity. basis(), rowWithKey() and the layout dropdown
// compare layouts by this text alone, so a change here moves all of them together.
QString layoutKeyOf(const boost::json::object& row) {
    return v3Text(row, {"key", "layoutKey"});
}

// Returns a pointer into `rows`, valid only while that vector lives and is not resized; null when
// no row has the key. The first match wins when a key occurs twice.
const boost::json::object* rowWithKey(const std::vector<boost::json::object>& rows, const QString& key) {
    for (const auto& row : rows) {
        if (layoutKeyOf(row) == key) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

namespace v3_compare {

// Finds the layouts every record has published for the same snapshot, then picks one to show.
// `candidates` keeps the order of the first record's layouts. `chosen` stays empty when nothing
// can be compared, and the sheet uses that to show its cards on missing matches in place of a
// table.
Basis basis(const IntelligenceV3Entities& records, const QHash<QString, IntelligenceV3Publication>& publications,
            const std::optional<QString>& layout) {
    Basis out;
    if (records.empty()) {
        return out;
    }
    // Empty until the first record has been read. An empty optional means "no record yet", while
    // an empty set means "nothing in common"; starting from an empty set would make every
    // intersection empty.
    std::optional<QSet<QString>> shared;
    std::optional<std::pair<QString, std::optional<dart::DartDateTime>>> pair;
    bool broken = false;
    for (const IntelligenceV3EntityPtr& record : records) {
        const auto found = publications.find(record->key());
        QSet<QString> keys;
        // One record without a validated publication spoils the whole comparison: the others are
        // not compared without it.
        if (found == publications.end() || !found->validated()) {
            broken = true;
        } else {
            for (const auto& row : found->layouts()) {
                keys.insert(layoutKeyOf(row));
            }
            // Figures are comparable only when both the snapshot version and the data date agree.
            // The first validated record sets the pair and each later one must equal it, so two
            // records dated a day apart give no basis even if their layouts match.
            const auto mine = std::make_pair(v3Text(found->metrics(), {"snapshotVersion"}),
                                             v3Date(found->metrics().if_contains("asOfDate")));
            if (!pair) {
                pair = mine;
            } else if (*pair != mine) {
                broken = true;
            }
        }
        // Narrows the set record by record. With keys {a, b, c}, {b, c} and {c, d} it goes from
        // {a, b, c} to {b, c} to {c}. The set alone does not say which record lacks a layout.
        shared = shared ? shared->intersect(keys) : keys;
    }
    if (broken || !shared || shared->isEmpty()) {
        return out;
    }
    const IntelligenceV3Publication& first = publications[records.front()->key()];
    // Walks the first record's rows and not the set, because a QSet has no stable order and the
    // dropdown would otherwise list its entries differently from one run to the next.
    for (auto& row : first.layouts()) {
        if (shared->contains(layoutKeyOf(row))) {
            out.candidates.push_back(std::move(row));
        }
    }
    // A layout asked for by the user counts only while all the records still share it. If it is
    // not among the candidates, the choice falls through to the automatic one below, with no
    // error.
    for (const auto& row : out.candidates) {
        if (layout && layoutKeyOf(row) == *layout) {
            out.chosen = *layout;
            return out;
        }
    }
    // Without a usable request, prefers the first candidate for which the first record has at
    // least one metric value, so the table does not open on a layout with nothing to show for that
    // record. Only the first record is looked at here.
    for (const auto& row : out.candidates) {
        for (const V3MetricDisplay& metric : v3Metrics()) {
            if (metric.value(first, row)) {
                out.chosen = layoutKeyOf(row);
                return out;
            }
        }
    }
    // No candidate has a metric value in the first record: the first one is still chosen, and the
    // table then falls back on its count rows.
    if (!out.candidates.empty()) {
        out.chosen = layoutKeyOf(out.candidates.front());
    }
    return out;
}

// Builds one line per metric and one cell per record, in the order of `records`. The caller passes
// the titles in that same order, since cells and titles are matched by position only.
std::vector<V3TableRow> table(const QLocale& locale, const IntelligenceV3Entities& records,
                              const QHash<QString, IntelligenceV3Publication>& publications, const QString& layoutKey) {
    std::vector<V3TableRow> out;
    // Runs parallel to `records`: rows[i] is the chosen layout's row of records[i], or empty when
    // that record has none. An entry must be pushed for every record or the later cells would
    // slide under the wrong title.
    std::vector<std::optional<boost::json::object>> rows;
    for (const IntelligenceV3EntityPtr& record : records) {
        const auto found = publications.find(record->key());
        const std::vector<boost::json::object> layouts =
            found == publications.end() ? std::vector<boost::json::object>{} : found->layouts();
        const boost::json::object* row = rowWithKey(layouts, layoutKey);
        // The row is copied because `layouts` is local to this pass of the loop and the pointer
        // into it would dangle afterwards.
        rows.push_back(row != nullptr ? std::optional<boost::json::object>(*row) : std::nullopt);
    }
    for (const V3MetricDisplay& metric : v3Metrics()) {
        V3TableRow line{metric.label(locale), {}};
        bool any = false;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto found = publications.find(records[i]->key());
            if (found == publications.end() || !rows[i]) {
                line.cells.append(QStringLiteral("—"));
                continue;
            }
            // Tracks whether any record has a value for this metric. With values for one of three
            // records the line stays and the others show what formatted() gives; with none it is
            // dropped, so the table carries no line that is blank all the way across.
            any = any || metric.value(*found, *rows[i]).has_value();
            line.cells.append(metric.formatted(locale, *found, *rows[i]));
        }
        if (any) {
            out.push_back(std::move(line));
        }
    }
    // The count lines are added whatever they hold, unlike the metric lines above, so the reader
    // can see how many observations stand behind the figures even when the answer is a dash.
    const std::pair<const char*, std::pair<const char16_t*, const char16_t*>> counts[] = {
        {"sales.count", {u"Sale observations", u"ملاحظات البيع"}},
        {"rentals.all.count", {u"Rental observations", u"ملاحظات الإيجار"}}};
    for (const auto& [path, label] : counts) {
        V3TableRow line{cmp(locale, label.first, label.second), {}};
        for (const auto& row : rows) {
            const std::optional<double> count = row ? v3Number(*row, std::string(path)) : std::nullopt;
            // Tests whether a count is present, not whether it is above zero: a count of 0 goes
            // through v3Value() and only an absent one becomes the dash. The sheet's footnote
            // relies on this difference.
            line.cells.append(count ? v3Value(locale, count) : QStringLiteral("—"));
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Stacking fits two records on a narrow sheet. `width` is the room inside the side margins and
// both limits are exclusive: 599 stacks and 600 does not, and text at 1.5 or larger goes to the
// scrolling table.
bool stacked(int records, double width, double textScale) {
    return records == 2 && width < 600 && textScale < 1.5;
}

// Tells whether the scrolling table is wider than the room it has, from the same widths that
// tableLook() sets; change both together. Three records at normal text need 20 + 128 + 3 × (160 +
// 12) = 664 pixels, so the hint shows at 663 and not at 664.
bool scrollHint(int records, double width, double textScale) {
    if (stacked(records, width, textScale)) {
        return false;
    }
    const bool large = textScale > 1.4;
    const double label = large ? 180 : 128;
    const double column = large ? 220 : 160;
    return 20 + label + records * (column + 12) > width;
}

}  // namespace v3_compare

namespace v3_project_comparison {

// Gives a heading for every item, with or without a usable record. A failed item gets the
// placeholder, so it keeps its column and the other titles stay above their own cells.
QString columnTitle(const QLocale& locale, const boost::json::object& item) {
    const boost::json::value* data = item.if_contains("data");
    if (data != nullptr && data->is_object()) {
        const QString name = v3Text(data->get_object(), {"name"});
        if (!name.isEmpty()) {
            return name;
        }
    }
    return cmp(locale, u"Unavailable record", u"سجل غير متوفر");
}

QStringList titles(const QLocale& locale, const boost::json::object& answer) {
    QStringList out;
    for (const auto& item : v3Rows(answer.if_contains("items"))) {
        out.append(columnTitle(locale, item));
    }
    return out;
}

// Builds one row per field and one cell per item, in the order titles() uses. Every path through
// the inner loop must append exactly one cell, or the cells after it would move under another
// project's title.
std::vector<V3TableRow> rows(const QLocale& locale, const boost::json::object& answer) {
    struct Field {
        const char* key;
        const char16_t* en;
        const char16_t* ar;
    };
    static const Field kFields[] = {
        {"developer", u"Developer", u"المطور"},         {"district", u"Area", u"المنطقة"},
        {"startingPriceAed", u"Starting ask · AED", u"سعر البداية · درهم"},
        {"ready", u"Completion", u"الإنجاز"},           {"handoverDate", u"Handover", u"التسليم"},
        {"checkedAt", u"Source checked", u"تاريخ المصدر"}, {"status", u"Record status", u"حالة السجل"}};
    const std::vector<boost::json::object> items = v3Rows(answer.if_contains("items"));
    std::vector<V3TableRow> out;
    for (const Field& field : kFields) {
        V3TableRow row{cmp(locale, field.en, field.ar), {}};
        const std::string_view key(field.key);
        for (const auto& item : items) {
            const boost::json::value* ok = item.if_contains("ok");
            // An item counts as served only when `ok` is a real boolean true; a missing or wrongly
            // typed `ok` is treated as a failure. With the status text 404, such an item shows 404
            // in the status row and a dash in the six others.
            if (ok == nullptr || !ok->is_bool() || !ok->get_bool()) {
                const QString status = v3Text(item, {"httpStatus"});
                row.cells.append(key == "status" && !status.isEmpty() ? status : QStringLiteral("—"));
                continue;
            }
            const boost::json::object record = v3Map(item.if_contains("data"));
            // True only when the field exists, is a boolean and equals `value`. A missing field
            // therefore matches neither true nor false, which is why the price test below can ask
            // for "not known to be restricted" and "not known to be stale" with one helper.
            const auto flag = [&record](const char* name, bool value) {
                const boost::json::value* v = record.if_contains(name);
                return v != nullptr && v->is_bool() && v->get_bool() == value;
            };
            if (key == "startingPriceAed") {
                const std::optional<double> price = v3NumberOf(record.if_contains("startingPriceAed"));
                // The price needs a readable check date and none of the three signs against it. A
                // record with `catalogueFresh` false shows a dash even though it carries a price,
                // while a record that leaves that field out is not held back by it.
                const bool shown = !flag("restricted", true) && !flag("removedFromCurrentSource", true) &&
                                   !flag("catalogueFresh", false) && v3Date(record.if_contains("checkedAt"));
                row.cells.append(shown && price ? v3FinancialNumber(locale, *price) : QStringLiteral("—"));
            } else if (key == "ready") {
                const boost::json::value* ready = record.if_contains("ready");
                // Three outcomes: an absent value is a dash and is not read as false, because that
                // would label a project off-plan without any data saying so.
                row.cells.append(ready == nullptr || !ready->is_bool()
                                     ? QStringLiteral("—")
                                     : (ready->get_bool() ? cmp(locale, u"Ready", u"جاهز") : cmp(locale, u"Off-plan", u"على الخارطة")));
            } else if (key == "checkedAt") {
                row.cells.append(v3DateLabel(locale, v3Date(record.if_contains("checkedAt"))));
            } else if (key == "status") {
                // Reached only for items that passed the `ok` test, so the text is fixed; failed
                // items have had their status cell filled above.
                row.cells.append(cmp(locale, u"Source available", u"المصدر متوفر"));
            } else {
                const QString text = v3Text(record, {field.key});
                row.cells.append(text.isEmpty() ? QStringLiteral("—") : text);
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Takes no width, unlike the rule of the compare sheet: two projects stack on any window until the
// text scale reaches 1.5. The clamp treats scales below 1 as 1.
bool stacked(int items, double textScale) {
    return items == 2 && std::clamp(textScale, 1.0, 3.0) < 1.5;
}

}  // namespace v3_project_comparison

// ---- State ----

IntelligenceV3CompareSheetState::IntelligenceV3CompareSheetState(IntelligenceV3Controller* controller,
                                                                 std::shared_ptr<IntelligenceV3SheetSource> source,
                                                                 std::function<bool()> canRead, QObject* parent)
    : QObject(parent), m_controller(controller), m_source(std::move(source)), m_canRead(std::move(canRead)) {}

IntelligenceV3CompareSheetState::~IntelligenceV3CompareSheetState() {
    dispose();
}

// Connects before loading, so a change of access during the first read is noticed. QCoro runs the
// coroutine at once up to its first suspension and lets it finish after the dropped task is gone,
// which is why load() guards every step after a wait.
void IntelligenceV3CompareSheetState::start() {
    if (m_controller) {
        connect(m_controller, &IntelligenceV3Controller::changed, this, &IntelligenceV3CompareSheetState::controllerChanged);
    }
    [[maybe_unused]] QCoro::Task<void> loading = load();
}

// Ends the state's work once, and further calls do nothing: the sheet calls it first and the
// destructor calls it again. The flag is set before the cancel, so a read that resumes because of
// the cancel already sees a disposed state and writes nothing.
void IntelligenceV3CompareSheetState::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
    }
    if (m_cancel) {
        m_cancel->cancel(QStringLiteral("closed"));
    }
    m_expiry.cancel();
}

// Asks the callback afresh each time and keeps no answer, so lost access takes effect at the next
// call. An empty callback counts as no access.
bool IntelligenceV3CompareSheetState::allowed() const {
    return m_canRead && m_canRead();
}

// Without access the selection looks empty to the callers, so title, subtitle and table cannot
// show record names by another way.
IntelligenceV3Entities IntelligenceV3CompareSheetState::records() const {
    if (!allowed() || m_controller == nullptr) {
        return {};
    }
    return m_controller->comparisons();
}

// Handles two kinds of notice. When access is gone it cancels the running read and drops the
// figures already held; otherwise it only passes the change on. It starts no new read: after a
// removal the remaining records still have their publications, and a leftover entry does no harm
// because basis() and table() look up only the current records.
void IntelligenceV3CompareSheetState::controllerChanged() {
    if (!allowed()) {
        if (m_cancel) {
            m_cancel->cancel(QStringLiteral("access changed"));
        }
        m_publications.clear();
    }
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

v3_compare::Basis IntelligenceV3CompareSheetState::basis() const {
    return v3_compare::basis(records(), m_publications, m_layout);
}

// Keeps the key without checking it. basis() does the checking on each call, so a key the records
// do not share is passed over and can take effect again once they do.
void IntelligenceV3CompareSheetState::chooseLayout(const QString& key) {
    m_layout = key;
    Q_EMIT changed();
}

// Relies on the record being in the comparison, since the controller call toggles. The chips are
// drawn from that same selection.
void IntelligenceV3CompareSheetState::remove(const IntelligenceV3EntityPtr& entity) {
    if (m_controller) {
        m_controller->toggleComparison(entity);
    }
}

void IntelligenceV3CompareSheetState::clear() {
    if (m_controller) {
        m_controller->clearComparisons();
    }
}

// Reads the metrics of every compared record and replaces the whole set of publications. A later
// call cancels the earlier one through its token, so at most one run writes results. After each
// wait the object may be gone, which is why `self` is tested before any member is touched.
QCoro::Task<void> IntelligenceV3CompareSheetState::load() {
    if (!allowed() || m_disposed) {
        co_return;
    }
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    // The local `token` stays with this run while `m_cancel` moves on to the next run's token.
    // Comparing against the member instead would let an old run take itself for the current one.
    m_cancel = token;
    m_loading = true;
    m_failed = false;
    m_publications.clear();
    Q_EMIT changed();
    QPointer<IntelligenceV3CompareSheetState> self(this);
    // A copy taken before the first wait. The selection can change while the reads are under way,
    // and compared[i] must still name the record that reads[i] was started for.
    const IntelligenceV3Entities compared = records();
    // Every read starts at once; the answers are taken as they come, in order.
    std::vector<QCoro::Task<IntelligenceV3Publication>> reads;
    reads.reserve(compared.size());
    for (const IntelligenceV3EntityPtr& record : compared) {
        reads.push_back(m_source->category(record, IntelligenceV3Category::metrics, token, std::nullopt, 0));
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        try {
            IntelligenceV3Publication publication = co_await std::move(reads[i]);
            // Access is asked again here because it may have been withdrawn during the wait;
            // figures that arrive after that are dropped and not stored.
            if (self && !m_disposed && allowed() && !token->isCancelled()) {
                m_publications.insert(compared[i]->key(), std::move(publication));
            }
        } catch (...) {
            // One failed read does not stop the others, but it marks the whole load as failed and
            // the sheet then shows its failure card. Errors from a cancelled run are ignored, as
            // they come from the cancel or no longer matter.
            if (self && !m_disposed && !token->isCancelled()) {
                m_failed = true;
            }
        }
    }
    // A superseded run must leave before the lines below: it would otherwise clear the loading
    // flag and replace the expiry timer that belong to the newer run.
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_expiry.cancel();
    const QDateTime now = appClock().now();
    std::optional<dart::DartDateTime> earliest;
    // Looks for the nearest end of access that is still ahead. With ends at 12:00, 12:30 and 13:00
    // and the clock at 12:10, the first is skipped and the timer is set for 20 minutes.
    for (const IntelligenceV3Publication& publication : std::as_const(m_publications)) {
        const auto at = v3Date(publication.metrics().if_contains("accessExpiresAt"));
        if (at && at->toQDateTime() > now && (!earliest || at->isBefore(*earliest))) {
            earliest = at;
        }
    }
    if (earliest) {
        const auto wait = std::chrono::milliseconds(std::max<qint64>(0, earliest->millisecondsSinceEpoch() - now.toMSecsSinceEpoch()));
        // When the time comes only a change is announced and nothing is deleted; the sheet then
        // asks again which publications are validated. The timer's callback can outlive the state,
        // hence the guarded pointer.
        m_expiry = appClock().singleShot(wait, [self] {
            if (self && !self->m_disposed) {
                Q_EMIT self->changed();
            }
        });
    }
    m_loading = false;
    Q_EMIT changed();
}

// ---- Tables ----

namespace {

// The stacked table's box: a rounded outline in the divider colour, read when painting.
class V3OutlinedBox final : public QWidget {
public:
    V3OutlinedBox(int radius, QWidget* parent) : QWidget(parent), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(design::palette().divider, 1));
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen is centred on its path. Moving the path in by half a pixel keeps the
        // whole line inside the widget, where it would otherwise be cut at the edges or smeared
        // over two pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    int m_radius;
};

// A block of the stacked table, on a light tint of the brand colour when `tinted`, read when painting.
class V3TableBlock final : public QWidget {
public:
    V3TableBlock(bool tinted, QWidget* parent) : QWidget(parent), m_tinted(tinted) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_tinted) {
            QPainter painter(this);
            painter.fillRect(rect(), colors::withOpacity(design::palette().primary, 0.05));
        }
    }

private:
    bool m_tinted;
};

// A compared record's chip: an outlined pill in the divider colour, read when painting.
class V3RecordChip final : public QWidget {
public:
    explicit V3RecordChip(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(design::palette().divider, 1));
        painter.setBrush(design::palette().surfaceInset);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A radius of half the height makes the ends full half circles whatever the chip's height:
        // a chip 38 pixels high has a box of 37 and a radius of 18.5. A title on two lines makes
        // the chip taller and the ends rounder.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

QLabel* tableCell(const QString& text, const V3TableLook& look, QWidget* parent) {
    if (!look.semiBoldCells) {
        return page_text::label(text, page_text::Role::strong, parent, true);
    }
    QLabel* cell = page_text::label(text, page_text::Role::body, parent, true);
    QFont font = cell->font();
    font.setWeight(QFont::DemiBold);
    cell->setFont(font);
    return cell;
}

// Gives the columns the same share of spare width. The heading and each block are separate grids,
// so equal stretch is what keeps the titles and the cells below them in line.
void equalColumns(QGridLayout* grid, int columns) {
    for (int i = 0; i < columns; ++i) {
        grid->setColumnStretch(i, 1);
    }
}

}  // namespace

namespace v3_compare {

// The label and column widths are repeated in scrollHint(), which must match them. The step is
// exclusive: a text scale of 1.4 still gets the small sizes and 1.41 the large ones.
V3TableLook tableLook(double textScale) {
    const bool large = textScale > 1.4;
    V3TableLook look;
    look.labelWidth = large ? 180 : 128;
    look.columnWidth = large ? 220 : 160;
    look.headingHeight = large ? 112 : 80;
    look.rowHeight = large ? 76 : 58;
    return look;
}

}  // namespace v3_compare

namespace v3_project_comparison {

// Grows the widths in proportion to the text, where the compare sheet has two fixed sizes. At a
// scale of 1.25 the label is 200 wide, a column 237 (237.5 cut to a whole number) and the heading
// 150 high. The row height stays at 64 because it is only a minimum and longer text makes the row
// taller.
V3TableLook tableLook(double textScale) {
    const double s = std::clamp(textScale, 1.0, 3.0);
    V3TableLook look;
    look.labelWidth = static_cast<int>(160 * s);
    look.columnWidth = static_cast<int>(190 * s);
    look.titleLines = 4;
    look.columnGap = 20;
    look.headingHeight = static_cast<int>(120 * s);
    look.rowHeight = 64;
    look.boxRadius = 16;
    look.titleDivider = true;
    look.tintedBlocks = false;
    look.semiBoldCells = true;
    return look;
}

}  // namespace v3_project_comparison

// Lays the same rows out in one of two ways. Stacked, each row's label stands above its cells and
// the box fits the width; otherwise a grid of fixed columns scrolls sideways. Both place cells by
// index, so each row needs as many cells as there are titles. `corner` appears only in the
// scrolling form.
QWidget* v3ComparisonTable(const QStringList& titles, const std::vector<V3TableRow>& rows, bool stacked,
                           const QString& corner, const V3TableLook& look, QWidget* parent) {
    // At least one, because the label of a stacked row spans this many columns and an empty list
    // of titles would give a span of zero.
    const int columns = std::max<int>(1, static_cast<int>(titles.size()));
    if (stacked) {
        auto* box = new V3OutlinedBox(look.boxRadius, parent);
        box->setObjectName(QStringLiteral("v3-comparison-table"));
        auto* stack = new QVBoxLayout(box);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        auto* heading = new QWidget(box);
        auto* headingGrid = new QGridLayout(heading);
        headingGrid->setContentsMargins(12, 12, 12, 8);
        headingGrid->setHorizontalSpacing(12);
        for (int i = 0; i < titles.size(); ++i) {
            headingGrid->addWidget(page_text::clamped(titles[i], page_text::Role::strong, look.titleLines, heading), 0, i);
        }
        equalColumns(headingGrid, columns);
        stack->addWidget(heading);
        if (look.titleDivider) {
            auto* divider = new PageDivider(box);
            divider->setObjectName(QStringLiteral("v3-comparison-divider"));
            stack->addWidget(divider);
        }
        for (std::size_t at = 0; at < rows.size(); ++at) {
            const V3TableRow& row = rows[at];
            // Tints rows 0, 2, 4 and so on. The index counts the rows passed in, so a metric left
            // out by table() does not break the alternation.
            auto* block = new V3TableBlock(look.tintedBlocks && at % 2 == 0, box);
            auto* grid = new QGridLayout(block);
            grid->setContentsMargins(12, 6, 12, 6);
            grid->setHorizontalSpacing(12);
            grid->setVerticalSpacing(2);
            grid->addWidget(page_text::label(row.label, page_text::Role::small, block, true), 0, 0, 1, columns);
            for (int i = 0; i < row.cells.size(); ++i) {
                grid->addWidget(tableCell(row.cells[i], look, block), 1, i);
            }
            equalColumns(grid, columns);
            stack->addWidget(block);
        }
        stack->addSpacing(6);
        return box;
    }
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("v3-comparison-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the table grow to the viewport when there is room to spare; the stretch column added at
    // the end takes up that extra width.
    scroll->setWidgetResizable(true);
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("v3-comparison-table"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(look.margin, look.margin, look.margin, look.margin);
    grid->setHorizontalSpacing(look.columnGap);
    grid->setVerticalSpacing(0);
    QLabel* head = page_text::label(corner, page_text::Role::label, table, true);
    head->setFixedWidth(look.labelWidth);
    grid->addWidget(head, 0, 0, Qt::AlignTop);
    for (int i = 0; i < titles.size(); ++i) {
        auto* title = page_text::clamped(titles[i], page_text::Role::strong, look.titleLines, table);
        title->setObjectName(QStringLiteral("v3-comparison-title"));
        title->setFixedWidth(look.columnWidth);
        // The title is cut after a set number of lines, so the tooltip is where a long name can be
        // read in full.
        title->setToolTip(titles[i]);
        // Titles and cells start at column 1, since column 0 holds the row labels.
        grid->addWidget(title, 0, i + 1, Qt::AlignTop);
    }
    grid->setRowMinimumHeight(0, look.headingHeight);
    int line = 1;
    for (const V3TableRow& row : rows) {
        QLabel* label = page_text::label(row.label, page_text::Role::secondary, table, true);
        label->setFixedWidth(look.labelWidth);
        grid->addWidget(label, line, 0);
        for (int i = 0; i < row.cells.size(); ++i) {
            QLabel* cell = page_text::label(row.cells[i], page_text::Role::strong, table, true);
            cell->setFixedWidth(look.columnWidth);
            grid->addWidget(cell, line, i + 1);
        }
        grid->setRowMinimumHeight(line, look.rowHeight);
        ++line;
    }
    // An empty column after the last title takes all the spare width. Without it a wide sheet
    // would spread the fixed columns apart.
    grid->setColumnStretch(static_cast<int>(titles.size()) + 1, 1);
    scroll->setWidget(table);
    // The vertical bar is switched off, so the area must be tall enough for the whole table plus
    // the horizontal bar; a smaller minimum could hide the last rows with no way to reach them.
    scroll->setMinimumHeight(table->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 4);
    return scroll;
}

// Built once from a finished answer: locale and text scale are read here and the widget does not
// follow later changes of either. The number of titles stands for the number of projects when
// choosing the layout, because titles() gives one per item.
V3ProjectComparison::V3ProjectComparison(const boost::json::object& answer, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("v3-project-comparison"));
    const QLocale locale = uiLocale();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new V3InfoCard(pick(u"Project catalogue comparison", u"مقارنة دليل المشاريع"),
                                     pick(u"Starting quotes can cover different layouts. This is not a bedroom-matched transaction ranking.",
                                          u"قد تشمل أسعار البداية مخططات مختلفة. ليست هذه مقارنة مرتبة لصفقات غرف نوم متماثلة."),
                                     QStringLiteral("info"), nullptr, this));
    const QStringList titles = v3_project_comparison::titles(locale, answer);
    const double scale = std::clamp(DesignContext::instance().textScale(), 1.0, 3.0);
    const bool stacked = v3_project_comparison::stacked(static_cast<int>(titles.size()), scale);
    if (!stacked) {
        column->addWidget(page_text::label(pick(u"Scroll horizontally to compare records", u"مرّر أفقياً لمقارنة السجلات"),
                                           page_text::Role::small, this, true));
    }
    column->addWidget(v3ComparisonTable(titles, v3_project_comparison::rows(locale, answer), stacked,
                                        pick(u"Field", u"الحقل"), v3_project_comparison::tableLook(scale), this));
}

// ---- Compare sheet ----

IntelligenceV3CompareSheet::IntelligenceV3CompareSheet(IntelligenceV3Controller* controller,
                                                       std::shared_ptr<IntelligenceV3SheetSource> source,
                                                       std::function<bool()> canRead, std::function<void()> close,
                                                       QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<IntelligenceV3CompareSheetState>(controller, std::move(source), std::move(canRead))),
      m_close(std::move(close)) {
    setObjectName(QStringLiteral("v3-compare-sheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Connected before start(), because load() announces its first change before it waits for
    // anything.
    connect(m_state.get(), &IntelligenceV3CompareSheetState::changed, this, &IntelligenceV3CompareSheet::redraw);
    m_state->start();
    // Needed even though loading usually causes a redraw: without access load() returns without
    // announcing anything, and the sheet would stay empty. When the content is already up to date,
    // the stamp makes this call do nothing.
    redraw();
}

// Cuts the connection first, so nothing that happens while the state shuts down can call redraw()
// on a widget being destroyed.
IntelligenceV3CompareSheet::~IntelligenceV3CompareSheet() {
    disconnect(m_state.get(), nullptr, this, nullptr);
    m_state->dispose();
}

// The first record's layer names the whole comparison. With no records, or without access, the
// buildings heading is used.
QString IntelligenceV3CompareSheet::title() const {
    const IntelligenceV3Entities records = m_state->records();
    return !records.empty() && records.front()->layer() == IntelligenceV3Layer::areas ? pick(u"Compare areas", u"مقارنة المناطق")
                                                                                        : pick(u"Compare buildings", u"مقارنة المباني");
}

// The limit of four is written into both texts and tested again in redraw(), where the add button
// disappears at four records; the three must agree.
QString IntelligenceV3CompareSheet::subtitle() const {
    const int n = static_cast<int>(m_state->records().size());
    return DesignContext::instance().isArabic() ? v3Value(uiLocale(), n) + QStringLiteral(" من ٤ محدد")
                                                : QString::number(n) + QStringLiteral(" of 4 selected");
}

// Compares the arrangement the new width asks for with the one last built. The 40 are the list's
// side margins of 20 each, so for two records the change comes at a sheet width of 640.
void IntelligenceV3CompareSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (v3_compare::stacked(static_cast<int>(m_state->records().size()), width() - 40, DesignContext::instance().textScale()) !=
        m_wasStacked) {
        redraw();
    }
}

// Rebuilds the whole content from the state, or returns early when the stamp is the same as last
// time. Anything new that the content shows and that can change while the sheet is open must go
// into the stamp, or the change will not appear.
void IntelligenceV3CompareSheet::redraw() {
    const QLocale locale = uiLocale();
    IntelligenceV3CompareSheetState& state = *m_state;
    const IntelligenceV3Entities records = state.records();
    // A notice that changes nothing shown keeps the controls in place (a press is not lost).
    QStringList parts{QString::number(state.allowed()), QString::number(state.loading()), QString::number(state.failed()),
                      QString::number(state.publications().size()), state.basis().chosen.value_or(QString()),
                      QString::number(state.expiryPending()), QString::number(width() / 50)};
    for (const IntelligenceV3EntityPtr& record : records) {
        parts.append(record->key());
        if (const auto found = state.publications().find(record->key()); found != state.publications().end()) {
            // Validity can end with no new data arriving, as when the expiry timer fires. Having
            // it in the stamp lets that notice rebuild the table.
            parts.append(QString::number(found->validated()));
        }
    }
    const QString stamp = parts.join(QLatin1Char('|'));
    if (m_content != nullptr && stamp == m_stamp) {
        return;
    }
    m_stamp = stamp;
    const double scale = DesignContext::instance().textScale();
    // Before the first layout the widget may have no width yet; 900 stands in for it, which leaves
    // 860 after the margins and so counts as a wide sheet.
    const double available = (width() > 0 ? width() : 900) - 40;
    // The lambdas below hold this guarded pointer and not `this`, since a tap can lead to the
    // sheet being closed and destroyed.
    QPointer<IntelligenceV3CompareSheet> self(this);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(content);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 16, 16, 12);
    auto* titles = new QVBoxLayout;
    titles->addWidget(page_text::label(title(), page_text::Role::title, header, true));
    titles->addWidget(page_text::label(subtitle(), page_text::Role::secondary, header));
    row->addLayout(titles, 1);
    auto* reload = new ZeltoOverlayCircleButton(QStringLiteral("refresh"), pick(u"Reload comparison", u"إعادة تحميل المقارنة"), 40, header);
    reload->setEnabled(!state.loading() && state.allowed());
    connect(reload, &TapControl::tapped, this, [self] {
        if (self) {
            [[maybe_unused]] QCoro::Task<void> loading = self->m_state->load();
        }
    });
    row->addWidget(reload);
    auto* close = new ZeltoOverlayCircleButton(QStringLiteral("close"), pick(u"Close", u"إغلاق"), 40, header);
    connect(close, &TapControl::tapped, this, [self] {
        if (self && self->m_close) {
            self->m_close();
        }
    });
    row->addWidget(close);
    column->addWidget(header);
    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);

    auto* scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(20, 20, 20, 20);
    list->setSpacing(12);
    // Remembered for resizeEvent() and passed to the table below, so the test on resizing refers
    // to what is really on screen.
    m_wasStacked = v3_compare::stacked(static_cast<int>(records.size()), available, scale);
    if (!state.allowed()) {
        list->addWidget(new V3InfoCard(pick(u"Access changed", u"تغير الوصول"), {}, QStringLiteral("info"), nullptr, body));
    } else {
        auto* chips = new QWidget(body);
        auto* chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->setSpacing(8);
        for (const IntelligenceV3EntityPtr& record : records) {
            // A chip: the layer's icon, the title and its delete control on an outlined pill.
            auto* chip = new V3RecordChip(chips);
            chip->setObjectName(QStringLiteral("v3-compare-chip"));
            auto* inChip = new QHBoxLayout(chip);
            inChip->setContentsMargins(10, 4, 4, 4);
            inChip->setSpacing(6);
            inChip->addWidget(new V3Glyph(record->layer() == IntelligenceV3Layer::areas ? QStringLiteral("location_city")
                                                                                        : QStringLiteral("apartment"),
                                          16, chip));
            inChip->addWidget(page_text::clamped(record->title(), page_text::Role::strong, 2, chip), 1);
            chipRow->addWidget(chip);
            auto* remove = new ZeltoOverlayCircleButton(QStringLiteral("close"), pick(u"Remove ", u"إزالة ") + record->title(), 28, chip);
            // Captures the shared record and not a position in the list: the selection may have
            // changed by the time of the tap, and an index could then remove a different record.
            connect(remove, &TapControl::tapped, this, [self, record] {
                if (self) {
                    self->m_state->remove(record);
                }
            });
            inChip->addWidget(remove);
        }
        chipRow->addStretch(1);
        list->addWidget(chips);
        if (records.size() < 4) {
            ZeltoLiquidButton* add = page_buttons::secondary(
                records.size() < 2 ? pick(u"Choose another to compare", u"اختر عنصرًا آخر للمقارنة")
                                   : pick(u"Add another selection", u"إضافة اختيار آخر"),
                QStringLiteral("v3-compare-add"), body, 38);
            add->setOutlineLook(true);
            add->setIcon(QStringLiteral("add"));
            // Only closes the sheet; the further selection is made outside it.
            add->setSyncAction([self] {
                if (self && self->m_close) {
                    self->m_close();
                }
            });
            list->addWidget(add, 0, Qt::AlignLeading);
        }
        const v3_compare::Basis basis = state.basis();
        // The order of these cases matters. While loading there are no publications, and after a
        // failed read one is missing, so basis() has no choice in either case; testing that first
        // would tell the user that no layout matches when the data simply did not arrive.
        if (records.size() < 2) {
            list->addWidget(new V3InfoCard(pick(u"Compare side by side", u"قارن جنبًا إلى جنب"),
                                           pick(u"Select two to four buildings, or two to four areas. We match the property layout so the comparison is meaningful.",
                                                u"اختر من مبنيين إلى أربعة أو من منطقتين إلى أربع. نطابق مخطط العقار لتكون المقارنة واضحة."),
                                           QStringLiteral("compare_arrows"), nullptr, body));
        } else if (state.loading()) {
            list->addWidget(new V3LoadingState(pick(u"Matching property layouts", u"جارٍ مطابقة مخططات العقارات"), 2, body));
        } else if (state.failed()) {
            list->addWidget(new V3InfoCard(pick(u"Comparison could not refresh", u"تعذر تحديث المقارنة"),
                                           pick(u"Use refresh to try again.", u"استخدم التحديث للمحاولة مجددًا."),
                                           QStringLiteral("info"), nullptr, body));
        } else if (!basis.chosen) {
            list->addWidget(new V3InfoCard(pick(u"No matching published layout", u"لا يوجد مخطط منشور متطابق"),
                                           pick(u"A comparison needs the same property layout and data date in every selection. Some profiles may still be awaiting publication.",
                                                u"تحتاج المقارنة إلى مخطط عقار وتاريخ بيانات متطابقين لكل الاختيارات. قد تكون بعض الملفات بانتظار النشر."),
                                           QStringLiteral("info"), nullptr, body));
            // Lists the records one by one, so the user can tell a record without figures from
            // records whose dates or layouts differ.
            for (const IntelligenceV3EntityPtr& record : records) {
                const auto found = state.publications().find(record->key());
                const bool valid = found != state.publications().end() && found->validated();
                list->addWidget(new V3InfoCard(
                    record->title(),
                    valid ? pick(u"Verified data", u"بيانات موثقة") + QStringLiteral(" · ") +
                                v3DateLabel(locale, v3Date(found->metrics().if_contains("asOfDate")))
                          : pick(u"Published figures are unavailable. Unavailable does not mean zero.",
                                 u"الأرقام المنشورة غير متوفرة. غير المتوفر لا يعني صفرًا."),
                    record->layer() == IntelligenceV3Layer::areas ? QStringLiteral("location_city") : QStringLiteral("apartment"),
                    nullptr, body));
            }
        } else {
            v3_blocks::renderInto({V3Block::section(pick(u"Compare like for like", u"قارن العقارات المماثلة"),
                                                    pick(u"All selections use the same layout and data date. Amounts are in AED.",
                                                         u"تستخدم كل الاختيارات المخطط وتاريخ البيانات نفسيهما. المبالغ بالدرهم."))},
                                  body, {});
            QList<GlassDropdownField::Item> items;
            for (const auto& candidate : basis.candidates) {
                // The second part of each item is the layout key, which comes back as the value in
                // the change callback and goes to chooseLayout() as it is.
                items.append({v3LayoutTitle(locale, candidate) + QStringLiteral(" · ") + v3LayoutSize(locale, candidate),
                              layoutKeyOf(candidate)});
            }
            auto* field = new GlassDropdownField(pick(u"Property layout", u"مخطط العقار"), items, QVariant(*basis.chosen), 1.0, body);
            field->setObjectName(QStringLiteral("v3-compare-layout:") + *basis.chosen);
            field->comboBox()->setAccessibleName(pick(u"Property layout", u"مخطط العقار"));
            field->setOnChanged([self](const QVariant& value) {
                if (self) {
                    self->m_state->chooseLayout(value.toString());
                }
            });
            list->addWidget(field);
            if (v3_compare::scrollHint(static_cast<int>(records.size()), available, scale)) {
                auto* hint = new QWidget(body);
                hint->setObjectName(QStringLiteral("v3-compare-scroll-hint"));
                auto* hintRow = new QHBoxLayout(hint);
                hintRow->setContentsMargins(0, 0, 0, 0);
                hintRow->setSpacing(6);
                hintRow->addWidget(new V3Glyph(QStringLiteral("swipe"), 16, hint));
                hintRow->addWidget(page_text::label(pick(u"Scroll sideways to see every selection", u"مرر أفقيًا لرؤية كل الاختيارات"),
                                                    page_text::Role::small, hint, true),
                                   1);
                list->addWidget(hint);
            }
            QStringList names;
            // Collected in the order of `records`, the same order table() uses for its cells.
            for (const IntelligenceV3EntityPtr& record : records) {
                names.append(record->title());
            }
            list->addWidget(v3ComparisonTable(names, v3_compare::table(locale, records, state.publications(), *basis.chosen),
                                              m_wasStacked, pick(u"Metric", u"المؤشر"), v3_compare::tableLook(scale), body));
            const IntelligenceV3Publication& first = state.publications()[records.front()->key()];
            // The first record's date can speak for all of them, because basis() makes a choice
            // only when every record has the same one.
            list->addWidget(page_text::label(pick(u"Verified data", u"بيانات موثقة") + QStringLiteral(" · ") +
                                                 v3DateLabel(locale, v3Date(first.metrics().if_contains("asOfDate"))),
                                             page_text::Role::small, body, true));
            list->addWidget(page_text::label(pick(u"— means unavailable, never zero. Historical performance is not a forecast.",
                                                  u"— تعني غير متوفر ولا تعني صفرًا. الأداء السابق ليس توقعًا."),
                                             page_text::Role::small, body, true));
        }
        // Stands outside the cases above, so the comparison can be cleared with a single record,
        // while loading and after a failure too.
        if (!records.empty()) {
            auto* clear = new KivoTextButton(pick(u"Clear comparison", u"مسح المقارنة"), body);
            clear->setObjectName(QStringLiteral("v3-compare-clear"));
            connect(clear, &TapControl::tapped, this, [self] {
                if (self) {
                    self->m_state->clear();
                }
            });
            list->addWidget(clear, 0, Qt::AlignLeading);
        }
    }
    list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* surface = new V3ContentSurface(content, 24, QMargins(), ZeltoSurfaceRole::denseContent, {}, this);
    if (m_content != nullptr) {
        layout()->removeWidget(m_content);
        // Deleted later and not at once, because redraw() can run inside a tap on a control of the
        // old content: removing a chip changes the selection, which leads back here while that
        // button is still handling its signal.
        m_content->deleteLater();
    }
    m_content = surface;
    layout()->addWidget(surface);
}
