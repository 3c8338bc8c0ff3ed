// The evidence list of one opportunity (grouped by source, each group's values selectable, its source
// reference folded, then the limitations and the caution), and the few pieces the opportunity's pages
// share: the page frame with its bottom bar, a titled panel and plain texts.
#pragma once

#include "kivo/pages/page_text.h"
#include "models/zero/zero_models.h"

#include <QList>
#include <QWidget>

#include <functional>

class PageFrame;
class QLabel;
class SectionCard;

class ZeroEvidence final : public QWidget {
    Q_OBJECT
public:
    ZeroEvidence(const ZeroOpportunity& opportunity, const QString& languageCode, QWidget* parent = nullptr);
};

// One entry of a page's bottom bar.
struct ZeroPageAction {
    QString id;
    QString label;
    QString icon;
    std::function<void()> onSelected;
};

namespace zero_page {

// The bottom bar: one slot per action (none drawn without actions); taps run only while `enabled`, and
// the bar is drawn at half opacity otherwise.
[[nodiscard]] QWidget* bar(const QList<ZeroPageAction>& actions, bool enabled, QWidget* parent);
// The page frame with its header (title, back, the reload action when given) over `body`, `bar` at the bottom.
[[nodiscard]] QWidget* frame(const QString& title, QWidget* body, QWidget* bar, std::function<void()> onReload,
                             QWidget* page);
// The scrolling centred column (at most 900 wide) of a feed page.
[[nodiscard]] PageFrame* column();
// A panel with an optional title (medium title style).
[[nodiscard]] SectionCard* panel(const QString& title, QWidget* parent);
// Wrapped plain text; `selectable` lets the user select it for copying.
[[nodiscard]] QLabel* text(const QString& value, page_text::Role role, QWidget* parent, bool selectable = false);
// Calls `changed` with `allowed()` now and again whenever a session value read by `allowed` changes, while
// `owner` lives.
void watchAccess(QObject* owner, std::function<bool()> allowed, std::function<void(bool)> changed);
// The centred access message, named "zero-access-changed".
[[nodiscard]] QLabel* accessChanged(const QString& message, QWidget* parent);

}  // namespace zero_page
