// The project page's Media tab and its brochure bar. The tab shows the photos in a grid whose tiles
// follow the window's width (each photo decoded at its tile's width; a tap opens it in a viewer) and one
// card per document with Download (through the page's one download at a time), View (the browser) and
// Share (the address). The bar under the page offers the first brochure on every tab, shows the running
// download's progress and holds the project's brochure tray button.
#pragma once

#include "services/maps_v3/maps_v3_documents.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class KivoIconButton;
class MapsV3DocumentDownloads;
class MapsV3SelectionStore;
class QGridLayout;
class QProgressBar;
class ZeltoLiquidButton;

namespace maps_v3_media {

struct Hooks {
    MapsV3DocumentDownloads* downloads = nullptr;
    std::function<boost::json::object()> projectRaw;  // the raw record of the page's project now
    std::function<QString()> projectName;
    std::function<void(const QString&)> message;       // a text (already translated) in the page's strip
};

// The documents of the page's project, with the media answer's keys over its record when there is one.
[[nodiscard]] std::vector<MapsV3Document> documentsOf(const Hooks& hooks, const boost::json::object* media);

}  // namespace maps_v3_media

class MapsV3MediaTab final : public QWidget {
    Q_OBJECT
public:
    static constexpr char kNoMedia[] = "No official media is available.";

    // `unavailable` builds the page's unavailable panel for a message (no Retry).
    MapsV3MediaTab(const boost::json::object& media, maps_v3_media::Hooks hooks,
                   const std::function<QWidget*(const QString&)>& unavailable, QWidget* parent = nullptr);

    [[nodiscard]] const QStringList& photos() const { return m_photos; }
    [[nodiscard]] int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutPhotos();
    void openPhoto(const QString& address);
    void redrawButtons();

    maps_v3_media::Hooks m_hooks;
    QStringList m_photos;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    int m_columns = 0;
    int m_tileWidth = 0;
    QList<ZeltoLiquidButton*> m_downloadButtons;
};

class MapsV3BrochureBar final : public QWidget {
    Q_OBJECT
public:
    enum class MediaLoad { running, failed, finished };
    static constexpr char kTrayButtonName[] = "maps-v3-toggle-brochure-tray";
    static constexpr char kDownloadName[] = "maps-v3-download-brochure";

    struct Hooks {
        maps_v3_media::Hooks media;
        MapsV3SelectionStore* selection = nullptr;
        QString projectId;
        std::function<void()> retryMedia;  // the page's "media" load again
    };

    explicit MapsV3BrochureBar(Hooks hooks, QWidget* parent = nullptr);

    // The page's "media" load: its state and, once it answered, the answer.
    void setMedia(MediaLoad load, std::optional<boost::json::object> answer);
    // The page's project record changed (the overview arrived).
    void projectChanged() { redraw(); }

    // As wide as the page allows: the button takes the free width.
    [[nodiscard]] QSize sizeHint() const override;

    [[nodiscard]] ZeltoLiquidButton* downloadButton() const { return m_download; }
    [[nodiscard]] KivoIconButton* trayButton() const { return m_tray; }

private:
    void redraw();
    void pressDownload();

    Hooks m_hooks;
    MediaLoad m_load = MediaLoad::running;
    std::optional<boost::json::object> m_media;
    QProgressBar* m_progress = nullptr;
    ZeltoLiquidButton* m_download = nullptr;
    KivoIconButton* m_tray = nullptr;
};
