// The site preview as plain state: the link checked (https, or http only to this computer), the
// browser opening (one at a time; its answer and notice), the title by the state, and the copy.
#pragma once

#include "screens/sites/sites_screen_kit.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace sites_preview {
// The link to open: trimmed and parsed, with a host, over https; plain http only to a loopback address
// (the stand-in's preview page). None otherwise.
[[nodiscard]] std::optional<QUrl> previewUri(const QString& text);
}  // namespace sites_preview

class SitesPreviewState : public sites_kit::StateSignal {
public:
    // Opens a link in the default browser: whether it opened; may throw.
    using Opener = std::function<bool(const QUrl& link)>;

    // Default opener: the platform's URL launcher.
    explicit SitesPreviewState(QString link, Opener opener = {});

    [[nodiscard]] bool validUrl() const { return m_uri.has_value(); }
    [[nodiscard]] std::optional<QUrl> previewUri() const { return m_uri; }
    // The link as shown, copied and opened.
    [[nodiscard]] QString shownLink() const;
    [[nodiscard]] bool opening() const { return m_opening; }
    [[nodiscard]] bool opened() const { return m_opened; }
    [[nodiscard]] bool tried() const { return m_tried; }
    [[nodiscard]] const std::optional<QString>& notice() const { return m_notice; }
    // "Opening website preview…", "Preview opened in your browser" or "Open the website preview".
    [[nodiscard]] QString title() const;
    // "Open preview" before the first try, then "Open again".
    [[nodiscard]] QString openLabel() const;

    // Nothing for an invalid link or while opening.
    void openExternal();
    // Puts the link on the clipboard: whether it is there (never for an invalid link). The page then
    // shows its snack bar "Preview link copied".
    bool copyLink() const;

private:
    std::optional<QUrl> m_uri;
    Opener m_opener;
    bool m_opening = false;
    bool m_opened = false;
    bool m_tried = false;
    std::optional<QString> m_notice;
};
