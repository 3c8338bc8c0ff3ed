// The platform connections' rules without widgets: what one platform's card shows (the pill, the page
// name, the expiry notice, the button) and which authorisation addresses may be opened.
#pragma once

#include "models/social/yevo_v2_models.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace yevo_v2_platforms {

struct CardLook {
    QString pill;           // "Connected", "Expired" or empty
    QString pageName;       // shown only while active
    QString expiryNotice;   // empty: none (English, shown as written)
    QString button;         // "Reconnect" or "Connect <label>"
    bool buttonOutlined = false;
};

[[nodiscard]] CardLook cardLook(const QString& platform, const std::optional<YevoV2Connection>& connection,
                                const QDateTime& now = QDateTime::currentDateTime());
// An authorisation page opens only over the web schemes (http or https, in any case), with a host.
[[nodiscard]] bool isOpenableAuthUrl(const QUrl& url);
// "The server did not return a valid <label> authorization link."
[[nodiscard]] QString invalidLinkText(const QString& platform);
// The module key a connection asks first.
[[nodiscard]] QString connectGateKey(const QString& platform);

}  // namespace yevo_v2_platforms
