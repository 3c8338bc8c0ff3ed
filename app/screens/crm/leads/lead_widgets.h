// The lead's small views shared by the leads page, its boards and the lead details: the contact line,
// the outlined action button and a choice chip (the cards themselves are lead_cards.h).
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_page_kit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class AppState;

namespace leads_ui {
// Starts a keyed change of the store through crm_home::runCrmMutation without waiting for it.
void runMutation(QWidget* context, QCoro::Task<bool> action, const QString& successText);
// Starts a dialog opener without waiting for it.
void detach(QCoro::Task<void> task);
// "Unstarred" when the lead was starred, "Starred" when it was not.
[[nodiscard]] QString starSuccessText(const Lead& lead);
// The phone and e-mail joined by " • " (each only when not blank), or none when both are blank.
[[nodiscard]] QString contactText(const Lead& lead);
// The whole-number text of a cost or amount.
[[nodiscard]] QString wholeNumber(double value);
}  // namespace leads_ui

// An icon of the app's set, `size` square, in a colour.
class LeadGlyph final : public QWidget {
    Q_OBJECT
public:
    LeadGlyph(QString icon, QColor color, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
};

// A phone icon and, on one line, the phone and the e-mail, or "No contact saved".
class LeadContactRow final : public QWidget {
    Q_OBJECT
public:
    explicit LeadContactRow(const Lead& lead, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }

private:
    QString m_text;
};

// An outlined button with an icon and the label through the copy table, at least 48 × 48.
class LeadActionButton final : public CrmGlassButton {
    Q_OBJECT
public:
    LeadActionButton(const QString& label, const QString& icon, std::function<void()> onPressed,
                     QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
};

// A selectable chip: the label (already in the current language), filled with the primary tint when
// selected; a tap runs the action.
class LeadChoiceChip final : public TapControl {
    Q_OBJECT
public:
    LeadChoiceChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString label() const { return m_label; }
    // Filled with `colour` at 22 % (the "Clear filters" pill in the error colour); none: the usual look.
    void setTint(std::function<QColor()> colour);
    [[nodiscard]] bool tinted() const { return static_cast<bool>(m_tint); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    bool m_selected;
    std::function<QColor()> m_tint;
};

