// The home slider's controller life, activity and body.
#include "screens/insights/insights_slider_state.h"

#include "locale/insight_copy.h"
#include "services/ai/zelto_ai_config.h"
#include "services/insights/property_insight_access.h"
#include "services/insights/property_insight_controller.h"
#include "services/insights/property_insight_home_cache.h"
#include "services/insights/property_insight_repository.h"
#include "services/intelligence/intelligence_access.h"
#include "shell/app_lifecycle.h"
#include "store/reactive.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

using property_insight_models::insightCopy;

// Keeps an insight controller bound to the current account, decides when it may look for fresh
// data and builds the slider's cards. start() connects the app lifecycle, two self-renewing timers
// and an access watch. Access changes lead to sync(), which drops or creates the controller;
// visibility and time lead to syncActivity() and checkFeed(). Controller changes pass through
// remember(), which caches the feed under the identity and session bound when the controller was
// made. The last visibility seen is kept in m_active, so becoming visible can trigger a freshness
// check. body() derives the displayed state on each call.
InsightSliderEnvironment InsightSliderEnvironment::live() {
    InsightSliderEnvironment environment;
    environment.allowed = [] { return PropertyInsightAccess::instance().allowed(); };
    environment.identity = [] { return IntelligenceV2Access::identity(); };
    environment.session = [] { return ZeltoAiConfig::instance().bearerToken(); };
    environment.makeRepository = [] { return std::make_unique<PropertyInsightRepository>(); };
    environment.cache = &PropertyInsightHomeCache::shared();
    environment.foreground = [] { return AppLifecycle::instance().isForeground(); };
    return environment;
}

namespace insight_slider {

// Both keys come from the insight's id: "7" gives "insight-7" and "property-insight-7".
InsightCardModel card(const PropertyInsight& insight, const QLocale& locale, bool compact) {
    InsightCardModel card;
    card.id = insight.id();
    card.itemKey = QStringLiteral("insight-") + card.id;
    card.cardKey = QStringLiteral("property-insight-") + card.id;
    card.label = insight.title(locale);
    card.value = insight.name();
    card.icon = insight.risk() ? QStringLiteral("shield") : QStringLiteral("auto_awesome");
    card.caption = insight.analyzed() ? insight.analysis(locale, "reason") : insight.summary(locale);
    const QList<boost::json::object> evidence = insight.evidence();
    // The badge shows the first evidence figure; an insight without evidence keeps the default
    // badge.
    if (!evidence.isEmpty()) {
        card.badge = property_insight_models::insightValue(locale, evidence.first());
    }
    card.trend = insight.area();
    // Any confidence other than "supported", an empty one included, gets the limited-coverage
    // footer.
    card.footer = insight.confidence() == u"supported"
                      ? insightCopy(locale, u"Supported snapshot · View evidence", u"لقطة مدعومة · عرض الأدلة")
                      : insightCopy(locale, u"Limited coverage · Review evidence", u"تغطية محدودة · مراجعة الأدلة");
    card.accent = QColor::fromRgba(insight.risk() ? 0xFFB68BF5 : 0xFF62BDD3);
    card.showHeader = !compact;
    return card;
}

int carouselHeight(bool compact, double width, double textScale) {
    double base = 140;
    if (compact) {
        base = width < 354 || textScale >= 1.4 ? 120 : 96;
    }
    return static_cast<int>(base + (std::clamp(textScale, 1.0, 3.0) - 1.0) * 120);
}

// Returns 0 for keys that do not move the carousel. Right gives 1 in a left-to-right layout and -1
// in a right-to-left one.
int arrowStep(int key, bool rightToLeft) {
    if (key != Qt::Key_Right && key != Qt::Key_Left) {
        return 0;
    }
    const int step = key == Qt::Key_Right ? 1 : -1;
    return rightToLeft ? -step : step;
}

// Order matters as well as content: "a, b" followed by "b, a" resets, while an identical list does
// not.
bool resetsCarousel(const QStringList& before, const QStringList& after) {
    return before.join(u'|') != after.join(u'|');
}

}  // namespace insight_slider

// The slider starts folded only if it is asked to, can be collapsed and is not stacked; in every
// other case it starts expanded.
PropertyInsightsHomeSliderState::PropertyInsightsHomeSliderState(InsightSliderOptions options,
                                                                 InsightSliderEnvironment environment,
                                                                 std::function<bool()> onScreen, QObject* parent)
    : QObject(parent),
      m_options(options),
      m_environment(std::move(environment)),
      m_onScreen(std::move(onScreen)),
      m_expanded(!(options.startCollapsed && options.collapsible && !options.stacked)) {}

// The timers go first because their callbacks use this object. The controller is disconnected
// before it is disposed, so a late change cannot reach remember(). Unlike dropController(), this
// leaves the cache filled for a later slider.
PropertyInsightsHomeSliderState::~PropertyInsightsHomeSliderState() {
    m_activityTimer.cancel();
    m_feedTimer.cancel();
    if (m_controller) {
        m_controller->disconnect(this);
        m_repository->close();
        m_controller->dispose();
    }
}

void PropertyInsightsHomeSliderState::start() {
    // A second call would add another lifecycle connection and another watch.
    if (m_started) {
        return;
    }
    m_started = true;
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this](AppLifecycleState state) { lifecycleChanged(state == AppLifecycleState::resumed); });
    scheduleFeed();
    scheduleActivity();
    // The access watch: the text "<allowed>:<identity>", re-read whenever a store it reads changes.
    reactive::observe(this, [this] {
        const QString text = QString::number(m_environment.allowed() ? 1 : 0) + u':' + m_environment.identity();
        reactive::untracked([this, &text] {
            if (m_watched != text) {
                // Recorded before sync() runs, so a nested run with the same text stops at the
                // comparison. The text has at least a digit and a colon, so the first run differs
                // from the unset value and creates the controller if access is allowed.
                m_watched = text;
                sync();
            }
        });
    });
}

void PropertyInsightsHomeSliderState::scheduleActivity() {
    m_activityTimer = appClock().singleShot(kActivityEvery, [this] {
        // The next shot is armed before the work, so each run keeps the cycle going whatever the
        // code below does. The stored handle is then the one the destructor cancels.
        scheduleActivity();
        // The watch's fallback for stores that do not notify.
        const QString text = QString::number(m_environment.allowed() ? 1 : 0) + u':' + m_environment.identity();
        if (m_watched != text) {
            m_watched = text;
            sync();
        }
        // Visibility comes partly from plain functions that send no signal, so it is polled here.
        syncActivity();
    });
}

// This timer runs even while the slider is hidden; checkFeed() decides whether anything is asked
// for.
void PropertyInsightsHomeSliderState::scheduleFeed() {
    m_feedTimer = appClock().singleShot(kFeedEvery, [this] {
        scheduleFeed();
        checkFeed();
    });
}

// Needs an existing controller, which sync() checks. The cache is emptied so that the old
// account's feed cannot come back.
void PropertyInsightsHomeSliderState::dropController() {
    if (m_environment.cache != nullptr) {
        m_environment.cache->clear();
    }
    // Disconnecting before clear() keeps the change it may signal away from remember() and the
    // listeners; sync() sends one signal when it is done.
    m_controller->disconnect(this);
    m_controller->clear();
    m_controller->dispose();
    m_repository->close();
    // The controller holds a raw pointer to the repository, so it must be destroyed first.
    m_controller.reset();
    m_repository.reset();
    // With this reset, the next syncActivity() treats a visible slider as newly visible, so a
    // controller created in the same sync() gets its freshness check.
    m_active = false;
}

// Dropping and creating can happen in one call: on a switch from "A" to an allowed "B", the first
// step removes A's controller and the second builds B's.
void PropertyInsightsHomeSliderState::sync() {
    if (m_controller && !m_controller->authorized()) {
        dropController();
    }
    if (!m_controller && m_environment.allowed()) {
        // These two values are the cache key now and the test in remember() later, so they are
        // fixed before the cache is read.
        m_boundIdentity = m_environment.identity();
        m_boundSession = m_environment.session ? m_environment.session() : QString();
        std::optional<PropertyInsightHomeSnapshot> snapshot;
        if (m_environment.cache != nullptr) {
            snapshot = m_environment.cache->read(m_boundIdentity, m_boundSession);
        }
        m_repository = m_environment.makeRepository();
        std::optional<PropertyInsightFeed> feed;
        std::optional<QDateTime> loadedAt;
        // Without a snapshot both values stay empty and the controller starts with no feed.
        if (snapshot) {
            feed = snapshot->feed;
            loadedAt = snapshot->loadedAt;
        }
        m_controller = std::make_unique<PropertyInsightController>(
            m_repository.get(), m_environment.allowed, m_environment.identity, std::move(feed),
            [this] { return visible(); }, std::move(loadedAt));
        connect(m_controller.get(), &PropertyInsightController::changed, this, [this] {
            remember();
            Q_EMIT changed();
        });
        // After this turn of the loop: the first load when visible and the feed is missing or old.
        QTimer::singleShot(0, this, [this] { syncActivity(); });
    }
    Q_EMIT changed();
}

void PropertyInsightsHomeSliderState::remember() {
    PropertyInsightHomeCache* cache = m_environment.cache;
    if (cache == nullptr) {
        return;
    }
    // Lost access or a missing feed empties the cache instead of leaving an older entry in it.
    if (!m_controller || !m_controller->authorized() || !m_controller->feed()) {
        cache->clear();
        return;
    }
    const QString session = m_environment.session ? m_environment.session() : QString();
    // The feed is saved only while the account and session are still the bound ones. If the
    // controller was made under session "s1" and the session is now "s2", nothing is written, even
    // for the same identity.
    if (m_controller->loadedAt() && m_boundIdentity == m_environment.identity() && m_boundSession == session) {
        (void)cache->read(m_boundIdentity, m_boundSession);
        cache->save(m_boundIdentity, m_boundSession, *m_controller->feed(), *m_controller->loadedAt());
    }
}

// The missing functions default differently: without `foreground` the app counts as in front, but
// without m_onScreen the slider counts as hidden.
bool PropertyInsightsHomeSliderState::visible() const {
    const bool foreground = m_environment.foreground ? m_environment.foreground() : true;
    return m_expanded && m_resumed && foreground && m_onScreen && m_onScreen();
}

void PropertyInsightsHomeSliderState::syncActivity() {
    const bool now = visible();
    // Compared with the old m_active before it is overwritten; in the other order the change to
    // visible would never be seen.
    const bool became = now && !m_active;
    m_active = now;
    if (!m_controller) {
        return;
    }
    m_controller->setActive(now);
    if (became) {
        (void)m_controller->checkFreshness();
    }
}

void PropertyInsightsHomeSliderState::checkFeed() {
    // Brings m_active up to date first, so the test below does not rely on the last poll.
    syncActivity();
    if (m_active && m_environment.allowed() && m_controller && m_controller->authorized()) {
        (void)m_controller->checkFreshness();
    }
}

void PropertyInsightsHomeSliderState::lifecycleChanged(bool resumed) {
    m_resumed = resumed;
    if (!resumed) {
        // Activity stops at once on leaving, without waiting for the next poll.
        m_active = false;
        if (m_controller) {
            m_controller->setActive(false);
        }
        return;
    }
    // Deferred to the next turn of the event loop. As m_active was cleared when the app left, a
    // slider that is visible again counts as newly visible.
    QTimer::singleShot(0, this, [this] { checkFeed(); });
}

void PropertyInsightsHomeSliderState::setExpanded(bool expanded) {
    if (m_expanded == expanded) {
        return;
    }
    m_expanded = expanded;
    // visible() reads m_expanded, so this has to follow the assignment.
    syncActivity();
    Q_EMIT changed();
}

bool PropertyInsightsHomeSliderState::actionsEnabled() const {
    return m_controller && !m_controller->loading();
}

void PropertyInsightsHomeSliderState::refresh() {
    if (!actionsEnabled()) {
        return;
    }
    // Remembered before m_expanded is overwritten, as the steps after the load are needed only if
    // the slider was folded.
    const bool folded = !m_expanded;
    // Set before load() because the controller can call visible() through the function it was
    // given, and a folded slider counts as hidden.
    m_expanded = true;
    // The regeneration starts first, so that becoming visible does not start a plain reload instead.
    (void)m_controller->load({.refresh = true});
    if (folded) {
        Q_EMIT expandRequested();
        syncActivity();
        Q_EMIT changed();
    }
}

InsightSliderBody PropertyInsightsHomeSliderState::body(const QLocale& locale) const {
    InsightSliderBody body;
    // Without access the default body is returned, with no cards or messages filled in.
    if (!m_environment.allowed() || !m_controller || !m_controller->authorized()) {
        return body;
    }
    body.shown = true;
    const std::optional<PropertyInsightFeed>& feed = m_controller->feed();
    const QString status = feed ? feed->status : QString();
    const bool pending = feed && feed->pending();
    body.busy = m_controller->loading() || pending;
    // A feed whose status is "unavailable" is reported as a failure even if the request itself
    // succeeded. Cards are still built below, so earlier insights can appear together with the
    // message.
    if (m_controller->failed() || status == u"unavailable") {
        body.failure = m_controller->failureStatus() == 429
                           ? insightCopy(locale, u"Please wait a few minutes before refreshing again.",
                                         u"انتظر بضع دقائق قبل التحديث مرة أخرى.")
                           : insightCopy(locale, u"Insights could not be refreshed. Try again shortly.",
                                         u"تعذر تحديث الرؤى. حاول مجددًا بعد قليل.");
    }
    if (feed) {
        // One time is used for the whole list, so all insights are judged at the same moment.
        // Expired ones are left out here, while the feed itself is not changed.
        const QDateTime now = appClock().now();
        for (const PropertyInsight& insight : feed->items) {
            if (!insight.expired(now)) {
                body.cards.append(insight_slider::card(insight, locale, m_options.compact));
            }
        }
    }
    // The placeholder waits until nothing is on its way: a running load or a pending feed leaves
    // the body busy instead.
    if (body.cards.isEmpty() && !m_controller->loading() && !pending) {
        body.emptyCard = true;
        body.emptyCaption = status == u"ready"
                                ? insightCopy(locale, u"No supported matches for this brief. Adjust your preferences.",
                                              u"لا توجد مطابقات مدعومة لهذا التفضيل. عدّل تفضيلاتك.")
                                : insightCopy(locale, u"Review the available property data with Zelto.",
                                              u"راجع بيانات العقارات المتاحة مع زيلتو.");
    }
    return body;
}
