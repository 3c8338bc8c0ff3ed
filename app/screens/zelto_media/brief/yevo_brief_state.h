// The brand brief without widgets: five steps prefilled from the brand profile, the answers, the body
// of the one save (21 keys, finished or as a draft) and the logo upload, with their busy flags.
#pragma once

#include "screens/zelto_media/yevo_sources.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

namespace yevo_brief {

inline constexpr char kBriefKey[] = "zelto_media.yevo.brief";
inline constexpr int kStepCount = 5;

// The brief's text answers.
enum class Field {
    companyName,
    brandName,
    bio,
    targetAudience,
    toneOfVoice,
    uniqueSellingPoints,
    visualStyle,
    contentPillars,
    postingGoals,
    callToAction,
    topicsToAvoid,
    whatsapp,
    website,
};
inline constexpr int kFieldCount = 13;

struct StepInfo {
    QString number;    // "01" … "05"
    QString title;     // shown as written
    QString subtitle;  // English, translated by the page
};
[[nodiscard]] const std::array<StepInfo, kStepCount>& steps();

// Split at every ",", each piece trimmed, empty pieces dropped; order and duplicates stay.
[[nodiscard]] QStringList splitCsv(const QString& text);

}  // namespace yevo_brief

class YevoBriefState final : public QObject {
    Q_OBJECT
public:
    YevoBriefState(const YevoBrandProfile& profile, YevoSources sources, QObject* parent = nullptr);

    [[nodiscard]] const YevoSources& sources() const { return m_sources; }
    [[nodiscard]] int step() const { return m_step; }
    void nextStep();
    void previousStep();
    [[nodiscard]] bool hasBack() const { return m_step > 0; }
    [[nodiscard]] bool isLastStep() const { return m_step == yevo_brief::kStepCount - 1; }
    // (step + 1) / 5.
    [[nodiscard]] double progress() const { return (m_step + 1) / static_cast<double>(yevo_brief::kStepCount); }
    // "Next" or "Finish Brief" (as written), "Saving..." while saving (English).
    [[nodiscard]] QString mainLabel() const;
    [[nodiscard]] QString skipLabel() const;
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool uploading() const { return m_uploading; }

    [[nodiscard]] QString text(yevo_brief::Field field) const { return m_texts[static_cast<int>(field)]; }
    void setText(yevo_brief::Field field, const QString& text) { m_texts[static_cast<int>(field)] = text; }

    [[nodiscard]] const QString& accountType() const { return m_accountType; }
    [[nodiscard]] bool isCompany() const { return m_accountType == QLatin1String("company"); }
    void setAccountType(const QString& type);
    // "Public brand name" for a company, "Agent or brand name" for an agent.
    [[nodiscard]] QString brandNameLabel() const;
    [[nodiscard]] const QString& defaultPlatform() const { return m_defaultPlatform; }
    void setDefaultPlatform(const QString& platform) { m_defaultPlatform = platform; }
    [[nodiscard]] const QString& logoUrl() const { return m_logoUrl; }
    // "Upload logo" or "Replace logo".
    [[nodiscard]] QString logoButtonLabel() const;

    [[nodiscard]] const QStringList& serviceAreas() const { return m_serviceAreas; }
    void setServiceAreas(const QStringList& values);
    [[nodiscard]] const QStringList& languages() const { return m_languages; }
    void setLanguages(const QStringList& values);
    [[nodiscard]] const QStringList& brandColors() const { return m_brandColors; }
    void setBrandColors(const QStringList& values);

    // The save request's 21 keys in order, "onboarding_completed" = finished.
    [[nodiscard]] boost::json::object body(bool finished) const;

    // Saves the brief; on success toasts and asks the page to close, on failure toasts the message.
    QCoro::Task<void> save(bool finished);
    // Picks a gallery image and uploads it; a cancelled pick does nothing.
    QCoro::Task<void> uploadLogo();

Q_SIGNALS:
    void changed();
    void toastRequested(const QString& message, bool failure);
    void closeRequested();

private:
    static QCoro::Task<void> runSave(QPointer<YevoBriefState> self, bool finished);
    static QCoro::Task<void> runUpload(QPointer<YevoBriefState> self);

    YevoSources m_sources;
    int m_step = 0;
    bool m_saving = false;
    bool m_uploading = false;
    QString m_accountType;
    QString m_logoUrl;
    QString m_defaultPlatform;
    QStringList m_serviceAreas;
    QStringList m_languages;
    QStringList m_brandColors;
    std::array<QString, yevo_brief::kFieldCount> m_texts;
};
