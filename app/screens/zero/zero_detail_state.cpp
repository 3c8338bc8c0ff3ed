// The opportunity pages' rules.
#include "screens/zero/zero_detail_state.h"

#include "screens/zero/zero_actions.h"
#include "services/zero/zero_controller.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

namespace zero_detail {

QString accessChangedText(const ZeroScreenHooks& hooks) {
    return hooks.copy(QStringLiteral("Access changed. Reopen ZERO."), QStringLiteral("تغير الوصول. أعد فتح زيرو."));
}

// Looks the key up in a fixed table, exactly and with case. "urgency" gives "Time sensitivity", or
// the Arabic label when the language is "ar"; any other language code gets English. A key outside
// the table comes back unchanged, so a new score part still gets a line.
QString componentLabel(const QString& key, const QString& languageCode) {
    struct Label {
        const char* key;
        const char16_t* english;
        const char16_t* arabic;
    };
    static constexpr Label kLabels[] = {
        {"evidence", u"Evidence", u"الأدلة"},
        {"actionability", u"Practical next step", u"خطوة عملية"},
        {"freshness", u"Source freshness", u"حداثة المصدر"},
        {"preferred_area", u"Preferred area", u"المنطقة المفضلة"},
        {"urgency", u"Time sensitivity", u"حساسية الوقت"},
        {"buyer_fit", u"Buyer brief fit", u"توافق متطلبات المشتري"},
    };
    for (const Label& label : kLabels) {
        if (key == QLatin1String(label.key)) {
            return QString::fromUtf16(languageCode == u"ar" ? label.arabic : label.english);
        }
    }
    return key;
}

QStringList scoreLines(const ZeroOpportunity& opportunity, const QString& languageCode) {
    QStringList lines;
    for (const auto& [key, value] : opportunity.components()) {
        const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        // A string value is taken by its own characters, other kinds of JSON value through
        // textForm(). A part "freshness" holding the string "8" becomes "Source freshness: +8".
        const QString text = value.is_string() ? QString::fromUtf8(value.get_string().data(),
                                                                   static_cast<qsizetype>(value.get_string().size()))
                                               : json_read::textForm(value);
        lines << componentLabel(name, languageCode) + QStringLiteral(": +") + text;
    }
    return lines;
}

QString valueText(const ZeroOpportunity& opportunity, const QString& languageCode) {
    // A missing field is passed on as a JSON null, so absent and empty values end in the same
    // fallback to the reason.
    const auto* value = opportunity.raw().if_contains("potential_value");
    const QString text = zeroLocalized(value ? *value : boost::json::value(), languageCode);
    return text.isEmpty() ? opportunity.reason(languageCode) : text;
}

// Goes through the known keys one by one and returns at the first match. Keys are compared
// exactly, so "crm" and "crm_deals" stay apart although they share an icon.
ActionLook actionLook(const QString& key, const QString& languageCode) {
    const bool arabic = languageCode == u"ar";
    const auto pick = [arabic](const char16_t* english, const char16_t* arabicText) {
        return QString::fromUtf16(arabic ? arabicText : english);
    };
    if (key == u"project") {
        return {pick(u"Project", u"المشروع"), QStringLiteral("apartment")};
    }
    if (key == u"qova") {
        return {QStringLiteral("QOVA"), QStringLiteral("apartment")};
    }
    if (key == u"intelligence") {
        return {pick(u"Map", u"الخريطة"), QStringLiteral("map_outlined")};
    }
    if (key == u"crm") {
        return {pick(u"CRM", u"العملاء"), QStringLiteral("people_outline")};
    }
    if (key == u"crm_deals") {
        return {pick(u"CRM Deals", u"صفقات العملاء"), QStringLiteral("people_outline")};
    }
    if (key == u"report") {
        return {pick(u"Market brief", u"موجز السوق"), QStringLiteral("description")};
    }
    if (key == u"media") {
        return {pick(u"ZELTO Media", u"إعلام زيلتو"), QStringLiteral("campaign")};
    }
    // Reached by any key not matched above, so an unknown action still gets a label and an icon
    // instead of an empty slot.
    return {pick(u"ZELTO Agent", u"وكيل زيلتو"), QStringLiteral("hub")};
}

}  // namespace zero_detail

ZeroDetailState::ZeroDetailState(QString id, ZeroScreenHooks hooks, QObject* parent)
    : QObject(parent), m_id(std::move(id)), m_hooks(hooks.withDefaults()) {}

ZeroDetailState::~ZeroDetailState() {
    *m_alive = false;
}

void ZeroDetailState::start() {
    // Both connections are made before the first load, so a change of access during the fetch is
    // noticed. The destroyed signal is queued: the slot then runs after the controller's
    // destruction, when the pointer is null and authorized() is false.
    if (m_hooks.controller) {
        connect(m_hooks.controller.data(), &ZeroController::changed, this, &ZeroDetailState::controllerChanged);
        // The workspace that owns the controller closed: nothing may be shown or done any more.
        connect(m_hooks.controller.data(), &QObject::destroyed, this, &ZeroDetailState::controllerChanged,
                Qt::QueuedConnection);
    }
    QCoro::Task<void> first = load();
    (void)first;
}

void ZeroDetailState::controllerChanged() {
    if (!authorized()) {
        // Access coming back does not bring the opportunity back; only a new load() fills it
        // again.
        m_shown.reset();
    }
    Q_EMIT changed();
}

bool ZeroDetailState::authorized() const {
    return m_hooks.controller && m_hooks.controller->authorized();
}

bool ZeroDetailState::stale() const {
    return m_hooks.controller && m_hooks.controller->stale();
}

QCoro::Task<void> ZeroDetailState::load() {
    // Tests m_running and not m_loading, because m_loading is true from construction on so that
    // the page opens with its loading line. Testing it here would block the first load.
    if (m_running) {
        co_return;
    }
    m_running = true;
    m_loading = true;
    m_failed = false;
    // The flags are set before this signal, since the page redraws inside it and reads them.
    Q_EMIT changed();
    // Copied into the coroutine before it waits, so the flag can be read even if this object is
    // deleted meanwhile.
    const std::shared_ptr<bool> alive = m_alive;
    std::optional<ZeroOpportunity> answer;
    QPointer<ZeroController> controller = m_hooks.controller;
    if (controller) {
        ++m_requests;
        QCoro::Task<std::optional<ZeroOpportunity>> fetching = controller->detail(m_id, false);
        answer = co_await std::move(fetching);
    }
    // Must come before any member is touched after the wait; a closed page's answer is dropped
    // here.
    if (!*alive) {
        co_return;
    }
    m_running = false;
    m_loading = false;
    // No answer counts as a failure, and so does having no controller, as the optional then stays
    // empty.
    m_failed = !answer.has_value();
    m_shown = std::move(answer);
    // Access may have been lost while the fetch ran, so an answer that arrives afterwards is not
    // kept.
    if (!authorized()) {
        m_shown.reset();
    }
    Q_EMIT changed();
}

bool ZeroDetailState::refreshRequired() const {
    return m_shown && (m_shown->expired() || stale());
}

bool ZeroDetailState::actionsEnabled() const {
    return m_shown && !m_loading && !m_shown->expired() && !stale() && authorized();
}

QCoro::Task<void> ZeroDetailState::act(QPointer<QWidget> context, QString key) {
    // Tested again at the tap, because the bar's own flag dates from when it was drawn and the
    // opportunity may have expired since.
    if (!actionsEnabled()) {
        co_return;
    }
    // A copy, because a reload or a loss of access can replace or clear m_shown while the action
    // is still running.
    const ZeroOpportunity opportunity = *m_shown;
    // A handler given in the hooks takes the place of the gate entirely; the two are not run one
    // after the other.
    if (m_hooks.onAction) {
        QCoro::Task<void> running = m_hooks.onAction(context, std::move(key), opportunity);
        co_await std::move(running);
        co_return;
    }
    QCoro::Task<void> running = zero_actions::gate(context, std::move(key), opportunity, m_hooks);
    co_await std::move(running);
}

// Without a given owner the account is read from m_hooks, which works because m_hooks is declared,
// and so initialised, before m_owner. The parameter itself may lack the defaults.
ZeroOwnedAccess::ZeroOwnedAccess(ZeroOpportunity opportunity, ZeroScreenHooks hooks, Kind kind,
                                 std::optional<QString> owner)
    : m_opportunity(std::move(opportunity)), m_hooks(hooks.withDefaults()), m_kind(kind),
      m_owner(owner ? *owner : m_hooks.identity()) {}

bool ZeroOwnedAccess::allowed() const {
    if (m_kind == Kind::brief) {
        // Worked out afresh on each call, so a brief refused after a switch of account is allowed
        // again once its owner is back.
        return m_hooks.allowed() && m_owner == m_hooks.identity() && !m_opportunity.expired();
    }
    if (m_lost) {
        return false;
    }
    // The refusal is kept: if account A opens the page and a call made under B is refused, a later
    // call under A is refused too. Only a change seen by a call counts, as nothing here watches
    // the session.
    m_lost = !(m_owner == m_hooks.identity() && m_hooks.allowed() && m_hooks.intelligencePermitted());
    return !m_lost;
}
