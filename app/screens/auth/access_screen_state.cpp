// State of the first access screen.
#include "screens/auth/access_screen_state.h"

#include "locale/ui_copy.h"
#include "utils/toast_rules.h"

#include <algorithm>

// Keeps the access page's decisions apart from its widgets: sizes by width and height, texts by
// language, and what each button calls. contentWidth() turns the window's width into the one
// layout() expects, so the breakpoints in layout() count content, not window. The constructor
// fills in a missing showMessage, which lets createAccount() call it unchecked; the other
// callbacks are tested before use.
AccessScreenState::AccessScreenState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.showMessage) {
        m_collaborators.showMessage = [](const QString& message) {
            common::showAppToast(message, AppToastType::info);
        };
    }
}

double AccessScreenState::contentWidth(double windowWidth) {
    if (windowWidth < 600) {
        return std::max(0.0, windowWidth);
    }
    // 600 gives 576, 1100 gives 1076, and 1500 gives 1440, the cap.
    return std::min(windowWidth - 24, windowWidth >= 1100 ? 1440.0 : 1080.0);
}

AccessScreenLayout AccessScreenState::layout(double contentWidth, double contentHeight) {
    AccessScreenLayout layout;
    layout.padding = contentWidth < 600 ? 8 : contentWidth < 1100 ? 10 : 12;
    // Because of the 24 taken off before, the row starts at a window width of 1124, not 1100: 1110
    // gives 1086 and stays stacked.
    layout.sideBySide = contentWidth >= 1100;
    layout.contentMaxWidth = layout.sideBySide ? 1200 : 520;
    layout.headlineSize = layout.sideBySide ? 44 : 32;
    layout.gap = layout.sideBySide ? 48 : 32;
    layout.minContentHeight = std::max(0.0, contentHeight - 2 * layout.padding);
    return layout;
}

AccessScreenState::Texts AccessScreenState::texts(const QString& languageCode) {
    const auto copy = [&](const char* english) {
        return ui_copy::zeltoUiCopy(languageCode, QString::fromUtf8(english));
    };
    // The values fill Texts by position and are nearly all strings, so a swapped pair would still
    // compile. The chips' order also has to match the icon list in the access screen.
    return {QStringLiteral("ZELTO"),
            copy("The Future of Real Estate is Here."),
            copy("Your workspace for clients, deals, market intelligence, and growth."),
            {copy("Clients"), copy("Deals"), copy("AI tools")},
            copy("Start your ZELTO workspace"),
            copy("Work from your phone, desktop, or browser."),
            copy("Get started"),
            copy("Create account"),
            copy("Already using ZELTO? Sign in"),
            copy("By continuing, you agree to our Terms, Privacy Policy and End User License Agreement.")};
}

QString AccessScreenState::signUpUnavailable(const QString& languageCode) {
    return ui_copy::zeltoUiCopy(languageCode,
                                QStringLiteral("Creating an account is not available in this version yet."));
}

void AccessScreenState::getStarted() const {
    if (m_collaborators.openOnboarding) {
        m_collaborators.openOnboarding();
    }
}

void AccessScreenState::createAccount(const QString& languageCode) const {
    if (m_collaborators.openSignUp) {
        m_collaborators.openSignUp();
    } else {
        m_collaborators.showMessage(signUpUnavailable(languageCode));
    }
}

void AccessScreenState::signIn() const {
    if (m_collaborators.openSignIn) {
        m_collaborators.openSignIn();
    }
}
