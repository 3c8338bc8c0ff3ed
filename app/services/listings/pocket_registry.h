// The pocket listings this computer's wizard saved: listing ids kept in the preference store under
// "zelto_pocket_listing_ids" (one value for the computer, whoever is signed in), as "12,7,9" in the order
// first added. Until that value is first written, the ids an earlier version kept per account (under
// "zelto_pocket_listing_ids:" and the user id) stand for it, so none is lost; the next addition writes
// them into the computer's value. Nothing is kept in memory: every question reads the preference again.
// Ids are never removed. UI thread.
#pragma once

#include <QList>
#include <QString>

namespace platform {
class PreferenceStore;
}

class ZeltoPocketRegistry {
public:
    ZeltoPocketRegistry() = delete;

    static constexpr char kKey[] = "zelto_pocket_listing_ids";
    static constexpr char kEarlierKeyPrefix[] = "zelto_pocket_listing_ids:";

    // The stored text read: parts split at ",", trimmed, read as whole numbers (others count as 0), those
    // above 0 kept once each in the order of their first appearance.
    [[nodiscard]] static QList<qint64> parse(const QString& stored);

    // On the given store with the account whose earlier ids stand in (tests), or on the process-wide one
    // with the signed-in account.
    [[nodiscard]] static QList<qint64> ids(const platform::PreferenceStore& store, qint64 earlierAccount = 0);
    [[nodiscard]] static bool isPocket(const platform::PreferenceStore& store, qint64 listingId, qint64 earlierAccount = 0);
    // Adds an id above 0 at the end when it is not there yet, and writes the set back (garbage parts gone);
    // false when the write failed. An id of 0 or below writes nothing.
    static bool add(platform::PreferenceStore& store, qint64 listingId, qint64 earlierAccount = 0);

    [[nodiscard]] static QList<qint64> ids();
    [[nodiscard]] static bool isPocket(qint64 listingId);
    static bool add(qint64 listingId);
};
