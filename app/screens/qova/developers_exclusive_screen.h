// The exclusive module's landing page: one column of part cards (the curated picks, the developer
// network as the network's public configuration says, the exclusive inventory and the offers).
#pragma once

#include <functional>

#include "networks/exclusive/exclusive_catalog_repository.h"
#include "networks/qova/public_qova_network.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class KivoTextButton;

class DevelopersExclusiveScreen final : public QWidget {
    Q_OBJECT
public:
    // What the network card shows for the configuration's answer.
    enum class NetworkCard { pending, retry, none, official, legacy };
    [[nodiscard]] static NetworkCard networkCardFor(const std::optional<PublicQovaChoices>& choices, bool failed);

    // Outside a workspace section root the header also carries the notifications button (with the
    // count of the signed-in account) and the profile button; at a section root the title alone.
    explicit DevelopersExclusiveScreen(QWidget* parent = nullptr, bool sectionRoot = false);

    // What the header's two buttons open (the workspace installs them; without them no buttons).
    struct HeaderOpeners {
        std::function<void(QWidget* from)> notifications;
        std::function<void(QWidget* from)> profile;
    };
    static void setHeaderOpeners(HeaderOpeners openers);

    [[nodiscard]] NetworkCard networkCard() const { return m_card; }
    // True until the resource-API settings have been read (only the header and the indicator show).
    [[nodiscard]] bool settingsLoading() const { return m_settingsLoading; }
    // Asks the shared client for the configuration again (the retry button, a reload).
    void reloadNetwork();
    // Reads the catalogue's sections again, and with them the network's configuration.
    void loadCatalog();

    // A catalogue card's lock: none when its section is on; "Loading" while the sections load; else
    // "Unavailable" (in the current language).
    [[nodiscard]] static std::optional<QString> catalogueLock(const std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection>& sections,
                                                               ExclusiveCatalogCategory category, bool loading);

private:
    static QCoro::Task<void> askChoices(QPointer<DevelopersExclusiveScreen> self, quint64 generation);
    static QCoro::Task<void> askSections(QPointer<DevelopersExclusiveScreen> self, quint64 generation,
                                         std::shared_ptr<ExclusiveCatalogRepository> catalog);
    static QCoro::Task<void> openCatalog(QPointer<DevelopersExclusiveScreen> self, ExclusiveCatalogCategory category);
    void renderNetwork();
    void renderCatalog();

    std::shared_ptr<ExclusiveCatalogRepository> m_catalog = std::make_shared<ExclusiveCatalogRepository>();
    std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection> m_sections;
    bool m_catalogLoading = true;
    bool m_catalogFailed = false;
    quint64 m_catalogGeneration = 0;
    bool m_settingsLoading = true;
    QWidget* m_settingsIndicator = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_networkHolder = nullptr;
    QVBoxLayout* m_catalogSlot = nullptr;
    QVBoxLayout* m_networkSlot = nullptr;
    NetworkCard m_card = NetworkCard::pending;
    quint64 m_generation = 0;
};
