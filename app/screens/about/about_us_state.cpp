// The About page's state.
#include "screens/about/about_us_state.h"

#include "kivo/pages/page_states.h"
#include "locale/launchers.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"
#include "ui/presentation/design_context.h"

#include <cstring>

// Gives the About page its entries, its build label and the outcome of taps and long presses, all
// reached through replaceable callbacks. The constructor fills in the callbacks the caller left
// empty from the stores and platform services, except openLink and openRoutingControl, which have
// no default and are therefore tested before use. It also works out the label once, so label()
// later returns a stored string. entries() produces keys that tap() turns into configuration
// targets, so a key changed in one must be changed in the other.
AboutUsState::AboutUsState(Collaborators collaborators) : m_collaborators(std::move(collaborators)) {
    auto& c = m_collaborators;
    if (!c.allowed) {
        c.allowed = [](const char* flag) {
            RolesAndPermissionStore& roles = main::rolesAndPermissionStore();
            if (std::strcmp(flag, "termCondition") == 0) {
                return roles.termCondition();
            }
            if (std::strcmp(flag, "privacyPolicy") == 0) {
                return roles.privacyPolicy();
            }
            return roles.helpAndSupport();
        };
    }
    if (!c.target) {
        c.target = [](const char* name) {
            AppConfigurationStore& config = main::appConfigurationStore();
            const std::string key(name);
            if (key == "termConditions") {
                return config.termConditions();
            }
            if (key == "privacyPolicy") {
                return config.privacyPolicy();
            }
            if (key == "helpAndSupport") {
                return config.helpAndSupport();
            }
            if (key == "inquiryEmail") {
                return config.inquiryEmail();
            }
            // Any name not matched above gets the helpline number, so a new target needs its own
            // branch before this line.
            return config.helplineNumber();
        };
    }
    if (!c.buildLabel) {
        c.buildLabel = []() -> std::optional<QString> {
            const auto* info = platform_services::get<platform::AppInfo>();
            if (info == nullptr) {
                return std::nullopt;
            }
            const platform::AppDescription description = info->describe();
            // Version "1.2.0", build "45" and package "com.example.app" give "1.2.0+45 •
            // com.example.app".
            return description.version + QLatin1Char('+') + description.buildNumber + QStringLiteral(" • ") +
                   description.packageName;
        };
    }
    if (!c.isTester) {
        c.isTester = [] { return main::appStore().isTester(); };
    }
    if (!c.userType) {
        c.userType = [] { return main::appStore().userType(); };
    }
    if (!c.toast) {
        c.toast = [](const QString& text) { page_toast::show(text); };
    }
    std::optional<QString> label;
    // A standard exception from the label callback ends here, so the page is still constructed and
    // shows the fallback name below.
    try {
        label = c.buildLabel();
    } catch (const std::exception&) {
        label.reset();
    }
    m_label = label && !label->isEmpty() ? *label : QStringLiteral("ZELTO AI");
}

std::vector<AboutEntry> AboutUsState::entries() const {
    // The language is read on each call; entries returned earlier keep the titles they were built
    // with.
    const bool arabic = DesignContext::instance().isArabic();
    const auto title = [arabic](const char* english, const char* arabicText) {
        return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
    };
    std::vector<AboutEntry> entries;
    // The permission flag is the singular "termCondition", while the configuration target used in
    // tap() is "termConditions"; the two strings are not interchangeable.
    if (m_collaborators.allowed("termCondition")) {
        entries.push_back({AboutModel{title("Terms & Conditions", "الشروط والأحكام"), QStringLiteral("assets/icons/ic_term_condition.png")}, QStringLiteral("terms")});
    }
    if (m_collaborators.allowed("privacyPolicy")) {
        entries.push_back({AboutModel{title("Privacy Policy", "سياسة الخصوصية"), QStringLiteral("assets/icons/ic_privacy_policy.png")}, QStringLiteral("privacy")});
    }
    if (m_collaborators.allowed("helpAndSupport")) {
        entries.push_back({AboutModel{title("Help & Support", "المساعدة والدعم"), QStringLiteral("assets/icons/ic_term_condition.png")}, QStringLiteral("help")});
    }
    // These two are added without a permission check, so the list holds from two to five entries.
    entries.push_back({AboutModel{title("Helpline Number", "رقم خط المساعدة"), QStringLiteral("assets/icons/ic_calling.png")}, QStringLiteral("helpline")});
    entries.push_back({AboutModel{title("Rate us", "قيّمنا"), QStringLiteral("assets/icons/ic_rateUs.png")}, QStringLiteral("rate")});
    return entries;
}

void AboutUsState::tap(const AboutEntry& entry) {
    QString value;
    if (entry.key == QLatin1String("terms")) {
        value = m_collaborators.target("termConditions");
    } else if (entry.key == QLatin1String("privacy")) {
        value = m_collaborators.target("privacyPolicy");
    } else if (entry.key == QLatin1String("help")) {
        value = m_collaborators.target("helpAndSupport");
        // Without a help target the inquiry address is opened instead, still under the Help &
        // Support title.
        if (value.isEmpty()) {
            value = m_collaborators.target("inquiryEmail");
        }
    } else if (entry.key == QLatin1String("helpline")) {
        value = m_collaborators.target("helplineNumber");
    } else {
        return;  // Rate us: nothing to open.
    }
    // A blank target or a missing openLink makes the tap do nothing.
    if (value.trimmed().isEmpty() || !m_collaborators.openLink) {
        return;
    }
    m_collaborators.openLink(value, entry.model.title);
}

void AboutUsState::longPress() {
    // A tester passes at once; the user type is only asked for when the first test fails.
    if (m_collaborators.isTester() || m_collaborators.userType() == QLatin1String("provider")) {
        if (m_collaborators.openRoutingControl) {
            m_collaborators.openRoutingControl();
        }
        // Returning even when no opener is set keeps the refusal message away from accounts that
        // are allowed in.
        return;
    }
    m_collaborators.toast(DesignContext::instance().pick(QStringLiteral("Demo user cannot be granted for this action"),
                                                         QStringLiteral("لا يُسمح لمستخدم التجربة بتنفيذ هذا الإجراء")));
}
