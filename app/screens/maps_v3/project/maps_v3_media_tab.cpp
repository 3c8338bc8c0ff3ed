// The project page's Media tab and brochure bar.
#include "screens/maps_v3/project/maps_v3_media_tab.h"

#include "kivo/content/zoom_pan_view.h"
#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/map/maps_v3_public_image.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/launchers.h"
#include "platform/platform_services.h"
#include "platform/share_service.h"
#include "services/maps_v3/maps_v3_document_downloads.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "services/maps_v3/maps_v3_units.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <boost/json.hpp>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Builds the Media tab with its photo grid, document cards and photo viewer, and the bar with the
// brochure and tray buttons. Both get their documents through documentsOf, which lays the media
// answer over the project record. The tab reads its media once, in its constructor; later it
// rebuilds photo tiles on a resize and switches its download buttons. The bar instead keeps the
// load state and answer and works out its whole look again in redraw whenever the media, the tray,
// a download or the theme changes. Given the same downloads object, a download started in one also
// disables the download buttons of the other.
QString mediaCopy(const char* english) {
    return design::context().copy(QString::fromUtf8(english));
}

// The broken-image view a photo shows when it cannot be had.
QWidget* brokenImage(QWidget* parent) {
    // An icon button used purely as a picture: it has no action, so interaction is turned off.
    auto* icon = new KivoIconButton(QStringLiteral("broken_image"), mediaCopy("Photos"), 40, 28, parent);
    icon->setInteractive(false);
    return icon;
}

// A photo tile: the photo covering it; a tap opens it.
class PhotoTile final : public QWidget {
public:
    PhotoTile(const QString& address, const QString& name, QSize size, std::function<void()> open, QWidget* parent)
        : QWidget(parent), m_open(std::move(open)) {
        // The size is fixed for the tile's life, so a new grid width means new tiles, which
        // layOutPhotos builds.
        setFixedSize(size);
        QPainterPath corners;
        corners.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 12, 12);
        // The mask clips the child image to the rounded corners and also keeps clicks in the
        // cut-off corners from reaching the tile.
        setMask(QRegion(corners.toFillPolygon().toPolygon()));
        setCursor(Qt::PointingHandCursor);
        // Strong focus lets Tab reach the tile, which keyPressEvent needs to open a photo without
        // a mouse.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(name);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Decoding is sized in device pixels and rounded up: a 213 px tile at a ratio of 1.5 asks
        // for 320, not 319, so the image is not stretched to cover it.
        const int decodeWidth = static_cast<int>(std::ceil(size.width() * devicePixelRatioF()));
        layout->addWidget(new MapsV3PublicImage(address, ImageFit::cover, brokenImage(nullptr), decodeWidth, this));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release has to land inside the tile, so a press that is dragged off before letting
        // go opens nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open) {
            m_open();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_open) {
            m_open();
            return;
        }
        // Other keys go to the base class, so Tab, Escape and the like keep their usual effect.
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_open;
};

}  // namespace

// The overlay is by top-level key and not a deep merge: a record {a: 1, b: {x: 1}} with an answer
// {b: {y: 2}} gives {a: 1, b: {y: 2}}. A null media leaves the record as it is, and a missing
// projectRaw hook counts as an empty record.
std::vector<MapsV3Document> maps_v3_media::documentsOf(const Hooks& hooks, const boost::json::object* media) {
    boost::json::object json = hooks.projectRaw ? hooks.projectRaw() : boost::json::object();
    if (media != nullptr) {
        for (const auto& entry : *media) {
            // A key whose value is null in the answer replaces the record's value too.
            json[entry.key()] = entry.value();
        }
    }
    return maps_v3_documents::mapsV3Documents(json, hooks.projectName ? hooks.projectName() : QString());
}

// ---- Media tab -----------------------------------------------------------------------------------------

MapsV3MediaTab::MapsV3MediaTab(const boost::json::object& media, maps_v3_media::Hooks hooks,
                               const std::function<QWidget*(const QString&)>& unavailable, QWidget* parent)
    : QWidget(parent), m_hooks(std::move(hooks)), m_photos(maps_v3_documents::photoLinks(media)) {
    setObjectName(QStringLiteral("maps_v3_media_tab"));
    // The photos were taken from the answer alone, while documents may also come from the project
    // record, so the tab can have documents without photos. The hooks are read from the member
    // because the parameter has already been moved from.
    const std::vector<MapsV3Document> documents = maps_v3_media::documentsOf(m_hooks, &media);
    auto* column = new QVBoxLayout(this);
    // Leaving here keeps m_gridLayout null and m_downloadButtons empty. A later resize still calls
    // layOutPhotos, which returns at once on the null layout.
    if (m_photos.isEmpty() && documents.empty()) {
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(unavailable ? unavailable(mediaCopy(kNoMedia))
                                      : page_text::label(mediaCopy(kNoMedia), page_text::Role::secondary, this, true));
        return;
    }
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    if (!m_photos.isEmpty()) {
        column->addWidget(page_text::label(mediaCopy("Photos"), page_text::Role::heading, this));
        column->addSpacing(12);
        m_grid = new QWidget(this);
        m_grid->setObjectName(QStringLiteral("maps_v3_media_photos"));
        // A non-null m_gridLayout is what tells layOutPhotos that there are photos to place. The
        // tiles themselves are added at the end of the constructor.
        m_gridLayout = new QGridLayout(m_grid);
        m_gridLayout->setContentsMargins(0, 0, 0, 0);
        m_gridLayout->setSpacing(10);
        // The leading alignment keeps the grid at its own width; stretched over the column, it
        // would spread the fixed-size tiles apart.
        column->addWidget(m_grid, 0, Qt::AlignLeading);
        column->addSpacing(24);
    }
    if (!documents.empty()) {
        column->addWidget(page_text::label(mediaCopy("Documents & floor plans"), page_text::Role::heading, this));
        column->addSpacing(8);
        for (const MapsV3Document& document : documents) {
            auto* card = new SectionCard(QString(), QString(), this);
            card->setPadding(QMargins(16, 16, 16, 16));
            card->setSpacing(4);
            card->addWidget(page_text::label(maps_v3_documents::shownName(document), page_text::Role::strong, card, true));
            // mediaCopy takes a C string, so the label goes through a temporary UTF-8 array, which
            // lives until the whole statement has finished.
            card->addWidget(page_text::label(mediaCopy(maps_v3_documents::kindLabel(document.kind).toUtf8().constData()),
                                             page_text::Role::caption, card));
            auto* buttons = new QWidget(card);
            auto* row = new QHBoxLayout(buttons);
            row->setContentsMargins(0, 6, 0, 0);
            row->setSpacing(8);
            ZeltoLiquidButton* download = page_buttons::secondary(mediaCopy("Download"), QStringLiteral("maps_v3_document_download"), buttons);
            download->setIcon(QStringLiteral("download"));
            download->setOutlineLook(true);
            download->setAccessibleName(mediaCopy("Download") + QStringLiteral(": ") + maps_v3_documents::shownName(document));
            // The document is captured by value, because the vector it comes from ends with the
            // constructor while the button lives on.
            download->setSyncAction([this, document] {
                if (m_hooks.downloads != nullptr) {
                    // The task is not awaited. The tab learns of the start and end of a download
                    // through the changed signal, which runs redrawButtons.
                    [[maybe_unused]] QCoro::Task<void> running = m_hooks.downloads->download(document);
                }
            });
            // Kept so that redrawButtons can switch the download buttons of all cards together.
            m_downloadButtons.append(download);
            row->addWidget(download);
            // Download is the outlined button; View and Share are text buttons beside it.
            auto* view = new KivoTextButton(mediaCopy("View"), buttons);
            view->setObjectName(QStringLiteral("maps_v3_document_view"));
            view->setIcon(QStringLiteral("open_in_new"));
            view->setAccessibleName(mediaCopy("View") + QStringLiteral(": ") + maps_v3_documents::shownName(document));
            // The guarded pointer turns null if the tab is destroyed, so the handler can check it
            // after the launch call returns and before it touches the hooks.
            QPointer<MapsV3MediaTab> self(this);
            connect(view, &TapControl::tapped, view, [self, uri = document.uri] {
                bool opened = false;
                try {
                    // A thrown std::exception and a plain false are treated alike: both lead to
                    // the one message below.
                    opened = common::commonLaunchUrl(uri);
                } catch (const std::exception&) {
                    opened = false;
                }
                if (!opened && self && self->m_hooks.message) {
                    self->m_hooks.message(mediaCopy("Unable to open this file."));
                }
            });
            row->addWidget(view);
            auto* share = new KivoTextButton(mediaCopy("Share"), buttons);
            share->setObjectName(QStringLiteral("maps_v3_document_share"));
            share->setIcon(QStringLiteral("share"));
            share->setAccessibleName(mediaCopy("Share") + QStringLiteral(": ") + maps_v3_documents::shownName(document));
            // The lambda holds its own copies of the address and name and needs nothing from the
            // tab.
            connect(share, &TapControl::tapped, share, [uri = document.uri, name = document.name] {
                // The service is looked up at each tap; if the lookup gives null, the tap does
                // nothing.
                if (platform::ShareService* service = platform_services::get<platform::ShareService>()) {
                    service->shareText(uri, name);
                }
            });
            row->addWidget(share);
            row->addStretch(1);
            card->addWidget(buttons);
            column->addWidget(card);
            column->addSpacing(10);
        }
    }
    // Takes up the spare height, so the sections stay together at the top of a tall page.
    column->addStretch(1);
    if (m_hooks.downloads != nullptr) {
        connect(m_hooks.downloads, &MapsV3DocumentDownloads::changed, this, &MapsV3MediaTab::redrawButtons);
    }
    // Called by hand because a download may already be running when the tab is built, and its
    // start would not be signalled again.
    redrawButtons();
    layOutPhotos();
}

// While a download runs, the buttons of all cards are disabled, not just the one that was pressed.
// With no downloads object the state counts as idle.
void MapsV3MediaTab::redrawButtons() {
    const bool busy = m_hooks.downloads != nullptr && m_hooks.downloads->busy();
    for (ZeltoLiquidButton* button : m_downloadButtons) {
        button->setButtonEnabled(!busy);
    }
}

void MapsV3MediaTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutPhotos();
}

// Lays the photos out for the width of the window, not of the tab, and is called after each
// resize. Tiles are built again only when the column count or the whole-pixel tile width changes,
// so most small steps of a window drag cost no new images.
void MapsV3MediaTab::layOutPhotos() {
    if (m_gridLayout == nullptr) {
        return;
    }
    const maps_v3_documents::PhotoGrid grid = maps_v3_documents::photoGrid(window()->width());
    // Rounded down before the comparison: widths of 213.2 and 213.9 both count as 213 and keep the
    // present tiles.
    const int tileWidth = static_cast<int>(std::floor(grid.tileWidth));
    if (grid.columns == m_columns && tileWidth == m_tileWidth) {
        return;
    }
    // The count is also the divisor in the loop below, so photoGrid has to give at least one
    // column.
    m_columns = grid.columns;
    m_tileWidth = tileWidth;
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here,
    // the widget first while the item can still name it.
    while (QLayoutItem* item = m_gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QSize size(tileWidth, static_cast<int>(std::floor(grid.tileHeight)));
    for (qsizetype i = 0; i < m_photos.size(); ++i) {
        const QString address = m_photos[i];
        const QString name = mediaCopy("Photos") + QLatin1Char(' ') + QString::number(i + 1);
        auto* tile = new PhotoTile(address, name, size, [this, address] { openPhoto(address); }, m_grid);
        // Fills row by row: with 3 columns, the photo at index 4 goes to row 1, column 1, and is
        // named with the number 5.
        m_gridLayout->addWidget(tile, static_cast<int>(i / m_columns), static_cast<int>(i % m_columns));
    }
}

void MapsV3MediaTab::openPhoto(const QString& address) {
    // Created without a parent and handed to the dialog further down.
    auto* content = new QWidget;
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // Leaves 80 px of the window free within limits of 280 and 1000: a window of 800 gives 720,
    // one of 1400 gives 1000, and one of 300 gives 280.
    const int width = std::max(280, std::min(window()->width() - 80, 1000));
    const int decodeWidth = static_cast<int>(std::ceil(width * devicePixelRatioF()));
    auto* photo = new MapsV3PublicImage(address, ImageFit::contain, brokenImage(nullptr), decodeWidth);
    // The photo fitted inside, zoomed with the wheel, a double click or the keys and moved by dragging.
    auto* view = new ZoomPanView(photo, content);
    view->setObjectName(QStringLiteral("maps_v3_photo_view"));
    view->setAccessibleName(mediaCopy("Photos"));
    // Keeps a 3:2 frame whatever the photo's own shape, for example 720 by 480.
    view->setMinimumSize(width, width * 2 / 3);
    layout->addWidget(view, 0, 0);
    ZeltoLiquidDialog::Options options;
    options.maxWidth = width;
    options.minWidth = std::min(width, 280);
    auto* dialog = new ZeltoLiquidDialog(content, options, window());
    // No pointer to the dialog is kept, so it has to delete itself once it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAccessibleName(mediaCopy("Photos"));
    // 8 px from the top and end edges, tonal round buttons (an opaque fill of the secondary container,
    // readable on any photo): zoom out, zoom in and close.
    auto* controls = new QWidget(content);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);
    const auto tonal = [controls](const char* icon, const char* tooltip, const char* name) {
        auto* button = new KivoIconButton(QString::fromLatin1(icon), mediaCopy(tooltip), 44, 22, controls);
        button->setTonal(true);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    KivoIconButton* zoomOut = tonal("zoom_out", "Zoom out", "maps_v3_photo_zoom_out");
    KivoIconButton* zoomIn = tonal("zoom_in", "Zoom in", "maps_v3_photo_zoom_in");
    KivoIconButton* close = tonal("close", "Close", "maps_v3_photo_close");
    for (KivoIconButton* button : {zoomOut, zoomIn, close}) {
        row->addWidget(button);
    }
    // The factors 0.8 and 1.25 are reciprocal, so one step in and one step out return to the same
    // scale unless a limit was met between them.
    connect(zoomOut, &TapControl::tapped, view, [view] { view->zoomBy(0.8); });
    connect(zoomIn, &TapControl::tapped, view, [view] { view->zoomBy(1.25); });
    connect(close, &TapControl::tapped, dialog, &QDialog::close);
    // Switches off the button that has nothing left to do at either end of the zoom range. The
    // margin of 1e-9 lets a scale that reached a limit through repeated multiplication, and is off
    // by rounding, still count as being there.
    const auto follow = [zoomOut, zoomIn](double scale) {
        const bool out = scale > ZoomPan::kMinScale + 1e-9;
        const bool in = scale < ZoomPan::kMaxScale - 1e-9;
        zoomOut->setEnabled(out);
        zoomOut->setInteractive(out);
        zoomIn->setEnabled(in);
        zoomIn->setInteractive(in);
    };
    // The controls widget is the connection's context, so the connection ends together with the
    // buttons the lambda points to.
    connect(view, &ZoomPanView::zoomChanged, controls, follow);
    // The signal reports later changes, so the starting scale is applied by hand.
    follow(view->view().scale);
    // The same grid cell as the view: the controls lie over the photo instead of taking space
    // beside it, and raise puts them on top for painting and clicks.
    layout->addWidget(controls, 0, 0, Qt::AlignTop | Qt::AlignTrailing);
    controls->raise();
    dialog->open();
    // open returns without waiting for the dialog to close, so focus can be set here; with it, the
    // view's keys work without a click first.
    view->setFocus(Qt::OtherFocusReason);
}

// ---- Brochure bar --------------------------------------------------------------------------------------

MapsV3BrochureBar::MapsV3BrochureBar(Hooks hooks, QWidget* parent) : QWidget(parent), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("maps_v3_brochure_bar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    column->setSpacing(8);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("maps_v3_brochure_progress"));
    m_progress->setAccessibleName(mediaCopy("Downloading…"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    column->addWidget(m_progress);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // This label lasts until the redraw at the end of the constructor, which sets the one that
    // fits the real state.
    m_download = page_buttons::primary(mediaCopy("Loading brochure…"), QString::fromLatin1(kDownloadName), this);
    m_download->setSyncAction([this] { pressDownload(); });
    row->addWidget(m_download, 1);
    m_tray = new KivoIconButton(QStringLiteral("playlist_add"), QString(), 44, 22, this);
    m_tray->setObjectName(QString::fromLatin1(kTrayButtonName));
    m_tray->setTonal(true);
    // The project record is read at the moment of the tap, so a record that arrived after the bar
    // was built is the one used. The handler leaves the button's look alone: redraw sets it when
    // the store signals a change.
    connect(m_tray, &TapControl::tapped, this, [this] {
        if (m_hooks.selection == nullptr) {
            return;
        }
        const boost::json::object project = m_hooks.media.projectRaw ? m_hooks.media.projectRaw() : boost::json::object();
        const QString message = maps_v3_units::toggleProject(*m_hooks.selection, m_hooks.projectId, project);
        if (m_hooks.media.message) {
            // The message hook expects text that is already translated, so the copy is looked up
            // here.
            m_hooks.media.message(design::context().copy(message));
        }
    });
    row->addWidget(m_tray);
    column->addLayout(row);
    if (m_hooks.selection != nullptr) {
        connect(m_hooks.selection, &MapsV3SelectionStore::changed, this, &MapsV3BrochureBar::redraw);
    }
    if (m_hooks.media.downloads != nullptr) {
        connect(m_hooks.media.downloads, &MapsV3DocumentDownloads::changed, this, &MapsV3BrochureBar::redraw);
    }
    // A theme switch gives the progress bar the new theme's colours.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &MapsV3BrochureBar::redraw);
    // Has to come last, since redraw uses the progress bar and both buttons without checking them
    // for null.
    redraw();
}

// Asks for 1120 px of width and leaves the height to the layout, which grows when the progress bar
// is visible.
QSize MapsV3BrochureBar::sizeHint() const {
    return {1120, QWidget::sizeHint().height()};
}

// Replaces state and answer together. Passing no answer drops the earlier one, after which the
// documents come from the project record alone.
void MapsV3BrochureBar::setMedia(MediaLoad load, std::optional<boost::json::object> answer) {
    m_load = load;
    m_media = std::move(answer);
    redraw();
}

// Derives everything shown from the present state and keeps nothing between calls, so any signal
// may trigger it, in any order.
void MapsV3BrochureBar::redraw() {
    const MapsV3DocumentDownloads* downloads = m_hooks.media.downloads;
    const bool busy = downloads != nullptr && downloads->busy();
    const KivoPalette& palette = design::palette();
    // The colours are written into the style text, so it has to be built again after a theme
    // switch. The background keeps its alpha through HexArgb; the plain name of the chunk colour
    // has none.
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                             "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                                  .arg(palette.surfaceMuted.name(QColor::HexArgb), palette.primary.name()));
    m_progress->setVisible(busy);
    if (busy) {
        const std::optional<double>& progress = downloads->progress();
        // A known progress from 0 to 1 is shown in thousandths, so 0.4567 becomes 457. Without one
        // the range is 0 to 0, which Qt draws as a moving busy bar.
        m_progress->setRange(0, progress ? 1000 : 0);
        m_progress->setValue(progress ? static_cast<int>(std::lround(*progress * 1000)) : 0);
    }
    const std::vector<MapsV3Document> documents = maps_v3_media::documentsOf(m_hooks.media, m_media ? &*m_media : nullptr);
    const bool hasBrochure = std::any_of(documents.begin(), documents.end(),
                                         [](const MapsV3Document& document) { return document.isBrochure(); });
    // The order decides: a running download comes first, then a brochure that is already known. A
    // brochure in the project record is therefore offered even while the media load is running or
    // has failed, and Retry appears only without one.
    const char* label = busy ? "Downloading…"
                        : hasBrochure ? "Download brochure"
                        : m_load == MediaLoad::failed ? "Retry brochure"
                        : m_load == MediaLoad::finished ? "Brochure unavailable"
                                                        : "Loading brochure…";
    m_download->setLabel(mediaCopy(label));
    m_download->setIcon(busy ? QStringLiteral("hourglass_empty") : QStringLiteral("download"));
    m_download->setAccessibleName(mediaCopy(label));
    // Enabled just where pressDownload has something to do: a brochure to fetch or a failed load
    // to repeat. A finished load without a brochure leaves the button disabled.
    m_download->setButtonEnabled(!busy && (hasBrochure || m_load == MediaLoad::failed));

    // Without a store the project counts as not in the tray, and the tip reads "Add to brochure
    // tray (0/10)".
    const bool inTray = m_hooks.selection != nullptr && m_hooks.selection->inBrochure(m_hooks.projectId);
    const int count = m_hooks.selection != nullptr ? m_hooks.selection->brochureCount() : 0;
    const QString tip = (inTray ? mediaCopy("Remove from brochure tray") : mediaCopy("Add to brochure tray")) + QStringLiteral(" (") +
                        QString::number(count) + QStringLiteral("/10)");
    m_tray->setIcon(inTray ? QStringLiteral("playlist_add_check") : QStringLiteral("playlist_add"));
    m_tray->setToolTip(tip);
    m_tray->setAccessibleName(tip);
}

// Makes the same choice as redraw, but from documents gathered anew at the press, so it does not
// rely on the label still being current.
void MapsV3BrochureBar::pressDownload() {
    const MapsV3DocumentDownloads* downloads = m_hooks.media.downloads;
    if (downloads != nullptr && downloads->busy()) {
        return;
    }
    const std::vector<MapsV3Document> documents = maps_v3_media::documentsOf(m_hooks.media, m_media ? &*m_media : nullptr);
    // If several documents are brochures, the first in list order is taken.
    const auto brochure = std::find_if(documents.begin(), documents.end(),
                                       [](const MapsV3Document& document) { return document.isBrochure(); });
    if (brochure != documents.end()) {
        if (m_hooks.media.downloads != nullptr) {
            [[maybe_unused]] QCoro::Task<void> running = m_hooks.media.downloads->download(*brochure);
        }
    } else if (m_load == MediaLoad::failed && m_hooks.retryMedia) {
        // Reached only when no brochure is known and the load failed. The outcome comes back to
        // the bar through setMedia.
        m_hooks.retryMedia();
    }
}
