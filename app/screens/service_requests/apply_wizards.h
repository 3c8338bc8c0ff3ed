// The two request wizards in their sheets: the referral wizard (service and client, deal value with the
// reward preview, review) and the concierge wizard (service and contact, location and availability,
// portfolio and review). Each sends its request, uploads the picked files in one streamed upload (with
// its progress and a cancel), and closes its sheet with the new request's id.
#pragma once

#include "networks/rest_apis_service_requests.h"
#include "screens/service_requests/apply_wizard_flow.h"
#include "screens/service_requests/wizard_kit.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

class LuxuryWizardScaffold;
class QVBoxLayout;
class ZeltoBottomSheet;

// What a wizard sends through; the back end's client unless a test gives its own.
struct ApplyWizardClient {
    std::function<QCoro::Task<ZeltoServiceRequest>(ReferApplication)> applyRefer;
    std::function<QCoro::Task<ZeltoServiceRequest>(ConciergeApplication)> applyConcierge;
    ApplyWizardFlow::Upload upload;
    // Several local files of any kind; empty when cancelled.
    std::function<QCoro::Task<QStringList>()> pickFiles;
    [[nodiscard]] static ApplyWizardClient backEnd();
};

// The shared frame of both wizards; lives as long as its scaffold.
class ApplyWizard : public QObject {
    Q_OBJECT
public:
    ~ApplyWizard() override;
    [[nodiscard]] LuxuryWizardScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] ApplyWizardFlow& flow() { return *m_flow; }
    [[nodiscard]] const QString& selectedKey() const { return m_selected; }
    void select(const QString& key);
    // The footer's primary action on the current step.
    void primary();
    // Drops the keyboard focus, then moves to `step` (the pages slide there).
    void goTo(int step);
    // True when the first step may be left; else its first problem is shown as a toast.
    bool validateFirstStep();
    [[nodiscard]] ServiceChoiceWrap* choices() const { return m_choices; }
    void pickFiles();
    // The text field labelled `label` (null when the wizard has none).
    [[nodiscard]] WizardTextField* field(const QString& label) const { return m_fields.value(label); }

protected:
    ApplyWizard(ApplyWizardClient client, ZeltoBottomSheet* sheet);
    // Builds the scaffold with the three pages; called once by the subclass's constructor.
    void build(const QString& title, const QString& subtitle, const QString& icon, WizardAccent accent,
               const QList<QWidget*>& pages);
    [[nodiscard]] virtual QStringList stepLabels() const = 0;
    [[nodiscard]] virtual std::optional<QString> firstStepProblem() const = 0;
    [[nodiscard]] virtual ApplyWizardFlow::Apply application() const = 0;
    // Rebuilds what follows the selection, the fields and the files.
    virtual void refreshParts() = 0;
    // A holder whose one child is replaced on every refresh.
    [[nodiscard]] static QWidget* slot(QWidget* parent);
    static void fill(QWidget* holder, QWidget* child);
    // The first page's column: the label (through the copy table) over the choice grid of `options`.
    [[nodiscard]] QVBoxLayout* choicePage(QWidget* page, const QString& label,
                                          const std::vector<ServiceOption>& options);
    [[nodiscard]] QWidget* attachments(const QString& subtitle, QWidget* parent);

    // A text field of the wizard, kept by its label; each change rebuilds the parts that follow it.
    [[nodiscard]] WizardTextField* newField(const QString& label, const QString& hint, const QString& icon,
                                            int lines, WizardTextField::Keyboard keyboard, QWidget* parent);

    ApplyWizardClient m_client;
    QString m_selected;
    QHash<QString, WizardTextField*> m_fields;

private:
    void refresh();
    static QCoro::Task<void> runPick(QPointer<ApplyWizard> self);

    QPointer<ZeltoBottomSheet> m_sheet;
    LuxuryWizardScaffold* m_scaffold = nullptr;
    std::unique_ptr<ApplyWizardFlow> m_flow;
    ServiceChoiceWrap* m_choices = nullptr;
    QWidget* m_attachmentSlot = nullptr;
    QString m_attachmentSubtitle;
};

class ZeltoReferApplyWizard final : public ApplyWizard {
    Q_OBJECT
public:
    ZeltoReferApplyWizard(ApplyWizardClient client, ZeltoBottomSheet* sheet);
    // Opens the wizard in its sheet; the future ends with the new id (an integer) or nothing.
    static QFuture<QVariant> open(QWidget* context, ApplyWizardClient client = ApplyWizardClient::backEnd());
    [[nodiscard]] QString preview() const;
    // The first step's check: "Enter client name", then "Enter client phone".
    bool validateStepZero();

protected:
    [[nodiscard]] QStringList stepLabels() const override;
    [[nodiscard]] std::optional<QString> firstStepProblem() const override;
    [[nodiscard]] ApplyWizardFlow::Apply application() const override;
    void refreshParts() override;

private:
    WizardTextField* m_name = nullptr;
    WizardTextField* m_phone = nullptr;
    WizardTextField* m_from = nullptr;
    WizardTextField* m_to = nullptr;
    WizardTextField* m_notes = nullptr;
    QWidget* m_previewSlot = nullptr;
    QWidget* m_amounts = nullptr;
    QWidget* m_otherSlot = nullptr;
    QWidget* m_reviewSlot = nullptr;
};

class ConciergeApplyWizard final : public ApplyWizard {
    Q_OBJECT
public:
    ConciergeApplyWizard(ApplyWizardClient client, ZeltoBottomSheet* sheet);
    static QFuture<QVariant> open(QWidget* context, ApplyWizardClient client = ApplyWizardClient::backEnd());

protected:
    [[nodiscard]] QStringList stepLabels() const override;
    [[nodiscard]] std::optional<QString> firstStepProblem() const override;
    [[nodiscard]] ApplyWizardFlow::Apply application() const override;
    void refreshParts() override;

private:
    WizardTextField* m_name = nullptr;
    WizardTextField* m_phone = nullptr;
    WizardTextField* m_email = nullptr;
    WizardTextField* m_location = nullptr;
    WizardTextField* m_availability = nullptr;
    WizardTextField* m_portfolio = nullptr;
    WizardTextField* m_notes = nullptr;
    QWidget* m_roleSlot = nullptr;
    QWidget* m_reviewSlot = nullptr;
};
