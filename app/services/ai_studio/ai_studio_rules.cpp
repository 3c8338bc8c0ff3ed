/*
 * Turns plain values (dates, widths, counts, the dashboard's snapshot) into the texts and numbers
 * the studio shows. The functions keep no state and take the time and language as arguments, so
 * equal input gives equal output; the one shared object is the constant tool list, on which the
 * favourites' rules rest. Translated text passes through copy or, where it has placeholders,
 * through format. The usage lines share one shape: a text, and a fill that is present only when
 * there is a maximum to divide by.
 */
#include "services/ai_studio/ai_studio_rules.h"

#include "locale/ui_copy.h"
#include "utils/dart_values.h"

#include <algorithm>

namespace ai_studio {
namespace {

bool isArabic(const QString& languageCode) {
    return languageCode == QLatin1String("ar");
}

QString copy(const QString& languageCode, const QString& english) {
    return ui_copy::zeltoUiCopy(languageCode, english);
}

// Keeps a fill drawable when the figures run past their maximum or below zero: 150 of 100 gives
// 1.0, not 1.5.
double clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Blank and unparsable text give the same empty result, which lets postTimeLabel fall through to
// its next date.
std::optional<QDateTime> parsed(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<dart::DartDateTime> time = dart::DartDateTime::tryParse(text.trimmed());
    if (!time) {
        return std::nullopt;
    }
    return time->toQDateTime();
}

}  // namespace

// Built once, at the first call, and never changed, so the pointers toolById returns stay valid.
// The ids are also what users' saved favourites hold: renaming one makes sanitize drop it from the
// lists already stored.
const QList<StudioTool>& tools() {
    static const QList<StudioTool> list = {
        {QStringLiteral("chat"), QStringLiteral("auto_awesome"), QStringLiteral("AI Chat"),
         QStringLiteral("Ask, research and analyze")},
        {QStringLiteral("autopilot"), QStringLiteral("campaign"), QStringLiteral("Social Autopilot"),
         QStringLiteral("Create and schedule content")},
        {QStringLiteral("brand"), QStringLiteral("brush"), QStringLiteral("Brand Studio"),
         QStringLiteral("Create branded visuals")},
        {QStringLiteral("sites"), QStringLiteral("public"), QStringLiteral("KOLVARIS"),
         QStringLiteral("Websites, domains and leads")},
        {QStringLiteral("queue"), QStringLiteral("view_kanban"), QStringLiteral("Content Queue"),
         QStringLiteral("Review your content")},
        {QStringLiteral("platforms"), QStringLiteral("hub"), QStringLiteral("Platforms"),
         QStringLiteral("Social account connections")},
    };
    return list;
}

QStringList toolIds() {
    QStringList ids;
    for (const StudioTool& tool : tools()) {
        ids.append(tool.id);
    }
    return ids;
}

const StudioTool* toolById(const QString& id) {
    for (const StudioTool& tool : tools()) {
        if (tool.id == id) {
            return &tool;
        }
    }
    return nullptr;
}

// Compares ids exactly, including case. Example: {"brand", "x", "chat", "brand"} becomes {"brand",
// "chat"}; "x" is unknown and the second "brand" is already kept. The result can't be longer than
// the tool list.
QStringList sanitize(const QStringList& ids) {
    QStringList kept;
    for (const QString& id : ids) {
        if (toolById(id) != nullptr && !kept.contains(id)) {
            kept.append(id);
        }
    }
    return kept;
}

QString greetingKey(const QDateTime& now) {
    // Converted first, so a `now` given in UTC is still judged by the local clock. 11:59 has hour
    // 11 and is morning, 17:00 is already evening; an invalid time has hour -1 and so counts as
    // morning.
    const int hour = now.toLocalTime().time().hour();
    if (hour < 12) {
        return QStringLiteral("Good morning");
    }
    if (hour >= 17) {
        return QStringLiteral("Good evening");
    }
    return QStringLiteral("Good afternoon");
}

QString relativeDate(const std::optional<QDateTime>& time, const QDateTime& now, const QString& languageCode) {
    if (!time || !time->isValid()) {
        return copy(languageCode, QStringLiteral("Recent"));
    }
    // Whole units come from integer division, which drops the rest. Example: 90 minutes are
    // 5,400,000,000 µs, so minutes is 90 and fails the test below 60, hours is 1, and the text is
    // "1h ago". A time after `now` gives a negative number and stops at the first test.
    const qint64 micros = time->msecsTo(now) * 1000;
    const qint64 minutes = micros / 60'000'000;
    if (minutes < 1) {
        return copy(languageCode, QStringLiteral("Just now"));
    }
    const bool arabic = isArabic(languageCode);
    // These short forms are built here and not looked up in the copy table. The word order differs
    // too: Arabic puts its word before the number and the unit after it. Both returns are wrapped
    // in QString because a lambda's return type is deduced and must be the same on each path.
    const auto ago = [arabic](qint64 count, const char* english, const char* arabicUnit) {
        if (arabic) {
            return QString(QStringLiteral("منذ ") + QString::number(count) + QString::fromUtf8(arabicUnit));
        }
        return QString(QString::number(count) + QLatin1String(english));
    };
    if (minutes < 60) {
        return ago(minutes, "m ago", " د");
    }
    const qint64 hours = micros / 3'600'000'000LL;
    if (hours < 24) {
        return ago(hours, "h ago", " س");
    }
    const qint64 days = micros / 86'400'000'000LL;
    if (days < 7) {
        return ago(days, "d ago", " ي");
    }
    // The date is read in the time's own zone, without the conversion to local time that
    // greetingKey makes.
    const QDate date = time->date();
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString postTimeLabel(const YevoContentPost& post, const QDateTime& now, const QString& languageCode) {
    QString templateText = QStringLiteral("Created {time}");
    std::optional<QDateTime> time;
    // The order sets the priority: a published date wins over a scheduled one, and the creation
    // date is the last resort. If that doesn't parse either, `time` stays empty and relativeDate
    // supplies "Recent".
    if (const auto published = parsed(post.publishedAt)) {
        templateText = QStringLiteral("Published {time}");
        time = published;
    } else if (const auto scheduled = parsed(post.scheduleAt)) {
        templateText = QStringLiteral("Scheduled {time}");
        time = scheduled;
    } else {
        time = parsed(post.createdAt);
    }
    return format(languageCode, templateText, {{QStringLiteral("time"), relativeDate(time, now, languageCode)}});
}

int gridColumns(double width, double textScale) {
    // Large text overrides the width: at a scale of 1.5 even a 1200 wide grid has one column.
    // Exactly 1.35 still goes by width.
    if (textScale > 1.35) {
        return 1;
    }
    if (width >= 1000) {
        return 4;
    }
    if (width >= 650) {
        return 3;
    }
    if (width >= 330) {
        return 2;
    }
    return 1;
}

double tileWidth(double width, int columns) {
    // Guards the division: 0 or fewer columns are treated as one, which has no gaps and takes the
    // full width. Example: 1000 wide with 4 columns gives (1000 - 36) / 4 = 241.
    const int count = std::max(1, columns);
    return (width - kGridGap * (count - 1)) / count;
}

std::optional<double> tileHeight(int columns, double textScale) {
    if (columns <= 1) {
        return std::nullopt;
    }
    // Grows with the text so that larger letters still fit: a scale of 1.2 gives 180.
    return 150.0 * textScale;
}

QString supportMessage(const QString& firstName, qint64 userId) {
    return QStringList{QStringLiteral("Hi ZELTO support,"), QStringLiteral("Here is: ") + firstName,
                       QStringLiteral("id: ") + QString::number(userId), QStringLiteral("I need help.")}
        .join(QLatin1Char('\n'));
}

QString badgeText(qint64 count) {
    if (count <= 0) {
        return {};
    }
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

int actionTileColumns(double width) {
    return width >= 440 ? 2 : 1;
}

bool summaryShowsAllMetrics(double width) {
    return width >= 760;
}

int publishedPosts(const std::optional<YevoOverviewData>& overview) {
    if (!overview) {
        return 0;
    }
    return static_cast<int>(std::count_if(overview->posts.begin(), overview->posts.end(), [](const YevoContentPost& post) {
        // Matched exactly, unlike the platform status in activePlatforms, which is lower-cased
        // first.
        return post.publishStatus == QLatin1String("published");
    }));
}

int activePlatforms(const std::optional<YevoOverviewData>& overview) {
    if (!overview) {
        return 0;
    }
    return static_cast<int>(std::count_if(overview->platforms.begin(), overview->platforms.end(),
                                          [](const YevoPlatformConnection& platform) {
                                              return platform.status.toLower() == QLatin1String("active");
                                          }));
}

bool briefCompleted(const std::optional<YevoOverviewData>& overview) {
    return overview && overview->profile.onboardingCompleted;
}

UsageLine aiCreditsLine(const CreditInfo& credits, const QString& languageCode) {
    if (!credits.enabled) {
        return {copy(languageCode, QStringLiteral("Not enabled for this account")), std::nullopt};
    }
    // The test also protects the division below from a zero allowance. A balance of 25 with an
    // allowance of 100 fills 0.25. With 150 of 100 the text keeps the real numbers and only the
    // fill is clamped.
    if (credits.monthlyAllowance >= 1) {
        return {format(languageCode, QStringLiteral("{balance} of {allowance} left"),
                       {{QStringLiteral("balance"), QString::number(credits.balance)},
                        {QStringLiteral("allowance"), QString::number(credits.monthlyAllowance)}}),
                clamp01(static_cast<double>(credits.balance) / static_cast<double>(credits.monthlyAllowance))};
    }
    return {format(languageCode, QStringLiteral("{balance} credits left"),
                   {{QStringLiteral("balance"), QString::number(credits.balance)}}),
            std::nullopt};
}

UsageLine socialCreditsLine(const std::optional<YevoOverviewData>& overview, const QString& languageCode) {
    if (!overview) {
        return {copy(languageCode, QStringLiteral("Open Autopilot to activate")), std::nullopt};
    }
    const YevoCreditsSummary& credits = overview->credits;
    // Tested before the balance, so an unlimited account reads "Unlimited" even when no balance is
    // known.
    if (credits.isUnlimited) {
        return {copy(languageCode, QStringLiteral("Unlimited")), std::nullopt};
    }
    if (!credits.availableBalance) {
        return {copy(languageCode, QStringLiteral("Balance unavailable")), std::nullopt};
    }
    // Both figures are shown with one decimal, but the fill uses the unrounded values: 12.34 of 50
    // reads "12.3 of 50.0 left" and fills 0.2468.
    const double balance = *credits.availableBalance;
    if (credits.monthlyLimit > 0) {
        return {format(languageCode, QStringLiteral("{balance} of {allowance} left"),
                       {{QStringLiteral("balance"), QString::number(balance, 'f', 1)},
                        {QStringLiteral("allowance"), QString::number(credits.monthlyLimit, 'f', 1)}}),
                clamp01(balance / credits.monthlyLimit)};
    }
    return {format(languageCode, QStringLiteral("{balance} credits left"),
                   {{QStringLiteral("balance"), QString::number(balance, 'f', 1)}}),
            std::nullopt};
}

// Here the fill is the part used up, while in the two credit lines it is the part left. 3 of 12
// fills 0.25; 15 of 12 keeps its text and fills 1.0.
UsageLine limitLine(std::int64_t used, std::optional<std::int64_t> maximum, const QString& languageCode) {
    if (!maximum || *maximum < 1) {
        return {format(languageCode, QStringLiteral("{used} · unlimited"), {{QStringLiteral("used"), QString::number(used)}}),
                std::nullopt};
    }
    return {format(languageCode, QStringLiteral("{used} of {max}"),
                   {{QStringLiteral("used"), QString::number(used)}, {QStringLiteral("max"), QString::number(*maximum)}}),
            clamp01(static_cast<double>(used) / static_cast<double>(*maximum))};
}

QString format(const QString& languageCode, const QString& templateText,
               const QList<std::pair<QString, QString>>& values) {
    ui_copy::Values map;
    for (const auto& [name, value] : values) {
        map.insert(name, value);
    }
    // Translates first and fills afterwards: the lookup needs the English template with its
    // placeholders untouched. The names in `values` go without braces, "time" for {time}.
    return ui_copy::formatZeltoUiCopy(copy(languageCode, templateText), map);
}

}  // namespace ai_studio
