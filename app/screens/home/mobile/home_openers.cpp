// The mobile home's installed openers and cards.
#include "screens/home/mobile/home_openers.h"

#include "locale/ui_copy.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

namespace home_openers {

// Keeps one shared set of openers for the whole process: set() replaces it, get() reads it, and
// openOr() runs an opener or falls back to a toast naming what is missing. A promotion's target is
// turned into a map focus separately, without touching that set.
PromotionMapFocus promotionMapFocus(const QString& targetType, const QString& targetId) {
    PromotionMapFocus focus;
    if (targetType == u"developer") {
        focus.developer = targetId;
    } else if (targetType == u"project") {
        focus.project = targetId;
    }
    return focus;
}

namespace {

ProviderHomeOpeners& stored() {
    static ProviderHomeOpeners openers;
    return openers;
}

}  // namespace

void set(ProviderHomeOpeners openers) {
    // The whole set is replaced, so an opener left out of a later call becomes unset.
    stored() = std::move(openers);
}

const ProviderHomeOpeners& get() {
    return stored();
}

QString unavailableText(const QString& englishName) {
    const DesignContext& context = design::context();
    return ui_copy::formatZeltoUiCopy(
               context.copy(QStringLiteral("{name} is not available in this version yet")),
               {{QStringLiteral("name"), context.copy(englishName)}}) +
           u'.';
}

void showUnavailable(const QString& englishName) {
    common::showAppToast(unavailableText(englishName));
}

void openOr(const std::function<void(QWidget*)>& opener, QWidget* from, const QString& englishName) {
    // Calling an empty std::function would throw, hence the test.
    if (opener) {
        opener(from);
    } else {
        showUnavailable(englishName);
    }
}

}  // namespace home_openers
