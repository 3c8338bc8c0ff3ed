// The import and export sheet: a large text box the CRM's records are exported into as JSON and pasted
// into for import, with the import's progress and a way to stop it.
#pragma once

#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/tools/crm_import_journal.h"
#include "screens/crm/tools/crm_transfer.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class AppState;
class CrmGlassButton;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// What the sheet shows and does, without widgets.
class ImportExportState {
public:
    // `journalDirectory`: where the import keeps its journal (CrmImportJournal::defaultDirectory()).
    explicit ImportExportState(AppState& state, const QString& journalDirectory = CrmImportJournal::defaultDirectory());
    ~ImportExportState();
    ImportExportState(const ImportExportState&) = delete;
    ImportExportState& operator=(const ImportExportState&) = delete;

    QString text;  // the text box's content

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool importing() const { return m_importing; }
    [[nodiscard]] bool cancelling() const { return m_control && m_control->cancelRequested.load(); }
    [[nodiscard]] std::size_t done() const { return m_done; }
    [[nodiscard]] std::size_t total() const { return m_total; }
    // Called after every change the sheet must draw.
    std::function<void()> changed;

    struct Result {
        QString toast;       // shown as written; empty: nothing to show
        bool close = false;  // the sheet closes (a successful import)
    };
    // Replaces the text with the export of the store's records.
    Result exportNow();
    // Checks the text, then writes what differs from the store; see crm_transfer.
    QCoro::Task<Result> importNow();
    // Stops a running import; what it already wrote is undone.
    void cancel();

    // An import that did not finish (the program stopped in the middle): how many of its records were
    // written; none when there is nothing to offer.
    [[nodiscard]] std::optional<std::size_t> interruptedWrites() const;
    // Imports the interrupted document again: what it saved is updated, never created twice.
    QCoro::Task<Result> resumeInterrupted();
    // Takes back what the interrupted import wrote.
    QCoro::Task<Result> undoInterrupted();

private:
    void setBusy(bool busy);
    AppState* m_state;
    bool m_busy = false;
    bool m_importing = false;
    std::size_t m_done = 0;
    std::size_t m_total = 0;
    std::shared_ptr<crm_transfer::Control> m_control;
    std::shared_ptr<CrmImportJournal> m_journal;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The sheet's text box: a rounded field with a curly-braces icon at its start and a label that sits
// where the text starts (aligned with the hint) while the box is empty and idle, and floats above the
// text otherwise; it grows with its lines up to 10 visible ones, then scrolls.
class JsonTextBox final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 10;
    JsonTextBox(const QString& label, QWidget* parent = nullptr);
    [[nodiscard]] QPlainTextEdit* edit() const { return m_edit; }
    [[nodiscard]] bool isLabelFloating() const;
    // Lines the box shows for its text now: 1 … 10.
    [[nodiscard]] int visibleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    QString m_label;
    QLabel* m_floating;
    QPlainTextEdit* m_edit;
};

class ImportExportSheet final : public GlassBottomSheet {
    Q_OBJECT
public:
    explicit ImportExportSheet(AppState& state, QWidget* parent = nullptr);
    ~ImportExportSheet() override;
    [[nodiscard]] ImportExportState& state() { return m_state; }
    [[nodiscard]] QPlainTextEdit* textBox() const { return m_text; }

    void exportNow();
    QCoro::Task<void> importNow();
    // Resumes (true) or undoes (false) the import that did not finish.
    QCoro::Task<void> finishInterrupted(bool resume);

private:
    void redraw();
    ImportExportState m_state;
    QPlainTextEdit* m_text;
    CrmGlassButton* m_export;
    CrmGlassButton* m_import;
    QWidget* m_interruptedRow;
    QLabel* m_interruptedText;
    QWidget* m_progressRow;
    QProgressBar* m_progress;
    QLabel* m_progressLabel;
    CrmGlassButton* m_cancel;
};
