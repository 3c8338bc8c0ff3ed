// What the client-KYC card of a deal case shows, derived from its current record, and the card's
// refresh bookkeeping. No widgets; every text is an English copy key.
#pragma once

#include "models/deals/booking_kyc.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kyc_texts {
// "statusCode" when not empty, else "status"; lower-cased, trimmed, "_" → " ".
[[nodiscard]] QString normalisedStatus(const BookingKycCase& entry);
// "Approval withdrawn", "Compliance rejected", "Verification expired" or none.
[[nodiscard]] std::optional<QString> problemTitle(const BookingKyc& kyc);
[[nodiscard]] bool changesRequested(const BookingKyc& kyc);
[[nodiscard]] QString partyStatusText(const QString& normalised);
// "Seller" for "seller", "Buyer" otherwise.
[[nodiscard]] QString partyLabel(const QString& role);
// The party word (copy key, empty when the role is neither) and the requirement text (copy key).
[[nodiscard]] std::pair<QString, QString> requirementText(const BookingKycRequirement& entry);
}  // namespace kyc_texts

class BookingKycCardState {
public:
    enum class Icon { verified, info, taskDone, personCard };
    enum class MainAction { invitationSheet, portal };
    struct Step {
        QString label;
        bool done = false;
    };
    // One line of the details: the copy keys and the plain pieces, joined in order.
    struct Line {
        QString party;  // copy key or empty
        QString text;   // copy key (or a free text when `freeText`)
        bool freeText = false;
    };

    explicit BookingKycCardState(BookingKyc record) : m_current(std::move(record)) {}

    [[nodiscard]] const BookingKyc& current() const { return m_current; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool markedUnavailable() const { return m_unavailable; }
    [[nodiscard]] bool detailsOpen() const { return m_detailsOpen; }
    void toggleDetails() { m_detailsOpen = !m_detailsOpen; }

    // False when a refresh already runs (the trigger is dropped).
    [[nodiscard]] bool beginRefresh();
    void endRefresh() { m_refreshing = false; }
    // A fresh record from the back end: shown, the unavailable mark cleared.
    void adopt(BookingKyc record);
    // The state could not be read: the degraded copy is shown; returns it.
    const BookingKyc& markUnavailable();

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] Icon icon() const;
    [[nodiscard]] bool showsUnavailableNotice() const;
    [[nodiscard]] std::vector<Step> steps() const;
    [[nodiscard]] bool clientEngaged() const;
    [[nodiscard]] bool inAppLinkPossible() const;
    [[nodiscard]] bool showsActions() const { return !m_current.ready; }
    [[nodiscard]] bool mainButtonEnabled() const { return m_current.registered; }
    [[nodiscard]] QString mainButtonLabel() const;
    [[nodiscard]] MainAction mainAction() const;
    [[nodiscard]] bool showsPortalIconButton() const { return inAppLinkPossible(); }

    [[nodiscard]] std::vector<Line> partyLines() const;
    [[nodiscard]] bool showsOutstanding() const;
    [[nodiscard]] std::vector<Line> outstandingLines() const;
    [[nodiscard]] std::optional<QString> explanation() const;
    [[nodiscard]] bool showsSignInHint() const { return !inAppLinkPossible() && !m_current.ready; }

private:
    BookingKyc m_current;
    bool m_refreshing = false;
    bool m_unavailable = false;
    bool m_detailsOpen = false;
};
