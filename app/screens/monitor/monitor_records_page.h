// The market monitor's records tabs (Market, Areas, Transactions, Compare): the heading and its three
// chips, the source panel, the search, the filter row, the metric cards (Market) or the monthly trend
// (Transactions), the comparison desk, the record cards on the kit's virtual list (only the first 30,
// 60, … matching records; a card is built once per record and selection state) and the paging buttons.
// It draws a MonitorWorkspaceState and forwards input to it.
#pragma once

#include "models/monitor/monitor_data.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class GlassButton;
class GlassTextField;
class LoadingState;
class MonitorWorkspaceState;
class PageFrame;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class SectionCard;
class VirtualList;
struct VirtualCard;
class ZeltoOverlaySearchField;

class MonitorRecordsPage final : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // "Intelligence Map V2".
        std::function<void(QWidget* context)> openIntelligenceMap;
        // "Review source & history" of a record (the state's access test guards it).
        std::function<void(QWidget* context, IntelligenceV2EntityPtr record)> review;
    };

    MonitorRecordsPage(MonitorWorkspaceState& state, Hooks hooks, QWidget* parent = nullptr);

    // Draws the state again (after each of its changes).
    void render();
    // Back to the top (another tab).
    void scrollToTop();

    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] ZeltoOverlaySearchField* search() const { return m_search; }
    [[nodiscard]] GlassTextField* maxAmountField() const { return m_maxAmount; }
    [[nodiscard]] SectionCard* desk() const { return m_desk; }
    [[nodiscard]] QWidget* trends() const { return m_trends; }
    [[nodiscard]] QWidget* metrics() const { return m_metrics; }
    [[nodiscard]] QWidget* filterRow() const { return m_filters; }
    [[nodiscard]] GlassButton* nextPageButton() const { return m_nextPage; }
    [[nodiscard]] GlassButton* showMoreButton() const { return m_showMore; }
    [[nodiscard]] GlassButton* retryButton() const { return m_retry; }
    [[nodiscard]] QLabel* countsLabel() const { return m_counts; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QWidget* noMatches() const { return m_noMatches; }
    // The cards built so far (a card is built again only when its record or its selection changed).
    [[nodiscard]] int cardsBuilt() const { return m_cardsBuilt; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renderSource();
    void renderFilters();
    void renderMetrics();
    void renderTrends();
    void renderDesk();
    void renderCards();
    void arrangeWrapping();
    void cardAction(const QString& key, const QString& action);
    [[nodiscard]] std::shared_ptr<const VirtualCard> cardOf(const MonitorRecord& record, bool selected);
    [[nodiscard]] IntelligenceV2EntityPtr shownRecord(const QString& key) const;

    MonitorWorkspaceState& m_state;
    Hooks m_hooks;
    PageFrame* m_frame;
    QLabel* m_title;
    QWidget* m_chips;
    GlassButton* m_refreshChip;
    QLabel* m_counts;
    QLabel* m_sourceLine;
    QLabel* m_updated;
    QWidget* m_loadingRow = nullptr;
    LoadingState* m_loading;
    QLabel* m_error;
    ZeltoOverlaySearchField* m_search;
    QWidget* m_filters;
    QGridLayout* m_filterGrid;
    QList<QWidget*> m_filterItems;
    QString m_filterSignature;
    GlassTextField* m_maxAmount;
    QWidget* m_metrics;
    QGridLayout* m_metricGrid;
    QList<QLabel*> m_metricLabels;
    QList<QLabel*> m_metricValues;
    QList<QWidget*> m_metricCards;
    QLabel* m_metricNote;
    QWidget* m_trends;
    QWidget* m_trendsBox;
    QVBoxLayout* m_trendRows;
    QString m_trendSignature;
    SectionCard* m_desk;
    QWidget* m_deskBox;
    QString m_deskSignature;
    SectionCard* m_noMatches;
    VirtualList* m_list;
    GlassButton* m_showMore;
    GlassButton* m_nextPage;
    GlassButton* m_retry;
    // Cards by record (the record object and whether it was selected when built).
    struct Built {
        IntelligenceV2EntityPtr entity;
        bool selected = false;
        std::shared_ptr<const VirtualCard> card;
    };
    QHash<QString, Built> m_cards;
    QHash<QString, IntelligenceV2EntityPtr> m_shown;
    int m_cardsBuilt = 0;
    int m_tab = -1;
};
