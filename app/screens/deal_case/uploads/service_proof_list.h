// The stage documents already uploaded for a deal case: one card per document with its title,
// description and one row per attached file; a row opens the file (images in the image viewer).
#pragma once

#include "models/deals/booking_detail.h"

#include <QString>
#include <QWidget>

#include <vector>

// The last non-empty, percent-decoded path segment of `url`; "Attachment" (copy key) when none.
[[nodiscard]] QString proofAttachmentName(const QString& url);
// The name ends with an image extension (jpg, jpeg, png, webp, gif, heic, heif, bmp; any case).
[[nodiscard]] bool proofAttachmentIsImage(const QString& url);
[[nodiscard]] bool proofAttachmentIsPdf(const QString& url);
// An http(s) address with a host: the only kind handed to the URL launcher.
[[nodiscard]] bool proofAttachmentOpenable(const QString& url);

// Takes no space when `proofs` is empty.
class ServiceProofListWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ServiceProofListWidget(std::vector<ServiceProof> proofs, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<ServiceProof>& proofs() const { return m_proofs; }

private:
    void build();
    void openAttachment(const ServiceProof& proof, const QString& url);

    std::vector<ServiceProof> m_proofs;
};
