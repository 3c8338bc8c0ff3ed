// The business telephony page's state.
#include "screens/zelto_calling/calling_workspace_state.h"

#include "networks/routing/routing_service.h"
#include "services/lead_store/lead_checkout_state.h"
#include "shell/app_lifecycle.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

#include <cmath>
#include <utility>

#include <boost/json/value.hpp>

namespace calling_page {

// Accepts a plus sign, a first digit from 1 to 9 and 7 to 14 more digits, so 8 to 15 in all:
// "+12345678" passes, "+1234567" is too short, and spaces or dashes inside fail. Outer spaces are
// ignored here, so whoever sends the number must trim it as dialSteps does.
bool validPhone(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\+[1-9]\\d{7,14}$"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString leftToRight(const QString& text) {
    // Wraps the text in a left-to-right isolate and its closing mark, so that phone numbers and
    // arrows keep their order inside an Arabic sentence.
    return QChar(0x2066) + text + QChar(0x2069);
}

QString text(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    // A missing key and a JSON null both read as an empty string, so callers can compare the
    // result without checking for the key first.
    return value == nullptr || value->is_null() ? QString() : json_read::textForm(*value);
}

namespace {
QString minorAmount(const boost::json::object& row, std::string_view key) {
    const std::int64_t minor = CallingSnapshot::number(row.if_contains(key));
    // Turns hundredths into a plain amount with two decimals: 1250 gives "12.50" and 123456 gives
    // "1234.56", with no grouping and a point in both languages.
    return QString::number(static_cast<double>(minor) / 100.0, 'f', 2);
}
}  // namespace

QString price(const boost::json::object& row) {
    return minorAmount(row, "price_minor") + QLatin1Char(' ') + text(row, "currency").toUpper();
}

QString orderAmount(const boost::json::object& row) {
    return minorAmount(row, "amount_minor") + QLatin1Char(' ') + text(row, "currency");
}

QString number(double value, bool arabic) {
    // "#,##0.###": grouped, at most three decimals, no trailing zeros.
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English, arabic ? QLocale::UnitedArabEmirates : QLocale::UnitedStates);
    // Rounding to thousandths first limits the decimals, and the shortest form then drops trailing
    // zeros: in English 1234.5 gives "1,234.5" and 12.34567 gives "12.346".
    return locale.toString(std::round(value * 1000.0) / 1000.0, 'f', QLocale::FloatingPointShortest);
}

QString date(const boost::json::value* value, bool arabic) {
    // Anything but a text that parses as an ISO date gives an empty string, so the page shows no
    // date instead of a wrong one.
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    QDateTime parsed = QDateTime::fromString(QString::fromUtf8(value->get_string().data()), Qt::ISODateWithMs);
    // The form with milliseconds is tried first, then the plain ISO form.
    if (!parsed.isValid()) {
        parsed = QDateTime::fromString(QString::fromUtf8(value->get_string().data()), Qt::ISODate);
    }
    if (!parsed.isValid()) {
        return {};
    }
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English, arabic ? QLocale::UnitedArabEmirates : QLocale::UnitedStates);
    // Converts to the device's time zone before formatting, so the day shown can differ from the
    // day in the text.
    const QDateTime local = parsed.toLocalTime();
    return locale.toString(local.date(), QStringLiteral("MMM d, yyyy")) + QLatin1Char(' ') +
           locale.toString(local.time(), QStringLiteral("HH:mm"));
}

QString localizedName(const boost::json::object& row, bool arabic) {
    return text(row, arabic ? "name_ar" : "name_en");
}

namespace {
// Scheme, user information and host: https, or http when `host` is a loopback host.
bool acceptedOrigin(const QUrl& url, const QString& host) {
    // The hosts are compared without regard to case and must be equal; a subdomain does not pass.
    // An empty expected host rejects every link.
    if (!url.isValid() || !url.userInfo().isEmpty() || host.isEmpty() || url.host().toLower() != host.toLower()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && lead_checkout::isLoopbackHost(host));
}
}  // namespace

// Builds the address of the call window from the link in a reservation's answer. The link must be
// on the API's own host and have exactly the dialer path.
std::optional<QUrl> dialerLink(const QString& link, const QString& apiBase, bool arabic, bool dark) {
    QUrl url(link, QUrl::StrictMode);
    const QString host = QUrl(apiBase).host();
    if (link.isEmpty() || !acceptedOrigin(url, host) || url.path() != QLatin1String(kDialerPath)) {
        return std::nullopt;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    query.addQueryItem(QStringLiteral("theme"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    // Replaces the whole query, so only the language and theme remain, and the next line drops any
    // fragment as well.
    url.setQuery(query);
    url.setFragment(QString());
    return url;
}

// Unlike dialerLink, this leaves path, query and fragment as they came and checks only the origin.
std::optional<QUrl> checkoutLink(const QString& link, const QString& checkoutHost) {
    const QUrl url(link, QUrl::StrictMode);
    QString host = checkoutHost;
    // QUrl gives an IPv6 host without its brackets, so "[::1]" has to become "::1" before the two
    // are compared.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        host = host.mid(1, host.size() - 2);
    }
    if (link.isEmpty() || !acceptedOrigin(url, host)) {
        return std::nullopt;
    }
    return url;
}

namespace {
// The session's page storage: scroll offsets by key (the UI thread's only).
QHash<QString, int>& keptOffsets() {
    static QHash<QString, int> offsets;
    return offsets;
}
}  // namespace

// A kept offset of 0 needs no restoring, as a new page starts at the top.
ScrollMemory::ScrollMemory(QString key) : m_key(std::move(key)) {
    const std::optional<int> offset = kept(m_key);
    if (offset && *offset > 0) {
        m_pending = offset;
    }
}

std::optional<int> ScrollMemory::rangeChanged(int maximum) {
    // Content often arrives after the page is built, so the restore waits until the range is long
    // enough: with 600 pending, a maximum of 400 returns nothing and a later 900 returns 600.
    if (!m_pending || maximum < *m_pending) {
        return std::nullopt;
    }
    // Hands the offset out once; later range changes must not move the page again.
    return std::exchange(m_pending, std::nullopt);
}

void ScrollMemory::scrolled(int offset) {
    // A scroll that happens before the restore cancels it, so the page does not jump away from
    // where the user went.
    m_pending.reset();
    keptOffsets().insert(m_key, offset);
}

std::optional<int> ScrollMemory::kept(const QString& key) {
    const auto found = keptOffsets().constFind(key);
    return found == keptOffsets().cend() ? std::nullopt : std::optional<int>(*found);
}

}  // namespace calling_page

namespace {

// Only a JSON true counts; a missing key, the number 1 or the text "true" is false.
bool isTrue(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

// An already finished task, for functions that return a task without being coroutines themselves.
QCoro::Task<void> nothing() {
    co_return;
}

// A text "url" and an object "call" in a reservation's answer.
bool reservedCall(const boost::json::object& answer) {
    const boost::json::value* url = answer.if_contains("url");
    const boost::json::value* call = answer.if_contains("call");
    return url != nullptr && url->is_string() && call != nullptr && call->is_object();
}

}  // namespace

// Every hook except `message` and `confirm` gets a default when left empty, so the code below may
// call those without a check, while these two must be tested before use.
CallingWorkspaceState::CallingWorkspaceState(Hooks hooks, QObject* parent) : QObject(parent), m_hooks(std::move(hooks)) {
    if (!m_hooks.api) {
        m_hooks.api = std::make_shared<ZeltoCallingApi>();
    }
    if (!m_hooks.userId) {
        m_hooks.userId = [] { return QString::number(main::appStore().userId()); };
    }
    if (!m_hooks.newKey) {
        m_hooks.newKey = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    }
    if (!m_hooks.apiBase) {
        m_hooks.apiBase = [] { return ZeltoRoutingService::instance().currentResolution().apiBaseUrl; };
    }
    if (!m_hooks.checkoutHost) {
        m_hooks.checkoutHost = [] { return lead_checkout::configuredCheckoutHost(); };
    }
    if (!m_hooks.launch) {
        m_hooks.launch = [](const QUrl& url) { return lead_checkout::launchInBrowser(url) == lead_checkout::LaunchOutcome::opened; };
    }
    if (!m_hooks.darkTheme) {
        m_hooks.darkTheme = [] { return DesignContext::instance().darkMode(); };
    }
    if (!m_hooks.foreground) {
        // Without a lifecycle state to go by, the app counts as being in the foreground, so
        // refreshing still starts.
        m_hooks.foreground = [] { return AppLifecycle::instance().current() ? AppLifecycle::instance().isForeground() : true; };
    }
    m_arabic = CallingCopy::current().arabic();
}

CallingWorkspaceState::~CallingWorkspaceState() {
    // Cancels the timer, whose callback uses a plain `this`. Requests still under way hold a
    // QPointer and stop by themselves once it is null.
    close();
}

void CallingWorkspaceState::open() {
    if (m_open) {
        return;
    }
    // Must be set before loading starts, because a finished load throws its answer away when the
    // page is not open.
    m_open = true;
    // The task starts running at once and goes on after its handle is dropped; nothing waits for
    // it here.
    QCoro::Task<void> loading = load();
    (void)loading;
    if (m_hooks.foreground()) {
        startTimer();
    }
}

void CallingWorkspaceState::close() {
    // Running requests are not cancelled; they see this flag when they resume and leave the page
    // alone.
    m_open = false;
    m_timer.cancel();
}

void CallingWorkspaceState::setForeground(bool foreground) {
    if (!m_open) {
        return;
    }
    if (!foreground) {
        m_timer.cancel();
        return;
    }
    // Coming back refreshes at once instead of waiting out the interval; startTimer does nothing
    // when a timer is already pending.
    startTimer();
    QCoro::Task<void> loading = load();
    (void)loading;
}

void CallingWorkspaceState::startTimer() {
    if (m_timer.isPending()) {
        return;
    }
    m_timer = appClock().singleShot(calling_page::kRefreshEvery, [this] {
        // Re-arms before anything else, so a tick that falls into a running action skips only its
        // own load and the refreshing goes on.
        startTimer();
        if (!m_busy) {
            QCoro::Task<void> loading = load();
            (void)loading;
        }
    });
}

void CallingWorkspaceState::message(const char* english, const char* arabic) {
    // Nothing is announced after the page has closed, so the steps below may call this without
    // checking.
    if (m_open && m_hooks.message) {
        m_hooks.message(copy().pick(english, arabic));
    }
}

void CallingWorkspaceState::selectNumber(std::optional<std::int64_t> id) {
    // No value clears the choice; dialSteps then passes none to the reservation.
    m_selectedNumber = id;
    Q_EMIT changed();
}

std::vector<boost::json::object> CallingWorkspaceState::activeCalls() const {
    std::vector<boost::json::object> active;
    if (m_snapshot) {
        for (boost::json::object& row : m_snapshot->rows("calls")) {
            // A row without "settled" counts as active, so a call stays in the list until the
            // server marks it settled.
            if (!isTrue(row, "settled")) {
                active.push_back(std::move(row));
            }
        }
    }
    return active;
}

std::vector<boost::json::object> CallingWorkspaceState::callerNumbers() const {
    std::vector<boost::json::object> numbers;
    if (m_snapshot) {
        for (boost::json::object& row : m_snapshot->rows("numbers")) {
            // Numbers of the pool are open to use as caller; any other number must be owned.
            if (calling_page::text(row, "mode") == QLatin1String("pool") || isTrue(row, "owned")) {
                numbers.push_back(std::move(row));
            }
        }
    }
    return numbers;
}

bool CallingWorkspaceState::canPrepareCall() const {
    // All conditions must hold together, and without a snapshot the answer is no, so calling stays
    // disabled until the first load succeeds.
    return dialControlsEnabled() && m_snapshot && m_snapshot->ready() && m_snapshot->available() >= 60 &&
           !callerNumbers().empty();
}

bool CallingWorkspaceState::reservable(const boost::json::object& number) const {
    return m_snapshot && m_snapshot->canBuy() && calling_page::text(number, "mode") == QLatin1String("dedicated") &&
           !isTrue(number, "owned") && CallingSnapshot::number(number.if_contains("price_minor")) >= 100;
}

// ---- Loading ----

QCoro::Task<void> CallingWorkspaceState::load() {
    // The work runs in a static function on a QPointer, because this object may be deleted while
    // the request is waiting; after each wait the pointer has to be tested before use.
    return runLoad(QPointer<CallingWorkspaceState>(this));
}

QCoro::Task<void> CallingWorkspaceState::runLoad(QPointer<CallingWorkspaceState> self) {
    // One load at a time: a call during a running load finishes at once and does not wait for that
    // load's answer.
    if (!self || self->m_fetching) {
        co_return;
    }
    self->m_fetching = true;
    // The account at the start, compared again after the wait so that one account's data never
    // appears under another.
    const QString user = self->m_hooks.userId();
    // A shared pointer held in the coroutine keeps the API object alive during the wait, even if
    // this state is deleted.
    const std::shared_ptr<ZeltoCallingApi> api = self->m_hooks.api;
    try {
        QCoro::Task<CallingSnapshot> asking = api->overview();
        CallingSnapshot snapshot = co_await std::move(asking);
        if (!self) {
            co_return;
        }
        // Cleared before the checks below, since an early return with the flag still set would
        // block all later loads.
        self->m_fetching = false;
        if (!self->m_open || self->m_hooks.userId() != user) {
            co_return;  // closed, or another account now: the answer is dropped
        }
        // A chosen number that is missing from the new list is dropped, so that the next call is
        // not reserved with a number the account no longer sees.
        if (self->m_selectedNumber) {
            bool kept = false;
            for (const boost::json::object& row : snapshot.rows("numbers")) {
                kept = kept || CallingSnapshot::number(row.if_contains("id")) == *self->m_selectedNumber;
            }
            if (!kept) {
                self->m_selectedNumber.reset();
            }
        }
        self->m_snapshot = std::move(snapshot);
        self->m_loadError = false;
        self->m_loading = false;
        Q_EMIT self->changed();
        co_return;
    } catch (...) {
    }
    if (!self) {
        co_return;
    }
    // Reached only after an exception. The earlier snapshot stays in place, so the page can go on
    // showing the last data next to the error.
    self->m_fetching = false;
    if (self->m_open) {
        self->m_loading = false;
        self->m_loadError = true;
        Q_EMIT self->changed();
    }
}

// ---- Actions ----

QCoro::Task<void> CallingWorkspaceState::run(Action action) {
    return runAction(QPointer<CallingWorkspaceState>(this), std::move(action));
}

QCoro::Task<void> CallingWorkspaceState::runAction(QPointer<CallingWorkspaceState> self, Action action) {
    // One action at a time: a second tap while one is running ends here without a message. The
    // coroutine runs up to its first wait at once, so the flag is set before run returns.
    if (!self || self->m_busy) {
        co_return;
    }
    self->m_busy = true;
    Q_EMIT self->changed();
    bool failed = false;
    try {
        // The action gets the guarded pointer, not `this`, and has to test it after each of its
        // own waits.
        QCoro::Task<void> running = action(self);
        co_await std::move(running);
    } catch (...) {
        // Any exception from the steps ends up here and becomes one general message, so the steps
        // need no handling of their own. Whatever follows the failing step, including its reload,
        // is skipped.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        self->message("Unable to complete this request. Refresh your account and try again.",
                      "تعذر إكمال الطلب. حدّث حسابك وحاول مجدداً.");
    }
    // Released even when the page has closed meanwhile; otherwise a reopened page could never
    // start another action.
    self->m_busy = false;
    if (self->m_open) {
        Q_EMIT self->changed();
    }
}

QCoro::Task<void> CallingWorkspaceState::dial() {
    // Checked before run, so a bad number shows its error beside the field without making the page
    // busy or sending a request.
    if (!calling_page::validPhone(m_phone)) {
        m_phoneError = copy().pick("Include + and the country code.", "أضف + ورمز الدولة.");
        Q_EMIT changed();
        return nothing();
    }
    m_phoneError.reset();
    return run(&CallingWorkspaceState::dialSteps);
}

QCoro::Task<void> CallingWorkspaceState::dialSteps(QPointer<CallingWorkspaceState> self) {
    const QString to = self->m_phone.trimmed();
    // The key is kept when the reservation throws, so trying again sends the same key and is
    // recognisable as the same request. It is replaced only after a reservation came back or a
    // call was ended.
    if (!self->m_callKey) {
        self->m_callKey = self->m_hooks.newKey();
    }
    const std::shared_ptr<ZeltoCallingApi> api = self->m_hooks.api;
    QCoro::Task<boost::json::object> reserving = api->reserve(to, self->m_selectedNumber, *self->m_callKey);
    const boost::json::object answer = co_await std::move(reserving);
    if (!self || !self->m_open) {
        co_return;
    }
    // An answer without both a url and a call means there is nothing to open; the user is sent to
    // the recent calls and the list is reloaded. The key stays as it is.
    if (!reservedCall(answer)) {
        self->message("This request already exists. Check recent calls before starting another.",
                      "هذا الطلب موجود بالفعل. راجع المكالمات الأخيرة قبل بدء مكالمة أخرى.");
        QCoro::Task<void> reloading = self->load();
        co_await std::move(reloading);
        co_return;
    }
    // The reservation has been made, so the next call needs a new key.
    self->m_callKey.reset();
    // A reference into `answer`, which lives in the coroutine until the end, so it stays valid
    // across the waits below.
    const boost::json::object& call = answer.at("call").get_object();
    const CallingCopy copy = self->copy();
    const QString message =
        calling_page::leftToRight(calling_page::text(call, "from") + QStringLiteral(" → ") + calling_page::text(call, "to")) +
        QStringLiteral("\n\n") +
        copy.pick("A secure browser window carries your call. Allow microphone access and keep it open. Confirm Start "
                  "call in that window. Credits are charged per started connected minute at the destination rate.",
                  "تتم المكالمة عبر نافذة متصفح آمنة. اسمح بالميكروفون وأبقها مفتوحة ثم اضغط بدء المكالمة. يُخصم الرصيد "
                  "لكل دقيقة اتصال بدأت وفق تعرفة الوجهة.");
    // Copied out of the hooks, so the function object outlives this state while its dialog is
    // still open.
    const auto confirm = self->m_hooks.confirm;
    bool confirmed = false;
    if (confirm) {
        QCoro::Task<bool> asking = confirm(copy.pick("Ready to connect", "جاهز للاتصال"), message,
                                           copy.pick("Open call window", "فتح نافذة الاتصال"));
        confirmed = co_await std::move(asking);
    }
    if (!self || !self->m_open) {
        co_return;
    }
    bool opened = false;
    if (confirmed) {
        // The address is built only after the confirmation, with the API base and theme of that
        // moment.
        const std::optional<QUrl> link = calling_page::dialerLink(calling_page::text(answer, "url"), self->m_hooks.apiBase(),
                                                                  copy.arabic(), self->m_hooks.darkTheme());
        opened = link && self->m_hooks.launch(*link);
    }
    // The reservation must not stay behind unused: a declined dialog, a missing confirm hook, a
    // rejected link and a failed launch all release it through stop.
    if (!opened) {
        QCoro::Task<void> releasing = api->stop(calling_page::text(call, "id"));
        co_await std::move(releasing);
        if (!self) {
            co_return;
        }
        // Someone who declined knows why no window opened; only a failure after agreeing needs a
        // message.
        if (confirmed) {
            self->message("The browser window could not open. Please try again.", "تعذر فتح نافذة المتصفح. حاول مجدداً.");
        }
    }
    QCoro::Task<void> reloading = self->load();
    co_await std::move(reloading);
}

QCoro::Task<void> CallingWorkspaceState::endCall(QString callId) {
    // The lambda is not a coroutine itself: it passes a copy of the id to endSteps, whose own
    // frame keeps it, so nothing depends on the lambda after it returns.
    return run([callId](QPointer<CallingWorkspaceState> self) { return endSteps(std::move(self), callId); });
}

QCoro::Task<void> CallingWorkspaceState::endSteps(QPointer<CallingWorkspaceState> self, QString callId) {
    const std::shared_ptr<ZeltoCallingApi> api = self->m_hooks.api;
    QCoro::Task<void> stopping = api->stop(callId);
    co_await std::move(stopping);
    if (!self) {
        co_return;
    }
    // Reached only when stop succeeded. The next call then starts with a new key, even if an
    // earlier attempt had left one behind.
    self->m_callKey.reset();
    QCoro::Task<void> reloading = self->load();
    co_await std::move(reloading);
}

QCoro::Task<void> CallingWorkspaceState::buy(QString kind, boost::json::object row) {
    return run([kind, row](QPointer<CallingWorkspaceState> self) { return buySteps(std::move(self), kind, row); });
}

QCoro::Task<void> CallingWorkspaceState::buySteps(QPointer<CallingWorkspaceState> self, QString kind,
                                                  boost::json::object row) {
    const std::int64_t id = CallingSnapshot::number(row.if_contains("id"));
    // Names the offer by kind and id, as in "minutes:7", so a minute package and a phone number
    // with the same id do not share a key.
    const QString purchaseKey = kind + QLatin1Char(':') + QString::number(id);
    const CallingCopy copy = self->copy();
    const QString name = kind == QLatin1String("minutes") ? calling_page::localizedName(row, copy.arabic())
                                                          : calling_page::text(row, "phone");
    const QString review = name + QLatin1Char('\n') + calling_page::price(row) + QStringLiteral("\n\n") +
                           copy.pick("Complete payment with Stripe. Your account updates after verification.",
                                     "أكمل الدفع عبر Stripe. يُحدّث حسابك بعد التحقق.");
    const auto confirm = self->m_hooks.confirm;
    // Without a way to ask, nothing is bought.
    if (!confirm) {
        co_return;
    }
    QCoro::Task<bool> reviewing = confirm(copy.pick("Review purchase", "مراجعة الشراء"), review, copy.pick("Continue", "متابعة"));
    const bool go = co_await std::move(reviewing);
    if (!self || !self->m_open || !go) {
        co_return;
    }
    // The key is made after the review and reused for the same offer, so a repeated attempt after
    // an error sends the same key instead of starting a second purchase.
    if (!self->m_purchaseKeys.contains(purchaseKey)) {
        self->m_purchaseKeys.insert(purchaseKey, self->m_hooks.newKey());
    }
    const std::shared_ptr<ZeltoCallingApi> api = self->m_hooks.api;
    QCoro::Task<boost::json::object> paying = api->checkout(kind, id, self->m_purchaseKeys.value(purchaseKey));
    const boost::json::object answer = co_await std::move(paying);
    if (!self || !self->m_open) {
        co_return;
    }
    const QString status = calling_page::text(answer, "status");
    // The order is finished, so buying the same offer again must use a new key. Any other status
    // keeps the key for another attempt.
    if (status == QLatin1String("paid") || status == QLatin1String("expired")) {
        self->m_purchaseKeys.remove(purchaseKey);
    }
    const boost::json::value* url = answer.if_contains("url");
    // An answer may come without a payment page; the steps then go straight to the reload.
    if (url != nullptr && url->is_string()) {
        QCoro::Task<bool> asking = confirm(copy.pick("Secure checkout", "الدفع الآمن"),
                                           copy.pick("Open Stripe to finish your purchase.", "افتح Stripe لإكمال الشراء."),
                                           copy.pick("Open Stripe", "فتح Stripe"));
        const bool open = co_await std::move(asking);
        if (!self || !self->m_open || !open) {
            co_return;
        }
        // The link comes from the server's answer and is opened only when it is on the configured
        // checkout host; a rejected link and a failed launch give the same message.
        const std::optional<QUrl> link = calling_page::checkoutLink(calling_page::text(answer, "url"), self->m_hooks.checkoutHost());
        if (!link || !self->m_hooks.launch(*link)) {
            self->message("Unable to open checkout.", "تعذر فتح صفحة الدفع.");
        }
    }
    QCoro::Task<void> reloading = self->load();
    co_await std::move(reloading);
}

QCoro::Task<void> CallingWorkspaceState::checkOrder(QString orderId) {
    return run([orderId](QPointer<CallingWorkspaceState> self) { return orderSteps(std::move(self), orderId); });
}

QCoro::Task<void> CallingWorkspaceState::orderSteps(QPointer<CallingWorkspaceState> self, QString orderId) {
    const std::shared_ptr<ZeltoCallingApi> api = self->m_hooks.api;
    QCoro::Task<boost::json::object> asking = api->refreshOrder(orderId);
    const boost::json::object answer = co_await std::move(asking);
    // Only the object's existence is tested here, not whether the page is open: the purchase keys
    // still have to be updated after closing, while the dialog below asks for an open page.
    if (!self) {
        co_return;
    }
    const boost::json::value* url = answer.if_contains("url");
    if (url != nullptr && url->is_string() && self->m_open && self->m_hooks.confirm) {
        const CallingCopy copy = self->copy();
        QCoro::Task<bool> confirming = self->m_hooks.confirm(copy.pick("Secure checkout", "الدفع الآمن"),
                                                             copy.pick("This order is awaiting payment.", "هذا الطلب بانتظار الدفع."),
                                                             copy.pick("Open Stripe", "فتح Stripe"));
        const bool open = co_await std::move(confirming);
        if (!self) {
            co_return;
        }
        if (open) {
            if (const std::optional<QUrl> link = calling_page::checkoutLink(calling_page::text(answer, "url"), self->m_hooks.checkoutHost())) {
                (void)self->m_hooks.launch(*link);
            }
        }
    }
    // The keys are stored by offer, not by order id, so the matching one cannot be picked out and
    // all are dropped; later purchases get new keys. A pending order keeps them, so buying again
    // repeats the same request.
    if (calling_page::text(answer, "status") != QLatin1String("pending")) {
        self->m_purchaseKeys.clear();
    }
    QCoro::Task<void> reloading = self->load();
    co_await std::move(reloading);
}
