// The small pieces the brand brief, the AI content studio, the queue and the platforms page share: the
// labelled text input and drop-down, the progress bar, the wrapping pill row and the format guide.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

class GlassDropdownField;

namespace yevo_widgets {

// A labelled input (label translated) bound to `onChanged`: one line as a glass text field, more lines
// as a multi-line text.
[[nodiscard]] QWidget* field(const QString& label, const QString& text, int lines,
                             std::function<void(const QString&)> onChanged, QWidget* parent);
// A labelled drop-down of (English label, value) items (labels translated) showing `value`.
[[nodiscard]] GlassDropdownField* dropdown(const QString& label, const QList<QPair<QString, QString>>& items,
                                           const QString& value, std::function<void(const QString&)> onChanged,
                                           QWidget* parent);
// Pills of already-translated texts wrapping onto more lines as the width asks.
[[nodiscard]] QWidget* pillRow(const QStringList& texts, QWidget* parent);
// The format guide: "Current Instagram and Facebook Formats" with its four lines.
[[nodiscard]] QWidget* formatGuideCard(QWidget* parent);
// Two widgets side by side sharing the width.
[[nodiscard]] QWidget* pair(QWidget* first, QWidget* second, QWidget* parent);

// Runs `follow` whenever the watched widget is resized or shown (a child placed over it).
class ResizeFollower final : public QObject {
public:
    ResizeFollower(QObject* parent, std::function<void()> follow) : QObject(parent), m_follow(std::move(follow)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_follow;
};

}  // namespace yevo_widgets

// An 8-pixel bar with round ends filled to `value` (0 … 1) in the accent colour; announced as a
// progress bar with its percentage. Indeterminate, a short stretch of accent sweeps along it instead
// (still where motion is reduced).
class YevoProgressBar final : public QWidget {
    Q_OBJECT
public:
    explicit YevoProgressBar(QWidget* parent = nullptr);
    void setValue(double value);
    [[nodiscard]] double value() const { return m_value; }
    void setIndeterminate(bool on);
    [[nodiscard]] bool indeterminate() const { return m_indeterminate; }
    // Whether the sweep is moving now.
    [[nodiscard]] bool sweeping() const;
    [[nodiscard]] QSize sizeHint() const override { return {200, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();
    double m_value = 0;
    bool m_indeterminate = false;
    QVariantAnimation* m_sweep = nullptr;
};

// A row of widgets that wraps onto further lines (chips, pills).
class YevoFlowRow final : public QWidget {
    Q_OBJECT
public:
    explicit YevoFlowRow(QWidget* parent = nullptr, int spacing = 8);
    void addWidget(QWidget* widget);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrange(int width, bool apply) const;
    QList<QWidget*> m_items;
    int m_spacing;
};

// A modal layer over the whole window: a black barrier at `opacity` (a tap on it does nothing) around
// the centred `content`; announced by `label`. It closes when its owner deletes it.
class YevoModalLayer final : public QWidget {
    Q_OBJECT
public:
    YevoModalLayer(QWidget* over, QWidget* content, double opacity, const QString& label);
    // A tap on the barrier (outside the content's own controls) runs this; none: the tap does nothing.
    void setOnBarrierTap(std::function<void()> onTap) { m_onBarrierTap = std::move(onTap); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double m_opacity;
    std::function<void()> m_onBarrierTap;
};

// A rounded inset tile with an accent icon of `iconSize` in its middle (hints and platform tiles).
class YevoIconTile final : public QWidget {
    Q_OBJECT
public:
    YevoIconTile(const QString& icon, int tileSize, int iconSize, QWidget* parent = nullptr);
    // The tile tinted with `tone` and its icon in it (held at 3:1) instead of the accent on the inset.
    void setTone(QRgb tone);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    int m_iconSize;
    std::optional<QRgb> m_tone;
};

// The image-generation card: a card surface whose border takes the orange image tone while
// highlighted (the switch on), a hairline otherwise.
class YevoImageGenCard final : public QWidget {
    Q_OBJECT
public:
    explicit YevoImageGenCard(QWidget* parent = nullptr);
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool highlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlighted = false;
};

// One icon of the app's set, `side` across, in the media accent held at 3:1 on the card surface.
class YevoGlyph final : public QWidget {
    Q_OBJECT
public:
    YevoGlyph(const QString& icon, int side, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};
