// The market-intelligence map page and its entry gate. The page owns the workspace controller for as
// long as it is open and decides, for every reader below it, whether intelligence data may still be
// read (`canRead`): not once the page closed, the module control "workspace.intelligenceMap" is set to
// anything but "enabled", the entry right fails or the signed-in account is another one than the one
// the page opened for. Once that answer is no, the page shows its access-changed screen, the controller
// drops its private records, and it never shows intelligence data again until it is opened anew.
#pragma once

#include "screens/intelligence_map/intelligence_workspace.h"
#include "services/intelligence/intelligence_v3_access_gate.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class IntelligenceV3Controller;
class QStackedLayout;

namespace reactive {
class Reaction;
}

struct IntelligenceMapV3PageInputs {
    // In a narrow window, show the back control even when the route cannot pop.
    bool forceCompactBack = true;
    // Space kept free at the bottom (room for a shell's own bottom bar).
    double bottomInset = 0.0;
    // What the back control and Escape do instead of popping the route.
    std::function<void()> onBack;
    // A back control may be shown at all (only in narrow windows).
    bool allowCompactBack = true;
};

// What the page reads of the session and the module controls (the live ones when empty; tests give
// their own, reading observables so that a change reaches the page), and how it makes its controller.
struct IntelligenceMapV3PageServices {
    IntelligenceV3PageAccess::Facts access;
    std::function<std::unique_ptr<IntelligenceV3Controller>(const QString& identity)> makeController;
};

class IntelligenceMapV3Page final : public QWidget {
    Q_OBJECT
public:
    static constexpr QLatin1String kModuleKey{"workspace.intelligenceMap"};
    // Below this window width a back control may show.
    static constexpr int kCompactWidth = 1100;

    explicit IntelligenceMapV3Page(IntelligenceMapV3PageInputs inputs, IntelligenceMapV3PageServices services = {},
                                   QWidget* parent = nullptr);
    ~IntelligenceMapV3Page() override;

    // The read right handed to the workspace and every sheet.
    [[nodiscard]] bool canRead() const { return m_access.canRead(); }
    [[nodiscard]] bool revoked() const { return m_access.revoked(); }
    [[nodiscard]] IntelligenceV3Controller* controller() const { return m_controller.get(); }
    // Null while the access-changed screen shows.
    [[nodiscard]] IntelligenceV3Workspace* workspace() const { return m_workspace; }
    [[nodiscard]] bool showsAccessChanged() const { return m_accessChanged != nullptr; }
    // Whether the header shows a back control for a window this wide.
    [[nodiscard]] bool showBackAt(int windowWidth) const;

    // The page's route name when pushed by IntelligenceV3Access::open.
    static constexpr QLatin1String kRouteName{"/intelligence-map-v3"};

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void recheck();
    void rebuild();

    IntelligenceMapV3PageInputs m_inputs;
    IntelligenceMapV3PageServices m_services;
    IntelligenceV3PageAccess m_access;
    std::unique_ptr<IntelligenceV3Controller> m_controller;
    std::shared_ptr<reactive::Reaction> m_accessReaction;
    std::shared_ptr<reactive::Reaction> m_moduleReaction;
    QStackedLayout* m_stack;
    QPointer<IntelligenceV3Workspace> m_workspace;
    QPointer<QWidget> m_accessChanged;
};

namespace intelligence_map_page {

// Opens the page as a route of its own over `context`'s navigator (IntelligenceV3Access::open with the
// live module gate and navigation): one at a time, for the account that asked only.
QCoro::Task<void> open(QPointer<QWidget> context);

}  // namespace intelligence_map_page
