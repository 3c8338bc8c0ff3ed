/*
 * Turns one KYC record into what the card shows: title, subtitle, icon, steps, button and detail
 * lines. The helpers in kyc_texts compare case statuses in a normalised form and map them to
 * texts, and the state's methods combine them with the record's own flags. Those methods test
 * conditions in a fixed order and return at the first match, so moving a test changes what the
 * user reads. Texts are worked out from the current record on each call, so replacing the record
 * is enough to change them.
 */
#include "screens/deal_case/kyc/booking_kyc_card_state.h"

#include <QSet>

namespace kyc_texts {

// Every status comparison goes through this form, so "CHANGES_REQUESTED" and " Changes requested "
// both become "changes requested".
QString normalisedStatus(const BookingKycCase& entry) {
    QString status = entry.statusCode.isEmpty() ? entry.status : entry.statusCode;
    return status.toLower().trimmed().replace(QLatin1Char('_'), QLatin1Char(' '));
}

namespace {
// Compares exactly, so the set must hold already normalised words: lower case, with spaces for
// underscores. A record without cases gives false.
bool anyStatus(const BookingKyc& kyc, const QSet<QString>& statuses) {
    for (const auto& entry : kyc.cases) {
        if (statuses.contains(normalisedStatus(entry))) {
            return true;
        }
    }
    return false;
}
}  // namespace

// The order ranks the problems over all cases, whatever their position: with one case expired and
// another revoked, the result is "Approval withdrawn". explanation() compares against these exact
// strings, so a changed wording has to change there too.
std::optional<QString> problemTitle(const BookingKyc& kyc) {
    if (anyStatus(kyc, {QStringLiteral("revoked")})) {
        return QStringLiteral("Approval withdrawn");
    }
    if (anyStatus(kyc, {QStringLiteral("rejected")})) {
        return QStringLiteral("Compliance rejected");
    }
    if (anyStatus(kyc, {QStringLiteral("expired")})) {
        return QStringLiteral("Verification expired");
    }
    return std::nullopt;
}

// Both spellings mean the same here, in partyStatusText() and in the set inside steps(); a further
// spelling has to be added in all three.
bool changesRequested(const BookingKyc& kyc) {
    return anyStatus(kyc, {QStringLiteral("changes requested"), QStringLiteral("changes required")});
}

QString partyStatusText(const QString& normalised) {
    if (normalised == QLatin1String("approved")) {
        return QStringLiteral("Approved");
    }
    if (normalised == QLatin1String("compliance review")) {
        return QStringLiteral("Compliance review");
    }
    if (normalised == QLatin1String("rejected")) {
        return QStringLiteral("Compliance rejected");
    }
    if (normalised == QLatin1String("changes requested") || normalised == QLatin1String("changes required")) {
        return QStringLiteral("Changes required");
    }
    if (normalised == QLatin1String("expired")) {
        return QStringLiteral("Verification expired");
    }
    if (normalised == QLatin1String("revoked")) {
        return QStringLiteral("Approval withdrawn");
    }
    if (normalised == QLatin1String("invitation sent")) {
        return QStringLiteral("Invitation sent");
    }
    if (normalised == QLatin1String("not invited")) {
        return QStringLiteral("Invitation required");
    }
    // Catches "in progress" as well as empty and unknown statuses, so a case still gets a line
    // when its status is new to this list.
    return QStringLiteral("Client verification pending");
}

QString partyLabel(const QString& role) {
    return role == QLatin1String("seller") ? QStringLiteral("Seller") : QStringLiteral("Buyer");
}

std::pair<QString, QString> requirementText(const BookingKycRequirement& entry) {
    QString party;
    if (entry.role == QLatin1String("buyer")) {
        party = QStringLiteral("Buyer");
    } else if (entry.role == QLatin1String("seller")) {
        party = QStringLiteral("Seller");
    }
    // Codes are matched exactly and case-sensitively; unlike statuses they are not normalised
    // first.
    static const std::pair<const char*, const char*> kTexts[] = {
        {"COMPLIANCE_APPROVAL_REQUIRED", "Compliance approval is required."},
        {"SCREENING_REQUIRED", "Screening is pending."},
        {"SECOND_APPROVAL_REQUIRED", "A second compliance approval is required."},
        {"DEAL_EVIDENCE_REQUIRED", "Required deal evidence"},
        {"DOCUMENTS_REQUIRED", "Client documents are required."},
        {"CORRECTIONS_REQUIRED", "Client corrections are required."},
        {"DOCUMENT_EXPIRED", "Verification expired"},
        {"CLIENT_VERIFICATION_REQUIRED", "Client verification pending"},
    };
    for (const auto& [code, text] : kTexts) {
        if (entry.code == QLatin1String(code)) {
            return {party, QString::fromLatin1(text)};
        }
    }
    // An unknown code still yields a line, so the requirement stays visible to the user.
    return {party, QStringLiteral("Additional compliance requirements are pending.")};
}

}  // namespace kyc_texts

// Only the caller that got true may call endRefresh(). A dropped trigger that called it would
// clear the flag of the refresh still running and let a second one start beside it.
bool BookingKycCardState::beginRefresh() {
    if (m_refreshing) {
        return false;
    }
    m_refreshing = true;
    return true;
}

// Leaves the refresh flag and the open details alone, so details the user opened stay open when a
// new record arrives.
void BookingKycCardState::adopt(BookingKyc record) {
    m_current = std::move(record);
    m_unavailable = false;
}

// The degraded copy is made from the record held now, and a later failure starts from that copy.
// The returned reference is to the member itself, so its content changes with the next adopt().
const BookingKyc& BookingKycCardState::markUnavailable() {
    m_unavailable = true;
    m_current = m_current.unavailable();
    return m_current;
}

// "ready" outranks everything: a ready record with a revoked case is still titled "KYC approved".
QString BookingKycCardState::title() const {
    if (m_current.ready) {
        return QStringLiteral("KYC approved");
    }
    if (m_current.connecting()) {
        return QStringLiteral("Connecting client KYC");
    }
    if (const auto problem = kyc_texts::problemTitle(m_current)) {
        return *problem;
    }
    // customerActionRequired may be empty, and an empty value does not equal true, so an unknown
    // answer raises no alarm. The flag counts only once the client has submitted; before that the
    // title is "Client KYC required". A change request counts either way.
    if (kyc_texts::changesRequested(m_current) ||
        (m_current.customerReceived && m_current.customerActionRequired == std::optional<bool>(true))) {
        return QStringLiteral("KYC needs attention");
    }
    if (!m_current.customerReceived) {
        return QStringLiteral("Client KYC required");
    }
    return QStringLiteral("KYC received");
}

QString BookingKycCardState::subtitle() const {
    const bool payout = m_current.gate == QLatin1String("payout");
    if (m_current.ready) {
        return payout ? QStringLiteral("KYC approved. You can request payment.")
                      : QStringLiteral("Compliance approved. You can continue with this deal.");
    }
    if (m_current.connecting()) {
        return QStringLiteral("Your deal is saved. KYC is connecting; refresh to retry.");
    }
    // Tested before the other gates and without actionRequired(), so at the payout gate this text
    // shows whether or not the client still has something to do.
    if (payout) {
        return QStringLiteral("You can upload all deal documents. KYC approval is required before requesting money.");
    }
    if (m_current.actionRequired() && m_current.gate == QLatin1String("next_request")) {
        return QStringLiteral("Complete KYC and compliance approval before the next document request.");
    }
    if (m_current.actionRequired() && m_current.gate == QLatin1String("spa")) {
        return QStringLiteral("Complete KYC and compliance approval before SPA or transfer.");
    }
    return QStringLiteral("Your client submitted KYC. Compliance approval is still required.");
}

// Ready and problem cases rank as in title(), but connecting has no icon of its own: such a record
// falls through to the tests below.
BookingKycCardState::Icon BookingKycCardState::icon() const {
    if (m_current.ready) {
        return Icon::verified;
    }
    if (kyc_texts::problemTitle(m_current)) {
        return Icon::info;
    }
    return m_current.customerReceived ? Icon::taskDone : Icon::personCard;
}

// A connecting record gets no notice merely for being unavailable, since title and subtitle
// already say so. After markUnavailable() the notice shows in every case until adopt().
bool BookingKycCardState::showsUnavailableNotice() const {
    return m_unavailable || (!m_current.available && !m_current.connecting());
}

// Each step is judged on its own, not from the one before it.
std::vector<BookingKycCardState::Step> BookingKycCardState::steps() const {
    static const QSet<QString> kInvited{
        QStringLiteral("invitation sent"),   QStringLiteral("in progress"), QStringLiteral("compliance review"),
        QStringLiteral("changes requested"), QStringLiteral("changes required"), QStringLiteral("approved"),
        QStringLiteral("rejected"),          QStringLiteral("revoked"),     QStringLiteral("expired")};
    // A submission proves an invitation, even when no case status says so. Otherwise one case in
    // the set is enough: "INVITATION_SENT" marks the first step done, while "not invited" or an
    // unknown status does not.
    bool invited = m_current.customerReceived;
    for (const auto& entry : m_current.cases) {
        invited = invited || kInvited.contains(kyc_texts::normalisedStatus(entry));
    }
    return {{QStringLiteral("Invite client"), invited},
            {QStringLiteral("Client submits"), !m_current.actionRequired()},
            {QStringLiteral("Compliance"), m_current.ready}};
}

bool BookingKycCardState::clientEngaged() const {
    return m_current.customerReceived || kyc_texts::changesRequested(m_current) ||
           kyc_texts::problemTitle(m_current).has_value();
}

// Label, main action, portal icon button and sign-in hint all ask this one method, which keeps
// them in agreement.
bool BookingKycCardState::inAppLinkPossible() const {
    return m_current.inAppInvitationsAvailable && !m_current.invitationRoles.isEmpty() && m_current.registered;
}

QString BookingKycCardState::mainButtonLabel() const {
    if (inAppLinkPossible()) {
        return QStringLiteral("Get customer link");
    }
    return clientEngaged() ? QStringLiteral("Review client KYC") : QStringLiteral("Send client KYC");
}

BookingKycCardState::MainAction BookingKycCardState::mainAction() const {
    return inAppLinkPossible() ? MainAction::invitationSheet : MainAction::portal;
}

// One line per case in the record's order; two buyer cases give two "Buyer" lines.
std::vector<BookingKycCardState::Line> BookingKycCardState::partyLines() const {
    std::vector<Line> lines;
    for (const auto& entry : m_current.cases) {
        lines.push_back({kyc_texts::partyLabel(entry.role),
                         kyc_texts::partyStatusText(kyc_texts::normalisedStatus(entry)), false});
    }
    return lines;
}

bool BookingKycCardState::showsOutstanding() const {
    return !m_current.missingRequirements.empty() || !m_current.missing.isEmpty();
}

// The coded requirements replace the plain list and are never mixed with it. The result is empty
// exactly when showsOutstanding() is false.
std::vector<BookingKycCardState::Line> BookingKycCardState::outstandingLines() const {
    std::vector<Line> lines;
    if (!m_current.missingRequirements.empty()) {
        for (const auto& entry : m_current.missingRequirements) {
            const auto [party, text] = kyc_texts::requirementText(entry);
            lines.push_back({party, text, false});
        }
        return lines;
    }
    for (const QString& item : m_current.missing) {
        lines.push_back({QString(), item, true});
    }
    return lines;
}

// An empty optional equals no string, so the comparisons need no check for a missing problem. A
// problem hides a change request: with one case rejected and one awaiting changes, only the
// rejection is explained.
std::optional<QString> BookingKycCardState::explanation() const {
    const auto problem = kyc_texts::problemTitle(m_current);
    if (problem == QLatin1String("Compliance rejected")) {
        return QStringLiteral("Compliance rejected a required client case. Open the portal to review the decision.");
    }
    if (problem == QLatin1String("Approval withdrawn")) {
        return QStringLiteral("KYC approval was withdrawn. Open the portal to review the current requirements.");
    }
    if (problem == QLatin1String("Verification expired")) {
        return QStringLiteral("KYC or an identity document expired. Open the portal to review renewal requirements.");
    }
    if (kyc_texts::changesRequested(m_current)) {
        return QStringLiteral("Your client needs to update their KYC. Open the portal to see the requested changes.");
    }
    return std::nullopt;
}
