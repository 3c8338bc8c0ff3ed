// The lead's contact links and their launchers.
#include "screens/crm/leads/lead_contact.h"

#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "utils/toast_rules.h"

#include <QPointer>
#include <QWidget>

namespace crm_home {

// Compares with the ASCII digits one by one, so spaces, brackets, letters and digits of other
// scripts drop out: "+971 (50) 123" gives "+97150123". A text without any of these characters
// gives an empty string, which callUrl and whatsappUrl take as no number.
QString digitsOnly(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')) {
            out.append(c);
        }
    }
    return out;
}

QString whatsappNumber(const QString& phone) {
    QString number = digitsOnly(phone).remove(QLatin1Char('+'));
    if (number.startsWith(QLatin1Char('0'))) {
        // Just the first zero goes: "050 123 4567" becomes "0501234567" and then "971501234567". A
        // number already written as "+971 50…" loses only its "+".
        number = QStringLiteral("971") + number.mid(1);
    }
    return number;
}

QString whatsappMessage(const Lead& lead) {
    return QStringLiteral("Hi ") + lead.name + QStringLiteral(", this is a quick follow-up from ZELTO AI.");
}

std::optional<QUrl> callUrl(const Lead& lead) {
    const QString number = digitsOnly(lead.phone);
    if (number.isEmpty()) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number, QUrl::DecodedMode);
    return url;
}

std::optional<QUrl> whatsappUrl(const Lead& lead) {
    const QString number = whatsappNumber(lead.phone);
    if (number.isEmpty()) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(kWhatsAppHost);
    // The path has to start with "/" because the link has a host; without it QUrl would treat the
    // link as invalid.
    url.setPath(QLatin1Char('/') + number, QUrl::DecodedMode);
    // Encoded as a URI component: "&", "=", "+" and "#" in the name stay inside the message.
    url.setQuery(QStringLiteral("text=") + QString::fromLatin1(QUrl::toPercentEncoding(whatsappMessage(lead))),
                 QUrl::StrictMode);
    return url;
}

// Spaces around the address are cut first, so an address of spaces alone counts as none.
std::optional<QUrl> emailUrl(const Lead& lead) {
    const QString address = lead.email.trimmed();
    if (address.isEmpty()) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded: a "?" or "&" in the address is part of the path, never a header.
    url.setPath(address, QUrl::DecodedMode);
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(kEmailSubject)),
                 QUrl::StrictMode);
    return url;
}

bool launchCrmUri(QWidget* context, const QUrl& url, const QString& failureText) {
    const QPointer<QWidget> alive(context);
    bool opened = false;
    try {
        auto* launcher = platform_services::get<platform::UrlLauncher>();
        // The checks run left to right, so a missing launcher or a link it cannot open ends here
        // without a launch. These cases, a failed launch and an exception all come out as false
        // and share the one toast below.
        opened = launcher != nullptr && launcher->canLaunch(url) && launcher->launch(url);
    } catch (...) {
        opened = false;
    }
    // A null `context` also silences the toast; the result still tells the caller what happened.
    if (!opened && alive) {
        common::showAppToast(failureText);
    }
    return opened;
}

// The "nothing saved" toast does not depend on `context`; only the failure toast in launchCrmUri
// does. The WhatsApp and e-mail launchers work alike.
void callLead(QWidget* context, const Lead& lead) {
    const std::optional<QUrl> url = callUrl(lead);
    if (!url) {
        common::showAppToast(QStringLiteral("No phone number saved."));
        return;
    }
    launchCrmUri(context, *url, QStringLiteral("Could not open phone app."));
}

void whatsappLead(QWidget* context, const Lead& lead) {
    const std::optional<QUrl> url = whatsappUrl(lead);
    if (!url) {
        common::showAppToast(QStringLiteral("No WhatsApp number saved."));
        return;
    }
    launchCrmUri(context, *url, QStringLiteral("Could not open WhatsApp."));
}

void emailLead(QWidget* context, const Lead& lead) {
    const std::optional<QUrl> url = emailUrl(lead);
    if (!url) {
        common::showAppToast(QStringLiteral("No email saved."));
        return;
    }
    launchCrmUri(context, *url, QStringLiteral("Could not open email app."));
}

}  // namespace crm_home
