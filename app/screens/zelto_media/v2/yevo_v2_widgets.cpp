/*
 * Builds and paints the small controls for choosing publish targets, showing a post's picture or
 * carousel slides, and listing publish results. A widget takes its state in its constructor and
 * has no setter for it, so a changed choice or post needs a new widget; the pager is the exception
 * and swaps its tiles through setTiles. Network pictures are the one part that arrives later: the
 * address goes through trustedPicture, then cached_image, whose callback stores the image and asks
 * for a repaint. Palette colours are read while painting and mostly pushed to a 3:1 contrast
 * against the surface behind them. Several painted icons sit beside child labels or buttons, so
 * the numbers in the constructors, resizeEvent, sizeHint and the paint methods must change
 * together.
 */
#include "screens/zelto_media/v2/yevo_v2_widgets.h"

#include "kivo/content/cached_image.h"
#include "kivo/indicators/loaders.h"
#include "ui/glass/surface_rules.h"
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
#include "locale/text_direction.h"
#include "ui/controls/painted_text.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QImageReader>
#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>

namespace {

// A result's mark, 18 across: a green tick or a red error icon, each held at 3:1 on the card (read
// when painting, so a theme switch redraws it).
class YevoV2ResultMark final : public QWidget {
public:
    YevoV2ResultMark(bool ok, QWidget* parent) : QWidget(parent), m_ok(ok) {
        setFixedSize(18, 18);
        // The mark only decorates its line, so mouse events pass through to whatever lies beneath
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = QColor::fromRgba(m_ok ? yevo_v2_kit::kGreen : yevo_v2_kit::kRed);
        app_icons::paint(painter, QRectF(rect()), m_ok ? u"check_circle" : u"error_rounded",
                         text_contrast::atLeast(colour, {design::palette().surfaceCard}, 3.0));
    }

private:
    bool m_ok;
};

}  // namespace

namespace yevo_v2_widgets {

QString trustedPicture(const QString& url, const QUrl& backendOrigin) {
    const QString trimmed = url.trimmed();
    return !trimmed.isEmpty() && media_image_fetch::isFetchable(QUrl(trimmed), backendOrigin) ? trimmed : QString();
}

QString trustedPicture(const QString& url) {
    // Fills in the app's configured domain as the back end's origin; the two-argument form lets a
    // caller name another.
    return trustedPicture(url, QUrl(configs::DOMAIN_URL()));
}

QWidget* actionWithCancel(const QString& label, const QString& icon, const QString& objectName, bool busy,
                          std::function<void()> onTap, std::function<void()> onCancel, QWidget* parent,
                          QWidget* below) {
    // The row is the returned widget and the parent of all that is built here, so deleting it
    // removes the buttons and `below` as well.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* action = new YevoV2Button(label, icon, std::move(onTap), busy, false, row);
    action->setObjectName(objectName);
    if (below != nullptr) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(action);
        // `below` changes parent here, so the caller must not delete it separately or keep it in
        // another layout. Sharing a column with the action gives it the action's width, not the
        // width of the whole row.
        below->setParent(row);
        column->addWidget(below);
        layout->addLayout(column, 1);
    } else {
        layout->addWidget(action, 1);
    }
    // Cancel exists only in a busy row. When the work ends the caller has to build a new row,
    // since nothing here adds or removes the button later.
    if (busy) {
        auto* cancel = new YevoV2Button(QStringLiteral("Cancel"), QStringLiteral("close"),
                                        std::move(onCancel), false, true, row);
        cancel->setObjectName(objectName + QStringLiteral("-cancel"));
        cancel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // With `below` present the row is taller than one button; aligning to the top keeps Cancel
        // level with the action instead of centred against both.
        layout->addWidget(cancel, 0, Qt::AlignTop);
    }
    return row;
}

void addPublishResults(SectionCard* panel, const YevoV2Post& post, bool copyNames) {
    // Lines are added to whatever the panel already holds, and nothing is cleared first. A post
    // without results adds nothing.
    for (const YevoPublishResult& result : post.publishResults) {
        const QString label = yevo_v2_models::platformLabel(result.target);
        const QString name = copyNames ? DesignContext::instance().copy(label) : label;
        auto* line = new QWidget(panel);
        line->setObjectName(QStringLiteral("yevo-v2-publish-result"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        // Aligned to the top so that the mark stays beside the first line when a long error wraps.
        row->addWidget(new YevoV2ResultMark(result.ok, line), 0, Qt::AlignTop);
        const QString text = result.ok ? QString(name + QStringLiteral(" — published")) : QString(name + QStringLiteral(" — ") + result.error);
        row->addWidget(page_text::label(text, page_text::Role::body, line, true), 1);
        panel->addWidget(line);
    }
}

}  // namespace yevo_v2_widgets

YevoV2TargetChip::YevoV2TargetChip(const QString& key, bool selected, bool connected, QWidget* parent)
    : TapControl(parent), m_selected(selected), m_connected(connected) {
    const yevo_v2_kit::PlatformLook look = yevo_v2_kit::platformLook(key);
    m_label = DesignContext::instance().copy(look.label);
    m_glyph = look.glyph;
    // YevoV2TargetPicker::chip() finds the chip by this exact name, so the prefix and the key must
    // stay the same in both places.
    setObjectName(QStringLiteral("yevo-v2-target-") + key);
    accessibility::setRole(this, QAccessible::Button);
    accessibility::setChecked(this, true, selected);
    setAccessibleName(m_label);
    // The broken link is only painted, so a screen reader learns of the missing connection from
    // this description.
    setAccessibleDescription(connected ? QString() : DesignContext::instance().copy(QStringLiteral("Not connected")));
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(38);
}

QColor YevoV2TargetChip::glyphColor() const {
    const KivoPalette& palette = design::palette();
    // Connection is tested before selection: a target that is chosen but not connected still gets
    // the faint glyph, although paintContent gives it the accent edge and tint.
    if (!m_connected) {
        return palette.textTertiary;
    }
    if (m_selected) {
        // Read against the chip's own accent tint.
        const QColor accent = QColor::fromRgba(yevo_v2_kit::kAccent);
        // The same 0.14 opacity as the fill in paintContent; if one changes, the contrast worked
        // out here no longer fits what is painted.
        const QColor tint = colors::withOpacity(accent, 0.14);
        // The tint is translucent, so its final colour depends on what lies under it. It is laid
        // over both surfaces the chip may stand on, and the accent is adjusted to reach 3:1 on
        // either.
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
    // Adds up the parts paintContent lays out: margin 12, glyph 18, gap 6, label, then gap 6 and
    // link 16 when not connected, and end margin 14. A label 60 wide asks for 110 when connected
    // and 132 when not. The font must match the one used for painting, or the label would be
    // measured at the wrong width.
    return {12 + 18 + 6 + metrics.horizontalAdvance(m_label) + (m_connected ? 0 : 6 + 16) + 14, 38};
}

void YevoV2TargetChip::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    const QColor accent = QColor::fromRgba(yevo_v2_kit::kAccent);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half of the widest pen, 1.4, so that the edge is not cut off by the widget's
    // bounds.
    const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
    painter.setPen(QPen(m_selected ? accent : palette.divider, m_selected ? 1.4 : 1.0));
    painter.setBrush(m_selected ? colors::withOpacity(accent, 0.14) : palette.surfaceInset);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    painter.setFont(design::font(design::theme().text.labelLarge.withWeight(700)));
    const int textWidth = painter.fontMetrics().horizontalAdvance(m_label);
    // Along the reading direction: glyph, label, broken link.
    double x = rtl ? box.right() - 12 : box.left() + 12;
    // Hands out the next slot and moves x past it plus a gap of 6, so the order of the calls is
    // the order on screen. In a chip 110 wide read left to right, x starts at 12.7, the glyph
    // takes 12.7 to 30.7 and the label starts at 36.7. Read right to left, x starts at 97.3, the
    // glyph takes 79.3 to 97.3 and the label ends at 73.3.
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
    // publishTargets() decides which chips exist and their order; a key in `selected` or
    // `connected` that it does not list has no effect.
    for (const QString& key : yevo_v2_models::publishTargets()) {
        auto* chip = new YevoV2TargetChip(key, selected.contains(key), connected.contains(key), row);
        // The callback and the key are captured by value, because both are references that end
        // with the constructor or the loop. Naming the picker as context drops the connection when
        // the picker goes.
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
    // Searches the children by object name, so the result is null for a key that has no chip.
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
        // Reads the dimensions before decoding, because the scaled size has to be set before
        // read(). Formats that cannot tell their size up front give an invalid one and are decoded
        // as they are.
        const QSize full = reader.size();
        if (full.isValid() && full.width() > 1200) {
            // The height follows the photo's proportions: 4000 by 3000 is decoded at 1200 by 900,
            // and a portrait of 3000 by 4000 at 1200 by 1600. Photos up to 1200 wide keep their
            // own size.
            reader.setScaledSize(full.scaled(1200, 1200 * full.height() / std::max(1, full.width()), Qt::KeepAspectRatio));
        }
        m_photo = reader.read();
    }
    // Asked of the decoded image, not of the bytes, so a photo that could not be read is announced
    // like an empty area, which is also how paintContent draws it.
    setAccessibleName(m_photo.isNull() ? QStringLiteral("Tap to add your photo") : QStringLiteral("Change"));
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
        // Icon and text are centred as one block: at a height of 180 the icon spans 56 to 88 and
        // the text 96 to 124, the same distance from the top and the bottom.
        app_icons::paint(painter, QRect(width() / 2 - 16, height() / 2 - 34, 32, 32), QStringLiteral("add_a_photo"),
                         text_contrast::atLeast(palette.textSecondary, {palette.surfaceInset}, 3.0));
        painter.setPen(text_contrast::readableOn(palette.surfaceInset, {palette.textPrimary}));
        painter.setFont(page_text::font(page_text::Role::body));
        painter.drawText(QRect(0, height() / 2 + 6, width(), 28), Qt::AlignCenter, QStringLiteral("Tap to add your photo"));
        return;
    }
    painter.save();
    painter.setClipPath(clip);
    // Scaled until both sides cover the area, then centred so that the overflow is cut evenly. In
    // an area of 400 by 180, a photo of 1200 by 900 becomes 400 by 300 and starts at -60, losing
    // 60 above and 60 below.
    const QSize scaled = m_photo.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled), m_photo);
    // Drops the rounded clip, so the badge is drawn free of it.
    painter.restore();
    const QString badge = QStringLiteral("Change");
    painter.setFont(page_text::font(page_text::Role::small));
    const int w = painter.fontMetrics().horizontalAdvance(badge) + 20;
    // At the top right in either reading direction.
    const QRect pill(width() - w - 10, 10, w, 26);
    painter.setPen(Qt::NoPen);
    // Fixed black and white rather than palette colours, since the badge lies on a photo and not
    // on a themed surface.
    painter.setBrush(QColor(0, 0, 0, 190));
    painter.drawRoundedRect(pill, 13, 13);
    painter.setPen(QColor(Qt::white));
    painter.drawText(pill, Qt::AlignCenter, badge);
}

YevoV2ChoiceTile::YevoV2ChoiceTile(const QString& title, const QString& line, bool selected, bool radio, QWidget* parent)
    : TapControl(parent, 0.98), m_selected(selected), m_radio(radio) {
    setObjectName(QStringLiteral("yevo-v2-choice-tile"));
    accessibility::setRole(this, radio ? QAccessible::RadioButton : QAccessible::Button);
    accessibility::setChecked(this, true, selected);
    setAccessibleName(title);
    setAccessibleDescription(line);
    setFocusPolicy(Qt::StrongFocus);
    setFocusRingRadius(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    // The radio mark (20) takes the start of the tile; the texts follow it.
    const int start = radio ? 14 + 20 + 10 : 14;
    // With a radio the texts start at 44: margin 14, mark 20, gap 10. paintContent places the mark
    // by the same 14 and 20, and its top offset of 12 follows the top margin here.
    column->setContentsMargins(start, 12, 14, 12);
    column->setSpacing(3);
    QLabel* heading = page_text::label(title, page_text::Role::strong, this, true);
    // Lets a press on the text reach the tile, which handles the tap; the caption needs the same.
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(heading);
    QLabel* caption = page_text::label(line, page_text::Role::caption, this, true);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(caption);
    column->addStretch(1);
    // Contents margins are plain left and right and are not mirrored by Qt, so the wide side is
    // moved to the right by hand to stay under the mark.
    if (radio && layoutDirection() == Qt::RightToLeft) {
        column->setContentsMargins(14, 12, start, 12);
    }
}

void YevoV2ChoiceTile::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    const QColor accent = QColor::fromRgba(yevo_v2_kit::kAccent);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
    // The tint is blended into a finished colour before use, so the edge and the mark can be
    // measured against the very face they are drawn on.
    const QColor face = m_selected ? text_contrast::over(colors::withOpacity(accent, 0.12), palette.surfaceCard) : palette.surfaceInset;
    painter.setPen(QPen(m_selected ? text_contrast::atLeast(accent, {face}, 3.0) : palette.divider, m_selected ? 1.4 : 1.0));
    painter.setBrush(face);
    painter.drawRoundedRect(box, 16, 16);
    if (m_radio) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF mark(rtl ? box.right() - 14 - 20 : box.left() + 14, box.top() + 12, 20, 20);
        app_icons::paint(painter, mark, m_selected ? u"radio_button_checked" : u"radio_unchecked",
                         m_selected ? text_contrast::atLeast(accent, {face}, 3.0) : text_contrast::atLeast(palette.textSecondary, {face}, 3.0));
    }
}

YevoV2PostPicture::YevoV2PostPicture(const YevoV2Post& post, double radius, QWidget* parent)
    : QWidget(parent), m_radius(radius) {
    setObjectName(QStringLiteral("yevo-v2-post-picture"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    accessibility::setRole(this, QAccessible::Graphic);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    // This stretch and the one at the end keep the spinner and the message centred in the height.
    column->addStretch(1);
    // A finished image counts before a failed one, and anything that is neither is taken as still
    // rendering.
    const QString address = post.hasCompletedImage() ? yevo_v2_widgets::trustedPicture(post.imageUrl) : QString();
    if (post.hasCompletedImage()) {
        // Set before the load begins, so the callback always has the last word. Until it runs the
        // state is `picture` with a null image, and paintEvent leaves the plain surface.
        m_shows = address.isEmpty() ? Shows::broken : Shows::picture;
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Post picture")));
        if (!address.isEmpty()) {
            // The load may finish after the widget has been deleted; the guarded pointer turns
            // null then and the callback does nothing.
            QPointer<YevoV2PostPicture> self(this);
            (void)cached_image::loadNetworkImage(address, cached_image::decodeWidth(1000, devicePixelRatioF()), this,
                                                 [self](const QImage& image) {
                                                     if (!self) {
                                                         return;
                                                     }
                                                     self->m_image = image;
                                                     // A null image means the load failed, which turns
                                                     // the waiting state into the broken-image icon.
                                                     self->m_shows = image.isNull() ? Shows::broken : Shows::picture;
                                                     self->update();
                                                 });
        }
    } else if (post.isImageFailed()) {
        m_shows = Shows::failed;
        // Trimming only decides whether there is an error to show; the error itself is displayed
        // untrimmed.
        m_message = page_text::label(post.imageError.trimmed().isEmpty() ? QStringLiteral("Image failed") : post.imageError,
                                     page_text::Role::body, this, true);
    } else {
        m_shows = Shows::rendering;
        auto* spinner = new ZeltoActivityIndicator(std::nullopt, this);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        m_message = page_text::label(QStringLiteral("Rendering your image…"), page_text::Role::secondary, this, true);
    }
    if (m_message != nullptr) {
        // The error comes with the post's data, so it is shown literally and any markup in it is
        // not interpreted.
        m_message->setTextFormat(Qt::PlainText);
        m_message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        if (m_shows == Shows::failed) {
            // Under the error icon painted above the text.
            column->addSpacing(40);
        }
        column->addWidget(m_message);
        setAccessibleName(m_message->text());
    }
    column->addStretch(1);
}

void YevoV2PostPicture::paintEvent(QPaintEvent*) {
    const KivoPalette& palette = design::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    CornerRadii corners;
    // Just the top corners are set, since the picture sits at the top of its card.
    corners.topLeft = m_radius;
    corners.topRight = m_radius;
    const QPainterPath clip = corners.path(QRectF(rect()));
    painter.fillPath(clip, palette.surfaceInset);
    if (m_shows == Shows::picture && !m_image.isNull()) {
        painter.setClipPath(clip);
        painter.drawImage(cached_image::fitRect(m_image.deviceIndependentSize(), QRectF(rect()), ImageFit::cover), m_image);
        // A loaded picture covers the whole area, so no icon follows.
        return;
    }
    const QColor mark = text_contrast::atLeast(palette.textSecondary, {palette.surfaceInset}, 3.0);
    if (m_shows == Shows::broken) {
        app_icons::paint(painter, QRectF(width() / 2.0 - 24, height() / 2.0 - 24, 48, 48), u"broken_image", mark);
    } else if (m_shows == Shows::failed && m_message != nullptr) {
        const QColor red = text_contrast::atLeast(QColor::fromRgba(yevo_v2_kit::kRed), {palette.surfaceInset}, 3.0);
        // Measured from the label's laid-out position, so the icon moves with a message that takes
        // more lines: with the message at 130, the icon spans 90 to 122.
        app_icons::paint(painter, QRectF(width() / 2.0 - 16, m_message->geometry().top() - 40, 32, 32), u"error_outline", red);
    }
}

YevoV2SlideTile::YevoV2SlideTile(const YevoPostSlide& slide, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), m_number(QString::number(slide.position + 1)), m_text(slide.slideText.trimmed()) {
    setObjectName(QStringLiteral("yevo-v2-slide"));
    accessibility::setRole(this, QAccessible::Graphic);
    setAccessibleName(m_text.isEmpty() ? m_number : m_number + QStringLiteral(". ") + m_text);
    if (slide.isDone()) {
        // The address stays empty for a refused picture, and also for a slide that is not done.
        m_address = yevo_v2_widgets::trustedPicture(slide.imageUrl);
        m_shows = m_address.isEmpty() ? Shows::broken : Shows::picture;
        if (!m_address.isEmpty()) {
            QPointer<YevoV2SlideTile> self(this);
            (void)cached_image::loadNetworkImage(m_address, cached_image::decodeWidth(720, devicePixelRatioF()), this,
                                                 [self](const QImage& image) {
                                                     if (!self) {
                                                         return;
                                                     }
                                                     self->m_image = image;
                                                     self->m_shows = image.isNull() ? Shows::broken : Shows::picture;
                                                     self->update();
                                                 });
        }
    } else if (slide.isFailed()) {
        m_shows = Shows::failed;
        m_message = page_text::label(slide.imageError.trimmed().isEmpty() ? QStringLiteral("Render failed") : slide.imageError,
                                     page_text::Role::secondary, this, true);
        m_message->setTextFormat(Qt::PlainText);
        m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Neither the message, the button nor the indicator is in a layout; resizeEvent places
        // them. The button and the message are created together, and resizeEvent relies on having
        // both.
        m_retry = new ZeltoLiquidButton(QStringLiteral("Retry"), this);
        m_retry->setObjectName(QStringLiteral("yevo-v2-slide-retry"));
        m_retry->setOutlineLook(true);
        m_retry->setRequestedHeight(30);
        m_retry->setLabelPixelSize(12);
        m_retry->setIcon(QStringLiteral("refresh"));
        m_retry->setSyncAction(std::move(onRetry));
    } else {
        m_shows = Shows::working;
        m_indicator = new ZeltoActivityIndicator(std::nullopt, this);
    }
}

QRect YevoV2SlideTile::stripBox() const {
    // Text that was only spaces has been trimmed to nothing, so it gets no strip and the callers
    // use the full height instead.
    if (m_text.isEmpty()) {
        return {};
    }
    const QFontMetrics metrics(page_text::font(page_text::Role::small));
    const int lines = static_cast<int>(painted_text::lines(page_text::font(page_text::Role::small), m_text, width() - 24, 2).size());
    // Padding of 8 above and below the lines. Two lines with a spacing of 15 give 46, so in a tile
    // 260 high the strip starts at 214. paintEvent breaks the text again with the same font, width
    // and limit of two, and these must agree for the lines to fit.
    const int height = lines * metrics.lineSpacing() + 16;
    return {0, this->height() - height, width(), height};
}

void YevoV2SlideTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int stripTop = stripBox().isEmpty() ? height() : stripBox().top();
    if (m_indicator != nullptr) {
        // Takes the indicator's own size but holds it between 20 and 28 on each side, so a hint of
        // 36 becomes 28 and one of 16 becomes 20. It is centred in the space above the strip.
        const QSize size = m_indicator->sizeHint().boundedTo(QSize(28, 28)).expandedTo(QSize(20, 20));
        m_indicator->setGeometry(QRect(QPoint((width() - size.width()) / 2, (stripTop - size.height()) / 2), size));
    }
    if (m_message != nullptr && m_retry != nullptr) {
        const int retryWidth = std::min(width() - 24, m_retry->sizeHint().width());
        // A long error is held to three lines so that it cannot push Retry out of the tile.
        const int messageHeight = std::min(m_message->heightForWidth(width() - 24), 3 * QFontMetrics(m_message->font()).lineSpacing());
        // Painted icon 28, gap 8, message, gap 10, button 30.
        const int block = 28 + 8 + messageHeight + 10 + 30;
        // The block is centred above the strip but starts no higher than 12. With the strip at 214
        // and a message 30 high, the block is 106: the icon starts at 54, the message at 90 and
        // the button at 130. paintEvent finds the icon's 54 by going back 8 and 28 from the
        // message.
        int y = std::max(12, (stripTop - block) / 2) + 28 + 8;
        m_message->setGeometry(12, y, width() - 24, messageHeight);
        y += messageHeight + 10;
        m_retry->setGeometry((width() - retryWidth) / 2, y, retryWidth, 30);
    }
}

void YevoV2SlideTile::paintEvent(QPaintEvent*) {
    const KivoPalette& palette = design::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The clip stays on for the whole paint, so the picture and the strip both follow the rounded
    // corners.
    painter.setClipPath(clip);
    painter.fillRect(rect(), palette.surfaceInset);
    const QRect strip = stripBox();
    const int stripTop = strip.isEmpty() ? height() : strip.top();
    const QColor mark = text_contrast::atLeast(palette.textSecondary, {palette.surfaceInset}, 3.0);
    if (m_shows == Shows::picture && !m_image.isNull()) {
        // The picture fills the entire tile and runs on beneath the strip, while the icons are
        // placed in the space above it.
        painter.drawImage(cached_image::fitRect(m_image.deviceIndependentSize(), QRectF(rect()), ImageFit::cover), m_image);
    } else if (m_shows == Shows::broken) {
        app_icons::paint(painter, QRectF(width() / 2.0 - 20, stripTop / 2.0 - 20, 40, 40), u"broken_image", mark);
    } else if (m_shows == Shows::failed && m_message != nullptr) {
        const QColor red = text_contrast::atLeast(QColor::fromRgba(yevo_v2_kit::kRed), {palette.surfaceInset}, 3.0);
        app_icons::paint(painter, QRectF(width() / 2.0 - 14, m_message->geometry().top() - 8 - 28, 28, 28), u"error_outline", red);
    }
    // The position on a dark badge at the top left.
    const QFont badgeFont = page_text::font(page_text::Role::small);
    painter.setFont(badgeFont);
    // The minimum equals the badge's height, so a narrow number sits in a circle; a number 20 wide
    // gets a pill of 34.
    const int badgeWidth = std::max(26, painter.fontMetrics().horizontalAdvance(m_number) + 14);
    const QRectF badge(10, 10, badgeWidth, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(badge, 13, 13);
    painter.setPen(QColor(Qt::white));
    painter.drawText(badge, Qt::AlignCenter, m_number);
    // The slide's text on a dark strip along the bottom, two lines at most, cut with an ellipsis.
    if (!strip.isEmpty()) {
        painter.fillRect(strip, QColor(0, 0, 0, 178));
        painter.setPen(QColor(Qt::white));
        const QStringList lines = painted_text::lines(badgeFont, m_text, width() - 24, 2);
        const int lineSpacing = QFontMetrics(badgeFont).lineSpacing();
        // Decided once from the whole text, so both lines keep to the same side even when the
        // second begins with words of the other direction.
        const bool rtl = text_direction::paragraph(m_text, layoutDirection()) == Qt::RightToLeft;
        int y = strip.top() + 8;
        for (const QString& line : lines) {
            // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout, as
            // the side has already been chosen.
            painter.drawText(QRect(12, y, width() - 24, lineSpacing), int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute),
                             line);
            y += lineSpacing;
        }
    }
}

YevoV2SlidePager::YevoV2SlidePager(QWidget* parent) : QScrollArea(parent), m_row(new QWidget()), m_layout(new QHBoxLayout(m_row)) {
    setObjectName(QStringLiteral("yevo-v2-slides"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row must be free to grow wider than the viewport, so its size comes from sizeTiles and
    // not from the scroll area.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    // The row was created without a parent; the scroll area owns it from here on.
    setWidget(m_row);
    // The extra 14 leaves room below the tiles for the horizontal scroll bar.
    setFixedHeight(kHeight + 14);
}

// The new list must not contain a tile the pager already holds, because those are all marked for
// deletion first. An empty list simply clears the row.
void YevoV2SlidePager::setTiles(const QList<YevoV2SlideTile*>& tiles) {
    for (YevoV2SlideTile* tile : m_tiles) {
        tile->hide();
        // Deletion waits for the event loop, so a call made from within a tile's own Retry does
        // not destroy the tile while its handler is running. Hiding it first takes it out of the
        // layout's space at once.
        tile->deleteLater();
    }
    m_tiles = tiles;
    for (YevoV2SlideTile* tile : m_tiles) {
        tile->setParent(m_row);
        m_layout->addWidget(tile);
        // setParent hides a widget, so the tile has to be shown again.
        tile->show();
    }
    sizeTiles();
    // The first slide at the start edge (the bar's start is the reading start in either direction).
    horizontalScrollBar()->setValue(0);
}

void YevoV2SlidePager::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The tiles have fixed sizes and do not follow the viewport by themselves, so each resize
    // works them out anew.
    sizeTiles();
}

void YevoV2SlidePager::sizeTiles() {
    // A viewport 400 wide gives tiles of 288, which leaves part of the next one in view as a hint
    // to scroll. Below about 167 the minimum of 120 takes over.
    const int tileWidth = std::max(120, static_cast<int>(viewport()->width() * kShare));
    for (YevoV2SlideTile* tile : m_tiles) {
        tile->setFixedSize(tileWidth, kHeight);
    }
    const int count = static_cast<int>(m_tiles.size());
    // Three tiles of 288 with two gaps of 12 make 888. The empty case is handled apart because the
    // formula would give a width of -12.
    m_row->resize(count > 0 ? count * tileWidth + (count - 1) * m_layout->spacing() : 0, kHeight);
}
