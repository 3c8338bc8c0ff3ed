// State of the onboarding tour: the eight slides, the current one, and leaving through the last.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One slide. Titles and paragraphs are shown in English in both languages.
struct OnboardingSlide {
    QString mediaAsset;
    QString title;  // two lines
    QString description;
    std::optional<QString> buttonLabel;  // none: "Continue"
    double mediaHeightFactor = 0.5;
    double mediaMinHeight = 0;
    double mediaMaxHeight = 0;
};

// The narrow layout of one slide's content, for the width W and height H left to it.
struct OnboardingMobileLayout {
    double overlayHeight = 0;
    bool compact = false;
    double titleSize = 32;
    double paragraphSize = 15;
    double gapAfterOverlay = 28;
    double gapAfterTitle = 16;
    double paragraphMaxWidth = 340;
};

class OnboardingSlidesState {
public:
    struct Collaborators {
        // Records that the tour was finished (false under "IsFirstTime3"); throws when it cannot be
        // kept. Defaults to the preference store.
        std::function<void()> markFinished;
        // Starts the application afresh at the splash screen, as the only page.
        std::function<void()> restartAtSplash;
    };

    static constexpr char kFirstStartKey[] = "IsFirstTime3";

    explicit OnboardingSlidesState(Collaborators collaborators = {});
    ~OnboardingSlidesState();
    OnboardingSlidesState(const OnboardingSlidesState&) = delete;
    OnboardingSlidesState& operator=(const OnboardingSlidesState&) = delete;

    [[nodiscard]] static const QList<OnboardingSlide>& slides();
    [[nodiscard]] static int count() { return static_cast<int>(slides().size()); }

    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const OnboardingSlide& current() const { return slides().at(m_index); }
    [[nodiscard]] bool isLast() const { return m_index == count() - 1; }
    // "3/8"
    [[nodiscard]] QString counter() const;
    // The main button's label in `languageCode`, upper-cased ("CONTINUE", "GET STARTED").
    [[nodiscard]] QString mainButtonLabel(const QString& languageCode) const;
    // The wide footer's "Back" shows from the second slide on.
    [[nodiscard]] bool showsBack() const { return m_index > 0; }
    [[nodiscard]] bool finishing() const { return m_finishing; }

    // The page in view changed (swipe or a button's animation); clamped to the slides.
    void setIndex(int index);
    void back();
    // The main button: the next slide, or on the last slide the tour's end. A second call while the
    // end is being recorded does nothing. A failure to record it leaves the tour on the last slide and
    // reaches the caller; nothing navigates.
    QCoro::Task<void> next();

    [[nodiscard]] static OnboardingMobileLayout mobileLayout(const OnboardingSlide& slide, double width,
                                                             double height);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    void notify();
    Collaborators m_collaborators;
    int m_index = 0;
    bool m_finishing = false;
    platform::Listeners<> m_listeners;
};
