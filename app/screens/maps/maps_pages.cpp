// The installed pages of the maps shell and host.
#include "screens/maps/maps_pages.h"

#include "kivo/pages/page_states.h"
#include "services/module_controls/module_gate_service.h"
#include "ui/presentation/design_context.h"

#include <QVBoxLayout>

namespace maps_pages {
namespace {

// Holds the two installed page builders in one function-local static, which the setters fill, the
// getters expose by reference and resetForTests empties; beside that it makes a centred notice
// page and starts the gate service's loading.
struct Builders {
    MapPageBuilder v2;
    MapPageBuilder v3;
};

Builders& builders() {
    static Builders instance;
    return instance;
}

}  // namespace

void setV2Builder(MapPageBuilder builder) {
    builders().v2 = std::move(builder);
}
void setV3Builder(MapPageBuilder builder) {
    builders().v3 = std::move(builder);
}
// Empty until a builder is installed; calling an empty std::function throws, so test it first.
const MapPageBuilder& v2Builder() {
    return builders().v2;
}
const MapPageBuilder& v3Builder() {
    return builders().v3;
}

QWidget* unavailablePage(const QString& message, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    const QString text = design::context().copy(message);
    auto* notice = new EmptyState(text, QString(), QStringLiteral("map_outlined"), {}, {}, page);
    notice->setAccessibleName(text);
    layout->addWidget(notice, 0, Qt::AlignCenter);
    return page;
}

// The pointer is held across the suspension, so the gate service has to outlive the load.
QCoro::Task<void> loadModuleControls(ZeltoModuleGateService* gates) {
    QCoro::Task<void> loading = gates->ensureLoaded();
    co_await std::move(loading);
}

void startModuleControls(ZeltoModuleGateService& gates) {
    // The task keeps itself alive until it ends.
    [[maybe_unused]] auto runner = loadModuleControls(&gates);
}

void resetForTests() {
    builders() = Builders{};
}

}  // namespace maps_pages
