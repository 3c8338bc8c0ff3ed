// The chat page's pickers and small controls: the mode and model menus, the "More" sheet, the image type and
// quality bars of image mode, and the mode suggestion's banner.
#pragma once

#include "ui/controls/tap_control.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QPointer>
#include <QString>

class ChatPage;
class ChatPageState;
struct ChatMenuEntry;
class QWidget;

// The face of the mode and model pickers: a pill (corner radius 16, an icon of 16, the label bold at 13 on
// one line cut with an ellipsis at its widest, and a down arrow when it opens a list) or a circle with an
// icon of 18, both on the accent gradient.
class ChatPickerFace final : public TapControl {
public:
    enum class Shape { pill, circle };
    explicit ChatPickerFace(QWidget* parent = nullptr);
    void setPill(const QString& icon, const QString& label, int maxLabelWidth, bool showDropdown = true);
    void setCircle(const QString& icon);
    [[nodiscard]] Shape shape() const { return m_shape; }
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] bool showsDropdown() const { return m_dropdown; }
    // The label as painted: cut with an ellipsis to the widest it may be.
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QFont labelFont() const;
    Shape m_shape = Shape::pill;
    QString m_icon;
    QString m_label;
    int m_maxLabelWidth = 64;
    bool m_dropdown = true;
};

// The bars' round buttons ("History", "Help", "All capabilities", "More"): an icon of 18 in a circle with a
// faint fill and a thin ring; its tooltip is its accessible name.
class ChatCircleButton final : public TapControl {
public:
    static constexpr int kSize = 36;
    ChatCircleButton(const QString& icon, const QString& tooltip, QWidget* parent = nullptr);
    void setIcon(const QString& icon);
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
};

// The composer's send button: a 42 circle filled with the accent colour while it can send and faint
// otherwise, its 22 icon (the upward arrow, or three dots while a reply is pending) in the colour that
// reads on that fill.
class ChatSendButton final : public TapControl {
public:
    static constexpr int kSize = 42;
    ChatSendButton(const QString& icon, const QString& label, QWidget* parent = nullptr);
    void setIcon(const QString& icon);
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }
    // The fill and the icon's colour now (the faint pair while it cannot send).
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor ink() const;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
};

namespace chat_page_sheets {

// The pickers' menus, opened under their face `face` (nothing while the page is busy).
void showModeMenu(QPointer<ChatPage> page, QWidget* face);
void showModelMenu(QPointer<ChatPage> page, QWidget* face);
// The model menu's entries: "Auto" first, then each loaded model but an "auto" one, in their order.
[[nodiscard]] QList<ChatMenuEntry> modelEntries(const ChatPageState& state);
// "AI model — " and the current model's label, "Auto" when it has none (in Arabic through the dynamic
// copy).
[[nodiscard]] QString modelTooltip(const ChatPageState& state);
// An entry of the bar's "More" menu: the value that selects its action, its text and its icon.
struct MoreEntry {
    QString value;
    QString text;
    QString icon;
    friend bool operator==(const MoreEntry&, const MoreEntry&) = default;
};
// The "More" menu's entries in order: the agent's name and capabilities (agent, when its set-up can
// open), "About ZELTO AI / human review", the new conversation, "Save conversation", "Help" (agent) and
// "Admin" (an administrator).
[[nodiscard]] QList<MoreEntry> moreEntries(const ChatPageState& state, bool canEditAgent, bool admin);
// What the entry of `value` does; an unknown value does nothing.
void runMoreEntry(QPointer<ChatPage> page, const QString& value);
// The bar's "More" menu, under its button `face`.
void showMoreMenu(QPointer<ChatPage> page, QWidget* face);
// The history's "More" sheet: "Save conversation", "New chat" and "Admin" (an administrator).
void showMoreSheet(QPointer<ChatPage> page);
// The delete question of a conversation: a sheet on the surface colour with 20 px top corners and two
// rows, "Delete "<title>"" (one line cut with an ellipsis, a red delete icon; in Arabic through the
// dynamic copy as a whole) and "Cancel" (a close icon). True only for the delete row; "Cancel" or
// dismissing the sheet gives false.
[[nodiscard]] QCoro::Task<bool> askToDeleteConversation(QPointer<QWidget> context, QString title);
// The delete row's text: "Delete "<title>"" (in Arabic through the dynamic copy as a whole).
[[nodiscard]] QString deleteConversationTitle(const QString& title);
// The drawn icon of a mode's icon keyword.
[[nodiscard]] QString modeIcon(const QString& keyword);
// The image type line's height: 38, growing by 1.5 times what the text scale adds to size 12.
[[nodiscard]] int imageTypeBarHeight(double textScale);
// The image type chips (each with its keyword's icon), then the quality chips and the "AI" enhance chip.
[[nodiscard]] QWidget* imageBars(QPointer<ChatPage> page, QWidget* parent);
// "This fits <mode> mode better." with "Switch to <mode>" and a dismiss button.
[[nodiscard]] QWidget* suggestionBanner(QPointer<ChatPage> page, const QString& modeKey, QWidget* parent);

}  // namespace chat_page_sheets
