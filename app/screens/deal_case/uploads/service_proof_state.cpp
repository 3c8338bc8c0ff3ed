/*
 * Decides what the stage upload page shows, accepts and sends, without touching a widget or the
 * network. The booking detail and stage key are set once in the constructor, while the file
 * selection and notes change as the user works. The labels, the gate and the request fields are
 * all computed from that state on each call. requestFields checks neither the gate nor the
 * selection, so checkSubmit has to pass first. The static helpers depend only on their arguments.
 */
#include "screens/deal_case/uploads/service_proof_state.h"

#include "models/deals/booking_kyc.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Used for comparison only: the selection keeps each path as it was given, with its case and
// spaces.
QString key(const QString& path) {
    return path.trimmed().toLower();
}

}  // namespace

ServiceProofScreenState::ServiceProofScreenState(BookingDetailResponse detail, std::optional<QString> stageKey)
    : m_detail(std::move(detail)) {
    // An empty key or the text "null" counts as no stage, so the other methods only need to test
    // whether m_stageKey is set.
    if (stageKey && !stageKey->isEmpty() && *stageKey != QLatin1String("null")) {
        m_stageKey = std::move(stageKey);
    }
}

QString ServiceProofScreenState::stageLabel() const {
    const QString stage = m_stageKey.value_or(QString());
    if (stage == QLatin1String("reservation")) {
        return QStringLiteral("Reservation Form");
    }
    if (stage == QLatin1String("downpayment")) {
        return QStringLiteral("Down Payment");
    }
    if (stage == QLatin1String("spa")) {
        return QStringLiteral("SPA");
    }
    // Also reached by keys without a label of their own: "contract_a" gives "Attachments" here,
    // while the chip shows "Stage: contract_a".
    return QStringLiteral("Attachments");
}

QString ServiceProofScreenState::stageChipText() const {
    if (!m_stageKey) {
        return {};
    }
    const QString stage = *m_stageKey;
    if (stage == QLatin1String("reservation") || stage == QLatin1String("downpayment") || stage == QLatin1String("spa")) {
        return QStringLiteral("Stage: ") + stageLabel();
    }
    return QStringLiteral("Stage: ") + stage;
}

int ServiceProofScreenState::addUniqueFiles(const QStringList& paths) {
    // Two files of the same name in different folders are different documents: only the path counts.
    QSet<QString> seen;
    for (const QString& path : m_files) {
        seen.insert(key(path));
    }
    int added = 0;
    for (const QString& path : paths) {
        const QString k = key(path);
        if (k.isEmpty() || seen.contains(k)) {
            continue;
        }
        // Recording the key at once catches repeats within the same call. With "/a/X.jpg"
        // selected, adding "/A/x.JPG", "/b/x.jpg" and "" returns 1.
        seen.insert(k);
        m_files.push_back(path);
        ++added;
    }
    return added;
}

void ServiceProofScreenState::removeAt(int index) {
    // An index out of range is ignored. After a removal the later files move down by one, so
    // indexes taken earlier no longer match.
    if (index >= 0 && index < m_files.size()) {
        m_files.removeAt(index);
    }
}

ServiceProofScreenState::Check ServiceProofScreenState::checkSubmit(bool busy) const {
    // Without a stage key the KYC gate is asked about "spa", so a page with no stage can still be
    // locked.
    const QString gateKey = m_stageKey.value_or(QStringLiteral("spa"));
    // Tested before the busy flag, so a locked stage gives its message even while the page is
    // busy.
    if (kycBlocks(m_detail.kyc, gateKey)) {
        return {kycGateMessage(), false};
    }
    if (busy) {
        return {std::nullopt, true};
    }
    if (m_files.isEmpty()) {
        return {QStringLiteral("Choose at-least one image"), false};
    }
    // No message and no silent stop together mean that the upload may go ahead.
    return {};
}

QList<QPair<QString, QString>> ServiceProofScreenState::requestFields(qint64 userId) const {
    // A missing id is sent as "0", so the field is present in every request.
    const auto idText = [](const auto& id) { return id ? QString::number(*id) : QStringLiteral("0"); };
    std::optional<std::int64_t> serviceId;
    if (m_detail.service && m_detail.service->id) {
        serviceId = *m_detail.service->id;
    }
    const std::optional<std::int64_t> bookingId = m_detail.bookingId();
    const QString description = m_notes == QLatin1String("null") ? QString() : m_notes;
    QList<QPair<QString, QString>> fields{
        {QStringLiteral("service_id"), idText(serviceId)},
        {QStringLiteral("booking_id"), idText(bookingId)},
        {QStringLiteral("user_id"), QString::number(userId)},
        {QStringLiteral("title"), QStringLiteral("upload")},
        {QStringLiteral("description"), description},
    };
    // Unlike the ids, the stage field is left out altogether when there is no key.
    if (m_stageKey) {
        fields.push_back({QStringLiteral("stage"), *m_stageKey});
    }
    fields.push_back({QStringLiteral("attachment_count"), QString::number(m_files.size())});
    return fields;
}

QString ServiceProofScreenState::partName(int index) {
    return QStringLiteral("booking_attachment_") + QString::number(index);
}

QString ServiceProofScreenState::fileName(const QString& path) {
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole name.
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ServiceProofScreenState::extension(const QString& path) {
    // The query is cut before the dot is searched: "scan.PDF?v=1.2" gives "pdf", not "2".
    const QString beforeQuery = path.section(QLatin1Char('?'), 0, 0).toLower();
    const qsizetype dot = beforeQuery.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : beforeQuery.mid(dot + 1);
}

bool ServiceProofScreenState::isImageFile(const QString& path) {
    static const QSet<QString> kImages{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("webp"), QStringLiteral("heic")};
    return kImages.contains(extension(path));
}

ProofFileIcon ServiceProofScreenState::fileIcon(const QString& path) {
    const QString ext = extension(path);
    if (isImageFile(path)) {
        return ProofFileIcon::image;
    }
    if (ext == QLatin1String("pdf")) {
        return ProofFileIcon::pdf;
    }
    if (ext == QLatin1String("doc") || ext == QLatin1String("docx")) {
        return ProofFileIcon::document;
    }
    return ProofFileIcon::file;
}

double ServiceProofScreenState::scale(const QSize& window) {
    const double shortest = std::min(window.width(), window.height());
    // A 430 × 900 window gives about 1.10; a shorter side of 320 gives 0.82, raised to 0.92.
    return std::clamp(shortest / 390.0, 0.92, 1.15);
}

int ServiceProofScreenState::gridColumns(int width, double scale) {
    // At scale 1.0 a width of 360 gives 3 columns; 200 gives 1, raised to 2, and 600 gives 5, cut
    // to 4.
    const int columns = static_cast<int>(std::floor(width / (110.0 * scale)));
    return std::clamp(columns, 2, 4);
}

double ServiceProofScreenState::contentInset(double appBarHeight, double scale) {
    return appBarHeight > 0 ? appBarHeight : 72.0 * scale;
}

QStringList ServiceProofScreenState::documentExtensions() {
    // The five image types repeat the set in isImageFile, and fileIcon has an icon for each type
    // listed, so a new type may need a change in all three.
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("webp"),
            QStringLiteral("heic"), QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx")};
}
