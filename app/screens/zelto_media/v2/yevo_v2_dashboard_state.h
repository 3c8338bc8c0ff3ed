// The publishing dashboard without widgets: the overview and the platform connections loaded one after
// the other (silently after a page it opened closes, or a pull), the brand panel's texts, the credits and
// platforms pills, the brief banner and the six navigation cards with their badges.
#pragma once

#include "models/social/yevo_overview.h"
#include "models/social/yevo_v2_models.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace yevo_v2_dashboard {

inline constexpr char kModuleKey[] = "zelto_media.yevo_v2";
inline constexpr char kPlatformsKey[] = "zelto_media.yevo_v2.platforms";

enum class Destination { carousel, studio, queue, brief, platforms, brandStudio };

// One navigation card; English texts, shown through the UI copy.
struct NavCard {
    Destination destination;
    QString glyph;
    QString title;
    QString subtitle;
    QColor color;
    QString badge;  // empty: none
};

struct Pill {
    QString pattern;                 // English, looked up whole in the UI copy before {count} is filled
    std::optional<long long> count;  // none: no placeholder
    QColor color;
    // The pattern (as given, e.g. translated) with {count} filled.
    [[nodiscard]] QString filled(const QString& translated) const;
    [[nodiscard]] QString text() const { return filled(pattern); }
};

// "Unlimited credits", else "{count} credits" with the balance rounded (0 when missing).
[[nodiscard]] Pill creditsPill(const YevoCreditsSummary& credits);
// "No platforms connected" (amber), "1 platform connected", "N platforms connected" (green).
[[nodiscard]] Pill platformsPill(int connected);
[[nodiscard]] QList<NavCard> navCards(bool briefFinished, bool anyConnected);

}  // namespace yevo_v2_dashboard

struct YevoV2DashboardSources {
    std::function<QCoro::Task<YevoOverviewData>()> overview;
    std::function<QCoro::Task<YevoV2PlatformsData>()> platforms;
    [[nodiscard]] static YevoV2DashboardSources live();
};

class YevoV2DashboardState final : public QObject {
    Q_OBJECT
public:
    explicit YevoV2DashboardState(YevoV2DashboardSources sources, QObject* parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString& errorText() const { return m_errorText; }
    [[nodiscard]] const std::optional<YevoOverviewData>& data() const { return m_data; }
    [[nodiscard]] const std::optional<YevoV2PlatformsData>& platforms() const { return m_platforms; }

    // Loading with nothing yet: the spinner; nothing after a failed first load: the failure panel.
    [[nodiscard]] bool showsSpinner() const { return m_loading && !m_data; }
    [[nodiscard]] bool showsFailure() const { return !m_loading && !m_data; }
    // The failure panel's message: the failure's text, else "Something went wrong.".
    [[nodiscard]] QString failureMessage() const;

    [[nodiscard]] QStringList connectedTargets() const;
    [[nodiscard]] bool briefFinished() const;
    // The profile's display name, else "Your brand" (English).
    [[nodiscard]] QString brandName() const;
    // True when the profile has a display name (brandName is then the brand's own, not the stand-in).
    [[nodiscard]] bool hasBrandName() const;
    [[nodiscard]] std::optional<YevoBrandProfile> profile() const;
    [[nodiscard]] yevo_v2_dashboard::Pill creditsPill() const;
    [[nodiscard]] yevo_v2_dashboard::Pill platformsPill() const;
    [[nodiscard]] QList<yevo_v2_dashboard::NavCard> cards() const;
    // Carousels, the studio and the brief need a loaded profile; the rest always open.
    [[nodiscard]] bool canOpen(yevo_v2_dashboard::Destination destination) const;

    // Overview, then platforms; both stored only when both arrive. A silent load never sets the error.
    // Loads are not serialised: the last to finish wins.
    QCoro::Task<void> load(bool silent = false);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<YevoV2DashboardState> self, bool silent);

    YevoV2DashboardSources m_sources;
    bool m_loading = true;
    QString m_errorText;
    std::optional<YevoOverviewData> m_data;
    std::optional<YevoV2PlatformsData> m_platforms;
};
