/*
 * Decisions shared by the page and the state: the page draws cardLook's result and wraps the card
 * in a gate with connectGateKey, while the state asks about that same key and checks the returned
 * address before opening it.
 */
#include "screens/zelto_media/v2/yevo_v2_platforms_rules.h"

namespace yevo_v2_platforms {

CardLook cardLook(const QString& platform, const std::optional<YevoV2Connection>& connection, const QDateTime& now) {
    CardLook look;
    const bool active = connection && connection->isActive();
    const bool expired = connection && connection->isExpired;
    if (active) {
        look.pill = QStringLiteral("Connected");
        look.pageName = connection->pageName;
        const std::optional<int> days = connection->daysUntilExpiry(now);
        // The notice begins at 14 days: 15 gives none, 14 gives "Expires in 14 days", 1 gives
        // "Expires in 1 day", and 0 or less gives the expired text, with the pill still
        // "Connected".
        if (days && *days <= 14) {
            look.expiryNotice = *days > 0
                                    ? QStringLiteral("Expires in %1 day%2 — reconnect soon to avoid failed posts.")
                                          .arg(*days)
                                          .arg(*days == 1 ? QString() : QStringLiteral("s"))
                                    : QStringLiteral("This connection has expired — reconnect to keep publishing.");
        }
        look.button = QStringLiteral("Reconnect");
        look.buttonOutlined = true;
    } else {
        // The expired flag counts only while the connection is not active; with no connection at
        // all the pill stays empty.
        if (expired) {
            look.pill = QStringLiteral("Expired");
        }
        look.button = QStringLiteral("Connect ") + yevo_v2_models::platformLabel(platform);
    }
    return look;
}

bool isOpenableAuthUrl(const QUrl& url) {
    if (!url.isValid() || url.host().trimmed().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

QString invalidLinkText(const QString& platform) {
    return QStringLiteral("The server did not return a valid ") + yevo_v2_models::platformLabel(platform) +
           QStringLiteral(" authorization link.");
}

QString connectGateKey(const QString& platform) {
    return platform == QLatin1String("linkedin") ? QStringLiteral("zelto_media.yevo_v2.connect_linkedin")
                                                 : QStringLiteral("zelto_media.yevo.connect");
}

}  // namespace yevo_v2_platforms
