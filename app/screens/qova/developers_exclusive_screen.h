// The exclusive module's landing page: one column of part cards (the curated picks, the developer
// network as the network's public configuration says, the exclusive inventory and the offers).
#pragma once

#include "networks/qova/public_qova_network.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

class DevelopersExclusiveScreen final : public QWidget {
    Q_OBJECT
public:
    // What the network card shows for the configuration's answer.
    enum class NetworkCard { pending, retry, none, official, legacy };
    [[nodiscard]] static NetworkCard networkCardFor(const std::optional<PublicQovaChoices>& choices, bool failed);

    explicit DevelopersExclusiveScreen(QWidget* parent = nullptr);

    [[nodiscard]] NetworkCard networkCard() const { return m_card; }
    // Asks the shared client for the configuration again (the retry button, a reload).
    void reloadNetwork();

private:
    static QCoro::Task<void> askChoices(QPointer<DevelopersExclusiveScreen> self, quint64 generation);
    void renderNetwork();

    QVBoxLayout* m_networkSlot = nullptr;
    NetworkCard m_card = NetworkCard::pending;
    quint64 m_generation = 0;
};
