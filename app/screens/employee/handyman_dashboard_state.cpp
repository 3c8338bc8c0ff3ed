// The employee dashboard's state.
#include "screens/employee/handyman_dashboard_state.h"

#include "kivo/pages/page_states.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"

#include <QVariantMap>

// Keeps the shown tab, the back-press timer and the two bus hand-overs of the employee workspace,
// without touching a widget. A tab change comes from a direct select() or from a bus event decoded
// by handleTabEvent(); both pass through offers(), so a tab that is not offered never becomes
// current. select() then reports through the changed collaborator, and the owner redraws from
// index(). start() must run before bus events are heard.
HandymanDashboardState::HandymanDashboardState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)) {
    // The toast and the permission check get defaults because backPressed() and offers() call them
    // untested, and calling an empty std::function throws. The changed and updateCheck
    // collaborators may stay empty, so they are tested before use.
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& text) { page_toast::show(text); };
    }
    if (!m_collaborators.canAccessTeamFeature) {
        m_collaborators.canAccessTeamFeature = [](QStringView key) {
            return main::appStore().canAccessTeamFeature(key);
        };
    }
}

// Closing removes the subscription, so that a later dashboard can subscribe again.
HandymanDashboardState::~HandymanDashboardState() = default;

void HandymanDashboardState::notify() {
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

bool HandymanDashboardState::offers(int index) const {
    if (index < kHome || index > kProfile) {
        return false;
    }
    // The permission is asked on each call and not stored, so recheck() sees a withdrawn one and
    // falls back to home.
    return index != kDeals || m_collaborators.canAccessTeamFeature(u"deals");
}

void HandymanDashboardState::select(int index) {
    if (!offers(index)) {
        return;
    }
    m_index = index;
    notify();
}

void HandymanDashboardState::recheck() {
    if (!offers(m_index)) {
        select(kHome);
    }
}

void HandymanDashboardState::start() {
    if (!m_subscription) {
        m_subscription = appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab),
                                                 [this](const QVariant& payload) { handleTabEvent(payload); });
    }
    // The callback is copied so that the timer's lambda needs no pointer to this object.
    std::function<void()> check = m_collaborators.updateCheck;
    m_updateCheck = appClock().singleShot(kUpdateCheckDelay, [check] {
        if (check) {
            check();
        }
    });
}

void HandymanDashboardState::handleTabEvent(const QVariant& payload) {
    if (payload.metaType().id() != QMetaType::QVariantMap) {
        return;
    }
    const QVariantMap map = payload.toMap();
    bool ok = false;
    // A missing index also converts to 0, which is kHome; the ok flag is what tells it from a real
    // 0.
    const int index = map.value(QStringLiteral("index")).toInt(&ok);
    if (!ok || !offers(index)) {
        return;
    }
    select(index);
    // Index 2 without a booking type changes the tab and emits nothing; index 1 without one still
    // emits, with an empty status.
    std::optional<QString> status;
    if (map.contains(QStringLiteral("booking_type"))) {
        status = map.value(QStringLiteral("booking_type")).toString();
    } else if (index == kDeals) {
        status = QString();
    }
    if (!status) {
        return;
    }
    // Later, so that the newly shown deals list has subscribed; it runs even when the page has closed.
    const QString value = *status;
    TimerHandle emission = appClock().singleShot(kStatusDelay, [value] {
        appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateBookingStatusWise), value);
    });
    emission.release();
}

// A press at 10.0 s arms and one at 11.9 s leaves. A second press at 12.0 s is exactly 2000 ms
// later, which is not below the window, so it shows the hint and arms again from 12.0 s.
bool HandymanDashboardState::backPressed() {
    const std::chrono::milliseconds now = appClock().monotonic();
    if (m_armedAt && now - *m_armedAt < kBackWindow) {
        m_armedAt.reset();
        return true;
    }
    m_armedAt = now;
    m_collaborators.toast(backHint(DesignContext::instance().isArabic()));
    return false;
}

QString HandymanDashboardState::title(int index, bool arabic) {
    switch (index) {
        case kDeals:
            return arabic ? QStringLiteral("الصفقات العقارية") : QStringLiteral("Deals");
        case kProfile:
            return arabic ? QStringLiteral("الملف الشخصي") : QStringLiteral("Profile");
        default:
            return arabic ? QStringLiteral("الرئيسية للموظف") : QStringLiteral("Employee Home");
    }
}

QString HandymanDashboardState::navigationLabel(int index, bool arabic) {
    if (index == kHome) {
        return arabic ? QStringLiteral("الرئيسية") : QStringLiteral("Home");
    }
    return title(index, arabic);
}

QString HandymanDashboardState::dealRequestLabel(bool arabic) {
    return arabic ? QStringLiteral("طلب صفقة عقارية") : QStringLiteral("Deal Request");
}

QString HandymanDashboardState::backHint(bool arabic) {
    return arabic ? QStringLiteral("اضغط رجوع مرة أخرى للخروج من التطبيق") : QStringLiteral("Press back again to exit app");
}
