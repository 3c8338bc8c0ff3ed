// The deal wizard's save: the preview, the single submission of the deal record and its outcome.
#include "services/deal_wizard/deal_wizard_state.h"

#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "services/deal_wizard/deal_wizard_state_json.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "utils/json_read.h"

#include <QPointer>

#include <exception>

#include <boost/json.hpp>

using deal_wizard_json::textOf;

// ---- Saving ---------------------------------------------------------------------------------------

void DealWizardState::setDealLoading(bool loading) {
    // submitFromReview and removeDocument both turn back while this flag is set, and listeners are
    // told only when it really changes.
    if (m_dealLoading == loading) {
        return;
    }
    m_dealLoading = loading;
    Q_EMIT changed();
}

// The order matters: the texts being edited are filed first, stray English entries go next, and
// building the request then sets the English name and summary that the preview reads. An existing
// preview is kept.
void DealWizardState::preparePreview() {
    updateTranslation();
    removeEnTranslations();
    (void)buildServiceRequest();
    if (!m_previewDetail) {
        m_previewDetail = buildLocalDetailPreview();
    }
}

QCoro::Task<DealSaveOutcome> DealWizardState::submitFromReview() {
    // The wizard may be destroyed while a task is awaited. The pointer then turns null, so it is
    // checked after an await before any member is touched.
    QPointer<DealWizardState> self(this);
    if (m_dealLoading) {
        co_return DealSaveOutcome{std::nullopt, QString()};
    }
    if (m_mode == DealWizardMode::agentDraft) {
        m_lastSaveMessage = QString::fromLatin1(kUnableToPrepare);
        auto asking = m_collaborators.mayProceed();
        const bool allowed = co_await std::move(asking);
        if (!self) {
            co_return DealSaveOutcome{std::nullopt, QString::fromLatin1(kUnableToPrepare), true};
        }
        if (!allowed) {
            co_return DealSaveOutcome{std::nullopt, QString::fromLatin1(kUnableToPrepare)};
        }
    }
    removeEnTranslations();
    boost::json::object request = buildServiceRequest();
    setDealLoading(true);
    // Taken before the saved id is added and before the request is moved away, so pressing save
    // again with nothing changed gives the same text.
    const QString fingerprint = buildFingerprint(request);
    std::optional<qint64> result;
    // An unchanged deal that is already saved is answered with its known id, without a second
    // submission.
    if (!isEditing() && m_savedServiceId && m_lastFingerprint == fingerprint) {
        result = m_savedServiceId;
    } else {
        if (!isEditing() && m_savedServiceId) {
            // A changed deal names the record created by the first save, so that it is updated
            // rather than created again.
            request["id"] = *m_savedServiceId;
            request["service_id"] = *m_savedServiceId;
        }
        const std::optional<qint64> target =
            isEditing() ? std::optional<qint64>(m_record && m_record->serviceDetail
                                                    ? m_record->serviceDetail->id.value_or(0)
                                                    : 0)
                        : m_savedServiceId;
        QStringList uploads;
        for (const QString& path : m_imageFiles) {
            // Entries containing "http" are taken as documents already stored and are not
            // uploaded; they still count in the fingerprint.
            if (!path.contains(QLatin1String("http"))) {
                uploads << path;
            }
        }
        m_lastSaveMessage.reset();
        std::optional<boost::json::object> answer;
        QString raised;
        bool threw = false;
        try {
            auto saving = m_collaborators.saveRecord(uploads, m_serviceZones, std::move(request));
            answer = co_await std::move(saving);
        } catch (const std::exception& error) {
            threw = true;
            raised = main::services()->errorText(error);
        }
        // The outcome from the answer alone: it is told even when the wizard closed meanwhile.
        const bool failed = threw || rest_apis::isSaveError(answer);
        // The id is looked for under "service_id", then "id", then "id" inside "data". An answer
        // of {"data":{"id":42}} gives 42.
        if (answer && !failed) {
            const auto idOf = [](const boost::json::value* value) -> std::optional<qint64> {
                if (value == nullptr) {
                    return std::nullopt;
                }
                if (const auto number = json_read::tolerantNumber(*value)) {
                    return number->toInt64();
                }
                return std::nullopt;
            };
            result = idOf(answer->if_contains("service_id"));
            if (!result) {
                result = idOf(answer->if_contains("id"));
            }
            if (!result) {
                if (const auto* data = answer->if_contains("data"); data != nullptr && data->is_object()) {
                    result = idOf(data->get_object().if_contains("id"));
                }
            }
        }
        // An update may be answered without an id, in which case the known one stands. A first
        // save has no target, so it needs an id from the answer.
        if (!threw && !result && target && (!answer || !failed)) {
            result = target;
        }
        std::optional<QString> message;
        if (!result) {
            const QString text = threw ? raised : (answer ? textOf(*answer, "message") : QString());
            // An empty text becomes no message, which lets the general one take its place.
            message = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        }
        if (!self) {
            co_return DealSaveOutcome{result, result ? QString() : message.value_or(QString::fromLatin1(kUnableToPrepare)),
                                      true};
        }
        m_lastSaveMessage = threw ? std::nullopt : message;
        if (threw) {
            // An error on the way is shown with its own text; the deal loading ends as on every path.
            setDealLoading(false);
            co_return DealSaveOutcome{std::nullopt, message.value_or(QString::fromLatin1(kUnableToPrepare))};
        }
        // The first id is kept for later saves. The fingerprint is stored on success alone, so a
        // failed attempt is sent again in full.
        if (result && !isEditing()) {
            if (!m_savedServiceId) {
                m_savedServiceId = result;
            }
            m_lastFingerprint = fingerprint;
        }
    }
    setDealLoading(false);
    if (!result) {
        co_return DealSaveOutcome{std::nullopt,
                                  m_lastSaveMessage.value_or(QString::fromLatin1(kUnableToPrepare))};
    }
    // The preview was built before the id was known.
    if (m_previewDetail && m_previewDetail->serviceDetail) {
        m_previewDetail->serviceDetail->id = *result;
    }
    co_return DealSaveOutcome{result, QString()};
}
