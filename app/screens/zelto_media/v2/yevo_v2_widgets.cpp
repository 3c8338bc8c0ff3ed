#include "screens/zelto_media/v2/yevo_v2_widgets.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "models/social/yevo_v2_models.h"
#include "networks/configs.h"
#include "networks/social/media_image_fetch.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QImageReader>
#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

namespace yevo_v2_widgets {

QString trustedPicture(const QString& url, const QUrl& backendOrigin) {
    const QString trimmed = url.trimmed();
    return !trimmed.isEmpty() && media_image_fetch::isFetchable(QUrl(trimmed), backendOrigin) ? trimmed : QString();
}

QString trustedPicture(const QString& url) {
    return trustedPicture(url, QUrl(configs::domainUrl()));
}

QWidget* actionWithCancel(const QString& label, const QString& objectName, bool busy, std::function<void()> onTap,
                          std::function<void()> onCancel, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    ZeltoLiquidButton* action = page_buttons::primary(label, objectName, row, 48);
    action->setButtonEnabled(!busy);
    action->setSyncAction(std::move(onTap));
    layout->addWidget(action, 1);
    if (busy) {
        ZeltoLiquidButton* cancel = page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Cancel")),
                                                            objectName + QStringLiteral("-cancel"), row, 48);
        cancel->setSyncAction(std::move(onCancel));
        layout->addWidget(cancel);
    }
    return row;
}

void addPublishResults(SectionCard* panel, const YevoV2Post& post) {
    for (const YevoPublishResult& result : post.publishResults) {
        const QString name = DesignContext::instance().copy(yevo_v2_models::platformLabel(result.target));
        panel->addWidget(new StatusPill(result.ok ? name + QStringLiteral(" — ") + DesignContext::instance().copy(QStringLiteral("published"))
                                                  : name + QStringLiteral(" — ") + result.error,
                                        result.ok ? PillTone::success : PillTone::danger,
                                        result.ok ? QStringLiteral("check_circle") : QStringLiteral("priority_high"), panel));
    }
}

}  // namespace yevo_v2_widgets

YevoV2TargetPicker::YevoV2TargetPicker(const QStringList& selected, const QStringList& connected,
                                       std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new YevoFlowRow(this);
    for (const QString& key : yevo_v2_models::publishTargets()) {
        QString label = DesignContext::instance().copy(yevo_v2_models::platformLabel(key));
        if (!connected.contains(key)) {
            label += QStringLiteral(" · ") + DesignContext::instance().copy(QStringLiteral("Not connected"));
        }
        auto* chip = new SelectChip(label, selected.contains(key), row);
        chip->setObjectName(QStringLiteral("yevo-v2-target-") + key);
        connect(chip, &TapControl::tapped, this, [onTap, key] {
            if (onTap) {
                onTap(key);
            }
        });
        row->addWidget(chip);
    }
    layout->addWidget(row);
}

SelectChip* YevoV2TargetPicker::chip(const QString& key) const {
    return findChild<SelectChip*>(QStringLiteral("yevo-v2-target-") + key);
}

YevoV2PhotoArea::YevoV2PhotoArea(const QByteArray& photo, QWidget* parent) : TapControl(parent, 0.99) {
    setFixedHeight(180);
    setFocusRingRadius(18);
    if (!photo.isEmpty()) {
        // Decoded at about the area's size, not whole.
        QBuffer buffer;
        buffer.setData(photo);
        QImageReader reader(&buffer);
        const QSize full = reader.size();
        if (full.isValid() && full.width() > 1200) {
            reader.setScaledSize(full.scaled(1200, 1200 * full.height() / std::max(1, full.width()), Qt::KeepAspectRatio));
        }
        m_photo = reader.read();
    }
    const QString name = DesignContext::instance().copy(m_photo.isNull() ? QStringLiteral("Tap to add your photo") : QStringLiteral("Change"));
    setAccessibleName(name);
}

void YevoV2PhotoArea::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, 18, 18);
    if (m_photo.isNull()) {
        painter.setPen(QPen(palette.hairline, 1));
        painter.setBrush(palette.surfaceInset);
        painter.drawPath(clip);
        app_icons::paint(painter, QRect(width() / 2 - 16, height() / 2 - 34, 32, 32), QStringLiteral("image"), palette.textSecondary);
        painter.setPen(palette.textPrimary);
        painter.setFont(page_text::font(page_text::Role::body));
        painter.drawText(QRect(0, height() / 2 + 6, width(), 28), Qt::AlignCenter,
                         DesignContext::instance().copy(QStringLiteral("Tap to add your photo")));
        return;
    }
    painter.save();
    painter.setClipPath(clip);
    const QSize scaled = m_photo.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled), m_photo);
    painter.restore();
    const QString badge = DesignContext::instance().copy(QStringLiteral("Change"));
    painter.setFont(page_text::font(page_text::Role::small));
    const int w = painter.fontMetrics().horizontalAdvance(badge) + 20;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect pill(rtl ? 10 : width() - w - 10, 10, w, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 190));
    painter.drawRoundedRect(pill, 13, 13);
    painter.setPen(QColor(Qt::white));
    painter.drawText(pill, Qt::AlignCenter, badge);
}
