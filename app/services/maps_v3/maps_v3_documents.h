// The project page's official media: the PDF documents named by the project record and its media answer
// (brochures, floor plans, other documents) with their shown names and file names, the photo links, the
// rule that decides which documents may be downloaded, and the photo grid's tiles.
#pragma once

#include <boost/json/fwd.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct MapsV3Document {
    static constexpr char kBrochure[] = "brochure";
    static constexpr char kFloorPlan[] = "floor_plan";
    static constexpr char kDocument[] = "document";

    QString uri;   // the resolved public media address
    QString name;  // shown to the agent and the base of the file name
    QString kind;  // "brochure", "floor_plan", "document" or the record's own type

    [[nodiscard]] bool isBrochure() const { return kind == QLatin1String(kBrochure); }
    // The name with the characters no file system takes (< > : " / \ | ? * and controls) as "_", trimmed;
    // "ZELTO document" when nothing is left; ".pdf" added unless it ends so in any case.
    [[nodiscard]] QString filename() const;
    bool operator==(const MapsV3Document&) const = default;
};

namespace maps_v3_documents {

inline constexpr char kInvalidDocument[] = "Invalid public document.";

// The documents of `json` (the project's raw record with the media answer's keys laid over it): its
// "documents", then its "floorPlans", then its "brochure", each address once in the order of first
// appearance. Unnamed documents are named after the project ("Marina Heights · Floor plan 2").
[[nodiscard]] std::vector<MapsV3Document> mapsV3Documents(const boost::json::object& json, const QString& projectName);

// Every text anywhere in `value` (depth first, in order) that is a public media address, each once.
[[nodiscard]] QStringList publicMediaLinks(const boost::json::value& value);
// The photos of a media answer: the links of its "cover", then of its "photos".
[[nodiscard]] QStringList photoLinks(const boost::json::object& media);

// The English label of a kind: "Brochure", "Floor plan" or "Document".
[[nodiscard]] QString kindLabel(const QString& kind);
// The name with the generated " · Brochure", " · Floor plan" and " · Document" in the current language.
[[nodiscard]] QString shownName(const MapsV3Document& document);

// `address` unchanged when it may be downloaded: a public media address whose path is "/media/" and
// segments of letters, digits, "_" and "-", optionally ending in ".pdf"; none otherwise.
[[nodiscard]] std::optional<QString> downloadUri(const QString& address);

// The photo grid in a window `windowWidth` wide: W = the width within 0..1120 less 42; 4 columns above
// 850, 3 above 560, 2 above 300, else 1; tiles 10 px apart, 0.72 as high as wide.
struct PhotoGrid {
    int columns = 1;
    double tileWidth = 0;
    double tileHeight = 0;
};
[[nodiscard]] PhotoGrid photoGrid(double windowWidth);

}  // namespace maps_v3_documents
