// The chrome's kept pictures: several full-height panels at a device pixel ratio of 2 keep theirs whatever
// else fills Qt's shared pixmap cache; a change inside a panel, or hiding it, drops its picture only, and
// the panel that changed is painted once (its new picture), not also to find out and to mark it.
#include "ui/glass/liquid_surface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmapCache>
#include <QTest>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace {

// Counts the paint events its widget gets.
class PanelPaints final : public QObject {
public:
    explicit PanelPaints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

constexpr int kPanels = 4;
constexpr QSize kWindow(1600, 900);

// A window of four full-height panels over a content area, each panel a coloured box with a label.
struct Chrome {
    Chrome() {
        window.resize(kWindow);
        auto* content = new QWidget(&window);
        content->setGeometry(QRect(QPoint(), kWindow));
        content->setAutoFillBackground(true);
        for (int i = 0; i < kPanels; ++i) {
            auto* panel = new QWidget(&window);
            panel->setGeometry(20 + i * 390, 0, 360, kWindow.height());
            panel->setAutoFillBackground(true);
            setColor(panel, QColor(40 * i, 90, 160));
            auto* layout = new QVBoxLayout(panel);
            labels[i] = new QLabel(QStringLiteral("Panel %1").arg(i), panel);
            layout->addWidget(labels[i]);
            caches[i] = new KivoContentCache(panel);
            panels[i] = panel;
            paints[i] = std::make_unique<PanelPaints>(panel);
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }
    static void setColor(QWidget* widget, const QColor& color) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
    }
    // One frame of the window at a device pixel ratio of 2, the panels' paints counted from zero.
    QImage frame() {
        for (auto& counted : paints) {
            counted->count = 0;
        }
        QPixmap picture(kWindow * 2);
        picture.setDevicePixelRatio(2);
        window.render(&picture);
        return picture.toImage();
    }
    int paintsOf(int i) const { return paints[i]->count; }

    QWidget window;
    std::array<QWidget*, kPanels> panels{};
    std::array<QLabel*, kPanels> labels{};
    std::array<KivoContentCache*, kPanels> caches{};
    std::array<std::unique_ptr<PanelPaints>, kPanels> paints;
};

// Other code's pictures into Qt's shared pixmap cache between two frames: half its limit.
void fillSharedCache() {
    const int side = 512;
    for (qint64 filled = 0; filled < qint64(QPixmapCache::cacheLimit()) * 1024 / 2; filled += side * side * 4) {
        QPixmap other(side, side);
        other.fill(Qt::gray);
        (void)QPixmapCache::insert(other);
    }
}

}  // namespace

TEST(KivoContentCache, FullHeightPanelsAtDoubleDensityKeepTheirPicturesWhateverFillsQtsCache) {
    Chrome chrome;
    (void)chrome.frame();
    (void)chrome.frame();
    ASSERT_GT(KivoContentCache::keptBytes(), qint64(QPixmapCache::cacheLimit()) * 1024)
        << "the panels' pictures together are more than Qt's shared cache holds";
    for (int frame = 0; frame < 3; ++frame) {
        fillSharedCache();
        (void)chrome.frame();
        for (int i = 0; i < kPanels; ++i) {
            EXPECT_EQ(chrome.paintsOf(i), 0) << "panel " << i << " in frame " << frame << " is laid from its picture";
            EXPECT_TRUE(chrome.caches[i]->holdsPicture());
        }
    }
    EXPECT_LE(KivoContentCache::keptBytes(), KivoContentCache::kMaxBytes);
    // Keeping asks for nothing more: left alone, no panel paints again.
    (void)chrome.frame();
    QTest::qWait(50);
    for (int i = 0; i < kPanels; ++i) {
        EXPECT_EQ(chrome.paintsOf(i), 0) << "panel " << i << " left alone";
    }
}

TEST(KivoContentCache, AChangeInsideAPanelOrHidingItDropsThatPanelsPictureOnly) {
    Chrome chrome;
    (void)chrome.frame();
    (void)chrome.frame();
    // The second panel's colour changes: drawn again, once, and the frame shows the new colour.
    Chrome::setColor(chrome.panels[1], Qt::red);
    const QImage changed = chrome.frame();
    EXPECT_EQ(chrome.paintsOf(1), 1);
    EXPECT_EQ(chrome.paintsOf(0) + chrome.paintsOf(2) + chrome.paintsOf(3), 0);
    const QPoint inside = (chrome.panels[1]->geometry().bottomRight() - QPoint(8, 8)) * 2;
    EXPECT_EQ(changed.pixelColor(inside), QColor(Qt::red));
    (void)chrome.frame();
    EXPECT_EQ(chrome.paintsOf(1), 0) << "kept again";

    // A label's text inside the third panel: the panel and the label painted once each, the text shown.
    PanelPaints labelPaints(chrome.labels[2]);
    chrome.labels[2]->setText(QStringLiteral("Changed"));
    const QImage relabelled = chrome.frame();
    EXPECT_EQ(chrome.paintsOf(2), 1);
    EXPECT_EQ(labelPaints.count, 1);
    const QColor panelColor(80, 90, 160);
    EXPECT_EQ(relabelled.pixelColor((chrome.panels[2]->geometry().bottomRight() - QPoint(8, 8)) * 2), panelColor);
    const QRect at(chrome.labels[2]->mapTo(&chrome.window, QPoint()) * 2, chrome.labels[2]->size() * 2);
    const QImage text = relabelled.copy(at);
    EXPECT_NE(text, changed.copy(at)) << "the frame shows the new text";
    bool inked = false;
    for (int y = 0; y < text.height() && !inked; ++y) {
        for (int x = 0; x < text.width() && !inked; ++x) {
            inked = text.pixelColor(x, y) != panelColor;
        }
    }
    EXPECT_TRUE(inked) << "the label's text is drawn over the panel";
    EXPECT_EQ(chrome.paintsOf(0) + chrome.paintsOf(1) + chrome.paintsOf(3), 0);

    const qint64 kept = KivoContentCache::keptBytes();
    chrome.panels[3]->hide();
    EXPECT_FALSE(chrome.caches[3]->holdsPicture());
    EXPECT_LT(KivoContentCache::keptBytes(), kept);
}
