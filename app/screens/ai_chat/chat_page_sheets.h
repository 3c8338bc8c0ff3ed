// The chat page's pickers and small controls: the mode, model and "More" sheets, the image type and
// quality bars of image mode, and the mode suggestion's banner.
#pragma once

#include <QPointer>
#include <QString>

class ChatPage;
class QWidget;

namespace chat_page_sheets {

void showModeSheet(QPointer<ChatPage> page);
void showModelSheet(QPointer<ChatPage> page);
// The bar's "More": "About ZELTO AI / human review", the new conversation, "Save conversation"; the
// history's: "Save conversation" and "New chat".
void showMoreSheet(QPointer<ChatPage> page, bool fromHistory = false);
// The drawn icon of a mode's icon keyword.
[[nodiscard]] QString modeIcon(const QString& keyword);
// The image type chips, then the quality chips and the "AI" enhance chip.
[[nodiscard]] QWidget* imageBars(QPointer<ChatPage> page, QWidget* parent);
// "This fits <mode> mode better." with "Switch to <mode>" and a dismiss button.
[[nodiscard]] QWidget* suggestionBanner(QPointer<ChatPage> page, const QString& modeKey, QWidget* parent);

}  // namespace chat_page_sheets
