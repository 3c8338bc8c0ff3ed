// The menu of the chat page's mode and model pickers: a list anchored under the picker's face, over a
// clear barrier covering the window. Each entry is 48 high: its icon (in the accent colour when it is the
// current choice), its title in bold with an optional subtitle below it (size 11, half opacity), and a
// check mark at the end of the current choice. A modal layer (ui/controls/modal_layer.h): Escape or a tap
// beside the list closes it without a choice, and the focus goes back to the face.
#pragma once

#include "ui/controls/modal_layer.h"
#include "ui/controls/tap_control.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QScrollArea;

struct ChatMenuEntry {
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    bool current = false;
};

// One entry of the menu; a menu item to assistive technology, checked when it is the current choice.
class ChatMenuEntryRow final : public TapControl {
    Q_OBJECT
public:
    ChatMenuEntryRow(ChatMenuEntry entry, QWidget* parent);
    [[nodiscard]] const ChatMenuEntry& entry() const { return m_entry; }
    [[nodiscard]] QSize sizeHint() const override;
    // The colour the icon is drawn in: the accent for the current choice.
    [[nodiscard]] QColor iconColour() const;

protected:
    void paintContent(QPainter& painter) override;

private:
    ChatMenuEntry m_entry;
};

class ChatPickerMenu final : public modal_layer::Layer<QWidget> {
    Q_OBJECT
public:
    static constexpr int kEntryHeight = 48;
    // Opens under `anchor` (its leading edges in line) in the anchor's window; `chosen` runs with the
    // entry's key after the menu has closed. Named `name` for assistive technology.
    ChatPickerMenu(QWidget* anchor, const QString& name, const QList<ChatMenuEntry>& entries,
                   std::function<void(const QString& key)> chosen);
    ~ChatPickerMenu() override;
    void dismiss() override;

    [[nodiscard]] QList<ChatMenuEntryRow*> rows() const { return m_rows; }
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    // The menu open over `window`, if any.
    [[nodiscard]] static ChatPickerMenu* openOver(const QWidget* window);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Up, Down, Home and End move between the entries (before the list's scroll area takes them).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(const QString& key);
    bool moveFocus(int key);
    QWidget* m_panel = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<ChatMenuEntryRow*> m_rows;
    std::function<void(const QString&)> m_chosen;
    bool m_done = false;
};
