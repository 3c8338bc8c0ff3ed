// The curated picks: the list (a search over titles, developers and locations; one or two columns; the
// saved-picks line when the feed is stale or a refresh failed) and a pick's page, whose button opens the
// pick's project on the third-generation map when permissions, module controls and the rollout allow.
#pragma once

#include "networks/exclusive/zelto_picks_repository.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class GlassButton;
class MapsV3SelectionStore;
class QLabel;
class QVBoxLayout;
class VirtualList;
class ZeltoOverlaySearchField;

namespace zelto_picks {

// "The Pick’s" / "مختارات زيلتو"; "Selected projects, clear insights and the details that matter" / ….
[[nodiscard]] QString picksTitle();
[[nodiscard]] QString picksSubtitle();
// 2 columns from 832, else 1.
[[nodiscard]] int columns(int width);

}  // namespace zelto_picks

class ZeltoPicksState final : public QObject {
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<ZeltoPicksFeed>()>;

    explicit ZeltoPicksState(Load load = {}, QObject* parent = nullptr);
    ~ZeltoPicksState() override;

    // Nothing while a load runs over a shown feed.
    void load();
    void setQuery(const QString& query);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<ZeltoPicksFeed>& feed() const { return m_feed; }
    // The picks whose title, developer or location (in the app's language) holds the query.
    [[nodiscard]] std::vector<const ZeltoPick*> shown(bool arabic) const;
    // "Showing saved picks" (· the update's date) when the feed is stale or the refresh failed; else "".
    [[nodiscard]] QString savedLine() const;
    // What stands in place of the cards: the error, the empty feed, no match; "" otherwise.
    [[nodiscard]] QString message(bool arabic) const;

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<ZeltoPicksState> self, quint64 generation, Load load);

    Load m_load;
    std::optional<ZeltoPicksFeed> m_feed;
    QString m_query;
    bool m_loading = true;
    bool m_failed = false;
    bool m_running = false;
    quint64 m_generation = 0;
};

class ZeltoPicksScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoPicksScreen(ZeltoPicksState::Load load = {}, QWidget* parent = nullptr);
    [[nodiscard]] ZeltoPicksState& state() const { return *m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    // The cards' hero height: 9/16 of a card's width, held between 140 and 360.
    [[nodiscard]] int heroHeight() const;

    ZeltoPicksState* m_state;
    int m_heroHeight = 0;
    QWidget* m_reload = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_messageBox = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_retry = nullptr;
    QLabel* m_saved = nullptr;
    VirtualList* m_list = nullptr;
};

class ZeltoPickDetailScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoPickDetailScreen(ZeltoPick pick, QWidget* parent = nullptr);
    ~ZeltoPickDetailScreen() override;

    // Opens the pick's project on the map (the button); nothing while an opening runs.
    void openProject();
    [[nodiscard]] bool opening() const { return m_opening; }

private:
    static QCoro::Task<void> open(QPointer<ZeltoPickDetailScreen> self);

    ZeltoPick m_pick;
    GlassButton* m_mapButton = nullptr;
    bool m_opening = false;
    // Saved projects and the brochure tray of the project page opened from here (it stands over this page).
    std::unique_ptr<MapsV3SelectionStore> m_selection;
};
