/*
 * Builds the outside addresses the network's screens use and passes them to the platform launcher.
 * open() checks the scheme and reports a failure itself with a toast, whereas openApplication()
 * only returns false and leaves the message to its caller. Both turn exceptions from the default
 * launcher into a plain false. The label and address functions launch nothing.
 */
#include "screens/qova/qova_links.h"

#include "kivo/pages/page_states.h"
#include "locale/launchers.h"
#include "models/qova/qova_directory.h"
#include "screens/qova/qova_copy.h"
#include "utils/dotenv.h"
#include "utils/query_encoder.h"

namespace qova_links {
namespace {

// A blank setting counts as unset because the value is trimmed before the test.
QString chatHost() {
    const QString value = appEnv().valueOr(QStringLiteral("ZELTO_WHATSAPP_CHAT_HOST"), QString()).trimmed();
    return value.isEmpty() ? QStringLiteral("wa.me") : value;
}

bool launch(const QUrl& url) {
    try {
        return common::commonLaunchUrl(url.toString(QUrl::FullyEncoded));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool open(const QUrl& url) {
    const QString scheme = url.scheme();
    const bool allowed = url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("tel") ||
                                           scheme == QLatin1String("mailto"));
    if (allowed && launch(url)) {
        return true;
    }
    page_toast::show(qova_copy::qovaCopy(QStringLiteral("Unable to open this link.")), AppToastType::error);
    return false;
}

QUrl whatsapp(const QString& number) {
    QString digits;
    for (const QChar c : number) {
        // The range test keeps ASCII digits alone; QChar::isDigit() would also let digits of other
        // scripts into the path.
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
        }
    }
    // A UAE mobile number written locally reaches the chat service with its country code.
    if (digits.startsWith(QLatin1String("05"))) {
        // mid(1) drops the leading zero: "050 123" becomes "050123", then "971" + "50123". A
        // number that already starts with 971 does not match "05" and stays as it is.
        digits = QStringLiteral("971") + digits.mid(1);
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(chatHost());
    url.setPath(QStringLiteral("/") + digits);
    return url;
}

// Matching is exact and case-sensitive after trimming; a label not listed here, such as
// "Instagram", keeps its own text and gets the open_in_new icon.
LinkLabel linkLabel(const QString& label) {
    const QString trimmed = label.trimmed();
    if (trimmed == QLatin1String("ZELTO profile")) {
        return {qova_copy::qovaCopy(QStringLiteral("Public profile")), QStringLiteral("open_in_new")};
    }
    if (trimmed == QLatin1String("Video")) {
        return {qova_copy::qovaCopy(QStringLiteral("Introduction")), QStringLiteral("play_arrow")};
    }
    if (trimmed == QLatin1String("Linkedin")) {
        return {QStringLiteral("LinkedIn"), QStringLiteral("open_in_new")};
    }
    if (trimmed == QLatin1String("Youtube")) {
        return {QStringLiteral("YouTube"), QStringLiteral("open_in_new")};
    }
    if (trimmed == QLatin1String("Tiktok")) {
        return {QStringLiteral("TikTok"), QStringLiteral("open_in_new")};
    }
    return {trimmed, QStringLiteral("open_in_new")};
}

QUrl applicationUri(const QString& developer, const QString& language) {
    query_encoder::Pairs pairs;
    if (!developer.trimmed().isEmpty()) {
        pairs.emplace_back(QStringLiteral("developer"), developer.trimmed());
    }
    if (!language.trimmed().isEmpty()) {
        pairs.emplace_back(QStringLiteral("language"), language.trimmed());
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(qova_directory::serviceHost());
    url.setPath(QStringLiteral("/qova/apply/"));
    // Without pairs the query is left unset, so the address ends in "/qova/apply/" with no
    // trailing "?". The pairs arrive already encoded, and StrictMode takes them without repairing
    // stray percent signs.
    if (!pairs.empty()) {
        url.setQuery(query_encoder::encode(pairs), QUrl::StrictMode);
    }
    return url;
}

bool openApplication(const QString& developer, const QString& language, const Launcher& launcher) {
    const QUrl address = applicationUri(developer, language);
    try {
        return launcher ? launcher(address) : launch(address);
    } catch (...) {
        return false;
    }
}

}  // namespace qova_links
