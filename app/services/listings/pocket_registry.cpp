/*
 * Keeps a set of listing ids as one comma-separated preference text. The overloads that take a
 * store do the work; those without one look up the process-wide store and the signed-in user's id
 * and pass both on. Adding reads the whole set, appends and writes it back, so the text is the
 * only state shared between calls.
 */
#include "services/listings/pocket_registry.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QStringList>

QList<qint64> ZeltoPocketRegistry::parse(const QString& stored) {
    QList<qint64> ids;
    if (stored.trimmed().isEmpty()) {
        return ids;
    }
    for (const QString& part : stored.split(u',')) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok && id > 0 && !ids.contains(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

QList<qint64> ZeltoPocketRegistry::ids(const platform::PreferenceStore& store, qint64 earlierAccount) {
    // The presence of the value decides, not its content: a stored text that is blank or garbage
    // gives an empty list, and the earlier account's ids are not consulted.
    if (const std::optional<QString> stored = store.getText(QString::fromLatin1(kKey))) {
        return parse(*stored);
    }
    if (earlierAccount > 0) {
        return parse(store.getText(QLatin1String(kEarlierKeyPrefix) + QString::number(earlierAccount)).value_or(QString()));
    }
    return {};
}

bool ZeltoPocketRegistry::isPocket(const platform::PreferenceStore& store, qint64 listingId, qint64 earlierAccount) {
    return listingId >= 1 && ids(store, earlierAccount).contains(listingId);
}

bool ZeltoPocketRegistry::add(platform::PreferenceStore& store, qint64 listingId, qint64 earlierAccount) {
    if (listingId <= 0) {
        return true;
    }
    QList<qint64> known = ids(store, earlierAccount);
    if (!known.contains(listingId)) {
        known.push_back(listingId);
    }
    QStringList parts;
    for (const qint64 id : known) {
        parts.push_back(QString::number(id));
    }
    // Written even when the id was already known, so the result reports the write itself.
    return store.setText(QString::fromLatin1(kKey), parts.join(u','));
}

QList<qint64> ZeltoPocketRegistry::ids() {
    const auto* store = platform_services::get<platform::PreferenceStore>();
    return store ? ids(*store, main::appStore().userId()) : QList<qint64>{};
}

bool ZeltoPocketRegistry::isPocket(qint64 listingId) {
    const auto* store = platform_services::get<platform::PreferenceStore>();
    return store && isPocket(*store, listingId, main::appStore().userId());
}

bool ZeltoPocketRegistry::add(qint64 listingId) {
    auto* store = platform_services::get<platform::PreferenceStore>();
    // Without a preference store this returns false, the same answer as a failed write.
    return store && add(*store, listingId, main::appStore().userId());
}
