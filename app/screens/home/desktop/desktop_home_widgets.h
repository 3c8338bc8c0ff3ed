// The small views only the desktop home draws: glyphs and icon tiles, clamped texts, the
// metric and command cards, deal rows, mini stats, detail rows, empty states, buttons, the progress
// bar, loading blocks, the radio panel and its bars, and the lead alert rows.
#pragma once

#include "kivo/pages/status_pill.h"
#include "screens/home/desktop/desktop_home_content.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;

namespace desktop_home_ui {

// The colour a card's text stands on: the theme's card surface.
[[nodiscard]] QColor cardBackground();
// The icon names the app's icon set lacks are drawn here; true when `name` could be drawn.
bool paintGlyph(QPainter& painter, const QRectF& box, const QString& name, const QColor& colour);

}  // namespace desktop_home_ui

// An icon by its Material-style name.
class DesktopHomeGlyph final : public QWidget {
    Q_OBJECT
public:
    DesktopHomeGlyph(QString name, QColor colour, int size, QWidget* parent = nullptr);
    [[nodiscard]] const QString& name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QColor m_colour;
};

// The icon in a rounded square tinted with the accent.
class DesktopIconTile final : public QWidget {
    Q_OBJECT
public:
    DesktopIconTile(QString icon, QColor accent, int size = 40, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_accent;
};

// A text, outlined or filled button with an optional icon (a forward arrow points along the reading
// direction); named by its label.
class DesktopActionButton final : public TapControl {
    Q_OBJECT
public:
    enum class Style { text, outlined, filled };
    DesktopActionButton(QString label, QString icon, Style style, std::function<void()> onTap,
                        QWidget* parent = nullptr);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    Style m_style;
};

// A rounded outlined box (for rows, stats and empty states).
class DesktopOutlinedBox : public QWidget {
    Q_OBJECT
public:
    explicit DesktopOutlinedBox(QWidget* parent = nullptr, double radius = 16);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_radius;
};

// The 8 px progress bar with fully rounded ends, filled in the primary colour over a faint track.
class DesktopProgressBar final : public QWidget {
    Q_OBJECT
public:
    explicit DesktopProgressBar(double value, QWidget* parent = nullptr);
    [[nodiscard]] double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
};

// A placeholder of a given height: rounded, a faint diagonal gradient on a glass panel, no text.
class DesktopLoadingBlock final : public QWidget {
    Q_OBJECT
public:
    explicit DesktopLoadingBlock(int height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The radio card's panel: a diagonal gradient from violet to pink.
class DesktopRadioPanel final : public QWidget {
    Q_OBJECT
public:
    explicit DesktopRadioPanel(QWidget* parent = nullptr);
    // The panel's middle colour, for the contrast of what stands on it.
    [[nodiscard]] static QColor middle();
    [[nodiscard]] static QColor start();
    [[nodiscard]] static QColor end();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The still row of twelve bars, heights 14, 22, 30, 38 repeated, strong and faint in turn.
class DesktopRadioBars final : public QWidget {
    Q_OBJECT
public:
    explicit DesktopRadioBars(QColor colour, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

// Children side by side while they fit, one under the other (at the start edge) when the width runs out.
// `spread`: side by side, the first sits at the start and the last at the end.
class DesktopWrapRow final : public QWidget {
    Q_OBJECT
public:
    DesktopWrapRow(QList<QWidget*> children, int spacing, bool spread, QWidget* parent = nullptr);
    [[nodiscard]] bool wraps() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);
    QList<QWidget*> m_children;
    QBoxLayout* m_layout;
    int m_spacing;
    bool m_spread;
};

// One lead alert: a box that reacts to a tap over its whole surface.
class DesktopLeadAlertRow final : public TapControl {
    Q_OBJECT
public:
    DesktopLeadAlertRow(const LeadHomeAlert& alert, QWidget* parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    [[nodiscard]] QRectF textBox(const QRectF& area) const;
    LeadHomeAlert m_alert;
};

namespace desktop_home_ui {

// A tappable section card without a title holding the accent tile, the chip (when there is a label),
// the value, the title and the subtitle (2 lines at most).
[[nodiscard]] QWidget* metricCard(const DesktopMetricCardModel& model, std::function<void()> onTap,
                                  QWidget* parent);
// A tappable section card: the tile and the chip (always, an empty pill without a label), the title and
// the subtitle (3 lines at most).
[[nodiscard]] QWidget* commandCard(const DesktopCommandCardModel& model, std::function<void()> onTap,
                                   QWidget* parent);
// The status chip of a card: amber (245, 158, 11) with a lock while locked, else the card's accent.
[[nodiscard]] StatusPill* cardChip(const QString& label, bool locked, DesktopAccent accent, QWidget* parent);
// A fully rounded chip filled with `colour` at low opacity and outlined in it, the optional small icon and
// the label as written (not through the copy table) in small bold type.
[[nodiscard]] StatusPill* statusChip(const QString& label, const QColor& colour, const QString& icon,
                                     QWidget* parent);
// Title and subtitle (bold over muted, one line each, cut) at the start; status and amount at the end.
[[nodiscard]] QWidget* dealRow(const DesktopDealRowModel& model, QWidget* parent);
// The value (bold) over the label (small, muted).
[[nodiscard]] QWidget* miniStat(const QString& label, std::int64_t value, QWidget* parent);
// The icon in a small square, the label (muted) filling the row, the value (bold) at the end.
[[nodiscard]] QWidget* detailRow(const QString& icon, const QString& label, const QString& value,
                                 QWidget* parent);
// Title, message and a text button with a forward arrow.
[[nodiscard]] QWidget* emptyState(const QString& title, const QString& message, const QString& actionLabel,
                                  std::function<void()> action, QWidget* parent);
// A fully rounded outlined pill: the icon and a short bold text.
[[nodiscard]] QWidget* heroPill(const QString& icon, const QString& text, QLabel** textLabel,
                                QWidget* parent);
// A row whose only child sits at the end edge.
[[nodiscard]] QWidget* atEnd(QWidget* child, QWidget* parent);

}  // namespace desktop_home_ui
