// The pages the map host shows that other features build: the second- and third-generation maps,
// installed by their own features. Until a builder is installed the host shows the honest "not
// available in this version yet" page in its place.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class ZeltoModuleGateService;

// What the host passes through to the page of the chosen generation.
struct MapPageOptions {
    bool showBackButton = false;
    // Space to keep free at the bottom; 0 lets the page use its own default.
    double bottomPadding = 0;
    // What the back button does; none: the navigator pops when it can.
    std::function<void()> onBack;
    // The classic and v2 pages may show a back button on narrow windows.
    bool allowBackButton = false;
    // The v3 page only: the developer preselected in its filters, the project opened after its first frame.
    std::optional<QString> initialDeveloper;
    std::optional<QString> initialProjectId;
};

namespace maps_pages {

using MapPageBuilder = std::function<QWidget*(const MapPageOptions& options, QWidget* parent)>;

void setV2Builder(MapPageBuilder builder);
void setV3Builder(MapPageBuilder builder);

[[nodiscard]] const MapPageBuilder& v2Builder();
[[nodiscard]] const MapPageBuilder& v3Builder();

// The honest page of a page not part of this version: `message` centred, in the current language.
[[nodiscard]] QWidget* unavailablePage(const QString& message, QWidget* parent);

// Starts the gate service (cached controls at once, a refresh behind) without waiting for it.
void startModuleControls(ZeltoModuleGateService& gates);

void resetForTests();

}  // namespace maps_pages
