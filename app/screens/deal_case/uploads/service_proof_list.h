// The stage documents already uploaded for a deal case: one card per document with its title,
// description and one row per attached file; a row opens the file (images in the image viewer).
#pragma once

#include "models/deals/booking_detail.h"

#include <QList>
#include <QRectF>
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

// A document's description in the secondary text colour. Taking more than three lines, it is cut so
// that its third line ends with the link " ...read more"; expanded, the whole text ends with
// " read less" (both as written in every language). The link toggles on a click, Enter or Space.
class ProofDescription final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedLines = 3;
    struct Shown {
        QString text;
        QString link;  // empty: no link
    };
    explicit ProofDescription(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    // More than three lines at `width`.
    [[nodiscard]] bool overflows(int width) const;
    // The text and link drawn at `width`.
    [[nodiscard]] Shown shown(int width) const;
    // Where the link is drawn (one box a line it runs over).
    [[nodiscard]] QList<QRectF> linkBoxes() const;
    Q_INVOKABLE void activate();
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QFont textFont() const;
    QString m_full;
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
