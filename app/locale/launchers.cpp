// Launchers on the platform's URL launcher, share service and clipboard; HTML reduction of tapped values.
#include "locale/launchers.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "platform/clipboard.h"
#include "platform/url_launcher.h"
#include "platform/platform_services.h"
#include "utils/toast_rules.h"

#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

// Checks an address, or builds one from a mail address, number or place, and passes it to the
// platform's URL launcher; it also classifies tapped HTML values and copies or shares texts. Mail,
// call and map go through commonLaunchUrl, whose checks run in order and report the first failure
// through refuse, as a toast and a LaunchError. launchUrlCustomTab has its own web-only checks and
// throws without a toast. checkIfLink picks among these after parseHtmlString has reduced the
// value. Platform services are looked up on each use; what is kept here between calls is the
// entity table and the compiled patterns.
Q_LOGGING_CATEGORY(lcLaunchers, "zelto.launchers")

namespace common {
namespace {

// Never returns, so commonLaunchUrl can write its checks as plain ifs with no else. The toast
// comes before the throw, so the user sees it even when a caller swallows the exception.
[[noreturn]] void refuse(const QString& address, const QString& reason) {
    // The address itself may carry tokens in its query: only the scheme is logged.
    qCWarning(lcLaunchers) << "refused to open an address:" << reason << "scheme:" << QUrl(address).scheme();
    toasts::center().showPlainToast(main::languages().invalidUrl() + address);
    throw LaunchError(address, reason);
}

// Entities the back end's texts use; numeric references cover the rest.
const QHash<QString, QString>& namedEntities() {
    // Keys stand without "&" and ";" and match by case: "&amp;" is found, "&AMP;" is not and stays
    // as written.
    static const QHash<QString, QString> entities = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral("\u00A0")},
        {QStringLiteral("copy"), QStringLiteral("©")},
        {QStringLiteral("reg"), QStringLiteral("®")},
        {QStringLiteral("trade"), QStringLiteral("™")},
        {QStringLiteral("hellip"), QStringLiteral("…")},
        {QStringLiteral("mdash"), QStringLiteral("—")},
        {QStringLiteral("ndash"), QStringLiteral("–")},
        {QStringLiteral("lsquo"), QStringLiteral("‘")},
        {QStringLiteral("rsquo"), QStringLiteral("’")},
        {QStringLiteral("ldquo"), QStringLiteral("“")},
        {QStringLiteral("rdquo"), QStringLiteral("”")},
        {QStringLiteral("laquo"), QStringLiteral("«")},
        {QStringLiteral("raquo"), QStringLiteral("»")},
        {QStringLiteral("bull"), QStringLiteral("•")},
        {QStringLiteral("middot"), QStringLiteral("·")},
        {QStringLiteral("euro"), QStringLiteral("€")},
        {QStringLiteral("pound"), QStringLiteral("£")},
        {QStringLiteral("times"), QStringLiteral("×")},
        {QStringLiteral("deg"), QStringLiteral("°")},
        {QStringLiteral("zwnj"), QStringLiteral("\u200C")},
        {QStringLiteral("zwj"), QStringLiteral("\u200D")},
        {QStringLiteral("lrm"), QStringLiteral("\u200E")},
        {QStringLiteral("rlm"), QStringLiteral("\u200F")},
    };
    return entities;
}

// One pass from left to right; a replacement is not scanned again, so "&amp;lt;" becomes "&lt;"
// and not "<".
QString decodeEntities(const QString& text) {
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
    QString out;
    // End of the source text already written to `out`; everything from here to the next decoded
    // reference is copied unchanged.
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        QString replacement;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // "#x41" drops two characters and reads "41" in base 16, "#65" drops one and reads
            // base 10; both give "A". A number too large for uint leaves `ok` false.
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const uint codePoint = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Zero, the surrogate range and values above 0x10FFFF are no characters; they become
            // U+FFFD, so the reader sees that something stood there.
            const bool valid =
                ok && codePoint != 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
            const char32_t decoded = valid ? codePoint : 0xFFFD;
            replacement = QString::fromUcs4(&decoded, 1);
        } else if (const auto entity = namedEntities().constFind(name);
                   entity != namedEntities().constEnd()) {
            replacement = *entity;
        } else {
            // `copied` stays where it was, so the skipped reference goes out with the next slice.
            continue;  // unknown names stay as written
        }
        out += QStringView(text).mid(copied, match.capturedStart() - copied);
        out += replacement;
        copied = match.capturedEnd();
    }
    out += QStringView(text).mid(copied);
    return out;
}

// The text content of an HTML document. Like a browser's parser it ignores whitespace before the
// content, drops comments and tags (a "<" that does not open a tag is text), and with `bodyOnly`
// leaves out what belongs in the head.
QString documentText(const QString& html, bool bodyOnly) {
    // The dot has to match line breaks, as comments may span lines. A comment that is never closed
    // runs to the end of the text.
    static const QRegularExpression comment(QStringLiteral("<!--.*?(-->|$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The back reference makes "<title>" end at "</title>" and not at "</head>"; the word boundary
    // keeps "<header>" out.
    static const QRegularExpression headParts(
        QStringLiteral("<(head|title)\\b[^>]*>.*?(</\\1\\s*>|$)"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    // A letter, "/" with a letter, "!" or "?" must follow the "<", so "3 < 4" stays text.
    static const QRegularExpression tag(QStringLiteral("<(/?[A-Za-z][^>]*|![^>]*|\\?[^>]*)(>|$)"));
    QString text = html;
    // Comments go first: the tag pattern would end "<!-- a > b -->" at the inner ">" and leave " b
    // -->" behind. Head parts need their tags to be found, so they precede the tag removal.
    // Entities are decoded last, so that "&lt;b&gt;" comes out of this pass as the text "<b>".
    text.remove(comment);
    if (bodyOnly) {
        text.remove(headParts);
    }
    text.remove(tag);
    text = decodeEntities(text);
    // Only leading blanks go; a no-break space is not among them, and trailing blanks stay.
    qsizetype start = 0;
    while (start < text.size() && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t') ||
                                   text[start] == QLatin1Char('\n') || text[start] == QLatin1Char('\r') ||
                                   text[start] == QLatin1Char('\f'))) {
        ++start;
    }
    return text.mid(start);
}

}  // namespace

// what() reads "<reason>: <address>"; the address is also kept by itself, so a handler need not
// cut it out of the message.
LaunchError::LaunchError(const QString& address, const QString& reason)
    : std::runtime_error(QString(reason + QStringLiteral(": ") + address).toStdString()),
      m_address(address) {}

bool isAllowedScheme(const QString& scheme) {
    const QString lower = scheme.toLower();
    return lower == QLatin1String("https") || lower == QLatin1String("http") ||
           lower == QLatin1String("mailto") || lower == QLatin1String("tel");
}

bool commonLaunchUrl(const QString& address) {
    // Trimmed for parsing only; a refusal still carries the address as it was given.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        refuse(address, QStringLiteral("not an address"));
    }
    if (!isAllowedScheme(url.scheme())) {
        refuse(address, QStringLiteral("scheme not opened by this application"));
    }
    // mailto: and tel: addresses have no host, so the host check below is for web addresses alone.
    const bool web = url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                     url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (web && url.host().isEmpty()) {
        refuse(address, QStringLiteral("web address without a host"));
    }
    if (!platform::isOpenableAddress(url)) {
        refuse(address, QStringLiteral("address not opened by this application"));
    }
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    if (!launcher || !launcher->canLaunch(url)) {
        refuse(address, QStringLiteral("no launcher for the address"));
    }
    return launcher->launch(url);
}

bool launchMail(const QString& address) {
    // The empty check comes first and short-circuits, so an empty value gives false without a
    // toast or an exception. Anything else can still throw LaunchError.
    return !address.isEmpty() && commonLaunchUrl(QStringLiteral("mailto:") + address);
}

bool launchCall(const QString& number) {
    return !number.isEmpty() && commonLaunchUrl(QStringLiteral("tel:") + number);
}

bool launchMap(const QString& place, const QString& host) {
    if (place.isEmpty()) {
        return false;
    }
    // Characters a URI allows keep their meaning, as a full-URI encoding leaves them.
    const QByteArray query = QUrl::toPercentEncoding(place, QByteArrayLiteral("!#$&'()*+,-./:;=?@_~"));
    // A space becomes %20 and Arabic letters become percent-encoded UTF-8, so the query is plain
    // ASCII and fromLatin1 loses nothing: "Villa 5" gives "query=Villa%205".
    return commonLaunchUrl(QStringLiteral("https://") + host + QStringLiteral("/maps/search/?api=1&query=") +
                     QString::fromLatin1(query));
}

bool launchUrlCustomTab(const QString& address) {
    if (address.isEmpty()) {
        return false;
    }
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // All checks end in the same exception, before a launcher is looked up. Unlike
    // commonLaunchUrl, canLaunch is not asked, so a launcher that opens nothing shows only in the
    // returned false.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || !platform::isOpenableAddress(url)) {
        throw LaunchError(address, QStringLiteral("only web addresses open in the browser"));
    }
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    if (!launcher) {
        throw LaunchError(address, QStringLiteral("no launcher for the address"));
    }
    return launcher->launch(url);
}

LinkKind checkIfLink(const QString& value, const QString& title,
                     const std::function<void(const QString& html, const QString& title)>& openHtmlPage) {
    if (value.isEmpty()) {
        return LinkKind::empty;
    }
    const QString plain = parseHtmlString(value);
    // The prefix test is case-sensitive. The returned kind tells what the value was, not whether
    // it opened; a LaunchError from the launch passes on to the caller.
    if (plain.startsWith(QLatin1String("https")) || plain.startsWith(QLatin1String("http"))) {
        launchUrlCustomTab(plain);
        return LinkKind::web;
    }
    if (isEmailAddress(plain)) {
        launchMail(plain);
        return LinkKind::mail;
    }
    // The leading "+" lets through numbers that isPhoneNumber rejects, such as "+1 555 0100" with
    // its spaces.
    if (isPhoneNumber(plain) || plain.startsWith(QLatin1Char('+'))) {
        launchCall(plain);
        return LinkKind::phone;
    }
    // Without a callback nothing opens, but the kind is still html.
    if (openHtmlPage) {
        openHtmlPage(value, title);
    }
    return LinkKind::html;
}

QString parseHtmlString(const QString& html) {
    // "&lt;b&gt;Hi&lt;/b&gt;" leaves the first pass as "<b>Hi</b>" and the second as "Hi". Head
    // parts are removed only in the first pass.
    return documentText(documentText(html, true), false);
}

bool isEmailAddress(const QString& text) {
    // A dot and letters must follow the host name: "user@host" does not match.
    static const QRegularExpression email(
        QStringLiteral("^[a-zA-Z0-9.!#$%&'*+\\-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return email.match(text).hasMatch();
}

bool isPhoneNumber(const QString& text) {
    // Ten to twelve digits, optionally after "+9" or "09"; spaces and hyphens are not accepted.
    // Unlike "$", "\z" also refuses a trailing line break.
    static const QRegularExpression phone(QStringLiteral("^(?:[+0]9)?[0-9]{10,12}\\z"));
    return phone.match(text).hasMatch();
}

platform::ShareResult share(const QString& text) {
    auto* service = platform_services::get<platform::ShareService>();
    return service ? service->shareText(text, QString()) : platform::ShareResult::unavailable;
}

bool copyToClipboard(const QString& text, const QString& message) {
    try {
        auto* clipboard = platform_services::get<platform::Clipboard>();
        if (!clipboard) {
            // Thrown inside the try, so a missing clipboard takes the same path as a failing one:
            // error toast, then false.
            throw std::runtime_error("No clipboard is available");
        }
        clipboard->setText(text);
    } catch (const std::exception& error) {
        toasts::center().showPlainToast(QString::fromUtf8(error.what()));
        return false;
    }
    if (!message.isEmpty()) {
        toasts::center().showPlainToast(message);
    }
    return true;
}

}  // namespace common
