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

class KivoTextButton;
class QLabel;

// A document's description, collapsed to three lines with the link " ...read more" when it takes more,
// and whole with " read less" (both as written in every language).
class ProofDescription final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedLines = 3;
    ProofDescription(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    // More than three lines at `width`.
    [[nodiscard]] bool overflows(int width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QLabel* m_text = nullptr;
    KivoTextButton* m_link = nullptr;
    bool m_expanded = false;
};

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
