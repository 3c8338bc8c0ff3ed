// The promotion host over the mobile home: owns the home placements' feed and rules
// (HomePromotionPresenter), presents the chosen promotion as a popup dialog or as the edge card at the
// window's bottom-left corner, and opens a promotion: its details page, or the map directly.
#pragma once

#include "kivo/dialogs/liquid_dialog.h"
#include "screens/promotions/promotion_views.h"
#include "services/promotions/home_promotion_presenter.h"

#include <QObject>
#include <QPointer>


class HomePromotionHost final : public QObject {
    Q_OBJECT
public:
    using OpenMap = PromotionDetailsPage::OpenMap;

    // Lives as long as `home`; `scope` is the signed-in user's id (empty: nothing is loaded or shown).
    HomePromotionHost(QWidget* home, const QString& scope, OpenMap openMap,
                      std::unique_ptr<HomePromotionRepository> repository = nullptr);
    ~HomePromotionHost() override;

    [[nodiscard]] HomePromotionPresenter& presenter() { return *m_presenter; }
    [[nodiscard]] HomePromotionController& controller() { return m_presenter->controller(); }
    // Opens a promotion (the carousel's cards, the popup's "Discover more", the edge card).
    void open(const HomePromotion& promotion);
    [[nodiscard]] QWidget* edgeCard() const { return m_edge; }
    [[nodiscard]] ZeltoLiquidDialog* popup() const { return m_popup; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPopup(const HomePromotion& promotion);
    void closePopup();
    void showEdge(const HomePromotion& promotion);
    void hideEdge();
    void placeEdge();
    static QCoro::Task<void> navigate(QPointer<HomePromotionHost> self, HomePromotion promotion);

    QPointer<QWidget> m_home;
    OpenMap m_openMap;
    std::unique_ptr<HomePromotionPresenter> m_presenter;
    QPointer<ZeltoLiquidDialog> m_popup;
    // The edge card's scrolling frame (the one placed over the window) and the card inside it.
    QPointer<QWidget> m_edge;
    QPointer<QWidget> m_edgeCard;
    bool m_hovered = false;
    bool m_focused = false;
    bool m_pressed = false;
};
