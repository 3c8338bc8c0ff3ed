// The eight pages of the project details sheet, each built from the classic record and the loose reader
// as they stand (the sheet builds them again when a load finishes).
#pragma once

#include "models/projects/loose_project.h"
#include "models/projects/project_record.h"

#include <functional>

class QVBoxLayout;
class QWidget;

namespace project_details {

struct TabInputs {
    const projects::Project& project;
    const OrvandMapExtractor& reader;
    QString status;                                        // the header's status text
    std::function<void(projects::LatLng)> launchMaps;      // "Open in Maps"
};

[[nodiscard]] QWidget* overviewTab(const TabInputs& in, QWidget* parent);
[[nodiscard]] QWidget* pricingTab(const TabInputs& in, QWidget* parent);
[[nodiscard]] QWidget* locationTab(const TabInputs& in, QWidget* parent);
[[nodiscard]] QWidget* developerTab(const TabInputs& in, QWidget* parent);
[[nodiscard]] QWidget* unitsTab(const TabInputs& in, QWidget* parent);
[[nodiscard]] QWidget* amenitiesTab(const TabInputs& in, QWidget* parent);
[[nodiscard]] QWidget* mediaTab(const TabInputs& in, QWidget* parent);
[[nodiscard]] QWidget* timelineTab(const TabInputs& in, QWidget* parent);

// A vertically scrolling page of sections on the sheet's background, ending in `bottomSpace` of free
// room (the sheet's content tabs keep 140 so that their last row scrolls clear of its bottom actions).
inline constexpr int kSheetTabBottomSpace = 140;
[[nodiscard]] QWidget* scrollingPage(QWidget* parent, const std::function<void(QWidget* content, QVBoxLayout* column)>& fill,
                                     int bottomSpace = 72);

}  // namespace project_details
