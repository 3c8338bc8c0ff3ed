// The sheet of one project of the intelligence map: its published catalogue record read from the module
// API (an answer for another id counts as failed), with save and compare.
#pragma once

#include "screens/intelligence_map/sheets/v3_blocks.h"
#include "screens/intelligence_map/sheets/v3_detail_states.h"

#include <QWidget>

class V3ModuleFrame;

class IntelligenceV3ProjectSheetState final : public V3EntitySheetState {
    Q_OBJECT
public:
    explicit IntelligenceV3ProjectSheetState(IntelligenceV3SheetInputs inputs, QObject* parent = nullptr);
    ~IntelligenceV3ProjectSheetState() override;

    void start();
    void dispose();
    QCoro::Task<void> load(bool refresh = false);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<boost::json::object>& project() const { return m_project; }
    bool toggleComparison();
    void toggleFavorite();

private:
    void accessLost() override;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    std::optional<boost::json::object> m_project;
    bool m_loading = true;
    bool m_failed = false;
};

class IntelligenceV3ProjectSheet final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV3ProjectSheet(IntelligenceV3SheetInputs inputs, std::function<void()> close, QWidget* parent = nullptr);
    ~IntelligenceV3ProjectSheet() override;
    [[nodiscard]] IntelligenceV3ProjectSheetState& state() const { return *m_state; }
    [[nodiscard]] V3Blocks blocks() const;

private:
    void redraw();
    void act(const QString& id);
    std::unique_ptr<IntelligenceV3ProjectSheetState> m_state;
    V3ModuleFrame* m_frame;
};
