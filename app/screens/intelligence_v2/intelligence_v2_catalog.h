// The catalogue of the second-generation intelligence workspace: the whole page in the list, grid and
// saved views (with the header and the status strip on top), the side panel beside a wide map, and the
// compact map's bottom sheet (with a drag handle). A summary (count and layer with the sort menu, the
// saved note, the map's located counts, the data notices, the layer chips, the legend, loading), then one
// card a record on the kit's virtual list, which builds and paints only the rows in view (in columns in
// the grid view), or the empty state. It draws the controller and keeps only the cards it built.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/intelligence/intelligence_v2_entity.h"
#include "services/intelligence/intelligence_v2_controller.h"

#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EmptyState;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SelectChip;
class ZeltoActivityIndicator;
class ZeltoLiquidButton;

struct IntelligenceV2CatalogHooks {
    std::function<bool()> canRead;
    std::function<void(const IntelligenceV2EntityPtr&)> open;
    // Empties the search field and the controller's search, and sets the default filters.
    std::function<void()> resetSearchAndFilters;
};

namespace v2_catalog {
enum class Form { page, side, sheet };
// Grid columns: floor(W / 380) above text scale 1.4, else floor(W / 300), from 1 to 4; one in other views.
[[nodiscard]] int columns(IntelligenceV2View view, double width, double textScale);
[[nodiscard]] QString sortLabel(const QLocale& locale, IntelligenceV2Sort sort);
// The first and second fact of a record's card by its layer, as label and value.
struct Fact {
    QString label;
    QString value;
};
// The dates of the cards as written, kept by the instant: a catalogue's records share few days (a
// transaction's), and writing one costs far more than the rest of its card. Kept per language.
class DateLabels {
public:
    [[nodiscard]] QString label(const QLocale& locale, const std::optional<dart::DartDateTime>& date);

private:
    static constexpr qsizetype kKept = 8192;
    QString m_locale;
    QHash<std::int64_t, QString> m_labels;
};
// With `dates`, the dates are written through it.
[[nodiscard]] std::pair<Fact, Fact> facts(const QLocale& locale, const IntelligenceV2Entity& entity,
                                          DateLabels* dates = nullptr);
// The card of one record (texts in the current language).
[[nodiscard]] VirtualCard card(const IntelligenceV2Entity& entity, bool saved, DateLabels* dates = nullptr);
// The notices of the summary, in order, for the controller as it stands (without the located counts).
[[nodiscard]] QStringList notices(const QLocale& locale, const IntelligenceV2Controller& controller);
// "L mapped · A area overviews · U unlocated".
[[nodiscard]] QString mapSummary(const QLocale& locale, int located, int areaLocated, int unlocated);
}  // namespace v2_catalog

class IntelligenceV2Catalog final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV2Catalog(IntelligenceV2Controller& controller, IntelligenceV2CatalogHooks hooks, v2_catalog::Form form,
                          QWidget* parent = nullptr);
    // The header and the status strip above the summary (the page form); none elsewhere.
    void setTop(QWidget* top);
    // Draws the controller as it stands.
    void refresh();

    [[nodiscard]] v2_catalog::Form form() const { return m_form; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* mapLine() const { return m_mapLine; }
    [[nodiscard]] QStringList notices() const;
    [[nodiscard]] bool showsLoading() const;
    [[nodiscard]] bool showsEmpty() const;
    [[nodiscard]] EmptyState* emptyState() const { return m_empty; }
    [[nodiscard]] ZeltoLiquidButton* viewListButton() const { return m_viewList; }
    [[nodiscard]] ZeltoLiquidButton* exploreProjectsButton() const { return m_exploreProjects; }
    [[nodiscard]] const QList<SelectChip*>& layerChips() const { return m_layerChips; }

private:
    void build();
    void refreshSummary();
    void refreshList();
    void refreshBody();
    void openSortMenu();
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] std::shared_ptr<const VirtualCard> cardFor(const IntelligenceV2EntityPtr& entity, bool saved);
    // The new records' rows at their places, when the visible list grew from the one the rows were
    // made for (a page merged in); none (the whole list is read) otherwise.
    [[nodiscard]] std::optional<std::vector<VirtualListModel::NewCard>> newRowsOnly();

    IntelligenceV2Controller& m_controller;
    IntelligenceV2CatalogHooks m_hooks;
    v2_catalog::Form m_form;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_top = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_sort = nullptr;
    QLabel* m_savedNote = nullptr;
    QLabel* m_mapLine = nullptr;
    QVBoxLayout* m_noticeColumn = nullptr;
    QList<QLabel*> m_notices;
    QWidget* m_noLocationButtons = nullptr;
    ZeltoLiquidButton* m_viewList = nullptr;
    ZeltoLiquidButton* m_exploreProjects = nullptr;
    QList<SelectChip*> m_layerChips;
    QWidget* m_loadingRow = nullptr;
    QStackedWidget* m_body = nullptr;
    QPointer<EmptyState> m_empty;
    QWidget* m_emptyHolder = nullptr;
    QString m_emptyKind;
    VirtualList* m_list = nullptr;
    QWidget* m_listHolder = nullptr;
    QHash<QString, IntelligenceV2EntityPtr> m_byKey;
    struct Built {
        std::shared_ptr<const VirtualCard> card;
        const IntelligenceV2Entity* entity = nullptr;
        bool saved = false;
        QString language;
    };
    QHash<QString, Built> m_cards;
    QString m_cardLanguage;
    v2_catalog::DateLabels m_dateLabels;
    // The visible list the list's rows are one for one (null when they are not), and the saved marks
    // and language they were made with.
    std::shared_ptr<const IntelligenceV2Entities> m_rowsFor;
    quint64 m_rowsSaved = 0;
    QString m_rowsLanguage;
};
