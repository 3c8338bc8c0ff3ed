// One listing as its command center: the hero (pictures, badges, title, price), overview, property and
// location details, media with "Upload", portal publications, admin review requests, permit, payment
// summary and quality checklist, in two columns on a desktop-wide window; the actions that move it
// forward (pay, edit, upload, submit) inline on the desktop and in a bottom bar below 1100.
#pragma once

#include "platform/subscription.h"
#include "screens/listings/listing_detail_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;
class ZeltoListingBusyOverlay;

class ZeltoListingDetailScreen final : public QWidget {
    Q_OBJECT
public:
    ZeltoListingDetailScreen(std::shared_ptr<ZeltoListingApi> api, qint64 id, QWidget* parent = nullptr);
    ~ZeltoListingDetailScreen() override;

    [[nodiscard]] ZeltoListingDetailState& state() { return *m_state; }
    // Runs an action as its button does.
    void run(listing_detail::ActionId action);
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // Whether the hero's picture and facts stand side by side (its panel wider than 760).
    [[nodiscard]] bool heroBeside() const;
    void buildContent();
    void buildBottomBar();
    QList<QWidget*> actionButtons(QWidget* parent);
    QCoro::Task<void> perform(listing_detail::ActionId action);

    std::unique_ptr<ZeltoListingDetailState> m_state;
    platform::Subscription m_subscription;
    class ZeltoListingBody* m_body = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_bottomHolder = nullptr;
    ZeltoListingBusyOverlay* m_overlay = nullptr;
    bool m_builtDesktop = false;
    int m_builtWidthClass = -1;
    bool m_builtHeroBeside = false;
};
