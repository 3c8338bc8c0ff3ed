// The CRM's controls: the search field, the glass and icon buttons, pills, the header, the icon tile and
// the buyer / seller badge.
#pragma once

#include "kivo/pages/status_pill.h"
#include "models/crm/crm_records.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// ---- Fields and bars -------------------------------------------------------------------------------

// An icon of the app's set in a colour, `size` square. Decorative.
class CrmGlyph final : public QWidget {
    Q_OBJECT
public:
    CrmGlyph(QString icon, QColor color, int size, QWidget* parent = nullptr);
    [[nodiscard]] QString icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
};

// A single-line field in a rounded box (radius 18, no underline) with a search icon; `label` (shown as
// given) is its floating label: in the field while it is empty and idle, above the text while it has
// focus or a text. Every change calls `onChanged`.
class CrmSearchField final : public QWidget {
    Q_OBJECT
public:
    CrmSearchField(const QString& label, std::function<void(const QString&)> onChanged,
                   QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* edit() const { return m_edit; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] bool isLabelFloating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLabel();
    QString m_label;
    QLabel* m_floating;
    QLineEdit* m_edit;
    std::function<void(const QString&)> m_onChanged;
};

// ---- Buttons ---------------------------------------------------------------------------------------

namespace crm_tap {
// Names `control` by `label`, through the copy table, for its tooltip and for screen readers.
void name(QWidget* control, const QString& label);
// Runs `action` on each tap of `control` (a copy of it, so the action may delete the control); false when
// there is no action.
bool onTap(TapControl* control, std::function<void()> action);
}  // namespace crm_tap

// A stadium button with an 18-point icon before the label: filled when primary, outlined otherwise; at
// least 44 high. Without an action it is disabled.
class CrmGlassButton : public TapControl {
    Q_OBJECT
public:
    CrmGlassButton(const QString& label, const QString& icon, std::function<void()> action,
                   bool primary = false, QWidget* parent = nullptr);
    void setAction(std::function<void()> action);
    void setLabel(const QString& label);
    // The label shown as written, in both languages (off unless set: through the copy table).
    void setLabelAsWritten(bool asWritten);
    // Disabled even with an action (while a sheet is busy, for example).
    void setButtonEnabled(bool enabled);
    // A tonal filled button: the secondary container's fill and ink, no outline (off unless set).
    void setTonal(bool tonal);
    [[nodiscard]] bool isTonal() const { return m_tonal; }
    [[nodiscard]] bool isUsable() const;
    [[nodiscard]] bool isPrimary() const { return m_primary; }
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    void refresh();
    [[nodiscard]] QString shownLabel() const;
    QString m_label;
    QString m_icon;
    std::function<void()> m_action;
    bool m_primary;
    bool m_tonal = false;
    bool m_enabled = true;
    bool m_labelAsWritten = false;
};

class CrmPrimaryActionButton final : public CrmGlassButton {
    Q_OBJECT
public:
    CrmPrimaryActionButton(const QString& label, const QString& icon, std::function<void()> action,
                           QWidget* parent = nullptr)
        : CrmGlassButton(label, icon, std::move(action), true, parent) {}
};

// An outlined round icon button (icon 20); the label is its tooltip and accessible name.
class CrmIconAction final : public TapControl {
    Q_OBJECT
public:
    CrmIconAction(const QString& label, const QString& icon, std::function<void()> action,
                  QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
};

// ---- Chips and labels ------------------------------------------------------------------------------

namespace crm_home {
// The CRM's status chip: a status pill of `tone` with the 13-point `icon` before `label` (through the
// copy table, 11.5, weight 800), its fill at 12 % and its outline at 27 % of the tone.
[[nodiscard]] StatusPill* statusChip(const QString& label, PillTone tone, const QString& icon, QWidget* parent = nullptr);
}  // namespace crm_home

// The priority's chip: its label ("low" … "urgent") with its glyph and tone.
namespace crm_priority {
[[nodiscard]] QString glyph(Priority priority);
// low: primary, medium: info, high: warning, urgent: danger.
[[nodiscard]] PillTone tone(Priority priority);
[[nodiscard]] StatusPill* pill(Priority priority, QWidget* parent = nullptr);
}  // namespace crm_priority

// The text (12) on a fully rounded pill of the fill (default: on-surface at 8 %) with a faint outline.
class Pill final : public QWidget {
    Q_OBJECT
public:
    explicit Pill(const QString& text, std::optional<QColor> fill = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QColor> m_fill;
};

// The title in the large title style and, 4 below, the subtitle dimmed.
class Header final : public QWidget {
    Q_OBJECT
public:
    Header(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }

private:
    QLabel* m_title;
    QLabel* m_subtitle;
};

// A 42 × 42 rounded tile tinted with the primary colour, the icon in it (22) in the primary text colour.
class CrmIconTile final : public QWidget {
    Q_OBJECT
public:
    explicit CrmIconTile(QString icon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

// A buyer (cart, "Buyer", primary) or seller (sell tag, "Seller", tertiary) badge.
class TypeBadge final : public QWidget {
    Q_OBJECT
public:
    explicit TypeBadge(LeadType type, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LeadType m_type;
};
