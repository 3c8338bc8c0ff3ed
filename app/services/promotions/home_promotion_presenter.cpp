// The promotion host's rules.
#include "services/promotions/home_promotion_presenter.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "utils/clock.h"

#include <QPointer>

namespace {

// Chooses which promotion to show as a popup or an edge card, waits out its delay, and follows it
// until it is closed, hidden or no longer eligible. Changes of the feed, a one-second tick and
// reports from the host lead to reevaluate(), which first drops what is stale and then looks for a
// candidate. A candidate passes through a delay timer to present(), which records it as shown
// before asking the host to draw it. The edge card has its own countdown, which can be paused.
const QString kPopup = QStringLiteral("popup");
const QString kEdge = QStringLiteral("edge");

qint64 epochMs(const QDateTime& instant) {
    return instant.toMSecsSinceEpoch();
}

}  // namespace

HomePromotionPresenter::HomePromotionPresenter(QString scope, std::function<bool()> onTop,
                                               std::unique_ptr<HomePromotionRepository> repository, QObject* parent)
    : QObject(parent),
      m_scope(std::move(scope)),
      m_onTop(std::move(onTop)),
      m_repository(repository ? std::move(repository) : std::make_unique<HomePromotionRepository>(false)),
      m_controller(std::make_unique<HomePromotionController>(m_repository.get())),
      m_refreshTimer(std::make_unique<TimerHandle>()),
      m_tickTimer(std::make_unique<TimerHandle>()),
      m_presentTimer(std::make_unique<TimerHandle>()),
      m_edgeTimer(std::make_unique<TimerHandle>()) {
    // Connected before the first load starts, so that its result reaches reevaluate().
    connect(m_controller.get(), &HomePromotionController::changed, this, &HomePromotionPresenter::reevaluate);
    if (!m_scope.isEmpty()) {
        QCoro::connect(m_controller->load(), this, [] {});
    }
    scheduleRefresh();
    scheduleTick();
}

HomePromotionPresenter::~HomePromotionPresenter() {
    ++m_generation;
    m_refreshTimer->cancel();
    m_tickTimer->cancel();
    m_presentTimer->cancel();
    m_edgeTimer->cancel();
    // Disposing cuts the changed() connection and overtakes a running load, so neither calls back
    // into the presenter while it is torn down.
    m_controller->dispose();
    m_repository->dispose();
}

QSet<QString>& HomePromotionPresenter::sessionShown() {
    static QSet<QString> shown;
    return shown;
}

QString HomePromotionPresenter::key(const HomePromotion& promotion, const QString& placement) const {
    // Scope u1, id a, revision 2 as a popup gives "home_promotion_v1:u1:a:2:popup". A new revision
    // has a new key and so does not inherit the cooldown of the old one.
    return QStringLiteral("home_promotion_v1:") + m_scope + u':' + promotion.id() + u':' +
           QString::number(promotion.revision()) + u':' + placement;
}

void HomePromotionPresenter::scheduleRefresh() {
    QPointer<HomePromotionPresenter> self(this);
    *m_refreshTimer = appClock().singleShot(kRefreshEvery, [self] {
        if (!self) {
            return;
        }
        if (self->m_resumed && !self->m_scope.isEmpty()) {
            QCoro::connect(self->m_controller->load(), self.data(), [] {});
        }
        // Armed again even when the load was skipped, so refreshing goes on by itself after a
        // spell in the background.
        self->scheduleRefresh();
    });
}

void HomePromotionPresenter::scheduleTick() {
    QPointer<HomePromotionPresenter> self(this);
    *m_tickTimer = appClock().singleShot(kTickEvery, [self] {
        if (!self) {
            return;
        }
        if (self->m_resumed) {
            self->m_controller->tick();
            // tick() notifies when the eligible set changed. This call also catches what sends no
            // signal, such as the page becoming the top one or a cooldown running out.
            self->reevaluate();
        }
        self->scheduleTick();
    });
}

bool HomePromotionPresenter::canPresent() const {
    return m_resumed && !m_opening && !m_scope.isEmpty() && (!m_onTop || m_onTop());
}

bool HomePromotionPresenter::presentPending() const {
    return m_presentTimer->isPending();
}

void HomePromotionPresenter::reevaluate() {
    if (m_popupId) {
        const std::optional<HomePromotion> shown = m_controller->find(*m_popupId);
        if (!shown || !shown->placed(kPopup)) {
            closePopup();
        }
    }
    if (m_edge) {
        const std::optional<HomePromotion> shown = m_controller->find(m_edge->id());
        // The edge card is replaced on a new revision, while the popup above is matched by id and
        // placement alone.
        if (!shown || !shown->placed(kEdge) || shown->revision() != m_edge->revision()) {
            m_edgeTimer->cancel();
            hideEdge();
        }
    }
    if (!m_popupId && !m_edge && !m_presentTimer->isPending()) {
        consider();
    }
}

void HomePromotionPresenter::consider() {
    if (m_considering || !canPresent()) {
        return;
    }
    // Keeps a nested call, for instance one reached through the onTop callback, from choosing a
    // second time.
    m_considering = true;
    const int generation = m_generation;
    try {
        QString placement = kPopup;
        std::optional<HomePromotion> chosen = candidate(kPopup);
        if (!chosen) {
            placement = kEdge;
            chosen = candidate(kEdge);
        }
        // The delay leaves time for the state to change, so the callback repeats the checks, and
        // present() looks the promotion up again by id instead of using the copy chosen here.
        if (chosen && canPresent() && generation == m_generation) {
            const QString id = chosen->id();
            QPointer<HomePromotionPresenter> self(this);
            *m_presentTimer = appClock().singleShot(std::chrono::seconds(chosen->delaySeconds()),
                                                    [self, id, placement, generation] {
                                                        if (self && generation == self->m_generation &&
                                                            self->canPresent()) {
                                                            self->present(id, placement);
                                                        }
                                                    });
        }
    } catch (...) {
        // An error while choosing presents nothing.
    }
    m_considering = false;
}

std::optional<HomePromotion> HomePromotionPresenter::candidate(const QString& placement) const {
    // One presentation per scope and placement uses up that placement for the run, whichever
    // promotion it was.
    if (sessionShown().contains(m_scope + u':' + placement)) {
        return std::nullopt;
    }
    const platform::PreferenceStore* store = platform_services::get<platform::PreferenceStore>();
    const qint64 now = epochMs(m_controller->now());
    for (const HomePromotion& promotion : m_controller->forPlacement(placement)) {
        const QString stored = key(promotion, placement);
        if (sessionShown().contains(stored)) {
            continue;
        }
        const std::optional<qint64> last = store != nullptr ? store->getInt(stored) : std::nullopt;
        // Widened before multiplying: the longest cooldown, 720 hours, is 2,592,000,000 ms and
        // would overflow a 32-bit int.
        const qint64 cooldownMs = static_cast<qint64>(promotion.cooldownHours()) * 3'600'000;
        // With 24 hours the promotion returns once 86,400,000 ms have passed, that exact moment
        // included. A cooldown of 0 ignores the stored time, though the marks of this run still
        // apply.
        if (!last || cooldownMs == 0 || now - *last >= cooldownMs) {
            return promotion;
        }
    }
    return std::nullopt;
}

void HomePromotionPresenter::claim(const HomePromotion& promotion, const QString& placement) {
    const QString stored = key(promotion, placement);
    sessionShown().insert(stored);
    sessionShown().insert(m_scope + u':' + placement);
    if (platform::PreferenceStore* store = platform_services::get<platform::PreferenceStore>()) {
        (void)store->setInt(stored, epochMs(m_controller->now()));
    }
}

void HomePromotionPresenter::present(const QString& id, const QString& placement) {
    const std::optional<HomePromotion> promotion = m_controller->find(id);
    if (!promotion || !promotion->placed(placement)) {
        return;
    }
    // Claimed before the signal goes out, so a receiver that triggers another evaluation cannot
    // get the same placement again. The cooldown therefore counts from showing, not from closing.
    claim(*promotion, placement);
    if (placement == kPopup) {
        m_popupId = id;
        Q_EMIT popupRequested(*promotion);
        return;
    }
    m_edge = promotion;
    m_edgeRemaining = std::chrono::seconds(promotion->displaySeconds());
    m_hovered = m_focused = m_pressed = false;
    Q_EMIT edgeRequested(*promotion);
    resumeEdge();
}

void HomePromotionPresenter::resumeEdge() {
    if (!m_edge || m_hovered || m_focused || m_pressed || !m_resumed) {
        return;
    }
    // Marks the start of this stretch of the countdown; m_edgeRemaining is reduced when the
    // stretch is paused. A 12 second card pointed at after 5 seconds has 7 left.
    m_edgeShownAt = appClock().monotonic();
    QPointer<HomePromotionPresenter> self(this);
    *m_edgeTimer = appClock().singleShot(std::max(std::chrono::milliseconds(0), m_edgeRemaining), [self] {
        if (self) {
            self->hideEdge();
        }
    });
}

void HomePromotionPresenter::pauseEdge() {
    m_edgeTimer->cancel();
    // Without a running stretch there is nothing to subtract, so pausing twice, as when hover is
    // followed by focus, does not count the time twice.
    if (m_edgeShownAt) {
        m_edgeRemaining -= appClock().monotonic() - *m_edgeShownAt;
    }
    m_edgeShownAt.reset();
}

std::chrono::milliseconds HomePromotionPresenter::edgeRemaining() const {
    if (m_edgeShownAt) {
        return m_edgeRemaining - (appClock().monotonic() - *m_edgeShownAt);
    }
    return m_edgeRemaining;
}

void HomePromotionPresenter::setEdgeInteraction(bool hovered, bool focused, bool pressed) {
    m_hovered = hovered;
    m_focused = focused;
    m_pressed = pressed;
    if (hovered || focused || pressed) {
        pauseEdge();
    } else if (!m_edgeTimer->isPending()) {
        resumeEdge();
    }
}

void HomePromotionPresenter::hideEdge() {
    m_edgeTimer->cancel();
    m_edgeShownAt.reset();
    if (m_edge) {
        m_edge.reset();
        Q_EMIT edgeHidden();
    }
}

void HomePromotionPresenter::dismissEdge() {
    hideEdge();
}

void HomePromotionPresenter::closePopup() {
    if (m_popupId) {
        // Reset before the signal, so a popupClosed() sent straight back finds no popup and the
        // signal is not repeated.
        m_popupId.reset();
        Q_EMIT popupCloseRequested();
    }
}

void HomePromotionPresenter::popupClosed() {
    m_popupId.reset();
    reevaluate();
}

void HomePromotionPresenter::setResumed(bool resumed) {
    if (resumed == m_resumed) {
        return;
    }
    m_resumed = resumed;
    if (resumed) {
        resumeEdge();
        if (!m_scope.isEmpty()) {
            QCoro::connect(m_controller->load(), this, [] {});
        }
        return;
    }
    // In the background a waiting presentation is dropped and the popup closed, but the edge card
    // stays with its remaining time and continues on return.
    m_presentTimer->cancel();
    pauseEdge();
    closePopup();
}

std::optional<HomePromotion> HomePromotionPresenter::beginOpen(const QString& id) {
    const std::optional<HomePromotion> promotion = m_controller->find(id);
    if (m_opening || !promotion || m_scope.isEmpty() || !m_resumed) {
        return std::nullopt;
    }
    m_presentTimer->cancel();
    hideEdge();
    // Blocks new presentations until endOpen(), so each successful beginOpen() needs its
    // endOpen(), also when opening fails.
    m_opening = true;
    return promotion;
}

void HomePromotionPresenter::endOpen() {
    m_opening = false;
    reevaluate();
}
