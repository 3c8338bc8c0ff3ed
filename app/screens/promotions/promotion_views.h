// The views of a home promotion: the campaign card in its three presentations (popup, compact edge card,
// carousel card) and its image-only form, the developer logo, the scrolling title, the home carousel and
// the details page. Texts come in the current language (the promotion's own "_ar" forms in Arabic).
#pragma once

#include "services/promotions/home_promotion.h"
#include "ui/controls/tap_control.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class HomePromotionController;
class QBoxLayout;
class QVariantAnimation;
class TimerHandle;

namespace promotion_images {
// Loads allowed artwork (https, or the back end's own origin), decoded at `width` pixels wide, and hands
// it to `done` while `receiver` lives; a refused or failed image is a null image.
void load(const QString& url, int width, QObject* receiver, std::function<void(const QImage&)> done);
}  // namespace promotion_images

// Whether `widget` can be seen on screen now: shown, laid out, overlapping its window, inside the visible
// part of every scrolling viewport above it and on the current page of every stack above it.
[[nodiscard]] bool promotionIsVisible(const QWidget* widget);

// A one-line title that scrolls back and forth when it is wider than its box, only while it can be seen,
// the application is in the foreground, animations are on and no screen reader is running, in the title
// colour of the theme in force when it paints. While it may not move on its own, the wheel scrolls it by
// hand, stopping at its ends.
class PromotionScrollingTitle final : public QWidget {
    Q_OBJECT
public:
    PromotionScrollingTitle(const QString& text, const QFont& font, int seconds, QWidget* parent = nullptr);
    ~PromotionScrollingTitle() override;
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] double overflow() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restart();
    void stop();
    void schedule();
    [[nodiscard]] bool canMove() const;
    QString m_text;
    int m_seconds;
    double m_offset = 0;
    bool m_forward = true;
    bool m_visible = true;
    bool m_resumed = true;
    int m_generation = 0;
    QVariantAnimation* m_pass;
    std::unique_ptr<TimerHandle> m_rest;
    std::unique_ptr<TimerHandle> m_poll;
};

// The developer's logo, else the initials, else a building icon, on a white rounded box.
class PromotionDeveloperLogo final : public QWidget {
    Q_OBJECT
public:
    PromotionDeveloperLogo(const HomePromotion& promotion, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_initials;
    QImage m_image;
};

namespace promotion_cards {
// The logo stands over the label box when the text scale is above 1.35 in a slot under 600 wide.
[[nodiscard]] bool stacked(double textScale, double width);
}  // namespace promotion_cards

// The campaign card. Compact: the edge card; embedded: the carousel card; neither: the popup card (with
// "Discover more"). `onDismiss` adds a close button.
class PromotionCampaignCard final : public TapControl {
    Q_OBJECT
public:
    PromotionCampaignCard(const HomePromotion& promotion, std::function<void()> onOpen, bool embedded, bool compact,
                          std::function<void()> onDismiss, QWidget* parent = nullptr);
    [[nodiscard]] const HomePromotion& promotion() const { return m_promotion; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int radius() const;
    HomePromotion m_promotion;
    bool m_embedded;
    bool m_compact;
    QImage m_art;
    QString m_artUrl;
    QBoxLayout* m_top = nullptr;
    QWidget* m_logo = nullptr;
};

// The carousel of the "home" placement with its heading and pager; advances every 8 s.
namespace promotion_carousel {
inline constexpr int kFadeMs = 240;
// The step a horizontal drag of `dx` pixels over `elapsedMs` makes: none when slower than 80 pixels a
// second, else back for a drag toward the right (forward in right-to-left) and forward toward the left.
[[nodiscard]] int dragStep(double dx, qint64 elapsedMs, bool rightToLeft);
}  // namespace promotion_carousel

class PromotionCarousel final : public QWidget {
    Q_OBJECT
public:
    PromotionCarousel(HomePromotionController* controller, std::function<void(const HomePromotion&)> onOpen,
                      QWidget* parent = nullptr);
    ~PromotionCarousel() override;
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int count() const { return static_cast<int>(m_promotions.size()); }
    void move(int step);
    // The application in the foreground or not; the auto-advance waits while it is not.
    void setResumed(bool resumed);
    [[nodiscard]] bool isAdvancePending() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void showCard(int index);
    void crossFade(QWidget* incoming, const QPixmap& outgoing, const QRect& where);
    void schedule();
    bool m_resumed = true;
    // The drag in progress on the card: where and when it was pressed, and whether it became a drag.
    QPointF m_pressAt;
    qint64 m_pressMs = 0;
    bool m_pressing = false;
    bool m_dragging = false;
    bool m_dragged = false;
    QPointer<HomePromotionController> m_controller;
    std::function<void(const HomePromotion&)> m_onOpen;
    QList<HomePromotion> m_promotions;
    int m_index = 0;
    bool m_interacting = false;
    QWidget* m_chrome = nullptr;
    std::unique_ptr<TimerHandle> m_advance;
};

namespace promotion_details {
// The artwork's height on the details page: half the window's width, kept between 140 and 260.
[[nodiscard]] int imageHeight(int windowWidth);
}  // namespace promotion_details

// "Featured opportunity": the promotion looked up again whenever the controller changes; its artwork,
// logo and identity, badge, title, description, facts, and the action bar that opens the map.
class PromotionDetailsPage final : public QWidget {
    Q_OBJECT
public:
    using OpenMap = std::function<QCoro::Task<void>(QPointer<QWidget> from, HomePromotion promotion)>;
    PromotionDetailsPage(const QString& promotionId, HomePromotionController* controller, OpenMap openMap,
                         QWidget* parent = nullptr);

private:
    void rebuild();
    // The map action: once at a time, the button opening until the map closes or fails; a failure is
    // passed on (runOpenMap reports it).
    static QCoro::Task<void> openMap(QPointer<PromotionDetailsPage> self);
    static QCoro::Task<void> runOpenMap(QPointer<PromotionDetailsPage> self);
    QString m_id;
    QPointer<HomePromotionController> m_controller;
    OpenMap m_openMap;
    bool m_opening = false;
};
