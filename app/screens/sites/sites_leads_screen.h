// The website leads inbox: one site's or every site's enquiries page by page on the kit's virtual list,
// the status chips, the search, "Load more", and a lead's sheet with Call, WhatsApp and Email.
#pragma once

#include "kivo/pages/paged_cards.h"
#include "platform/subscription.h"
#include "screens/sites/sites_leads_state.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class ZeltoLiquidButton;
class QStackedWidget;
class QVBoxLayout;
class VirtualList;

class SitesLeadsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SitesLeadsScreen(std::optional<std::int64_t> siteId, QWidget* parent = nullptr);
    ~SitesLeadsScreen() override;

    [[nodiscard]] SitesLeadsState& state() { return m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    // How many lead cards were made so far (a page that arrives makes only its own leads' cards).
    [[nodiscard]] std::uint64_t cardsMade() const { return m_cards.made(); }
    // Opens the lead's sheet (a new lead is marked read); the sheet's widget.
    QWidget* openLead(const ZeltoSiteLead& lead);

private:
    void render();
    void leadAction(const QString& key, const QString& action);

    SitesLeadsState m_state;
    QWidget* m_chips = nullptr;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_messageFace = nullptr;
    QVBoxLayout* m_messageColumn = nullptr;
    QWidget* m_rowsFace = nullptr;
    VirtualList* m_list = nullptr;
    // The cards of the leads by their place in the list.
    PagedCards m_cards;
    // How many leads of the epoch m_takenEpoch the list holds (none: the list is filled anew).
    std::optional<std::size_t> m_taken;
    std::uint64_t m_takenEpoch = 0;
    ZeltoLiquidButton* m_more = nullptr;
    int m_messageShown = -1;
    platform::Subscription m_changes;
};
