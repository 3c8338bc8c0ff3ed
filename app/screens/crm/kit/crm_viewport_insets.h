// How far CRM page content must keep clear of a floating header and bottom bar above it.
#pragma once

#include <QObject>

#include <optional>

class QWidget;

// A marker placed on a widget (the shell's page area in the mobile layout) that every page below it
// can look up. Pages read it with maybeOf() and re-lay out on changed(); outside every marker the
// insets are 0 and lists add no top spacer.
class CrmViewportInsets final : public QObject {
    Q_OBJECT
public:
    explicit CrmViewportInsets(QWidget* owner);

    [[nodiscard]] double top() const { return m_top; }
    [[nodiscard]] double bottom() const { return m_bottom; }
    // Notifies only when top or bottom differs from the current value.
    void setInsets(double top, double bottom);

    // The nearest marker on `widget` or above it, or null.
    [[nodiscard]] static CrmViewportInsets* maybeOf(const QWidget* widget);
    [[nodiscard]] static double topOf(const QWidget* widget);
    [[nodiscard]] static double bottomOf(const QWidget* widget);
    // The marker on `owner`, made when there is none.
    static CrmViewportInsets* ensure(QWidget* owner);

Q_SIGNALS:
    void changed();

private:
    double m_top = 0;
    double m_bottom = 0;
};
