// What the start-up loader shows: the stage, an optional message and whether it is in its error state.
#pragma once

#include "platform/subscription.h"

#include <QString>

#include <functional>
#include <optional>

// The loader picks its text by this order.
enum class ZeltoSignalStage { connecting, workspace, tools, finalizing, slow };

class ZeltoSignalController {
public:
    [[nodiscard]] ZeltoSignalStage stage() const { return m_stage; }
    [[nodiscard]] const std::optional<QString>& message() const { return m_message; }
    [[nodiscard]] bool hasError() const { return m_hasError; }
    // The start waits on the user (a welcome shown over the loader): nothing moves behind it, so the
    // loader rests, its frames and their threads with it.
    [[nodiscard]] bool awaitsUser() const { return m_awaitsUser; }

    // Ignored in the error state, and when the stage is unchanged and no message is set; otherwise sets
    // the stage and clears the message.
    void setStage(ZeltoSignalStage stage);
    // Enters the error state; a missing or blank message counts as none, others are trimmed.
    void error(const std::optional<QString>& message = std::nullopt);
    // Back to connecting, no message, no error, not waiting on the user.
    void reset();
    void setAwaitsUser(bool awaits);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener) const {
        return m_listeners.subscribe(std::move(listener));
    }

private:
    ZeltoSignalStage m_stage = ZeltoSignalStage::connecting;
    std::optional<QString> m_message;
    bool m_hasError = false;
    bool m_awaitsUser = false;
    mutable platform::Listeners<> m_listeners;
};
