// The chat page's history: the experience's title and the user's initials, a search over conversation
// titles, the "Saved", "Projects" and "More" rows, the recent conversations (the open one highlighted),
// the saved items in place of the list, and the new-conversation button.
#pragma once

#include "platform/subscription.h"

#include <QString>
#include <QWidget>

#include <functional>

#include "ui/controls/tap_control.h"

#include <QImage>

class ChatPageState;
class KivoIconButton;
class QLabel;
class QVBoxLayout;
class VirtualList;
class ZeltoOverlaySearchField;

// A shortcut row of the panel: an icon of 22 and its label (15, semi-bold, at most two lines, the second
// cut with an ellipsis), full width.
class ChatDrawerRow final : public TapControl {
    Q_OBJECT
public:
    ChatDrawerRow(const QString& icon, const QString& label, QWidget* parent = nullptr);
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] QSize sizeHint() const override;
    // The label's lines as drawn at `width`.
    [[nodiscard]] QStringList lines(int width) const;
    [[nodiscard]] static int textWidth(int width);

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] static QFont labelFont();
    QString m_icon;
    QString m_label;
};

// The signed-in user's avatar: a 34 × 34 circle with a faint white ring; the profile image when its
// address is a web address, else the initials in white on an accent-tinted fill.
class ChatUserAvatar final : public QWidget {
    Q_OBJECT
public:
    explicit ChatUserAvatar(QWidget* parent = nullptr);
    void setUser(const QString& initials, const QString& imageAddress);
    [[nodiscard]] QString initials() const { return m_initials; }
    // Whether the circle shows an image rather than the initials (once it has arrived).
    [[nodiscard]] bool showsImage() const { return !m_image.isNull(); }
    // Whether the address is one the avatar fetches.
    [[nodiscard]] bool fetches() const { return m_address.startsWith(QLatin1String("http")); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_initials;
    QString m_address;
    QImage m_image;
};

// A saved item's row: on a faint fill, its type's icon, the title (13.5, one line, ellipsis) over the raw
// type (10.5, muted), and the remove button at the end.
class ChatSavedRow final : public TapControl {
    Q_OBJECT
public:
    ChatSavedRow(const QString& icon, const QString& title, const QString& type, QWidget* parent = nullptr);
    void setRemoveButton(QWidget* button);
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRemove();
    QString m_icon;
    QString m_title;
    QString m_type;
    QWidget* m_remove = nullptr;
};

// The new-conversation button: full width, a pencil and the label (14, bold, centred) on the accent
// gradient with a soft shadow; white in the agent experience, the on-surface colour in the AI one.
class ChatNewConversationButton final : public TapControl {
    Q_OBJECT
public:
    ChatNewConversationButton(const QString& label, bool agent, QWidget* parent = nullptr);
    [[nodiscard]] QColor ink() const;

protected:
    void paintContent(QPainter& painter) override;

private:
    [[nodiscard]] QColor fillFrom() const;
    QString m_label;
    bool m_agent;
};

class ChatHistoryPanel final : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        // A conversation or a saved item was opened, a new chat started, or the projects shortcut used
        // (a drawer closes then).
        std::function<void()> done;
        // The "More" row.
        std::function<void()> more;
        // The agent's "All capabilities" row.
        std::function<void()> capabilities;
    };
    ChatHistoryPanel(ChatPageState& state, Callbacks callbacks, QWidget* parent = nullptr);
    // As the narrow frame's drawer the panel lies on the surface colour.
    void setDrawer(bool drawer);
    [[nodiscard]] bool isDrawer() const { return m_drawer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void rebuildBody();
    // The recent conversations as cards of the virtual list: only changed rows are redrawn.
    void showRecents();
    // What the body is built from; the recent conversations are not part of it (they update the list).
    [[nodiscard]] QString signature() const;

    ChatPageState& m_state;
    Callbacks m_callbacks;
    [[nodiscard]] QString experienceTitle() const;
    KivoIconButton* m_searchToggle;
    QLabel* m_title = nullptr;
    ChatUserAvatar* m_avatar = nullptr;
    ZeltoOverlaySearchField* m_search;
    QWidget* m_body = nullptr;
    VirtualList* m_recents = nullptr;
    QVBoxLayout* m_layout;
    QString m_shownSignature;
    bool m_drawer = false;
    platform::Subscription m_subscription;
};
