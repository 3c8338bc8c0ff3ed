// The shared controls of the classic filter tabs: a group of multi-select chips with "Clear", the
// single-choice chips of the ownership, the searchable tile with its option picker sheet, and the
// small pieces the tabs are laid out with (a heading with an icon, a wrapping chip row, a typed-number
// field). They keep no filter value: each shows what it is given and reports changes.
#pragma once

#include "kivo/pages/range_slider.h"

#include <QCoro/QCoroTask>
#include <QLayout>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class KivoTextButton;
class KivoIconButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QHBoxLayout;
class SelectChip;

namespace maps {

// Lays its items out in rows from the start edge, wrapping to the next row when one is full.
class ChipFlowLayout final : public QLayout {
public:
    explicit ChipFlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~ChipFlowLayout() override;
    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return static_cast<int>(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> m_items;
    int m_spacing;
};

namespace filter_kit {
// A small icon (the theme's secondary text colour) as a label.
[[nodiscard]] QLabel* icon(const QString& name, QWidget* parent, int size = 18);
// The icon and the title in bold in a row; returns the row's layout so that a caller can add to its end.
[[nodiscard]] QHBoxLayout* heading(const QString& icon, const QString& title, QWidget* parent, QLayout* into);
// A thin line between the groups of a tab.
[[nodiscard]] QWidget* divider(QWidget* parent);
// A field for typed numbers: only the characters `allowed` (a regular expression of one character)
// can be typed, the label names it, `onEdited` gets the whole text after each keystroke and
// `onFinished` runs when editing ends (focus leaves, Enter).
[[nodiscard]] QLineEdit* numberField(const QString& label, const QString& allowed, const QString& icon,
                                     QWidget* parent, QLayout* into);
}  // namespace filter_kit

// A range slider from 0 to its bound in `divisions` steps with a thumb for each end. It shows the values
// it is given (each thumb clamped into 0..bound) and, above a thumb while it is dragged or moved by the
// keyboard, that end's label, which the owner writes (the value unclamped). As a thumb moves it reports
// both ends: the moved one on its step, the other where its thumb stands; the thumbs never cross. The
// pointer drags the nearer thumb; the keyboard moves the current one (Left, Right; Tab switches).
class FilterRangeSlider final : public RangeSlider {
    Q_OBJECT
public:
    using Moved = std::function<void(double start, double end)>;
    FilterRangeSlider(const QString& name, double bound, int divisions, std::function<QString(bool startEnd)> label,
                      Moved onMoved, QWidget* parent = nullptr);
    void setValues(double start, double end);
    // The value label of one end, as shown over its thumb.
    [[nodiscard]] QString valueLabel(bool startEnd) const { return m_label ? m_label(startEnd) : QString(); }
    [[nodiscard]] bool showsLabels() const { return dragging() || keyed(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void moved() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();
    std::function<QString(bool)> m_label;
    Moved m_onMoved;
};

// A titled group of filter chips, one per option, selected case-insensitively; "Clear" while anything is
// selected; "No options available" without options.
class FiltersMultiSelectChips final : public QWidget {
    Q_OBJECT
public:
    FiltersMultiSelectChips(const QString& title, const QString& icon, QStringList options, QStringList selected,
                            std::function<void(QStringList)> onChanged, QWidget* parent = nullptr);
    // Shows a new selection (the draft after an edit).
    void setSelected(QStringList selected);
    [[nodiscard]] const QStringList& selected() const { return m_selected; }
    [[nodiscard]] QList<SelectChip*> chips() const { return m_chips; }
    [[nodiscard]] KivoTextButton* clearButton() const { return m_clear; }

private:
    void show();
    QStringList m_options;
    QStringList m_selected;
    std::function<void(QStringList)> m_onChanged;
    QList<SelectChip*> m_chips;
    KivoTextButton* m_clear = nullptr;
};

// The ownership choice: one chip per option; a chip is chosen when the value equals it exactly.
class SingleSelectChips final : public QWidget {
    Q_OBJECT
public:
    SingleSelectChips(const QString& title, const QString& icon, QStringList options, std::optional<QString> value,
                      std::function<void(std::optional<QString>)> onChanged, QWidget* parent = nullptr);
    void setValue(std::optional<QString> value);
    [[nodiscard]] QList<SelectChip*> chips() const { return m_chips; }

private:
    QStringList m_options;
    std::optional<QString> m_value;
    std::function<void(std::optional<QString>)> m_onChanged;
    QList<SelectChip*> m_chips;
};

// The picker a searchable tile opens: "Select <title>", a search field, the matching options as rows
// ("No matches" when none), a close button. Closes its sheet with the chosen text, or with nothing.
class OptionPickerSheet final : public QWidget {
    Q_OBJECT
public:
    OptionPickerSheet(const QString& title, QStringList options, std::function<void(std::optional<QString>)> onDone,
                      QWidget* parent = nullptr);
    void setQuery(const QString& query);
    // Opens at 0.7 of the window's height; its handle drags it between 0.4 and 0.92.
    void setWindowHeight(int windowHeight);
    [[nodiscard]] QWidget* handle() const { return m_handle; }
    [[nodiscard]] QStringList shown() const;
    [[nodiscard]] QLineEdit* searchField() const { return m_search; }
    [[nodiscard]] QListWidget* list() const { return m_list; }
    [[nodiscard]] QLabel* noMatches() const { return m_noMatches; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_options;
    std::function<void(std::optional<QString>)> m_onDone;
    QWidget* m_handle;
    int m_windowHeight = 0;
    int m_dragStartY = 0;
    int m_dragStartHeight = 0;
    bool m_dragging = false;
    QLineEdit* m_search;
    QListWidget* m_list;
    QLabel* m_noMatches;
};

// A dense field-like tile: the title as its label, the value with a clear button, or "Any" (options)
// or "No data in view" (none) dimmed. A tap opens the picker when there are options.
class SearchableSelectTile final : public QWidget {
    Q_OBJECT
public:
    SearchableSelectTile(const QString& title, const QString& icon, std::optional<QString> value, QStringList options,
                         std::function<void(std::optional<QString>)> onChanged, QWidget* parent = nullptr);
    void setValue(std::optional<QString> value);
    void setOptions(QStringList options);
    // Shows the picker in a bottom sheet and waits; a chosen text is reported ("" as none), a sheet
    // closed without a choice changes nothing.
    QCoro::Task<void> openPicker();
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] bool hasValue() const;
    [[nodiscard]] KivoIconButton* clearButton() const { return m_clear; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void show();
    QString m_title;
    QString m_iconName;
    std::optional<QString> m_value;
    QStringList m_options;
    std::function<void(std::optional<QString>)> m_onChanged;
    QLabel* m_label;
    QLabel* m_text;
    KivoIconButton* m_clear;
    QLabel* m_expand;
};

}  // namespace maps
