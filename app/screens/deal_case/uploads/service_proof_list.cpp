// The stage documents of a deal case.
#include "screens/deal_case/uploads/service_proof_list.h"

#include "kivo/pages/page_text.h"
#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "screens/employee/zoom_image_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QUrl>


QString proofAttachmentName(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    if (parsed.isValid()) {
        const QStringList segments = parsed.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty()) {
            return segments.last();
        }
    }
    return design::context().copy(QStringLiteral("Attachment"));
}

bool proofAttachmentIsImage(const QString& url) {
    const QString name = proofAttachmentName(url).toLower();
    for (const char* extension : {".jpg", ".jpeg", ".png", ".webp", ".gif", ".heic", ".heif", ".bmp"}) {
        if (name.endsWith(QLatin1String(extension))) {
            return true;
        }
    }
    return false;
}

bool proofAttachmentIsPdf(const QString& url) {
    return proofAttachmentName(url).toLower().endsWith(QLatin1String(".pdf"));
}

bool proofAttachmentOpenable(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && (parsed.scheme() == QLatin1String("https") || parsed.scheme() == QLatin1String("http")) &&
           !parsed.host().isEmpty();
}

namespace {

// One attachment: preview, name with "View image" / "Open file", open-in-new icon; the whole row taps.
class AttachmentRow final : public TapControl {
public:
    AttachmentRow(const QString& url, QWidget* parent) : TapControl(parent, 0.98), m_url(url) {
        const QString name = proofAttachmentName(url);
        const bool image = proofAttachmentIsImage(url);
        setAccessibleName(design::context().copy(QStringLiteral("Open file")) + QStringLiteral(": ") + name);
        setFocusPolicy(Qt::StrongFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        if (image) {
            CachedImageWidget::Options options;
            options.height = 48;
            options.width = 48;
            options.fit = ImageFit::cover;
            options.radius = 10;
            auto* preview = new CachedImageWidget(url, options, this);
            preview->setFixedSize(48, 48);
            row->addWidget(preview);
        } else {
            // A PDF sheet or a plain file, in the primary colour, centred in the preview's square.
            auto* box = new QWidget(this);
            box->setFixedSize(48, 48);
            auto* centre = new QHBoxLayout(box);
            centre->setContentsMargins(0, 0, 0, 0);
            const QString glyph = proofAttachmentIsPdf(url) ? QStringLiteral("picture_as_pdf") : QStringLiteral("description");
            centre->addWidget(case_ui::glyph(glyph, [] { return design::palette().primaryText; }, 28, box), 0, Qt::AlignCenter);
            row->addWidget(box);
        }
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* nameLabel = page_text::label(name, page_text::Role::body, this, true);
        QFont font = nameLabel->font();
        font.setWeight(QFont::Medium);
        nameLabel->setFont(font);
        nameLabel->setMaximumHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
        texts->addWidget(nameLabel);
        // "View image" or "Open file", 12 px in the primary colour.
        auto* hint = page_text::label(design::context().copy(image ? QStringLiteral("View image") : QStringLiteral("Open file")),
                                      design::theme().text.bodySmall.withSize(12), this, true);
        hint->setObjectName(QStringLiteral("service_proof_hint"));
        if (auto* fitting = dynamic_cast<FittingLabel*>(hint)) {
            fitting->followColour([] { return page_text::color(page_text::Role::accent); });
        }
        texts->addWidget(hint);
        row->addLayout(texts, 1);
        row->addWidget(case_ui::glyph(QStringLiteral("open_in_new"), [] { return page_text::color(page_text::Role::secondary); }, 18,
                                      this));
    }
    [[nodiscard]] const QString& url() const { return m_url; }

protected:
    void paintContent(QPainter& painter) override {
        const AppTheme& theme = DesignContext::instance().theme();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.palette.divider, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    QString m_url;
};

}  // namespace

ProofDescription::ProofDescription(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("service_proof_description"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_text = page_text::label(text, page_text::Role::secondary, this, true);
    column->addWidget(m_text);
    // Shown as written in both languages.
    m_link = new KivoTextButton(QStringLiteral(" ...read more"), this);
    m_link->setObjectName(QStringLiteral("service_proof_read_more"));
    m_link->hide();
    connect(m_link, &KivoTextButton::tapped, this, [this] {
        m_expanded = !m_expanded;
        fit();
    });
    column->addWidget(m_link, 0, Qt::AlignLeading);
    fit();
}

bool ProofDescription::overflows(int width) const {
    if (width <= 0) {
        return false;
    }
    return painted_text::lines(m_text->font(), m_text->text(), width, 0, layoutDirection()).size() > kCollapsedLines;
}

void ProofDescription::fit() {
    const bool overflow = overflows(width());
    const QFontMetrics metrics(m_text->font());
    // Collapsed, the text stops at its third line, which then ends in an ellipsis.
    // (room for the glyphs' overhang, short of a fourth line).
    m_text->setMaximumHeight(overflow && !m_expanded ? metrics.lineSpacing() * kCollapsedLines + metrics.lineSpacing() / 2
                                                     : QWIDGETSIZE_MAX);
    m_link->setVisible(overflow);
    m_link->setLabel(m_expanded ? QStringLiteral(" read less") : QStringLiteral(" ...read more"));
}

void ProofDescription::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != width()) {
        fit();
    }
}

namespace {

// The card of one document.
class ProofCard final : public QWidget {
public:
    explicit ProofCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const AppTheme& theme = DesignContext::instance().theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.palette.divider, 1));
        painter.setBrush(theme.palette.surfaceCard);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

}  // namespace

ServiceProofListWidget::ServiceProofListWidget(std::vector<ServiceProof> proofs, QWidget* parent)
    : QWidget(parent), m_proofs(std::move(proofs)) {
    setObjectName(QStringLiteral("service_proof_list"));
    build();
}

void ServiceProofListWidget::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_proofs.empty()) {
        setVisible(false);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(0);
        return;
    }
    for (std::size_t index = 0; index < m_proofs.size(); ++index) {
        const ServiceProof& proof = m_proofs[index];
        auto* card = new ProofCard(this);
        card->setObjectName(QStringLiteral("service_proof_card"));
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(12, 12, 12, 12);
        inner->setSpacing(0);
        if (proof.title && !proof.title->trimmed().isEmpty()) {
            auto* title = page_text::label(*proof.title, page_text::Role::body, card, true);
            QFont font = title->font();
            font.setWeight(QFont::DemiBold);
            title->setFont(font);
            inner->addWidget(title);
        }
        if (proof.description && !proof.description->trimmed().isEmpty()) {
            inner->addSpacing(4);
            inner->addWidget(new ProofDescription(*proof.description, card));
        }
        inner->addSpacing(10);
        for (const QString& url : proof.attachments.value_or(QStringList())) {
            auto* row = new AttachmentRow(url, card);
            row->setObjectName(QStringLiteral("service_proof_attachment"));
            connect(row, &TapControl::tapped, this, [this, index, url] { openAttachment(m_proofs[index], url); });
            inner->addWidget(row);
            inner->addSpacing(6);
        }
        column->addWidget(card);
    }
}

void ServiceProofListWidget::openAttachment(const ServiceProof& proof, const QString& url) {
    if (proofAttachmentIsImage(url)) {
        QStringList images;
        for (const QString& attachment : proof.attachments.value_or(QStringList())) {
            if (proofAttachmentIsImage(attachment)) {
                images << attachment;
            }
        }
        const int start = static_cast<int>(std::max<qsizetype>(0, images.indexOf(url)));
        desktop_navigation::desktopPush(
            this, [start, images](QWidget* parent) -> QWidget* { return new ZoomImageScreen(start, images, parent); },
            QStringLiteral("Zoom image"));
        return;
    }
    auto* launcher = platform_services::get<platform::UrlLauncher>();
    bool opened = false;
    if (proofAttachmentOpenable(url) && launcher != nullptr) {
        try {
            opened = launcher->launch(QUrl(url));
        } catch (...) {
            opened = false;
        }
    }
    if (!opened) {
        toasts::showAppToast(design::context().copy(QStringLiteral("Could not open this file. Please try again.")), AppToastType::error);
    }
}
