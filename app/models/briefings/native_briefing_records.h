// The records of the native briefing experience: the current event, published recordings and their
// presenters, a checked playback address, and the one failure every native briefing call raises.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

// A refused or failed native briefing call. what(): "Briefing unavailable (<status>)".
class BriefingFailure : public std::exception {
public:
    // `code` is kept only when it reads "BRIEFING_" and 1 to 64 capitals or underscores.
    explicit BriefingFailure(int statusCode, std::optional<QString> code = std::nullopt);

    [[nodiscard]] int statusCode() const noexcept { return m_statusCode; }
    [[nodiscard]] const std::optional<QString>& code() const noexcept { return m_code; }
    [[nodiscard]] const char* what() const noexcept override { return m_text.c_str(); }

    // True for a well-formed denial code.
    [[nodiscard]] static bool isDenialCode(const QString& code);

private:
    int m_statusCode;
    std::optional<QString> m_code;
    std::string m_text;
};

struct BriefingEvent {
    QString id;
    QString title;
    QString summary;
    QString status;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    bool live = false;

    [[nodiscard]] static BriefingEvent fromJson(const boost::json::object& json);
    // Announced but not on air: not live, status "scheduled" or "live", and not yet ended at `now`.
    [[nodiscard]] bool waitingAt(const QDateTime& now) const;
};

struct BriefingPresenter {
    QString name;
    QString developer;
    QString projectName;

    [[nodiscard]] static BriefingPresenter fromJson(const boost::json::object& json);
    // The non-blank parts, repeats dropped, joined with " · ".
    [[nodiscard]] QString metadata() const;
};

struct BriefingRecording {
    QString id;
    QString eventId;
    QString title;
    QString summary;
    std::optional<QDateTime> recordedAt;
    std::int64_t durationSeconds = 0;
    std::vector<BriefingPresenter> presenters;
    QString presenterLine;

    [[nodiscard]] static BriefingRecording fromJson(const boost::json::object& json);
    // The presenters' lines (repeats dropped) or, without presenters, the presenter line.
    [[nodiscard]] QString metadata() const;
};

// A playback address that passed every check. Its text form never shows the address.
struct BriefingPlayback {
    QString url;
    std::chrono::seconds expiresIn{0};

    [[nodiscard]] static QString textForm() { return QStringLiteral("Private briefing playback"); }
};

namespace native_briefing {

// The validity bounds of a playback address.
inline constexpr std::chrono::seconds kMinimumValidity{30};
inline constexpr std::chrono::seconds kMaximumValidity{3600};

// 32 characters of digits and lower-case a to f.
[[nodiscard]] bool isBriefingVideoId(const QString& id);
// The moment as a UTC value whose fields read as Dubai wall-clock time (UTC+4).
[[nodiscard]] QDateTime briefingDubaiTime(const QDateTime& moment);

// Reads the "item" of a playback answer: an https address (user info none) on a subdomain of one of
// `deliveryDomains`, path ending "/manifest/video.m3u8", valid 30 to 3600 s. A delivery domain that
// is this computer's loopback address is matched exactly and may be http. Else BriefingFailure 503.
[[nodiscard]] BriefingPlayback readPlayback(const boost::json::object& answer, const QStringList& deliveryDomains);

}  // namespace native_briefing
