// Where the media hub's actions lead outside this folder. The hub opens its own brand studio itself; the
// media-services shop, the second-generation YEVO dashboard, the AI content studio and the brand brief
// are installed by the wiring when their features exist, and show the honest "not available in this
// version yet" page until then:
//
//   zelto_media_pages::setServicesBuilder([](QWidget* parent) { return new ZeltoMediaPage(parent); });
#pragma once

#include "models/social/yevo_overview.h"
#include "screens/zelto_media/media_hub_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace zelto_media_pages {

using PageBuilder = std::function<QWidget*(QWidget* parent)>;
void setServicesBuilder(PageBuilder builder);
void setYevoDashboardBuilder(PageBuilder builder);
void setAiStudioBuilder(std::function<QWidget*(QWidget* parent, YevoOverviewData overview)> builder);
void setBriefBuilder(std::function<QWidget*(QWidget* parent, YevoBrandProfile profile)> builder);

// The English name the honest page says for a destination without a page ("YEVO", …).
[[nodiscard]] QString unavailableName(media_hub::Destination destination);

// Pushes the destination's page over `from` (the brand studio with the overview's profile) and finishes
// when it has closed.
[[nodiscard]] QCoro::Task<void> open(QWidget* from, media_hub::Destination destination,
                                     std::optional<YevoOverviewData> overview);

// Removes every installed builder.
void resetForTests();

}  // namespace zelto_media_pages
