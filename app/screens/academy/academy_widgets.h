// The academy screens' own frame and small pieces: the page shell (back control, title, actions, the
// scrolling column and an optional bottom bar), a grid whose columns follow its width, a tinted icon
// tile for missing pictures, a whole-card tap, and a row of pills.
#pragma once

#include "kivo/pages/page_text.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class CachedImageWidget;
class PageFrame;
class QPainter;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ZeltoBackButton;

// An artwork area: a picture from an https address covering it (nothing where it does not load), cut to
// its corner radius, under a shade. What stands where there is no picture (the dark artwork tile) and what
// is drawn over the shade are each artwork's own.
class ShadedCover : public QWidget {
public:
    struct Shade {
        bool diagonal = true;  // from the top-left corner to the bottom-right one, else from top to bottom
        QColor from;
        QColor to;
    };
    ShadedCover(const QString& address, int pictureHeight, int radius, Shade shade, QWidget* parent);

protected:
    [[nodiscard]] bool hasPicture() const { return m_image != nullptr; }
    virtual void paintBare(QPainter& painter);
    virtual void paintOver(QPainter& painter);
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CachedImageWidget* m_image = nullptr;
    int m_radius;
    Shade m_shade;
};

// A pushed academy page: a header with the back control (hidden at a section root), the icon, the title
// and its actions; under it a scrolling column at most `maxWidth` wide; a bottom bar when given.
class AcademyShell final : public QWidget {
    Q_OBJECT
public:
    AcademyShell(const QString& title, const QString& icon, int maxWidth, QWidget* parent = nullptr);
    void addAction(QWidget* action);
    void setBottomBar(QWidget* bar);
    [[nodiscard]] PageFrame* frame() const { return m_frame; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] ZeltoBackButton* backButton() const { return m_back; }
    void setTitle(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;

private:
    ZeltoBackButton* m_back;
    QLabel* m_title;
    QHBoxLayout* m_actions;
    QVBoxLayout* m_column;
    PageFrame* m_frame;
};

// Children in rows of `columnsFor(width)` columns, `gap` apart.
class AcademyGrid final : public QWidget {
    Q_OBJECT
public:
    AcademyGrid(std::function<int(int width)> columnsFor, int gap, QWidget* parent = nullptr);
    void addWidget(QWidget* child);
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] int count() const { return static_cast<int>(m_children.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int columns);
    std::function<int(int)> m_columnsFor;
    QList<QWidget*> m_children;
    int m_columns = 0;
    QGridLayout* m_grid;
};

// An icon on a rounded tile tinted with `accent` (a picture that is missing or did not load).
class AcademyIconTile final : public QWidget {
    Q_OBJECT
public:
    AcademyIconTile(const QString& icon, const QColor& accent, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_accent;
};

// A course's picture from its address over a tinted school tile that shows while the address is blank,
// the picture loads or it could not be loaded; both fill the widget. With `aspect`, its height is its
// width divided by it.
class AcademyPicture final : public QWidget {
    Q_OBJECT
public:
    AcademyPicture(const QString& address, double aspect = 0, double radius = 18, QWidget* parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return m_aspect > 0; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    // Whether the picture itself is shown (loaded), not the tile.
    [[nodiscard]] bool showsPicture() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_aspect;
    AcademyIconTile* m_tile;
    QWidget* m_image = nullptr;
};

namespace academy_widgets {

// The brand orange of the academy's checkout buttons.
[[nodiscard]] QColor brandOrange();
// Makes the whole of `card` one button named `name` that runs `action` on a click, Enter or Space.
void makeTappable(QWidget* card, const QString& name, std::function<void()> action);
// Pills (through the copy table by StatusPill) in a row at the start.
[[nodiscard]] QWidget* pillRow(const QStringList& pills, QWidget* parent);
// A label and a bold value on one line, the value in a column of its own (the rows' values line up);
// with `icon`, that icon of the app's set before the label; the label in `labelRole`.
[[nodiscard]] QWidget* metaRow(const QString& label, const QString& value, QWidget* parent,
                               const QString& icon = {}, page_text::Role labelRole = page_text::Role::secondary);
// Removes and deletes every child of `holder`'s layout, then adds `child` when given.
void replaceContent(QWidget* holder, QWidget* child);
// A column layout without margins on `holder`.
QVBoxLayout* column(QWidget* holder, int spacing = 0);
// The English text struck through (a price before its discount).
[[nodiscard]] QLabel* struckLabel(const QString& text, QWidget* parent);

}  // namespace academy_widgets
