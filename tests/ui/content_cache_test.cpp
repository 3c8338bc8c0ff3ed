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

#include <algorithm>
#include <array>
#include <cstdlib>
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

// Moving a panel marks it for repainting, though nothing in it changed: moved within KeptThroughMove, it is
// laid from its picture at its new place; one changed before the move, or resized, is drawn again.
TEST(KivoContentCache, APanelMovedWhileKeptThroughTheMoveIsLaidFromItsPictureWhereItNowStands) {
    Chrome chrome;
    (void)chrome.frame();
    (void)chrome.frame();
    QWidget* panel = chrome.panels[1];
    const QColor colour = panel->palette().color(QPalette::Window);
    {
        const KivoContentCache::KeptThroughMove kept(panel);
        panel->move(panel->pos() + QPoint(30, 0));
    }
    const QImage moved = chrome.frame();
    EXPECT_EQ(chrome.paintsOf(1), 0) << "laid from its picture";
    EXPECT_EQ(moved.pixelColor((panel->geometry().bottomRight() - QPoint(8, 8)) * 2), colour);
    EXPECT_EQ(moved.pixelColor((panel->geometry().topLeft() + QPoint(4, 40)) * 2), colour);
    // Moved without it: drawn again, as Qt marks it.
    panel->move(panel->pos() - QPoint(30, 0));
    (void)chrome.frame();
    EXPECT_EQ(chrome.paintsOf(1), 1);
    // Changed, then moved: drawn again, and the change shows.
    (void)chrome.frame();
    Chrome::setColor(panel, Qt::red);
    {
        const KivoContentCache::KeptThroughMove kept(panel);
        panel->move(panel->pos() + QPoint(0, 10));
    }
    const QImage changed = chrome.frame();
    EXPECT_EQ(chrome.paintsOf(1), 1);
    EXPECT_EQ(changed.pixelColor((panel->geometry().topLeft() + QPoint(8, 40)) * 2), QColor(Qt::red));
    // Resized: drawn again.
    (void)chrome.frame();
    {
        const KivoContentCache::KeptThroughMove kept(panel);
        panel->setGeometry(panel->geometry().adjusted(0, 0, -20, 0));
    }
    (void)chrome.frame();
    EXPECT_EQ(chrome.paintsOf(1), 1);
    EXPECT_EQ(chrome.paintsOf(0) + chrome.paintsOf(2) + chrome.paintsOf(3), 0);
}

// A panel that swaps one control for another and back keeps the picture of the face it left and lays it
// again when that face comes back; a change while the other face shows drops both pictures.
TEST(KivoContentCache, APanelSwitchingBackToAFaceLaysThatFacesPictureAgain) {
    Chrome chrome;
    QWidget* panel = chrome.panels[0];
    QLabel* first = chrome.labels[0];
    auto* second = new QLabel(QStringLiteral("Other face"), panel);
    panel->layout()->addWidget(second);
    second->hide();
    (void)chrome.frame();
    (void)chrome.frame();
    const auto show = [&](int face) {
        const KivoContentCache::FaceSwitch switching(panel, face);
        first->setVisible(face == 0);
        second->setVisible(face == 1);
    };
    const QImage before = chrome.frame();
    show(1);
    (void)chrome.frame();
    EXPECT_EQ(chrome.paintsOf(0), 1) << "a face shown for the first time is drawn";
    show(0);
    const QImage back = chrome.frame();
    EXPECT_EQ(chrome.paintsOf(0), 0) << "laid from the picture kept for it";
    EXPECT_EQ(back, before);
    (void)chrome.frame();
    EXPECT_EQ(chrome.paintsOf(0), 0) << "and kept from there on";
    show(1);
    (void)chrome.frame();
    EXPECT_EQ(chrome.paintsOf(0), 0) << "the other face's picture too";
    // A change while the second face shows: coming back draws the first face again, in the new colour.
    Chrome::setColor(panel, Qt::red);
    (void)chrome.frame();
    EXPECT_EQ(chrome.paintsOf(0), 1);
    show(0);
    const QImage changed = chrome.frame();
    EXPECT_EQ(chrome.paintsOf(0), 1);
    EXPECT_EQ(changed.pixelColor((panel->geometry().bottomRight() - QPoint(8, 8)) * 2), QColor(Qt::red));
    EXPECT_EQ(chrome.paintsOf(1) + chrome.paintsOf(2) + chrome.paintsOf(3), 0);
}

namespace {

// A page background with a glass panel over a content area, the panel kept in a picture or not.
struct GlassPage {
    explicit GlassPage(bool kept) : page(true) {
        page.resize(480, 360);
        // Glass shows by default on the phones only.
        KivoGlassTheme glass;
        glass.surfaceMode = KivoSurfaceMode::liquidGlass;
        auto* scope = new KivoGlassScope(glass, &page);
        scope->setGeometry(page.rect());
        auto* content = new QWidget(scope);
        content->setGeometry(QRect(0, 200, 480, 160));
        content->setAutoFillBackground(true);
        Chrome::setColor(content, QColor(30, 120, 60));
        panel = new KivoLiquidSurface(KivoGlassRole::overlay, scope);
        panel->setRadii(CornerRadii::all(16));
        panel->setGeometry(40, 120, 200, 90);
        auto* layout = new QVBoxLayout(panel);
        layout->addWidget(new QLabel(QStringLiteral("Chrome"), panel));
        if (kept) {
            cache = new KivoContentCache(panel);
            paints = std::make_unique<PanelPaints>(panel);
        }
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        QApplication::processEvents();
    }
    QImage frame() {
        if (paints) {
            paints->count = 0;
        }
        QPixmap picture(page.size());
        page.render(&picture);
        return picture.toImage();
    }

    KivoGlassBackground page;
    KivoLiquidSurface* panel = nullptr;
    KivoContentCache* cache = nullptr;
    std::unique_ptr<PanelPaints> paints;
};

// The largest difference of a channel between two pictures of one size (a picture laid over the backdrop
// rounds its blend once more than one drawn on it).
int largestDifference(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

}  // namespace

// A panel shown on its way (shifted) or folding (cut) is laid from its picture without being drawn again,
// and looks as the same panel drawn there: its glass blurs the page where it is laid, not where it stands.
TEST(KivoContentCache, APanelLaidShiftedOrCutIsNotDrawnAgainAndLooksAsDrawnThere) {
    GlassPage kept(true);
    ASSERT_TRUE(kept.panel->glassOn());
    ASSERT_GT(kept.panel->blurSigma(), 0.0) << "the panel blurs the page";
    (void)kept.frame();
    (void)kept.frame();
    ASSERT_TRUE(kept.cache->holdsPicture());

    GlassPage drawn(false);
    for (const QPoint shift : {QPoint(0, -60), QPoint(0, -25), QPoint(30, 10), QPoint()}) {
        kept.cache->setShift(shift);
        const QImage laid = kept.frame();
        EXPECT_EQ(kept.paints->count, 0) << "shifted by " << shift.x() << "," << shift.y();
        drawn.panel->move(QPoint(40, 120) + shift);
        EXPECT_LE(largestDifference(laid, drawn.frame()), 2) << "shifted by " << shift.x() << "," << shift.y();
    }

    for (const int rows : {60, 20, 0}) {
        kept.cache->setShownHeight(rows);
        const QImage cut = kept.frame();
        EXPECT_EQ(kept.paints->count, 0) << rows << " rows";
        const QImage full = drawn.frame();
        // The shown rows as drawn; below them, what the page holds with no panel.
        EXPECT_LE(largestDifference(cut.copy(0, 0, 480, 120 + rows), full.copy(0, 0, 480, 120 + rows)), 2)
            << rows << " rows";
        drawn.panel->hide();
        const QImage bare = drawn.frame();
        drawn.panel->show();
        EXPECT_EQ(cut.copy(0, 120 + rows, 480, 240 - rows), bare.copy(0, 120 + rows, 480, 240 - rows))
            << "below " << rows << " rows";
    }
    kept.cache->setShownHeight(std::nullopt);
    (void)kept.frame();
    EXPECT_EQ(kept.paints->count, 0);
    EXPECT_TRUE(kept.cache->holdsPicture());
}
