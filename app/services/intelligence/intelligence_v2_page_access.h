// The second-generation intelligence map's way in and its page's read check. IntelligenceV2Access::open
// opens the page once at a time (its own flag; the same steps as the third generation's open), for the
// account that asked only. IntelligenceV2PageAccess is the page's `_canRead`: the account identity is
// captured at the first check; once the right is lost or another account signs in the page is revoked
// for good and the controller's private data cleared.
#pragma once

#include "services/intelligence/intelligence_v3_access_gate.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class IntelligenceV2Controller;

namespace IntelligenceV2Access {

inline constexpr char kModuleKey[] = "workspace.intelligenceMap";

// True from the moment an `open` passed its first permission test until it ends (its page closed).
[[nodiscard]] bool opening();
QCoro::Task<void> open(IntelligenceV3OpenHooks hooks);

}  // namespace IntelligenceV2Access

class IntelligenceV2PageAccess {
public:
    struct Facts {
        // IntelligenceV2Access::permitted() / identity() when empty.
        std::function<bool()> permitted;
        std::function<QString()> identity;
    };

    explicit IntelligenceV2PageAccess(Facts facts = {});

    // Page start: revoked without the right; true when the page may create its controller.
    bool start();
    // Not revoked, permitted, and the identity captured at the first check unchanged.
    [[nodiscard]] bool canRead() const;
    // The watched text: the right ("true"/"false"), ":" and the current identity.
    [[nodiscard]] QString accessKey() const;
    // After the watched text changed: revokes and clears the controller when reading is no longer
    // allowed. True when it revoked just now.
    bool recheck(IntelligenceV2Controller* controller);

    [[nodiscard]] bool revoked() const { return m_revoked; }

private:
    [[nodiscard]] bool permitted() const;
    [[nodiscard]] QString currentIdentity() const;

    Facts m_facts;
    mutable std::optional<QString> m_identity;
    bool m_revoked = false;
};

namespace v2_page_texts {
inline constexpr char16_t kTitle[] = u"Intelligence Map V2";
inline constexpr char16_t kTitleAr[] = u"خريطة الذكاء V2";
inline constexpr char16_t kAccessChanged[] =
    u"Map access changed. Return and reopen after signing in with an eligible account.";
inline constexpr char16_t kAccessChangedAr[] =
    u"تغير الوصول إلى الخريطة. ارجع وافتحها مجددًا بعد تسجيل الدخول بحساب مؤهل.";
}  // namespace v2_page_texts
