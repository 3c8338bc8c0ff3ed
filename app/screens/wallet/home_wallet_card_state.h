// The home page's wallet card: amounts masked until Show, fetched once at the first Show, and the
// visibility written to a preference.
#pragma once

#include "screens/wallet/wallet_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

class HomeWalletCardState final : public QObject {
public:
    struct Collaborators {
        std::function<void(const QString&)> toast;
    };

    // Writes false under `preferenceKey`.
    explicit HomeWalletCardState(QString preferenceKey, Collaborators collaborators = {});

    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] bool fetching() const { return m_fetching; }
    [[nodiscard]] bool fetched() const { return m_fetched; }
    [[nodiscard]] const WalletAmounts& amounts() const { return m_amounts; }
    // The amounts appear only while shown and fetched; otherwise "••••••".
    [[nodiscard]] bool showsAmounts() const { return m_shown && m_fetched; }
    // "Tap to open wallet", "Fetching balance..." or the masked hint (English; through the UI copy).
    [[nodiscard]] QString hint() const;

    // Show or Hide; the first Show fetches.
    QCoro::Task<void> toggle();

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    QCoro::Task<void> fetch();
    void writeVisibility() const;
    void changed();

    QString m_key;
    Collaborators m_collaborators;
    bool m_shown = false;
    bool m_fetching = false;
    bool m_fetched = false;
    WalletAmounts m_amounts;
    std::function<void()> m_onChanged;
};
