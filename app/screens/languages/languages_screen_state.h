// State of the languages screen: the language cards, their layout and applying a choice.
#pragma once

#include "locale/app_language.h"
#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// One card as the page draws it.
struct LanguageCard {
    LanguageOption option;
    QString id;             // "language-en", "language-ar": for UI tests and accessibility
    bool selected = false;  // the language in use
    bool enabled = true;    // false while a choice is being applied
    QString nameFont;       // the language's own name: Almarai right to left for Arabic, Inter otherwise
    bool nameRightToLeft = false;
    QString otherName;  // the language's name in the other language
    QString otherNameFont;
    bool otherNameRightToLeft = false;
};

class LanguagesScreenState {
public:
    struct Collaborators {
        // Keeps the choice and switches the whole application to it; a choice that cannot be kept
        // fails before anything switches. Defaults to the session store's setLanguage.
        std::function<QCoro::Task<void>(QString)> applyLanguage;
        // Closes the screen when there is a page to return to; true when it closed. The screen (and
        // this state) may be gone when it returns.
        std::function<bool()> closePage;
    };

    static constexpr int kMaxContentWidth = 960;
    static constexpr int kCardSpacing = 20;
    static constexpr int kTwoColumnWidth = 680;
    static constexpr int kCardCornerRadius = 28;

    explicit LanguagesScreenState(Collaborators collaborators = {});
    ~LanguagesScreenState();
    LanguagesScreenState(const LanguagesScreenState&) = delete;
    LanguagesScreenState& operator=(const LanguagesScreenState&) = delete;

    [[nodiscard]] bool saving() const { return m_saving; }
    // English first, then Arabic; read afresh so a change made elsewhere shows.
    [[nodiscard]] QList<LanguageCard> cards() const;

    // The app bar follows the current text set; title and subtitle follow the session language.
    [[nodiscard]] QString appBarTitle() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;

    // Layout by the available width.
    [[nodiscard]] static int outerMargin(double availableWidth);
    [[nodiscard]] static int columns(double availableWidth);
    [[nodiscard]] static double cardWidth(double availableWidth);

    // Applies a choice unless one is being applied: the session store keeps the code under
    // "selected_language_code" and switches the language, then the screen closes. A failure re-enables the cards and reaches the caller;
    // the previous language stays as far as the switch got.
    QCoro::Task<void> selectLanguage(LanguageOption option);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    void setSaving(bool saving);

    Collaborators m_collaborators;
    bool m_saving = false;
    // Lets a running selectLanguage notice that the screen went away while it waited.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
