// The developer network's outside links: the opener its screens share (https, tel and mailto only), the
// messaging address of a number, a profile link's label and icon, and the network's application page.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace qova_links {

// Opens https, tel and mailto addresses in their outside application; any other scheme, or a launch
// that fails, shows "Unable to open this link." instead. Returns whether it opened.
bool open(const QUrl& url);
// The https click-to-chat address of a number: its digits only, a local "05…" as "9715…".
[[nodiscard]] QUrl whatsapp(const QString& number);

struct LinkLabel {
    QString text;  // already in the shown language
    QString icon;
};
// "ZELTO profile" → "Public profile", "Video" → "Introduction" (play), "Linkedin" → "LinkedIn" …
[[nodiscard]] LinkLabel linkLabel(const QString& label);

// https://<service host>/qova/apply/ with "developer" and "language" when not blank (form encoding).
[[nodiscard]] QUrl applicationUri(const QString& developer = {}, const QString& language = {});
// Opens the application page with `launcher` (default: the browser); false when it did not open.
using Launcher = std::function<bool(const QUrl& address)>;
bool openApplication(const QString& developer = {}, const QString& language = {}, const Launcher& launcher = {});

}  // namespace qova_links
