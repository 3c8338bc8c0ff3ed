// The second-generation catalogue record and its shared list.
#include "models/maps_v2/catalog_project.h"

#include "models/projects/project_filters.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <cmath>
#include <memory>

// Turns projects into catalogue records with prepared keys, price and date, and lets lists share
// those records by pointer. A record made by from keeps its project whole; otherwise project()
// rebuilds it on first use, from the bytes given to setSource or, failing that, from the record's
// own fields. The made project sits behind an atomic pointer, so threads that ask at the same time
// end up with one object. Lists hold plain record pointers beside a shared owner that keeps the
// chunks alive.
std::optional<double> catalogPricePerSqft(const projects::Project& project) {
    if (project.pricePerSqft) {
        return project.pricePerSqft;
    }
    // A zero or negative area counts as no area, which also keeps the division valid. A minimum
    // price of 1,200,000 over a minimum area of 800 gives 1,500.
    if (project.minPrice && project.minArea && *project.minArea > 0) {
        return *project.minPrice / *project.minArea;
    }
    return std::nullopt;
}

// Texts that are not dates are remembered too, as none, so they are not parsed again. The map
// changes on a read without a lock, which is why each reading thread needs its own object.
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
    // One scan finds the first capital and looks for anything outside ASCII. A single such
    // character hands the whole text to toLower, because the arithmetic below only suits A to Z.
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
    // data() detaches the copy from the caller's text, so the writes below leave the original
    // unchanged. For "al Barsha" the loop starts at index 3, since the units before it need no
    // change.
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

// The bytes are shared by the QByteArray, but a made project is copied, because each Full deletes
// its own. If the other has not made one yet, this copy stays unmade and reads its own when asked.
CatalogProject::Full::Full(const Full& other) : source(other.source), offset(other.offset) {
    if (const projects::Project* project = other.made.load(std::memory_order_acquire)) {
        made.store(new projects::Project(*project), std::memory_order_release);
    }
}

// Taking the pointer by exchange leaves null behind, so the moved-from object deletes nothing.
CatalogProject::Full::Full(Full&& other) noexcept
    : source(std::move(other.source)),
      offset(other.offset),
      made(other.made.exchange(nullptr, std::memory_order_acq_rel)) {}

// The argument is taken by value, so a copy is finished before anything here changes, and
// assigning an object to itself works. The old project is deleted, which ends any reference that
// project() gave out earlier.
CatalogProject::Full& CatalogProject::Full::operator=(Full other) noexcept {
    source = std::move(other.source);
    offset = other.offset;
    const projects::Project* project = other.made.exchange(nullptr, std::memory_order_acq_rel);
    delete made.exchange(project, std::memory_order_acq_rel);
    return *this;
}

CatalogProject::Full::~Full() {
    delete made.load(std::memory_order_acquire);
}

CatalogProject CatalogProject::from(projects::Project project, HandoverDates* dates) {
    CatalogProject record;
    record.name = project.name;
    record.status = project.status;
    record.developerName = project.developerName.value_or(QString());
    record.districtName = project.districtName.value_or(QString());
    record.emirate = project.emirate.value_or(QString());
    record.ownershipType = project.ownershipType.value_or(QString());
    record.stableId = project.stableId();
    // Both checks are needed: the list may be missing, or present with no entries, and first()
    // needs an entry.
    if (project.images && !project.images->isEmpty()) {
        record.thumbnail = project.images->first();
    }
    record.unitTypes = project.unitTypes;
    record.unitLayouts = project.unitLayouts;
    record.minPrice = project.minPrice;
    record.location = project.location;
    record.hasBrochure = !project.brochureUrl.value_or(QString()).isEmpty();
    record.hasPaymentPlan = !project.paymentPlan.isEmpty();
    record.syncArchived = project.syncStatus && catalogLowered(*project.syncStatus) == QLatin1StringView("archived");
    record.nameKey = catalogLowered(project.name);
    record.developerKey = catalogLowered(project.developerName);
    record.districtKey = catalogLowered(project.districtName);
    record.emirateKey = catalogLowered(project.emirate);
    record.statusKey = catalogLowered(project.status);
    record.ownershipKey = catalogLowered(project.ownershipType);
    record.pricePerSqft = catalogPricePerSqft(project);
    record.handoverDate =
        dates != nullptr ? dates->read(project.handover) : projects::ProjectFilters::parseProjectDate(project.handover);
    // The move must stay last, since the fields above are read from the project. With the pointer
    // set here, project() never goes to the source bytes for this record.
    record.m_full.made.store(new projects::Project(std::move(project)), std::memory_order_release);
    return record;
}

// Call this before the record is shared and before project() is first called: the fields are
// written without synchronisation, and a project already made is not read again.
void CatalogProject::setSource(QByteArray body, std::size_t offset) {
    m_full.source = std::move(body);
    m_full.offset = offset;
}

const projects::Project& CatalogProject::project() const {
    if (const projects::Project* made = m_full.made.load(std::memory_order_acquire)) {
        return *made;
    }
    // Several threads may parse at the same time. The exchange lets one result in; a thread that
    // loses gets the winner's pointer in `expected`, and its own result is freed by the
    // unique_ptr.
    auto read = std::make_unique<const projects::Project>(readAgain());
    const projects::Project* expected = nullptr;
    if (m_full.made.compare_exchange_strong(expected, read.get(), std::memory_order_acq_rel)) {
        return *read.release();
    }
    return *expected;  // another thread read it first
}

projects::Project CatalogProject::readAgain() const {
    const QByteArray& body = m_full.source;
    const std::size_t offset = m_full.offset;
    // An empty body fails this test even at offset 0, so a record that was given no source goes on
    // to the fallback below.
    if (offset < static_cast<std::size_t>(body.size())) {
        // The item's object alone: the parser stops where it ends.
        const std::optional<boost::json::value> item = json_read::tryParseFirst(
            std::string_view(body.constData() + offset, static_cast<std::size_t>(body.size()) - offset));
        if (item) {
            if (const boost::json::object* object = item->if_object()) {
                try {
                    return projects::Project::fromJson(*object);
                } catch (const std::exception&) {
                    // Read as the record was when it was first read: not here.
                }
            }
        }
    }
    // No bytes to read it from: what the record holds.
    projects::Project project;
    project.name = name;
    project.status = status;
    // Undoes the value_or(QString()) of from: an empty text in the record stands for a missing
    // field.
    const auto given = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
    project.developerName = given(developerName);
    project.districtName = given(districtName);
    project.emirate = given(emirate);
    project.ownershipType = given(ownershipType);
    project.idText = given(stableId);
    if (!thumbnail.isEmpty()) {
        project.images = QStringList{thumbnail};
    }
    project.unitTypes = unitTypes;
    project.unitLayouts = unitLayouts;
    project.minPrice = minPrice;
    project.location = location;
    return project;
}

// Both archived tests work on lowered text, so "Archived" and "ARCHIVED" hide a project as well.
bool CatalogProject::shownOnMap() const {
    static const QString archived = QStringLiteral("archived");
    return location.has_value() && statusKey != archived && !syncArchived;
}

// ---- List ----------------------------------------------------------------------------------------

namespace {

const CatalogList& emptyList() {
    // Built through of, not the default constructor, which itself calls this function and would
    // re-enter the static's initialisation.
    static const CatalogList list = CatalogList::of(std::vector<CatalogChunk>{});
    return list;
}

}  // namespace

// The item vector gets a new shared object here, and equality compares that pointer. Copies of a
// list therefore stay equal, while two lists built separately differ even with the same records.
CatalogList::CatalogList(std::shared_ptr<const std::vector<CatalogChunk>> owner, std::vector<const CatalogProject*> items)
    : m_owner(std::move(owner)), m_items(std::make_shared<const std::vector<const CatalogProject*>>(std::move(items))) {}

CatalogList::CatalogList() : CatalogList(emptyList()) {}

CatalogList CatalogList::of(std::vector<CatalogChunk> chunks) {
    return of(std::move(chunks), [](const CatalogProject&) { return true; });
}

// The pointers must come from this list's chunks, because the new list keeps only this owner
// alive. A pointer to a record held elsewhere could dangle.
CatalogList CatalogList::derived(std::vector<const CatalogProject*> items) const {
    return CatalogList(m_owner, std::move(items));
}
