// The one entry through which the workspace opens "the map": the page of the generation the module
// controls choose (classic, v2, v3) or the notice that maps are off, rebuilt whenever the controls
// change. A change of generation disposes the old page and builds the new one.
#pragma once

#include "screens/maps/maps_pages.h"
#include "services/maps/map_experience_resolver.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ZeltoModuleGateService;

// "Maps are currently unavailable." with "Launches and Intelligence remain available." below, and a
// back button ("Back") only when an action is given.
class MapsUnavailable final : public QWidget {
    Q_OBJECT
public:
    explicit MapsUnavailable(std::function<void()> onBack = {}, QWidget* parent = nullptr);
};

class MapExperienceHost final : public QWidget {
    Q_OBJECT
public:
    // `gates`: the module gate service to ask (the process-wide one when none).
    explicit MapExperienceHost(MapPageOptions options, QWidget* parent = nullptr,
                               ZeltoModuleGateService* gates = nullptr);

    // The mode the shown page belongs to, and the page itself ("maps-classic", "maps-v2", "maps-v3"
    // or the notice).
    [[nodiscard]] std::optional<MapExperienceMode> mode() const { return m_mode; }
    [[nodiscard]] QWidget* page() const { return m_page; }
    // Resolves the mode again; a different one replaces the page.
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QWidget* build(MapExperienceMode mode);

    MapPageOptions m_options;
    ZeltoModuleGateService* m_gates;
    std::optional<MapExperienceMode> m_mode;
    QPointer<QWidget> m_page;
};
