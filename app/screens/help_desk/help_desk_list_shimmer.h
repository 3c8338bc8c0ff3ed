// The ticket list's loading placeholder: six cards that scale in one after another, each with five
// shimmering bars 10 high, 20 %, 60 %, 10 %, 5 % and 90 % of the page's width.
#pragma once

#include <QList>
#include <QWidget>

class HelpDeskListShimmer final : public QWidget {
    Q_OBJECT
public:
    explicit HelpDeskListShimmer(QWidget* parent = nullptr);
    // The bars' shares of the page width, top to bottom.
    static constexpr double kBarShares[] = {0.20, 0.60, 0.10, 0.05, 0.90};
    static constexpr int kCards = 6;
    [[nodiscard]] const QList<QWidget*>& cards() const { return m_cards; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void sizeBars();
    QList<QWidget*> m_cards;
    QList<QWidget*> m_bars;
    bool m_played = false;
};
