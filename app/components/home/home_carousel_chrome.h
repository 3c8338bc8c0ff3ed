// The frame of a home carousel: the carousel and, under it, a pager row that fades away 3 s after the
// last interaction and comes back as soon as the user presses, hovers or focuses the carousel.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Clock;
class FrameAnimation;
class HomeCarouselChromeState;
class HomeInteractionWatch;
class KivoIconButton;
class QGraphicsOpacityEffect;
class QKeyEvent;
class QLabel;

// What the caller passes; the caller owns the page index and the actions.
struct HomeCarouselChromeConfig {
    int index = 0;
    int count = 0;
    // Label of the pager row for screen readers ("Insight 2 of 5"), announced as a live region.
    QString semanticsLabel;
    QString previousTooltip;
    QString nextTooltip;
    // None disables the button.
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    // Object names of the two buttons ("property-insight-previous"), or empty.
    QString previousKey;
    QString nextKey;
    // Keys while focus is inside the chrome; true when handled.
    std::function<bool(QKeyEvent*)> onKeyEvent;
};

class HomeCarouselChrome final : public QWidget {
    Q_OBJECT
public:
    // `clock` drives the hiding (none: the app's clock).
    HomeCarouselChrome(QWidget* child, HomeCarouselChromeConfig config, QWidget* parent = nullptr,
                       Clock* clock = nullptr);
    ~HomeCarouselChrome() override;

    // A new configuration; a change of count plans the hiding again, a change of index alone does not.
    void setConfig(HomeCarouselChromeConfig config);
    [[nodiscard]] const HomeCarouselChromeConfig& config() const { return m_config; }
    [[nodiscard]] HomeCarouselChromeState& state() { return *m_state; }
    [[nodiscard]] QWidget* child() const { return m_child; }
    // The pager row ("home-carousel-pagination-fade"), null with fewer than 2 pages.
    [[nodiscard]] QWidget* pagerRow() const;
    [[nodiscard]] KivoIconButton* previousButton() const { return m_previous; }
    [[nodiscard]] KivoIconButton* nextButton() const { return m_next; }
    // The row's opacity now (0 hidden … 1 shown).
    [[nodiscard]] double rowOpacity() const { return m_opacity; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followEnvironment();
    void refreshRow();
    void fadeTo(double target);

    HomeCarouselChromeConfig m_config;
    std::unique_ptr<HomeCarouselChromeState> m_state;
    QWidget* m_child;
    QWidget* m_row;
    QLabel* m_counter;
    KivoIconButton* m_previous;
    KivoIconButton* m_next;
    QGraphicsOpacityEffect* m_effect;
    FrameAnimation* m_fade;
    double m_opacity = 1.0;
    double m_fadeFrom = 1.0;
    double m_fadeTarget = 1.0;
    std::unique_ptr<HomeInteractionWatch> m_interaction;
};
