// The second-generation map's catalogue record: a project of the launch catalogue with the values its
// search, filters and lists read, worked out once when the record is read (on a background worker), and
// the shared list that holds the records once for the catalogue, its visible list and its facets.
#pragma once

#include "models/projects/project_record.h"
#include "utils/dart_values.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QString>

#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

// Reads handover texts as dates (ProjectFilters::parseProjectDate), each distinct text once: a catalogue
// repeats a few dozen texts over thousands of projects. One per reading thread.
class HandoverDates {
public:
    [[nodiscard]] std::optional<dart::DartDateTime> read(const std::optional<QString>& text);

private:
    QHash<QString, std::optional<dart::DartDateTime>> m_read;
};

// A catalogue record: the values the map's search, filters, facets, lists and pins read, kept compactly
// (the page's repeated texts and lists are shared by its records), and the item's full project, read
// from the item's kept bytes the first time it is asked for (or given whole when the record is made from
// a project). Immutable once shared, readable from any thread.
class CatalogProject {
public:
    // What the project gives (the texts empty when missing).
    QString name;
    QString status;
    QString developerName;
    QString districtName;
    QString emirate;
    QString ownershipType;
    // Project::stableId().
    QString stableId;
    // The project's first image link, as its images hold it (empty when it has none).
    QString thumbnail;
    QStringList unitTypes;
    QStringList unitLayouts;
    std::optional<double> minPrice;
    std::optional<projects::LatLng> location;
    // A brochure link that is not blank, a payment plan that is not empty.
    bool hasBrochure = false;
    bool hasPaymentPlan = false;
    // The sync status lowered is "archived".
    bool syncArchived = false;

    // Lower-cased texts the search score compares (empty when the field is missing).
    QString nameKey;
    QString developerKey;
    QString districtKey;
    QString emirateKey;
    // `status` lower-cased, `ownershipType` lower-cased (empty when none): what the status and ownership
    // filters compare.
    QString statusKey;
    QString ownershipKey;
    // The stored price per square foot, else the minimum price over the minimum area when both are set and
    // the area is above 0.
    std::optional<double> pricePerSqft;
    // The handover text read as a date (ISO date, quarter and year, or bare year).
    std::optional<dart::DartDateTime> handoverDate;

    // The record of `project`, which it keeps whole. `dates`, when given, answers the handover texts read
    // before.
    [[nodiscard]] static CatalogProject from(projects::Project project, HandoverDates* dates = nullptr);
    // The full project: read from the item's bytes (`source` from `offset`, the item's object) the first
    // time, then kept.
    [[nodiscard]] const projects::Project& project() const;
    // Where the full project is read from when asked for: the bytes of the answer the record was read
    // from (kept so that the item's full project can be read again from its own bytes when it is needed:
    // the detail sheet, the explorer), the item's object at `offset`.
    void setSource(QByteArray body, std::size_t offset);
    // The map keeps it: it has a location and neither its status nor its sync status is "archived".
    [[nodiscard]] bool shownOnMap() const;

private:
    // The full project once made, and where it is read from; a copy holds a copy of it.
    class Full {
    public:
        Full() = default;
        Full(const Full& other);
        Full(Full&& other) noexcept;
        Full& operator=(Full other) noexcept;
        ~Full();

        QByteArray source;
        std::size_t offset = 0;
        mutable std::atomic<const projects::Project*> made{nullptr};
    };

    [[nodiscard]] projects::Project readAgain() const;

    Full m_full;
};

// QString::toLower, with Latin texts lowered without the Unicode tables; the text itself, shared, when
// nothing changes. What the records' keys hold.
[[nodiscard]] QString catalogLowered(const QString& text);

// The price per square foot a project has for the filters and facets (see CatalogProject::pricePerSqft).
[[nodiscard]] std::optional<double> catalogPricePerSqft(const projects::Project& project);

// Records read together (one page of the catalogue), never changed once shared.
using CatalogChunk = std::shared_ptr<const std::vector<CatalogProject>>;

// An immutable list of catalogue records that shares them: the catalogue, every list derived from it
// (its visible list, a filtered view) and the facets built from it point into the same chunks. Cheap to
// copy. Two lists are equal only when they are the same list object (a fresh list with the same content
// is another list), which is what the observers and the facets' memo need.
class CatalogList {
public:
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = CatalogProject;
        using difference_type = std::ptrdiff_t;
        using pointer = const CatalogProject*;
        using reference = const CatalogProject&;

        Iterator() = default;
        explicit Iterator(std::vector<const CatalogProject*>::const_iterator at) : m_at(at) {}
        reference operator*() const { return **m_at; }
        pointer operator->() const { return *m_at; }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        Iterator& operator--() {
            --m_at;
            return *this;
        }
        Iterator& operator+=(difference_type n) {
            m_at += n;
            return *this;
        }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.m_at - b.m_at; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_at == b.m_at; }

    private:
        std::vector<const CatalogProject*>::const_iterator m_at;
    };

    // The empty list (one shared object: every empty list made this way is the same list).
    CatalogList();
    // Every record of `chunks`, in order.
    [[nodiscard]] static CatalogList of(std::vector<CatalogChunk> chunks);
    // The records of `chunks` that `keep` accepts, in order.
    template <class Keep>
    [[nodiscard]] static CatalogList of(std::vector<CatalogChunk> chunks, Keep keep) {
        auto owner = std::make_shared<const std::vector<CatalogChunk>>(std::move(chunks));
        std::vector<const CatalogProject*> items;
        for (const CatalogChunk& chunk : *owner) {
            for (const CatalogProject& record : *chunk) {
                if (keep(record)) {
                    items.push_back(&record);
                }
            }
        }
        return CatalogList(std::move(owner), std::move(items));
    }
    // A list of records of this list (in the given order), sharing them.
    [[nodiscard]] CatalogList derived(std::vector<const CatalogProject*> items) const;

    [[nodiscard]] std::size_t size() const { return m_items->size(); }
    [[nodiscard]] bool isEmpty() const { return m_items->empty(); }
    [[nodiscard]] const CatalogProject& at(std::size_t index) const { return *(*m_items)[index]; }
    [[nodiscard]] const projects::Project& project(std::size_t index) const { return at(index).project(); }
    [[nodiscard]] const std::vector<const CatalogProject*>& items() const { return *m_items; }
    [[nodiscard]] Iterator begin() const { return Iterator(m_items->cbegin()); }
    [[nodiscard]] Iterator end() const { return Iterator(m_items->cend()); }

    friend bool operator==(const CatalogList& a, const CatalogList& b) { return a.m_items == b.m_items; }

private:
    CatalogList(std::shared_ptr<const std::vector<CatalogChunk>> owner, std::vector<const CatalogProject*> items);

    std::shared_ptr<const std::vector<CatalogChunk>> m_owner;
    std::shared_ptr<const std::vector<const CatalogProject*>> m_items;
};
