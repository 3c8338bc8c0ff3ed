// The media hub without widgets: the overview loaded once at opening (and after the brand brief closes),
// the hero's texts and colours, the layout scale, the cards' compact rule, the module-control keys it
// asks, and where each action leads.
#pragma once

#include "models/social/yevo_overview.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace media_hub {

// Module-control keys of the hub.
inline constexpr char kYevoCardKey[] = "zelto_media.yevo.card";
inline constexpr char kYevoOpenKey[] = "zelto_media.yevo.open";
inline constexpr char kYevoStudioKey[] = "zelto_media.yevo.studio";
inline constexpr char kBrandStudioKey[] = "zelto_media.yevo.brand_studio";
inline constexpr char kGuideKey[] = "agent_media_hub";
inline constexpr QRgb kAccent = 0xFFFF5A1F;
// The orange tone of the image-generation card.
inline constexpr QRgb kImageTone = 0xFFFF8A5B;
inline constexpr QRgb kYevoAccent = 0xFF7E6CF2;
inline constexpr QRgb kServicesAccent = 0xFF44BBA4;

// The layout scale of the media pages: the design system's UI scale of the screen's shorter side.
[[nodiscard]] double hubScale(const QSizeF& screen);
// An option card below 360 logical pixels wide uses its compact sizes.
[[nodiscard]] bool compactCard(double width);

// Where an action of the hub leads.
enum class Destination {
    yevoDashboard,  // the second-generation dashboard
    aiStudio,       // the AI content studio with the overview
    brief,          // the brand brief with the profile
    brandStudio,    // the brand studio with the overview's profile (or none)
    services,       // the media-services shop
};
enum class Action { newPost, editPhoto, brandBrief, setUpBrand, yevoCard, brandStudioCard, servicesCard };
[[nodiscard]] Destination destination(Action action, bool hasOverview);
// The module-control key an action asks before it opens (empty: none).
[[nodiscard]] QString gateKey(Action action);

}  // namespace media_hub

struct MediaHubSources {
    std::function<QCoro::Task<YevoOverviewData>()> overview;
    // An image by address; none for any failure (never throws).
    std::function<QCoro::Task<std::optional<QByteArray>>(QString url)> fetchBytes;
    [[nodiscard]] static MediaHubSources live();
};

class MediaHubState final : public QObject {
    Q_OBJECT
public:
    explicit MediaHubState(MediaHubSources sources, QObject* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<YevoOverviewData>& overview() const { return m_overview; }
    [[nodiscard]] std::optional<YevoBrandProfile> profile() const;
    // The profile's display name, else "ZELTO Media Studio" (English; the page translates it).
    [[nodiscard]] QString brandName() const;
    // "Loading your brand…", "Brand profile ready" or "Finish your brand brief to personalize everything".
    [[nodiscard]] QString statusLine() const;
    // The first five palette colours of a loaded profile; empty (the row hidden) without one.
    [[nodiscard]] QList<QColor> brandColors() const;
    // "Set up your brand" shows once loading is over while onboarding is not completed.
    [[nodiscard]] bool showsSetUp() const;
    [[nodiscard]] QString logoUrl() const;
    // The brand logo once fetched; logoFailed when the address gave nothing usable.
    [[nodiscard]] const QImage& logo() const { return m_logo; }
    [[nodiscard]] bool logoFailed() const { return m_logoFailed; }

    // Loads the overview; a failure keeps what was there and says nothing. The last to finish wins.
    QCoro::Task<void> load();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<MediaHubState> self);
    static QCoro::Task<void> fetchLogo(QPointer<MediaHubState> self, QString url);

    MediaHubSources m_sources;
    bool m_loading = true;
    std::optional<YevoOverviewData> m_overview;
    QString m_logoUrl;
    QImage m_logo;
    bool m_logoFailed = false;
};
