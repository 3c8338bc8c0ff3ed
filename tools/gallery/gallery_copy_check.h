// The gallery's check of Arabic pages: texts a control shows that the UI copy table has in Arabic.
#pragma once

#include <QStringList>

class QWidget;

namespace gallery {

// Every text a user reads on the visible controls under `root` (labels, button texts, line-edit
// texts and placeholders, combo-box texts, accessible names) that is an English key of the UI copy
// table with a different Arabic row: on an Arabic page each of them should have been shown in Arabic.
// Each text is listed once, in the order met.
[[nodiscard]] QStringList englishCopyShown(const QWidget* root);

}  // namespace gallery
