// The administration console's shared controls, on the page kit; every text is English and plain.
#pragma once

#include "kivo/pages/page_text.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class SectionCard;
class ZeltoLiquidButton;

namespace admin_controls {

// A text of the page kit's role, held at the left: the console reads left to right in either language.
[[nodiscard]] QLabel* text(const QString& text, page_text::Role role, QWidget* parent, bool wrap = false);

// A rounded card (radius 14) for a list row or a form.
[[nodiscard]] SectionCard* rowCard(QWidget* parent);
// A faded note centred with a margin of 24: empty lists and the Overview's failure.
[[nodiscard]] QWidget* centerNote(const QString& text, QWidget* parent);
// The activity indicator, centred, while a tab's list loads.
[[nodiscard]] QWidget* loadingView(QWidget* parent);
// Why a list could not be read, with "Retry".
[[nodiscard]] QWidget* failure(const QString& text, std::function<void()> retry, QWidget* parent);
// A one-line field showing `hint` (also its accessible name), no label.
[[nodiscard]] QLineEdit* field(const QString& hint, const QString& text, QWidget* parent, bool enabled = true);
// A multi-line field of `lines` lines.
[[nodiscard]] QPlainTextEdit* multiLineField(const QString& hint, const QString& text, int lines, QWidget* parent);
// The caption (70 wide) and a drop-down of `options`; a current value outside them comes first.
[[nodiscard]] QWidget* dropdownRow(const QString& caption, const QString& current, const QStringList& options,
                                   std::function<void(const QString&)> onChosen, QWidget* parent);
// An "Enabled"-style switch row.
[[nodiscard]] QWidget* switchRow(const QString& label, bool value, std::function<void(bool)> onChanged,
                                 QWidget* parent);
// A page button (primary or secondary) that runs `action` when tapped.
[[nodiscard]] ZeltoLiquidButton* button(const QString& text, bool primary, std::function<void()> action,
                                        QWidget* parent);
// An icon of `size`, in the accent colour or faint, read at every paint (a theme switch repaints it).
[[nodiscard]] QWidget* icon(const QString& name, bool accent, QWidget* parent, int size = 20);
// An icon of `size` in the colour `ink` gives at every paint.
[[nodiscard]] QWidget* icon(const QString& name, std::function<QColor()> ink, QWidget* parent, int size = 20);
// A small text in the theme's amber, held readable on its card (a warning under a row's title).
[[nodiscard]] QLabel* amberText(const QString& text, QWidget* parent);
// The console's accent (#FF5A1F) for a glyph or an indicator, held at 3:1 on its card.
[[nodiscard]] QColor accentGlyph();

}  // namespace admin_controls
