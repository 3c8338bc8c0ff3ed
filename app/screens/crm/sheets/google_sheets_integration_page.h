// The CRM's "Google Sheets" page: the connection card, the error card, and (while connected) the mapping
// editor beside or above the active mappings; a busy layer covers the page while an action runs.
#pragma once

#include "screens/crm/sheets/google_sheets_integration_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

class GoogleSheetsIntegrationPage final : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // The yes/no confirmation (empty: the CRM's glass dialog with the given action label).
        std::function<QCoro::Task<bool>(QWidget* context, QString title, QString message, QString confirmLabel)> confirm;
        // Opens the sync logs (empty: pushes the logs page on the nearest navigator).
        std::function<void(QWidget* context)> openLogs;
        // The client's sender for the logs page (empty: the shared request function).
        GoogleSheetsSend send;
    };

    // The state is shared so that a rebuilt page (the CRM shell builds its page again on a change of layout)
    // keeps the editor and the data; `state` starts its first refresh when it has none.
    explicit GoogleSheetsIntegrationPage(std::shared_ptr<GoogleSheetsIntegrationState> state, Hooks hooks = {},
                                         QWidget* parent = nullptr);

    [[nodiscard]] GoogleSheetsIntegrationState& state() const { return *m_state; }
    // The busy layer (visible while an action runs).
    [[nodiscard]] QWidget* busyLayer() const { return m_busyLayer; }
    // The snack bar of the page's messages (hidden while none is shown): its text, and whether it
    // reports a failure (red).
    [[nodiscard]] QWidget* snackBar() const;
    [[nodiscard]] bool snackBarShowsError() const;
    // Whether the editor and the mappings card stand side by side (at 1000 or more of width).
    [[nodiscard]] bool sideBySide() const { return m_sideBySide; }

    // The state the CRM's page builder hands to each new page: the one of the page being replaced,
    // else a new one.
    [[nodiscard]] static std::shared_ptr<GoogleSheetsIntegrationState> sharedState(GoogleSheetsIntegrationState::Deps deps = {});

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRender();
    void render();
    QWidget* connectionCard(QWidget* parent);
    QWidget* errorCard(QWidget* parent);
    QWidget* setupCard(QWidget* parent);
    QWidget* mappingsCard(QWidget* parent);
    QWidget* mappingTile(const GoogleSheetsMapping& mapping, QWidget* parent);
    QCoro::Task<void> askDisconnect();
    void start(QCoro::Task<void> task);

    std::shared_ptr<GoogleSheetsIntegrationState> m_state;
    Hooks m_hooks;
    QScrollArea* m_scroll = nullptr;
    QPointer<QWidget> m_content;
    QWidget* m_busyLayer = nullptr;
    class GoogleSheetsSnackBar* m_snackBar = nullptr;
    bool m_renderQueued = false;
    bool m_sideBySide = false;
};
