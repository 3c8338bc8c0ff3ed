// The module manager: a bottom sheet in which the user picks favourite modules and sets their order.
#pragma once

#include "screens/home/modules/provider_home_layout.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
struct ServiceDefinition;

// The working copy the sheet edits. Plain: no widgets.
class HomeModuleManagerState {
public:
    // The working layout is the home's layout brought in line with `catalogue`, addDeal first.
    HomeModuleManagerState(QList<ServiceKey> catalogue, const ProviderHomeLayout& homeLayout);

    [[nodiscard]] const QList<ServiceKey>& catalogue() const { return m_catalogue; }
    [[nodiscard]] const ProviderHomeLayout& working() const { return m_working; }
    // The rows, in the working order.
    [[nodiscard]] const QList<ServiceKey>& rows() const { return m_working.order(); }

    // addDeal is pinned: it cannot be dragged or switched off.
    [[nodiscard]] static bool isPinned(ServiceKey key) { return key == ServiceKey::addDeal; }
    // The switch: false when refused (addDeal, or the last favourite).
    bool setFavorite(ServiceKey key, bool favorite);
    // Drops the row at `row` into gap `gap` (0 before the first row … rows() after the last, counted with
    // the dragged row still in place); addDeal stays first. False when nothing moved.
    bool drop(int row, int gap);
    // The reset layout (nothing stored).
    void reset();

private:
    QList<ServiceKey> m_catalogue;
    ProviderHomeLayout m_working;
};

// The sheet's content: grab handle, title, help text and "Reset", the module rows with their drag
// handles and favourite switches, and "Save home layout".
class HomeModuleManagerPanel final : public QWidget {
    Q_OBJECT
public:
    explicit HomeModuleManagerPanel(HomeModuleManagerState state, QWidget* parent = nullptr);
    ~HomeModuleManagerPanel() override;
    [[nodiscard]] HomeModuleManagerState& state() { return m_state; }
    // The row of a module (object name "home-module-row-" + the key's name), or null.
    [[nodiscard]] QWidget* row(ServiceKey key) const;
    // Puts the rows in the working order and sets their switches.
    void refresh();
    // 88 % of the window's height.
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    // "Save home layout" with the working layout.
    void saveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Rows;
    void buildRow(const ServiceDefinition& definition);
    // At least 88 % of the window's height, followed as the window is resized.
    void fitToWindow();
    [[nodiscard]] std::optional<ServiceKey> keyOfGlyph(const QObject* glyph) const;
    void startDrag(ServiceKey key, QWidget* handle, const QPoint& globalPosition);
    void dragTo(const QPoint& globalPosition);
    void finishDrag(const QPoint& globalPosition);
    [[nodiscard]] int gapAt(const QPoint& globalPosition) const;

    HomeModuleManagerState m_state;
    QWidget* m_rowsHost;
    QVBoxLayout* m_rows;
    QWidget* m_dropMarker;
    // While a row is dragged: its picture, lifted over the list and following the pointer.
    QLabel* m_dragPicture = nullptr;
    int m_grabOffsetY = 0;
    QScrollArea* m_scroll = nullptr;
    std::unique_ptr<Rows> m_parts;
    std::optional<ServiceKey> m_dragging;
    QPointer<QWidget> m_watchedWindow;
};

namespace home_module_manager {
// Shows the manager over the window of `context` with the catalogue and the home's current layout.
// Completes when the sheet closes: with the working layout when the user saved (not yet pinned nor
// stored), none when the sheet was closed in any other way.
[[nodiscard]] QCoro::Task<std::optional<ProviderHomeLayout>> show(QPointer<QWidget> context,
                                                                  QList<ServiceKey> catalogue,
                                                                  ProviderHomeLayout homeLayout);
}  // namespace home_module_manager
