// The five dynamic-block cards and the pieces they are made of: the frame (one tap target with an
// optional close button), the badge pill and the leading picture or glyph square.
#pragma once

#include "screens/dynamic_blocks/dynamic_block_helpers.h"
#include "models/home_blocks/app_dynamic_block.h"
#include "ui/controls/tap_control.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CachedImageWidget;
class ClampedText;
class QBoxLayout;
class QVBoxLayout;

// The round close button of a dismissible card (26 across, a 16 close glyph).
class DynamicBlockCloseButton final : public TapControl {
    Q_OBJECT
public:
    DynamicBlockCloseButton(const QColor& color, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;

private:
    QColor m_color;
};

// The card's body: the block's gradient on the glass panel, a border and a soft shadow in its accent,
// corners of 22. The whole card is one button (its name the title, its description the subtitle); a
// tap runs `tap`. With `dismiss`, a close button sits 10 from the top and the end edge.
class DynamicBlockFrame : public TapControl {
    Q_OBJECT
public:
    DynamicBlockFrame(const AppDynamicBlock& block, std::function<void()> tap, std::function<void()> dismiss,
                      const QColor& accentFallback, QWidget* parent = nullptr);

    [[nodiscard]] const AppDynamicBlock& block() const { return m_block; }
    [[nodiscard]] const DynamicBlockColors& colors() const { return m_colors; }
    [[nodiscard]] DynamicBlockCloseButton* closeButton() const { return m_close; }
    // The language code the texts were chosen for.
    [[nodiscard]] QString languageCode() const { return m_language; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Where the content goes (inside the padding, above the shadow).
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    // Drawn over the gradient before the content (the banner's accent sheen).
    virtual void paintOverlay(QPainter& painter, const QPainterPath& shape);

    // Texts of the card in its colours and the display language.
    ClampedText* addText(QBoxLayout* layout, const QString& text, double size, int weight, bool muted,
                         int maxLines = 0);
    // Adds the badge when the localized badge text is usable.
    void addBadge(QBoxLayout* layout);

private:
    void placeClose();
    void applyPadding();
    AppDynamicBlock m_block;
    DynamicBlockColors m_colors;
    QString m_language;
    QVBoxLayout* m_body = nullptr;
    DynamicBlockCloseButton* m_close = nullptr;
    int m_endPadding = 16;
};

// A pill in the accent colour (gold when none) with the text in heavy 11 type; nothing for an unusable
// text.
class DynamicBlockBadge final : public QWidget {
    Q_OBJECT
public:
    DynamicBlockBadge(const QString& text, const std::optional<QString>& accentColor,
                      QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QColor fill() const { return m_fill; }
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_fill;
    QColor m_textColor;
};

// The block's picture (an https address, cropped to cover, corners of 18) or a faint square holding its
// glyph. `fullWidth`: as wide as the card and `size` high.
class DynamicBlockLeading final : public QWidget {
    Q_OBJECT
public:
    DynamicBlockLeading(const AppDynamicBlock& block, int size, int iconSize, const QColor& iconColor,
                        bool fullWidth = false, QWidget* parent = nullptr);
    [[nodiscard]] bool showsPicture() const { return m_image != nullptr; }
    [[nodiscard]] QString glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_iconSize;
    QColor m_iconColor;
    QString m_glyph;
    CachedImageWidget* m_image = nullptr;
};

// A 44 square (radius 14) filled with the accent, holding the block's glyph in the accent colour.
class DynamicBlockGlyphSquare final : public QWidget {
    Q_OBJECT
public:
    DynamicBlockGlyphSquare(const QString& glyph, const QColor& accent, double fillOpacity,
                            std::optional<double> borderOpacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyph;
    QColor m_accent;
    double m_fillOpacity;
    std::optional<double> m_borderOpacity;
};

// Badge, title (18, heaviest), subtitle (12), call to action with a forward arrow; the picture or
// glyph (92) at the end side; an accent sheen over the frame.
class DynamicBanner final : public DynamicBlockFrame {
    Q_OBJECT
public:
    DynamicBanner(const AppDynamicBlock& block, std::function<void()> tap, std::function<void()> dismiss,
                  QWidget* parent = nullptr);

protected:
    void paintOverlay(QPainter& painter, const QPainterPath& shape) override;
};

// The accent square (amber when none) with the glyph, then title and subtitle; no picture, badge or
// call to action.
class DynamicAlertCard final : public DynamicBlockFrame {
    Q_OBJECT
public:
    DynamicAlertCard(const AppDynamicBlock& block, std::function<void()> tap, std::function<void()> dismiss,
                     QWidget* parent = nullptr);
};

// The picture or glyph (74) at the start side, then badge, title (15, two lines), subtitle and the call
// to action in a bordered pill.
class DynamicGlassCard final : public DynamicBlockFrame {
    Q_OBJECT
public:
    DynamicGlassCard(const AppDynamicBlock& block, std::function<void()> tap, std::function<void()> dismiss,
                     QWidget* parent = nullptr);
};

// The bordered accent square above the title (13, two lines) and subtitle (11, three lines); never a
// picture, badge or call to action.
class DynamicIconTile final : public DynamicBlockFrame {
    Q_OBJECT
public:
    DynamicIconTile(const AppDynamicBlock& block, std::function<void()> tap, std::function<void()> dismiss,
                    QWidget* parent = nullptr);
};

// The picture (or glyph square) full width and 174 high above badge, title and subtitle; no call to
// action.
class DynamicImageCard final : public DynamicBlockFrame {
    Q_OBJECT
public:
    DynamicImageCard(const AppDynamicBlock& block, std::function<void()> tap, std::function<void()> dismiss,
                     QWidget* parent = nullptr);
};

// Chooses a block's card and wires its tap (the action handler) and its dismissal (the provider).
class DynamicBlockRenderer {
public:
    enum class Card { banner, alert, tile, image, glass };
    // The first that fits: banner, alert, tile, image, else the glass card.
    [[nodiscard]] static Card cardFor(const AppDynamicBlock& block);
    [[nodiscard]] static DynamicBlockFrame* create(const AppDynamicBlock& block, const QString& placement,
                                                   QWidget* parent = nullptr);
};
