// The active one-time-code challenge of a contact screen (sign-in, sign-up): set together by a
// successful start, cleared together by "Change".
#pragma once

#include <QString>

#include <optional>

template <typename Mode, typename Channel>
struct OtpChallenge {
    QString id;
    QString maskedTarget;
    QString target;
    std::optional<Mode> mode;
    std::optional<Channel> channel;

    // True while a challenge is active for this target, mode and channel.
    [[nodiscard]] bool matches(const QString& requestTarget, Mode requestMode, Channel requestChannel) const {
        return !id.isEmpty() && target == requestTarget && mode == requestMode && channel == requestChannel;
    }
    // The masked target the back end reported, else `fallback`.
    [[nodiscard]] QString shownTarget(const QString& fallback) const {
        return !maskedTarget.isEmpty() ? maskedTarget : fallback;
    }
};
