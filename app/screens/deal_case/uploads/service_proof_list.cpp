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
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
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
        const AppTheme& theme = DesignContext::instance().theme();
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
            auto* icon = new QLabel(this);
            icon->setTextFormat(Qt::PlainText);
            icon->setFixedSize(48, 48);
            icon->setAlignment(Qt::AlignCenter);
            const QString glyph = proofAttachmentIsPdf(url) ? QStringLiteral("receipt_long") : QStringLiteral("sticky_note_2");
            icon->setPixmap(app_icons::icon(glyph, theme.palette.primaryText, 28).pixmap(28, 28));
            row->addWidget(icon);
        }
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* nameLabel = page_text::label(name, page_text::Role::body, this, true);
        QFont font = nameLabel->font();
        font.setWeight(QFont::Medium);
        nameLabel->setFont(font);
        nameLabel->setMaximumHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
        texts->addWidget(nameLabel);
        texts->addWidget(page_text::label(design::context().copy(image ? QStringLiteral("View image") : QStringLiteral("Open file")), page_text::Role::accent, this, true));
        row->addLayout(texts, 1);
        auto* open = new QLabel(this);
        open->setTextFormat(Qt::PlainText);
        open->setPixmap(app_icons::icon(u"open_in_full", theme.palette.textSecondary, 18).pixmap(18, 18));
        row->addWidget(open);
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
            auto* description = page_text::label(*proof.description, page_text::Role::secondary, card, true);
            const int lines = QFontMetrics(description->font()).lineSpacing() * 3 + 2;
            description->setMaximumHeight(lines);
            inner->addWidget(description);
            const bool long_ = proof.description->size() > 160 || proof.description->count(QLatin1Char('\n')) >= 3;
            if (long_) {
                auto* toggle = new KivoTextButton(QStringLiteral(" ...read more"), card);
                toggle->setAccessibleName(QStringLiteral(" ...read more"));
                QPointer<QLabel> guard(description);
                connect(toggle, &KivoTextButton::tapped, toggle, [toggle, guard, lines] {
                    if (!guard) {
                        return;
                    }
                    const bool expand = guard->maximumHeight() == lines;
                    guard->setMaximumHeight(expand ? QWIDGETSIZE_MAX : lines);
                    const QString text = expand ? QStringLiteral(" read less") : QStringLiteral(" ...read more");
                    toggle->setLabel(text);
                    toggle->setAccessibleName(text);
                });
                inner->addWidget(toggle, 0, Qt::AlignLeading);
            }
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
