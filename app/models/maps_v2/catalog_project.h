// The second-generation map's catalogue record: a project of the launch catalogue with the values its
// search and filters compare, worked out once when the record is read (on a background worker), and the
// shared list that holds the records once for the catalogue, its visible list and its facets.
#pragma once

#include "models/projects/project_record.h"
#include "utils/dart_values.h"

#include <QHash>
#include <QString>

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

struct CatalogProject {
    projects::Project project;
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

    // `dates`, when given, answers the handover texts read before.
    [[nodiscard]] static CatalogProject from(projects::Project project, HandoverDates* dates = nullptr);
    // The map keeps it: it has a location and neither its status nor its sync status is "archived".
    [[nodiscard]] bool shownOnMap() const;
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
    [[nodiscard]] const projects::Project& project(std::size_t index) const { return at(index).project; }
    [[nodiscard]] const std::vector<const CatalogProject*>& items() const { return *m_items; }
    [[nodiscard]] Iterator begin() const { return Iterator(m_items->cbegin()); }
    [[nodiscard]] Iterator end() const { return Iterator(m_items->cend()); }

    friend bool operator==(const CatalogList& a, const CatalogList& b) { return a.m_items == b.m_items; }

private:
    CatalogList(std::shared_ptr<const std::vector<CatalogChunk>> owner, std::vector<const CatalogProject*> items);

    std::shared_ptr<const std::vector<CatalogChunk>> m_owner;
    std::shared_ptr<const std::vector<const CatalogProject*>> m_items;
};
