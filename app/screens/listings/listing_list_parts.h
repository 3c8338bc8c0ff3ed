// The list screens' display parts: the filter chips, the sort button, the empty and error panel and the
// skeleton. They show what they are given and report choices.
#pragma once

#include "services/listings/listing_status.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class SelectChip;
class ZeltoLiquidButton;

// One chip per filter in their order; the chosen one selected. Wider than 620 the chips wrap onto
// lines, otherwise they stay on one line that scrolls sideways.
class ZeltoListingFilterBar final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingFilterBar(ZeltoListingFilter chosen, std::function<void(ZeltoListingFilter)> onChoose,
                          QWidget* parent = nullptr);
    void setChosen(ZeltoListingFilter chosen);
    [[nodiscard]] bool wraps() const { return m_wraps; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    std::vector<SelectChip*> m_chips;
    QScrollArea* m_strip;
    QWidget* m_holder;
    bool m_wraps = false;
    int m_height = 40;
};

// The chosen sort's label with a sort icon; opens a menu of the five sorts.
class ZeltoListingSortButton final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingSortButton(ZeltoListingSort chosen, std::function<void(ZeltoListingSort)> onChoose,
                           QWidget* parent = nullptr);
    void setChosen(ZeltoListingSort chosen);

private:
    ZeltoLiquidButton* m_button;
    ZeltoListingSort m_chosen;
    std::function<void(ZeltoListingSort)> m_onChoose;
};

// A glass panel in the middle: the icon, the title, the message and a filled button (always shown).
class ZeltoListingEmptyState final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingEmptyState(const QString& icon, const QString& title, const QString& message, const QString& buttonLabel,
                           std::function<void()> onButton, QWidget* parent = nullptr);
};

// Four faint placeholder panels (150, 110, 210 and 210 high, 12 apart); it does not animate.
class ZeltoListingSkeleton final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoListingSkeleton(QWidget* parent = nullptr);
};
