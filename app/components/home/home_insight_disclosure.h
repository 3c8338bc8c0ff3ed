// A header with a body that folds away by itself 20 s after the last interaction while the whole
// block is on screen; the header is told the folded state and gets a toggle.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Clock;
class HomeInsightDisclosureState;
class HomeInteractionWatch;
class TimerHandle;
class QGraphicsOpacityEffect;
class QVBoxLayout;

struct HomeInsightDisclosureConfig {
    // Builds the header on every change of the folded state; `toggle` folds or unfolds by hand.
    std::function<QWidget*(bool collapsed, std::function<void()> toggle)> headerBuilder;
    bool collapsible = true;
    // While set no automatic fold is planned (the caller sets it while its content loads).
    bool holdOpen = false;
    // Start folded (only when collapsible).
    bool initiallyCollapsed = false;
    std::function<void(bool expanded)> onExpandedChanged;
};

class HomeInsightDisclosure final : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `body`; `clock` drives the fold (none: the app's clock).
    HomeInsightDisclosure(HomeInsightDisclosureConfig config, QWidget* body, QWidget* parent = nullptr,
                          Clock* clock = nullptr);
    ~HomeInsightDisclosure() override;

    // A new configuration (the body stays): see HomeInsightDisclosureState for what changes.
    void setConfig(HomeInsightDisclosureConfig config);
    [[nodiscard]] HomeInsightDisclosureState& state() { return *m_state; }
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    // The fold around the body ("home-insights-fold").
    [[nodiscard]] QWidget* fold() const { return m_fold; }
    // The block lies wholly inside the visible area of its window and of its scroll view.
    [[nodiscard]] bool fullyVisible() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followSurroundings();
    void rebuildHeader();
    void refreshFold();
    void onScrolled();

    HomeInsightDisclosureConfig m_config;
    std::unique_ptr<HomeInsightDisclosureState> m_state;
    QVBoxLayout* m_layout;
    QWidget* m_header = nullptr;
    QWidget* m_fold;
    QWidget* m_body;
    QGraphicsOpacityEffect* m_effect;
    // The scroll area it lies in, held as an object: it is followed while it is being destroyed too (its
    // children are hidden then), when it is no longer a scroll area.
    QPointer<QObject> m_scrollArea;
    QPointer<QWidget> m_scrollViewport;
    std::array<QMetaObject::Connection, 2> m_scrollWatch;
    Clock* m_clock;
    std::unique_ptr<TimerHandle> m_scrollSettle;
    bool m_lastCollapsedShown = false;
    bool m_appResumed = true;
    std::unique_ptr<HomeInteractionWatch> m_interaction;
    // Focus policies of the body's widgets while it is folded.
    QList<QPair<QPointer<QWidget>, Qt::FocusPolicy>> m_savedFocus;
};
