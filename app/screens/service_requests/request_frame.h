// The request pages' frame and small views: the page shell with its header (back, title, guide, refresh),
// the width limiter, the empty and loading panels, and a request's type badge and status pill. The panels
// and badges are the page kit's own (EmptyState on a SectionCard, the skeleton LoadingState, StatusPill).
#pragma once

#include "kivo/pages/status_pill.h"
#include "models/service_requests/service_request.h"
#include "ui/glass/liquid_surface.h"

#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class SectionCard;
class ZeltoLiquidButton;

namespace request_frame {
inline constexpr int kMaxWidth = 1240;
inline constexpr QRgb kAmber = 0xFFFFC107;
// Amber for referrals, the theme's secondary colour for everything else.
[[nodiscard]] QColor typeAccent(RequestType type);
// The colour of a status: red accent for the rejected class, green accent for the completed one, amber
// accent for the approved one, else white at 70 %.
[[nodiscard]] QColor statusColour(const QString& status);
// The type badge's English text ("Referral" or "Concierge"), and as shown in the current language
// ("إحالة", "الكونسيرج": the badge's own word, not the module's name that the shared copy gives).
[[nodiscard]] QString typeLabel(RequestType type);
[[nodiscard]] QString shownTypeLabel(RequestType type);
}  // namespace request_frame

// Places its content at the top centre, never wider than `maxWidth`; narrower windows give it the whole
// width.
class AdaptiveContentWidth final : public QWidget {
    Q_OBJECT
public:
    AdaptiveContentWidth(QWidget* content, int maxWidth = request_frame::kMaxWidth,
                         QWidget* parent = nullptr);
    [[nodiscard]] QWidget* content() const { return m_content; }

private:
    QWidget* m_content;
};

// A whole request page: the page background, a header panel held to 1240 px (back control, the title
// through the copy table on one line, the guide button when a key is given, the refresh control), and
// the content under it. The refresh control reads "Refreshing" with a busy indicator and ignores taps
// while the page loads, else "Refresh".
class ResponsiveShell final : public ZeltoAppCanvas {
    Q_OBJECT
public:
    ResponsiveShell(const QString& title, const QString& guideKey, std::function<void()> refresh,
                    QWidget* parent = nullptr);
    void setContent(QWidget* content);
    void setLoading(bool loading);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] ZeltoLiquidButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] QWidget* guideButton() const { return m_guide; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    class ZeltoBackButton* m_back;
    std::function<void()> m_onRefresh;
    QVBoxLayout* m_column;
    QLabel* m_title;
    QWidget* m_guide = nullptr;
    ZeltoLiquidButton* m_refresh;
    QWidget* m_content = nullptr;
    bool m_loading = false;
};

// An icon in a rounded square tinted with the accent (none: the theme's primary, read when painting).
class RequestIconTile final : public QWidget {
    Q_OBJECT
public:
    RequestIconTile(const QString& icon, const QColor& accent, int size = 48, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_accent;
};

// Its children side by side from `rowWidth` of its own width, else one under another.
class WidthSwitch final : public QWidget {
    Q_OBJECT
public:
    WidthSwitch(int rowWidth, int rowGap, int columnGap, QWidget* parent = nullptr);
    void addWidget(QWidget* child, int stretch = 0);
    [[nodiscard]] bool isRow() const { return m_row; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);
    int m_rowWidth;
    int m_rowGap;
    int m_columnGap;
    bool m_row = false;
    class QBoxLayout* m_layout;
};

// Children in equal columns (`columnsFor` its width), `gap` apart both ways, in rows in order.
class ColumnGrid final : public QWidget {
    Q_OBJECT
public:
    ColumnGrid(std::function<int(int width)> columnsFor, int gap, QWidget* parent = nullptr);
    void addWidget(QWidget* child);
    [[nodiscard]] int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int columns);
    std::function<int(int)> m_columnsFor;
    QList<QWidget*> m_children;
    int m_columns = 0;
    class QGridLayout* m_grid;
};

// Children left to right (mirrored in Arabic), `gap` apart: wrapping onto as many lines as needed from
// `wrapWidth` of the bar's width, else on one line that scrolls sideways.
class WrappingBar final : public QWidget {
    Q_OBJECT
public:
    WrappingBar(int wrapWidth, int gap, QWidget* parent = nullptr);
    void addWidget(QWidget* child);
    [[nodiscard]] bool wraps() const { return m_wraps; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the children for a bar `width` wide; the height they take.
    int place(int width, bool apply);
    int m_wrapWidth;
    int m_gap;
    bool m_wraps = false;
    QScrollArea* m_scroll;
    QWidget* m_strip;
    QList<QWidget*> m_children;
};

namespace request_views {
// A frameless scroll area on the page's background, scrolling `orientation` only.
[[nodiscard]] QScrollArea* transparentScroll(Qt::Orientation orientation = Qt::Vertical);
// The empty or error panel: a glass panel rounded 30 with, centred, the icon in a rounded square, the
// title (bold) and the message as given, and a primary button whose label goes through the copy table.
[[nodiscard]] QWidget* emptyPanel(const QString& icon, const QString& title, const QString& message,
                                  const QString& actionLabel, std::function<void()> action, QWidget* parent);
// `cards` still placeholder cards 12 apart: glass panels rounded 24, each a dim 42 px square beside a
// bar 160 × 12 over a full-width bar 10 high.
[[nodiscard]] QWidget* loadingPanel(int cards, QWidget* parent);
// "Referral" on amber, "Concierge" on the secondary tone.
[[nodiscard]] StatusPill* typeBadge(RequestType type, QWidget* parent);
// formatStatusLabel of the status on its status tone.
[[nodiscard]] StatusPill* statusPill(const QString& status, QWidget* parent);
}  // namespace request_views
