// The agent set-up dialog's texts and state, one dialog at a time, and the one-time offer.
#include "services/agent/agent_setup.h"

#include "locale/app_language.h"
#include "services/agent/agent_launcher.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/clock.h"

#include <QHash>
#include <QPointer>

#include <exception>

namespace {

// Keyed by the exact English text, including the en dash in "2–40" and the ellipsis in "Saving…".
// Changing an English literal at a call site without changing its key here makes the Arabic dialog
// show that text in English.
const QHash<QString, QString>& setupArabic() {
    static const QHash<QString, QString> table{
        {QStringLiteral("Agent name and capabilities"), QStringLiteral("اسم وكيلك ودوره")},
        {QStringLiteral("Name your Agent"), QStringLiteral("سمِّ وكيلك")},
        {QStringLiteral("Your private real-estate assistant in ZELTO. Give it a name that feels like yours."),
         QStringLiteral("مساعدك العقاري الخاص في ZELTO. اختر له اسمًا يناسبك.")},
        {QStringLiteral("Agent name"), QStringLiteral("اسم الوكيل")},
        {QStringLiteral("2–40 characters. Use letters, numbers, spaces, hyphens, apostrophes or periods."),
         QStringLiteral("من حرفين إلى ٤٠ حرفًا. استخدم حروفًا أو أرقامًا أو مسافات أو شرطات أو فاصلة عليا أو نقطة.")},
        {QStringLiteral("For example, Nora or Atlas"), QStringLiteral("مثل نور أو أطلس")},
        {QStringLiteral("Enter 2–40 characters with at least one letter and no special symbols."),
         QStringLiteral("أدخل اسمًا من حرفين إلى ٤٠ حرفًا يحتوي على حرف، بدون رموز خاصة.")},
        {QStringLiteral("Name preview"), QStringLiteral("معاينة الاسم")},
        {QStringLiteral("Saved to your account across devices. Change it anytime from the Agent menu."),
         QStringLiteral("يُحفظ الاسم في حسابك ويظهر على أجهزتك. يمكنك تغييره من قائمة الوكيل.")},
        {QStringLiteral("How I help you"), QStringLiteral("كيف أساعدك")},
        {QStringLiteral("I use your ZELTO data and public sources for public questions when needed. I prepare changes "
                        "for your review and approval. Your wallet stays read-only."),
         QStringLiteral("أجلب بياناتك من ZELTO، وأستخدم مصادر عامة للأسئلة العامة عند الحاجة. أجهّز التغييرات لتراجعها "
                        "وتوافق عليها. المحفظة للقراءة فقط.")},
        {QStringLiteral("Could not save the name. Check your connection and try again."),
         QStringLiteral("تعذّر حفظ الاسم. تحقق من الاتصال وحاول مجددًا.")},
        {QStringLiteral("Save and continue"), QStringLiteral("حفظ ومتابعة")},
        {QStringLiteral("Saving…"), QStringLiteral("جارٍ الحفظ…")},
        {QStringLiteral("Close"), QStringLiteral("إغلاق")},
        {QStringLiteral("Later"), QStringLiteral("لاحقًا")},
        {QStringLiteral("Zelto Agent"), QStringLiteral("وكيل زيلتو")},
    };
    return table;
}

// Shared by show() and offer(): the flag that allows one dialog at a time, and the hooks both of
// them read.
struct SetupState {
    bool active = false;
    ZeltoAgentSetup::DialogShower shower;
    ZeltoAgentSetup::OfferEnvironment environment;
};

SetupState& setupState() {
    static SetupState state;
    return state;
}

// Resets the active flag when show() ends, also by an error.
struct ActiveDialogGuard {
    // Construct it only after finding the flag clear: the destructor always clears it, so a second
    // guard would release the flag while the first dialog still shows.
    ActiveDialogGuard() { setupState().active = true; }
    ActiveDialogGuard(const ActiveDialogGuard&) = delete;
    ActiveDialogGuard& operator=(const ActiveDialogGuard&) = delete;
    ~ActiveDialogGuard() { setupState().active = false; }
};

// Gives no value when signed out, so the offer can compare sessions directly: a sign-out or a
// change from user 7 to user 9 both differ from the account it started with.
std::optional<qint64> liveSignedInUser() {
    const AppStore& store = main::appStore();
    return store.isLoggedIn() ? std::optional<qint64>(store.userId()) : std::nullopt;
}

}  // namespace

// Reads the language once. The dialog state stores the result, so an open dialog keeps its texts
// in one language even if the app language changes meanwhile.
AgentSetupCopy AgentSetupCopy::current() {
    return {app_language::currentCode() == QLatin1String("ar")};
}

// With Arabic set, "Close" gives "إغلاق", and a text the table lacks comes back unchanged through
// the second argument of value().
QString AgentSetupCopy::text(const QString& english) const {
    return arabic ? setupArabic().value(english, english) : english;
}

QString AgentSetupCopy::defaultName() const {
    return text(QStringLiteral("Zelto Agent"));
}

QStringList AgentSetupCopy::suggestions() const {
    return arabic ? QStringList{QStringLiteral("نور"), QStringLiteral("أطلس"), QStringLiteral("مَدار")}
                  : QStringList{QStringLiteral("Nora"), QStringLiteral("Atlas"), QStringLiteral("Sage")};
}

// These texts are written out per language and do not pass through the table. Both lists hold the
// same six groups in the same order, so a change to one group has to be made in both.
QList<std::pair<QString, QString>> AgentSetupCopy::capabilities() const {
    if (arabic) {
        return {
            {QStringLiteral("يومك والعملاء"),
             QStringLiteral("ملخص يومي، ترتيب العملاء المحتملين ومتابعات CRM ومراجعة مسار الصفقات.")},
            {QStringLiteral("العقارات والسوق"),
             QStringLiteral("البحث في المشاريع، مطابقة احتياجات العميل، أدلة Monitor والرؤى المحفوظة وحسابات العقار.")},
            {QStringLiteral("الصفقات والحجوزات"),
             QStringLiteral("مراجعة صفقات CRM وتجهيز خطوات Close a Deal. يظل مسار CRM منفصلًا عن حجوزات Close a Deal.")},
            {QStringLiteral("الإعلانات والمواقع"), QStringLiteral("مراجعة حالة الإعلانات وتجهيز مسودات وتعديلات المواقع للموافقة.")},
            {QStringLiteral("أعمالك وفريقك"),
             QStringLiteral("ملخصات المحفظة والفريق والإحالات وطلبات التمويل والكونسيرج والدعم والإحاطات الأسبوعية.")},
            {QStringLiteral("التخطيط والمحادثة"),
             QStringLiteral("تجهيز التذكيرات، تذكر التفضيلات غير الحساسة، المساعدة في استخدام ZELTO، والمحادثة بالنص أو الصوت.")},
        };
    }
    return {
        {QStringLiteral("Your day and clients"),
         QStringLiteral("Daily briefings, lead priorities, CRM follow-ups and pipeline reviews.")},
        {QStringLiteral("Properties and market"),
         QStringLiteral("Project search, client matching, Monitor evidence, saved Insights and property calculations.")},
        {QStringLiteral("Deals and bookings"),
         QStringLiteral("Review CRM deals and prepare Close a Deal steps. CRM pipelines stay separate from Close a Deal "
                        "bookings.")},
        {QStringLiteral("Listings and sites"),
         QStringLiteral("Review listing readiness, draft work and prepare site edits for approval.")},
        {QStringLiteral("Your business and team"),
         QStringLiteral("Wallet summaries, your team, referrals, finance and concierge requests, support and weekly "
                        "briefings.")},
        {QStringLiteral("Planning and conversation"),
         QStringLiteral("Prepare reminders, recall non-sensitive preferences, guide you through ZELTO, and talk by text "
                        "or voice.")},
    };
}

// The owner and the renaming flag are fixed here. A later profile change, such as the one a
// successful save may bring, does not switch the title or the secondary button from the naming to
// the renaming wording, and m_owner stays the account that identityChanged() compares against.
ZeltoAgentSetupDialogState::ZeltoAgentSetupDialogState(ZeltoAgentIdentity& identity, AgentSetupCopy copy, QObject* parent)
    : QObject(parent), m_identity(identity), m_copy(copy), m_owner(identity.account()),
      m_renaming(identity.profile().has_value()) {
    if (identity.profile()) {
        m_name = identity.profile()->displayName;
    }
    connect(&identity, &ZeltoAgentIdentity::changed, this, &ZeltoAgentSetupDialogState::identityChanged);
}

QString ZeltoAgentSetupDialogState::title() const {
    return m_copy.text(m_renaming ? QStringLiteral("Agent name and capabilities") : QStringLiteral("Name your Agent"));
}

QString ZeltoAgentSetupDialogState::secondaryLabel() const {
    return m_copy.text(m_renaming ? QStringLiteral("Close") : QStringLiteral("Later"));
}

QString ZeltoAgentSetupDialogState::saveLabel() const {
    return m_copy.text(m_saving ? QStringLiteral("Saving…") : QStringLiteral("Save and continue"));
}

// Text that is not yet a valid name, an empty field for instance, previews as the default name in
// the dialog's language and not as the raw input.
QString ZeltoAgentSetupDialogState::preview() const {
    return validAgentName(m_name) ? normalizeAgentName(m_name) : m_copy.defaultName();
}

// Covers only a save that failed. An invalid name is reported through validationText(), so the two
// messages come from separate states.
QString ZeltoAgentSetupDialogState::errorText() const {
    return m_saveFailed ? m_copy.text(QStringLiteral("Could not save the name. Check your connection and try again."))
                        : QString();
}

// Both messages belong to the previous text, so any edit clears them. Edits during a save are
// dropped, which keeps the field equal to the name being saved.
void ZeltoAgentSetupDialogState::setName(const QString& name) {
    if (m_saving) {
        return;
    }
    m_name = name;
    m_saveFailed = false;
    m_validationText.clear();
    Q_EMIT changed();
}

// Each language offers three names, so indexes 0 to 2 are accepted and 3 or -1 does nothing. The
// pick goes through setName() and so follows the same rules as typing.
void ZeltoAgentSetupDialogState::pickSuggestion(int index) {
    const QStringList suggestions = m_copy.suggestions();
    if (index < 0 || index >= suggestions.size()) {
        return;
    }
    setName(suggestions.at(index));
}

// Runs in three stages: refuse a second save or an invalid name, mark the state as saving and
// notify, then await the identity and publish the outcome. While m_saving is set, setName()
// ignores edits and mayClose() answers false.
QCoro::Task<bool> ZeltoAgentSetupDialogState::save() {
    if (m_saving) {
        co_return false;
    }
    if (!validAgentName(m_name)) {
        m_validationText = m_copy.text(QStringLiteral("Enter 2–40 characters with at least one letter and no special symbols."));
        Q_EMIT changed();
        co_return false;
    }
    // Taken before the await because this object may be destroyed while the save runs. After the
    // await, members may be touched only if this pointer is still set.
    QPointer<ZeltoAgentSetupDialogState> self(this);
    m_saving = true;
    m_saveFailed = false;
    m_validationText.clear();
    Q_EMIT changed();
    bool saved = false;
    try {
        QCoro::Task<void> saving = m_identity.save(m_name);
        co_await std::move(saving);
        saved = true;
    } catch (...) {
        saved = false;
    }
    // The result is a local in the coroutine frame, so it can still be returned when the dialog
    // state is gone.
    if (!self) {
        co_return saved;
    }
    // Both flags are set before the signal, so a listener that reads the state sees the save
    // finished together with its outcome.
    m_saving = false;
    m_saveFailed = !saved;
    Q_EMIT changed();
    co_return saved;
}

// The identity's signal also comes for changes that leave the account alone, and those are ignored
// here. With owner 7, a change that keeps account 7 does nothing, while a move to 9 or to no
// account requests the close. m_closing is never reset, so the request is scheduled once at most.
void ZeltoAgentSetupDialogState::identityChanged() {
    if (m_closing || m_identity.account() == m_owner) {
        return;
    }
    m_closing = true;
    QPointer<ZeltoAgentSetupDialogState> self(this);
    // The request is posted through the clock and not emitted inside the identity's own signal.
    // The object may be gone by the time it runs, hence the guarded pointer.
    appClock().singleShot(std::chrono::milliseconds::zero(), [self] {
        if (self) {
            Q_EMIT self->closeRequested();
        }
    }).release();
}

namespace ZeltoAgentSetup {

// A module without a control counts as enabled; an existing control must have exactly the enabled
// status.
bool moduleEnabled() {
    const std::optional<ZeltoModuleControl> control =
        ZeltoModuleGateService::instance().getControl(QString(ZeltoAgentLauncher::kModuleKey));
    return !control || control->status == ZeltoModuleControl::kEnabled;
}

bool dialogActive() {
    return setupState().active;
}

QCoro::Task<void> show(ZeltoAgentIdentity& identity) {
    SetupState& state = setupState();
    // Returns without an error when a dialog is already showing or no shower is installed, so a
    // normal completion does not prove that a dialog appeared.
    if (state.active || !state.shower) {
        co_return;
    }
    // Lives in the coroutine frame across the await, so the flag stays set until the shower's task
    // ends, whether it returns or throws.
    ActiveDialogGuard guard;
    QCoro::Task<void> shown = state.shower(identity);
    co_await std::move(shown);
}

// Loads the profile for the current account, then tries up to twelve times to find a moment when
// the dialog can appear. Conditions that make the offer pointless end it, while conditions that
// may pass only cost an attempt.
QCoro::Task<void> offer(OfferScreen screen, ZeltoAgentIdentity& identity) {
    const OfferEnvironment& hooks = setupState().environment;
    const auto permitted = [&hooks] { return hooks.permitted ? hooks.permitted() : ZeltoAgentLauncher::permitted(); };
    const auto enabled = [&hooks] { return hooks.moduleEnabled ? hooks.moduleEnabled() : moduleEnabled(); };
    const auto user = [&hooks] { return hooks.signedInUser ? hooks.signedInUser() : liveSignedInUser(); };
    // A missing hook for resumed, mounted or on top counts as yes, while the three hooks above
    // fall back to the live rules.
    const auto resumed = [&hooks] { return !hooks.appResumed || hooks.appResumed(); };
    const auto mounted = [&screen] { return !screen.mounted || screen.mounted(); };
    const auto onTop = [&screen] { return !screen.onTop || screen.onTop(); };
    try {
        if (!permitted() || !enabled()) {
            co_return;
        }
        // The account is remembered for the whole offer. It is handed to the identity before
        // load(), and each attempt compares both the session and the identity with it.
        const std::optional<qint64> account = user();
        identity.syncAccount(account);
        QPointer<ZeltoAgentIdentity> alive(&identity);
        QCoro::Task<void> loading = identity.load();
        co_await std::move(loading);
        // The first attempt follows the load at once and each later one comes a second after the
        // last, so the twelfth starts about eleven seconds after the first.
        for (int attempt = 0; attempt < kOfferAttempts; ++attempt) {
            // Rights and screen are asked again on every attempt, since any of them can change
            // during the load or a delay. The identity pointer is tested first because the lines
            // below use the reference.
            if (!alive || !mounted() || !permitted() || !enabled()) {
                co_return;
            }
            // These end the offer for good: another account, an offer already made, a name already
            // present, or a profile that is not ready. A failed load is therefore not retried
            // here.
            if (user() != account || identity.account() != account || identity.offered() || identity.profile() ||
                identity.status() != AgentProfileStatus::ready) {
                co_return;
            }
            // Another set-up dialog, a covering route or an app in the background may pass, so
            // these only lead to the delay below.
            if (!dialogActive() && onTop() && resumed()) {
                // Marked before the dialog is shown, so choosing Later or an error from the dialog
                // does not bring the offer back, and another offer() running meanwhile sees the
                // mark and stops.
                identity.setOffered(true);
                QCoro::Task<void> shown = show(identity);
                co_await std::move(shown);
                co_return;
            }
            co_await clock_utils::delay(kOfferInterval);
        }
    } catch (...) {
        // Every failure of the offer is silent.
    }
}

void setDialogShower(DialogShower shower) {
    setupState().shower = std::move(shower);
}

void setOfferEnvironment(OfferEnvironment environment) {
    setupState().environment = std::move(environment);
}

// Assigning a fresh state drops the shower and all offer hooks and clears the active flag.
void resetForTests() {
    setupState() = SetupState{};
}

}  // namespace ZeltoAgentSetup
