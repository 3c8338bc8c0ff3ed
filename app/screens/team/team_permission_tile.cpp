// The team-permission switch tile.
#include "screens/team/team_permission_tile.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/kivo_controls.h"
#include "ui/glass/liquid_surface.h"

#include <QAccessible>
#include <QBoxLayout>

TeamPermissionTile::TeamPermissionTile(const QString& title, const QString& description, const QString& icon,
                                       bool value, std::function<void(bool)> onChanged, const QString& identity,
                                       QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)) {
    setObjectName(identity);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_row = new KivoSwitchRow(title, description, icon, this);
    m_row->setObjectName(identity + QStringLiteral("-switch"));
    m_row->setValue(value);
    m_row->setToolTip(title + QLatin1Char('\n') + description);
    m_row->setAccessibleName(title + QStringLiteral(". ") + description);
    accessibility::setChecked(m_row, true, value);
    m_row->setEnabled(!isLocked());
    layout->addWidget(m_row);
    connect(m_row, &KivoSwitchRow::toggled, this, [this](bool requested) {
        if (m_onChanged) {
            m_onChanged(requested);
        }
    });
}

bool TeamPermissionTile::value() const {
    return m_row->value();
}
