// A module card of the home grid (list or grid form), also used for quick actions elsewhere.
#pragma once

#include "screens/workspace/registry/service_registry.h"
#include "ui/controls/tap_control.h"

#include <QString>

#include <functional>
#include <optional>

struct ZeltoHomeModuleCardData {
    // The module: gives the logo and the accent colour.
    std::optional<ServiceDefinition> definition;
    // Drawn when there is no definition.
    QString icon;
    QString title;
    // Omitted when empty.
    QString subtitle;
    // Shown only when locked.
    QString statusLabel;
    bool locked = false;
    std::function<void()> onTap;
    // The compact card of the two-column grid.
    bool grid = false;
};

// On a standard overview surface with radius 22; a button named "title, status" for assistive
// technology. The trailing icon is `trailing` when set, else a lock when locked, else a chevron
// pointing to the reading direction's end.
class ZeltoHomeModuleCard final : public TapControl {
    Q_OBJECT
public:
    explicit ZeltoHomeModuleCard(ZeltoHomeModuleCardData data, QWidget* parent = nullptr);
    // Replaces the default trailing icon (the card takes ownership). A picture lets the card take its
    // presses; an `interactive` one (a control of its own, e.g. a star) takes them itself.
    void setTrailing(QWidget* trailing, bool interactive = false);
    [[nodiscard]] const ZeltoHomeModuleCardData& data() const { return m_data; }
    [[nodiscard]] QColor accent() const;
    // "lock_outline", "chevron_right" or "chevron_left"; empty when a trailing view replaces it.
    [[nodiscard]] QString trailingIcon() const;
    [[nodiscard]] QWidget* logo() const { return m_logo; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    [[nodiscard]] double logoSize() const;
    [[nodiscard]] double inset() const;
    [[nodiscard]] QRectF logoRect() const;
    [[nodiscard]] QRectF trailingRect() const;
    [[nodiscard]] int maxLines() const;

    ZeltoHomeModuleCardData m_data;
    QWidget* m_logo = nullptr;
    QWidget* m_trailing = nullptr;
};
