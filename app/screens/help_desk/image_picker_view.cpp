// The screenshot picker's card, thumbnails and source dialog.
#include "screens/help_desk/image_picker_view.h"

#include "screens/help_desk/help_desk_kit.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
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

namespace {

QString pickerText(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The image decoded at the size it is shown (never the whole file), cropped to cover `size`.
QImage coverImage(const QString& path, const QSize& size) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatioByExpanding));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    const QRect crop((image.width() - size.width()) / 2, (image.height() - size.height()) / 2, size.width(),
                     size.height());
    return image.copy(crop.intersected(image.rect()));
}

// The preview card: the first image under a gradient with the "Change Image" chip and the count badge,
// or the empty face drawn by its labels.
class PreviewCard final : public TapControl {
public:
    explicit PreviewCard(QWidget* parent) : TapControl(parent, 0.99) {}

    void show(const QString& path, const QString& badge) {
        m_path = path;
        m_badge = badge;
        m_image = QImage();
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        shape.addRoundedRect(box, 22, 22);
        painter.fillPath(shape, palette.surfaceInset);
        painter.setPen(QPen(palette.hairline, 1));
        painter.drawPath(shape);
        if (m_path.isEmpty()) {
            return;
        }
        const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
        if (m_image.isNull() || m_image.size() != pixels) {
            m_image = coverImage(m_path, pixels);
            m_image.setDevicePixelRatio(devicePixelRatioF());
        }
        painter.save();
        painter.setClipPath(shape);
        painter.drawImage(rect(), m_image);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, DesignContext::instance().darkMode() ? 64 : 46));
        painter.fillRect(rect(), shade);
        painter.restore();
        // The chip and the badge stand on opaque theme fills, so their texts read in either theme.
        const QFont font = page_text::font(page_text::Role::strong);
        painter.setFont(font);
        const QString change = QStringLiteral("Change Image");
        const QFontMetrics metrics(font);
        const QRectF chip(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(change) + 44, metrics.height() + 14));
        const QRectF placed(QPointF((width() - chip.width()) / 2, (height() - chip.height()) / 2), chip.size());
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.surfaceElevated);
        painter.drawRoundedRect(placed, placed.height() / 2, placed.height() / 2);
        app_icons::paint(painter, QRectF(placed.left() + 10, placed.center().y() - 8, 16, 16), u"edit_note",
                         palette.textPrimary);
        painter.setPen(palette.textPrimary);
        painter.drawText(placed.adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, change);
        const QRectF badge(width() - 44, 10, 32, 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.primaryStrong);
        painter.drawRoundedRect(badge, 13, 13);
        painter.setPen(palette.onPrimary);
        painter.drawText(badge, Qt::AlignCenter, m_badge);
    }

private:
    QString m_path;
    QString m_badge;
    QImage m_image;
};

// One thumbnail of the strip: the image decoded at its size.
class Thumbnail final : public QWidget {
public:
    Thumbnail(const QString& path, int size, QWidget* parent) : QWidget(parent), m_path(path) {
        setFixedSize(size + 10, size + 10);
        setAccessibleName(QFileInfo(path).fileName());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect box(0, 10, width() - 10, height() - 10);
        const QSize pixels = (QSizeF(box.size()) * devicePixelRatioF()).toSize();
        if (m_image.isNull() || m_image.size() != pixels) {
            m_image = coverImage(m_path, pixels);
            m_image.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainterPath shape;
        shape.addRoundedRect(QRectF(box), 18, 18);
        painter.fillPath(shape, design::palette().surfaceInset);
        painter.setClipPath(shape);
        painter.drawImage(box, m_image);
    }

private:
    QString m_path;
    QImage m_image;
};

}  // namespace

CustomImagePicker::CustomImagePicker(Options options, ImagePickerState::Hooks hooks, QWidget* parent)
    : QWidget(parent), m_options(options) {
    QPointer<CustomImagePicker> self(this);
    if (!hooks.chooseSource) {
        hooks.chooseSource = [self](bool hasImage, bool hasCamera) {
            return chooseSource(self, hasImage, hasCamera);
        };
    }
    if (!hooks.refused) {
        hooks.refused = [](const QString& message) { page_toast::show(message, AppToastType::error); };
    }
    auto changed = std::move(hooks.imagesChanged);
    hooks.imagesChanged = [self, changed](const QStringList& files) {
        if (changed) {
            changed(files);
        }
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<ImagePickerState>(options.allowMultiple, std::move(hooks));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* card = new PreviewCard(this);
    m_card = card;
    card->setObjectName(QStringLiteral("help_desk_image_card"));
    card->setFixedHeight(options.cardHeight);
    card->setFocusPolicy(Qt::StrongFocus);
    connect(card, &TapControl::tapped, this, [self] {
        if (self) {
            QCoro::Task<void> picking = self->m_state->openPicker();
            (void)picking;
        }
    });
    auto* empty = new QVBoxLayout(card);
    empty->setContentsMargins(16, 12, 16, 12);
    empty->setSpacing(4);
    auto* icon = new QLabel(card);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(app_icons::icon(u"image", design::palette().textSecondary, 34).pixmap(34, 34));
    icon->setAlignment(Qt::AlignCenter);
    auto* choose = page_text::label(pickerText(QStringLiteral("Choose Image")), page_text::Role::strong, card);
    choose->setAlignment(Qt::AlignCenter);
    auto* inner = page_text::label(m_state->note(), page_text::Role::small, card, true);
    inner->setAlignment(Qt::AlignCenter);
    empty->addStretch();
    for (QWidget* part : {static_cast<QWidget*>(icon), static_cast<QWidget*>(choose), static_cast<QWidget*>(inner)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setObjectName(QStringLiteral("help_desk_image_empty"));
        empty->addWidget(part);
    }
    empty->addStretch();
    column->addWidget(card);

    m_strip = new QWidget(this);
    m_stripRow = new QHBoxLayout(m_strip);
    m_stripRow->setContentsMargins(0, 0, 0, 0);
    m_stripRow->setSpacing(12);
    column->addWidget(m_strip);
    m_note = page_text::label(m_state->note(), page_text::Role::secondary, this, true);
    column->addWidget(m_note);
    refresh();
}

CustomImagePicker::~CustomImagePicker() = default;

void CustomImagePicker::refresh() {
    const QStringList& files = m_state->files();
    auto* card = static_cast<PreviewCard*>(m_card);
    card->show(files.isEmpty() ? QString() : files.constFirst(), m_state->badge());
    const QString name = pickerText(files.isEmpty() ? QStringLiteral("Choose Image") : QStringLiteral("Change Image"));
    card->setAccessibleName(name);
    card->setAccessibleDescription(files.isEmpty() ? m_state->note()
                                                   : pickerText(QStringLiteral("%1 image(s) chosen")).arg(files.size()));
    for (QObject* child : card->children()) {
        if (auto* part = qobject_cast<QWidget*>(child)) {
            part->setVisible(files.isEmpty());
        }
    }
    while (QLayoutItem* item = m_stripRow->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    QPointer<CustomImagePicker> self(this);
    for (int index = 0; index < files.size(); ++index) {
        auto* thumb = new Thumbnail(files.at(index), m_options.thumbnailSize, m_strip);
        auto* remove = new KivoIconButton(QStringLiteral("close"), pickerText(QStringLiteral("Remove image %1")).arg(index + 1),
                                          28, 16, thumb);
        remove->setColor(design::palette().danger);
        remove->setAccessibleName(pickerText(QStringLiteral("Remove image %1")).arg(index + 1));
        remove->move(thumb->width() - 28, 0);
        connect(remove, &TapControl::tapped, this, [self, index] {
            if (self) {
                QCoro::Task<void> removing = self->m_state->removeAt(index);
                (void)removing;
            }
        });
        m_stripRow->addWidget(thumb);
    }
    m_stripRow->addStretch();
    m_strip->setVisible(!files.isEmpty());
}

QCoro::Task<std::optional<ImagePickerState::Choice>> CustomImagePicker::chooseSource(QWidget* context, bool hasImage,
                                                                                    bool hasCamera) {
    using Choice = ImagePickerState::Choice;
    auto* tiles = new QWidget();
    auto* column = new QVBoxLayout(tiles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto chosen = std::make_shared<std::optional<Choice>>();
    auto* cancel = new GlassButton(pickerText(QStringLiteral("Cancel")), {}, false);
    ZeltoLiquidAlertDialog::Content parts;
    parts.title = pickerText(QStringLiteral("Choose Image"));
    parts.content = tiles;
    parts.actions = {cancel};
    auto* dialog = new ZeltoLiquidAlertDialog(parts, context != nullptr ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("help_desk_image_source"));
    dialog->setAccessibleName(parts.title);
    QPointer<ZeltoLiquidAlertDialog> guard(dialog);
    const auto tile = [&](const QString& label, const QString& icon, Choice choice) {
        auto* row = new ListRow(pickerText(label), {}, icon, [guard, chosen, choice] {
            if (guard) {
                *chosen = choice;
                guard->accept();
            }
        });
        row->addTrailing(page_text::label(DesignContext::instance().rightToLeft() ? QStringLiteral("‹") : QStringLiteral("›"),
                                          page_text::Role::secondary, row));
        column->addWidget(row);
        return row;
    };
    if (hasImage) {
        // The danger tile: its title in the theme's error text colour.
        page_text::setColor(tile(QStringLiteral("Remove Image"), QStringLiteral("delete"), Choice::remove)->titleLabel(),
                            page_text::color(page_text::Role::danger));
    }
    if (hasCamera) {
        tile(QStringLiteral("Camera"), QStringLiteral("video_camera_front"), Choice::camera);
    }
    tile(QStringLiteral("Gallery"), QStringLiteral("image"), Choice::gallery);
    cancel->setOnPressed([guard] {
        if (guard) {
            guard->reject();
        }
    });
    QCoro::Task<void> running = help_desk_kit::runDialog(dialog);
    co_await std::move(running);
    co_return *chosen;
}
