// The website builder's shared rules: bilingual values, slugs, colours, labels, times, links, contacts.
#include "models/sites/zelto_sites_utils.h"

#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "utils/clock.h"
#include "utils/dart_values.h"
#include "utils/json_read.h"
#include "utils/query_encoder.h"

#include <QUrlQuery>

#include <boost/json.hpp>

#include <array>
#include <cctype>
#include <utility>

namespace zelto_sites_utils {

namespace {

std::string sitesUtf8(const QString& text) {
    return text.toStdString();
}

bool isSlugChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// The whole text is searched, so callers trim first. Other_Format covers characters that show
// nothing, such as the zero-width space, which isSpace does not report.
bool linkHasBlankOrControl(const QString& text) {
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            return true;
        }
    }
    return false;
}

// The && chain stops before launch when there is no launcher or the platform cannot open the link.
// The empty check catches the blank QUrl that the link builders below return for a value without
// content.
bool launchSiteLink(const QUrl& url) {
    if (url.isEmpty()) {
        return false;
    }
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    // A failed launch is reported to no one: the lead's card stays as it is.
    return launcher != nullptr && launcher->canLaunch(url) && launcher->launch(url);
}

}  // namespace

QString localizedSiteValue(const boost::json::value& value, const QString& language) {
    if (value.is_null()) {
        return {};
    }
    if (!value.is_object()) {
        return json_read::textForm(value);
    }
    const boost::json::object& entries = value.get_object();
    // An entry counts as soon as it is not null, so an empty string also ends the search. With
    // language "ar", {"ar": null, "en": "Home"} gives "Home".
    for (const std::string& key : {sitesUtf8(language), std::string("en"), std::string("ar")}) {
        const boost::json::value* entry = entries.if_contains(key);
        if (entry != nullptr && !entry->is_null()) {
            return json_read::textForm(*entry);
        }
    }
    return {};
}

boost::json::value writeLocalizedSiteValue(const boost::json::value& current, const QString& text, bool bilingual,
                                           const QString& language) {
    if (!bilingual) {
        return boost::json::string(sitesUtf8(text));
    }
    // Working on a copy keeps the other languages: writing "ar" into {"en": "Home"} leaves "en" as
    // it was.
    boost::json::object entries = current.is_object() ? current.get_object() : boost::json::object();
    entries[sitesUtf8(language)] = sitesUtf8(text);
    return entries;
}

QString zeltoSiteSlugify(const QString& text) {
    const QString lower = text.toLower().trimmed();
    QString slug;
    slug.reserve(lower.size());
    // A dash is only noted here and written when the next allowed character arrives. That makes
    // one dash of a run and leaves none at the end: "Palm -- Villas!" becomes "palm-villas", since
    // nothing follows the "!".
    bool pendingDash = false;
    for (const QChar c : lower) {
        if (isSlugChar(c)) {
            if (pendingDash && !slug.isEmpty()) {
                slug.append(u'-');
            }
            pendingDash = false;
            slug.append(c);
        } else {
            pendingDash = true;
        }
    }
    return slug;
}

std::uint32_t zeltoSiteHexColor(const QString& text) {
    QString digits = text;
    digits.remove(u'#');
    if (digits.size() != 6) {
        return kZeltoSiteDefaultColor;
    }
    // Six hexadecimal digits and nothing else: the number reader would also take a sign, blanks or a
    // "0x" before them.
    for (const QChar c : digits) {
        // toLatin1 gives 0 for a character outside Latin-1, and the 0x7F limit refuses Latin-1
        // letters whatever the locale. The cast is needed because isxdigit is undefined for most
        // negative values.
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F) {
            return kZeltoSiteDefaultColor;
        }
    }
    // The loop has already checked the digits, so toUInt needs no ok flag. Six digits fill the low
    // 24 bits and the OR makes alpha full: "#00FF80" gives 0xFF00FF80.
    return 0xFF000000U | digits.toUInt(nullptr, 16);
}

namespace {

// The type list and the labels both come from this table, so a new section needs a row here and a
// larger array size.
constexpr std::array<std::pair<const char*, const char*>, 23> kSiteSectionLabels{{
    {"hero", "Hero"},
    {"text", "Text"},
    {"image", "Image"},
    {"gallery", "Gallery"},
    {"services", "Services"},
    {"property_cards", "Properties"},
    {"project_cards", "Projects"},
    {"testimonials", "Testimonials"},
    {"faq", "FAQ"},
    {"contact_form", "Contact form"},
    {"whatsapp_cta", "WhatsApp CTA"},
    {"map_embed", "Map"},
    {"stats", "Statistics"},
    {"team", "Team"},
    {"pricing", "Pricing"},
    {"footer", "Footer"},
    {"custom_cta", "Call to action"},
    {"logos", "Logos / trust bar"},
    {"steps", "Process steps"},
    {"feature", "Feature rows"},
    {"banner", "Banner"},
    {"amenities", "Amenities"},
    {"highlights", "Highlights"},
}};

}  // namespace

const QStringList& zeltoSiteSectionTypes() {
    static const QStringList types = [] {
        QStringList list;
        for (const auto& [type, label] : kSiteSectionLabels) {
            list.append(QString::fromLatin1(type));
        }
        return list;
    }();
    return types;
}

QString zeltoSiteSectionLabel(const QString& type) {
    for (const auto& [key, label] : kSiteSectionLabels) {
        if (type == QLatin1String(key)) {
            return QString::fromLatin1(label);
        }
    }
    QString spaced = type;
    return spaced.replace(u'_', u' ');
}

QDateTime parseSiteTime(const QString& isoTime) {
    const QString trimmed = isoTime.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const std::optional<dart::DartDateTime> parsed = dart::DartDateTime::tryParse(trimmed);
    return parsed ? parsed->toQDateTime() : QDateTime();
}

QString zsTimeAgo(const QString& isoTime) {
    return zsTimeAgo(isoTime, appClock().now());
}

QString zsTimeAgo(const QString& isoTime, const QDateTime& now) {
    const QDateTime time = parseSiteTime(isoTime);
    if (!time.isValid()) {
        return {};
    }
    const qint64 seconds = time.secsTo(now);
    // Integer division drops the remainder at each step, so 119 minutes is "1h ago". A time ahead
    // of `now` gives a zero or negative count and is caught by the first test.
    const qint64 minutes = seconds / 60;
    if (minutes < 1) {
        return QStringLiteral("just now");
    }
    if (minutes < 60) {
        return QString::number(minutes) + QStringLiteral("m ago");
    }
    const qint64 hours = minutes / 60;
    if (hours < 24) {
        return QString::number(hours) + QStringLiteral("h ago");
    }
    const qint64 days = hours / 24;
    if (days < 7) {
        return QString::number(days) + QStringLiteral("d ago");
    }
    // Weeks stop short of 30 days: 29 days is 29 / 7 = "4w ago", while 30 days is already written
    // as a date.
    if (days < 30) {
        return QString::number(days / 7) + QStringLiteral("w ago");
    }
    const QDate local = time.toLocalTime().date();
    return QStringLiteral("%1/%2/%3").arg(local.day()).arg(local.month()).arg(local.year());
}

bool isAllowedSiteLink(const QString& link) {
    const QString text = link.trimmed();
    if (text.isEmpty()) {
        return true;
    }
    // Browsers read a backslash as a slash, so "/\host" would pass the path test below and still
    // leave the site.
    if (linkHasBlankOrControl(text) || text.contains(u'\\')) {
        return false;
    }
    if (text.startsWith(u'#')) {
        return text.size() > 1;
    }
    if (text.startsWith(u'/')) {
        return !text.startsWith(QLatin1String("//"));  // "//host" leaves the site
    }
    const QString lower = text.toLower();
    if (lower.startsWith(QLatin1String("https://")) || lower.startsWith(QLatin1String("http://"))) {
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty();
    }
    if (lower.startsWith(QLatin1String("mailto:"))) {
        const QString address = text.mid(7).section(u'?', 0, 0);
        return address.contains(u'@') && !address.startsWith(u'@') && !address.endsWith(u'@');
    }
    if (lower.startsWith(QLatin1String("tel:"))) {
        const QString number = text.mid(4);
        int digits = 0;
        for (const QChar c : number) {
            if (c.isDigit()) {
                ++digits;
            } else if (c != u'+' && c != u'-' && c != u'(' && c != u')' && c != u'.') {
                return false;
            }
        }
        return digits > 0;
    }
    // Any other scheme ends here, and so does a bare "example.com", which has no scheme at all.
    return false;
}

QString whatsAppNumber(const QString& phone) {
    QString digits;
    for (const QChar c : phone) {
        // The explicit range keeps ASCII digits only, where QChar::isDigit would also take those
        // of other scripts. The "+" of "+971 50 123 4567" falls away here.
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
        }
    }
    // This test must come before the one for a single zero; otherwise "00971501234567" would lose
    // one zero and become "9710971501234567".
    if (digits.startsWith(QLatin1String("00"))) {
        return digits.mid(2);
    }
    if (digits.startsWith(u'0') && digits.size() > 1) {
        return QStringLiteral("971") + digits.mid(1);  // a UAE number written locally
    }
    return digits;
}

QUrl whatsAppUrl(const QString& phone, const QString& text) {
    const QString digits = whatsAppNumber(phone);
    if (digits.isEmpty()) {
        return {};
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("wa.me"));
    url.setPath(u'/' + digits);
    if (!text.isEmpty()) {
        // The text is encoded before it is joined, and StrictMode makes QUrl take the query as it
        // stands instead of correcting stray percent signs.
        url.setQuery(QStringLiteral("text=") + query_encoder::encodeComponent(text), QUrl::StrictMode);
    }
    return url;
}

QUrl mailUrl(const QString& address, const QString& subject) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // setPath takes decoded text by default, so a "?" inside the address is escaped and does not
    // start the query.
    url.setPath(trimmed);
    if (!subject.isEmpty()) {
        // Component-encoded: a space is "%20", as mail programs read it ("+" would stay a plus sign).
        url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                     QUrl::StrictMode);
    }
    return url;
}

QUrl callUrl(const QString& phone) {
    const QString trimmed = phone.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // The number stays as typed apart from outer blanks; unlike in whatsAppNumber, no country code
    // is added.
    url.setPath(trimmed);
    return url;
}

bool zsEmail(const QString& address, const QString& subject) {
    return launchSiteLink(mailUrl(address, subject));
}

bool zsWhatsApp(const QString& phone, const QString& text) {
    return launchSiteLink(whatsAppUrl(phone, text));
}

bool zsCall(const QString& phone) {
    return launchSiteLink(callUrl(phone));
}

}  // namespace zelto_sites_utils
