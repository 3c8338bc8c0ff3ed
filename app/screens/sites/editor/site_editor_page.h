// The website editor page: the app bar with "Regenerate with AI", the header card (name, status, address,
// preview and publish), the seven tabs and the progress of a long generation with "Stop waiting". It
// draws ZeltoSitesEditorScreenState and forwards input to it.
#pragma once

#include "ui/glass/liquid_surface.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class ErrorState;
class KivoIconButton;
class ZeltoLiquidButton;
class ZeltoLiquidTabBar;
class ZeltoSitesEditorScreenState;
class SiteEditorTab;

class ZeltoSitesEditorScreen final : public ZeltoAppCanvas {
    Q_OBJECT
public:
    explicit ZeltoSitesEditorScreen(std::int64_t siteId, QWidget* parent = nullptr);
    ~ZeltoSitesEditorScreen() override;

    [[nodiscard]] ZeltoSitesEditorScreenState& state() const { return *m_state; }
    [[nodiscard]] ZeltoLiquidTabBar* tabBar() const { return m_tabBar; }

    // The shell's dialogs (each asks and then hands the answer to the state).
    void editNameSlug();
    void regenerate();
    void preview();

private:
    // Which view the page shows: the app bar's actions follow it.
    enum class View { loading, error, loaded };
    void refresh();
    void buildAppBar(View view);
    void buildHeaderCard();
    void refreshHeaderCard();

    ZeltoSitesEditorScreenState* m_state;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_appBar = nullptr;
    std::optional<View> m_appBarView;
    QStackedWidget* m_views = nullptr;
    QWidget* m_loadingView = nullptr;
    QWidget* m_errorFace = nullptr;
    ErrorState* m_errorView = nullptr;
    QWidget* m_nameTap = nullptr;
    QWidget* m_loadedView = nullptr;
    KivoIconButton* m_regenerate = nullptr;
    QWidget* m_waitingBar = nullptr;
    QLabel* m_waitingText = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_address = nullptr;
    ZeltoLiquidButton* m_publish = nullptr;
    ZeltoLiquidTabBar* m_tabBar = nullptr;
    QStackedWidget* m_tabs = nullptr;
    QList<SiteEditorTab*> m_tabViews;
};
