// The site preview's rules.
#include "screens/sites/sites_preview_state.h"

#include "locale/launchers.h"

#include <QHostAddress>

namespace sites_preview {

// Decides which links may be opened and runs one opening at a time. The constructor filters the
// link through previewUri once; if nothing is left, openExternal and copyLink do nothing.
// openExternal signals before and after the synchronous opener, so a listener can show the busy
// state and then the result.
std::optional<QUrl> previewUri(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // "example.com/a" has no scheme and parses as a bare path, so its host is empty and it is
    // refused.
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return url;
    }
    if (scheme == QLatin1String("http")) {
        const QString host = url.host();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
            return url;
        }
        const QHostAddress address(host);
        if (!address.isNull() && address.isLoopback()) {
            return url;
        }
    }
    return std::nullopt;
}

}  // namespace sites_preview

namespace {

const QString& notOpened() {
    static const QString text = QStringLiteral("The browser did not open. Copy the preview link and open it manually.");
    return text;
}

}  // namespace

SitesPreviewState::SitesPreviewState(QString link, Opener opener)
    : m_uri(sites_preview::previewUri(link)), m_opener(std::move(opener)) {
    if (!m_opener) {
        m_opener = [](const QUrl& url) { return common::commonLaunchUrl(url.toString(QUrl::FullyEncoded)); };
    }
}

QString SitesPreviewState::shownLink() const {
    return m_uri ? m_uri->toString() : QString();
}

QString SitesPreviewState::title() const {
    if (m_opening) {
        return QStringLiteral("Opening website preview…");
    }
    if (m_opened) {
        return QStringLiteral("Preview opened in your browser");
    }
    return QStringLiteral("Open the website preview");
}

QString SitesPreviewState::openLabel() const {
    return m_tried ? QStringLiteral("Open again") : QStringLiteral("Open preview");
}

void SitesPreviewState::openExternal() {
    if (!m_uri || m_opening) {
        return;
    }
    // Set before the signal, so a listener that calls openExternal again returns at the guard.
    m_opening = true;
    m_tried = true;
    m_notice.reset();
    changed();
    bool opened = false;
    try {
        opened = m_opener(*m_uri);
    } catch (const std::exception&) {
        // A throwing opener counts as not opened, and m_opening is still cleared below.
        opened = false;
    }
    m_opening = false;
    m_opened = opened;
    if (!opened) {
        m_notice = notOpened();
    }
    changed();
}

bool SitesPreviewState::copyLink() const {
    return m_uri && common::copyToClipboard(m_uri->toString(), {});
}
