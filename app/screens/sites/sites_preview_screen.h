// The site preview page: hands the preview link to the default browser once when it opens and again on
// request, and stays as a small panel with the link, "Open again" and "Copy link".
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_preview_state.h"

#include <QWidget>

#include <chrono>

class ZeltoLiquidButton;
class QLabel;

class SitesPreviewScreen final : public QWidget {
    Q_OBJECT
public:
    SitesPreviewScreen(const QString& title, const QString& link, QWidget* parent = nullptr,
                       SitesPreviewState::Opener opener = {});
    ~SitesPreviewScreen() override;

    [[nodiscard]] SitesPreviewState& state() { return m_state; }
    // "Copy link": the link on the clipboard and, while the page is open, the toast "Preview link
    // copied" for kCopiedLife.
    void copyLink();
    static constexpr std::chrono::milliseconds kCopiedLife{4000};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    SitesPreviewState m_state;
    bool m_scheduled = false;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_notice = nullptr;
    ZeltoLiquidButton* m_open = nullptr;
    platform::Subscription m_changes;
};
