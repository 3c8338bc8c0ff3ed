// The briefing schedule's loading view: placeholder panels shaped like the content. Narrow: the overview,
// the tabs, the list's header and three slot cards one below the other. Wide: the overview beside a
// focus-card placeholder 332 wide, and four slot cards in two columns whatever the width.
#pragma once

#include <QWidget>

class QGridLayout;

class BriefingSlotsSkeleton final : public QWidget {
    Q_OBJECT
public:
    explicit BriefingSlotsSkeleton(QWidget* parent = nullptr);

    void setWide(bool wide);
    [[nodiscard]] bool isWide() const { return m_wide; }
    // The slot-card placeholders shown now, and how many stand side by side.
    [[nodiscard]] int cardCount() const;
    [[nodiscard]] int columnCount() const { return m_wide ? 2 : 1; }

private:
    void arrange();

    bool m_wide = false;
    QWidget* m_focus;
    QGridLayout* m_cards;
    QList<QWidget*> m_cardPlaceholders;
};
