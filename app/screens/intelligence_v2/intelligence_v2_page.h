// The page of the second-generation intelligence map (IntelligenceMapV2Page): it owns the workspace's
// controller for as long as it is open and answers, for the workspace and every sheet, whether
// intelligence data may still be read (IntelligenceV2PageAccess). Once the right is lost or another
// account signs in it clears the controller's private data and shows its access-changed text for good.
// intelligence_v2_page::open pushes it in the module boundary of "workspace.intelligenceMap", once at a
// time, for the account that asked only (IntelligenceV2Access::open).
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "services/intelligence/intelligence_v2_page_access.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class IntelligenceV2Controller;
class IntelligenceV2Workspace;
class MapTileProvider;
class QStackedLayout;

namespace reactive {
class Reaction;
}

// What the page reads of the session (the live ones when empty; tests give their own, reading
// observables so that a change reaches the page) and how it makes its controller and opens a record.
struct IntelligenceMapV2PageServices {
    IntelligenceV2PageAccess::Facts access;
    std::function<std::unique_ptr<IntelligenceV2Controller>()> makeController;
    // The record's detail sheet over `host`, with the page's controller and read check (none: the detail
    // sheet, openIntelligenceV2DetailSheet).
    std::function<void(const IntelligenceV2EntityPtr& record, IntelligenceV2Controller& controller,
                       std::function<bool()> canRead, QWidget* host)>
        openRecord;
    std::shared_ptr<MapTileProvider> tiles;
};

class IntelligenceMapV2Page final : public QWidget {
    Q_OBJECT
public:
    static constexpr QLatin1String kRouteName{"/intelligence-map-v2"};

    explicit IntelligenceMapV2Page(IntelligenceMapV2PageServices services = {}, QWidget* parent = nullptr);
    ~IntelligenceMapV2Page() override;

    [[nodiscard]] bool canRead() const { return m_access.canRead(); }
    [[nodiscard]] bool revoked() const { return m_access.revoked(); }
    [[nodiscard]] IntelligenceV2Controller* controller() const { return m_controller.get(); }
    // Null while the access-changed text shows.
    [[nodiscard]] IntelligenceV2Workspace* workspace() const;
    [[nodiscard]] bool showsAccessChanged() const { return m_accessChanged != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void recheck();
    void rebuild();
    [[nodiscard]] int windowWidth() const;

    IntelligenceMapV2PageServices m_services;
    IntelligenceV2PageAccess m_access;
    std::unique_ptr<IntelligenceV2Controller> m_controller;
    std::shared_ptr<reactive::Reaction> m_accessReaction;
    QStackedLayout* m_stack;
    QPointer<IntelligenceV2Workspace> m_workspace;
    QPointer<QWidget> m_accessChanged;
};

namespace intelligence_v2_page {

// Opens the page as a route of its own over `context`'s navigator (IntelligenceV2Access::open with the
// live module gate and navigation): one at a time, for the account that asked only.
QCoro::Task<void> open(QPointer<QWidget> context);

}  // namespace intelligence_v2_page
