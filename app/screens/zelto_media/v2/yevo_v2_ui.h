// The second-generation studio's own page kit: the page frame under a floating glass header, and its
// pill, navigation card, button and field, each drawn in the studio's accent 0xFFFF5A1F and showing the
// texts it is given in the user's language (pages hand it English).
#pragma once

#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QLinearGradient>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GlobalGlassAppBar;
class PageFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVariantAnimation;
class ZeltoActivityIndicator;

namespace yevo_v2_ui {
// A text handed to a kit control, in the user's language.
[[nodiscard]] QString shown(const QString& english);
// The list's top padding: the header's measured height (72 × s while none was measured) + 16 × s + the
// top inset + 8 × s.
[[nodiscard]] double listTop(double headerHeight, double scale, double topInset = 0);
}  // namespace yevo_v2_ui

// A small rounded tag: the optional icon and the label in a row, in `color` (the on-surface colour at
// 70 % when none is given), on that colour at 10 % with an edge at 28 %.
class YevoV2Pill final : public QWidget {
    Q_OBJECT
public:
    YevoV2Pill(const QString& label, std::optional<QColor> color = std::nullopt, const QString& icon = {}, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] QString text() const { return m_label; }
    // The colour the tag is drawn in now.
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;  // as shown
    std::optional<QColor> m_color;
    QString m_icon;
};

// A tappable card on a glass panel: a square tile tinted with `color` holding the icon in that colour;
// the title in bold with, when given, a badge pill in the colour; the subtitle small and dimmed under
// it; a chevron at the end. A tap, Enter or Space anywhere on it runs the tap.
class YevoV2NavCard final : public TapControl {
    Q_OBJECT
public:
    YevoV2NavCard(const QString& icon, const QString& title, const QString& subtitle, const QColor& color,
                  std::function<void()> onTap, const QString& badge = {}, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setBadge(const QString& badge);
    // The whole card tinted with its colour and edged in it (off by default): a banner that asks for a step.
    void setTinted(bool tinted);
    [[nodiscard]] bool isTinted() const { return m_tinted; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] YevoV2Pill* badge() const { return m_badge; }

protected:
    void paintContent(QPainter& painter) override;

private:
    void rename();
    QColor m_color;
    QString m_icon;
    bool m_tinted = false;
    QLabel* m_title;
    QLabel* m_subtitle;
    YevoV2Pill* m_badge;
};

// An action button, 48 high: the icon then the bold label, centred; filled in the accent with the
// on-surface colour for the main action, or outlined in the accent for a secondary one. Enabled only
// with a tap action and while not busy; else drawn at 50 % (fading over 150 ms) and deaf to taps.
// While busy an activity indicator takes the place of icon and label.
class YevoV2Button final : public TapControl {
    Q_OBJECT
public:
    YevoV2Button(const QString& label, const QString& icon, std::function<void()> onTap = {}, bool busy = false,
                 bool outlined = false, QWidget* parent = nullptr);
    void setBusy(bool busy);
    void setOnTap(std::function<void()> onTap);
    [[nodiscard]] bool enabledForTaps() const { return m_onTap && !m_busy; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isOutlined() const { return m_outlined; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    // The colour of icon and label in the theme in force.
    [[nodiscard]] QColor inkColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    static constexpr int kHeight = 48;
    static constexpr int kFadeMs = 150;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(bool animate);
    QString m_label;
    QString m_icon;
    std::function<void()> m_onTap;
    bool m_busy;
    bool m_outlined;
    double m_opacity;
    QVariantAnimation* m_fade = nullptr;
    ZeltoActivityIndicator* m_indicator;
};

// The brand palette as a gradient from `from` to `to`, its colours evenly spread (one colour: flat).
[[nodiscard]] QLinearGradient yevoV2PaletteGradient(const QList<std::uint32_t>& palette, QPointF from, QPointF to);

// Only a centred activity indicator in the accent, 34 across with 48 above and below, named "Loading":
// what a page shows while it loads.
[[nodiscard]] QWidget* yevoV2Spinner(QWidget* parent);

// A glass panel with, centred one under another: the icon (large, faint), the title in bold, the
// message (small, dimmed, plain text) and, when given, an outlined action ("Try again"). For empty
// lists and load failures.
class YevoV2EmptyState final : public QWidget {
    Q_OBJECT
public:
    YevoV2EmptyState(const QString& title, const QString& message, const QString& icon = {}, const QString& actionLabel = {},
                     std::function<void()> action = {}, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    // Null without an action.
    [[nodiscard]] YevoV2Button* actionButton() const { return m_action; }

private:
    QLabel* m_title;
    QLabel* m_message;
    YevoV2Button* m_action = nullptr;
};

// A filled, dense field (the liquid input border: radius 18, neutral, the accent when focused) with the
// hint as its placeholder, at most `maxLines` lines and `maxLength` characters, and the length counter
// under it ("12/300").
class YevoV2Field final : public QWidget {
    Q_OBJECT
public:
    YevoV2Field(const QString& hint, const QString& text, int maxLines, int maxLength,
                std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    // Replaces the text (cut to the limit), as a preset does.
    void setText(const QString& text);
    [[nodiscard]] QLabel* counter() const { return m_counter; }
    [[nodiscard]] QLineEdit* lineEdit() const { return m_line; }
    [[nodiscard]] QPlainTextEdit* textEdit() const { return m_lines; }
    [[nodiscard]] int maxLength() const { return m_maxLength; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void count();
    int m_maxLength;
    QWidget* m_box;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
    QString m_hint;  // painted by the field over a multi-line editor
    QLabel* m_counter;
};

// The studio's page frame: the page canvas; the glass header floating over the content, 16 × s from
// the sides and 8 × s from the top, with a back button, the icon and the title, its measured height
// published as the dashboard header height; the children in one scrolling column that slide in as
// they appear, padded below the header by that height. The header comes first in reading order: the
// column lies over the whole page but leaves the header's place out, so the header stays in view. With `onRefresh`, the header's Reload runs it
// and an accent spinner shows until it ends (the desktop's way to what a pull down asks).
class YevoV2Scaffold final : public ZeltoAppCanvas {
    Q_OBJECT
public:
    using Refresh = std::function<QCoro::Task<void>()>;
    YevoV2Scaffold(const QString& title, const QString& icon, const QList<QWidget*>& children, Refresh onRefresh = {},
                   QWidget* parent = nullptr);
    [[nodiscard]] PageFrame* frame() const { return m_frame; }
    [[nodiscard]] GlobalGlassAppBar* header() const { return m_header; }
    [[nodiscard]] double scale() const { return m_scale; }
    // The list's top padding as laid out now.
    [[nodiscard]] int listTop() const;
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<void> runRefresh(QPointer<YevoV2Scaffold> self);
    void place();
    double m_scale;
    Refresh m_onRefresh;
    bool m_refreshing = false;
    PageFrame* m_frame;
    QWidget* m_top;
    ZeltoActivityIndicator* m_spinner = nullptr;
    GlobalGlassAppBar* m_header = nullptr;
};
