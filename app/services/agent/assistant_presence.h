// How many agent pages and AI chat pages are on screen: the chat page adds one after the frame that
// shows it and takes one away when it is hidden (a section page kept behind another) or closes (never
// below 0); the edge dock hides while either is above 0.
#pragma once

#include <QObject>

class ZeltoAssistantPresence : public QObject {
    Q_OBJECT

public:
    explicit ZeltoAssistantPresence(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] int pages() const { return m_pages; }
    void add() {
        ++m_pages;
        Q_EMIT pagesChanged(m_pages);
    }
    // Takes one away when above 0.
    void remove() {
        if (m_pages <= 0) {
            return;
        }
        --m_pages;
        Q_EMIT pagesChanged(m_pages);
    }

Q_SIGNALS:
    void pagesChanged(int pages);

private:
    int m_pages = 0;
};

namespace ZeltoAgentPresence {
// The agent pages' counter.
[[nodiscard]] ZeltoAssistantPresence& instance();
}  // namespace ZeltoAgentPresence

namespace ZeltoAiPresence {
// The AI chat pages' counter.
[[nodiscard]] ZeltoAssistantPresence& instance();
}  // namespace ZeltoAiPresence
