// Tooltips shown as written: Qt reads a tooltip that looks like HTML as rich text (and loads its
// pictures, a local file included), and tooltips carry names from the back end and from users.
#pragma once

#include <QString>

#include <chrono>

namespace plain_tooltips {

// The text Qt is given for the tooltip `tip`: `tip` itself when Qt would show it as plain text,
// otherwise `tip` escaped inside a paragraph, so it reads exactly as written.
[[nodiscard]] QString shown(const QString& tip);

// How long the pointer rests on a control before its tooltip shows.
inline constexpr std::chrono::milliseconds kWakeUpDelay{500};

// Makes every widget's tooltip of the application plain text, shown after kWakeUpDelay, from now on.
// Once is enough; later calls do nothing.
void install();

}  // namespace plain_tooltips
