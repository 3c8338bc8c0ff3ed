// The card of one ticket in the help desk's list: the number and status pills, the opening date, the
// subject and description, the closing date of a closed-like ticket and "View Detail"; a tap opens it.
#pragma once

#include "models/help_desk/help_desk_records.h"
#include "ui/controls/tap_control.h"

class ClampedText;

class HelpDeskItemComponent final : public TapControl {
    Q_OBJECT
public:
    explicit HelpDeskItemComponent(const HelpDeskListData& ticket, QWidget* parent = nullptr);
    [[nodiscard]] const HelpDeskListData& ticket() const { return m_ticket; }
    // The "Closed on:" row (closed-like tickets only).
    [[nodiscard]] QWidget* closedRow() const { return m_closedRow; }
    // "chevron_right" left to right, "chevron_left" right to left.
    [[nodiscard]] const QString& chevron() const { return m_chevron; }

protected:
    void paintContent(QPainter& painter) override;

private:
    HelpDeskListData m_ticket;
    QWidget* m_closedRow = nullptr;
    QString m_chevron;
};
