// The chat page's history: the experience's title and the user's initials, a search over conversation
// titles, the "Saved", "Projects" and "More" rows, the recent conversations (the open one highlighted),
// the saved items in place of the list, and the new-conversation button.
#pragma once

#include "platform/subscription.h"

#include <QString>
#include <QWidget>

#include <functional>

class ChatPageState;
class GlassTextField;
class KivoIconButton;
class QVBoxLayout;
class VirtualList;

class ChatHistoryPanel final : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        // A conversation or a saved item was opened, a new chat started, or the projects shortcut used
        // (a drawer closes then).
        std::function<void()> done;
        // The "More" row.
        std::function<void()> more;
    };
    ChatHistoryPanel(ChatPageState& state, Callbacks callbacks, QWidget* parent = nullptr);

private:
    void refresh();
    void rebuildBody();
    // The recent conversations as cards of the virtual list: only changed rows are redrawn.
    void showRecents();
    // What the body is built from; the recent conversations are not part of it (they update the list).
    [[nodiscard]] QString signature() const;

    ChatPageState& m_state;
    Callbacks m_callbacks;
    KivoIconButton* m_searchToggle;
    GlassTextField* m_search;
    QWidget* m_body = nullptr;
    VirtualList* m_recents = nullptr;
    QVBoxLayout* m_layout;
    QString m_shownSignature;
    platform::Subscription m_subscription;
};
