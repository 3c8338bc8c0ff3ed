// The market-intelligence evidence of an opportunity's subject: the intelligence detail sheet of its
// building or area, with "Explore Intelligence Map" in the bottom bar. Bound to the account that opened
// it: once the account, the feed's access or the intelligence right fails, it shows the access message
// for good. It owns its intelligence controller and disposes of it when it closes.
#pragma once

#include "screens/zero/zero_detail_state.h"

#include <QPointer>
#include <QWidget>

class IntelligenceV3Controller;

namespace zero_intelligence {

// The subject as an intelligence record: the areas layer for an "area", else buildings; its id as "id",
// "rootId" and "canonicalBuildingId", its name as "name" and "officialName", its area as
// "officialAreaName".
[[nodiscard]] std::shared_ptr<const IntelligenceV3Entity> entity(const ZeroOpportunity& opportunity);

}  // namespace zero_intelligence

class ZeroIntelligenceEvidence final : public QWidget {
    Q_OBJECT
public:
    ZeroIntelligenceEvidence(const ZeroOpportunity& opportunity, ZeroScreenHooks hooks, std::optional<QString> owner = {},
                             QWidget* parent = nullptr);
    ~ZeroIntelligenceEvidence() override;

    [[nodiscard]] bool allowed() const { return m_access.allowed(); }
    [[nodiscard]] IntelligenceV3Controller* controller() const;
    [[nodiscard]] QWidget* sheet() const { return m_sheet; }
    // Draws the page again for the access that holds now (the session observer calls it).
    void refresh();
    // "Explore Intelligence Map", while still allowed.
    void explore();

private:
    ZeroOwnedAccess m_access;
    QPointer<IntelligenceV3Controller> m_controller;
    QWidget* m_frame = nullptr;
    QPointer<QWidget> m_sheet;
    std::optional<bool> m_shownAllowed;
};
