// The blocks the project details sheet and the project explorer are built from, on the page kit: the
// sheet's `Section`, `InfoTile` and `PrimaryCard`; the explorer's `CompactInfoTile`, `MetricTile`,
// `MiniGlassTag` and status pill; the hero gallery and the expandable description. Each shows what it is
// given; the sheet's blocks keep their English texts in both languages, the explorer's arrive in the
// current language.
#pragma once

#include "kivo/pages/section_card.h"
#include "ui/controls/tap_control.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ClampedText;
class StatusPill;
class CachedImageWidget;
class KivoIconButton;
class KivoTextButton;
class QLabel;
class QVBoxLayout;

namespace project_details {

// A titled block of a tab.
class Section final : public SectionCard {
    Q_OBJECT
public:
    explicit Section(const QString& title, QWidget* parent = nullptr);
};

// A trailing button of a tile: icon, tooltip (its accessible name) and action.
struct TileAction {
    QString icon;
    QString tooltip;
    std::function<void()> run;
};

// One labelled value on a flat inset card: the icon, the label over the trimmed value, the trailing
// button. A blank value makes no tile (make() gives none). A tap on the tile runs `onTap`.
class InfoTile final : public ZeltoSurface {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString value;
        QString icon;
        std::optional<TileAction> trailing;
        std::function<void()> onTap;
        bool selectable = false;
    };
    [[nodiscard]] static InfoTile* make(Options options, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* valueLabel() const { return m_value; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    InfoTile(Options options, QWidget* parent);
    std::function<void()> m_onTap;
    QLabel* m_value = nullptr;
};

// A flat inset card around one child.
class PrimaryCard final : public ZeltoSurface {
    Q_OBJECT
public:
    explicit PrimaryCard(QWidget* child, int inset = 12, QWidget* parent = nullptr);
};

// An image cropped to fill whatever size it is given (the image cache decodes it at that size), with
// rounded corners; a failed or missing image shows the cache's placeholder.
class CoverImage final : public QWidget {
    Q_OBJECT
public:
    CoverImage(QString address, double radius, QWidget* parent = nullptr);
    [[nodiscard]] const QString& address() const { return m_address; }
    // An image that cannot be had shows a box in the highest surface colour with a broken-image icon
    // (off: the image widget's own placeholder).
    void setBrokenLook(bool broken) { m_brokenLook = broken; }
    // Off: the broken look's box without its icon (a layer above draws it).
    void setBrokenIcon(bool shown) { m_brokenIcon = shown; }
    [[nodiscard]] bool failed() const { return m_failed; }

Q_SIGNALS:
    void failedChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_address;
    double m_radius;
    bool m_brokenLook = false;
    bool m_brokenIcon = true;
    bool m_failed = false;
    CachedImageWidget* m_image = nullptr;
};

// A row of small chips (icon and text, shown as written) that wraps from the start edge.
[[nodiscard]] QWidget* chipRow(const QList<QPair<QString, QString>>& iconAndText, QWidget* parent);

// One pill of the units' summary: an icon, the label followed by ": ", and the value in heavy weight, on a
// fully rounded faint tint; colours read when painting.
class SummaryPill final : public QWidget {
    Q_OBJECT
public:
    SummaryPill(QString icon, QString label, QString value, QWidget* parent = nullptr);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const QString& value() const { return m_value; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_label;
    QString m_value;
};

// One unit of the inventory: a small square with a home icon, then the title in one heavy line (cut with an
// ellipsis), the muted detail line, the compact price and identity chips and the contact line.
class UnitCard final : public ZeltoSurface {
    Q_OBJECT
public:
    UnitCard(const QString& title, const QString& details, const std::optional<QString>& price, const QString& identity,
             const QString& contact, QWidget* parent = nullptr);
    [[nodiscard]] ClampedText* titleText() const { return m_title; }
    [[nodiscard]] QList<StatusPill*> chips() const { return m_chips; }

private:
    ClampedText* m_title = nullptr;
    QList<StatusPill*> m_chips;
};

}  // namespace project_details

class QVariantAnimation;

namespace project_explorer_page {

// A rounded tile: the icon, the label (small, lighter) over the value (bold); with an action the whole
// tile opens it and shows a north-east arrow (a button named by the label).
class CompactInfoTile final : public ZeltoSurface {
    Q_OBJECT
public:
    CompactInfoTile(const QString& icon, const QString& label, const QString& value, std::function<void()> onTap = {},
                    QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

// A figure on a glass panel: icon, label, value (bold, two lines at most).
class MetricTile final : public ZeltoSurface {
    Q_OBJECT
public:
    MetricTile(const QString& label, const QString& value, const QString& icon, QWidget* parent = nullptr);
};

// A raised glass tag: a small icon and bold one-line text, at most 180 wide.
class MiniGlassTag final : public ZeltoSurface {
    Q_OBJECT
public:
    MiniGlassTag(const QString& icon, const QString& text, QWidget* parent = nullptr);
};

// A tappable `MiniGlassTag`: the raised glass panel with a small icon and a bold label, a button as a
// whole (pointer, Enter and Space) that runs `onTap`; named by its label.
class ActionChip final : public TapControl {
    Q_OBJECT
public:
    ActionChip(const QString& icon, const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
};

// The status: its label in upper case on a tint of the status's tone.
[[nodiscard]] QWidget* statusPill(const QString& status, QWidget* parent);

// The hero's images one page at a time, previous and next buttons, the "i/n" counter on a glass panel;
// without images a placeholder with an apartment icon and no counter.
class HeroGallery final : public QWidget {
    Q_OBJECT
public:
    explicit HeroGallery(QStringList images, QWidget* parent = nullptr);
    void showPage(int index);
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] QString counterText() const;
    // A layer over the images and under the gallery's own controls (a shade that keeps texts laid over
    // the gallery readable); it takes no pointer input.
    // `veilAt` tells how much black the layer lays over a point at a height of the gallery (0 to 1): a
    // failed image's broken-image icon is drawn above the layer in a colour that reads at 3:1 there.
    void addUnderlay(QWidget* layer, std::function<double(double y)> veilAt = {});
    // What the gallery shows under its controls: the page's image, or the placeholder.
    [[nodiscard]] QWidget* picture() const { return m_picture; }

private:
    void refresh();
    void watchImage();
    QStringList m_images;
    QWidget* m_picture = nullptr;
    QWidget* m_bar = nullptr;
    QWidget* m_brokenMark = nullptr;
    std::function<double(double y)> m_veilAt;
    int m_current = 0;
    project_details::CoverImage* m_image = nullptr;
    QLabel* m_counter = nullptr;
};

// A long text cut to five lines; past 260 UTF-16 units a "See more" / "See less" button opens it.
class ExpandableDescription final : public QWidget {
    Q_OBJECT
public:
    explicit ExpandableDescription(QString text, QWidget* parent = nullptr);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] KivoTextButton* toggle() const { return m_toggle; }
    void setExpanded(bool expanded);

private:
    QString m_text;
    bool m_expanded = false;
    ClampedText* m_short;
    ClampedText* m_full;
    KivoTextButton* m_toggle = nullptr;
    QVariantAnimation* m_fade = nullptr;
};

}  // namespace project_explorer_page
