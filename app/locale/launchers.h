// Hands addresses and texts to the operating system: browser, mail, telephone, maps, clipboard, share.
#pragma once

#include "platform/share_service.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace common {

// An address that was not opened: unparsable, of a scheme this application does not open, or no
// launcher on the machine.
class LaunchError : public std::runtime_error {
public:
    LaunchError(const QString& address, const QString& reason);
    [[nodiscard]] const QString& address() const { return m_address; }

private:
    QString m_address;
};

// Addresses come from outside (the back end, pushes, user text), so only the schemes the application
// needs open: http, https, mailto and tel. WhatsApp and map links are https addresses.
[[nodiscard]] bool isAllowedScheme(const QString& scheme);

// The public web map search used by launchMap.
inline constexpr QLatin1String kMapSearchHost{"www.google.com"};

// Opens the address in its external application. Returns false when the launcher reports that nothing
// opened it (nothing is shown). An address it refuses shows the plain toast "Invalid URL: <address>" and
// throws LaunchError.
bool commonLaunchUrl(const QString& address);
// Each does nothing (false) for an empty value; otherwise launchUrl of mailto: / tel: / a map search.
bool launchMail(const QString& address);
bool launchCall(const QString& number);
// https://<host>/maps/search/?api=1&query=<place>, the place encoded as a whole URI ("&", "?" stay).
bool launchMap(const QString& place, const QString& host = kMapSearchHost);
// A web page in the browser. Only http and https: anything else throws LaunchError (no toast).
bool launchUrlCustomTab(const QString& address);

// What a tapped value turned out to be.
enum class LinkKind { empty, web, mail, phone, html };
// Opens a tapped value by its kind: the plain text of the value as a web address, e-mail address or
// telephone number; any other value goes to `openHtmlPage(value, title)` unreduced.
LinkKind checkIfLink(const QString& value, const QString& title,
                     const std::function<void(const QString& html, const QString& title)>& openHtmlPage);

// The plain text of an HTML fragment: tags dropped, entities decoded. The text is taken twice, as the
// back end's texts may be escaped twice ("&amp;lt;b&amp;gt;" loses its tag too).
[[nodiscard]] QString parseHtmlString(const QString& html);
[[nodiscard]] bool isEmailAddress(const QString& text);
[[nodiscard]] bool isPhoneNumber(const QString& text);

// The system share of a text; unavailable when no share service exists.
platform::ShareResult share(const QString& text);
// Puts the text on the clipboard and shows `message` (when non-empty) as a plain toast; a failing
// clipboard shows its error instead. Returns whether the text was copied.
bool copyToClipboard(const QString& text, const QString& message);

}  // namespace common
