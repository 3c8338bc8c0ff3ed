// The deals list page: the signed-in user's deal cases as a grid of cards under the filter bar, loaded
// 25 at a time as the user scrolls. Lays out by its own width; as a workspace section it drops its own
// header.
#pragma once

#include "platform/subscription.h"
#include "screens/deals_list/booking_fragment_state.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;
class BookingItemComponent;
class DealsFilterBar;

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
    [[nodiscard]] QScrollArea* scroller() const { return m_scroller; }
    [[nodiscard]] DealsFilterBar* filterBar() const { return m_filterBar; }
    [[nodiscard]] QList<BookingItemComponent*> cards() const { return m_cards; }
    [[nodiscard]] int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildContent();
    void fitContent();
    void rebuildFilterBar();
    void placeCards();
    QWidget* buildHeader();
    QWidget* buildNotice(bool failure);

    std::unique_ptr<BookingFragmentState> m_state;
    platform::Subscription m_subscription;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_filterHolder = nullptr;
    DealsFilterBar* m_filterBar = nullptr;
    QString m_filterSignature;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    QWidget* m_notice = nullptr;
    QList<BookingItemComponent*> m_cards;
    int m_columns = 0;
    bool m_fitting = false;
};
