// The agent's capability deck: a sheet with the title "What ZELTO Agent can do", a search field and the
// capabilities grouped by category (ZeltoAgentCapabilityDeckState filters and groups them); a tile's
// tap closes the sheet and hands its capability on. Also the capability glyph table and the tile.
#pragma once

#include "models/ai_chat/chat_records.h"
#include "ui/controls/tap_control.h"

#include <QWidget>

#include <functional>

class ZeltoAgentCapabilityDeckState;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The glyph of a capability's icon key (exact match), sparkles for any other key.
[[nodiscard]] QString zeltoAgentCapabilityIcon(const QString& iconKey);

// One capability: its glyph, label and description (Arabic through the dynamic copy when the language
// is not English), and its access badge ("APPROVAL" or "LIVE").
class CapabilityTile final : public TapControl {
    Q_OBJECT
public:
    CapabilityTile(const ZeltoAgentCapability& capability, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_glyph;
};

class ZeltoAgentCapabilityDeck final : public QWidget {
    Q_OBJECT
public:
    ZeltoAgentCapabilityDeck(QList<ZeltoAgentCapability> capabilities, std::function<void(const ZeltoAgentCapability&)> onSelected,
                             std::function<void()> onClose, QWidget* parent = nullptr);

    [[nodiscard]] ZeltoAgentCapabilityDeckState& state() { return *m_state; }
    [[nodiscard]] QLineEdit* search() const { return m_search; }

private:
    void rebuild();

    ZeltoAgentCapabilityDeckState* m_state;
    std::function<void(const ZeltoAgentCapability&)> m_onSelected;
    std::function<void()> m_onClose;
    QLineEdit* m_search;
    QWidget* m_groups;
    QVBoxLayout* m_groupsLayout;
};

// Opens the deck as a bottom sheet (90 % of the height, top corners 28) over the window of `context`;
// a chosen capability closes it first, then `onSelected` runs.
void showZeltoAgentCapabilityDeck(const QList<ZeltoAgentCapability>& capabilities, QWidget* context,
                                  std::function<void(const ZeltoAgentCapability&)> onSelected);
