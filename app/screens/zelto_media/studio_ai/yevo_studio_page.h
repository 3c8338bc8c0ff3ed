// The AI content studio page ("AI Content Studio") over YevoStudioState: credits, quick start, brand
// panel, the inputs, the image card, auto-publish and schedule, the action button with its loader, and
// the information cards. A successful generation gives way to the content queue.
#pragma once

#include "screens/zelto_media/studio_ai/yevo_studio_state.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class GlassButton;
class GlassDropdownField;
class KivoIconButton;
class QPlainTextEdit;
class QVBoxLayout;
class SelectChip;
class YevoImageGenCard;
class ZeltoLiquidButton;

class YevoAiStudioPage final : public QWidget {
    Q_OBJECT
public:
    YevoAiStudioPage(YevoOverviewData overview, QWidget* parent = nullptr,
                     std::optional<YevoSources> sources = std::nullopt);

    [[nodiscard]] YevoStudioState& state() { return *m_state; }
    [[nodiscard]] bool loaderVisible() const { return m_loader != nullptr; }

private:
    void refresh();
    void syncLoader();
    QWidget* headerPanel();
    QWidget* presetsPanel();
    QWidget* brandPanel();
    QWidget* inputsPanel();
    QWidget* imageCard();
    void rebuildImageDetail();
    QWidget* publishPanel();
    QWidget* bestResultsCard();
    static QCoro::Task<void> pickSchedule(QPointer<YevoAiStudioPage> self);
    static QCoro::Task<void> openQueue(QPointer<YevoAiStudioPage> self, YevoOverviewData overview);
    static QCoro::Task<void> openBrief(QPointer<YevoAiStudioPage> self);

    YevoStudioState* m_state;
    QList<SelectChip*> m_presetChips;
    QPlainTextEdit* m_brief = nullptr;
    GlassDropdownField* m_objective = nullptr;
    QWidget* m_imageDetail = nullptr;
    QVBoxLayout* m_imageColumn = nullptr;
    YevoImageGenCard* m_imageCard = nullptr;
    bool m_shownImageOn = false;
    GlassButton* m_schedule = nullptr;
    KivoIconButton* m_clearSchedule = nullptr;
    ZeltoLiquidButton* m_action = nullptr;
    QPointer<QWidget> m_loader;
};
