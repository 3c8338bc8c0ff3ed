// The official developer-network directory: a search over published managers with filters by
// developer, language and introduction video, ranked cards in one to three columns; a card opens the
// manager's profile.
#pragma once

#include "networks/qova/qova_directory_api.h"

#include <QWidget>

#include <functional>

class GlassComboBox;
class KivoTextButton;
class QBoxLayout;
class QLabel;
class QVBoxLayout;
class QStackedWidget;
class QovaNetworkState;
class SelectChip;
class VirtualList;
class ZeltoOverlaySearchField;
class EmptyState;

// The network pages' header row: a back button (left out at a workspace section root, where there is
// no way back), the title and the refresh action.
[[nodiscard]] QWidget* qovaHeaderRow(const QString& title, QWidget* refresh, QWidget* parent);
// One icon of the app's set, `side` across, in the primary (accent role) colour or the secondary text
// colour, read when painting.
class QovaGlyph final : public QWidget {
    Q_OBJECT
public:
    QovaGlyph(const QString& icon, int side, QWidget* parent = nullptr, bool primary = true);
    void setIcon(const QString& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    bool m_primary;
};

// The network pages' frame: the design system's glass scaffold with the title, the hub icon, a back
// action that leaves the page, the given actions and content at most 1360 wide around `body`.
[[nodiscard]] QWidget* qovaScaffold(QWidget* page, const QString& title, QWidget* body, const QList<QWidget*>& actions);
// Lays `buttons` out in lines of three at the start of `column` (a row that wraps on a narrow page).
void qovaButtonLines(QVBoxLayout* column, const QList<QWidget*>& buttons);
// Shows the header row's back button unless `page` stands at a section root (from its showEvent).
void qovaPlaceBackButton(QWidget* page);

class QovaNetworkScreen final : public QWidget {
    Q_OBJECT
public:
    // Opens a member's profile page (the wiring pushes it); unset: nothing opens.
    using OpenProfile = std::function<void(QWidget* from, const QString& directoryId, const QovaDirectoryApi& api)>;
    static void setProfileOpener(OpenProfile opener);
    [[nodiscard]] static const OpenProfile& profileOpener();

    explicit QovaNetworkScreen(QovaDirectoryApi api, QWidget* parent = nullptr);
    ~QovaNetworkScreen() override;

    [[nodiscard]] QovaNetworkState& state() const { return *m_state; }
    [[nodiscard]] VirtualList* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void openMember(const QString& zeltoId);
    void fillCombo(GlassComboBox* combo, const QString& allLabel, const QStringList& options, const QString& selected);

    QovaNetworkState* m_state;
    QBoxLayout* m_filters = nullptr;
    ZeltoOverlaySearchField* m_search = nullptr;
    GlassComboBox* m_developers = nullptr;
    GlassComboBox* m_languages = nullptr;
    SelectChip* m_video = nullptr;
    KivoTextButton* m_clear = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_refresh = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_messageFace = nullptr;
    QLabel* m_message = nullptr;
    class GlassButton* m_messageAction = nullptr;
    VirtualList* m_grid = nullptr;
    bool m_filling = false;
};
