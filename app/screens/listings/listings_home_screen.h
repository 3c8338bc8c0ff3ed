// The listings module's entry: loads the agent's listings once (the skeleton meanwhile, the error panel
// with "RETRY" when the first load fails) and shows the dashboard: the standard and the pocket landing
// cards with their counts, each opening the list of its kind; closing a list reloads the counts. Offers
// the "agent_listings" guide on the first visit.
#pragma once

#include "models/listings/listing_records.h"
#include "screens/listings/listing_async.h"
#include "screens/listings/listings_list_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ZeltoListingApi;

// The home's load: the held listings, whether the first load is done, and its failure.
class ZeltoListingsHomeState {
public:
    explicit ZeltoListingsHomeState(std::shared_ptr<ZeltoListingApi> api, PocketIdCheck registryKnows = registryPocketCheck());

    [[nodiscard]] const std::shared_ptr<ZeltoListingApi>& api() const { return m_api; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    // The skeleton stands while a load runs and no listing is held, and until the first load is done.
    [[nodiscard]] bool showsSkeleton() const { return !m_loaded || (m_pending && m_items.empty()); }
    [[nodiscard]] bool failedWithNothing() const { return m_error.has_value() && !m_everLoaded; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::vector<ZeltoListingItem>& items() const { return m_items; }
    [[nodiscard]] std::vector<ZeltoListingItem> standardItems() const { return listingsOfKind(m_items, false, m_registryKnows); }
    [[nodiscard]] std::vector<ZeltoListingItem> pocketItems() const { return listingsOfKind(m_items, true, m_registryKnows); }
    // A load; a failure after an earlier success keeps the held listings. Only the latest load applies.
    QCoro::Task<void> load();

private:
    std::shared_ptr<ZeltoListingApi> m_api;
    PocketIdCheck m_registryKnows;
    std::vector<ZeltoListingItem> m_items;
    std::optional<QString> m_error;
    bool m_loaded = false;
    bool m_everLoaded = false;
    // The latest load is still running.
    bool m_pending = false;
    ListingLoads m_loads;
};

class ZeltoListingsHomeScreen final : public QWidget {
    Q_OBJECT
public:
    // `sectionRoot`: hosted as a workspace section (no back button).
    ZeltoListingsHomeScreen(std::shared_ptr<ZeltoListingApi> api, bool sectionRoot, QWidget* parent = nullptr);
    ~ZeltoListingsHomeScreen() override;

    [[nodiscard]] ZeltoListingsHomeState& state() { return m_state; }
    // Pushes the list of a kind ("standard" or "pocket") and reloads when it closes.
    void openList(const QString& kind);
    void refresh();
    // Whether the two landing cards stand side by side.
    [[nodiscard]] bool cardsSideBySide() const;
    // Each landing card's form, the standard card first: whether it is compact and how many bullet points
    // it shows.
    [[nodiscard]] QList<std::pair<bool, int>> cardForms() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void refit();
    QCoro::Task<void> listAndReload(QString kind);

    ZeltoListingsHomeState m_state;
    bool m_sectionRoot;
    class ZeltoListingBody* m_body = nullptr;
    QWidget* m_dashboard = nullptr;
    class QBoxLayout* m_cards = nullptr;
    class GlobalGlassAppBar* m_bar = nullptr;
    class StatusPill* m_standardCount = nullptr;
    class StatusPill* m_pocketCount = nullptr;
};
