// A label whose text is never clipped by its box: cut with an ellipsis where it has less room than its
// text, and asking for the room its glyphs take past the font's line.
#pragma once

#include "ui/controls/painted_text.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// A plain-text label drawn as any label while its one line fits, and cut by itself when its box is
// smaller than the text (a card of fixed size, a row with more than it can hold): one line ends in an
// ellipsis at its reading end. Wrapped, it breaks its lines itself (painted_text::lines), each line
// trimmed and within the box (Qt's own wrapping lets a right-to-left line's trailing blank push its last
// letter past the start of the box), and stops at the last line that fits, which then ends in an
// ellipsis. Its text and accessible name stay whole. It asks for the room its glyphs take past the
// font's line (painted_text::overhang: Almarai's Arabic letters reach below its regular face's descent)
// above its first line and below its last, and draws its lines between.
class FittingLabel final : public QLabel {
public:
    explicit FittingLabel(QWidget* parent = nullptr);
    explicit FittingLabel(const QString& text, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

    // The text's colour is read from `colour` each time the label paints (a theme's role colour, so a
    // live theme switch shows at once whatever re-polished the label in between), for as long as the
    // label's text colour is one `colour` gave it: a colour set on the label by other means is its own
    // from then on.
    void followColour(std::function<QColor()> colour);
    // Takes the followed colour now (as each paint does), unless the label has one of its own.
    void takeFollowedColour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] bool drawnByQt() const;
    [[nodiscard]] painted_text::Overhang inkRoom() const;
    [[nodiscard]] QSize withInkRoom(QSize size) const;
    [[nodiscard]] QString shownText(const QString& full, const QRect& box) const;

    // The wrapped lines are broken again only when the text, the box or the font changes.
    struct Key {
        QString text;
        QSize size;
        QString font;
        bool operator==(const Key&) const = default;
    };
    mutable Key m_wrappedFor;
    mutable QString m_wrapped;
    // The glyphs' overhang, measured again only when the text or the font changes.
    struct InkKey {
        QString text;
        QFont font;
    };
    mutable InkKey m_inkFor;
    mutable painted_text::Overhang m_ink;
    // The followed colour and every colour it gave the label (one a theme, a handful in all).
    std::function<QColor()> m_colour;
    std::vector<QColor> m_given;
};
