// The AI Studio's rules as plain functions: its six tools and the favourites' sanitising, the greeting
// of the time of day, relative dates and post times, the tool grid's columns, the badge text, and the
// usage figures and lines the overview draws from the dashboard's snapshot.
#pragma once

#include "models/ai_chat/chat_records.h"
#include "models/sites/zelto_sites_models.h"
#include "models/social/yevo_overview.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ai_studio {

// One studio tool: its id (the favourites' key), icon and English title and subtitle (copy keys).
struct StudioTool {
    QString id;
    QString icon;
    QString title;
    QString subtitle;
};

// "chat", "autopilot", "brand", "sites", "queue", "platforms", in this order.
[[nodiscard]] const QList<StudioTool>& tools();
[[nodiscard]] QStringList toolIds();
[[nodiscard]] const StudioTool* toolById(const QString& id);

// Known tool ids only, each once, in the order of first appearance.
[[nodiscard]] QStringList sanitize(const QStringList& ids);

// "Good morning" before 12:00, "Good evening" from 17:00, "Good afternoon" between (English copy keys),
// by the local hour of `now`.
[[nodiscard]] QString greetingKey(const QDateTime& now);

// "Recent" without a time, "Just now" under a minute (the future too), then minutes, hours and days
// ("5m ago", Arabic "منذ 5 د"), and from 7 days the time's own day/month/year. `languageCode` "ar"
// gives the Arabic forms; "Recent" and "Just now" go through the copy table.
[[nodiscard]] QString relativeDate(const std::optional<QDateTime>& time, const QDateTime& now,
                                   const QString& languageCode);
// "Published {time}", "Scheduled {time}" or "Created {time}" by the first time that parses, translated
// and filled with the relative date.
[[nodiscard]] QString postTimeLabel(const YevoContentPost& post, const QDateTime& now, const QString& languageCode);

// The tool grid: 1 column above a text scale of 1.35, else 4 from 1000 wide, 3 from 650, 2 from 330, 1.
[[nodiscard]] int gridColumns(double width, double textScale);
inline constexpr double kGridGap = 12;
// (width − 12 × (columns − 1)) ÷ columns.
[[nodiscard]] double tileWidth(double width, int columns);
// 150 × the text scale with more than one column; none (the tile's own height) with one.
[[nodiscard]] std::optional<double> tileHeight(int columns, double textScale);

// The studio's WhatsApp support message: "Hi ZELTO support,", "Here is: <first name>", "id: <user id>"
// and "I need help." joined by line feeds.
[[nodiscard]] QString supportMessage(const QString& firstName, qint64 userId);

// The badge of an unread count: empty (no badge) at 0 or below, "99+" above 99, else the number.
[[nodiscard]] QString badgeText(qint64 count);

// Support: the action tiles' wrap has two columns from 440 wide; the summary card its four metrics from 760.
[[nodiscard]] int actionTileColumns(double width);
[[nodiscard]] bool summaryShowsAllMetrics(double width);

// Figures of the snapshot's parts (0 without them).
[[nodiscard]] int publishedPosts(const std::optional<YevoOverviewData>& overview);
[[nodiscard]] int activePlatforms(const std::optional<YevoOverviewData>& overview);
[[nodiscard]] bool briefCompleted(const std::optional<YevoOverviewData>& overview);

// A usage bar's value text (already in the language) and its fill (none: an empty bar).
struct UsageLine {
    QString text;
    std::optional<double> fraction;
};
[[nodiscard]] UsageLine aiCreditsLine(const CreditInfo& credits, const QString& languageCode);
[[nodiscard]] UsageLine socialCreditsLine(const std::optional<YevoOverviewData>& overview,
                                          const QString& languageCode);
// "Websites" and "AI generations this month": used " · unlimited" without a maximum above 0, else
// used " of " maximum with the fill clamped to 0..1.
[[nodiscard]] UsageLine limitLine(std::int64_t used, std::optional<std::int64_t> maximum, const QString& languageCode);

// A template of the copy table filled with `values` (English keys such as "{count} active platforms").
[[nodiscard]] QString format(const QString& languageCode, const QString& templateText,
                             const QList<std::pair<QString, QString>>& values);

}  // namespace ai_studio
