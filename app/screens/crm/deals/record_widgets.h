// Small controls the CRM's record pages and editors share: the choice chip, a card's menu button, the
// switch row and the record card frame.
#pragma once

#include "ui/controls/tap_control.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class PremiumCrmCard;
class QVBoxLayout;
class CrmIconAction;
class QMenu;

namespace crm_records_ui {

// A stadium chip that shows whether it is selected; a checkable control to assistive technology.
class ChoiceChip final : public TapControl {
    Q_OBJECT
public:
    // `label` is shown as given (the caller translates it when it should be).
    ChoiceChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    bool m_selected;
};

// A round "More" button; a tap pops a menu of the items (English labels, translated) next to it. The
// menu is the button's child ("crm_record_menu") while it shows.
struct MenuItem {
    QString label;
    std::function<void()> action;
};
[[nodiscard]] CrmIconAction* menuButton(const QList<MenuItem>& items, QWidget* parent);
// The same menu popped under `under` (global coordinates), its end edge lined up with the box's, a
// child of `owner`; an item runs only while `owner` lives.
QMenu* popMenu(const QList<MenuItem>& items, QWidget* owner, const QRect& under);

// A switch with its label (translated); a checkable control to assistive technology.
class SwitchRow final : public TapControl {
    Q_OBJECT
public:
    SwitchRow(const QString& label, bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
    [[nodiscard]] bool value() const { return m_value; }
    void setValue(bool value);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    bool m_value;
    std::function<void(bool)> m_onChanged;
};

// The page of the same `kind` over the same store that `page` replaces: the shell builds a page anew on
// every change of the store and deletes the old one only afterwards, so a page still alive here is the
// same page rebuilt (its search, filters and selection carry over); null when the page is chosen afresh.
[[nodiscard]] QWidget* previousPage(const char* kind, const void* store, QWidget* page);

// A card of the record lists: a PremiumCrmCard padded 14 whose content column is returned in `body`.
[[nodiscard]] PremiumCrmCard* recordCard(QVBoxLayout** body, QWidget* parent, int spacing = 8);

}  // namespace crm_records_ui
