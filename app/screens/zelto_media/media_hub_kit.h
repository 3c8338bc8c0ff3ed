// The media pages' shared pieces: the inner page frame, the full-screen loader card, the text pill, and
// the hub's own quick-action tile, option card and badges. Built from the design system's page kit.
#pragma once

#include "ui/controls/tap_control.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class PageFrame;
class QLabel;
class QVBoxLayout;
class ZeltoLiquidButton;

// The frame of the media pages: the glass scaffold with the translated title and icon, no actions, and
// the children in one scrolling column padded 16 × scale at the sides.
class YevoInnerScaffold final : public QWidget {
    Q_OBJECT
public:
    YevoInnerScaffold(const QString& title, const QString& icon, const QList<QWidget*>& children,
                      QWidget* parent = nullptr, std::function<void()> onReload = {});
    [[nodiscard]] PageFrame* frame() const { return m_frame; }

private:
    PageFrame* m_frame;
};

// A fully rounded pill with the translated text in small secondary type.
class InfoPill final : public QWidget {
    Q_OBJECT
public:
    explicit InfoPill(const QString& text, QWidget* parent = nullptr);
};

// The modal progress card: the YEVO tile, the translated title and subtitle, an activity indicator, the
// pills, and (when cancellable) an outlined "Cancel" that runs `onCancel`.
class YevoFullscreenLoader final : public QWidget {
    Q_OBJECT
public:
    YevoFullscreenLoader(const QString& title, const QString& subtitle, const QStringList& pills, bool cancellable,
                         std::function<void()> onCancel, QWidget* parent = nullptr);
};

// One brand colour as a circle of `size` pixels with a hairline edge.
class BrandColourDot final : public QWidget {
    Q_OBJECT
public:
    BrandColourDot(const QColor& colour, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

// A glass tile with a 22-pixel accent icon over its translated label; the whole tile is a button.
class HubQuickAction final : public TapControl {
    Q_OBJECT
public:
    HubQuickAction(const QString& icon, const QString& label, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    QString m_label;
};

// A choice tile of the media pages: an icon (optional) over its title, a smaller second line under it
// (optional); the chosen one tinted, bordered and iconed in the media accent, the others in neutral
// tones. A checkable button to assistive technology, named by its title.
class YevoChoiceTile final : public TapControl {
    Q_OBJECT
public:
    YevoChoiceTile(const QString& icon, const QString& title, const QString& subtitle, bool selected,
                   QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] const QString& icon() const { return m_icon; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    QString m_title;
    QString m_subtitle;
    bool m_selected;
};

// The badge beside an option card's title.
class HubBadge final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { studioIcon, assetLogo, yevoLogo };
    HubBadge(Kind kind, const QString& iconOrAsset, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QString m_source;
};

// An option card: badge, title and tag, description, bullets with check marks and an accent bar with
// the button label; the whole card is one button named by its title. Below 360 wide its compact sizes.
class HubOptionCard final : public TapControl {
    Q_OBJECT
public:
    struct Content {
        QString title;        // English, translated by the card
        QString tag;          // English, translated by the card
        QString description;  // already translated
        QStringList bullets;  // shown as written
        QString button;       // shown as written
        QColor accent;
        QWidget* badge = nullptr;
    };
    explicit HubOptionCard(Content content, QWidget* parent = nullptr);
    [[nodiscard]] bool compact() const { return m_compact; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySizes(bool compact);
    Content m_content;
    bool m_compact = false;
    QVBoxLayout* m_column;
    QLabel* m_title;
    QLabel* m_tag;
    QLabel* m_description;
    QList<QLabel*> m_bullets;
    QList<QWidget*> m_checks;
    ZeltoLiquidButton* m_button;
};
