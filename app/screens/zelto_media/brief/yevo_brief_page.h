// The brand brief page ("Agent Brief"): the progress panel, the current step's question block and the
// action row over YevoBriefState. The whole page stands behind the module control "zelto_media.yevo.brief".
#pragma once

#include "screens/zelto_media/brief/yevo_brief_state.h"

#include <QWidget>

#include <optional>

class GlassButton;
class KivoTextButton;
class QLabel;
class QVBoxLayout;
class SectionCard;
class YevoProgressBar;
class ZeltoLiquidButton;

class YevoAgentBriefPage final : public QWidget {
    Q_OBJECT
public:
    YevoAgentBriefPage(const YevoBrandProfile& profile, QWidget* parent = nullptr,
                       std::optional<YevoSources> sources = std::nullopt);

    // The page inside its module gate ("Agent Brief" is the blocked screen's title).
    [[nodiscard]] static QWidget* gated(const YevoBrandProfile& profile, QWidget* parent);

    [[nodiscard]] YevoBriefState& state() { return *m_state; }

private:
    void refresh();
    void rebuildStep();
    [[nodiscard]] QString stepSignature() const;
    QWidget* stepBody(int step, QWidget* parent);
    QWidget* briefField(const QString& label, QWidget* field, QWidget* parent);
    QWidget* accountTypeToggle(QWidget* parent);
    QWidget* logoSection(QWidget* parent);

    YevoBriefState* m_state;
    QLabel* m_question = nullptr;
    YevoProgressBar* m_progress = nullptr;
    SectionCard* m_block = nullptr;
    QVBoxLayout* m_blockColumn = nullptr;
    QWidget* m_stepContent = nullptr;
    QString m_shownSignature;
    GlassButton* m_back = nullptr;
    GlassButton* m_skip = nullptr;
    GlassButton* m_main = nullptr;
    KivoTextButton* m_saveExit = nullptr;
};
