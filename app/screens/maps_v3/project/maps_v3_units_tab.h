// The project page's Units tab: the count of recorded units, the search over the loaded units and the
// status chips above the unit cards (a VirtualList: only the cards in view are painted, and a new page
// or a tray change updates only the cards it touches), the load-more message with Retry and the
// "Load more units" button. Each card's button puts the unit into the brochure tray or takes it out.
#pragma once

#include "services/maps_v3/maps_v3_units.h"

#include <boost/json/object.hpp>

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class MapsV3SelectionStore;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class SelectChip;
class VirtualList;
class ZeltoLiquidButton;
struct VirtualCard;

class MapsV3UnitsTab final : public QWidget {
    Q_OBJECT
public:
    static constexpr char kTrayAction[] = "tray";

    struct Hooks {
        MapsV3SelectionStore* selection = nullptr;
        QString projectId;                                 // the id every request and the tray use
        std::function<boost::json::object()> projectRaw;   // the raw record of the page's project now
        std::function<void()> retryUnits;                  // the page's "units" load again
        std::function<void(const QString&)> message;       // a text (already translated) in the page's strip
    };

    // `state` and the selection outlive the tab.
    MapsV3UnitsTab(MapsV3UnitsState& state, Hooks hooks, QWidget* parent = nullptr);

    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void redraw();
    void redrawChips();
    void redrawCards();
    void pressTray(const QString& key);
    [[nodiscard]] std::shared_ptr<const VirtualCard> cardOf(const MapsV3UnitsState::Row& unit, bool inTray);

    MapsV3UnitsState& m_state;
    Hooks m_hooks;
    QLabel* m_count = nullptr;
    QWidget* m_filters = nullptr;
    QLineEdit* m_search = nullptr;
    QHBoxLayout* m_chipRow = nullptr;
    QStringList m_chipStatuses;
    QList<SelectChip*> m_chips;
    QLabel* m_empty = nullptr;
    VirtualList* m_list = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_error = nullptr;
    ZeltoLiquidButton* m_more = nullptr;
    // Cards made for the current rows, by key, with whether the unit was in the tray then.
    QHash<QString, std::pair<bool, std::shared_ptr<const VirtualCard>>> m_cards;
    quint64 m_cardsRevision = 0;
};
