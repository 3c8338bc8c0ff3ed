// Pages that a later feature opens by a key of its own, registered by the wiring of the feature that owns
// the page (the second-generation intelligence map: "intelligence-map-v2"). The UI scripts' `open` step
// calls them too, where no entry of this version leads to a page yet.
//
//   page_openers::set(QStringLiteral("intelligence-map-v2"), [](QWidget* from) { … });
//   page_openers::open(QStringLiteral("intelligence-map-v2"), this);
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace page_openers {

using Opener = std::function<void(QWidget* from)>;

// Registers (or, with an empty opener, removes) the page behind `key`.
void set(const QString& key, Opener opener);
[[nodiscard]] bool has(const QString& key);
[[nodiscard]] QStringList keys();
// Opens the page over `from`; false when no page is registered under `key`.
bool open(const QString& key, QWidget* from);

}  // namespace page_openers
