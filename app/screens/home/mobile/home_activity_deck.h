// The highlights block of the mobile home: the weekly briefing card across the full width and, under
// it whenever there is something to report, the updates rail — a pager that shows one small update
// card at a time and moves on by itself every 7 s (HomeActivityRailState holds its rules).
#pragma once

#include "components/home/home_cards.h"
#include "screens/home/mobile/home_activity_rail_state.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class FrameAnimation;
class KivoIconButton;
class QLabel;
class QScrollBar;
class ZeltoHomeHighlightPresentation;

class HomeActivityUpdatesRail final : public QWidget {
    Q_OBJECT
public:
    explicit HomeActivityUpdatesRail(QWidget* parent = nullptr);
    ~HomeActivityUpdatesRail() override;

    // The rail takes the item views; an item whose id it already shows keeps its page position.
    void setItems(const QList<ZeltoHomeHighlightItem>& items);
    [[nodiscard]] HomeActivityRailState& state() { return *m_state; }
    [[nodiscard]] QWidget* pageAt(int index) const;
    [[nodiscard]] QLabel* counter() const { return m_counter; }
    [[nodiscard]] KivoIconButton* previousButton() const { return m_previous; }
    [[nodiscard]] KivoIconButton* nextButton() const { return m_next; }
    [[nodiscard]] QWidget* controlRow() const { return m_controls; }
    // The page area's height: 80 + (s − 1) × 78 for the text scale s within 1 … 3.
    [[nodiscard]] static int pageHeight(double textScale);
    // The rail is on screen, shown, and wholly inside its window and its scroll view.
    [[nodiscard]] bool whollyVisible() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Pager;
    void moveTo(int page, bool animate);
    void refreshControls();
    void watch(QWidget* widget);
    void applyEnvironment();

    std::unique_ptr<HomeActivityRailState> m_state;
    Pager* m_pager;
    QList<ZeltoHomeHighlightPresentation*> m_pages;
    QWidget* m_controls;
    QLabel* m_label;
    QWidget* m_line;
    QLabel* m_counter;
    KivoIconButton* m_previous;
    KivoIconButton* m_next;
    FrameAnimation* m_slide;
    double m_slideFrom = 0;
    double m_slideTo = 0;
    double m_offset = 0;
    bool m_scrollerDown = false;
    QPointer<QScrollBar> m_scrollBar;
};

class ZeltoHomeActivityDeck final : public QWidget {
    Q_OBJECT
public:
    // `briefing`: the primary card ("briefings"); `updates`: the rail's items, possibly none.
    ZeltoHomeActivityDeck(ZeltoHomeHighlightItem briefing, const QList<ZeltoHomeHighlightItem>& updates,
                          QWidget* parent = nullptr);
    // A new configuration: the briefing card is replaced, the rail keeps its page by id.
    void setContent(ZeltoHomeHighlightItem briefing, const QList<ZeltoHomeHighlightItem>& updates);
    // Only the rail's items change; the briefing card stays as it is.
    void setUpdates(const QList<ZeltoHomeHighlightItem>& updates);

    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] HomeActivityUpdatesRail* rail() const { return m_rail; }
    [[nodiscard]] ZeltoHomeHighlightPresentation* primary() const { return m_primary; }
    // "Open {title}" / "Expand {title}" in the current language.
    [[nodiscard]] static QString openLabel(const QString& title);
    [[nodiscard]] static QString expandLabel(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(int index);
    [[nodiscard]] HomeHighlightScope briefingScope() const;

    ZeltoHomeHighlightPresentation* m_primary = nullptr;
    QWidget* m_gap;
    HomeActivityUpdatesRail* m_rail;
    int m_selected = 0;
};
