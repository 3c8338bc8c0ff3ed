// The one project record of the third-generation map, read from the maps services' camel-case JSON by
// one tolerant constructor (or, for a bulk answer, by MapsV3ProjectReader straight from its bytes) into
// typed fields, keeping the whole object read-only as its JSON text. What the program reads often is a
// field; the raw object is parsed only when asked (a project's page, an enrichment). Copies are cheap
// (the raw text is shared); lists of records are shared read-only (MapsV3ProjectList) and compared by
// identity.
#pragma once

#include "models/maps_v3/maps_v3_models.h"
#include "utils/dart_values.h"
#include "utils/geo/web_mercator.h"

#include <boost/iterator/indirect_iterator.hpp>
#include <boost/json/object.hpp>

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A project object without a usable "id" or "name".
class MapsV3FormatError : public std::runtime_error {
public:
    MapsV3FormatError() : std::runtime_error("Project id and name are required.") {}
};

// A record's raw object as JSON text, shared by the copies of the record.
using MapsV3RawJson = std::shared_ptr<const std::string>;

class MapsV3Project {
public:
    // The record of `json`, read from its text by the one reader (MapsV3ProjectReader). Throws
    // MapsV3FormatError when "id" or "name" reads as absent. Depends only on its input and the public maps
    // host, so it runs on background workers. The raw text is `json` serialised.
    [[nodiscard]] static MapsV3Project fromJson(const boost::json::object& json);
    // The record with `extra`'s keys laid over its raw object (a new value replaces an old one), read again.
    [[nodiscard]] MapsV3Project enriched(const boost::json::object& extra) const;

    QString id;
    QString name;
    std::optional<QString> developer;
    std::optional<QString> district;
    std::optional<QString> emirate;
    std::optional<QString> countryCode;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> availabilityStatus;
    std::optional<QString> constructionStatus;
    std::optional<bool> ready;
    std::optional<double> startingPriceAed;
    std::optional<double> pricePerSqftAed;
    std::optional<dart::DartDateTime> handoverDate;
    QStringList propertyTypes;
    QStringList layouts;
    std::optional<QString> ownership;
    std::optional<QString> serviceCharge;
    std::optional<bool> brochureAvailable;
    std::optional<QString> verificationStatus;
    std::optional<dart::DartDateTime> checkedAt;
    std::optional<QString> photo;
    std::optional<QString> developerLogo;
    std::optional<QString> paymentPlanSummary;
    std::optional<bool> developerSale;
    std::optional<bool> resale;
    QStringList amenities;

    // Read from the raw object for the filters and the screens:
    // the calendar date of "handoverDate" as written (maps_v3_project_presentation::mapsV3CalendarDate);
    std::optional<QDate> handoverDay;
    // "developerBrandId" and "developerSourceName" when they are JSON texts, as written (not trimmed);
    std::optional<QString> developerBrandId;
    std::optional<QString> developerSourceName;
    // the tags of "paymentTags" (maps_v3_models::paymentTags);
    QStringList paymentTags;
    // the facts of "paymentPlan", when the key is given (a catalogue record has none until its payment
    // metadata is laid over it).
    std::optional<maps_v3_models::PaymentPlanFacts> paymentPlan;

    // The whole input object as JSON text (for a record read from an answer's bytes, that object's own
    // text there, its spacing and spelling kept); never changed.
    [[nodiscard]] std::string_view rawJson() const { return *m_raw; }
    [[nodiscard]] const MapsV3RawJson& rawText() const { return m_raw; }
    // The raw object parsed, at each call: for rare reads (a project's page, an enrichment).
    [[nodiscard]] boost::json::object raw() const;
    // The point when both coordinates are present and in range (bounds included; NaN is out of range).
    [[nodiscard]] std::optional<LatLng> location() const;

private:
    friend class MapsV3ProjectReader;
    static const MapsV3RawJson& emptyRaw();

    MapsV3RawJson m_raw = emptyRaw();
};

using MapsV3Projects = std::vector<MapsV3Project>;

// A read-only run of records, read like a vector: either records of its own or a choice, in its own
// order, of another list's records, which it shares (keeping that list alive) instead of copying.
class MapsV3ProjectSequence {
    using Pointers = std::vector<const MapsV3Project*>;

public:
    using value_type = MapsV3Project;
    using size_type = std::size_t;
    using const_iterator = boost::indirect_iterator<Pointers::const_iterator>;
    using iterator = const_iterator;

    MapsV3ProjectSequence() = default;
    // Records of its own. Whoever lets go of them last, a large run of them let go of on the
    // application's thread is freed on a worker, so taking in a new catalogue never holds the UI to
    // free the previous one.
    explicit MapsV3ProjectSequence(MapsV3Projects records);
    // `records` point into `owner`'s records; the sequence keeps `owner` alive.
    MapsV3ProjectSequence(std::shared_ptr<const void> owner, Pointers records)
        : m_owner(std::move(owner)), m_records(std::move(records)) {}

    [[nodiscard]] size_type size() const { return m_records.size(); }
    [[nodiscard]] bool empty() const { return m_records.empty(); }
    [[nodiscard]] const MapsV3Project& operator[](size_type i) const { return *m_records[i]; }
    [[nodiscard]] const MapsV3Project& at(size_type i) const { return *m_records.at(i); }
    [[nodiscard]] const MapsV3Project& front() const { return *m_records.front(); }
    [[nodiscard]] const MapsV3Project& back() const { return *m_records.back(); }
    [[nodiscard]] const_iterator begin() const { return const_iterator(m_records.begin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(m_records.end()); }
    // The records as they are kept (pointers into the records this sequence shares).
    [[nodiscard]] const Pointers& records() const { return m_records; }

private:
    std::shared_ptr<const void> m_owner;
    Pointers m_records;
};

// A catalogue list: shared read-only, never null where the maps hand one out; "the same list" means the
// same pointer.
using MapsV3ProjectList = std::shared_ptr<const MapsV3ProjectSequence>;

[[nodiscard]] inline MapsV3ProjectList makeProjectList(MapsV3Projects projects = {}) {
    return std::make_shared<const MapsV3ProjectSequence>(std::move(projects));
}
// A list of `source`'s records (pointers into it, in the order given) sharing them without a copy.
[[nodiscard]] inline MapsV3ProjectList shareProjectList(const MapsV3ProjectList& source,
                                                        std::vector<const MapsV3Project*> records) {
    return std::make_shared<const MapsV3ProjectSequence>(source, std::move(records));
}

// A table of record places by id for the keyed record sets: open addressing, at most half full; a slot
// holds an id's hash and its record's place + 1 (0: an empty slot).
struct MapsV3IdSlot {
    std::size_t hash = 0;
    std::size_t place = 0;
};
// `slots` laid out again over `capacity` slots (a power of two, more than twice the places held).
void regrowMapsV3IdSlots(std::vector<MapsV3IdSlot>& slots, std::size_t capacity);
// The slot holding `id` (`idAt(place)` gives the id of the record at a place), else the empty slot where
// it goes (the table is not empty).
template <class IdAt>
[[nodiscard]] std::size_t mapsV3IdSlotOf(const std::vector<MapsV3IdSlot>& slots, const QString& id, std::size_t hash,
                                         IdAt idAt) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    while (slots[at].place != 0 && (slots[at].hash != hash || idAt(slots[at].place - 1) != id)) {
        at = (at + 1) & mask;
    }
    return at;
}

// Records keyed by id in the order ids first appeared: a later record of an id replaces the earlier
// one in its place. The ids are found through a table of places in the records (no id copied).
class MapsV3ProjectsById {
public:
    void put(MapsV3Project project);
    template <class Records>  // MapsV3Projects or MapsV3ProjectSequence
    void putAll(const Records& projects) {
        for (const MapsV3Project& project : projects) {
            put(project);
        }
    }
    [[nodiscard]] const MapsV3Project* find(const QString& id) const;
    [[nodiscard]] const MapsV3Projects& values() const { return m_order; }
    [[nodiscard]] MapsV3ProjectList list() const { return makeProjectList(m_order); }
    [[nodiscard]] MapsV3ProjectList take() {
        m_slots.clear();
        return makeProjectList(std::exchange(m_order, {}));
    }

private:
    // The slot holding `id`, else the empty slot where it goes (the table is not empty).
    [[nodiscard]] std::size_t slotOf(const QString& id, std::size_t hash) const;

    MapsV3Projects m_order;
    std::vector<MapsV3IdSlot> m_slots;
};
