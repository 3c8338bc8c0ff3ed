// The AI content studio without widgets: the inputs of one generation (platform, format, objective,
// brief, listing details, image and auto-publish switches, schedule), the quick-start chips, the credit
// and brand pills, the request body, the generation with its loader and "Cancel", the outcome toast and
// the hand-over to the content queue.
#pragma once

#include "screens/zelto_media/yevo_sources.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class CancelHandle;

namespace yevo_studio {

inline constexpr char kGenerateKey[] = "zelto_media.yevo.generate";

struct Preset {
    QString label;      // English, translated when shown
    QString objective;  // the objective it sets
    QString brief;      // put into the brief as written
};
[[nodiscard]] const std::array<Preset, 8>& presets();

// The six listing inputs in order, with their request keys.
enum class Listing { community, type, bedrooms, bathrooms, price, size };
inline constexpr int kListingCount = 6;
[[nodiscard]] QString listingKey(Listing field);

// The listing details that are filled, trimmed, by key in input order.
[[nodiscard]] QList<QPair<QString, QString>> listingDetails(const std::array<QString, kListingCount>& inputs);
// "Listing: 3 bed Villa, in Dubai Hills, priced AED 4M, 2400 sqft." before the trimmed brief.
[[nodiscard]] QString composedBrief(const QString& brief, const std::array<QString, kListingCount>& inputs);
// The toast after a generation, the first that applies (shown as written).
[[nodiscard]] QString outcomeToast(const BaseResponseModelV2& answer, bool imageOn, bool autoPublish);
// "yyyy-MM-dd HH:mm" of a set schedule, else "Schedule time (optional)" (English).
[[nodiscard]] QString scheduleText(const std::optional<QDateTime>& schedule);
// The local time of a schedule as the request carries it: "yyyy-MM-ddTHH:mm:ss.zzz", no zone.
[[nodiscard]] QString scheduleValue(const QDateTime& schedule);
// "Tone: {value1}" with the tone when it has at most 18 characters, else its first 18 and "…".
[[nodiscard]] QString tonePill(const QString& tone);

// A text with one placeholder: the English template (translated by the page) and the value.
using Templated = QPair<QString, QString>;
[[nodiscard]] QList<Templated> creditPills(const YevoCreditsSummary& credits);

inline constexpr char kCancelledDraft[] = "The draft was created before you cancelled. It is in your content queue.";

}  // namespace yevo_studio

class YevoStudioState final : public QObject {
    Q_OBJECT
public:
    YevoStudioState(YevoOverviewData overview, YevoSources sources, QObject* parent = nullptr);

    [[nodiscard]] const YevoOverviewData& overview() const { return m_overview; }
    [[nodiscard]] const YevoBrandProfile& profile() const { return m_overview.profile; }
    [[nodiscard]] const YevoSources& sources() const { return m_sources; }

    [[nodiscard]] const QString& platform() const { return m_platform; }
    void setPlatform(const QString& platform) { m_platform = platform; }
    [[nodiscard]] const QString& format() const { return m_format; }
    void setFormat(const QString& format) { m_format = format; }
    [[nodiscard]] const QString& objective() const { return m_objective; }
    void setObjective(const QString& objective);
    [[nodiscard]] const QString& brief() const { return m_brief; }
    void setBrief(const QString& brief) { m_brief = brief; }
    [[nodiscard]] QString listing(yevo_studio::Listing field) const { return m_listing[static_cast<int>(field)]; }
    void setListing(yevo_studio::Listing field, const QString& text) { m_listing[static_cast<int>(field)] = text; }
    [[nodiscard]] bool imageOn() const { return m_imageOn; }
    void setImageOn(bool on);
    [[nodiscard]] bool autoPublish() const { return m_autoPublish; }
    void setAutoPublish(bool on);
    [[nodiscard]] const std::optional<QDateTime>& schedule() const { return m_schedule; }
    void setSchedule(std::optional<QDateTime> schedule);
    [[nodiscard]] const std::optional<QString>& lastPreset() const { return m_lastPreset; }
    // Sets the objective and replaces the brief with the chip's text.
    void applyPreset(const QString& label);

    // The profile has brand colours, a target audience or a tone of voice.
    [[nodiscard]] bool hasBrandContext() const;
    // The tone of voice and the target audience, the non-empty ones joined by " · ".
    [[nodiscard]] QString brandContextLine() const;
    [[nodiscard]] bool profileComplete() const { return profile().onboardingCompleted; }
    // The image card's pills with the switch on and a complete profile.
    [[nodiscard]] QList<yevo_studio::Templated> imagePills() const;
    // The loader's pills: platform and format upper-cased, "HD AI visual" or "Copy only", and "Brand brief
    // applied" with the image on and a complete profile (English, translated by the loader).
    [[nodiscard]] QStringList loaderPills() const;

    // The generation request of the current inputs.
    [[nodiscard]] boost::json::object requestBody() const;

    [[nodiscard]] bool generating() const { return m_generating; }
    [[nodiscard]] bool loaderShown() const { return m_loaderShown; }
    [[nodiscard]] bool cancelled() const { return m_cancelled; }
    // "Generating..." while generating, else "Create Content" (as written).
    [[nodiscard]] QString actionLabel() const;

    // Asks the module gate, sends one generation and, when it succeeded, reloads the overview and asks
    // for the queue. Does nothing while one runs.
    QCoro::Task<void> generate();
    // Closes the loader and withdraws the request; a draft the back end created before that is reported.
    void cancel();

Q_SIGNALS:
    void changed();
    void loaderChanged();
    void toastRequested(const QString& message, bool failure);
    // The reloaded overview: the studio gives way to the content queue.
    void queueRequested(const YevoOverviewData& overview);

private:
    static QCoro::Task<void> run(QPointer<YevoStudioState> self);
    static QCoro::Task<void> reportCancelledDraft(QPointer<YevoStudioState> self);

    YevoOverviewData m_overview;
    YevoSources m_sources;
    QString m_platform = QStringLiteral("instagram");
    QString m_format = QStringLiteral("post");
    QString m_objective = QStringLiteral("lead_generation");
    QString m_brief;
    std::array<QString, yevo_studio::kListingCount> m_listing;
    bool m_imageOn = true;
    bool m_autoPublish = false;
    std::optional<QDateTime> m_schedule;
    std::optional<QString> m_lastPreset;
    bool m_generating = false;
    bool m_loaderShown = false;
    bool m_cancelled = false;
    std::shared_ptr<CancelHandle> m_cancel;
};
