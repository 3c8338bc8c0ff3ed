// The sites list's search, status filter and sort over summaries read once: names and slugs lower-cased
// and update times parsed when the list arrives, so a keystroke compares only prepared keys.
#pragma once

#include "models/sites/zelto_sites_models.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class ZeltoSitesListIndex {
public:
    // "updated" (and any other value): newest first; "leads": most leads first; "published": published
    // sites first, each group newest first. A site without a time counts as 1970 (last).
    enum class Sort { updated, leads, published };
    [[nodiscard]] static Sort sortFromKey(const QString& key);

    ZeltoSitesListIndex() = default;
    explicit ZeltoSitesListIndex(QList<ZeltoSiteSummary> sites);

    [[nodiscard]] const QList<ZeltoSiteSummary>& sites() const { return m_sites; }
    // Indexes into sites() of the visible sites in order: the filter ("all" or a status compared
    // exactly) and the search (trimmed, lower-cased, contained in the name or the slug).
    [[nodiscard]] std::vector<int> visible(const QString& search, const QString& filter, Sort sort) const;

private:
    struct Key {
        QString name;  // lower-cased
        QString slug;  // lower-cased
        std::int64_t updatedMs = 0;
        bool published = false;
    };
    QList<ZeltoSiteSummary> m_sites;
    std::vector<Key> m_keys;
};
