// The media hub: the agent's brand in the hero, three quick actions and the YEVO, brand studio and
// media-services cards, behind the media module's controls.
#pragma once

#include "screens/zelto_media/media_hub_state.h"

#include <QPointer>
#include <QWidget>

class HubOptionCard;
class PageFrame;
class QVBoxLayout;

class ZeltoMediaHubLandingPage final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoMediaHubLandingPage(QWidget* parent = nullptr, std::optional<MediaHubSources> sources = std::nullopt);

    [[nodiscard]] MediaHubState& state() { return *m_state; }
    // Runs an action of the hub as its tile or card does (tests, the road).
    void trigger(media_hub::Action action);

private:
    void rebuild();
    QWidget* buildHero();
    QWidget* buildQuickActions();
    HubOptionCard* buildCard(media_hub::Action action);
    static QCoro::Task<void> runAction(QPointer<ZeltoMediaHubLandingPage> self, media_hub::Action action);

    MediaHubState* m_state;
    PageFrame* m_frame;
    QWidget* m_content = nullptr;
    // The list's items slide in as the page opens and again as its loaded content replaces the loading
    // one; later rebuilds (a change of the module controls) show them in place.
    bool m_entered = false;
};
