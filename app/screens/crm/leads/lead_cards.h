// The leads as cards of the page kit's virtual list and board: a lead's card is built once per change
// of the lead (kept by its id), and what the card's buttons do (star, stage menu, call, WhatsApp,
// e-mail, edit).
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/crm/crm_records.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class AppState;
class QMenu;
class QWidget;

namespace lead_cards {
inline const QString kStar = QStringLiteral("star");
inline const QString kStage = QStringLiteral("stage");
inline const QString kCall = QStringLiteral("call");
inline const QString kWhatsApp = QStringLiteral("whatsapp");
inline const QString kEmail = QStringLiteral("email");
inline const QString kEdit = QStringLiteral("edit");

// The board's card: name and star, contact, the priority, assignee and score pills, area or source
// and "Stage".
[[nodiscard]] VirtualCard boardCard(const Lead& lead, int score);
// The list's card: name, source, star; status, priority, assignee, purchase and score pills; contact,
// requirements, next follow-up and notes; "Stage", "Call", "WhatsApp", "Email" and "Edit".
[[nodiscard]] VirtualCard listCard(const Lead& lead, int score);

// The seven stages, the lead's own checked; choosing another moves the lead through the store.
[[nodiscard]] QMenu* stageMenu(QWidget* parent, const Lead& lead, AppState& store);
// Moves the lead to `stage` through the store when it differs ("Stage changed to …" when saved).
void changeStage(QWidget* context, AppState& store, const Lead& lead, LeadStatus stage);
// What a tap on the card's button `actionId` does for the lead of `key`; `box` is the button on screen.
void runAction(QWidget* context, AppState& store, const QString& key, const QString& actionId, const QRect& box);
}  // namespace lead_cards

// The cards of the leads now shown, kept by lead id while the lead and its score stay the same, and
// by the lead's place in the store while the store's leads are of one generation (found without
// comparing the lead). The cards are shared with the lists that show them.
class LeadCardCache {
public:
    using Card = std::shared_ptr<const VirtualCard>;
    [[nodiscard]] const Card& boardCard(const Lead& lead, int score);
    [[nodiscard]] const Card& listCard(const Lead& lead, int score);
    // The same for the store's lead at `index` while the store's leads are of `generation`.
    [[nodiscard]] const Card& boardCardAt(int index, const Lead& lead, int score, std::uint64_t generation);
    [[nodiscard]] const Card& listCardAt(int index, const Lead& lead, int score, std::uint64_t generation);
    void clear() {
        m_entries.clear();
        m_byIndex.clear();
    }

private:
    struct Entry {
        Lead lead;
        int score = 0;
        Card board;
        Card list;
    };
    struct Placed {
        int boardScore = 0;
        int listScore = 0;
        Card board;
        Card list;
    };
    Entry& entryOf(const Lead& lead, int score);
    Placed& placedAt(int index, std::uint64_t generation);
    const Card& placedCard(int index, const Lead& lead, int score, std::uint64_t generation, bool board);
    QHash<QString, Entry> m_entries;
    std::vector<Placed> m_byIndex;
    std::uint64_t m_generation = 0;
};
