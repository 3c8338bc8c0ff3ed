// Opens links in the user's browser or the application registered for them.
// Desktop: real — QDesktopServices::openUrl. Which schemes may be opened is the application's decision.
#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <string_view>

namespace platform {

// "localhost", or an IPv4 or IPv6 loopback address (bracketed or not). (Inline: the desktop launchers
// are built apart from the platform locator.)
[[nodiscard]] inline bool isLoopbackHost(const QString& host) {
    QString bare = host.trimmed().toLower();
    if (bare.startsWith(u'[') && bare.endsWith(u']')) {
        bare = bare.mid(1, bare.size() - 2);
    }
    if (bare == u"localhost") {
        return true;
    }
    const QHostAddress address(bare);
    return !address.isNull() && address.isLoopback();
}

// Whether a mail link's query is only its subject ("subject=…", given once): a subject fills in no
// message and sends no copies.
[[nodiscard]] inline bool isSubjectOnlyQuery(const QUrl& url) {
    if (!url.hasQuery()) {
        return true;
    }
    const QStringList items = url.query(QUrl::FullyEncoded).split(u'&');
    return items.size() == 1 && items.front().startsWith(QLatin1String("subject="), Qt::CaseInsensitive);
}

// The one policy of every launcher, behind each road's own gate: https, http to this computer, both with
// a host and without a user part; mailto: with at most a subject, and tel: without parameters. Nothing
// else.
[[nodiscard]] inline bool isOpenableAddress(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https" || scheme == u"http") {
        // A user part ("https://zelto.ae@elsewhere.example/") would show one host and open another.
        return !url.host().isEmpty() && url.userInfo().isEmpty() && (scheme == u"https" || isLoopbackHost(url.host()));
    }
    if (scheme == u"mailto" || scheme == u"tel") {
        // Other parameters could fill in a message, copies to others or a dialling sequence.
        const bool query = scheme == u"mailto" ? isSubjectOnlyQuery(url) : !url.hasQuery();
        return !url.path().isEmpty() && query && !url.hasFragment() && url.host().isEmpty();
    }
    return false;
}

class UrlLauncher {
public:
    static constexpr std::string_view kServiceId = "url_launcher";

    virtual ~UrlLauncher() = default;

    // Whether the link is well-formed enough to hand over (valid, with a scheme).
    [[nodiscard]] virtual bool canLaunch(const QUrl& url) const = 0;
    // False when nothing could open the link.
    virtual bool launch(const QUrl& url) = 0;
};

}  // namespace platform
