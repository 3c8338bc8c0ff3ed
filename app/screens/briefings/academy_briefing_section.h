// The academy's weekly briefing section. Behind the module control of "workspace.weeklyBrief", the
// session, the eligibility gate and the experience in force it shows a preview of the newest three
// briefings' recordings (native) or a link to the schedule (legacy); a denial shows a panel that opens
// the briefing page's own access page. Every action opens the briefing page on its Recordings tab.
// The academy page places it under its dashboard header and makes it anew on every reload.
#pragma once

#include "models/briefings/native_briefing_records.h"

#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class RecordingPreviewState;
class BriefingRecordingSections;
class KivoIconButton;
class QLabel;
class ZeltoLiquidButton;

class RecordingPreview final : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(std::optional<BriefingRecording>)>;
    // `state` null: one over the native briefing client (adopted when it has no parent).
    explicit RecordingPreview(Open onOpen, RecordingPreviewState* state = nullptr, QWidget* parent = nullptr);

    [[nodiscard]] RecordingPreviewState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void load();

    Open m_onOpen;
    RecordingPreviewState* m_state;
    bool m_started = false;
    KivoIconButton* m_reload;
    QStackedWidget* m_faces;
    QWidget* m_loading;
    BriefingRecordingSections* m_sections;
    QWidget* m_error;
    QLabel* m_errorText;
    ZeltoLiquidButton* m_errorAction;
};

class AcademyBriefingSection final : public QWidget {
    Q_OBJECT
public:
    explicit AcademyBriefingSection(QWidget* parent = nullptr);

    // Opens the briefing page (library form, starting on `recording` when given) from `from`: pushed
    // under the route "Briefing recordings".
    static void open(QWidget* from, std::optional<BriefingRecording> recording);
    // Replaces how open() opens the page (tests); empty restores the push.
    static void setOpener(std::function<void(QWidget* from, std::optional<BriefingRecording> recording)> opener);
};
