// The kept cards of a paged list.
#include "kivo/pages/paged_cards.h"

#include "ui/presentation/design_context.h"

// Compares the current language, dark mode and primary colour with those last noted, and drops the
// kept cards when any differs.
bool PagedCards::noteLook() {
    const DesignContext& context = DesignContext::instance();
    Look look{context.languageCode(), context.darkMode(), context.palette().primary.rgba()};
    if (look == m_look) {
        return false;
    }
    m_look = std::move(look);
    m_cards.clear();
    m_list = nullptr;
    return true;
}
