// The working list of one kind of the agent's listings (standard or pocket): search, filter chips and
// sort over cards in one to three columns (a virtual list), the skeleton, the error panel with "RETRY",
// the empty state, "New Listing" and the busy overlay. Each card runs its next step: pay, add images,
// edit and resubmit, submit, or the details.
#pragma once

#include "platform/subscription.h"
#include "screens/listings/listings_list_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <memory>

class QScrollArea;
class VirtualList;
class ZeltoListingBody;
class ZeltoListingBusyOverlay;
class ZeltoListingFilterBar;
class ZeltoListingSortButton;
class ZeltoOverlaySearchField;

class ZeltoListingsListScreen final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingsListScreen(std::shared_ptr<ZeltoListingApi> api, const QString& listingType,
                            std::vector<ZeltoListingItem> initialItems, QWidget* parent = nullptr);
    ~ZeltoListingsListScreen() override;

    [[nodiscard]] ZeltoListingsListState& state() { return *m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] int columns() const;

    // A card's next step, as its primary button runs it.
    void runPrimaryAction(qint64 id);
    void openDetail(qint64 id);
    void openCreate(std::optional<ZeltoListingItem> initial);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void refit();
    void placeFab();
    QCoro::Task<void> primaryAction(qint64 id);
    QCoro::Task<void> uploadImages(qint64 id);
    QCoro::Task<void> detail(qint64 id);
    QCoro::Task<void> create(std::optional<ZeltoListingItem> initial);
    void reload(bool skeleton);

    std::unique_ptr<ZeltoListingsListState> m_state;
    platform::Subscription m_subscription;
    ZeltoListingBody* m_body = nullptr;
    QScrollArea* m_listPage = nullptr;
    class ZeltoLiquidButton* m_fab = nullptr;
    QWidget* m_emptyHolder = nullptr;
    ZeltoOverlaySearchField* m_search = nullptr;
    ZeltoListingFilterBar* m_filters = nullptr;
    ZeltoListingSortButton* m_sort = nullptr;
    VirtualList* m_list = nullptr;
    ZeltoListingBusyOverlay* m_overlay = nullptr;
    int m_shownEmpty = -1;
    // The cards made of the held listings, by id: made again only when the listings, the language or the
    // theme change, so a keystroke only picks cards.
    QHash<qint64, std::shared_ptr<const struct VirtualCard>> m_cards;
    quint64 m_cardsVersion = 0;
};
