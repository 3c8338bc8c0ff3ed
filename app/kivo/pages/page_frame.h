// The page frame every feature page stands in: a scrolling column capped in width, under a header with
// the title, the subtitle and the page's actions, everything held at the start edge in either direction.
#pragma once

#include <QList>
#include <QMargins>
#include <QScrollArea>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

// The title (title role) and, 4 below, the subtitle (secondary role, wrapping; hidden when empty) at
// the start; the actions 8 apart at the end. Below `stackWidth` of its own width the actions move
// under the titles, still at the start. A page may lead its title with an icon (none unless asked for):
// `iconSize` px in the primary text colour before the titles, at the start edge in either direction.
class PageHeader final : public QWidget {
    Q_OBJECT
public:
    PageHeader(const QString& title, const QString& subtitle = {}, const QList<QWidget*>& actions = {},
               QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void addAction(QWidget* action);
    // The icon of the app's set before the titles; an empty name takes it away.
    void setIcon(const QString& icon);
    // A control at the very start, before the icon and the titles (a back button); none unless set.
    void setLeading(QWidget* control);
    [[nodiscard]] QString icon() const { return m_iconName; }
    // The icon's picture (a decoration assistive technologies pass over); none until an icon is set.
    [[nodiscard]] QLabel* iconLabel() const { return m_icon; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] bool isStacked() const { return m_stacked; }
    static constexpr int stackWidth = 560;
    static constexpr int iconSize = 28;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(int width);
    void paintIcon();
    void placeIcon();
    QBoxLayout* m_row;
    QHBoxLayout* m_lead;
    QLabel* m_icon = nullptr;
    QSpacerItem* m_iconRoom = nullptr;
    QString m_iconName;
    QLabel* m_title;
    QLabel* m_subtitle;
    QHBoxLayout* m_actions;
    bool m_stacked = false;
};

// A vertical scroll area whose body is one column: at most `maxWidth` wide, centred in the viewport,
// padded, its children `spacing` apart and stretched to the column's width, with space left at the end.
class PageFrame final : public QScrollArea {
    Q_OBJECT
public:
    struct Options {
        int maxWidth = 1120;
        QMargins padding{24, 20, 24, 32};
        int spacing = 16;
        // The column fills the frame's height and the frame does not scroll: for a page whose list
        // scrolls itself (a VirtualList given stretch), under a header that stays.
        bool fillHeight = false;
    };
    explicit PageFrame(QWidget* parent = nullptr);
    PageFrame(Options options, QWidget* parent = nullptr);

    // The header above the column's content (made on first use).
    PageHeader* setHeader(const QString& title, const QString& subtitle = {},
                          const QList<QWidget*>& actions = {});
    [[nodiscard]] PageHeader* header() const { return m_header; }
    void addWidget(QWidget* child, int stretch = 0);
    void addSpacing(int space);
    // The column (its children follow the header); the frame keeps a closing stretch after them.
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    [[nodiscard]] QWidget* body() const { return m_body; }
    void setMaxWidth(int width);
    [[nodiscard]] int maxWidth() const { return m_options.maxWidth; }

private:
    void build();
    Options m_options;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_outer = nullptr;
    QVBoxLayout* m_column = nullptr;
    PageHeader* m_header = nullptr;
};
