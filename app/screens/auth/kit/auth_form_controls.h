// The authentication forms' controls: the form step with its pinned action, the primary pill button and
// the keyboard-driven mode tabs.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoSurface;

namespace auth_form_fit {
// Where a form step's parts go for the height it is given: everything pinned below the scrolling body;
// only the primary action pinned, its secondary part (links and notes) scrolling under the body; or
// body and action scrolling together (below the pin threshold).
enum class Arrangement { pinAll, pinPrimary, scrollAll };
// The body's and the action's heights are what their content asks for (Arabic text is taller, so the
// same form may pin all in English and only its primary action in Arabic).
[[nodiscard]] Arrangement arrange(double availableHeight, double textScale, int bodyHeight, int primaryHeight,
                                  int secondaryHeight);
}  // namespace auth_form_fit

// A form step: the body scrolls above a pinned action when the height allows (at least 180 + 48 ×
// text scale), else body and action scroll together. When the body would not fit above the whole
// action, the action's secondary part scrolls under the body and only the primary action stays pinned.
// A focused field inside the body is scrolled into view.
class AuthFormStep : public QWidget {
    Q_OBJECT
public:
    AuthFormStep(const QString& key, QWidget* body, QWidget* action, QWidget* parent = nullptr,
                 QWidget* secondary = nullptr);
    [[nodiscard]] QString key() const { return m_key; }
    [[nodiscard]] static double pinThreshold(double textScale);
    [[nodiscard]] static bool pinsAction(double availableHeight, double textScale);
    [[nodiscard]] bool actionPinned() const { return m_arrangement != auth_form_fit::Arrangement::scrollAll; }
    [[nodiscard]] auth_form_fit::Arrangement arrangement() const { return m_arrangement; }
    void setBottomInset(int inset);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout(bool force);
    void reveal(QWidget* focused);
    QString m_key;
    QWidget* m_body;
    QWidget* m_action;
    QWidget* m_secondary;
    QScrollArea* m_scroll;
    QWidget* m_scrollHolder;
    QVBoxLayout* m_holderLayout;
    QWidget* m_actionHolder;
    int m_bottomInset = 0;
    auth_form_fit::Arrangement m_arrangement = auth_form_fit::Arrangement::scrollAll;
    bool m_initialised = false;
};

// The authentication forms' primary pill: a full-width 56-high glass liquid button with a 2-pixel
// primary ring while the keyboard focus is inside it.
class AuthPrimaryButton : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    explicit AuthPrimaryButton(const QString& label, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    // An empty action shows the button disabled.
    void setAction(Action action);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] bool isUsable() const;
    [[nodiscard]] bool hasFocusRing() const { return m_focused; }
    [[nodiscard]] ZeltoLiquidButton* button() const { return m_button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    ZeltoLiquidButton* m_button;
    bool m_focused = false;
};

namespace auth_tabs {
// The keyboard move of the mode tabs: arrows step (mirrored right to left, wrapping), Home and End
// jump. None for other keys, for modified keys, or when disabled or empty.
[[nodiscard]] std::optional<int> moveFor(int key, Qt::KeyboardModifiers modifiers, int current, int count,
                                         bool rightToLeft, bool enabled);
}  // namespace auth_tabs

// Equally wide tabs on a chrome surface; selection follows keyboard focus. Each tab is a page tab
// for assistive technologies, marked selected or not.
class AuthModeTabs : public QWidget {
    Q_OBJECT
public:
    explicit AuthModeTabs(const QStringList& labels, QWidget* parent = nullptr);
    // The number of labels stays the same for the life of the control.
    void setLabels(const QStringList& labels);
    void setSelectedIndex(int index);
    void setTabsEnabled(bool enabled);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] bool tabsEnabled() const { return m_enabled; }
    [[nodiscard]] QWidget* tab(int index) const;
    [[nodiscard]] int count() const { return static_cast<int>(m_tabs.size()); }

Q_SIGNALS:
    void changed(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void press(int index);
    QList<QWidget*> m_tabs;
    ZeltoSurface* m_surface;
    int m_selected = 0;
    bool m_enabled = true;
};
