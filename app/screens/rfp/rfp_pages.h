// The RFP screens: `ZeltoRfpPage` (the module boundary of "workspace.zeltoRfp" and the permission
// notice), `RfpWorkspace` (verification, the list of briefs, the detail of one brief with its
// proposals) drawing RfpWorkspaceState, and `RfpComposer` drawing RfpComposerState in a dialog.
#pragma once

#include "screens/rfp/rfp_composer_state.h"
#include "screens/rfp/rfp_workspace_state.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class GlassComboBox;
class GlobalGlassScaffold;
class GlassTextField;
class KivoIconButton;
class KivoTextButton;
class PageFrame;
class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QVBoxLayout;
class SelectChip;
class VirtualList;
class ZeltoLiquidButton;
class ZeltoActivityIndicator;

class RfpComposer final : public QWidget {
    Q_OBJECT
public:
    RfpComposer(RfpController& controller, RfpComposerState::Hooks hooks = {}, QWidget* parent = nullptr);
    [[nodiscard]] RfpComposerState& state() const { return *m_state; }

    // Opens the composer over `window` and completes when it closes.
    static QCoro::Task<void> openOver(QWidget* window, RfpController& controller);

Q_SIGNALS:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void arrangePairs();
    void showCounter(const QString& key);
    void saveAndClose();
    static QCoro::Task<void> publishSteps(QPointer<RfpComposer> composer);
    RfpComposerState* m_state;
    QMap<QString, GlassTextField*> m_fields;
    QMap<QString, QLabel*> m_counters;
    QPlainTextEdit* m_details;
    QLabel* m_detailsError;
    GlassComboBox* m_category;
    GlassComboBox* m_type;
    GlassComboBox* m_intent;
    GlassComboBox* m_priority;
    QLabel* m_pendingNote;
    QLabel* m_error;
    KivoIconButton* m_close;
    ZeltoLiquidButton* m_save;
    ZeltoLiquidButton* m_edit;
    ZeltoLiquidButton* m_publish;
    QList<QBoxLayout*> m_pairs;
};

class RfpWorkspace final : public QWidget {
    Q_OBJECT
public:
    RfpWorkspace(QString account, QString email, RfpWorkspaceState::Hooks hooks = {}, QWidget* parent = nullptr);
    ~RfpWorkspace() override;
    [[nodiscard]] RfpWorkspaceState& state() const { return *m_state; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void refreshVerification();
    void refreshList();
    void refreshDetail();
    RfpWorkspaceState* m_state;
    // The view shown ("rfp-list" or the open brief's id): the column starts at the top when it changes.
    QString m_view;
    PageFrame* m_frame;
    KivoIconButton* m_reload;
    GlobalGlassScaffold* m_scaffold = nullptr;
    KivoIconButton* m_disconnect;
    QWidget* m_errorPanel;
    QLabel* m_errorText;
    KivoTextButton* m_retry;
    QProgressBar* m_progress;
    ZeltoActivityIndicator* m_starting;
    // Verification.
    QWidget* m_verify;
    GlassTextField* m_email;
    GlassTextField* m_code;
    QLabel* m_codeNote;
    ZeltoLiquidButton* m_submit;
    KivoTextButton* m_another;
    // List.
    QWidget* m_list;
    QWidget* m_counts;
    QBoxLayout* m_countsRow;
    ZeltoLiquidButton* m_new;
    QList<SelectChip*> m_filters;
    QWidget* m_emptyList;
    QLabel* m_emptyTitle;
    VirtualList* m_briefs;
    // Detail.
    QWidget* m_detail;
    KivoTextButton* m_backToList;
    QBoxLayout* m_columns;
    QWidget* m_briefPanel;
    QVBoxLayout* m_briefBody;
    SelectChip* m_shortlistedOnly;
    QWidget* m_noReplies;
    VirtualList* m_replies;
};

class ZeltoRfpPage final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoRfpPage(QWidget* parent = nullptr);
};
