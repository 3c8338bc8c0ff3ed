// The module tool's inputs, checks and run.
#include "screens/intelligence_map/sheets/v3_module_tool_state.h"

#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_module_rules.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_filter_forms.h"
#include "utils/checked_integer.h"

#include <QRegularExpression>

#include <cmath>

namespace v3_tools {

namespace {

// Describes the module tools and runs one of them on the entities selected in the controller.
// Static tables hold names, texts, input fields and request paths, while the state keeps the typed
// texts, the choices and the last answer. run() checks the fields, builds the JSON body and sends
// it; for the deal and opportunities tools loadLayouts() must first have fetched a publication
// with a layout to choose. Both put their token in the same m_cancel, so starting one cancels the
// request of the other. Changing an input or the selection drops the answer, so it is not shown
// beside inputs it was not made for.
struct ToolText {
    V3Tool tool;
    const char* name;
    const char16_t* title;
    const char16_t* titleAr;
    const char16_t* line;
    const char16_t* lineAr;
};

// Rows are found by their tool, not by position, and the display order is set in hubOrder(). Only
// the first row has a special part: textOf() falls back on it.
const ToolText kTools[] = {
    {V3Tool::twin, "twin", u"Customer Twin", u"توأم العميل", u"Match selected projects to budget and layout",
     u"مطابقة المشاريع المختارة مع الميزانية والمخطط"},
    {V3Tool::sourceCompare, "sourceCompare", u"Source comparison", u"مقارنة سجلات المصدر",
     u"Published records with explicit missing items", u"سجلات منشورة مع توضيح العناصر الناقصة"},
    {V3Tool::opportunities, "opportunities", u"Opportunities", u"الفرص", u"Rank selected candidates when returns are published",
     u"ترتيب الاختيارات عند نشر العوائد"},
    {V3Tool::deal, "deal", u"Deal check", u"فحص الصفقة", u"An offer beside a verified layout benchmark",
     u"عرض سعر بجانب معيار مخطط موثق"},
    {V3Tool::present, "present", u"Present", u"العرض التقديمي", u"Source-backed slides for your selection",
     u"شرائح مستندة إلى مصدر لاختياراتك"},
    {V3Tool::markets, "markets", u"Market coverage", u"تغطية السوق", u"Coverage of the published cohort",
     u"تغطية المجموعة المنشورة"},
    {V3Tool::filters, "filters", u"Published filters", u"الفلاتر المنشورة", u"Current published filter options",
     u"خيارات الفلاتر المنشورة الحالية"},
    {V3Tool::capabilities, "capabilities", u"Available tools", u"الأدوات المتاحة", u"Supported services and limits",
     u"الخدمات المدعومة والحدود"},
    {V3Tool::cash, "cash", u"Mortgage & cash", u"التمويل والنقد", u"Explicit inputs; no assumed rates or costs",
     u"مدخلات صريحة؛ بلا معدلات أو تكاليف مفترضة"},
};

// A tool without a row gets the texts of the first row, so the returned reference is valid in
// either case.
const ToolText& textOf(V3Tool tool) {
    for (const ToolText& text : kTools) {
        if (text.tool == tool) {
            return text;
        }
    }
    return kTools[0];
}

}  // namespace

QString title(const QLocale& locale, V3Tool tool) {
    return v3Copy(locale, textOf(tool).title, textOf(tool).titleAr);
}

QString hubLine(const QLocale& locale, V3Tool tool) {
    return v3Copy(locale, textOf(tool).line, textOf(tool).lineAr);
}

const std::vector<V3Tool>& hubOrder() {
    // A static list, so the returned reference outlives the call. A new tool needs an entry here
    // as well as in kTools.
    static const std::vector<V3Tool> order{V3Tool::twin,          V3Tool::present, V3Tool::deal,
                                           V3Tool::opportunities, V3Tool::cash,    V3Tool::sourceCompare,
                                           V3Tool::markets,       V3Tool::filters, V3Tool::capabilities};
    return order;
}

QString name(V3Tool tool) {
    return QString::fromLatin1(textOf(tool).name);
}

std::optional<V3Tool> fromName(const QString& name) {
    for (const ToolText& text : kTools) {
        // The match is exact and case-sensitive: "twin" is found, "Twin" gives nothing. The names
        // are those name() returns, so the two convert back and forth.
        if (name == QLatin1String(text.name)) {
            return text.tool;
        }
    }
    return std::nullopt;
}

// These tools take no fields and no selection: start() runs them at once, and run() sends them as
// a GET without a body.
bool readOnly(V3Tool tool) {
    return tool == V3Tool::markets || tool == V3Tool::filters || tool == V3Tool::capabilities;
}

// Each key serves three times: for the typed text, for the error message and as the name in the
// request body built by run(), so a key changed here must change there too. The trailing flags
// mark a whole number, then an optional field.
const std::vector<Input>& inputs(V3Tool tool) {
    static const std::vector<Input> none;
    static const std::vector<Input> twin{
        {"budgetAED", u"Purchase budget · AED", u"ميزانية الشراء · درهم"},
        {"bedrooms", u"Bedrooms · studio = 0", u"غرف النوم · استوديو = 0", true},
        {"cashBeforeHandoverAED", u"Cash before handover limit · AED (optional)", u"حد النقد قبل التسليم · درهم (اختياري)", false, true},
        {"minSizeSqft", u"Minimum size · sq ft (optional)", u"المساحة الدنيا · قدم² (اختياري)", false, true},
        {"maxSizeSqft", u"Maximum size · sq ft (optional)", u"المساحة القصوى · قدم² (اختياري)", false, true}};
    static const std::vector<Input> deal{{"priceAED", u"Offer price · AED", u"سعر العرض · درهم"},
                                         {"sizeSqft", u"Offer size · sq ft", u"مساحة العرض · قدم²"}};
    static const std::vector<Input> cash{{"priceAED", u"Purchase price · AED", u"سعر الشراء · درهم"},
                                         {"downPaymentAED", u"Down payment · AED", u"الدفعة المقدمة · درهم"},
                                         {"annualRatePct", u"Annual interest rate · %", u"معدل الفائدة السنوي · %"},
                                         {"years", u"Loan term · years", u"مدة القرض · سنوات", true},
                                         {"purchaseCostsAED", u"Purchase costs · AED", u"تكاليف الشراء · درهم"},
                                         {"financeFeesAED", u"Finance fees · AED", u"رسوم التمويل · درهم"}};
    switch (tool) {
        case V3Tool::twin:
            return twin;
        case V3Tool::deal:
            return deal;
        case V3Tool::cash:
            return cash;
        default:
            return none;
    }
}

QString check(const QLocale& locale, const Input& input, const QString& text) {
    // Blank is accepted only for optional fields; run() then leaves the key out of the body.
    if (input.optional && text.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<double> number = v3ModuleInputNumber(text);
    // For bedrooms "0" passes and "2.5" does not, while a price may have decimals. An empty result
    // means the text is valid.
    if (number && *number >= 0 && (!input.integer || checked_integer::whole<std::int64_t>(*number))) {
        return {};
    }
    return v3Copy(locale, u"Enter a valid nonnegative number", u"أدخل رقماً صحيحاً غير سالب");
}

}  // namespace v3_tools

namespace {

// There is no default case, so a compiler that checks switches over enums can point out a tool
// added without a path.
QString requestPath(V3Tool tool) {
    switch (tool) {
        case V3Tool::twin:
            return QStringLiteral("/customer-twin/matches");
        case V3Tool::sourceCompare:
            return QStringLiteral("/compare");
        case V3Tool::opportunities:
            return QStringLiteral("/opportunities");
        case V3Tool::deal:
            return QStringLiteral("/tools/deal-check");
        case V3Tool::present:
            return QStringLiteral("/present");
        case V3Tool::cash:
            return QStringLiteral("/tools/mortgage-cash");
        case V3Tool::markets:
            return QStringLiteral("/markets");
        case V3Tool::filters:
            return QStringLiteral("/filters");
        case V3Tool::capabilities:
            return QStringLiteral("/tools");
    }
    return {};
}

}  // namespace

V3ModuleToolState::V3ModuleToolState(V3Tool tool, IntelligenceV3Controller* controller,
                                     std::shared_ptr<IntelligenceV3SheetSource> source, std::function<bool()> canRead,
                                     QObject* parent)
    : QObject(parent), m_tool(tool), m_controller(controller), m_source(std::move(source)), m_canRead(std::move(canRead)) {}

V3ModuleToolState::~V3ModuleToolState() {
    dispose();
}

void V3ModuleToolState::start() {
    // The stamp is taken before connecting, so the first notice is compared with the selection the
    // tool was opened on.
    m_stamp = currentStamp();
    if (m_controller) {
        connect(m_controller, &IntelligenceV3Controller::changed, this, &V3ModuleToolState::controllerChanged);
    }
    if (v3_tools::readOnly(m_tool)) {
        [[maybe_unused]] QCoro::Task<void> running = run();
    } else if (m_tool == V3Tool::deal || m_tool == V3Tool::opportunities) {
        [[maybe_unused]] QCoro::Task<void> loading = loadLayouts();
    }
    const std::size_t count = selected().size();
    // These two need no typed input, so they run by themselves once enough is selected: two
    // records to compare, one to present.
    if ((m_tool == V3Tool::sourceCompare && count >= 2) || (m_tool == V3Tool::present && count >= 1)) {
        QPointer<V3ModuleToolState> self(this);
        // The zero wait puts the run off until control is back in the event loop. Disposal and
        // access are tested again there, since both can change in between.
        m_firstFrame = appClock().singleShot(std::chrono::milliseconds(0), [self] {
            if (self && !self->m_disposed && self->allowed()) {
                [[maybe_unused]] QCoro::Task<void> running = self->run();
            }
        });
    }
}

void V3ModuleToolState::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before the cancel, so that a coroutine resumed by it sees the state as disposed and
    // changes nothing.
    m_disposed = true;
    m_firstFrame.cancel();
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
    }
    if (m_cancel) {
        m_cancel->cancel(QStringLiteral("Tool closed"));
    }
}

bool V3ModuleToolState::allowed() const {
    // Without a read check the answer is no, and neither run() nor loadLayouts() sends anything.
    return m_canRead && m_canRead();
}

IntelligenceV3Entities V3ModuleToolState::selected() const {
    return m_controller ? m_controller->comparisons() : IntelligenceV3Entities{};
}

// The chosen record counts only while it is still selected. With A and B selected and B chosen,
// removing B makes A the benchmark again. Null is returned only for an empty selection.
IntelligenceV3EntityPtr V3ModuleToolState::benchmark() const {
    const IntelligenceV3Entities records = selected();
    if (records.empty()) {
        return nullptr;
    }
    for (const IntelligenceV3EntityPtr& record : records) {
        if (m_benchmarkKey && record->key() == *m_benchmarkKey) {
            return record;
        }
    }
    return records.front();
}

// The keys are joined in selection order, for example "a|b", so a changed order counts as a
// changed selection too.
QString V3ModuleToolState::currentStamp() const {
    QStringList keys;
    for (const IntelligenceV3EntityPtr& record : selected()) {
        keys.append(record->key());
    }
    return keys.join(QLatin1Char('|'));
}

bool V3ModuleToolState::wrongType() const {
    const IntelligenceV3Entities records = selected();
    if (records.empty()) {
        return false;
    }
    // Only the first record is looked at; a mix of types is left to v3ModuleSelection() in run().
    // An empty selection is not a wrong type.
    const bool project = records.front()->layer() == IntelligenceV3Layer::projects;
    return (m_tool == V3Tool::twin && !project) ||
           ((m_tool == V3Tool::deal || m_tool == V3Tool::opportunities) && project);
}

// Emits nothing, unlike the setters below, so redrawing is left to the caller.
void V3ModuleToolState::clearResult() {
    m_result.reset();
}

void V3ModuleToolState::setText(const QString& key, const QString& text) {
    m_texts.insert(key, text);
    // The notice is sent only when an answer disappears. Ordinary typing causes no redraw, and
    // field errors already shown stay until the next run.
    if (m_result) {
        m_result.reset();
        Q_EMIT changed();
    }
}

std::optional<double> V3ModuleToolState::number(const QString& key) const {
    // A field never typed in reads as an empty text.
    return v3ModuleInputNumber(m_texts.value(key));
}

// Holds failing fields only, so an empty map is what lets run() go on.
QHash<QString, QString> V3ModuleToolState::inputErrors() const {
    QHash<QString, QString> out;
    const QLocale locale = v3_text::uiLocale();
    for (const v3_tools::Input& input : v3_tools::inputs(m_tool)) {
        const QString key = QString::fromLatin1(input.key);
        const QString message = v3_tools::check(locale, input, m_texts.value(key));
        if (!message.isEmpty()) {
            out.insert(key, message);
        }
    }
    return out;
}

void V3ModuleToolState::chooseBenchmark(const QString& key) {
    m_benchmarkKey = key;
    // Publication, layout and confirmation all belong to the former benchmark, so they go before
    // the layouts of the new one are requested.
    m_publication.reset();
    m_layoutKey.reset();
    m_result.reset();
    m_confirmed = false;
    Q_EMIT changed();
    [[maybe_unused]] QCoro::Task<void> loading = loadLayouts();
}

void V3ModuleToolState::chooseLayout(const QString& key) {
    m_layoutKey = key;
    m_result.reset();
    // The user confirmed the offer against one particular layout, so another layout needs a new
    // confirmation.
    m_confirmed = false;
    Q_EMIT changed();
}

// Metric, goal and property type do not affect which layout was matched, so their setters drop the
// answer but keep the confirmation.
void V3ModuleToolState::setMetric(const QString& metric) {
    m_metric = metric;
    m_result.reset();
    Q_EMIT changed();
}

void V3ModuleToolState::setGoal(const QString& goal) {
    m_goal = goal;
    m_result.reset();
    Q_EMIT changed();
}

void V3ModuleToolState::setPropertyType(const QString& type) {
    m_propertyType = type;
    m_result.reset();
    Q_EMIT changed();
}

void V3ModuleToolState::setConfirmed(bool confirmed) {
    m_confirmed = confirmed;
    m_result.reset();
    Q_EMIT changed();
}

void V3ModuleToolState::clearSelectionAndBrowse(const std::function<void()>& browse) {
    if (m_controller) {
        // The selection is emptied before browsing starts, so the browsing callback already finds
        // it empty.
        m_controller->clearComparisons();
    }
    if (browse) {
        browse();
    }
}

bool V3ModuleToolState::presenting() const {
    // The tool alone is not enough: the answer must also declare itself as presentation data.
    return m_tool == V3Tool::present && m_result && v3IsText(m_result->if_contains("format"), "presentation-data");
}

void V3ModuleToolState::controllerChanged() {
    const bool refused = !allowed();
    // m_refused lets the first notice after access returns get through, even though the selection
    // is the same as before.
    if (!refused && currentStamp() == m_stamp && !m_refused) {
        return;  // nothing this screen shows changed: its controls stay in place
    }
    m_refused = refused;
    if (refused || currentStamp() != m_stamp) {
        if (m_cancel) {
            m_cancel->cancel(QStringLiteral("Selection or access changed"));
        }
        m_result.reset();
        m_publication.reset();
        m_layoutKey.reset();
        m_error.reset();
        // The cancelled coroutines return without touching their flags, so both are cleared here;
        // otherwise m_loading would keep run() from starting again.
        m_loading = false;
        m_layoutsLoading = false;
        // Renewed along with the cleanup, so the next notice for the same selection is not taken
        // for another change.
        m_stamp = currentStamp();
        if (allowed() && (m_tool == V3Tool::deal || m_tool == V3Tool::opportunities)) {
            [[maybe_unused]] QCoro::Task<void> loading = loadLayouts();
        }
    }
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

// Used by run() for refusals that come before the request, while m_loading is still false, so the
// user can correct the choice and try again directly.
void V3ModuleToolState::fail(const char* message) {
    m_error = QString::fromUtf8(message);
    Q_EMIT changed();
}

QCoro::Task<void> V3ModuleToolState::loadLayouts() {
    const IntelligenceV3Entities records = selected();
    // Projects are left out: the two tools that need layouts accept only buildings and areas, as
    // wrongType() and run() also require.
    if (!allowed() || m_disposed || records.empty() || records.front()->layer() == IntelligenceV3Layer::projects) {
        co_return;
    }
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_cancel = token;
    m_layoutsLoading = true;
    Q_EMIT changed();
    // A deal is measured against the chosen benchmark, while opportunities take the layouts of the
    // first selected record. The selection was found non-empty above, so benchmark() is not null
    // here.
    const IntelligenceV3EntityPtr record = m_tool == V3Tool::deal ? benchmark() : records.front();
    // The state may be deleted during the await, so self is tested before any member is read
    // again.
    QPointer<V3ModuleToolState> self(this);
    try {
        QCoro::Task<IntelligenceV3Publication> reading =
            m_source->category(record, IntelligenceV3Category::metrics, token, std::nullopt, 0);
        IntelligenceV3Publication publication = co_await std::move(reading);
        if (!self || m_disposed) {
            co_return;
        }
        if (allowed() && !token->isCancelled()) {
            const std::vector<boost::json::object> layouts = publication.layouts();
            // The first layout is chosen in advance. With no layouts the key stays empty, and
            // run() then refuses to send.
            m_layoutKey = layouts.empty() ? std::nullopt : std::optional<QString>(v3Text(layouts.front(), {"key"}));
            m_publication = std::move(publication);
            // Taken from the record the request was made for, which need not be the benchmark by
            // the time the answer arrives.
            m_publicationId = v3CanonicalId(*record);
        }
    } catch (...) {
        if (!self || m_disposed) {
            co_return;
        }
        // A request that was replaced or withdrawn must not leave an error behind.
        if (!token->isCancelled()) {
            m_error = QStringLiteral("Layout source unavailable");
        }
    }
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_layoutsLoading = false;
    Q_EMIT changed();
}

QCoro::Task<void> V3ModuleToolState::run() {
    // A second press during a run is ignored, so the same request is not sent twice.
    if (!allowed() || m_loading || m_disposed) {
        co_return;
    }
    boost::json::object body;
    if (!v3_tools::readOnly(m_tool)) {
        // Stored even when empty, which removes the messages of an earlier attempt.
        m_shownErrors = inputErrors();
        if (!m_shownErrors.isEmpty()) {
            Q_EMIT changed();
            co_return;
        }
        // Says only that the fields are valid. The checks of selection, layout and size come
        // afterwards and can still end the run with an error.
        Q_EMIT inputsAccepted();
        // The cash calculation works on typed figures alone and needs no selected record.
        if (m_tool != V3Tool::cash) {
            IntelligenceV3Entities records = selected();
            // Several records may be selected, but a deal is checked against one, so the others
            // are left out before the body is built.
            if (m_tool == V3Tool::deal) {
                const IntelligenceV3EntityPtr chosen = benchmark();
                records = chosen ? IntelligenceV3Entities{chosen} : IntelligenceV3Entities{};
            }
            try {
                // A selection this call refuses by throwing ends the run with a message and no
                // request.
                body = v3ModuleSelection(records);
            } catch (const IntelligenceV3ModuleError&) {
                fail("Choose records of one type");
                co_return;
            }
            if (m_tool == V3Tool::sourceCompare && selected().size() < 2) {
                fail("Choose at least two records");
                co_return;
            }
        }
        // A field without a number is left out of the body rather than sent as 0, so a blank
        // maximum size sets no limit. Whole-number fields go out as JSON integers, 3 and not 3.0;
        // check() has already refused fractions, so the rounding changes nothing.
        const auto put = [this, &body](const char* key, bool integer) {
            if (const std::optional<double> value = number(QString::fromLatin1(key))) {
                if (integer) {
                    body[key] =
                        checked_integer::clamped<std::int64_t>(*value, checked_integer::Rounding::nearest);
                } else {
                    body[key] = *value;
                }
            }
        };
        // The scope was written by v3ModuleSelection(); for the cash tool the body is still empty
        // and this is false.
        const bool scopeProject = v3IsText(body.if_contains("scope"), "project");
        if (m_tool == V3Tool::twin) {
            if (!scopeProject) {
                fail("Customer Twin uses selected projects");
                co_return;
            }
            put("budgetAED", false);
            put("bedrooms", true);
            body["propertyType"] = m_propertyType.toStdString();
            body["goal"] = m_goal.toStdString();
            put("cashBeforeHandoverAED", false);
            put("minSizeSqft", false);
            put("maxSizeSqft", false);
            const std::optional<double> minimum = number(QStringLiteral("minSizeSqft"));
            const std::optional<double> maximum = number(QStringLiteral("maxSizeSqft"));
            // Compared only when both limits are given: 900 with 800 is refused, equal limits
            // pass.
            if (minimum && maximum && *minimum > *maximum) {
                fail("Minimum size exceeds maximum");
                co_return;
            }
        } else if (m_tool == V3Tool::deal || m_tool == V3Tool::opportunities) {
            // The layout key has meaning only within a validated publication, so both must be
            // there. A layout load that is still running or has failed ends here as well.
            if (scopeProject || !m_publication || !m_publication->validated() || !m_layoutKey) {
                fail("Choose a published building or area layout");
                co_return;
            }
            body["layoutKey"] = m_layoutKey->toStdString();
            if (m_tool == V3Tool::opportunities) {
                body["metric"] = m_metric.toStdString();
            } else {
                // The figures cannot show that the offer has the chosen layout, so the user has to
                // vouch for it before a comparison is requested.
                if (!m_confirmed) {
                    fail("Confirm the offer matches the selected layout");
                    co_return;
                }
                // Reads the size band out of the layout key. For a key containing "800-1200-sqft"
                // an offer of 750 is refused, while 800 and 1200 pass; a key without a band sets
                // no limit.
                static const QRegularExpression band(QStringLiteral("(\\d+)-(\\d+)-sqft"));
                const QRegularExpressionMatch match = band.match(*m_layoutKey);
                const std::optional<double> size = number(QStringLiteral("sizeSqft"));
                if (match.hasMatch() && size &&
                    (*size < match.captured(1).toDouble() || *size > match.captured(2).toDouble())) {
                    fail("Offer size is outside this layout band");
                    co_return;
                }
                // Sends one id at most, and relies on v3ModuleSelection() having put an array
                // under "ids".
                boost::json::array& ids = body["ids"].as_array();
                if (ids.size() > 1) {
                    ids.resize(1);
                }
                put("priceAED", false);
                put("sizeSqft", false);
            }
        } else if (m_tool == V3Tool::cash) {
            // Only the typed figures are sent, without scope or ids. put() refers to this same
            // object, so it fills the emptied body.
            body = {};
            put("priceAED", false);
            put("downPaymentAED", false);
            put("annualRatePct", false);
            put("years", true);
            put("purchaseCostsAED", false);
            put("financeFeesAED", false);
        }
    }
    // From here on a request is certain to follow. Failed checks return earlier and so leave a
    // running layout load undisturbed.
    if (m_cancel) {
        m_cancel->cancel(QString());
    }
    const std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_cancel = token;
    m_loading = true;
    m_error.reset();
    // The old answer goes before the notice, so the screen shows loading without figures from the
    // run before.
    m_result.reset();
    Q_EMIT changed();
    QPointer<V3ModuleToolState> self(this);
    try {
        // The body and the task are locals of the coroutine, so they live on through the await.
        QCoro::Task<V3Json> sending = v3_tools::readOnly(m_tool)
                                          ? m_source->moduleGet(requestPath(m_tool), token, false)
                                          : m_source->modulePost(requestPath(m_tool), body, token);
        V3Json answer = co_await std::move(sending);
        if (!self || m_disposed) {
            co_return;
        }
        if (allowed() && !token->isCancelled()) {
            // An answer without content becomes an empty object, so m_result is set and still
            // counts as an answer. answered() is sent while m_loading is still true; the closing
            // changed() ends the loading.
            m_result = answer ? *answer : boost::json::object{};
            Q_EMIT answered();
        }
    } catch (const IntelligenceV3ModuleError& error) {
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled()) {
            // A module error brings its own message, whereas other exceptions get the general text
            // below. Neither is stored for a cancelled run.
            m_error = error.message();
        }
    } catch (...) {
        if (!self || m_disposed) {
            co_return;
        }
        if (!token->isCancelled()) {
            m_error = QStringLiteral("Source temporarily unavailable");
        }
    }
    // A cancelled run leaves m_loading as it is, because whatever cancelled it may have set the
    // flag for its own purpose.
    if (!self || m_disposed || token->isCancelled()) {
        co_return;
    }
    m_loading = false;
    Q_EMIT changed();
}
