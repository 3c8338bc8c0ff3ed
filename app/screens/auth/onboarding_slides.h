// The onboarding tour's page: full-bleed slides, the text, the overlay card, dots and buttons.
#pragma once

#include "screens/auth/onboarding_slides_state.h"

#include <QPointer>
#include <optional>
#include <QWidget>

class QLabel;
class QVariantAnimation;
#include "screens/auth/onboarding_overlay_cards.h"
#include "ui/controls/liquid_button.h"

// A row of dots, the active one 16 wide, the others 6; coming from `previous` (another slide) the two
// dots change their width and colour over 220 ms, linearly.
class OnboardingDots final : public QWidget {
    Q_OBJECT
public:
    OnboardingDots(int count, int active, int previous = -1, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    // How far the change from the previous dot has come (1 when there is none or it has ended).
    [[nodiscard]] double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    int m_active;
    int m_previous;
    double m_progress = 1.0;
};

class OnboardingScreen final : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingScreen(OnboardingSlidesState::Collaborators collaborators, QWidget* parent = nullptr);

    // Restarts at the splash screen when the tour ends.
    [[nodiscard]] static OnboardingSlidesState::Collaborators navigation();

    [[nodiscard]] OnboardingSlidesState& state() { return m_state; }
    [[nodiscard]] bool wideLayout() const { return m_wide; }
    [[nodiscard]] ZeltoLiquidButton* mainButton() const { return m_main; }
    // Null on the first slide and in the narrow layout.
    [[nodiscard]] ZeltoLiquidButton* backButton() const { return m_back; }
    [[nodiscard]] OnboardingOverlayCard* overlayCard() const { return m_card; }
    // The slide the pages are turning from while they turn (280 ms, easing out), else none.
    [[nodiscard]] std::optional<int> turningFrom() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void closeScreen();
    void paintSlideImage(QPainter& painter, int index, double dx);
    QWidget* buildWide();
    QWidget* buildNarrow();
    QWidget* brandChip(QWidget* parent);
    ZeltoLiquidButton* buildMainButton(QWidget* parent, int width, int height);

    OnboardingSlidesState m_state;
    platform::Subscription m_subscription;
    QPointer<QWidget> m_chrome;
    QPointer<ZeltoLiquidButton> m_main;
    QPointer<ZeltoLiquidButton> m_back;
    QPointer<OnboardingOverlayCard> m_card;
    int m_builtIndex = -1;
    bool m_wide = false;
    bool m_builtWide = false;
    double m_pressX = -1;
    // The pages' turn: the slide left, and how far the turn has come (0 to 1, eased).
    int m_turnFrom = -1;
    double m_turn = 1.0;
    QPointer<QVariantAnimation> m_turnAnimation;
    // The wide layout's text and visual panes, faded across when the slide changes.
    QPointer<QWidget> m_textPane;
    QPointer<QWidget> m_visualPane;
};
