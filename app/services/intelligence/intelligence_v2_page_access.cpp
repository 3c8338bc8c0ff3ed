// The second-generation intelligence map's entry gate and the page's read check.
#include "services/intelligence/intelligence_v2_page_access.h"

#include "services/intelligence/intelligence_access.h"
#include "services/intelligence/intelligence_v2_controller.h"

namespace {
// Keeps page openings to one at a time and decides whether an open page may still read. This flag
// is shared by all openings: openOnce works on it through its address, and opening() reports it.
// For a page, start() comes first, canRead() then ties it to one account, and recheck() turns a
// failed check into a revocation.
bool g_v2Opening = false;
}  // namespace

bool IntelligenceV2Access::opening() {
    return g_v2Opening;
}

QCoro::Task<void> IntelligenceV2Access::open(IntelligenceV3OpenHooks hooks) {
    QCoro::Task<void> opening = intelligence_open::openOnce(&g_v2Opening, std::move(hooks));
    co_await std::move(opening);
}

IntelligenceV2PageAccess::IntelligenceV2PageAccess(Facts facts) : m_facts(std::move(facts)) {}

bool IntelligenceV2PageAccess::permitted() const {
    return m_facts.permitted ? m_facts.permitted() : IntelligenceV2Access::permitted();
}

QString IntelligenceV2PageAccess::currentIdentity() const {
    return m_facts.identity ? m_facts.identity() : IntelligenceV2Access::identity();
}

bool IntelligenceV2PageAccess::start() {
    m_revoked = !permitted();
    return !m_revoked;
}

bool IntelligenceV2PageAccess::canRead() const {
    if (m_revoked || !permitted()) {
        return false;
    }
    // Captured only once permission holds: after a first check under "a", a later "b" is refused.
    if (!m_identity) {
        m_identity = currentIdentity();
    }
    return currentIdentity() == *m_identity;
}

QString IntelligenceV2PageAccess::accessKey() const {
    // Includes the identity so that an account switch shows even when the right stays: "true:a"
    // becomes "true:b".
    return QString::fromLatin1(permitted() ? "true" : "false") + QLatin1Char(':') + currentIdentity();
}

bool IntelligenceV2PageAccess::recheck(IntelligenceV2Controller* controller) {
    if (m_revoked || canRead()) {
        return false;
    }
    // Set before clearing, so anything reacting to the controller's change already finds canRead()
    // false.
    m_revoked = true;
    if (controller != nullptr) {
        controller->clearPrivateData();
    }
    return true;
}
