// The brief composer's state and rules.
#include "screens/rfp/rfp_composer_state.h"

#include "models/rfp/rfp_models.h"
#include "services/rfp/rfp_controller.h"

#include <QRegularExpression>

namespace rfp_composer {

// Holds a property request form between the widgets that edit it and the controller that stores
// and sends it. The free functions judge raw text by field key; the class keeps the selections and
// texts, fills them once at construction and turns them back into JSON. Setters act while
// editable() holds, so a running operation or a pending publication freezes the form. Saving,
// publishing and editing run as static coroutines holding a QPointer, because the form may be
// destroyed while they wait; each checks that pointer before touching members again.
QStringList typesOf(const QString& category) {
    if (category == QLatin1String("commercial")) {
        return {QStringLiteral("office"), QStringLiteral("retail"), QStringLiteral("warehouse"), QStringLiteral("other")};
    }
    return {QStringLiteral("apartment"), QStringLiteral("villa"), QStringLiteral("townhouse"), QStringLiteral("penthouse"),
            QStringLiteral("duplex")};
}

// Gives 0 for unparsable text, which fieldError() rejects as below the minimum, so a caller that
// validates first does not send it.
qint64 budgetOf(const QString& text) {
    bool ok = false;
    const qint64 value = rfp_values::rfpAsciiNumber(text.trimmed()).toLongLong(&ok, 10);
    return ok ? value : 0;
}

std::pair<int, int> lengthsOf(const QString& key) {
    if (key == QLatin1String("area")) {
        return {2, 80};
    }
    if (key == QLatin1String("unitType")) {
        return {2, 50};
    }
    if (key == QLatin1String("paymentPlan")) {
        return {0, 100};
    }
    if (key == QLatin1String("details")) {
        return {10, 600};
    }
    // Reached for budgetMax and handoverQuarter, which fieldError() checks by value or pattern
    // instead, and for unknown keys. The pair 0, 0 means no length rule and no counter.
    return {0, 0};
}

QString counterText(const QString& key, const QString& text, const RfpCopy& copy) {
    const int maximum = lengthsOf(key).second;
    if (maximum == 0) {
        return {};
    }
    // Counts the text as typed, while fieldError() measures it trimmed: 80 characters plus a
    // trailing space show 81/80 for the area and still validate.
    return copy.num(text.size()) + u'/' + copy.num(maximum);
}

std::optional<QString> fieldError(const QString& key, const QString& typed, const RfpCopy& copy) {
    const QString text = typed.trimmed();
    // The budget is judged as a number, not by length, and is required: empty text fails to parse
    // and gets the range message. Both limits are accepted, so 100,000 passes and 99,999 does not.
    if (key == QLatin1String("budgetMax")) {
        bool ok = false;
        const qint64 value = rfp_values::rfpAsciiNumber(text).toLongLong(&ok, 10);
        if (!ok || value < 100'000 || value > 1'000'000'000) {
            return copy.pick("Enter AED 100,000–1,000,000,000", "أدخل مبلغاً بين 100٬000 و1٬000٬000٬000 درهم");
        }
        return std::nullopt;
    }
    const bool optional = key == QLatin1String("unitType") || key == QLatin1String("paymentPlan") ||
                          key == QLatin1String("handoverQuarter");
    // An empty optional field must pass before the length check; otherwise an empty unitType would
    // fail its minimum of 2.
    if (optional && text.isEmpty()) {
        return std::nullopt;
    }
    if (key == QLatin1String("handoverQuarter")) {
        static const QRegularExpression quarter(QStringLiteral("^\\d{4}-Q[1-4]$"));
        // Upper-cased before matching, as payload() does before sending, so "2027-q3" is accepted
        // here and goes out as "2027-Q3". "2027-Q5" is refused.
        if (!quarter.match(text.toUpper()).hasMatch()) {
            return copy.pick("Use YYYY-Q1 to YYYY-Q4", "استخدم YYYY-Q1 إلى YYYY-Q4");
        }
        return std::nullopt;
    }
    const auto [minimum, maximum] = lengthsOf(key);
    // The upper bound counts only when it is above 0, so a key without a length rule passes with
    // text of any length. For unitType, "A" has 1 character against 2 to 50 and yields the
    // message.
    if (text.size() < minimum || (maximum > 0 && text.size() > maximum)) {
        const QString from = QString::number(minimum);
        const QString to = QString::number(maximum);
        if (copy.arabic()) {
            return QString(QStringLiteral("أدخل من ") + from + QStringLiteral(" إلى ") + to + QStringLiteral(" حرفاً"));
        }
        return QString(QStringLiteral("Enter ") + from + u'–' + to + QStringLiteral(" characters"));
    }
    return std::nullopt;
}

}  // namespace rfp_composer

RfpComposerState::RfpComposerState(RfpController& controller, RfpCopy copy, Hooks hooks, QObject* parent)
    : QObject(parent), m_controller(controller), m_copy(copy), m_hooks(std::move(hooks)) {
    // A pending publication wins over the saved draft, so the form shows what a retry concerns.
    // The controller is held by reference and must outlive this object.
    fill(controller.pending() ? *controller.pending() : controller.draft());
    // Forwards the controller's signal without refilling, so a change there refreshes the view but
    // leaves typed values alone.
    connect(&controller, &RfpController::changed, this, &RfpComposerState::changed);
}

// Normalises stored values, so that a stale or unknown selection cannot enter the form: each one
// falls back to a default.
void RfpComposerState::fill(const boost::json::object& source) {
    const QString category = rfp_values::text(source, "propertyCategory");
    m_category = category == QLatin1String("commercial") ? category : QStringLiteral("residential");
    const QString type = rfp_values::text(source, "propertyType");
    // The category must be settled first, since it decides which types are valid. A source with
    // "commercial" and "villa" ends up as commercial with "office", the first type of that
    // category.
    const QStringList types = rfp_composer::typesOf(m_category);
    m_type = types.contains(type) ? type : types.first();
    m_intent = rfp_values::text(source, "intent") == QLatin1String("off_plan") ? QStringLiteral("off_plan") : QStringLiteral("ready");
    const QString priority = rfp_values::text(source, "priority");
    m_priority = priority == QLatin1String("important") || priority == QLatin1String("urgent") ? priority : QStringLiteral("normal");
    for (const char* key : rfp_composer::kTextKeys) {
        m_texts.insert(QString::fromLatin1(key), rfp_values::text(source, key));
    }
}

bool RfpComposerState::pending() const {
    return m_controller.pending().has_value();
}

bool RfpComposerState::busy() const {
    return m_controller.busy();
}

bool RfpComposerState::editable() const {
    return !busy() && !m_saving && !pending();
}

bool RfpComposerState::showsEditDraft() const {
    const std::optional<QString>& error = m_controller.error();
    // A pending publication locks the fields, so after these two refusals the user needs a way to
    // unlock them; other errors leave just the retry.
    return pending() && error && (*error == QLatin1String("validation") || *error == QLatin1String("conflict"));
}

QString RfpComposerState::primaryLabel() const {
    return pending() ? m_copy.pick("Retry publication", "إعادة محاولة النشر") : m_copy.pick("Publish request", "نشر الطلب");
}

std::optional<QString> RfpComposerState::errorText() const {
    const std::optional<QString>& error = m_controller.error();
    return error ? std::optional<QString>(m_copy.error(*error)) : std::nullopt;
}

// Messages come from the last validate() and stay until the next one; typing does not clear them.
std::optional<QString> RfpComposerState::fieldMessage(const QString& key) const {
    const auto found = m_fieldMessages.constFind(key);
    return found == m_fieldMessages.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

void RfpComposerState::setCategory(const QString& category) {
    if (!editable() || category == m_category) {
        return;
    }
    m_category = category == QLatin1String("commercial") ? category : QStringLiteral("residential");
    // The two categories share no type, so the old type would be invalid under the new category.
    m_type = rfp_composer::typesOf(m_category).first();
    Q_EMIT changed();
}

void RfpComposerState::setType(const QString& type) {
    if (editable() && rfp_composer::typesOf(m_category).contains(type)) {
        m_type = type;
        Q_EMIT changed();
    }
}

void RfpComposerState::setIntent(const QString& intent) {
    if (editable() && (intent == QLatin1String("ready") || intent == QLatin1String("off_plan"))) {
        m_intent = intent;
        Q_EMIT changed();
    }
}

void RfpComposerState::setPriority(const QString& priority) {
    if (editable() && (priority == QLatin1String("normal") || priority == QLatin1String("important") ||
                       priority == QLatin1String("urgent"))) {
        m_priority = priority;
        Q_EMIT changed();
    }
}

// Stores the text without emitting changed(), unlike the selection setters, so a view showing a
// counter has to update it on its own.
void RfpComposerState::setText(const QString& key, const QString& text) {
    if (editable()) {
        m_texts.insert(key, text);
    }
}

boost::json::object RfpComposerState::payload() const {
    boost::json::object body;
    body["propertyCategory"] = m_category.toStdString();
    body["propertyType"] = m_type.toStdString();
    body["intent"] = m_intent.toStdString();
    body["priority"] = m_priority.toStdString();
    body["area"] = text(QStringLiteral("area")).trimmed().toStdString();
    // A budget that does not parse becomes 0 here; payload() does not validate, publishSteps()
    // does that beforehand.
    body["budgetMax"] = rfp_composer::budgetOf(text(QStringLiteral("budgetMax")));
    // Blank optional fields are left out of the body rather than sent as empty strings.
    for (const char* key : {"unitType", "paymentPlan"}) {
        const QString value = text(QString::fromLatin1(key)).trimmed();
        if (!value.isEmpty()) {
            body[key] = value.toStdString();
        }
    }
    const QString quarter = text(QStringLiteral("handoverQuarter")).trimmed().toUpper();
    // A quarter typed earlier stays in m_texts when the intent returns to "ready", but is neither
    // sent nor saved then.
    if (showsHandover() && !quarter.isEmpty()) {
        body["handoverQuarter"] = quarter.toStdString();
    }
    body["details"] = text(QStringLiteral("details")).trimmed().toStdString();
    return body;
}

boost::json::object RfpComposerState::draftForm() const {
    boost::json::object draft = payload();
    // Replaces the parsed number with the raw text, so a half-typed or unparsable budget is kept
    // in the draft instead of turning into 0.
    draft["budgetMax"] = text(QStringLiteral("budgetMax")).toStdString();
    return draft;
}

bool RfpComposerState::validate() {
    m_fieldMessages.clear();
    for (const char* key : rfp_composer::kTextKeys) {
        const QString name = QString::fromLatin1(key);
        // The quarter does not apply to "ready" requests, so an invalid leftover value must not
        // block publishing.
        if (name == QLatin1String("handoverQuarter") && !showsHandover()) {
            continue;
        }
        if (const std::optional<QString> message = rfp_composer::fieldError(name, text(name), m_copy)) {
            m_fieldMessages.insert(name, *message);
        }
    }
    Q_EMIT changed();
    return m_fieldMessages.isEmpty();
}

QCoro::Task<bool> RfpComposerState::saveAndClose() {
    if (busy() || m_saving) {
        co_return false;
    }
    auto saving = saveSteps(QPointer<RfpComposerState>(this));
    const bool closes = co_await std::move(saving);
    co_return closes;
}

QCoro::Task<bool> RfpComposerState::saveSteps(QPointer<RfpComposerState> self) {
    // Set before the first suspension, since a QCoro task starts running when called: a second
    // save or publish is refused from here on, and listeners to changed() already see the form
    // locked.
    self->m_saving = true;
    Q_EMIT self->changed();
    bool saved = true;
    try {
        auto storing = self->m_controller.saveDraft(self->draftForm());
        co_await std::move(storing);
    } catch (...) {
        // A failed save becomes a false result, which keeps the composer open with the text still
        // in it.
        saved = false;
    }
    // The form may be gone after the wait; the result is returned without touching members.
    if (!self) {
        co_return saved;
    }
    self->m_saving = false;
    if (!saved && self->m_hooks.message) {
        self->m_hooks.message(self->m_copy.pick("Your draft could not be saved on this device. Keep this window open and try again.",
                                                "تعذر حفظ المسودة على الجهاز. أبقِ النافذة مفتوحة وحاول مجدداً."));
    }
    Q_EMIT self->changed();
    co_return saved;
}

QCoro::Task<bool> RfpComposerState::publish() {
    // A pending publication does not block this call, unlike editing: publishing again is how it
    // is retried.
    if (!canPublish()) {
        co_return false;
    }
    auto publishing = publishSteps(QPointer<RfpComposerState>(this));
    const bool closes = co_await std::move(publishing);
    co_return closes;
}

QCoro::Task<bool> RfpComposerState::publishSteps(QPointer<RfpComposerState> self) {
    // A retry skips validation, because the fields have been locked since the publication became
    // pending.
    if (!self->pending() && !self->validate()) {
        co_return false;
    }
    RfpController& controller = self->m_controller;
    auto publishing = controller.publish(self->payload());
    const bool completed = co_await std::move(publishing);
    if (!self) {
        co_return completed;
    }
    // Also closes when the call reports no completion but the controller holds a detail and
    // nothing is pending any more.
    co_return completed || (controller.detail().has_value() && !controller.pending());
}

QCoro::Task<void> RfpComposerState::editDraft() {
    auto editing = editSteps(QPointer<RfpComposerState>(this));
    co_await std::move(editing);
}

QCoro::Task<void> RfpComposerState::editSteps(QPointer<RfpComposerState> self) {
    if (self->busy() || !self->pending()) {
        co_return;
    }
    // Without a confirm hook the answer counts as yes and the pending publication is discarded
    // unasked.
    bool confirmed = true;
    if (self->m_hooks.confirm) {
        const RfpCopy copy = self->m_copy;
        auto asking = self->m_hooks.confirm(
            copy.pick("Edit as a new request?", "تعديل كطلب جديد؟"),
            copy.pick("Check your requests first: the earlier publication may already exist. Editing creates a new publication with a new identifier.",
                      "راجع طلباتك أولاً، فقد يكون النشر السابق موجوداً. التعديل ينشئ طلب نشر جديداً بمعرّف جديد."),
            copy.pick("Edit draft", "تعديل المسودة"));
        confirmed = co_await std::move(asking);
    }
    // The question can stay open for long, so the form's existence is checked again before the
    // controller is reached through it.
    if (!self || !confirmed) {
        co_return;
    }
    auto discarding = self->m_controller.discardPending();
    co_await std::move(discarding);
    if (self) {
        // Discarding lifts the lock in editable(); the view has to hear of it. Since fill() is not
        // run again, the values remain.
        Q_EMIT self->changed();
    }
}
