// The screenshot picker's card, thumbnails and source dialog.
#include "screens/help_desk/image_picker_view.h"

#include "screens/help_desk/help_desk_kit.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "ui/controls/accessibility.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QCoro/QCoroFuture>
#include <QBoxLayout>
#include <QFuture>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPromise>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Draws the screenshot picker and connects its taps to an ImagePickerState, which owns the
// selection. The constructor wraps the host's hooks so that every reported change ends in
// refresh(), which redraws the card and rebuilds the thumbnail strip from the state's files. Taps
// go the other way, into the state's openPicker() and removeAt(), and the source dialog answers
// the state through chooseSource(). Images are decoded during painting and kept until the size
// they are needed at changes.
QString pickerText(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The image decoded at the size it is shown (never the whole file), cropped to cover `size`.
QImage coverImage(const QString& path, const QSize& size) {
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that a photo taken sideways is shown upright.
    reader.setAutoTransform(true);
    // The size is asked for before read(), because the scaled size has to be set before decoding.
    // A 4000 x 3000 image for a 150 x 150 target is decoded at 200 x 150. Where the size is
    // unknown, the image is read unscaled.
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatioByExpanding));
    }
    const QImage image = reader.read();
    // A file that cannot be decoded gives a null image, which the callers draw as nothing over
    // their inset fill.
    if (image.isNull()) {
        return image;
    }
    // Centres the crop: 200 x 150 cut to 150 x 150 starts at x = 25 and loses 25 pixels on each
    // side.
    const QRect crop((image.width() - size.width()) / 2, (image.height() - size.height()) / 2, size.width(),
                     size.height());
    // copy() fills any area outside the source with blank pixels, so the rectangle is first
    // limited to the image.
    return image.copy(crop.intersected(image.rect()));
}

// The preview card: the first image under a gradient with the "Change Image" chip and the count badge,
// or the empty face drawn by its labels.
class PreviewCard final : public TapControl {
public:
    PreviewCard(double radius, QWidget* parent) : TapControl(parent, 0.99), m_radius(radius) {}

    void show(const QString& path, const QString& badge) {
        m_path = path;
        m_badge = badge;
        // Dropping the decoded image makes the next paint load the new path; the size check there
        // would not notice a changed path.
        m_image = QImage();
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The one-pixel border is centred on its path, so half a pixel of inset keeps the whole
        // stroke inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        shape.addRoundedRect(box, m_radius, m_radius);
        painter.fillPath(shape, palette.surfaceInset);
        painter.setPen(QPen(palette.hairline, 1));
        painter.drawPath(shape);
        // Without an image only the inset box is painted, and the child labels laid out on the
        // card form the empty face.
        if (m_path.isEmpty()) {
            return;
        }
        // Decoding is done in device pixels: a 300 x 150 card at ratio 2 needs 600 x 300.
        const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
        // Decodes again after a resize or a move to a screen with another pixel ratio.
        // QImage::size() stays in device pixels whatever ratio is set on the image, so the
        // comparison holds.
        if (m_image.isNull() || m_image.size() != pixels) {
            m_image = coverImage(m_path, pixels);
            m_image.setDevicePixelRatio(devicePixelRatioF());
        }
        // The rounded clip applies to the image and its shade only; restore() lifts it before the
        // chip and badge are drawn.
        painter.save();
        painter.setClipPath(shape);
        painter.drawImage(rect(), m_image);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        // The shade runs from fully clear at the top to about 25% black in dark mode, or 18% in
        // light mode, at the bottom.
        shade.setColorAt(1, QColor(0, 0, 0, DesignContext::instance().darkMode() ? 64 : 46));
        painter.fillRect(rect(), shade);
        painter.restore();
        // The chip and the badge stand on opaque theme fills, so their texts read in either theme.
        const QFont font = page_text::font(page_text::Role::strong);
        painter.setFont(font);
        const QString change = QStringLiteral("Change Image");
        const QFontMetrics metrics(font);
        // The 44 extra pixels hold the 30 before the text, the 8 after it and 6 to spare. The icon
        // fills 10 to 26, which leaves 4 before the text.
        const QRectF chip(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(change) + 44, metrics.height() + 14));
        const QRectF placed(QPointF((width() - chip.width()) / 2, (height() - chip.height()) / 2), chip.size());
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.surfaceElevated);
        painter.drawRoundedRect(placed, placed.height() / 2, placed.height() / 2);
        app_icons::paint(painter, QRectF(placed.left() + 10, placed.center().y() - 8, 16, 16), u"edit_note",
                         palette.textPrimary);
        painter.setPen(palette.textPrimary);
        painter.drawText(placed.adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, change);
        // The badge ends 12 pixels from the right edge (44 - 32), and its radius of 13 is half its
        // height, which makes the ends round.
        const QRectF badge(width() - 44, 10, 32, 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.primaryStrong);
        painter.drawRoundedRect(badge, 13, 13);
        painter.setPen(palette.onPrimary);
        painter.drawText(badge, Qt::AlignCenter, m_badge);
    }

private:
    double m_radius;
    QString m_path;
    QString m_badge;
    QImage m_image;
};

// One thumbnail of the strip: the image decoded at its size, `overlap` inside the widget's top and end
// edges, where its remove button stands over its corner.
class Thumbnail final : public QWidget {
public:
    Thumbnail(const QString& path, int size, int overlap, double radius, QWidget* parent)
        : QWidget(parent), m_path(path), m_overlap(overlap), m_radius(radius) {
        // The widget is larger than its image: size 74 with overlap 10 gives 84 x 84, leaving a
        // free band along the top and right for the remove button.
        setFixedSize(size + overlap, size + overlap);
        // The image is only painted, so the file name is what a screen reader can announce.
        setAccessibleName(QFileInfo(path).fileName());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With the same numbers the image covers 74 x 74 starting at (0, 10).
        const QRect box(0, m_overlap, width() - m_overlap, height() - m_overlap);
        const QSize pixels = (QSizeF(box.size()) * devicePixelRatioF()).toSize();
        // The path never changes during a thumbnail's life, so only a new size or pixel ratio
        // calls for another decode.
        if (m_image.isNull() || m_image.size() != pixels) {
            m_image = coverImage(m_path, pixels);
            m_image.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainterPath shape;
        shape.addRoundedRect(QRectF(box), m_radius, m_radius);
        painter.fillPath(shape, design::palette().surfaceInset);
        painter.setClipPath(shape);
        painter.drawImage(box, m_image);
    }

private:
    QString m_path;
    int m_overlap;
    double m_radius;
    QImage m_image;
};

// A thumbnail's remove button: a red close mark on a dark circle.
class RemoveButton final : public TapControl {
public:
    RemoveButton(const QString& name, int size, QWidget* parent) : TapControl(parent) {
        setFixedSize(size, size);
        setFocusPolicy(Qt::StrongFocus);
        // Half the side makes the focus ring follow the round button.
        setFocusRingRadius(size / 2.0);
        setToolTip(name);
        setAccessibleName(name);
        accessibility::setRole(this, QAccessible::Button);
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor circle(0x17, 0x18, 0x2A, 230);
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        const double mark = width() * 0.58;
        // The circle is translucent, so the mark's contrast is measured against the circle laid
        // over the surface colour, not against the circle's colour alone.
        app_icons::paint(painter, QRectF((width() - mark) / 2, (height() - mark) / 2, mark, mark), u"close",
                         text_contrast::atLeast(design::palette().danger, {text_contrast::over(circle, design::palette().surface)},
                                                text_contrast::kLargeText));
    }
};

// A tile of the source dialog: its icon, its title in bold and a chevron at the end, on a rounded row;
// a tap anywhere on it chooses it.
class SourceTile final : public TapControl {
public:
    SourceTile(const QString& title, const QString& icon, bool danger, double scale, QWidget* parent)
        : TapControl(parent, 0.98), m_title(title), m_icon(icon), m_danger(danger), m_scale(scale) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(16 * scale);
        setAccessibleName(title);
        accessibility::setRole(this, QAccessible::Button);
        setFont(design::font(design::theme().text.bodyLarge.withWeight(700)));
        setMinimumHeight(static_cast<int>(std::lround(52 * scale)));
        // With a fixed vertical policy and a size hint equal to the minimum height, the tile keeps
        // one height (52 at scale 1) while its width grows with the dialog.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        return {static_cast<int>(std::lround(260 * m_scale)), minimumHeight()};
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = 16 * m_scale;
        // The inset colour is laid over the panel's colour first, so the contrast checks below use
        // the fill that is actually painted.
        const QColor fill = text_contrast::over(palette.surfaceInset, palette.surfaceElevated);
        // A danger tile differs in its border and icon only; its title keeps the normal text
        // colour.
        painter.setPen(QPen(m_danger ? colors::withOpacity(palette.danger, 0.45) : palette.hairline, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
        // Painter coordinates are not mirrored by the layout direction, so each box below works
        // out its own right-to-left position.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double pad = 14 * m_scale;
        const double icon = 20 * m_scale;
        // At scale 1 and width 260 the icon spans 14 to 34, or 226 to 246 from right to left.
        const QRectF iconBox(rtl ? width() - pad - icon : pad, (height() - icon) / 2, icon, icon);
        app_icons::paint(painter, iconBox, m_icon,
                         m_danger ? page_text::readable(palette.danger, fill, 3.0) : page_text::readable(palette.textPrimary, fill, 3.0));
        const double chevron = 18 * m_scale;
        const QRectF chevronBox(rtl ? pad : width() - pad - chevron, (height() - chevron) / 2, chevron, chevron);
        app_icons::paintMirrored(painter, chevronBox, u"chevron_right", page_text::readable(palette.textSecondary, fill, 3.0), rtl);
        // At scale 1 the text starts 46 in (14 + 20 + 12) and stops 40 before the end (14 + 18 +
        // 8), so a 260 wide tile leaves 174 for the title. Changing the icon or chevron size moves
        // these with it.
        const double textStart = pad + icon + 12 * m_scale;
        const double textEnd = pad + chevron + 8 * m_scale;
        const QRectF textBox(rtl ? textEnd : textStart, 0, width() - textStart - textEnd, height());
        painter.setFont(font());
        painter.setPen(page_text::readable(palette.textPrimary, fill));
        painted_text::drawAtStart(painter, textBox, Qt::AlignVCenter, m_title, layoutDirection());
    }

private:
    QString m_title;
    QString m_icon;
    bool m_danger;
    double m_scale;
};

}  // namespace

// The order matters: the hooks are completed before the state takes them, and the state exists
// before the labels ask it for note() and refresh() reads its files.
CustomImagePicker::CustomImagePicker(Options options, ImagePickerState::Hooks hooks, QWidget* parent)
    : QWidget(parent), m_options(options) {
    // Becomes null when the widget is destroyed, so callbacks that fire later can tell.
    QPointer<CustomImagePicker> self(this);
    // Defaults fill only the hooks the host left empty; a host's own dialog or message display is
    // kept.
    if (!hooks.chooseSource) {
        hooks.chooseSource = [self](bool hasImage) { return chooseSource(self, hasImage); };
    }
    if (!hooks.refused) {
        hooks.refused = [](const QString& message) { page_toast::show(message, AppToastType::error); };
    }
    auto changed = std::move(hooks.imagesChanged);
    // The host is told first and the view refreshed second. The pointer is tested after the host's
    // callback, which may have destroyed this widget.
    hooks.imagesChanged = [self, changed](const QStringList& files) {
        if (changed) {
            changed(files);
        }
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<ImagePickerState>(options.allowMultiple, std::move(hooks));

    m_scale = scaleFor(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* card = new PreviewCard(22 * m_scale, this);
    m_card = card;
    card->setObjectName(QStringLiteral("help_desk_image_card"));
    card->setFixedHeight(static_cast<int>(std::lround(150 * m_scale)));
    card->setFocusPolicy(Qt::StrongFocus);
    connect(card, &TapControl::tapped, this, [self] {
        if (self) {
            // A QCoro task starts when it is called and runs on after its Task object is
            // destroyed, so the result can be dropped here.
            QCoro::Task<void> picking = self->m_state->openPicker();
            (void)picking;
        }
    });
    auto* empty = new QVBoxLayout(card);
    empty->setContentsMargins(16, 12, 16, 12);
    empty->setSpacing(4);
    // A size given in the options is used without scaling; only the default of 46 follows the
    // scale.
    const int iconSize = static_cast<int>(std::lround(options.placeholderIconSize.value_or(46 * m_scale)));
    auto* icon = GlyphView::inRole(QStringLiteral("hide_image"), page_text::Role::secondary, iconSize, card);
    auto* choose = page_text::label(pickerText(QStringLiteral("Choose Image")), page_text::Role::strong, card);
    choose->setFont(design::font(page_text::style(page_text::Role::strong)
                                     .withSize(options.labelTextSize.value_or(static_cast<int>(std::lround(12 * m_scale))))));
    choose->setAlignment(Qt::AlignCenter);
    auto* inner = page_text::label(m_state->note(), page_text::Role::small, card, true);
    inner->setAlignment(Qt::AlignCenter);
    empty->addStretch();
    for (QWidget* part : {static_cast<QWidget*>(icon), static_cast<QWidget*>(choose), static_cast<QWidget*>(inner)}) {
        // Lets taps on the icon and texts fall through to the card, which is the control that
        // opens the picker.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setObjectName(QStringLiteral("help_desk_image_empty"));
        empty->addWidget(part, 0, Qt::AlignHCenter);
    }
    empty->addStretch();
    column->addWidget(card);

    m_strip = new QWidget(this);
    m_stripRow = new QHBoxLayout(m_strip);
    m_stripRow->setContentsMargins(0, 0, 0, 0);
    m_stripRow->setSpacing(static_cast<int>(std::lround(12 * m_scale)));
    column->addWidget(m_strip);
    m_note = page_text::label(m_state->note(), page_text::Role::secondary, this, true);
    column->addWidget(m_note);
    // Comes last because it needs the card's labels and the strip in place, and sets which of them
    // are visible.
    refresh();
}

CustomImagePicker::~CustomImagePicker() = default;

void CustomImagePicker::refresh() {
    const QStringList& files = m_state->files();
    // The constructor stores a PreviewCard in m_card, which is what makes this unchecked cast
    // valid.
    auto* card = static_cast<PreviewCard*>(m_card);
    card->show(files.isEmpty() ? QString() : files.constFirst(), m_state->badge());
    const QString name = pickerText(files.isEmpty() ? QStringLiteral("Choose Image") : QStringLiteral("Change Image"));
    card->setAccessibleName(name);
    card->setAccessibleDescription(files.isEmpty() ? m_state->note()
                                                   : pickerText(QStringLiteral("%1 image(s) chosen")).arg(files.size()));
    for (QObject* child : card->children()) {
        // children() also returns the card's layout, which is no widget and has no visibility to
        // set.
        if (auto* part = qobject_cast<QWidget*>(child)) {
            part->setVisible(files.isEmpty());
        }
    }
    // takeAt() hands over the layout item but does not delete its widget, so both are disposed of
    // here. The trailing stretch is an item without a widget.
    while (QLayoutItem* item = m_stripRow->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Hidden at once but deleted later: this can run inside the tap of a remove button
            // that belongs to the thumbnail being discarded, and deleting it directly would
            // destroy the sender during its own signal.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    QPointer<CustomImagePicker> self(this);
    for (int index = 0; index < files.size(); ++index) {
        const int overlap = static_cast<int>(std::lround(10 * m_scale));
        auto* thumb = new Thumbnail(files.at(index),
                                    static_cast<int>(std::lround(m_options.thumbnailSize.value_or(74 * m_scale))), overlap,
                                    18 * m_scale, m_strip);
        // At scale 1 the overlap is 10 and the button 28. On an 84 wide thumbnail it sits at x =
        // 56, y = 0, so its centre (70, 14) lies 4 inside the image's top right corner at (74,
        // 10).
        const int button = 2 * overlap + 8;
        auto* remove = new RemoveButton(pickerText(QStringLiteral("Remove image %1")).arg(index + 1), button, thumb);
        remove->move(thumb->width() - button, 0);
        // The captured index fits the list this strip was built from; each reported change
        // rebuilds the strip with new indexes.
        connect(remove, &TapControl::tapped, this, [self, index] {
            if (self) {
                QCoro::Task<void> removing = self->m_state->removeAt(index);
                (void)removing;
            }
        });
        m_stripRow->addWidget(thumb);
    }
    // The loop above took the old stretch too, so it is added again to keep the thumbnails
    // together at the start of the row.
    m_stripRow->addStretch();
    m_strip->setVisible(!files.isEmpty());
}

double CustomImagePicker::scaleFor(const QWidget* context) {
    const QWidget* window = context != nullptr ? context->window() : nullptr;
    QSize size = window != nullptr ? window->size() : QSize();
    // Falls back to the screen when there is no window or it has no size yet.
    if (size.isEmpty() && QGuiApplication::primaryScreen() != nullptr) {
        size = QGuiApplication::primaryScreen()->availableSize();
    }
    const int shorter = std::min(size.width(), size.height());
    // The shorter side over 390, kept within limits: 390 gives 1.0, 360 about 0.92, 320 is raised
    // to 0.92 and 800 is lowered to 1.15. With no usable size at all the scale is 1.0.
    return shorter <= 0 ? 1.0 : std::clamp(shorter / 390.0, 0.92, 1.15);
}

QCoro::Task<std::optional<ImagePickerState::Choice>> CustomImagePicker::chooseSource(QWidget* context, bool hasImage) {
    using Choice = ImagePickerState::Choice;
    // Camera is offered everywhere; where there is none, choosing it changes nothing and says why.
    const double scale = scaleFor(context);
    // The raised panel of tiles, 10 apart, 14 × scale inside its edges with corners of 22 × scale.
    auto* tiles = new QWidget();
    tiles->setObjectName(QStringLiteral("help_desk_image_tiles"));
    auto* column = new QVBoxLayout(tiles);
    const int margin = static_cast<int>(std::lround(14 * scale));
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(10);
    // Shared by the tap handlers and this coroutine, so it lives as long as either needs it. It
    // stays empty if the dialog closes without a tile being tapped, which the state takes as
    // dismissed.
    auto chosen = std::make_shared<std::optional<Choice>>();
    ZeltoLiquidDialog::Options options;
    options.background = &KivoPalette::surfaceElevated;
    options.shape = BorderRadiusSpec{CornerRadii::all(22 * scale)};
    options.insetPadding = QMargins(40, 16, 40, 16);
    auto* dialog = new ZeltoLiquidDialog(tiles, options, context != nullptr ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("help_desk_image_source"));
    dialog->setAccessibleName(pickerText(QStringLiteral("Choose Image")));
    QPointer<ZeltoLiquidDialog> guard(dialog);
    // This helper captures by reference because it is used only before the wait; the tap handler
    // inside it runs later and so captures by value.
    const auto tile = [&](const QString& label, const QString& icon, bool danger, Choice choice) {
        auto* row = new SourceTile(pickerText(label), icon, danger, scale, tiles);
        // Using the dialog as the context object ends the connection when the dialog is destroyed.
        QObject::connect(row, &TapControl::tapped, dialog, [guard, chosen, choice] {
            if (guard) {
                *chosen = choice;
                // The choice is stored before the dialog closes, since closing can resume the
                // coroutine that reads it.
                guard->accept();
            }
        });
        column->addWidget(row);
    };
    if (hasImage) {
        tile(QStringLiteral("Remove Image"), QStringLiteral("delete"), true, Choice::remove);
    }
    tile(QStringLiteral("Camera"), QStringLiteral("photo_camera"), false, Choice::camera);
    tile(QStringLiteral("Gallery"), QStringLiteral("photo_library"), false, Choice::gallery);
    QCoro::Task<void> running = help_desk_kit::runDialog(dialog);
    co_await std::move(running);
    // Reads only the shared value; neither context nor the dialog is touched after the wait, as
    // both may be gone by then.
    co_return *chosen;
}
