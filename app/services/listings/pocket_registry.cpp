#include "services/listings/pocket_registry.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"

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

QList<qint64> ZeltoPocketRegistry::ids(const platform::PreferenceStore& store) {
    return parse(store.getText(QString::fromLatin1(kKey)).value_or(QString()));
}

bool ZeltoPocketRegistry::isPocket(const platform::PreferenceStore& store, qint64 listingId) {
    return listingId >= 1 && ids(store).contains(listingId);
}

bool ZeltoPocketRegistry::add(platform::PreferenceStore& store, qint64 listingId) {
    if (listingId <= 0) {
        return true;
    }
    QList<qint64> known = ids(store);
    if (!known.contains(listingId)) {
        known.push_back(listingId);
    }
    QStringList parts;
    for (const qint64 id : known) {
        parts.push_back(QString::number(id));
    }
    return store.setText(QString::fromLatin1(kKey), parts.join(u','));
}

QList<qint64> ZeltoPocketRegistry::ids() {
    const auto* store = platform_services::get<platform::PreferenceStore>();
    return store ? ids(*store) : QList<qint64>{};
}

bool ZeltoPocketRegistry::isPocket(qint64 listingId) {
    const auto* store = platform_services::get<platform::PreferenceStore>();
    return store && isPocket(*store, listingId);
}

bool ZeltoPocketRegistry::add(qint64 listingId) {
    auto* store = platform_services::get<platform::PreferenceStore>();
    return store && add(*store, listingId);
}
