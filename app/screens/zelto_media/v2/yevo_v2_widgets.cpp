#include "screens/zelto_media/v2/yevo_v2_widgets.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/social/yevo_v2_models.h"
#include "networks/configs.h"
#include "networks/social/media_image_fetch.h"
#include "screens/zelto_media/yevo_widgets.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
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
    return trustedPicture(url, QUrl(configs::DOMAIN_URL()));
}

QWidget* actionWithCancel(const QString& label, const QString& icon, const QString& objectName, bool busy,
                          std::function<void()> onTap, std::function<void()> onCancel, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* action = new YevoV2Button(label, icon, std::move(onTap), busy, false, row);
    action->setObjectName(objectName);
    layout->addWidget(action, 1);
    if (busy) {
        auto* cancel = new YevoV2Button(QStringLiteral("Cancel"), QStringLiteral("close"), std::move(onCancel), false, true, row);
        cancel->setObjectName(objectName + QStringLiteral("-cancel"));
        cancel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->addWidget(cancel);
    }
    return row;
}

void addPublishResults(SectionCard* panel, const YevoV2Post& post) {
    for (const YevoPublishResult& result : post.publishResults) {
        const QString name = DesignContext::instance().copy(yevo_v2_models::platformLabel(result.target));
        panel->addWidget(new YevoV2Pill(result.ok ? name + QStringLiteral(" — ") + DesignContext::instance().copy(QStringLiteral("published"))
                                                  : name + QStringLiteral(" — ") + result.error,
                                        QColor::fromRgba(result.ok ? yevo_v2_kit::kGreen : yevo_v2_kit::kRed),
                                        result.ok ? QStringLiteral("check_circle") : QStringLiteral("priority_high"), panel));
    }
}

}  // namespace yevo_v2_widgets

YevoV2TargetChip::YevoV2TargetChip(const QString& key, bool selected, bool connected, QWidget* parent)
    : TapControl(parent), m_selected(selected), m_connected(connected) {
    const yevo_v2_kit::PlatformLook look = yevo_v2_kit::platformLook(key);
    m_label = DesignContext::instance().copy(look.label);
    m_glyph = look.glyph;
    setObjectName(QStringLiteral("yevo-v2-target-") + key);
    accessibility::setRole(this, QAccessible::Button);
    accessibility::setChecked(this, true, selected);
    setAccessibleName(m_label);
    setAccessibleDescription(connected ? QString() : DesignContext::instance().copy(QStringLiteral("Not connected")));
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(38);
}

QColor YevoV2TargetChip::glyphColor() const {
    const KivoPalette& palette = design::palette();
    if (!m_connected) {
        return palette.textTertiary;
    }
    if (m_selected) {
        // Read against the chip's own accent tint.
        const QColor accent = QColor::fromRgba(yevo_v2_kit::kAccent);
        const QColor tint = colors::withOpacity(accent, 0.14);
        return text_contrast::atLeast(accent, {text_contrast::over(tint, palette.surfaceCard), text_contrast::over(tint, palette.surfaceInset)},
                                      3.0);
    }
    return palette.textSecondary;
}

QColor YevoV2TargetChip::labelColor() const {
    const KivoPalette& palette = design::palette();
    return m_connected ? palette.textPrimary : palette.textTertiary;
}

QSize YevoV2TargetChip::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge.withWeight(700));
    const QFontMetrics metrics(font);
    return {12 + 18 + 6 + metrics.horizontalAdvance(m_label) + (m_connected ? 0 : 6 + 16) + 14, 38};
}

void YevoV2TargetChip::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    const QColor accent = QColor::fromRgba(yevo_v2_kit::kAccent);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
    painter.setPen(QPen(m_selected ? accent : palette.divider, m_selected ? 1.4 : 1.0));
    painter.setBrush(m_selected ? colors::withOpacity(accent, 0.14) : palette.surfaceInset);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    painter.setFont(design::font(design::theme().text.labelLarge.withWeight(700)));
    const int textWidth = painter.fontMetrics().horizontalAdvance(m_label);
    // Along the reading direction: glyph, label, broken link.
    double x = rtl ? box.right() - 12 : box.left() + 12;
    auto next = [&](double width) {
        const QRectF part(rtl ? x - width : x, box.top(), width, box.height());
        x = rtl ? x - width - 6 : x + width + 6;
        return part;
    };
    const QRectF glyphBox = next(18);
    app_icons::paint(painter, QRectF(glyphBox.left(), box.center().y() - 9, 18, 18), m_glyph, glyphColor());
    painter.setPen(labelColor());
    painter.drawText(next(textWidth), Qt::AlignCenter, m_label);
    if (!m_connected) {
        const QRectF link = next(16);
        app_icons::paint(painter, QRectF(link.left(), box.center().y() - 8, 16, 16), u"link_off", palette.textTertiary);
    }
}

YevoV2TargetPicker::YevoV2TargetPicker(const QStringList& selected, const QStringList& connected,
                                       std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new YevoFlowRow(this);
    for (const QString& key : yevo_v2_models::publishTargets()) {
        auto* chip = new YevoV2TargetChip(key, selected.contains(key), connected.contains(key), row);
        connect(chip, &TapControl::tapped, this, [onTap, key] {
            if (onTap) {
                onTap(key);
            }
        });
        row->addWidget(chip);
    }
    layout->addWidget(row);
}

YevoV2TargetChip* YevoV2TargetPicker::chip(const QString& key) const {
    return findChild<YevoV2TargetChip*>(QStringLiteral("yevo-v2-target-") + key);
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
