// The client of the native briefing endpoints: the current event, the viewer's eligibility, published
// recordings and a checked playback address. Every failure reaches the caller as BriefingFailure.
#pragma once

#include "models/briefings/native_briefing_records.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CancelHandle;

namespace native_briefing {
// The settings naming the video provider's two delivery domains (data/.env.public).
inline constexpr char kDeliveryDomainSetting1[] = "ZELTO_BRIEFING_DELIVERY_DOMAIN_1";
inline constexpr char kDeliveryDomainSetting2[] = "ZELTO_BRIEFING_DELIVERY_DOMAIN_2";
// The configured delivery domains (blank ones left out).
[[nodiscard]] QStringList configuredDeliveryDomains();
}  // namespace native_briefing

// Created by whoever needs it and closed by it. The API base is that of the routing service's current
// target when the object is made; requests never fail over, renew a session or report errors. UI thread.
class NativeBriefingApi {
public:
    static constexpr std::chrono::milliseconds kRequestBound{25'000};

    NativeBriefingApi();
    NativeBriefingApi(QUrl apiBase, QStringList deliveryDomains);
    virtual ~NativeBriefingApi();
    NativeBriefingApi(const NativeBriefingApi&) = delete;
    NativeBriefingApi& operator=(const NativeBriefingApi&) = delete;

    // Ends every request in flight (they fail with 503) and refuses later ones.
    virtual void close();

    // None when no briefing is scheduled.
    [[nodiscard]] virtual QCoro::Task<std::optional<BriefingEvent>> current();
    // Completes when the viewer may watch briefings.
    [[nodiscard]] virtual QCoro::Task<void> checkEligibility();
    [[nodiscard]] virtual QCoro::Task<std::vector<BriefingRecording>> recordings();
    // The live stream without an id, else the recording (an id that is not a video id: 404, nothing sent).
    [[nodiscard]] virtual QCoro::Task<BriefingPlayback> playback(std::optional<QString> videoId);

    [[nodiscard]] const QUrl& apiBase() const { return m_base; }

private:
    [[nodiscard]] QCoro::Task<boost::json::object> request(QString path, bool post);

    QUrl m_base;
    QStringList m_deliveryDomains;
    std::shared_ptr<CancelHandle> m_cancel;
    bool m_closed = false;
};
