// The ticket list's loading placeholder.
#include "screens/help_desk/help_desk_list_shimmer.h"

#include "kivo/foundation/motion_effect.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace {

constexpr int kScaleMs = 300;
// Card i starts i times this late: the sixth waits 450 ms and, at the full 300 ms, ends at 750 ms.
constexpr int kStaggerMs = 90;

// Draws a card grown from its centre to the reached scale; layout and hit area stay.
class ScaleInEffect final : public KivoMotionEffect {
public:
    explicit ScaleInEffect(QObject* parent) : KivoMotionEffect(parent) {
        // Named like the lists' entrances: a picture of the page waits until it has ended.
        setObjectName(QStringLiteral("slide_in"));
    }
    void setProgress(double value) {
        m_value = value;
        update();
    }

protected:
    // At 0 nothing is painted, so a card stays invisible while it waits for its turn.
    void draw(QPainter* painter) override {
        if (m_value <= 0) {
            return;
        }
        const QRectF box = sourceBoundingRect();
        QTransform about;
        // The last translation acts on a point first: the centre moves to the origin, the scale
        // applies, and the centre moves back. In a box 100 wide at scale 0.5, the left edge goes
        // from 0 to 25 and the centre stays at 50.
        about.translate(box.center().x(), box.center().y());
        about.scale(m_value, m_value);
        about.translate(-box.center().x(), -box.center().y());
        drawMoved(painter, 1.0, about);
    }

private:
    double m_value = 0;
};

// One placeholder card: a panel holding the five bars.
class ShimmerCard final : public QWidget {
public:
    explicit ShimmerCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(palette.divider, 1));
        painter.setBrush(palette.surfaceCard);
        // The half-pixel inset keeps the 1-wide outline inside the widget, where its outer half
        // would otherwise be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    }
};

}  // namespace

HelpDeskListShimmer::HelpDeskListShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("help_desk_shimmer"));
    // The placeholder takes no clicks; they go to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (int i = 0; i < kCards; ++i) {
        auto* card = new ShimmerCard(this);
        auto* bars = new QVBoxLayout(card);
        bars->setContentsMargins(16, 14, 16, 14);
        bars->setSpacing(10);
        for (std::size_t b = 0; b < std::size(kBarShares); ++b) {
            auto* bar = new ShimmerWidget(10.0, std::nullopt, std::nullopt, card);
            bar->setLook(std::nullopt, 5, false);
            bars->addWidget(bar, 0, Qt::AlignLeading);
            // Bars are added card by card in the order of kBarShares; sizeBars() relies on this to
            // find a bar's share from its index.
            m_bars.append(bar);
        }
        column->addWidget(card);
        m_cards.append(card);
    }
    column->addStretch(1);
}

void HelpDeskListShimmer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeBars();
}

void HelpDeskListShimmer::sizeBars() {
    // The shares are of the list's width (the page's, within its paddings); a bar never reaches past its
    // card.
    const int page = width();
    // 32 is the card's left and right margins, 16 each. At a width of 300 the room is 268, so the
    // 90 % bar is cut from 270 to 268. The floor of 0 keeps a very narrow widget from giving a
    // negative size.
    const int room = std::max(0, width() - 32);
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        // Index 7 is the third bar of the second card: 7 % 5 = 2, a share of 0.10.
        const double share = kBarShares[static_cast<std::size_t>(i) % std::size(kBarShares)];
        m_bars[i]->setFixedSize(std::min(room, static_cast<int>(page * share)), 10);
    }
}

void HelpDeskListShimmer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sizeBars();
    if (m_played) {
        return;
    }
    // Set before the loop, so later shows of the same placeholder only size the bars.
    m_played = true;
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        QWidget* card = m_cards[i];
        const int duration = kivo_motion::duration(card, kScaleMs);
        // Without a duration the card gets no effect and stands at full size from the start.
        if (duration <= 0) {
            continue;
        }
        auto* effect = new ScaleInEffect(card);
        // Installed before the delay begins, or the card would show at full size and then vanish.
        // The card owns the effect from here on.
        card->setGraphicsEffect(effect);
        auto* animation = new QVariantAnimation(card);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(duration);
        // OutBack runs a little past 1 before it settles, so a card briefly grows beyond its box.
        animation->setEasingCurve(QEasingCurve::OutBack);
        QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                         [effect](const QVariant& value) { effect->setProgress(value.toDouble()); });
        QPointer<QWidget> target(card);
        QObject::connect(animation, &QVariantAnimation::finished, card, [target] {
            if (target) {
                // Removing the effect also deletes it, and the card paints directly again.
                target->setGraphicsEffect(nullptr);
            }
        });
        QPointer<QVariantAnimation> later(animation);
        QTimer::singleShot(static_cast<int>(i) * kStaggerMs, card, [later] {
            if (later) {
                later->start(QAbstractAnimation::DeleteWhenStopped);
            }
        });
    }
}
