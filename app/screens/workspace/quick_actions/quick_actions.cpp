// The assistant and support quick actions: entries, support addresses, the controller and the icon cycle.
#include "screens/workspace/quick_actions/quick_actions.h"

#include <QStringList>

namespace quick_actions {
namespace {

// Labels and refusals pass through fromUtf8 because the Arabic text is outside Latin-1; icon and
// object names are plain ASCII, so fromLatin1 is enough. The arguments are positional, so the
// order in all() must match this signature.
QuickActionEntrySpec make(QuickActionEntry entry, QuickActionMenu menu, int row, const char* english,
                          const char* arabic, const char* icon, std::optional<QRgb> accent,
                          std::optional<QString> permission, const char* refusal, const char* objectName) {
    QuickActionEntrySpec spec;
    spec.entry = entry;
    spec.menu = menu;
    spec.row = row;
    spec.english = QString::fromUtf8(english);
    spec.arabic = QString::fromUtf8(arabic);
    spec.icon = QString::fromLatin1(icon);
    spec.accent = accent;
    spec.permissionKey = std::move(permission);
    spec.refusal = QString::fromUtf8(refusal);
    spec.objectName = QString::fromLatin1(objectName);
    return spec;
}

// The list is built on the first call and lives until the program ends, so references from spec()
// and entries() stay valid. Its order matters twice: entries() keeps it within each menu, and
// spec() falls back to the first element.
const QList<QuickActionEntrySpec>& all() {
    using E = QuickActionEntry;
    using M = QuickActionMenu;
    // "AI" and "WhatsApp" read the same in both languages.
    static const QList<QuickActionEntrySpec> list{
        make(E::agent, M::assistant, 1, "Zelto Agent", "وكيل زيلتو", "hub", 0xFFFF5A1F, QStringLiteral("ai"),
             "Your partner has not enabled Zelto Agent for your account.", "quick_action_agent"),
        make(E::ai, M::assistant, 1, "AI", "AI", "auto_awesome", std::nullopt,
             QStringLiteral("ai"), "Your partner has not enabled ZELTO AI for your account.",
             "quick_action_ai"),
        make(E::addDeal, M::assistant, 2, "Add Deal", "إضافة صفقة عقارية", "handshake_outlined", std::nullopt,
             QStringLiteral("deals"), "Your partner has not enabled Deals for your account.",
             "quick_action_add_deal"),
        make(E::support, M::assistant, 2, "Support", "الدعم", "support_agent", std::nullopt,
             QStringLiteral("support"), "Your partner has not enabled Support for your account.",
             "quick_action_support"),
        make(E::whatsApp, M::support, 1, "WhatsApp", "WhatsApp", "chat_bubble", 0xFF25D366, std::nullopt, "",
             "quick_action_whatsapp"),
        make(E::email, M::support, 1, "Email", "البريد الإلكتروني", "mail_outline", 0xFF4DA3FF, std::nullopt,
             "", "quick_action_email"),
        make(E::openTicket, M::support, 2, "Open Ticket", "فتح تذكرة", "confirmation_number", 0xFF4DA3FF,
             std::nullopt, "", "quick_action_open_ticket"),
    };
    return list;
}

}  // namespace

// Both lists are filtered from all() on the first call, whichever menu is asked for, and are then
// reused. Appending in list order puts row 1 ahead of row 2: the assistant menu reads agent, AI,
// add deal, support.
const QList<QuickActionEntrySpec>& entries(QuickActionMenu menu) {
    static const QList<QuickActionEntrySpec> assistant = [] {
        QList<QuickActionEntrySpec> list;
        for (const QuickActionEntrySpec& spec : all()) {
            if (spec.menu == QuickActionMenu::assistant) {
                list.append(spec);
            }
        }
        return list;
    }();
    static const QList<QuickActionEntrySpec> support = [] {
        QList<QuickActionEntrySpec> list;
        for (const QuickActionEntrySpec& spec : all()) {
            if (spec.menu == QuickActionMenu::support) {
                list.append(spec);
            }
        }
        return list;
    }();
    return menu == QuickActionMenu::assistant ? assistant : support;
}

// An entry missing from all() resolves to the agent's spec, so a new enumerator needs its own
// element there before it can be run.
const QuickActionEntrySpec& spec(QuickActionEntry entry) {
    for (const QuickActionEntrySpec& candidate : all()) {
        if (candidate.entry == entry) {
            return candidate;
        }
    }
    return all().front();
}

// Only the exact code "ar" selects Arabic; "en", an empty code or a regional form such as "ar-AE"
// gets the English label.
QString label(const QuickActionEntrySpec& spec, const QString& languageCode) {
    return languageCode == QLatin1String("ar") ? spec.arabic : spec.english;
}

QString notAvailableMessage(QuickActionEntry entry) {
    switch (entry) {
        case QuickActionEntry::agent:
            return QStringLiteral("Zelto Agent is not available in this version yet.");
        case QuickActionEntry::ai:
            return QStringLiteral("ZELTO AI is not available in this version yet.");
        case QuickActionEntry::addDeal:
            return QStringLiteral("Adding a deal is not available in this version yet.");
        case QuickActionEntry::openTicket:
            return QStringLiteral("Support tickets are not available in this version yet.");
        // These entries have no such text and return an empty string. Naming them instead of using
        // a default lets a compiler's switch warning point out an enumerator added later.
        case QuickActionEntry::support:
        case QuickActionEntry::whatsApp:
        case QuickActionEntry::email:
            break;
    }
    return {};
}

QString helplineDigits(const QString& helpline) {
    QString digits;
    for (const QChar ch : helpline) {
        // The range check admits ASCII digits only, whereas QChar::isDigit would also accept those
        // of other scripts. "+00 12-34" becomes "001234"; a helpline without digits gives an empty
        // string.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            digits += ch;
        }
    }
    return digits;
}

// An empty first name still keeps its line, so the message has four lines in all cases. The line
// feeds become %0A once whatsAppUrl() encodes them.
QString supportMessage(const QString& firstName, qint64 userId) {
    return QStringList{QStringLiteral("Hi ZELTO support,"), QStringLiteral("Here is : ") + firstName,
                       QStringLiteral("id: ") + QString::number(userId), QStringLiteral("I need help.")}
        .join(QLatin1Char('\n'));
}

QUrl whatsAppSupportUrl(const QString& helpline, const QString& firstName, qint64 userId) {
    return whatsAppUrl(helpline, supportMessage(firstName, userId));
}

QUrl whatsAppUrl(const QString& helpline, const QString& message) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(kWhatsAppHost);
    // With no digits in the helpline the path is just "/", and the URL still carries the message.
    url.setPath(QLatin1Char('/') + helplineDigits(helpline));
    // As a URI component: everything but letters, digits and -_.!~*'() is percent-encoded.
    const QByteArray text = QUrl::toPercentEncoding(message, "!~*'()");
    // The text is already encoded, so it is set as an encoded query. An "&" or "#" in the message
    // has become %26 or %23 and can't start another parameter or a fragment; "Hi ZELTO" travels as
    // "Hi%20ZELTO".
    url.setQuery(QStringLiteral("text=") + QString::fromLatin1(text), QUrl::StrictMode);
    return url;
}

// A mailto URL has no host part, so the whole mailbox goes into the path.
QUrl supportMailUrl() {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(kSupportMailbox);
    return url;
}

}  // namespace quick_actions

// The menu state is only observed: the QPointer turns null when it is destroyed, and runEntry()
// tests for that. The environment is shared, so a run can keep it alive past the controller.
QuickActionController::QuickActionController(QuickActionMenuState& menu, bool employeeMode,
                                             std::shared_ptr<QuickActionEnvironment> environment,
                                             QObject* parent)
    : QObject(parent), m_menu(&menu), m_employeeMode(employeeMode), m_environment(std::move(environment)) {}

// The work is done in a static coroutine that gets a QPointer, because a member coroutine would
// keep a raw this that could dangle after a wait.
QCoro::Task<void> QuickActionController::run(QuickActionEntry entry) {
    return runEntry(QPointer<QuickActionController>(this), entry);
}

QCoro::Task<void> QuickActionController::runEntry(QPointer<QuickActionController> self,
                                                  QuickActionEntry entry) {
    if (!self || !self->m_menu) {
        co_return;
    }
    // Held here: the environment must outlive this run even when the dashboard goes meanwhile.
    const std::shared_ptr<QuickActionEnvironment> environment = self->m_environment;
    // This reference points into the static list, so it stays valid across the waits below even if
    // the controller is destroyed.
    const QuickActionEntrySpec& entrySpec = quick_actions::spec(entry);
    if (entrySpec.menu == QuickActionMenu::support) {
        QCoro::Task<void> closing = self->m_menu->closeSupportMenu();
        co_await std::move(closing);
        // Controller and menu may both be destroyed during the wait, so each is tested again
        // before use. The order matters: self must be checked before its m_menu is read.
        if (!self || !self->m_menu || !self->m_menu->isShown()) {
            co_return;
        }
        switch (entry) {
            case QuickActionEntry::whatsApp:
                environment->openExternal(quick_actions::whatsAppSupportUrl(
                    environment->helplineNumber(), environment->userFirstName(), environment->userId()));
                break;
            case QuickActionEntry::email:
                environment->openExternal(quick_actions::supportMailUrl());
                break;
            // Only openTicket gets here, since all() places just whatsApp, email and openTicket in
            // the support menu. A new support entry without its own case would open the ticket
            // screen.
            default:
                environment->openTicket();
                break;
        }
        co_return;
    }

    QCoro::Task<void> closing = self->m_menu->closeAssistantMenu();
    co_await std::move(closing);
    if (!self || !self->m_menu || !self->m_menu->isShown()) {
        co_return;
    }
    // Outside employee mode the permission is never asked. The key is tested before it is
    // dereferenced, so an entry without one passes. An employee refused "deals" on Add Deal sees
    // that entry's refusal toast and openAddDeal() isn't called.
    if (self->m_employeeMode && entrySpec.permissionKey &&
        !environment->canAccessTeamFeature(*entrySpec.permissionKey)) {
        environment->showToast(entrySpec.refusal);
        co_return;
    }
    switch (entry) {
        case QuickActionEntry::agent: {
            // The run lasts until the agent closes. Nothing reads self after this wait, and the
            // local environment pointer keeps the callee's object alive throughout.
            QCoro::Task<void> agent = environment->openAgent();
            co_await std::move(agent);
            break;
        }
        case QuickActionEntry::ai: {
            QCoro::Task<void> ai = environment->openAi();
            co_await std::move(ai);
            break;
        }
        case QuickActionEntry::addDeal:
            environment->openAddDeal();
            break;
        // Support is the only assistant entry left here. Its menu opens after the assistant menu
        // has finished closing, so the two steps don't overlap.
        default:
            self->m_menu->openSupportMenu();
            break;
    }
}

// A null clock is kept as it is and resolved to appClock() in sync() when a timer is armed. No
// timer starts here, as m_shown begins false.
QuickActionIconCycle::QuickActionIconCycle(std::function<void()> onTick, Clock* clock)
    : m_onTick(std::move(onTick)), m_clock(clock) {}

// Like the other setters, this stores its flag and leaves the timer decision to sync(), so they
// may be called in any order and repeated with the same value.
void QuickActionIconCycle::setShown(bool shown) {
    m_shown = shown;
    sync();
}

void QuickActionIconCycle::setAppResumed(bool resumed) {
    m_resumed = resumed;
    sync();
}

void QuickActionIconCycle::setTickerEnabled(bool enabled) {
    m_tickerEnabled = enabled;
    sync();
}

void QuickActionIconCycle::setActive(bool active) {
    m_active = active;
    sync();
}

// The key differs for each step, "action-0" to "action-3", and is separate from the drawn icon's
// name.
QString QuickActionIconCycle::iconKey() const {
    return m_active ? QStringLiteral("close") : QStringLiteral("action-") + QString::number(m_position);
}

QString QuickActionIconCycle::iconName() const {
    return m_active ? QStringLiteral("close") : cycleIcon(m_position);
}

QString QuickActionIconCycle::labelKey() const {
    return m_active ? QStringLiteral("Close quick actions") : QStringLiteral("Open quick actions");
}

QString QuickActionIconCycle::cycleIcon(int position) {
    static const QStringList icons{QStringLiteral("hub"), QStringLiteral("auto_awesome"),
                                   QStringLiteral("handshake_outlined"), QStringLiteral("support_agent")};
    // In C++ the remainder keeps the sign of the dividend, so 4 is added before the second modulo:
    // -1 gives 3 and 5 gives 1. Any int is therefore a valid index.
    return icons.at(((position % 4) + 4) % 4);
}

void QuickActionIconCycle::sync() {
    if (m_shown && m_resumed && m_tickerEnabled && !m_active) {
        // A pending timer is left alone, so a setter called 10 s into a step doesn't restart the
        // 25 s.
        if (!m_timer.isPending()) {
            Clock& clock = m_clock != nullptr ? *m_clock : appClock();
            m_timer = clock.singleShot(kInterval, [this] { tick(); });
        }
        return;
    }
    // The time already spent in the step is dropped, and resuming waits a full interval again.
    // m_position isn't touched.
    m_timer.cancel();
}

void QuickActionIconCycle::tick() {
    // Periodic: armed again for the next step before anything else runs.
    m_timer.release();
    if (m_shown) {
        // Wraps from 3 to 0. The position moves before the callback, so a redraw from m_onTick
        // already sees the new icon.
        m_position = (m_position + 1) % 4;
        if (m_onTick) {
            m_onTick();
        }
    }
    // The timer is single-shot, so the cycle goes on only through this call, and only while the
    // conditions still hold.
    sync();
}
