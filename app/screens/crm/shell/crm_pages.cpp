// The CRM's page table and the builders features install into it.
#include "screens/crm/shell/crm_pages.h"

#include "screens/workspace/feature_unavailable_page.h"
#include "ui/presentation/design_context.h"

#include <array>

namespace crm_pages {
namespace {

// Keeps one table of page builders for the whole process and pairs it with a fixed table of titles
// and icons. setBuilder() fills a slot, and build() calls it or falls back to a notice page.
// Indexes are checked before either table is read, so a bad index gives an empty text or the
// notice.
std::array<Builder, kCount>& builders() {
    static std::array<Builder, kCount> holder;
    return holder;
}

struct PageInfo {
    const char* title;
    const char* icon;
};

// The position is the page index, so the order must match the Index enum.
constexpr std::array<PageInfo, kCount> kPages{{
    {"Zelto CRM", "space_dashboard"},
    {"Leads", "person_search"},
    {"Deals", "view_kanban"},
    {"Projects", "apartment"},
    {"Developers", "business"},
    {"Clients", "groups"},
    {"Tasks", "task_alt"},
    {"Activity", "timeline"},
    {"Google Sheets", "table_chart"},
}};

bool inRange(int index) {
    return index >= 0 && index < kCount;
}

}  // namespace

void setBuilder(int index, Builder builder) {
    if (inRange(index)) {
        builders()[static_cast<std::size_t>(index)] = std::move(builder);
    }
}

bool hasBuilder(int index) {
    return inRange(index) && static_cast<bool>(builders()[static_cast<std::size_t>(index)]);
}

QString title(int index) {
    return inRange(index) ? QString::fromUtf8(kPages[static_cast<std::size_t>(index)].title) : QString();
}

QString icon(int index) {
    return inRange(index) ? QString::fromUtf8(kPages[static_cast<std::size_t>(index)].icon) : QString();
}

QWidget* build(int index, AppState& state, QWidget* parent) {
    if (hasBuilder(index)) {
        // Works on a copy, so replacing the slot during the call cannot destroy the running
        // function.
        const Builder builder = builders()[static_cast<std::size_t>(index)];
        // A builder that returns null also leads to the notice.
        if (QWidget* page = builder(state, parent)) {
            return page;
        }
    }
    return new FeatureUnavailablePage(design::context().copy(title(index)), parent);
}

}  // namespace crm_pages
