// What the project explorer needs of the project files and the developer network, as plain values:
// masked files (`MaskedFileItem`: shown by their titles, fetched behind the scenes) and the
// developer-network bundle's summary. The feature that downloads files and reads the developer network fills them in; the
// explorer only shows the counts, picks the primary brochure and hands files back to that feature.
#pragma once

#include "services/maps/explorer_documents.h"

#include <QList>
#include <QString>

#include <memory>

namespace project_files {

// The developer network's answer for one project: how many managers, brochures and documents it
// holds, and the bundle itself for the developer-network tab (opaque here).
struct NetworkBundle {
    int managers = 0;
    int brochures = 0;
    int documents = 0;
    std::shared_ptr<const void> data;
};

// The explorer's primary brochure: the first file whose title holds "brochure" in any letter case, else
// the first PDF, else the first file; none without files.
[[nodiscard]] const MaskedFileItem* primaryBrochure(const QList<MaskedFileItem>& files);

}  // namespace project_files
