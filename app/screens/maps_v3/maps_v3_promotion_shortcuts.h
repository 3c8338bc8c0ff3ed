// The promotion shortcuts beside the map: a gold-starred "Promoted" heading, the first three campaigns
// as tiles (developer logo and target name; a selected tile has a close mark and a full gold accent)
// and, with more than three, "More", which lists them all. Nothing when there are no shortcuts.
#pragma once

#include "services/promotions/home_promotion.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

class MapsV3PromotionShortcuts final : public QWidget {
    Q_OBJECT
public:
    using IsSelected = std::function<bool(const HomePromotion&)>;
    using OnSelect = std::function<void(const HomePromotion&)>;

    MapsV3PromotionShortcuts(IsSelected isSelected, OnSelect onSelect, QWidget* parent = nullptr);
    // Rebuilds the tiles (the shortcuts or their selection changed).
    void setShortcuts(const QList<HomePromotion>& shortcuts, double width);
    [[nodiscard]] int tileCount() const;

protected:
    // One dark card behind the heading and the tiles: the map's markers under the column never show
    // between them.
    void paintEvent(QPaintEvent* event) override;

private:
    void openMore();

    IsSelected m_isSelected;
    OnSelect m_onSelect;
    QList<HomePromotion> m_shortcuts;
    // What the tiles show (ids, selection, width): the same again rebuilds nothing.
    QString m_shown;
    QVBoxLayout* m_layout;
};
