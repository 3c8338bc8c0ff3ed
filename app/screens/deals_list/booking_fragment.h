// The deals list page: the signed-in user's deal cases as cards in one to three columns (a virtual
// list: only the cards in view are laid out and painted) under the filter bar, loaded 25 at a time as
// the user scrolls. Lays out by its own width; as a workspace section it drops its own header.
#pragma once

#include "kivo/pages/paged_cards.h"
#include "platform/subscription.h"
#include "screens/deals_list/booking_fragment_state.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QVBoxLayout;
class DealsFilterBar;
class VirtualList;

// Where the page and its cards lead. The application fills them; an empty one shows that the page is
// not available in this version yet.
struct DealsListOpeners {
    // The deal case screen for an id; the list reloads when it announces a change.
    std::function<void(QWidget* from, qint64 bookingId)> openDealCase;
    // The profile page (as a pushed page).
    std::function<void(QWidget* from)> openProfile;
    // The notifications page; empty: the notifications page of this folder's neighbour opens.
    std::function<void(QWidget* from)> openNotifications;
};
void setDealsListOpeners(DealsListOpeners openers);
[[nodiscard]] const DealsListOpeners& dealsListOpeners();

class BookingFragment final : public QWidget {
    Q_OBJECT
public:
    // `sectionRoot`: hosted as a workspace section (no own header or background, scale 1).
    explicit BookingFragment(QWidget* parent = nullptr, bool sectionRoot = true);
    ~BookingFragment() override;

    [[nodiscard]] BookingFragmentState& state() { return *m_state; }
    // The list of cards; it scrolls (and asks for the next page) itself.
    [[nodiscard]] QAbstractScrollArea* scroller() const;
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] DealsFilterBar* filterBar() const { return m_filterBar; }
    // The deal ids of the cards, in their order.
    [[nodiscard]] std::vector<qint64> shownIds() const;
    [[nodiscard]] int columns() const;
    // How many cards the page made so far: a page that arrives makes only its own.
    [[nodiscard]] std::uint64_t cardsMade() const { return m_cards.made(); }
    // Opens the deal case of a card as a tap on it does.
    void openDeal(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    // Pixels of the list left below its view.
    [[nodiscard]] double extentBelow() const;
    void rebuildContent();
    void rebuildFilterBar();
    QWidget* buildHeader();
    QWidget* buildNotice(bool failure);

    std::unique_ptr<BookingFragmentState> m_state;
    platform::Subscription m_subscription;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_filterHolder = nullptr;
    DealsFilterBar* m_filterBar = nullptr;
    QString m_filterSignature;
    QString m_filterChoices;
    QWidget* m_notice = nullptr;
    VirtualList* m_list = nullptr;
    PagedCards m_cards;
    // Whether the developer catalogue was asked for the logos of cards that send none of their own.
    bool m_logosAsked = false;
};
