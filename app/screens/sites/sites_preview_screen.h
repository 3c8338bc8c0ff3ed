// The site preview page: hands the preview link to the default browser once when it opens and again on
// request, and stays as a small panel with the link, "Open again" and "Copy link".
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_preview_state.h"

#include <QWidget>

class ZeltoLiquidButton;
class QLabel;
class QTimer;

class SitesPreviewScreen final : public QWidget {
    Q_OBJECT
public:
    SitesPreviewScreen(const QString& title, const QString& link, QWidget* parent = nullptr,
                       SitesPreviewState::Opener opener = {});
    ~SitesPreviewScreen() override;

    [[nodiscard]] SitesPreviewState& state() { return m_state; }
    // "Copy link": the link on the clipboard and, while the page is open, the snack bar "Preview link
    // copied" along its bottom for kSnackLife.
    void copyLink();
    static constexpr int kSnackLifeMs = 4000;
    // The snack bar's text while it shows, else empty.
    [[nodiscard]] QString snackText() const;
    [[nodiscard]] int snackLifeMs() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void placeSnack();

    SitesPreviewState m_state;
    bool m_scheduled = false;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_notice = nullptr;
    ZeltoLiquidButton* m_open = nullptr;
    QWidget* m_snack = nullptr;
    QTimer* m_snackTimer = nullptr;
    platform::Subscription m_changes;
};
