// What every tab of the administration console shares: the console's one AI client, the redraw and
// message hooks, and a life token so that an answer for a tab that is gone is dropped.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class ZeltoChatRepository;

class ChatAdminTabState {
public:
    struct Hooks {
        // The tab's state changed: redraw.
        std::function<void()> changed;
        // A short message at the foot of the page (English).
        std::function<void(const QString&)> message;
    };

    ChatAdminTabState(std::shared_ptr<ZeltoChatRepository> repository, Hooks hooks);
    virtual ~ChatAdminTabState() = default;
    ChatAdminTabState(const ChatAdminTabState&) = delete;
    ChatAdminTabState& operator=(const ChatAdminTabState&) = delete;

protected:
    void notify() const;
    void say(const QString& text) const;
    [[nodiscard]] ZeltoChatRepository& repository() const { return *m_repository; }
    // Expires with the tab; every answer checks it after its wait.
    [[nodiscard]] std::weak_ptr<int> life() const { return m_alive; }

private:
    std::shared_ptr<ZeltoChatRepository> m_repository;
    Hooks m_hooks;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
