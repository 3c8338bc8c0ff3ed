// What every tab of the administration console shares: the console's one AI client, the redraw and
// message hooks, and a life token so that an answer for a tab that is gone is dropped.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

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

    // Asks for one answer object; `apply` gets it, or none when the call failed, unless the tab has gone
    // or a later load has started (the last load decides).
    using ObjectCall = QCoro::Task<boost::json::object> (ZeltoChatRepository::*)();
    using ApplyObject = std::function<void(std::optional<boost::json::object>)>;
    void loadObject(ObjectCall call, ApplyObject apply);

private:
    static QCoro::Task<void> runLoadObject(std::weak_ptr<int> life, ChatAdminTabState* self, int generation,
                                           QCoro::Task<boost::json::object> asking, ApplyObject apply);

    std::shared_ptr<ZeltoChatRepository> m_repository;
    int m_objectGeneration = 0;
    Hooks m_hooks;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
