// The second-generation catalogue record and its shared list.
#include "models/maps_v2/catalog_project.h"

#include "models/projects/project_filters.h"

#include <cmath>

std::optional<double> catalogPricePerSqft(const projects::Project& project) {
    if (project.pricePerSqft) {
        return project.pricePerSqft;
    }
    if (project.minPrice && project.minArea && *project.minArea > 0) {
        return *project.minPrice / *project.minArea;
    }
    return std::nullopt;
}

std::optional<dart::DartDateTime> HandoverDates::read(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const auto found = m_read.constFind(*text);
    if (found != m_read.cend()) {
        return *found;
    }
    std::optional<dart::DartDateTime> date = projects::ProjectFilters::parseProjectDate(text);
    m_read.insert(*text, date);
    return date;
}

// Latin texts (all of the catalogue's keys but a few) are lowered here without the Unicode tables.
QString catalogLowered(const QString& text) {
    qsizetype firstUpper = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x80) {
            return text.toLower();
        }
        if (firstUpper < 0 && unit >= u'A' && unit <= u'Z') {
            firstUpper = i;
        }
    }
    if (firstUpper < 0) {
        return text;
    }
    QString lowered = text;
    QChar* units = lowered.data();
    for (qsizetype i = firstUpper; i < lowered.size(); ++i) {
        const char16_t unit = units[i].unicode();
        if (unit >= u'A' && unit <= u'Z') {
            units[i] = QChar(static_cast<char16_t>(unit + (u'a' - u'A')));
        }
    }
    return lowered;
}

namespace {

QString catalogLowered(const std::optional<QString>& text) {
    return text ? catalogLowered(*text) : QString();
}

}  // namespace

CatalogProject CatalogProject::from(projects::Project project, HandoverDates* dates) {
    CatalogProject record;
    record.nameKey = catalogLowered(project.name);
    record.developerKey = catalogLowered(project.developerName);
    record.districtKey = catalogLowered(project.districtName);
    record.emirateKey = catalogLowered(project.emirate);
    record.statusKey = catalogLowered(project.status);
    record.ownershipKey = catalogLowered(project.ownershipType);
    record.pricePerSqft = catalogPricePerSqft(project);
    record.handoverDate =
        dates != nullptr ? dates->read(project.handover) : projects::ProjectFilters::parseProjectDate(project.handover);
    record.project = std::move(project);
    return record;
}

namespace {

// Whether `text` lowered is `lower` (Latin lower-case), without making the lowered text for a Latin one.
bool lowersTo(const QString& text, QLatin1StringView lower) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return text.toLower() == lower;
        }
    }
    return text.compare(lower, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool CatalogProject::shownOnMap() const {
    static const QString archived = QStringLiteral("archived");
    return project.location.has_value() && statusKey != archived &&
           !(project.syncStatus && lowersTo(*project.syncStatus, QLatin1StringView("archived")));
}

// ---- List ----------------------------------------------------------------------------------------

namespace {

const CatalogList& emptyList() {
    static const CatalogList list = CatalogList::of(std::vector<CatalogChunk>{});
    return list;
}

}  // namespace

CatalogList::CatalogList(std::shared_ptr<const std::vector<CatalogChunk>> owner, std::vector<const CatalogProject*> items)
    : m_owner(std::move(owner)), m_items(std::make_shared<const std::vector<const CatalogProject*>>(std::move(items))) {}

CatalogList::CatalogList() : CatalogList(emptyList()) {}

CatalogList CatalogList::of(std::vector<CatalogChunk> chunks) {
    return of(std::move(chunks), [](const CatalogProject&) { return true; });
}

CatalogList CatalogList::derived(std::vector<const CatalogProject*> items) const {
    return CatalogList(m_owner, std::move(items));
}
