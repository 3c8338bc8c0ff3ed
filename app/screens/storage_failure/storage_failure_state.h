// What the storage-failure screen shows and does: the preference file that could not be written, why,
// and the two ways on ("Try again" runs start-up again, "Quit" ends the program).
#pragma once

#include <QString>

#include <functional>

// The preference file could not be written, so start-up cannot go on.
struct StorageFailure {
    QString filePath;  // where the preferences live
    QString reason;    // the store's own words for the failed write
};

class StorageFailureState {
public:
    using Action = std::function<void()>;

    StorageFailureState(StorageFailure failure, Action retry, Action quit);

    [[nodiscard]] const StorageFailure& failure() const { return m_failure; }

    // The texts in `languageCode` ("en" or "ar"); the path and the reason are shown as they are.
    [[nodiscard]] static QString title(const QString& languageCode);
    [[nodiscard]] static QString explanation(const QString& languageCode);
    [[nodiscard]] static QString fileLabel(const QString& languageCode);
    [[nodiscard]] static QString reasonLabel(const QString& languageCode);
    [[nodiscard]] static QString retryLabel(const QString& languageCode);
    [[nodiscard]] static QString quitLabel(const QString& languageCode);
    // The reason, or a general one when the store gave none.
    [[nodiscard]] QString reasonText(const QString& languageCode) const;

    // "Try again": once per shown screen (a second press while start-up runs again does nothing).
    void retry();
    void quit();
    [[nodiscard]] bool retrying() const { return m_retrying; }

private:
    StorageFailure m_failure;
    Action m_retry;
    Action m_quit;
    bool m_retrying = false;
};
