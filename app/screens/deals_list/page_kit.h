// Small building blocks the deals list, notifications and profile pages share: copy-table texts, themed
// labels, the busy overlay (the select chip is the page kit's) and the "not available yet" notice for pages
// not built yet.
#pragma once

#include "kivo/pages/page_controls.h"
#include "ui/app_theme/type_scale.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class LoaderWidget;

namespace page_kit {

// The text in the current language through the copy table.
[[nodiscard]] QString copy(const QString& english);
// A themed plain-text label named by its text for assistive technology (and tests), held at the
// interface's start edge and read in its own paragraph's direction (the page kit's text rules).
QLabel* label(const QString& text, const TextStyle& style, QWidget* parent, bool wrap = false);
// A short toast through the session's toast service.
void toast(const QString& text);
// The notice for a page this version does not have yet: "<what> is not available in this version yet."
// through the copy table.
[[nodiscard]] QString unavailableText(const QString& what);
void showUnavailable(const QString& what);

// Lays the shared loader over `page` while the session's busy flag is set; returns the loader.
LoaderWidget* busyOverlay(QWidget* page);

}  // namespace page_kit
