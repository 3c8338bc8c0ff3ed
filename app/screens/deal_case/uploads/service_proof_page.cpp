// The stage document upload page.
#include "screens/deal_case/uploads/service_proof_page.h"

#include "kivo/pages/page_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_navigation.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "screens/auth/access_task_future.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "screens/deal_wizard/deal_confirmation_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/ai/ai_writing.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/measure_size.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/cancel_handle.h"
#include "utils/toast_rules.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>


namespace {

// Side of a file tile, in pixels, at scale 1. ProofTile multiplies it by the scale, and its
// painting divides by it to get the scale back from the width.
constexpr int kTileSize = 104;

QString iconName(ProofFileIcon icon) {
    switch (icon) {
    case ProofFileIcon::pdf:
        return QStringLiteral("picture_as_pdf");
    case ProofFileIcon::document:
        return QStringLiteral("article");
    case ProofFileIcon::image:
        return QStringLiteral("image");
    case ProofFileIcon::file:
        // Plain files leave the switch and share the fallback below with a value that has no case
        // of its own.
        break;
    }
    return QStringLiteral("description");
}

// The page's texts held side by side: the Arabic one whenever the language is not English.
QString sideBySide(const char* english, const char* arabic) {
    // Both literals are UTF-8 bytes, and the Arabic one needs the decoding to come out as letters.
    return design::context().isArabic() ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

// A round badge: `icon` in the primary colour on a disc of it at 12 %, colours read when painting.
class RoundBadge final : public QWidget {
public:
    RoundBadge(QString icon, int size, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(size, size);
        accessibility::setRole(this, QAccessible::Graphic);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        QColor disc = palette.primary;
        disc.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        painter.drawEllipse(QRectF(rect()));
        // The icon takes 56 % of the disc and is centred: for a badge of 44 that is 24.64, with
        // 9.68 free on each side.
        const double side = width() * 0.56;
        app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon, palette.primaryText);
    }

private:
    QString m_icon;
};

// A pill: an icon and a text in the primary colour on its tint, read when painting (the stage chip and
// the count of selected files).
class IconPill final : public QWidget {
public:
    IconPill(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        // The pill does not grow past its size hint, so in a wide column it stays as long as its
        // text.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    // The size hint depends on the text, so the layout is told to measure again before the repaint
    // is asked for.
    void setText(const QString& text) {
        m_text = text;
        setAccessibleName(text);
        updateGeometry();
        update();
    }
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {12 + 16 + 6 + metrics.horizontalAdvance(m_text) + 12, std::max(30, metrics.height() + 12)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        QColor fill = palette.primary;
        fill.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The ink is checked against what the eye sees, the 12 % tint laid over the card colour,
        // and not against the translucent fill by itself.
        const QColor ink = page_text::readable(palette.primaryText, text_contrast::over(fill, palette.surfaceCard));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Mirrored by hand, as painting does not follow the layout direction. Left to right the
        // icon starts at 12 and the text at 34; right to left the icon starts at width - 28 and
        // the text ends at width - 34. The text has width - 46 in both cases.
        const QRectF iconBox(rtl ? width() - 12 - 16 : 12, (height() - 16) / 2.0, 16, 16);
        app_icons::paint(painter, iconBox, m_icon, ink);
        painter.setFont(font());
        painter.setPen(ink);
        const QRect textBox = rtl ? QRect(12, 0, width() - 12 - 16 - 6 - 12, height())
                                  : QRect(12 + 16 + 6, 0, width() - 12 - 16 - 6 - 12, height());
        painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_text);
    }

private:
    QString m_icon;
    QString m_text;
};

// One selected file: its picture (images) or its icon and name, with the remove badge.
class ProofTile final : public QWidget {
public:
    // Everything that depends on the scale is fixed here, so a new scale needs a new tile. At
    // scale 1.25 the side is 130, the radius 20 and the badge's inset 10, which puts the 28 px
    // badge at x = 92 from left to right and at x = 10 from right to left.
    ProofTile(const QString& path, double scale, std::function<void()> remove, QWidget* parent) : QWidget(parent) {
        const int side = static_cast<int>(kTileSize * scale);
        setFixedSize(side, side);
        m_radius = 16 * scale;
        m_name = ServiceProofScreenState::fileName(path);
        setAccessibleName(m_name);
        if (ServiceProofScreenState::isImageFile(path)) {
            QImageReader reader(path);
            // Applies the orientation stored in the picture, so a photo taken sideways stands
            // upright.
            reader.setAutoTransform(true);
            const QSize original = reader.size();
            if (original.isValid()) {
                // Scaling while reading spares memory for large photos. The size is the smallest
                // that covers the tile: 4000 x 3000 becomes 138 x 104 for a side of 104. As the
                // tile is square, the picture still covers it after a quarter turn. When the
                // reader cannot tell the size, the picture is read unscaled.
                reader.setScaledSize(original.scaled(side, side, Qt::KeepAspectRatioByExpanding));
            }
            // A picture that cannot be read leaves a null image, and the tile falls back to the
            // icon and name that are prepared below in any case.
            m_image = reader.read();
        }
        m_icon = iconName(ServiceProofScreenState::fileIcon(path));
        auto* badge = case_ui::iconButton(QStringLiteral("close"), design::context().copy(QStringLiteral("Remove")) + QStringLiteral(": ") + m_name,
                                          QStringLiteral("proof_remove"), this, 28);
        // White stands out on the dark disc that paintEvent draws under the badge; the button is a
        // child and is painted after the tile.
        badge->setColor(Qt::white);
        const int inset = static_cast<int>(8 * scale);
        badge->move(layoutDirection() == Qt::RightToLeft ? inset : side - inset - 28, inset);
        // The callback is owned by the tile's connection and ends with it. It must not delete the
        // tile at once, since the badge is still handling its tap; redrawSelection passes one that
        // waits for the event loop.
        QObject::connect(badge, &KivoIconButton::tapped, this, [remove = std::move(remove)] { remove(); });
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const AppTheme& theme = DesignContext::instance().theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.setClipPath(clip);
        if (!m_image.isNull()) {
            // Cuts the middle out of the covering picture: at 138 x 104 on a tile of 104 the cut
            // starts at x = 17, and 17 px are lost on each side.
            const QRect source((m_image.width() - width()) / 2, (m_image.height() - height()) / 2, width(), height());
            painter.drawImage(rect(), m_image, source);
        } else {
            QColor tint = theme.palette.primary;
            tint.setAlphaF(0.12);
            // The card colour goes first because the tint is translucent and would otherwise let
            // the panel behind shine through.
            painter.fillRect(rect(), theme.palette.surfaceCard);
            painter.fillRect(rect(), tint);
            const double iconSide = 30.0 * width() / kTileSize;
            app_icons::paint(painter, QRectF((width() - iconSide) / 2, height() * 0.22, iconSide, iconSide), m_icon,
                             theme.palette.primaryText);
            QFont font = design::font(theme.text.bodySmall);
            painter.setFont(font);
            painter.setPen(theme.scheme.onSurface);
            // The name sits 4 px under the icon and ends 4 px above the tile's edge: for a side of
            // 104 the box begins at 56.88 and is 43.12 high.
            const QRectF textBox(6, height() * 0.22 + iconSide + 4, width() - 12, height() * 0.78 - iconSide - 8);
            const QFontMetrics metrics(font);
            QString text = m_name;
            // At most two lines, the rest cut with an ellipsis.
            if (metrics.boundingRect(textBox.toRect(), Qt::TextWrapAnywhere, text).height() > metrics.lineSpacing() * 2) {
                // Elided as one line as long as two box widths, less 8 px for room lost where the
                // line wraps: a box of 92 allows 176. Wrapping may happen at any character, as
                // file names often have no spaces.
                text = metrics.elidedText(text, Qt::ElideRight, static_cast<int>(textBox.width() * 2 - 8));
            }
            painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text);
        }
        // The badge's dark disc.
        painter.setClipping(false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        // The inset is worked out again from the width, and the disc mirrored in the same way, so
        // it lies under the badge placed in the constructor. The 28 and the 8 have to match the
        // values used there.
        const int inset = static_cast<int>(8.0 * width() / kTileSize);
        const QRectF disc(layoutDirection() == Qt::RightToLeft ? inset : width() - inset - 28, inset, 28, 28);
        painter.drawEllipse(disc);
    }

private:
    QString m_name;
    QString m_icon;
    QImage m_image;
    double m_radius = 16;
};

// "Camera", "Gallery", "Documents": an icon and a label in a pill.
ZeltoLiquidButton* choiceButton(const QString& label, const QString& icon, const QString& objectName, QWidget* parent) {
    // Shown as written in both languages.
    auto* button = case_ui::button(label, objectName, parent);
    button->setIcon(icon);
    button->setRequestedHeight(40);
    return button;
}

}  // namespace

namespace stage_upload {

QWidget* open(QWidget* from, const BookingDetailResponse& detail, std::optional<QString> stageKey,
              Completion onUploaded) {
    // Set inside the builder, which captures this function's locals by reference; the builder
    // therefore has to run before desktopPush returns. If no page was built, the caller gets null.
    QPointer<QWidget> pushed;
    desktop_navigation::desktopPush(
        from,
        [&](QWidget* parent) -> QWidget* {
            auto* page = new ServiceProofPage(detail, stageKey, onUploaded, parent);
            // A finished page takes itself off the stack whatever the flag says. The page is the
            // connection's context, so the connection goes away with it.
            QObject::connect(page, &ServiceProofPage::finished, page, [page](bool) {
                QPointer<ServiceProofPage> guard(page);
                if (guard) {
                    desktop_navigation::desktopSafePop(guard);
                }
            });
            pushed = page;
            return page;
        },
        QStringLiteral("Service proof"));
    return pushed.data();
}

}  // namespace stage_upload

ServiceProofPage::ServiceProofPage(BookingDetailResponse detail, std::optional<QString> stageKey,
                                   stage_upload::Completion onUploaded, QWidget* parent)
    : QWidget(parent), m_state(std::move(detail), std::move(stageKey)), m_onUploaded(std::move(onUploaded)) {
    setObjectName(QStringLiteral("service_proof_page"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    // The stage titles and chips are shown as written in both languages.
    const QString title = m_state.stageLabel();
    setAccessibleName(title);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("proof_scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because the scroll area becomes its owner in setWidget. Its layout is
    // set before that call, as QScrollArea requires for the content to show up.
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    auto* centred = new QHBoxLayout(content);
    m_content = centred;
    auto* frame = new QWidget(content);
    // On a wide window the column stops growing at 760 px.
    frame->setMaximumWidth(760);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    centred->addWidget(frame, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Header panel.
    auto* header = case_ui::panel(frame);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 16, 16, 16);
    headerRow->addWidget(new RoundBadge(QStringLiteral("verified"), 44, header), 0, Qt::AlignTop);
    auto* headerText = new QVBoxLayout();
    headerText->addWidget(page_text::label(title, page_text::Role::heading, header, true));
    headerText->addWidget(
        page_text::label(QStringLiteral("Add proof images or documents to complete this step."), page_text::Role::secondary, header, true));
    // A stage without a chip text gets no pill at all, so no empty one takes up room under the
    // heading.
    if (const QString chip = m_state.stageChipText(); !chip.isEmpty()) {
        auto* pill = new IconPill(QStringLiteral("flag"), header);
        pill->setFont(page_text::font(page_text::Role::label));
        pill->setText(chip);
        pill->setObjectName(QStringLiteral("proof_stage_chip"));
        headerText->addWidget(pill, 0, Qt::AlignLeading);
    }
    headerRow->addLayout(headerText, 1);
    column->addWidget(header);

    // Notes panel.
    auto* notesPanel = case_ui::panel(frame);
    auto* notesColumn = new QVBoxLayout(notesPanel);
    notesColumn->setContentsMargins(16, 16, 16, 16);
    auto* notesHeading = new QHBoxLayout();
    notesHeading->addWidget(
        page_text::label(sideBySide("Notes", "ملاحظات") + QStringLiteral(" (optional)"), page_text::Role::strong, notesPanel, true), 1);
    auto* assistant = case_ui::iconButton(QStringLiteral("auto_awesome"), sideBySide("Write Here", "اكتب هنا"),
                                          QStringLiteral("proof_ai"), notesPanel);
    notesHeading->addWidget(assistant);
    notesColumn->addLayout(notesHeading);
    m_notes = new QPlainTextEdit(notesPanel);
    m_notes->setObjectName(QStringLiteral("proof_notes"));
    m_notes->setAccessibleName(sideBySide("Notes", "ملاحظات"));
    m_notes->setPlaceholderText(sideBySide("Description", "الوصف"));
    // The page's input style, its colours taken again when the theme changes.
    const auto style = [notes = m_notes] {
        const AppTheme& now = DesignContext::instance().theme();
        notes->setStyleSheet(QStringLiteral("QPlainTextEdit{border:1px solid %1;border-radius:18px;padding:12px 14px;"
                                            "background:%2;color:%3;}QPlainTextEdit:focus{border:1px solid %4;}")
                                 .arg(now.palette.outlineStrong.name(QColor::HexArgb), now.palette.surfaceCard.name(),
                                      now.scheme.onSurface.name(), now.palette.primary.name()));
    };
    style();
    // The editor is the connection's context, so no theme change reaches the lambda, and the
    // pointer it holds, after the editor is gone.
    connect(&DesignContext::instance(), &DesignContext::changed, m_notes, style);
    // Five lines high, growing to ten as the text needs them.
    editor_form::growWithText(m_notes, 5, 10);
    // The state follows each edit, also those made by setPlainText, so a text written by the
    // assistant panel below reaches the state in the same way as typed text.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_state.setNotes(m_notes->toPlainText()); });
    notesColumn->addWidget(m_notes);
    connect(assistant, &KivoIconButton::tapped, this, [this, notesColumn, notesPanel] {
        // One writing panel at a time: while the notes panel still holds one, further taps do
        // nothing.
        if (notesPanel->findChild<AiWritingPanel*>() != nullptr) {
            return;
        }
        // The panel's two callbacks may run after the editor is gone, so they hold it weakly:
        // reading then gives an empty text and writing does nothing.
        QPointer<QPlainTextEdit> notes(m_notes);
        auto* panel = AiWritingPanel::forText(
            QStringLiteral("Write short, factual notes for the proof of a real-estate service."),
            [notes] { return notes ? notes->toPlainText() : QString(); },
            [notes](const QString& text) {
                if (notes) {
                    notes->setPlainText(text);
                }
            },
            {}, notesPanel);
        notesColumn->addWidget(panel);
    });
    // The setting is read inside the observed function and not once at construction, so the
    // button's visibility goes with chatGPTStatus() each time that function runs.
    reactive::observe(assistant, [assistant] { assistant->setVisible(main::appConfigurationStore().chatGPTStatus()); });
    column->addWidget(notesPanel);

    // Upload Media panel.
    auto* media = case_ui::panel(frame);
    auto* mediaColumn = new QVBoxLayout(media);
    mediaColumn->setContentsMargins(16, 16, 16, 16);
    mediaColumn->setSpacing(10);
    mediaColumn->addWidget(page_text::label(sideBySide("Upload Media", "رفع وسائط"), page_text::Role::strong, media, true));
    auto* box = case_ui::panel(media, 18);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(16, 18, 16, 18);
    boxColumn->setAlignment(Qt::AlignHCenter);
    auto* uploadIcon = case_ui::glyph(QStringLiteral("upload_file"), [] { return design::palette().primaryText; }, 32, box);
    boxColumn->addWidget(uploadIcon, 0, Qt::AlignHCenter);
    auto* uploadTitle = page_text::label(QStringLiteral("Upload files"), page_text::Role::strong, box, true);
    uploadTitle->setAlignment(Qt::AlignHCenter);
    boxColumn->addWidget(uploadTitle);
    auto* uploadHint = page_text::label(QStringLiteral("Choose photos, PDFs, or Word documents."), page_text::Role::secondary, box, true);
    uploadHint->setAlignment(Qt::AlignHCenter);
    boxColumn->addWidget(uploadHint);
    auto* choices = new QHBoxLayout();
    choices->setSpacing(8);
    auto* camera = choiceButton(QStringLiteral("Camera"), QStringLiteral("photo_camera"), QStringLiteral("proof_camera"), box);
    // Camera answers at once, so it is a plain action. Gallery and Documents wait for a dialog;
    // their coroutines are turned into futures so that the buttons have something to wait for.
    camera->setSyncAction([this] { pickCamera(); });
    auto* gallery = choiceButton(QStringLiteral("Gallery"), QStringLiteral("photo_library"), QStringLiteral("proof_gallery"), box);
    gallery->setAction([this] { return access_tasks::toFuture(pickGallery()); });
    auto* documents = choiceButton(QStringLiteral("Documents"), QStringLiteral("description"), QStringLiteral("proof_documents"), box);
    documents->setAction([this] { return access_tasks::toFuture(pickDocuments()); });
    choices->addWidget(camera);
    choices->addWidget(gallery);
    choices->addWidget(documents);
    boxColumn->addLayout(choices);
    mediaColumn->addWidget(box);
    auto* countPill = new IconPill(QStringLiteral("photo_library"), media);
    countPill->setFont(page_text::font(page_text::Role::label));
    // The member keeps the pill under a general type, and redrawSelection casts it back to
    // IconPill. Another kind of widget must not be stored here.
    m_countPill = countPill;
    m_countPill->setObjectName(QStringLiteral("proof_count"));
    mediaColumn->addWidget(m_countPill, 0, Qt::AlignLeading);
    column->addWidget(media);

    // Grid of the selection.
    m_gridPanel = case_ui::panel(frame);
    m_gridPanel->setObjectName(QStringLiteral("proof_grid"));
    m_grid = new QGridLayout(m_gridPanel);
    m_grid->setContentsMargins(16, 16, 16, 16);
    column->addWidget(m_gridPanel);
    column->addStretch(1);

    // Bottom bar.
    auto* bottom = new QWidget(this);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(18, 8, 18, 16);
    m_submit = case_ui::button(sideBySide("Submit", "إرسال"), QStringLiteral("proof_submit"), bottom, true);
    // Fixed colours, not taken from the palette, so the submit button looks the same in each
    // theme.
    m_submit->setFill(QColor(0xFFFF5A1F));
    m_submit->setTextColor(QColor(0xFF1C1F34));
    m_submit->setRequestedHeight(52);
    m_submit->setAction([this] { return access_tasks::toFuture(submit()); });
    bottomRow->addWidget(m_submit);
    outer->addWidget(bottom);

    // App bar, floating over the top of the scrolling content: the stage title, back (closes the page
    // with no result) and Reload (only redraws: the selection and the notes stay; it takes 200 ms).
    GlobalGlassAppBar::Options barOptions;
    barOptions.title = title;
    barOptions.scale = scale();
    barOptions.showBack = true;
    barOptions.canGoBack = true;
    barOptions.onBack = [this] { page_navigation::safePop(this); };
    barOptions.onReload = [this] { QTimer::singleShot(200, this, [this] { redrawSelection(); }); };
    barOptions.guideless = true;
    m_appBar = new GlobalGlassAppBar(barOptions, this);
    m_appBar->setObjectName(QStringLiteral("proof_app_bar"));
    // The bar's height is known only after it has been measured. Each measurement is stored in the
    // state first, because placeAppBar reads it from there to move the content below the bar.
    new MeasureSize(m_appBar, [this](const QSizeF& size) {
        m_state.setAppBarHeight(size.height());
        placeAppBar();
    });

    // Busy cover: the loader, what is happening and Cancel.
    m_busyOverlay = new QWidget(this);
    m_busyOverlay->setObjectName(QStringLiteral("proof_busy"));
    m_busyOverlay->setAutoFillBackground(false);
    auto* busyColumn = new QVBoxLayout(m_busyOverlay);
    busyColumn->setAlignment(Qt::AlignCenter);
    auto* busyPanel = case_ui::panel(m_busyOverlay, 18);
    auto* busyPanelColumn = new QVBoxLayout(busyPanel);
    busyPanelColumn->setContentsMargins(22, 18, 22, 18);
    m_loader = new LoaderWidget(busyPanel);
    busyPanelColumn->addWidget(m_loader, 0, Qt::AlignHCenter);
    m_busyText = page_text::label(QString(), page_text::Role::body, busyPanel, true);
    m_busyText->setAlignment(Qt::AlignHCenter);
    busyPanelColumn->addWidget(m_busyText);
    auto* cancel = case_ui::button(design::context().copy(QStringLiteral("Cancel")), QStringLiteral("proof_cancel"), busyPanel);
    cancel->setSyncAction([this] { cancelUpload(); });
    busyPanelColumn->addWidget(cancel);
    busyColumn->addWidget(busyPanel);
    m_busyOverlay->hide();
    // Registered after the cover, its text and its Cancel button exist, because refreshBusy uses
    // the three without checking them.
    reactive::observe(this, [this] { refreshBusy(); });

    placeAppBar();
    // Also sets the starting state: with no files, the count pill and the grid panel are hidden.
    redrawSelection();
}

ServiceProofPage::~ServiceProofPage() = default;

// The scale follows the window that holds the page, not the page's own part of it. For a page
// without a parent, window() is the page itself and its own size is used.
double ServiceProofPage::scale() const {
    const QWidget* window = this->window();
    return ServiceProofScreenState::scale(window != nullptr && window != this ? window->size() : size());
}

// Needs the bar, the cover and the content layout, so the constructor calls it after making them.
// The bar keeps 16 px free on both sides, with the width held at 0 or more for a very narrow page.
void ServiceProofPage::placeAppBar() {
    const int top = 10;
    m_appBar->setGeometry(16, top, std::max(0, width() - 32), m_appBar->sizeHint().height());
    m_appBar->raise();
    // Raised after the bar, so that the cover ends up on top; the other way round the bar would
    // stay clickable during an upload.
    m_busyOverlay->raise();
    // The content begins below the floating bar: its top of 10, plus the inset for the measured
    // height rounded up, plus 8 in the next line. It can still scroll under the bar.
    const int inset = top + static_cast<int>(std::ceil(ServiceProofScreenState::contentInset(m_state.appBarHeight(), scale())));
    m_content->setContentsMargins(18, inset + 8, 18, 18);
}

void ServiceProofPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_busyOverlay->setGeometry(rect());
    placeAppBar();
    const QWidget* window = this->window();
    const double scale = ServiceProofScreenState::scale(window != nullptr ? window->size() : size());
    // The tiles are rebuilt when the number of columns changes and not on each resize, since each
    // new tile reads its picture from disk again.
    if (ServiceProofScreenState::gridColumns(width(), scale) != m_columns) {
        redrawSelection();
    }
}

// The cover shows for two reasons: the app store is loading, or this page has an upload of its
// own. The text and Cancel belong to the second; for the first there is just the loader.
// m_uploading and m_percent are plain members, so code that changes them calls this itself.
void ServiceProofPage::refreshBusy() {
    const bool busy = main::appStore().isLoading();
    const bool uploading = m_uploading != nullptr;
    m_busyOverlay->setVisible(busy || uploading);
    // The button is found by the object name it got in the constructor, so the two strings have to
    // stay the same.
    m_busyOverlay->findChild<ZeltoLiquidButton*>(QStringLiteral("proof_cancel"))->setVisible(uploading);
    // For three files at 42 percent this reads "Uploading files… (3) 42%", with the first words
    // taken from the copy.
    const QString text = uploading ? design::context().copy(QStringLiteral("Uploading files…")) + QStringLiteral(" (") +
                                         QString::number(m_state.files().size()) + QLatin1Char(')') +
                                         QStringLiteral(" %1%").arg(m_percent)
                                   : QString();
    m_busyText->setText(text);
    m_busyText->setAccessibleName(text);
    m_busyText->setVisible(uploading);
    if (m_busyOverlay->isVisible()) {
        m_busyOverlay->raise();
    }
}

void ServiceProofPage::addFiles(const QStringList& paths) {
    m_state.addUniqueFiles(paths);
    redrawSelection();
}

// The whole grid is rebuilt because tiles remember their index: after removing 1 of 0, 1 and 2,
// the last file has to answer to 1.
void ServiceProofPage::removeFile(int index) {
    m_state.removeAt(index);
    redrawSelection();
}

void ServiceProofPage::redrawSelection() {
    // Taking an item out of the layout neither deletes it nor its widget. The item is deleted
    // here; the tile is hidden at once, so old and new ones do not overlap, and deleted by the
    // event loop, after pending work on it has ended.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QStringList& files = m_state.files();
    // " selected" as written in both languages.
    static_cast<IconPill*>(m_countPill)->setText(QString::number(files.size()) + QStringLiteral(" selected"));
    m_countPill->setVisible(!files.isEmpty());
    m_gridPanel->setVisible(!files.isEmpty());
    const QWidget* window = this->window();
    const double scale = ServiceProofScreenState::scale(window != nullptr ? window->size() : size());
    // Kept for resizeEvent to compare with. It has to be at least 1, as it divides the index
    // below.
    m_columns = ServiceProofScreenState::gridColumns(width(), scale);
    const int spacing = static_cast<int>(10 * scale);
    m_grid->setHorizontalSpacing(spacing);
    m_grid->setVerticalSpacing(spacing);
    for (int i = 0; i < files.size(); ++i) {
        // The removal runs later from the event loop, and the page may be closed in between, so it
        // is checked at the tap and again when the timer fires.
        QPointer<ServiceProofPage> self(this);
        auto* tile = new ProofTile(files.at(i), scale,
                                   [self, i] {
                                       if (self) {
                                           // After the tap has finished with the tile.
                                           QTimer::singleShot(0, self, [self, i] {
                                               if (self) {
                                                   self->removeFile(i);
                                               }
                                           });
                                       }
                                   },
                                   m_gridPanel);
        // Filled row by row: with 3 columns the file at index 4 goes to row 1, column 1.
        m_grid->addWidget(tile, i / m_columns, i % m_columns, Qt::AlignLeading | Qt::AlignTop);
        tile->show();
    }
    m_grid->setColumnStretch(m_columns, 1);
}

QCoro::Task<void> ServiceProofPage::pickDocuments() {
    QPointer<ServiceProofPage> self(this);
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        co_return;
    }
    platform::FilePickOptions options;
    options.title = QStringLiteral("Documents");
    QStringList patterns;
    for (const QString& extension : ServiceProofScreenState::documentExtensions()) {
        // The filter takes the form "Documents (*.pdf *.doc)", here for the extensions pdf and
        // doc: patterns parted by spaces inside the brackets.
        patterns << QStringLiteral("*.") + extension;
    }
    options.nameFilters = {QStringLiteral("Documents") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                           QLatin1Char(')')};
    options.allowMultiple = true;
    auto picking = picker->pickFiles(std::move(options));
    const QStringList paths = co_await std::move(picking);
    // The page may be closed while the dialog is open. After the wait, `this` is used only through
    // the guarded pointer, and the chosen files are dropped if the page is gone.
    if (self) {
        self->addFiles(paths);
    }
}

QCoro::Task<void> ServiceProofPage::pickGallery() {
    QPointer<ServiceProofPage> self(this);
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        co_return;
    }
    auto picking = picker->pickImages(true);
    const QStringList paths = co_await std::move(picking);
    // As in pickDocuments, the page may have gone during the wait, and then the pictures are
    // dropped.
    if (self) {
        self->addFiles(paths);
    }
}

void ServiceProofPage::pickCamera() {
    // This computer offers no camera capture: the selection stays as it is.
    common::showAppToast(design::context().copy(QStringLiteral("Camera is not available on this device.")), AppToastType::info);
}

void ServiceProofPage::cancelUpload() {
    // Nothing of this page is being sent, for instance when the upload ended just before the tap.
    if (!m_uploading) {
        return;
    }
    // Taken first: cancelling ends the upload's wait, which must find the page idle already.
    const std::shared_ptr<CancelHandle> handle = std::exchange(m_uploading, {});
    handle->cancel();
    // Cleared before refreshBusy, which would otherwise keep the cover up. submit leaves without
    // touching the store once it sees the cancelled handle, so this is the place that ends the
    // loading state.
    main::appStore().setLoading(false);
    refreshBusy();
    common::showAppToast(design::context().copy(QStringLiteral("Upload cancelled.")), AppToastType::info);
}

// Runs one upload from check to finish: validate, mark the page and the store busy, build the
// request, send it, undo the busy state, then report. Each way out after setLoading(true) must
// have the loading state cleared, either here or, on a cancel, by cancelUpload.
QCoro::Task<void> ServiceProofPage::submit() {
    QPointer<ServiceProofPage> self(this);
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    m_state.setNotes(m_notes->toPlainText());
    AppStore& store = main::appStore();
    // Busy covers both the store's loading and an upload of this page, so a second submit does not
    // start alongside the first. The check comes before the busy state is set; otherwise it would
    // see its own mark.
    const ServiceProofScreenState::Check check = m_state.checkSubmit(store.isLoading() || m_uploading != nullptr);
    if (check.silentStop) {
        co_return;
    }
    if (check.message) {
        common::showAppToast(design::context().copy(*check.message), AppToastType::error);
        co_return;
    }
    store.setLoading(true);
    // One handle is shared by the page, the request and this coroutine. It stops the transfer, and
    // its identity tells which upload a late callback belongs to.
    const std::shared_ptr<CancelHandle> cancelled = CancelHandle::create();
    m_uploading = cancelled;
    m_percent = 0;
    // Called after m_uploading is set, so the cover gets its text and Cancel; setting the store's
    // loading alone would show just the loader.
    refreshBusy();

    MultipartRequest request = network_utils::getMultiPartRequest(QStringLiteral("save-service-proof"));
    request.setFields(m_state.requestFields(store.userId()));
    // A copy of the list, so the parts that are sent stay those of this moment.
    const QStringList files = m_state.files();
    try {
        for (int i = 0; i < files.size(); ++i) {
            request.files.push_back(MultipartFile::fromPath(ServiceProofScreenState::partName(i), files.at(i)));
        }
    } catch (const std::exception& error) {
        // Making a part from a file can throw. Nothing has been sent yet, so the busy state is
        // taken back before the error is shown, and the selection stays for another try.
        m_uploading.reset();
        store.setLoading(false);
        refreshBusy();
        common::showAppToast(QString::fromUtf8(error.what()), AppToastType::error);
        co_return;
    }
    request.addHeaders(network_utils::buildHeaderTokens());
    request.cancel = cancelled;
    request.progress = [self, cancelled](qint64 sent, qint64 total) {
        // Progress may still arrive after the page has closed, after a cancel or during a later
        // upload; comparing the handle drops it. A total of 0 or below means the size is not known
        // and would break the division.
        if (!self || self->m_uploading != cancelled || total <= 0) {
            return;
        }
        // Multiplied first, in 64 bits, so the integer division keeps the percent: 3 of 8 MB gives
        // 300 / 8 = 37. The cover is redrawn only when the whole number changes, not for each
        // chunk.
        const int percent = static_cast<int>(sent * 100 / total);
        if (percent != self->m_percent) {
            self->m_percent = percent;
            self->refreshBusy();
        }
    };

    // Both results live in shared pointers, so the callbacks own what they write to and do not
    // depend on this coroutine's frame still being there.
    auto outcome = std::make_shared<std::optional<QString>>();  // the error text, when it failed
    auto succeeded = std::make_shared<bool>(false);
    auto sending = network_utils::sendMultiPartRequest(
        std::move(request), [outcome](const QString& error) { *outcome = error; },
        [succeeded](const QString& /*body*/) { *succeeded = true; });
    try {
        co_await std::move(sending);
    } catch (const std::exception& error) {
        *outcome = QString::fromUtf8(error.what());
    }
    // Checked before anything else: cancelUpload has already reset the page and the store, and a
    // new upload may have begun since. Going on would clear the busy state of that new one or
    // report an error for a cancel.
    if (cancelled->isCancelled()) {
        co_return;
    }
    // Done before the page is checked, because the store outlives the page: closing the page
    // during an upload would otherwise leave the app loading.
    store.setLoading(false);
    if (!self) {
        co_return;
    }
    m_uploading.reset();
    refreshBusy();
    if (!*succeeded) {
        // Without an error text, when neither the error callback nor an exception supplied one,
        // the general message is shown. The files and notes stay, so the user can submit again.
        common::showAppToast(outcome->value_or(design::context().copy(QStringLiteral("Something went wrong"))), AppToastType::error);
        co_return;
    }
    // The completion is optional and is waited for before the page closes, so whatever it does is
    // done by the time `finished` is sent.
    if (m_onUploaded) {
        auto completing = m_onUploaded();
        co_await std::move(completing);
    }
    // The page may have been closed during that wait, so it is checked once more. The signal comes
    // last, as open() answers it by taking the page off the stack.
    if (self) {
        Q_EMIT self->finished(true);
    }
}
