// The property-insights block of the home pages: "Zelto insights" with personalise and refresh (and a
// fold on the mobile home), the generating line, the failure line, the empty card and the insight
// cards in a paged carousel (or stacked). PropertyInsightsHomeSliderState holds its rules; this view
// draws them, tells the state whether it is really on screen, and forwards input.
#pragma once

#include "kivo/controls/icon_button.h"
#include "screens/insights/insights_slider_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class HomeCarouselChrome;
class HomeInsightDisclosure;
class QLabel;
class QKeyEvent;
class QVBoxLayout;
class QVariantAnimation;
class ZeltoHomeHighlightCard;

// The paged carousel of insight cards: one card a page, previous and next in the carousel frame,
// arrow keys (swapped right to left), back to the first card when the cards change.
class PropertyInsightsCarousel final : public QWidget {
    Q_OBJECT
public:
    PropertyInsightsCarousel(bool compact, QWidget* parent = nullptr);
    // New cards; the same ids in the same order keep the page.
    void setCards(const QList<InsightCardModel>& cards, const std::function<void(const QString& id)>& open);
    // Moves to a page (nothing outside the cards); animated unless motion is reduced.
    void go(int target);
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int count() const { return static_cast<int>(m_cards.size()); }
    [[nodiscard]] HomeCarouselChrome* chrome() const { return m_chrome; }
    [[nodiscard]] QList<ZeltoHomeHighlightCard*> cards() const { return m_cards; }
    // The key handler of the frame: true for an arrow key with two or more cards.
    bool handleKey(QKeyEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void refreshChrome();

    bool m_compact;
    QWidget* m_viewport;
    QWidget* m_strip;
    HomeCarouselChrome* m_chrome = nullptr;
    QList<ZeltoHomeHighlightCard*> m_cards;
    QStringList m_ids;
    int m_index = 0;
    double m_offset = 0;
    QVariantAnimation* m_motion;
};

class PropertyInsightsHomeSlider final : public QWidget {
    Q_OBJECT
public:
    explicit PropertyInsightsHomeSlider(InsightSliderOptions options, QWidget* parent = nullptr,
                                        InsightSliderEnvironment environment = InsightSliderEnvironment::live());
    ~PropertyInsightsHomeSlider() override;

    [[nodiscard]] PropertyInsightsHomeSliderState& state() { return *m_state; }
    // The visibility test: shown, on the current page, and some of it inside the window.
    [[nodiscard]] bool onScreen() const;
    [[nodiscard]] KivoIconButton* personalizeButton() const { return m_personalize; }
    [[nodiscard]] KivoIconButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] QLabel* busyLine() const { return m_busy; }
    [[nodiscard]] QWidget* busyRow() const { return m_busyRow; }
    [[nodiscard]] QLabel* failureLine() const { return m_failure; }
    [[nodiscard]] ZeltoHomeHighlightCard* emptyCard() const { return m_empty; }
    [[nodiscard]] PropertyInsightsCarousel* carousel() const { return m_carousel; }
    [[nodiscard]] HomeInsightDisclosure* disclosure() const { return m_disclosure; }
    // The stacked cards (stacked sliders only).
    [[nodiscard]] QList<ZeltoHomeHighlightCard*> stackedCards() const { return m_stacked; }

    // "Personalize insights": expands, then opens the brief dialog.
    void personalize();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader(bool collapsed, const std::function<void()>& toggle);
    void refresh();

    std::unique_ptr<PropertyInsightsHomeSliderState> m_state;
    HomeInsightDisclosure* m_disclosure = nullptr;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_busy = nullptr;
    QWidget* m_busyRow = nullptr;
    QLabel* m_failure = nullptr;
    ZeltoHomeHighlightCard* m_empty = nullptr;
    PropertyInsightsCarousel* m_carousel = nullptr;
    QWidget* m_stackBox = nullptr;
    QList<ZeltoHomeHighlightCard*> m_stacked;
    QStringList m_stackedIds;
    QPointer<KivoIconButton> m_personalize;
    QPointer<KivoIconButton> m_refresh;
    bool m_collapsedHeader = false;
};
