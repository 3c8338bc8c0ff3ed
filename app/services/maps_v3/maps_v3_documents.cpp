// The project page's documents, photo links, download rule and photo grid.
#include "services/maps_v3/maps_v3_documents.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "utils/maps_media.h"

#include <boost/json.hpp>

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace maps_v3_documents {
namespace {

using maps_v3_models::resolveMapsV3Media;
using maps_v3_project_presentation::mapsV3DisplayText;

// Turns a project's raw JSON into its list of documents and photo links, and holds the rules for
// their names, download addresses and grid tiles. mapsV3Documents() passes array elements and the
// brochure to one DocumentList, which resolves the address, chooses a name and merges repeats by
// address. Elements whose address does not resolve are dropped without an error. Names are built
// with English labels, which shownName() translates for display while filename() works from the
// stored name.
bool present(const boost::json::object& map, std::string_view key) {
    const boost::json::value* value = map.if_contains(key);
    return value != nullptr && !value->is_null();
}

// A storage key rather than a name: 20 or more hexadecimal characters, optionally with ".pdf".
bool isStorageKey(const QString& name) {
    static const QRegularExpression key(QStringLiteral("^[a-f0-9]{20,}(\\.pdf)?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return key.match(name).hasMatch();
}

// The first key with a value decides, even when its text is refused: {"name": "a/b", "title":
// "Plan"} gives none, not "Plan", and the caller falls back to the address.
std::optional<QString> nameOf(const boost::json::object& element) {
    for (const std::string_view key : {"name", "title", "label"}) {
        if (!present(element, key)) {
            continue;
        }
        std::optional<QString> name = mapsV3DisplayText(element.if_contains(key));
        if (name && (name->contains(QLatin1Char('/')) || name->contains(QLatin1Char('\\')) || isStorageKey(*name))) {
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

std::optional<QString> fileNameOf(const QString& uri) {
    static const QRegularExpression hexStart(QStringLiteral("^[a-f0-9]{20,}"), QRegularExpression::CaseInsensitiveOption);
    // The path leaves out any query, and its last part is the candidate: "/media/x/Tower.pdf"
    // gives "Tower.pdf". A part that starts with 20 hexadecimal characters is refused even when
    // other text follows them.
    const QString segment = QUrl(uri).path().section(QLatin1Char('/'), -1);
    if (segment.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && !hexStart.match(segment).hasMatch()) {
        return segment;
    }
    return std::nullopt;
}

class DocumentList {
public:
    void add(const boost::json::value& element, const QString& defaultKind, std::size_t position,
             const QString& projectName) {
        boost::json::object map;
        if (element.is_object()) {
            map = element.get_object();
        } else {
            // A bare value is wrapped as if it had been written {"path": value}, so both forms
            // share the lookups below.
            map["path"] = element;
        }
        std::optional<QString> uri;
        // Only the first key holding a value is tried. If it does not resolve, the later keys are
        // not consulted and the element is dropped.
        for (const std::string_view key : {"path", "url", "downloadUrl", "file"}) {
            if (present(map, key)) {
                uri = resolveMapsV3Media(map.if_contains(key));
                break;
            }
        }
        if (!uri) {
            return;
        }
        MapsV3Document document;
        document.uri = *uri;
        document.kind = mapsV3DisplayText(map.if_contains("type")).value_or(defaultKind);
        document.name = nameOf(map).value_or(fileNameOf(*uri).value_or(QString()));
        if (document.name.isEmpty()) {
            // The position counts from 0 within the source array, so the second floor plan becomes
            // "Marina Heights · Floor plan 2". A brochure gets no number.
            document.name = projectName + QStringLiteral(" · ") + kindLabel(document.kind);
            if (!document.isBrochure()) {
                document.name += QLatin1Char(' ') + QString::number(position + 1);
            }
        }
        // A repeated address keeps its first entry and place in the list; a brochure replaces an
        // entry of another kind, but in that same place.
        if (MapsV3Document* existing = find(document.uri)) {
            if (document.isBrochure() && !existing->isBrochure()) {
                *existing = std::move(document);
            }
            return;
        }
        m_documents.push_back(std::move(document));
    }

    // The pointer refers into the vector, so it must not be kept across an add(), which may move
    // the elements.
    [[nodiscard]] MapsV3Document* find(const QString& uri) {
        const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                        [&](const MapsV3Document& document) { return document.uri == uri; });
        return found == m_documents.end() ? nullptr : &*found;
    }

    // Moves the documents out, so the list is not to be used afterwards.
    std::vector<MapsV3Document> take() { return std::move(m_documents); }

private:
    std::vector<MapsV3Document> m_documents;
};

// Walks the value recursively. `links` keeps the order of first appearance while `seen` answers
// the duplicate test without searching the list; numbers, booleans and null add nothing.
void collectLinks(const boost::json::value& value, QStringList& links, QSet<QString>& seen) {
    if (value.is_string()) {
        if (std::optional<QString> link = resolveMapsV3Media(&value); link && !seen.contains(*link)) {
            seen.insert(*link);
            links.append(*link);
        }
    } else if (value.is_object()) {
        for (const auto& entry : value.get_object()) {
            collectLinks(entry.value(), links, seen);
        }
    } else if (value.is_array()) {
        for (const boost::json::value& element : value.get_array()) {
            collectLinks(element, links, seen);
        }
    }
}

}  // namespace

std::vector<MapsV3Document> mapsV3Documents(const boost::json::object& json, const QString& projectName) {
    DocumentList list;
    const std::pair<std::string_view, const char*> sources[] = {{"documents", MapsV3Document::kDocument},
                                                                {"floorPlans", MapsV3Document::kFloorPlan}};
    for (const auto& [key, kind] : sources) {
        if (const boost::json::value* value = json.if_contains(key); value && value->is_array()) {
            std::size_t position = 0;
            for (const boost::json::value& element : value->get_array()) {
                // The position advances for skipped elements too, so generated numbers follow the
                // array: if the first of two unnamed plans has no usable address, the other is
                // still number 2.
                list.add(element, QString::fromLatin1(kind), position++, projectName);
            }
        }
    }
    // The brochure comes after both arrays so that an address already listed there is found and
    // only its kind changes; its name and place stay.
    if (present(json, "brochure")) {
        const boost::json::value& brochure = json.at("brochure");
        const boost::json::value* address = &brochure;
        if (brochure.is_object()) {
            const boost::json::object& map = brochure.get_object();
            address = present(map, "path") ? map.if_contains("path") : map.if_contains("url");
        }
        const std::optional<QString> uri = resolveMapsV3Media(address);
        if (MapsV3Document* existing = uri ? list.find(*uri) : nullptr) {
            existing->kind = QString::fromLatin1(MapsV3Document::kBrochure);
        } else {
            // An address that did not resolve above also comes here. add() does its own lookup
            // over more keys, then compares addresses again before appending.
            list.add(brochure, QString::fromLatin1(MapsV3Document::kBrochure), 0, projectName);
        }
    }
    return list.take();
}

QStringList publicMediaLinks(const boost::json::value& value) {
    QStringList links;
    QSet<QString> seen;
    collectLinks(value, links, seen);
    return links;
}

QStringList photoLinks(const boost::json::object& media) {
    boost::json::object sources;
    // The object keeps insertion order, so copying the cover first puts its link ahead of the
    // photos; a photo with the same address is then left out as a repeat.
    for (const std::string_view key : {"cover", "photos"}) {
        if (const boost::json::value* value = media.if_contains(key)) {
            sources[key] = *value;
        }
    }
    return publicMediaLinks(sources);
}

QString kindLabel(const QString& kind) {
    if (kind == QLatin1String(MapsV3Document::kBrochure)) {
        return QStringLiteral("Brochure");
    }
    if (kind == QLatin1String(MapsV3Document::kFloorPlan)) {
        return QStringLiteral("Floor plan");
    }
    return QStringLiteral("Document");
}

QString shownName(const MapsV3Document& document) {
    QString name = document.name;
    const QString language = app_language::currentCode();
    for (const char* label : {"Brochure", "Floor plan", "Document"}) {
        const QString generated = QStringLiteral(" · ") + QLatin1String(label);
        // Only the first occurrence of each label is replaced, and only with its " · " in front,
        // so the plain word "Document" elsewhere in a name is left alone.
        if (const qsizetype at = name.indexOf(generated); at >= 0) {
            name.replace(at, generated.size(),
                         QStringLiteral(" · ") + ui_copy::zeltoUiCopy(language, QLatin1String(label)));
        }
    }
    return name;
}

std::optional<QString> downloadUri(const QString& address) {
    static const QRegularExpression mediaPath(
        QStringLiteral("^/media/[A-Za-z0-9_-]+(?:/[A-Za-z0-9_-]+)*(?:\\.pdf)?$"));
    const std::optional<QString> resolved = maps_media::resolve(address, maps_media::publicMapsHost());
    if (!resolved) {
        return std::nullopt;
    }
    // The encoded path keeps its percent signs, which the pattern does not accept. Decoding first
    // would turn an escaped character into an ordinary one before the test.
    const QString path = QUrl(*resolved).path(QUrl::FullyEncoded);
    const QStringList segments = path.split(QLatin1Char('/'));
    if (!mediaPath.match(path).hasMatch() || segments.contains(QLatin1String(".")) ||
        segments.contains(QLatin1String(".."))) {
        return std::nullopt;
    }
    return address;
}

PhotoGrid photoGrid(double windowWidth) {
    // The 42 comes off after clamping, so the width lies between -42 and 1078. At 1120 or wider
    // there are 4 columns of (1078 - 30) / 4 = 262, each 188.64 high.
    const double width = std::clamp(windowWidth, 0.0, 1120.0) - 42;
    PhotoGrid grid;
    grid.columns = width > 850 ? 4 : width > 560 ? 3 : width > 300 ? 2 : 1;
    // A very narrow window leaves a negative width, and the lower limit turns that into a tile of
    // 0.
    grid.tileWidth = std::max(0.0, (width - 10.0 * (grid.columns - 1)) / grid.columns);
    grid.tileHeight = grid.tileWidth * 0.72;
    return grid;
}

}  // namespace maps_v3_documents

QString MapsV3Document::filename() const {
    QString text = name;
    for (QChar& c : text) {
        // Replacing before trimming means a tab at either end becomes "_" and stays, while plain
        // spaces there are removed. A name made only of "/" becomes "_" and does not reach the
        // fallback below.
        if (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    text = text.trimmed();
    if (text.isEmpty()) {
        text = QStringLiteral("ZELTO document");
    }
    if (!text.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        text += QStringLiteral(".pdf");
    }
    return text;
}
