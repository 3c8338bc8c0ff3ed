// The tools sheet of the intelligence workspace: the hub (ways back into the workspace and the nine
// analysis tools) and one tool's screen (its selection, inputs, run, and results or slides).
#pragma once

#include "screens/intelligence_map/sheets/v3_module_tool_state.h"

#include <QPointer>
#include <QWidget>

class V3ModuleFrame;
class QScrollArea;
class QVariantAnimation;

struct IntelligenceV3ToolsInputs {
    QPointer<IntelligenceV3Controller> controller;
    std::shared_ptr<IntelligenceV3SheetSource> source;
    std::function<bool()> canRead;
    std::optional<V3Tool> initialTool;
    std::function<void()> onCompare;
    std::function<void(IntelligenceV3Layer)> onLayer;
    std::function<void()> onTransport;
    std::function<void()> close;
};

class V3ModuleTool final : public QWidget {
    Q_OBJECT
public:
    V3ModuleTool(V3Tool tool, IntelligenceV3Controller* controller, std::shared_ptr<IntelligenceV3SheetSource> source,
                 std::function<bool()> canRead, std::function<void()> onBrowse, QWidget* parent = nullptr);
    ~V3ModuleTool() override;
    [[nodiscard]] V3ModuleToolState& state() const { return *m_state; }

private:
    void redraw();
    // After the next frame: the results title at one tenth from the viewport's top, over 180 ms (at
    // once with reduced motion).
    void scrollToResults();
    std::unique_ptr<V3ModuleToolState> m_state;
    std::function<void()> m_onBrowse;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_resultsTitle = nullptr;
    QPointer<QVariantAnimation> m_scrolling;
};

class IntelligenceV3ToolsSheet final : public QWidget {
    Q_OBJECT
public:
    explicit IntelligenceV3ToolsSheet(IntelligenceV3ToolsInputs inputs, QWidget* parent = nullptr);
    // None while the hub shows.
    [[nodiscard]] const std::optional<V3Tool>& tool() const { return m_tool; }
    void openTool(std::optional<V3Tool> tool);
    [[nodiscard]] QString title() const;
    [[nodiscard]] V3ModuleTool* toolView() const { return m_toolView; }
    // The hub's rows in order: their labels (tests read them).
    [[nodiscard]] QStringList hubRows() const;
    // What "Compare selected profiles" does.
    void compareSelected();

private:
    void redraw();
    IntelligenceV3ToolsInputs m_inputs;
    std::optional<V3Tool> m_tool;
    V3ModuleFrame* m_frame;
    V3ModuleTool* m_toolView = nullptr;
};
