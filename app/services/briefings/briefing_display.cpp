/*
 * Turns recordings, slots, times and an available size into the groups, texts and measurements the
 * briefing views show. The current time, the language and the text scale come in as arguments and
 * nothing is kept between calls, so the functions can be used in any order. Most texts come from
 * ordered checks where the first match wins, so moving a branch can change the result.
 */
#include "services/briefings/briefing_display.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace briefing_display {

std::vector<std::vector<BriefingRecording>> groupRecordings(const std::vector<BriefingRecording>& recordings) {
    auto sorted = recordings;
    const auto epoch = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    // Stable, so recordings with equal times, including those with none, keep the order they came
    // in.
    std::stable_sort(sorted.begin(), sorted.end(), [&epoch](const BriefingRecording& a, const BriefingRecording& b) {
        return a.recordedAt.value_or(epoch) > b.recordedAt.value_or(epoch);
    });
    std::vector<std::vector<BriefingRecording>> groups;
    // Holds each group's position rather than a reference, because push_back may reallocate the
    // outer vector.
    QHash<QString, std::size_t> index;
    for (auto& recording : sorted) {
        // The prefixes keep an event id from matching an equal recording id. The key must be built
        // before the recording is moved below, which may empty its strings.
        const QString key = recording.eventId.isEmpty() ? QStringLiteral("video:") + recording.id
                                                     : QStringLiteral("event:") + recording.eventId;
        const auto found = index.constFind(key);
        if (found == index.constEnd()) {
            index.insert(key, groups.size());
            groups.push_back({std::move(recording)});
        } else {
            groups[*found].push_back(std::move(recording));
        }
    }
    return groups;
}

QString durationLabel(std::int64_t seconds) {
    // A negative length becomes 0:00, and anything above the limit 8760:00:00.
    const auto clamped = std::clamp<std::int64_t>(seconds, 0, 31'536'000);
    const auto hours = clamped / 3600;
    const auto rest = clamped % 60;
    if (hours == 0) {
        return QStringLiteral("%1:%2").arg(clamped / 60).arg(rest, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2:%3").arg(hours).arg((clamped / 60) % 60, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

QString badgeLabel(const BriefingSlotModel& slot, const QDateTime& now) {
    // Tested before the time, or a cancelled slot still ahead would read as Open.
    if (slot.status == QLatin1String("cancelled")) {
        return QStringLiteral("Cancelled");
    }
    const bool booked = slot.status == QLatin1String("booked");
    if (slot.isUpcoming(now)) {
        return booked ? QStringLiteral("Upcoming") : QStringLiteral("Open");
    }
    return booked ? QStringLiteral("Past") : slot.status;
}

SlotDuration slotDuration(const BriefingSlotModel& slot, const QDateTime& now) {
    const auto minutes = slot.startDateTime(now).secsTo(slot.endDateTime(now)) / 60;
    return {minutes / 60, minutes % 60};
}

Countdown countdown(const QDateTime& start, const QDateTime& now, bool arabic) {
    const auto seconds = now.secsTo(start);
    // Integer division drops the remainder toward zero: 47 hours is 1 day, and a start 30 minutes
    // ago has 0 hours and -30 minutes.
    const auto days = seconds / 86'400;
    const auto hours = seconds / 3600;
    const auto minutes = seconds / 60;
    Countdown chip;
    chip.urgent = hours < 24;
    if (days >= 2) {
        chip.text = arabic ? QStringLiteral("خلال %1 يوم").arg(days) : QStringLiteral("In %1d").arg(days);
    } else if (days == 1) {
        // Covers 24 to just under 48 hours of elapsed time, not the calendar day: a start 10 hours
        // away reads In 10h even when it falls on the next date.
        chip.text = arabic ? QStringLiteral("غدًا") : QStringLiteral("Tomorrow");
    } else if (hours == 0 && minutes >= 1) {
        chip.text = arabic ? QStringLiteral("خلال %1 دقيقة").arg(minutes) : QStringLiteral("In %1m").arg(minutes);
    } else if (hours <= 0) {
        // Reached with less than a minute left or once the start has passed, as the branch above
        // takes 1 to 59 minutes.
        chip.text = arabic ? QStringLiteral("الآن") : QStringLiteral("Now");
    } else {
        chip.text = arabic ? QStringLiteral("خلال %1 ساعة").arg(hours) : QStringLiteral("In %1h").arg(hours);
    }
    return chip;
}

QString accessMessage(const std::optional<QString>& code, int statusCode, bool requiresSignIn, bool arabic) {
    // A missing code becomes an empty string, which matches none of the codes below, so the status
    // and sign-in checks decide.
    const auto text = code.value_or(QString());
    const auto pick = [arabic](const char* english, const char* arabicText) {
        return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
    };
    if (text == QLatin1String("BRIEFING_EMAIL_UNVERIFIED")) {
        return pick("Your account email must be verified before watching this briefing.",
                    "يجب التحقق من بريد حسابك قبل مشاهدة اللقاء.");
    }
    if (text == QLatin1String("BRIEFING_EMAIL_INVALID")) {
        return pick("Your account email needs updating before watching this briefing.",
                    "يحتاج بريد حسابك إلى تحديث قبل مشاهدة اللقاء.");
    }
    if (text == QLatin1String("BRIEFING_ACCOUNT_INACTIVE")) {
        return pick("Your account is currently inactive. Please contact support.", "حسابك غير نشط حالياً. تواصل مع الدعم.");
    }
    if (text == QLatin1String("BRIEFING_MODULE_ACCESS_REQUIRED")) {
        return pick("Briefings are not currently included in your account or team access.",
                    "اللقاءات غير متاحة حالياً ضمن صلاحيات حسابك أو فريقك.");
    }
    if (text == QLatin1String("BRIEFING_PARTNER_REQUIRED") || text == QLatin1String("BRIEFING_ACCOUNT_ROLE")) {
        return pick("This section requires an eligible partner or team account.", "يتطلب هذا القسم حساب شريك أو عضو فريق مخوّل.");
    }
    // Comes before the sign-in check: a 503 asks for a retry even when requiresSignIn is set.
    if (statusCode == 503) {
        return pick("Unable to check briefing access. Please retry.", "تعذر التحقق من الوصول. حاول مجدداً.");
    }
    if (requiresSignIn) {
        return pick("Sign in to watch your briefing.", "سجّل الدخول لمتابعة اللقاء.");
    }
    return pick("Briefing access is not currently available for this account.",
                "الوصول إلى اللقاءات غير متاح حالياً لهذا الحساب.");
}

QString dubaiTimeLine(const std::optional<QDateTime>& moment, bool arabic) {
    if (!moment) {
        return QString();
    }
    const auto dubai = native_briefing::briefingDubaiTime(*moment);
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English, arabic ? QLocale::UnitedArabEmirates : QLocale::UnitedStates);
    // The city is appended after formatting, so its letters are not read as format codes.
    return locale.toString(dubai, QStringLiteral("ddd, d MMM yyyy · h:mm AP")) + QLatin1Char(' ') +
           (arabic ? QStringLiteral("دبي") : QStringLiteral("Dubai"));
}

Layout layout(double width, double height, double textScale) {
    Layout result;
    // True for text scales below 1.625, since 16 × 1.625 = 26.
    result.compactText = 16.0 * textScale < 26.0;
    result.contentWidth = std::clamp(width - 32.0, 0.0, 1200.0);
    result.wide = width >= 1000.0 && result.compactText;
    result.stageWidth = result.wide ? (result.contentWidth - 20.0) * 0.75 : result.contentWidth;
    // Width 1280 at scale 1 gives content 1200, stage (1200 - 20) × 0.75 = 885 and a needed height
    // of 845 × 9 / 16 + 160 = about 635.3.
    result.neededHeight = (result.stageWidth - 40.0) * 9.0 / 16.0 + 160.0 + (result.wide ? 0.0 : 180.0);
    result.fixed = result.compactText && result.contentWidth >= 600.0 && height > result.neededHeight;
    return result;
}

}  // namespace briefing_display
