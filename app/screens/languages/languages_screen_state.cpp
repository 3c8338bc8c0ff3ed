// The languages screen's cards, layout rules and the apply-a-choice flow.
#include "screens/languages/languages_screen_state.h"

#include "locale/languages.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <stdexcept>

namespace {

// The session store keeps the choice and switches the application to it.
QCoro::Task<void> storeAndSwitch(QString code) {
    return main::appStore().setLanguage(std::move(code));
}

}  // namespace

// Only applyLanguage gets a fallback; closePage may stay empty, and selectLanguage() then leaves
// the screen open.
LanguagesScreenState::LanguagesScreenState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.applyLanguage) {
        m_collaborators.applyLanguage = storeAndSwitch;
    }
}

LanguagesScreenState::~LanguagesScreenState() = default;

QList<LanguageCard> LanguagesScreenState::cards() const {
    const QString current = app_language::currentCode();
    QList<LanguageCard> cards;
    for (const LanguageOption& option : common::selectableLanguages()) {
        const bool arabic = option.languageCode == QLatin1String("ar");
        LanguageCard card;
        card.option = option;
        card.id = QStringLiteral("language-") + option.languageCode;
        card.selected = option.languageCode == current;
        card.enabled = !m_saving;
        card.nameFont = arabic ? QStringLiteral("Almarai") : QStringLiteral("Inter");
        card.nameRightToLeft = arabic;
        // The names are crossed: the Arabic card carries an English word in Inter, the other card
        // an Arabic word in Almarai, right to left.
        card.otherName = arabic ? QStringLiteral("Arabic") : QStringLiteral("الإنجليزية");
        card.otherNameFont = arabic ? QStringLiteral("Inter") : QStringLiteral("Almarai");
        card.otherNameRightToLeft = !arabic;
        cards.append(card);
    }
    return cards;
}

QString LanguagesScreenState::appBarTitle() const {
    return main::languages().appLanguage();
}

QString LanguagesScreenState::title() const {
    return app_language::forCode(app_language::currentCode()).chooseYourLanguage();
}

QString LanguagesScreenState::subtitle() const {
    return app_language::forCode(app_language::currentCode()).chooseLanguageSubtitle();
}

// A bound belongs to the wider band: 600 gives 10, 1100 gives 12 and 1600 gives 16.
int LanguagesScreenState::outerMargin(double availableWidth) {
    if (availableWidth < 600) {
        return 8;
    }
    if (availableWidth < 1100) {
        return 10;
    }
    return availableWidth < 1600 ? 12 : 16;
}

int LanguagesScreenState::columns(double availableWidth) {
    return availableWidth >= kTwoColumnWidth ? 2 : 1;
}

double LanguagesScreenState::cardWidth(double availableWidth) {
    const int count = columns(availableWidth);
    // There is one gap fewer than columns: 680 gives (680 - 20) / 2 = 330, while 679 stays a
    // single card of 679.
    return (availableWidth - kCardSpacing * (count - 1)) / count;
}

QCoro::Task<void> LanguagesScreenState::selectLanguage(LanguageOption option) {
    if (m_saving) {
        co_return;
    }
    // The weak pointer lives in the coroutine, so it can still be asked after this object is gone.
    // Members may be touched after the wait only when it has not expired.
    const std::weak_ptr<int> alive = m_alive;
    // Copied: the screen may be closed, and this state destroyed, while the switch runs.
    const std::function<QCoro::Task<void>(QString)> apply = m_collaborators.applyLanguage;
    const std::function<bool()> closePage = m_collaborators.closePage;
    // Listeners run inside this call, so the page shows disabled cards before the switch starts.
    setSaving(true);
    try {
        co_await apply(option.languageCode);
    } catch (...) {
        if (!alive.expired()) {
            setSaving(false);
        }
        throw;
    }
    if (alive.expired()) {
        co_return;
    }
    if (closePage) {
        // Closing may destroy this state, hence the second check below. If the screen stayed open,
        // the cards become usable again.
        closePage();
    }
    if (!alive.expired()) {
        setSaving(false);
    }
}

platform::Subscription LanguagesScreenState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void LanguagesScreenState::setSaving(bool saving) {
    // The flag is stored before the notification because listeners read cards(), which takes
    // `enabled` from it.
    if (m_saving != saving) {
        m_saving = saving;
        m_listeners.notify();
    }
}
