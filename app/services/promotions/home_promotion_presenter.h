// The rules of the promotion host over the home page, without widgets: which promotion to present as a
// popup or an edge card and when, the cooldown kept in the preference store ("home_promotion_v1:<scope>:
// <id>:<revision>:<placement>", server-corrected milliseconds), at most one popup and one edge card per
// run and user, the edge card's countdown paused while it is pointed at, focused or held, and opening.
// Timers run on the app clock. The host widget draws what this asks for and reports back.
#pragma once

#include "services/promotions/home_promotion_controller.h"

#include <QObject>
#include <QSet>

#include <memory>

class TimerHandle;

class HomePromotionPresenter final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kRefreshEvery{60};
    static constexpr std::chrono::seconds kTickEvery{1};

    // `onTop`: the host is on screen and its page is the top page. `repository` null: the routing feed.
    HomePromotionPresenter(QString scope, std::function<bool()> onTop,
                           std::unique_ptr<HomePromotionRepository> repository = nullptr, QObject* parent = nullptr);
    ~HomePromotionPresenter() override;

    [[nodiscard]] const QString& scope() const { return m_scope; }
    [[nodiscard]] HomePromotionController& controller() { return *m_controller; }
    [[nodiscard]] QString key(const HomePromotion& promotion, const QString& placement) const;

    // The application in the foreground or not.
    void setResumed(bool resumed);
    // Re-evaluates: closes what is no longer eligible, else considers a candidate.
    void reevaluate();
    // The popup went away (dismissed, opened or closed by the window).
    void popupClosed();
    void dismissEdge();
    void setEdgeInteraction(bool hovered, bool focused, bool pressed);

    // Opening a promotion: the eligible promotion to open (and the host is now opening), or none.
    [[nodiscard]] std::optional<HomePromotion> beginOpen(const QString& id);
    void endOpen();

    [[nodiscard]] std::optional<QString> popupId() const { return m_popupId; }
    [[nodiscard]] std::optional<HomePromotion> edgePromotion() const { return m_edge; }
    [[nodiscard]] bool opening() const { return m_opening; }
    [[nodiscard]] std::chrono::milliseconds edgeRemaining() const;
    [[nodiscard]] bool presentPending() const;

    // What every host of this run has presented: preference keys and "<scope>:<placement>".
    [[nodiscard]] static QSet<QString>& sessionShown();

Q_SIGNALS:
    void popupRequested(const HomePromotion& promotion);
    void popupCloseRequested();
    void edgeRequested(const HomePromotion& promotion);
    void edgeHidden();

private:
    [[nodiscard]] bool canPresent() const;
    void consider();
    [[nodiscard]] std::optional<HomePromotion> candidate(const QString& placement) const;
    void claim(const HomePromotion& promotion, const QString& placement);
    void present(const QString& id, const QString& placement);
    void resumeEdge();
    void pauseEdge();
    void hideEdge();
    void closePopup();
    void scheduleTick();
    void scheduleRefresh();

    QString m_scope;
    std::function<bool()> m_onTop;
    std::unique_ptr<HomePromotionRepository> m_repository;
    std::unique_ptr<HomePromotionController> m_controller;
    std::unique_ptr<TimerHandle> m_refreshTimer;
    std::unique_ptr<TimerHandle> m_tickTimer;
    std::unique_ptr<TimerHandle> m_presentTimer;
    std::unique_ptr<TimerHandle> m_edgeTimer;
    std::optional<QString> m_popupId;
    std::optional<HomePromotion> m_edge;
    bool m_resumed = true;
    bool m_considering = false;
    bool m_opening = false;
    std::chrono::milliseconds m_edgeRemaining{0};
    std::optional<std::chrono::milliseconds> m_edgeShownAt;
    bool m_hovered = false;
    bool m_focused = false;
    bool m_pressed = false;
    int m_generation = 0;
};
