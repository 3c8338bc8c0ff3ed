// The referral and concierge wizards' rules and state.
#include "screens/service_requests/apply_wizard_flow.h"

#include "screens/service_requests/wizard_kit.h"
#include "utils/cancel_handle.h"
#include "utils/checked_integer.h"

#include <algorithm>
#include <cmath>

namespace wizard_files {

// The list must hold at least one entry, and its first entry is the default for an unknown key.
// The result refers into the caller's vector, so it is valid as long as that vector is.
const ServiceOption& optionIn(const std::vector<ServiceOption>& options, const QString& key) {
    for (const auto& option : options) {
        if (option.key == key) {
            return option;
        }
    }
    return options.front();
}

}  // namespace wizard_files

namespace refer_wizard {

// Built on the first call and kept until the program ends, so references from optionFor stay
// valid. The chosen key itself is sent as referralService, and the reward texts repeat the amounts
// in commissionPreviewText, so change both together.
const std::vector<ServiceOption>& options() {
    static const std::vector<ServiceOption> list{
        {QStringLiteral("goldenVisa"), QStringLiteral("Golden Visa"),
         QStringLiteral("Residency and premium relocation introductions."),
         QStringLiteral("Estimated reward: 1,500 AED"), QStringLiteral("workspace_premium")},
        {QStringLiteral("businessSetup"), QStringLiteral("Business Setup"),
         QStringLiteral("Company formation and setup referrals."),
         QStringLiteral("Estimated reward: 2,000 AED"), QStringLiteral("business")},
        {QStringLiteral("propertyResale"), QStringLiteral("Property Resale"),
         QStringLiteral("Qualified resale buyer or seller introductions."),
         QStringLiteral("Estimated reward: 0.5% of sale price"), QStringLiteral("house_briefcase")},
        {QStringLiteral("leasing"), QStringLiteral("Leasing"),
         QStringLiteral("Tenant, landlord, or leasing opportunities."),
         QStringLiteral("Estimated reward: 1% of annual rent"), QStringLiteral("key")},
        {QStringLiteral("snagging"), QStringLiteral("Snagging / Handover"),
         QStringLiteral("Inspection and handover support referrals."),
         QStringLiteral("Estimated reward: 300 AED"), QStringLiteral("checklist")},
        {QStringLiteral("other"), QStringLiteral("Other"),
         QStringLiteral("Custom referral that needs manual review."),
         QStringLiteral("Reward confirmed after review"), QStringLiteral("more_horiz")},
    };
    return list;
}

const ServiceOption& optionFor(const QString& key) {
    return wizard_files::optionIn(options(), key);
}

std::optional<QString> serviceName(const QString& key) {
    for (const auto& option : options()) {
        if (option.key == key) {
            return option.title;
        }
    }
    return std::nullopt;
}

QStringList stepLabels() {
    return {QStringLiteral("Service & Client"), QStringLiteral("Deal / Value / Notes"),
            QStringLiteral("Review & Submit")};
}

// Zero stands both for a typed 0 and for text that is no number; sentPrice drops both. "1,200,000
// AED" becomes "1200000 " and then 1200000.
double parseAed(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char(',')).remove(QStringLiteral("AED"), Qt::CaseSensitive);
    bool ok = false;
    const double value = cleaned.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<double> sentPrice(const QString& text) {
    const double value = parseAed(text);
    return std::isfinite(value) && value > 0 ? std::optional<double>(value) : std::nullopt;
}

// Goes through sentPrice, so blank, zero and negative texts give none before any rounding; "999.5"
// gives 1000. This feeds the preview, while the application sends the unrounded sentPrice.
std::optional<std::int64_t> parseAedInt(const QString& text) {
    const auto value = sentPrice(text);
    return value ? checked_integer::inRange<std::int64_t>(*value, checked_integer::Rounding::nearest)
                 : std::nullopt;
}

// The upper amount wins when both are given: resale with 800,000 and 1,200,000 gives 1,200,000 ×
// 0.005, "6000 AED estimated". Without amounts the percentage is shown. Fixed rewards ignore the
// amounts, and an unlisted key falls through to the review text.
QString commissionPreviewText(const QString& key, std::optional<std::int64_t> from,
                              std::optional<std::int64_t> to) {
    const std::optional<std::int64_t> amount = to ? to : from;
    if (key == u"businessSetup") {
        return QStringLiteral("2,000 AED fixed reward");
    }
    if (key == u"goldenVisa") {
        return QStringLiteral("1,500 AED fixed reward");
    }
    if (key == u"snagging") {
        return QStringLiteral("300 AED fixed reward");
    }
    const auto estimate = [&](double share) -> QString {
        return QString::number(std::round(static_cast<double>(*amount) * share), 'f', 0) +
               QStringLiteral(" AED estimated");
    };
    if (key == u"propertyResale") {
        return amount ? estimate(0.005) : QStringLiteral("0.5% of sale price");
    }
    if (key == u"leasing") {
        return amount ? estimate(0.01) : QStringLiteral("1% of annual rent");
    }
    return QStringLiteral("Reward confirmed after review");
}

// Takes the upper value first, the reverse of commissionPreviewText; both are strings, so swapped
// arguments would compile and turn the range round. The typed text is shown unparsed: "800,000 AED
// - 1,200,000 AED".
QString dealValueReviewText(const QString& to, const QString& from) {
    const QString high = to.trimmed();
    const QString low = from.trimmed();
    if (high.isEmpty() && low.isEmpty()) {
        return QStringLiteral("Not added");
    }
    if (!high.isEmpty() && !low.isEmpty()) {
        return low + QStringLiteral(" AED - ") + high + QStringLiteral(" AED");
    }
    return (high.isEmpty() ? low : high) + QStringLiteral(" AED");
}

// Must name the same keys that commissionPreviewText works out by percentage; the referral page
// shows either the amount fields or a service banner by this.
bool takesAmounts(const QString& key) {
    return key == u"propertyResale" || key == u"leasing";
}

std::optional<QString> stepZeroProblem(const QString& name, const QString& phone) {
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("Enter client name");
    }
    if (phone.trimmed().isEmpty()) {
        return QStringLiteral("Enter client phone");
    }
    return std::nullopt;
}

}  // namespace refer_wizard

namespace concierge_wizard {

// The key, order and lifetime rules of the referral list hold here too, with one difference: the
// concierge application sends the title, not the key, so rewording a title changes the role that
// is sent.
const std::vector<ServiceOption>& options() {
    static const std::vector<ServiceOption> list{
        {QStringLiteral("live_videographer"), QStringLiteral("Live Videographer"),
         QStringLiteral("On-site filming for launches, tours, and branded content."),
         QStringLiteral("Best for active coverage and event moments"), QStringLiteral("video_camera_front")},
        {QStringLiteral("photographer"), QStringLiteral("Photographer"),
         QStringLiteral("Lifestyle, property, portrait, or event photography."),
         QStringLiteral("Best for stills, campaigns, and listings"), QStringLiteral("photo_camera")},
        {QStringLiteral("video_editor"), QStringLiteral("Video Editor"),
         QStringLiteral("Post-production support for polished short- and long-form edits."),
         QStringLiteral("Best for fast-turnaround edit requests"), QStringLiteral("movie")},
        {QStringLiteral("content_creator"), QStringLiteral("Content Creator"),
         QStringLiteral("Creative support for scripted and social-first production."),
         QStringLiteral("Best for briefs, concepts, and on-camera talent"), QStringLiteral("auto_awesome")},
        {QStringLiteral("social_media_manager"), QStringLiteral("Social Media Manager"),
         QStringLiteral("Planning, posting, coordination, and performance support."),
         QStringLiteral("Best for ongoing content operations"), QStringLiteral("campaign")},
        {QStringLiteral("graphic_designer"), QStringLiteral("Graphic Designer"),
         QStringLiteral("Creative layout, brand assets, and campaign visuals."),
         QStringLiteral("Best for pitch decks, social cards, and branded assets"),
         QStringLiteral("design_services")},
        {QStringLiteral("driver"), QStringLiteral("Driver / Chauffeur"),
         QStringLiteral("Trusted transport and logistics support."),
         QStringLiteral("Best for premium movement and transfers"), QStringLiteral("directions_car")},
        {QStringLiteral("event_crew"), QStringLiteral("Event Crew"),
         QStringLiteral("Operational support for shoots, launches, and activations."),
         QStringLiteral("Best for setup, coordination, and live execution"), QStringLiteral("groups")},
        {QStringLiteral("other"), QStringLiteral("Other"),
         QStringLiteral("A custom service request that needs manual review."),
         QStringLiteral("Best when the request does not fit a preset role"), QStringLiteral("more_horiz")},
    };
    return list;
}

const ServiceOption& optionFor(const QString& key) {
    return wizard_files::optionIn(options(), key);
}

QStringList stepLabels() {
    return {QStringLiteral("Service & Contact"), QStringLiteral("Location & Availability"),
            QStringLiteral("Portfolio / Review")};
}

std::optional<QString> firstStepProblem(const QString& name, const QString& phone, const QString& key,
                                        const QString& email) {
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("Enter full name");
    }
    if (phone.trimmed().isEmpty()) {
        return QStringLiteral("Enter phone");
    }
    if (key.trimmed().isEmpty()) {
        return QStringLiteral("Choose the service you need");
    }
    const QString address = email.trimmed();
    if (!address.isEmpty() && !(address.contains(QLatin1Char('@')) && address.contains(QLatin1Char('.')))) {
        return QStringLiteral("Enter a valid email or leave it blank");
    }
    return std::nullopt;
}

}  // namespace concierge_wizard

namespace wizard_files {

// Works on a copy and returns current on refusal. With 9 files attached, a pick of one new file
// gives 10; a pick of two is refused at the second, and the first is dropped with it.
Merge add(const QStringList& current, const QStringList& picked,
          const std::function<qint64(const QString&)>& sizeOf) {
    QStringList next = current;
    bool anyPath = false;
    for (const QString& path : picked) {
        if (path.isEmpty()) {
            continue;
        }
        anyPath = true;
        const QString name = wizard_layout::attachmentName(path);
        // Exactly 52,428,800 bytes still passes. The check comes before the duplicate test, so it
        // also covers a path already attached; without sizeOf no size is checked.
        if (sizeOf && sizeOf(path) > kMaxFileBytes) {
            return {current, QStringLiteral("%1 is larger than 50 MB and was not attached.").arg(name)};
        }
        // Duplicates are skipped before the count is tested, so picking an attached file again
        // with 10 attached is not refused.
        if (next.contains(path)) {
            continue;
        }
        if (next.size() >= kMaxFiles) {
            return {current,
                    QStringLiteral("%1 was not attached: at most 10 files can be attached.").arg(name)};
        }
        next.append(path);
    }
    if (!anyPath) {
        return {current, QStringLiteral("Selected files could not be attached on this device.")};
    }
    return {next, std::nullopt};
}

QStringList removed(const QStringList& current, const QString& path) {
    QStringList next = current;
    next.removeAll(path);
    return next;
}

QString filesLine(int count) {
    return count > 0 ? QStringLiteral("%1 attached").arg(count) : QStringLiteral("No files attached");
}

}  // namespace wizard_files

// ---- Flow -----------------------------------------------------------------------------------------

ApplyWizardFlow::ApplyWizardFlow(Hooks hooks) : m_hooks(std::move(hooks)) {}

// m_cancel is set just while an upload runs, so this stops that upload. A request still being sent
// is not cancelled here; m_alive goes with the members, which is how run learns that the flow is
// gone.
ApplyWizardFlow::~ApplyWizardFlow() {
    if (m_cancel) {
        m_cancel->cancel();
    }
}

// Out-of-range steps are held at the ends: goTo(-1) gives 0 and goTo(3) gives 2. No fields are
// checked here; ApplyWizard::primary does that before moving on.
void ApplyWizardFlow::goTo(int step) {
    m_step = std::clamp(step, 0, 2);
    changed();
}

void ApplyWizardFlow::addPicked(const QStringList& picked) {
    if (picked.isEmpty()) {
        return;  // a cancelled dialog
    }
    auto merge = wizard_files::add(m_files, picked, m_hooks.sizeOf);
    if (merge.refusal) {
        if (m_hooks.toast) {
            m_hooks.toast(*merge.refusal);
        }
        return;
    }
    m_files = std::move(merge.files);
    changed();
}

void ApplyWizardFlow::removeFile(const QString& path) {
    m_files = wizard_files::removed(m_files, path);
    changed();
}

void ApplyWizardFlow::cancelUpload() {
    if (m_cancel) {
        m_cancel->cancel();
    }
}

QCoro::Task<void> ApplyWizardFlow::submit(Apply apply) {
    // A second press while a submit runs gets a task that is already finished, so no second
    // request is created.
    if (m_submitting) {
        return []() -> QCoro::Task<void> { co_return; }();
    }
    // Set before run is called, because a QCoro task starts at once and runs to its first
    // suspension; the flag then blocks further submits until run clears it.
    m_submitting = true;
    changed();
    return run(m_alive, this, std::move(apply));
}

// Static, with a weak_ptr beside the raw self, because the wizard can be closed while the network
// works. The weak_ptr keeps nothing alive; it tells whether self still exists.
QCoro::Task<void> ApplyWizardFlow::run(std::weak_ptr<int> alive, ApplyWizardFlow* self, Apply apply) {
    std::optional<ZeltoServiceRequest> created;
    QString failure;
    try {
        QCoro::Task<ZeltoServiceRequest> sending = apply();
        created = co_await std::move(sending);
    } catch (const std::exception& error) {
        failure = self->m_hooks.errorText ? self->m_hooks.errorText(error) : QString::fromUtf8(error.what());
    }
    // If the flow went away during the send, the request may exist on the server, yet nothing
    // follows: no upload, no toast, no close.
    if (alive.expired()) {
        co_return;
    }
    if (!created) {
        if (self->m_hooks.toast) {
            self->m_hooks.toast(failure);
        }
        self->m_submitting = false;
        self->changed();
        co_return;
    }
    // The file list as it stands once the request exists.
    const QStringList files = self->m_files;
    // Without files, a created id or an upload hook the flow goes straight to closing. files is a
    // copy, so removing a file during the upload changes the shown list, not what is being sent.
    if (!files.isEmpty() && created->id && self->m_hooks.upload) {
        // The handle and the 0.0 are set before changed, since the rebuild shows the progress row
        // once m_progress holds a value, and its cancel button needs m_cancel.
        self->m_cancel = CancelHandle::create();
        self->m_progress = 0.0;
        self->changed();
        network_utils::UploadOptions options;
        options.cancel = self->m_cancel;
        // Holds the weak_ptr because a report could arrive after the flow is gone. A total of 0 or
        // less is ignored, which avoids a division by zero; 25 of 100 bytes gives 0.25.
        options.progress = [alive, self](qint64 sent, qint64 total) {
            if (!alive.expired() && total > 0) {
                self->m_progress = static_cast<double>(sent) / static_cast<double>(total);
                self->changed();
            }
        };
        bool uploaded = true;
        // A failed or cancelled upload becomes a flag, not an error: the request already exists,
        // so the flow still closes with its id.
        try {
            QCoro::Task<void> uploading = self->m_hooks.upload(*created->id, files, std::move(options));
            co_await std::move(uploading);
        } catch (const std::exception&) {
            uploaded = false;
        }
        if (alive.expired()) {
            co_return;
        }
        self->m_cancel.reset();
        self->m_progress.reset();
        if (!uploaded && self->m_hooks.toast) {
            self->m_hooks.toast(QStringLiteral("Request submitted, but file upload needs review."));
        }
    }
    self->m_submitting = false;
    self->changed();
    if (self->m_hooks.close) {
        // The owner may be gone once it closed; nothing runs after this.
        self->m_hooks.close(created->id);
    }
}

// Calls the hook synchronously, and ApplyWizard rebuilds from the step, files, progress and
// submitting state inside it, so members must hold their new values before this is called.
void ApplyWizardFlow::changed() const {
    if (m_hooks.changed) {
        m_hooks.changed();
    }
}
