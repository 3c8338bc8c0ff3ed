// The referral and concierge wizards' rules and state, without a window: their service lists, the typed
// amounts and the reward preview, the checks of the first step, the attached files, and the submit
// (apply, then one streamed upload of the files with its progress and cancel, then close with the id).
#pragma once

#include "models/service_requests/service_request.h"
#include "networks/multipart_request.h"
#include "screens/service_requests/wizard_entries.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CancelHandle;

namespace refer_wizard {

[[nodiscard]] const std::vector<ServiceOption>& options();
// The option of `key`, else Golden Visa.
[[nodiscard]] const ServiceOption& optionFor(const QString& key);
// The name of the service whose key is `key` ("goldenVisa" → "Golden Visa"); none for another text.
[[nodiscard]] std::optional<QString> serviceName(const QString& key);
[[nodiscard]] QStringList stepLabels();

// "," and "AED" removed, trimmed, read as a decimal number; 0 when it reads as none (Arabic-Indic digits
// are not folded).
[[nodiscard]] double parseAed(const QString& text);
// parseAed when finite and above 0, rounded half away from zero; else none.
[[nodiscard]] std::optional<std::int64_t> parseAedInt(const QString& text);
// parseAed when finite and above 0, unrounded; else none (what is sent).
[[nodiscard]] std::optional<double> sentPrice(const QString& text);
[[nodiscard]] QString commissionPreviewText(const QString& key, std::optional<std::int64_t> from,
                                            std::optional<std::int64_t> to);
[[nodiscard]] QString dealValueReviewText(const QString& to, const QString& from);
// Whether the key shows the two amount fields (resale and leasing).
[[nodiscard]] bool takesAmounts(const QString& key);
// The toast that keeps the first step, or none: "Enter client name", then "Enter client phone".
[[nodiscard]] std::optional<QString> stepZeroProblem(const QString& name, const QString& phone);

}  // namespace refer_wizard

namespace concierge_wizard {

[[nodiscard]] const std::vector<ServiceOption>& options();
// The option of `key`, else Live Videographer.
[[nodiscard]] const ServiceOption& optionFor(const QString& key);
[[nodiscard]] QStringList stepLabels();
// In this order: "Enter full name", "Enter phone", "Choose the service you need",
// "Enter a valid email or leave it blank" (a non-blank address without both "@" and ".").
[[nodiscard]] std::optional<QString> firstStepProblem(const QString& name, const QString& phone,
                                                      const QString& key, const QString& email);

}  // namespace concierge_wizard

namespace wizard_files {

// The option of `key` in `options`, else the first.
[[nodiscard]] const ServiceOption& optionIn(const std::vector<ServiceOption>& options, const QString& key);

inline constexpr int kMaxFiles = 10;
inline constexpr qint64 kMaxFileBytes = 50LL * 1024 * 1024;

struct Merge {
    QStringList files;
    // Set when the pick changes nothing: the toast to show.
    std::optional<QString> refusal;
};
// Adds the picked paths (entries without a path skipped) to `current`, each path once, in order. A pick
// that would make more than 10 files or holds a file over 50 MB is refused whole with a message naming
// the file; a pick with no path at all is refused with "Selected files could not be attached on this
// device.". `sizeOf` gives a file's size in bytes.
[[nodiscard]] Merge add(const QStringList& current, const QStringList& picked,
                        const std::function<qint64(const QString&)>& sizeOf);
[[nodiscard]] QStringList removed(const QStringList& current, const QString& path);
// "2 attached", or "No files attached".
[[nodiscard]] QString filesLine(int count);

}  // namespace wizard_files

// One open wizard: its step, its files, and the submit. The owner rebuilds on `changed`; `close` ends
// the sheet with the created id (none without one).
class ApplyWizardFlow {
public:
    using Apply = std::function<QCoro::Task<ZeltoServiceRequest>()>;
    using Upload = std::function<QCoro::Task<void>(std::int64_t id, QStringList files,
                                                   network_utils::UploadOptions options)>;

    struct Hooks {
        Upload upload;
        std::function<void(const QString&)> toast;
        std::function<void(std::optional<std::int64_t>)> close;
        std::function<void()> changed;
        std::function<QString(const std::exception&)> errorText;
        std::function<qint64(const QString&)> sizeOf;
    };

    explicit ApplyWizardFlow(Hooks hooks);
    ~ApplyWizardFlow();
    ApplyWizardFlow(const ApplyWizardFlow&) = delete;
    ApplyWizardFlow& operator=(const ApplyWizardFlow&) = delete;

    [[nodiscard]] int step() const { return m_step; }
    void goTo(int step);
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] const QStringList& files() const { return m_files; }
    void addPicked(const QStringList& picked);
    void removeFile(const QString& path);

    // The upload's share sent, 0 to 1, while it runs; none otherwise.
    [[nodiscard]] std::optional<double> uploadProgress() const { return m_progress; }
    // Stops a running upload (the request stands; the upload toast follows).
    void cancelUpload();

    // Nothing while a submit runs. `apply` is built from the fields as they stand when the submit starts.
    QCoro::Task<void> submit(Apply apply);

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, ApplyWizardFlow* self, Apply apply);
    void changed() const;

    Hooks m_hooks;
    int m_step = 0;
    bool m_submitting = false;
    QStringList m_files;
    std::optional<double> m_progress;
    std::shared_ptr<CancelHandle> m_cancel;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
