// The live way in of the intelligence map pages (the third generation's and the second's): the module
// gate of "workspace.intelligenceMap" over the calling view, then the page pushed in that module's
// boundary on the nearest navigator (else the root one), until it closes; and the access-changed page. The pages' `open` hand these
// hooks to their generation's one-at-a-time open (IntelligenceV3Access::open, IntelligenceV2Access::open).
#pragma once

#include "services/intelligence/intelligence_v3_access_gate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace reactive {
class Reaction;
}

namespace intelligence_page_open {

[[nodiscard]] IntelligenceV3OpenHooks liveOpenHooks(QPointer<QWidget> context,
                                                    std::function<QWidget*(QWidget* parent)> page, QString route);

// The plain page a map page shows once reading is over: a title bar with `title` and, centred with 24 px
// around it, "Map access changed. Return and reopen after signing in with an eligible account." (its
// label named `objectName`).
[[nodiscard]] QWidget* accessChangedScreen(const QString& title, const QString& objectName, QWidget* parent);

// A reaction named `name` that reads `key` (tracking what it reads) and runs `changed`, untracked, each time
// the key differs from the one it read before; the first reading only sets it. The page's account watch:
// the entry right and the identity joined by a colon.
[[nodiscard]] std::shared_ptr<reactive::Reaction> watchAccessKey(std::function<QString()> key,
                                                                 std::function<void()> changed, const QString& name);

}  // namespace intelligence_page_open
