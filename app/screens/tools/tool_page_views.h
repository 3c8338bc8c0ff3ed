// The views every tool page shares (calculators and AI writing tools): the page frame with its fixed
// bottom bar, the header card, the insight panels, the inputs and the result boxes. Texts given in
// English pass through the UI copy; select options and result lines are shown as they are.
#pragma once

#include "services/tools/tool_records.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class GlassButton;
class NavActionButton;
class GlassTextField;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;
class SectionCard;

namespace tool_views {

// The tools' accent: tiles and the draft card's border.
inline constexpr QRgb kAccent = 0xFFFF5A1F;

// A rounded tile `size` px tinted with `tint`, the glyph `icon` in the middle in a readable form of `tint`;
// `behindTint` is the tint already under the tile (a tinted card's share of `tint`, 0 for a plain card).
[[nodiscard]] QWidget* iconTile(const QString& icon, const QColor& tint, int size, QWidget* parent,
                                double behindTint = 0);
// The theme's card surface with `tint` laid over it at `share`: what a tinted card's text is read against.
[[nodiscard]] QColor tintedSurface(const QColor& tint, double share);
// The page's title card: the glyph on an accent tile, the title (21 px, bold) and the subtitle (13 px).
[[nodiscard]] QWidget* pageHeader(const QString& title, const QString& subtitle, const QString& icon,
                                  QWidget* parent);
// The bar's colour: 0xFF12102D at 96 % in both themes, so what sits on it reads as on a dark surface.
inline constexpr QRgb kBottomBarColour = 0xF512102D;
// The error and result colours: red accent 0xFFFF8A80, green accent 0xFFB9F6CA (each taken towards the
// text colour where the theme's card would not read it).
inline constexpr QRgb kRedAccent = 0xFFFF8A80;
inline constexpr QRgb kGreenAccent = 0xFFB9F6CA;

// A bottom-bar button named by its (translated) label, with its glyph.
[[nodiscard]] NavActionButton* navActionButton(const QString& label, const QString& icon, bool secondary,
                                               std::function<void()> action, QWidget* parent);
// A vertical scroll view over `content` that lets the page's background show through.
[[nodiscard]] QScrollArea* transparentScroll(QWidget* content, const QString& objectName);
// The full-width red-tinted box of a message.
[[nodiscard]] QWidget* errorBox(const QString& message, QWidget* parent);
// One row a line: the label at the start, the value at the end (bold; larger and in the success colour
// when highlighted, in the danger colour on a warning).
[[nodiscard]] QWidget* resultBox(const QList<ResultLine>& lines, QWidget* parent);

}  // namespace tool_views

// A 54 px button of the tool pages' bottom bar: the glyph and the label on one line (cut with an
// ellipsis); primary: filled with the tools' accent; secondary: a faint tint of the bar's text colour with
// a faint border.
class NavActionButton final : public TapControl {
    Q_OBJECT
public:
    NavActionButton(const QString& label, const QString& icon, bool secondary, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] bool isSecondary() const { return m_secondary; }
    // The label's and glyph's colour: readable on the accent, or the bar's light text.
    [[nodiscard]] QColor labelColour() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    bool m_secondary;
};

// The fixed bar at the bottom of a tool page: full width, 16 px side insets, 12 px above and below; dark
// (0xFF12102D at 96 %) with a thin light top border and a shadow cast upwards.
class ToolBottomBar final : public QWidget {
    Q_OBJECT
public:
    ToolBottomBar(const QList<QWidget*>& items, const QList<int>& stretch, QWidget* parent = nullptr);
    // The shadow's reach above the bar's own top edge (part of the widget, drawn over the page).
    static constexpr int kShadow = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A full-width panel: the glyph on an accent tile, a title (13 px, bold) and a message (12 px).
class InsightPanel final : public QWidget {
    Q_OBJECT
public:
    InsightPanel(const QString& icon, const QString& title, const QString& message,
                 QWidget* parent = nullptr);
    void setContent(const QString& icon, const QString& title, const QString& message);
    [[nodiscard]] QString title() const;

private:
    QWidget* m_tile = nullptr;
    QLabel* m_title;
    QLabel* m_message;
    class QHBoxLayout* m_row;
};

// A field of a tool page: a number or text line, a multi-line text, or a select. A number line takes
// only the characters [0-9.]. `changed` runs with the new text on every edit or choice.
class SheetInput final : public QWidget {
    Q_OBJECT
public:
    SheetInput(const ToolField& field, const QString& text, std::function<void(const QString&)> changed,
               QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    // Sets the text without reporting it as typed.
    void setText(const QString& text);
    // Runs on Return in a single-line input.
    void setOnSubmit(std::function<void()> submit);
    // Where the keyboard goes when the previous field is submitted.
    void takeFocus();
    [[nodiscard]] const ToolField& field() const { return m_field; }
    // The page's UI scale: the field's texts, label and padding grow with it (1 when made).
    void setScale(double scale);
    [[nodiscard]] double scale() const { return m_scale; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeSelect(const QString& shown);
    void showNotesFocus();
    ToolField m_field;
    std::function<void(const QString&)> m_changed;
    std::function<void()> m_submit;
    GlassTextField* m_line = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    class GlassDropdownField* m_select = nullptr;
    class KivoFieldShell* m_notesShell = nullptr;
    std::function<void()> m_restyleNotes;
    double m_scale = 1.0;
    bool m_settingText = false;
};

// A tool page: the glass header with back, the title card and the body in a scroll view, and a fixed
// bottom bar of actions; a click on free space removes the keyboard focus.
class ToolPageScaffold final : public QWidget {
    Q_OBJECT
public:
    ToolPageScaffold(const QString& title, const QString& subtitle, const QString& icon, QWidget* body,
                     const QList<QWidget*>& barItems, const QList<int>& barStretch,
                     QWidget* parent = nullptr);
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

    [[nodiscard]] ToolBottomBar* bottomBar() const { return m_bar; }
    // The scroll content's bottom inset: 120 px, so the last item clears the fixed bar.
    static constexpr int kBottomInset = 120;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeBar();
    // Gives every input of the page the window's UI scale.
    void applyUiScale();
    QScrollArea* m_scroll;
    ToolBottomBar* m_bar = nullptr;
};

// The area that shows one of the result views, cross-fading from the old one to the new one over 220 ms.
class ToolResultArea final : public QWidget {
    Q_OBJECT
public:
    explicit ToolResultArea(QWidget* parent = nullptr);
    // Replaces what it shows by `view` (taken over).
    void show(QWidget* view);
    [[nodiscard]] QWidget* current() const { return m_current; }

private:
    QVBoxLayout* m_layout;
    QWidget* m_current = nullptr;
    QPointer<QWidget> m_leaving;
};
