// The fourteen-step brand brief without widgets: the answers (taken from the profile it opens with), the
// steps with their questions, hints and answer tests, the current step (first unanswered at opening),
// completeness, the save body, saving (with or without finishing) and the logo upload.
#pragma once

#include "models/social/yevo_overview.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

namespace yevo_v2_brief {

inline constexpr char kModuleKey[] = "zelto_media.yevo_v2.brief";
inline constexpr int kStepCount = 14;

struct Step {
    QString key;
    QString question;
    QString hint;
};
[[nodiscard]] const QList<Step>& steps();
// Whether the step at `index` is answered by `answers` (texts trimmed; bio above 20 characters, audience
// above 10, selling points above 15; account type and topics to avoid always).
[[nodiscard]] bool isAnswered(int index, const YevoBrandProfile& answers);
// The body of POST "yevo/profile", keys in the back end's order; "onboarding_completed" only when finishing.
[[nodiscard]] boost::json::object saveBody(const YevoBrandProfile& answers, bool finish);

}  // namespace yevo_v2_brief

struct YevoV2BriefSources {
    std::function<QCoro::Task<void>(boost::json::object body)> save;
    // The picked logo's bytes (1024 px wide at most, quality 92); none when the agent cancelled.
    std::function<QCoro::Task<std::optional<QByteArray>>()> pickLogo;
    std::function<QCoro::Task<YevoBrandProfile>(QByteArray bytes)> uploadLogo;
    [[nodiscard]] static YevoV2BriefSources live();
};

class YevoV2BriefState final : public QObject {
    Q_OBJECT
public:
    YevoV2BriefState(const YevoBrandProfile& profile, YevoV2BriefSources sources, QObject* parent = nullptr);

    // Edited by the page; read by the answer tests and the save.
    [[nodiscard]] YevoBrandProfile& answers() { return m_answers; }
    [[nodiscard]] const YevoBrandProfile& answers() const { return m_answers; }
    [[nodiscard]] int currentStep() const { return m_current; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool uploadingLogo() const { return m_uploading; }
    [[nodiscard]] int answeredCount() const;
    [[nodiscard]] double completeness() const;
    // "NN% complete" (English pattern "{percent}% complete" filled) and whether it is shown green (≥ 0.8).
    [[nodiscard]] int completenessPercent() const;
    [[nodiscard]] bool completenessGreen() const { return completeness() >= 0.8; }
    [[nodiscard]] bool isLastStep() const { return m_current == yevo_v2_brief::kStepCount - 1; }

    void next();
    void back();
    // Finishing closes the page with true once saved (the `finished` signal).
    QCoro::Task<void> save(bool finish);
    QCoro::Task<void> pickLogo();

Q_SIGNALS:
    void changed();
    void toast(const QString& text);  // English for the page's own texts; a failure's text as it is
    void finished();

private:
    static QCoro::Task<void> runSave(QPointer<YevoV2BriefState> self, bool finish);
    static QCoro::Task<void> runPick(QPointer<YevoV2BriefState> self);

    YevoV2BriefSources m_sources;
    YevoBrandProfile m_answers;
    int m_current = 0;
    bool m_saving = false;
    bool m_uploading = false;
};
