// The stage document upload page: the agent picks photos and documents for one stage of a deal case
// and sends them as one stage document ("save-service-proof"), unless the client-KYC gate locks the
// stage.
#pragma once

#include "models/deals/booking_detail.h"
#include "screens/deal_case/uploads/service_proof_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GlobalGlassAppBar;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class CancelHandle;
class LoaderWidget;
class ZeltoLiquidButton;

namespace stage_upload {

// Runs after a successful upload, before the page closes; it may close the page itself.
using Completion = std::function<QCoro::Task<void>()>;

// Pushes the upload page on the navigator of `from`. `stageKey`: "reservation", "downpayment", "spa",
// "contract_a", "contract_b", "contract_f", "trustee", or none (secondary deal case without KYC). The
// caller does not wait: it relies on `onUploaded`. Returns the pushed page (null when `from` has no
// navigator).
QWidget* open(QWidget* from, const BookingDetailResponse& detail, std::optional<QString> stageKey,
              Completion onUploaded);

}  // namespace stage_upload

class ServiceProofPage final : public QWidget {
    Q_OBJECT
public:
    ServiceProofPage(BookingDetailResponse detail, std::optional<QString> stageKey, stage_upload::Completion onUploaded,
                     QWidget* parent = nullptr);
    ~ServiceProofPage() override;

    [[nodiscard]] ServiceProofScreenState& state() { return m_state; }
    [[nodiscard]] QPlainTextEdit* notesField() const { return m_notes; }
    [[nodiscard]] bool uploading() const { return m_uploading != nullptr; }

    // Adds picked files (the three pickers end here) and redraws the selection.
    void addFiles(const QStringList& paths);
    void removeFile(int index);
    // The send sequence; finished() with true after a successful upload.
    QCoro::Task<void> submit();
    // Stops the running upload (the request is aborted): the busy flag clears and the page keeps its
    // selection.
    void cancelUpload();

Q_SIGNALS:
    void finished(bool uploaded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> pickDocuments();
    QCoro::Task<void> pickGallery();
    void pickCamera();
    void redrawSelection();
    void refreshBusy();
    // The floating app bar across the top; the content starts under its measured height.
    void placeAppBar();
    [[nodiscard]] double scale() const;

    ServiceProofScreenState m_state;
    stage_upload::Completion m_onUploaded;
    QPlainTextEdit* m_notes = nullptr;
    GlobalGlassAppBar* m_appBar = nullptr;
    QHBoxLayout* m_content = nullptr;
    QWidget* m_countPill = nullptr;  // the count of selected files, a pill
    QWidget* m_gridPanel = nullptr;
    QGridLayout* m_grid = nullptr;
    QWidget* m_busyOverlay = nullptr;
    QLabel* m_busyText = nullptr;
    LoaderWidget* m_loader = nullptr;
    ZeltoLiquidButton* m_submit = nullptr;
    // The running upload's cancel handle; null while none runs.
    std::shared_ptr<CancelHandle> m_uploading;
    // Percent of the body sent, while an upload runs.
    int m_percent = 0;
    int m_columns = 0;
};
