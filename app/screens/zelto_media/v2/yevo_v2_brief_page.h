// The brand brief page: one question at a time with its progress, answer controls, back, next or
// finish, and "Save and finish later"; closes with true once "Finish brief" has saved.
#pragma once

#include "screens/zelto_media/v2/yevo_v2_brief_state.h"

#include <QList>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QVBoxLayout;

class YevoV2BriefPage final : public QWidget {
    Q_OBJECT
public:
    YevoV2BriefPage(const YevoBrandProfile& profile, std::function<void(QVariant)> done, QWidget* parent = nullptr,
                    std::optional<YevoV2BriefSources> sources = std::nullopt);

    [[nodiscard]] YevoV2BriefState& state() { return *m_state; }

private:
    void rebuild();
    void buildAnswers(QVBoxLayout* panel);

    YevoV2BriefState* m_state;
    QList<std::uint32_t> m_avatarPalette;  // the colours the page was opened with
    std::function<void(QVariant)> m_done;
    QWidget* m_content;
    QVBoxLayout* m_column;
    int m_shownStep = -1;
    QString m_shownAccountType;
};
