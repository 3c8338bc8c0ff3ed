// Marker pictures drawn without their hidden parts give the same pixels as drawing every picture whole,
// bottom first: opaque, antialiased, translucent and hollow pictures, at the edges and past them, at
// pixel ratios 1, 1.5 and 2.
#include "kivo/map/marker_draw_plan.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QImage picture(QSize logical, double ratio, const std::function<void(QPainter&, const QRectF&)>& draw) {
    QImage image(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(logical)));
    return image;
}

std::vector<std::shared_ptr<const MarkerSprite>> sprites(double ratio) {
    std::vector<std::shared_ptr<const MarkerSprite>> out;
    // A pill with a tail, as the map's priced markers.
    out.push_back(MarkerSprite::make(picture({61, 33}, ratio, [](QPainter& p, const QRectF& box) {
        QPainterPath path;
        path.addRoundedRect(box.adjusted(1, 1, -1, -7), 13, 13);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(31, 111, 235));
        p.drawPath(path);
        p.fillRect(QRectF(box.center().x() - 3, box.bottom() - 7, 6, 6), QColor(31, 111, 235));
    })));
    // A ring: opaque outside, hollow in the middle.
    out.push_back(MarkerSprite::make(picture({30, 30}, ratio, [](QPainter& p, const QRectF& box) {
        p.setPen(QPen(QColor(200, 40, 40), 6));
        p.drawEllipse(box.adjusted(3, 3, -3, -3));
    })));
    // Translucent everywhere: hides nothing.
    out.push_back(MarkerSprite::make(picture({40, 24}, ratio, [](QPainter& p, const QRectF& box) {
        p.fillRect(box, QColor(20, 160, 60, 128));
    })));
    // Fully opaque square.
    out.push_back(MarkerSprite::make(picture({17, 17}, ratio, [](QPainter& p, const QRectF& box) {
        p.fillRect(box, QColor(240, 200, 30));
    })));
    return out;
}

}  // namespace

TEST(MarkerDrawPlan, KeptPartsPaintTheSamePixelsAsWholePicturesBottomFirst) {
    for (const double ratio : {1.0, 1.5, 2.0}) {
        const auto looks = sprites(ratio);
        const QSize view(301, 203);
        QRandomGenerator random(7);
        struct Placed {
            std::size_t look;
            QPoint at;
        };
        std::vector<Placed> placed;  // bottom first
        for (int i = 0; i < 1500; ++i) {
            placed.push_back({random.bounded(static_cast<quint32>(looks.size())),
                              QPoint(random.bounded(-60, view.width() + 10), random.bounded(-40, view.height() + 10))});
        }
        QImage whole(view * ratio, QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(ratio);
        whole.fill(QColor(38, 38, 40));
        QImage planned = whole.copy();
        {
            QPainter painter(&whole);
            for (const Placed& p : placed) {
                const QImage& image = looks[p.look]->image;
                painter.drawImage(QRectF(p.at, QSizeF(image.size()) / ratio), image, QRectF(image.rect()));
            }
        }
        MarkerDrawPlan plan;
        plan.begin(view);
        for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
            plan.addTopmostFirst(looks[p->look], p->at);
        }
        {
            QPainter painter(&planned);
            plan.paint(painter);
        }
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                differing += whole.pixel(x, y) != planned.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "ratio " << ratio;
        qint64 all = 0;
        for (const Placed& p : placed) {
            all += looks[p.look]->image.width() * looks[p.look]->image.height();
        }
        // Whole pictures are kept or left out at a fractional ratio; parts of them at whole ratios.
        EXPECT_LT(plan.keptPixels() * (ratio == 1.5 ? 1 : 2), all) << "ratio " << ratio;
    }
}

TEST(MarkerDrawPlan, SpritesKnowTheirOpaqueRows) {
    const auto looks = sprites(1.0);
    const MarkerSprite& square = *looks[3];
    EXPECT_EQ(square.logicalSize, QSize(17, 17));
    EXPECT_EQ(square.opaqueRows[8].begin, 0);
    EXPECT_EQ(square.opaqueRows[8].end, 17);
    const MarkerSprite& translucent = *looks[2];
    for (const auto& row : translucent.opaqueRows) {
        EXPECT_GE(row.begin, row.end);
    }
    // An empty view or a picture wholly outside it keeps nothing.
    MarkerDrawPlan plan;
    plan.begin(QSize(0, 0));
    plan.addTopmostFirst(looks[0], QPoint(0, 0));
    EXPECT_EQ(plan.partCount(), 0U);
    plan.begin(QSize(100, 100));
    plan.addTopmostFirst(looks[0], QPoint(-70, 5));
    plan.addTopmostFirst(looks[0], QPoint(100, 5));
    EXPECT_EQ(plan.partCount(), 0U);
}
