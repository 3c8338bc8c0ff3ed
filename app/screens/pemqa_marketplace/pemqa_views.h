// The marketplace's shared views: the panel every card and section stands on, the chip, the icon tile,
// the empty and error views, the intro strip, and a modal dialog that completes when it closes.
#pragma once

#include "kivo/pages/status_pill.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QVariant>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GlassButton;
class GlassTextField;
class QPlainTextEdit;
class QBoxLayout;
class QDialog;
class QLabel;
class SectionCard;

namespace pemqa_views {

// The colours the marketplace speaks of (its chips, icons and warnings), each its own fixed colour.
enum class Chip { green, red, orange, teal, blue, grey, deepOrange, greenAccent, orangeAccent, redAccent };
[[nodiscard]] QColor colourOf(Chip chip);
// The colour as an icon draws it on its tile: pushed until it stands out at 3:1 on the tile's tint.
[[nodiscard]] QColor iconColour(Chip chip);
// A list card's icon tile tone: the colour pushed until an icon in it reads at 4.5:1 on its own 14 % tint
// over the theme's card surface, so that the card draws the icon in the colour itself.
[[nodiscard]] QColor pictureTone(const QColor& colour);

// Lets a button take its row's whole width.
void stretch(QWidget* button, bool wide = true);

// A panel (radius 28) for a card or a section.
[[nodiscard]] SectionCard* panel(QWidget* parent, int spacing = 10);
// A small fully rounded pill in a chip colour: filled with it at 13 %, outlined with it at 28 %, its bold
// text in it (the text shown as given).
[[nodiscard]] StatusPill* chip(const QString& text, Chip colour, QWidget* parent);
// An icon on a rounded tile tinted with the accent (or `tone` when given), `size` square.
[[nodiscard]] QWidget* iconTile(const QString& icon, QWidget* parent, int size = 44,
                                std::optional<PillTone> tone = std::nullopt);
// An icon on a rounded tile tinted with a marketplace colour at 13 %, `size` square.
[[nodiscard]] QWidget* iconTile(const QString& icon, Chip colour, QWidget* parent, int size = 44);
// The icon alone in the accent, `size` square.
[[nodiscard]] QWidget* accentIcon(const QString& icon, QWidget* parent, int size = 22);

// After a gap at the top: the icon large, the title and the text centred.
[[nodiscard]] QWidget* empty(const QString& icon, const QString& title, const QString& text, QWidget* parent);

// Centred: a cloud-off icon, the message, and "Try again" running `retry`.
class ErrorView final : public QWidget {
    Q_OBJECT
public:
    ErrorView(std::function<void()> retry, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] GlassButton* retryButton() const { return m_retry; }

private:
    QLabel* m_message;
    GlassButton* m_retry;
};

// The eyebrow over the title beside a sparkle tile, and an outlined action button: on one row from
// 560 wide, the button under the texts across the width below that.
class IntroStrip final : public QWidget {
    Q_OBJECT
public:
    IntroStrip(const QString& eyebrow, const QString& title, const QString& actionLabel, std::function<void()> action,
               QWidget* parent = nullptr);
    [[nodiscard]] GlassButton* actionButton() const { return m_action; }
    [[nodiscard]] bool isStacked() const { return m_stacked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);
    QWidget* m_texts;
    GlassButton* m_action;
    bool m_stacked = false;
    QBoxLayout* m_row;
};

// A labelled form field of `lines` lines (one line: the glass text field; more: a multi-line edit)
// with its message under it; every edit reaches `edited`.
class TextBox final : public QWidget {
    Q_OBJECT
public:
    TextBox(const QString& label, int lines, QWidget* parent = nullptr, bool leftToRight = false);
    [[nodiscard]] QString text() const;
    // Sets the text without reporting an edit.
    void setText(const QString& text);
    void setError(const QString& message);
    [[nodiscard]] QString error() const;
    void setOnEdited(std::function<void(const QString&)> edited) { m_edited = std::move(edited); }
    [[nodiscard]] QWidget* editor() const;

private:
    GlassTextField* m_line = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_error = nullptr;
    std::function<void(const QString&)> m_edited;
    bool m_quiet = false;
};

// A sheet's body: a scrolling panel 12 from the sheet's edges.
[[nodiscard]] SectionCard* sheetPanel(QWidget* sheet);
// A field showing `*bound` that writes every edit back to it, named `objectName`, added to `into` (else
// to the card's body).
TextBox* boundField(SectionCard* card, const QString& objectName, const QString& label, int lines, QString* bound,
                    QBoxLayout* into = nullptr, bool leftToRight = false);

// Opens `dialog` and completes once it has closed with its result code; deletes it after.
QCoro::Task<int> runDialog(QDialog* dialog);

// A marketplace sheet over `context`'s window (scroll-controlled, in the safe area, at most 720 wide,
// the content 85 % of the window high); `close` ends it with true, dismissing it gives no value.
[[nodiscard]] QFuture<QVariant> openSheet(QWidget* context, std::function<QWidget*(std::function<void()> close)> build);

}  // namespace pemqa_views
