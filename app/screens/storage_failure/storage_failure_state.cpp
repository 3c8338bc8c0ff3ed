// The storage-failure screen's texts and actions.
#include "screens/storage_failure/storage_failure_state.h"

#include "locale/ui_copy.h"

// Holds the failure and the two actions, which it takes over by move, and supplies the screen's
// texts. The fixed texts are static lookups by language code and need no failure, while the reason
// depends on the one held. Retry is latched to a single run; quit is not.
StorageFailureState::StorageFailureState(StorageFailure failure, Action retry, Action quit)
    : m_failure(std::move(failure)), m_retry(std::move(retry)), m_quit(std::move(quit)) {}

QString StorageFailureState::title(const QString& languageCode) {
    return ui_copy::zeltoUiCopy(languageCode, QStringLiteral("Your settings cannot be saved"));
}

QString StorageFailureState::explanation(const QString& languageCode) {
    return ui_copy::zeltoUiCopy(languageCode,
                                QStringLiteral("ZELTO keeps your preferences in a file on this computer and could "
                                               "not write to it. Free some disk space or allow writing to its "
                                               "folder, then try again."));
}

QString StorageFailureState::fileLabel(const QString& languageCode) {
    return ui_copy::zeltoUiCopy(languageCode, QStringLiteral("Preference file"));
}

QString StorageFailureState::reasonLabel(const QString& languageCode) {
    return ui_copy::zeltoUiCopy(languageCode, QStringLiteral("Reason"));
}

QString StorageFailureState::retryLabel(const QString& languageCode) {
    return ui_copy::zeltoUiCopy(languageCode, QStringLiteral("Try again"));
}

QString StorageFailureState::quitLabel(const QString& languageCode) {
    return ui_copy::zeltoUiCopy(languageCode, QStringLiteral("Quit"));
}

// A reason of blanks alone counts as missing. Any other is returned as it came, neither trimmed
// nor translated.
QString StorageFailureState::reasonText(const QString& languageCode) const {
    if (!m_failure.reason.trimmed().isEmpty()) {
        return m_failure.reason;
    }
    return ui_copy::zeltoUiCopy(languageCode, QStringLiteral("The file could not be written."));
}

void StorageFailureState::retry() {
    if (m_retrying) {
        return;
    }
    // Set before the action is called, so a retry made from inside the action returns at once.
    // Nothing here clears it.
    m_retrying = true;
    // Calling an empty std::function throws, so a missing action is skipped.
    if (m_retry) {
        m_retry();
    }
}

void StorageFailureState::quit() {
    if (m_quit) {
        m_quit();
    }
}
