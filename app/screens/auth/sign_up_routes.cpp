// The sign-up road's openers.
#include "screens/auth/sign_up_routes.h"

#include "screens/auth/sign_in_screen.h"
#include "screens/auth/sign_in_state.h"
#include "screens/auth/sign_up_access_screen.h"
#include "screens/auth/sign_up_profile_screen.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/auth/upload_documents_screen.h"
#include "screens/auth/verify_provider_screen.h"
#include "screens/navigation/desktop_navigation.h"

namespace sign_up_routes {

// The access screen gets openProfile as a plain function pointer, and openProfile passes
// openDocuments to the profile form in the same way, so the order of the pages is set in this
// namespace.
void openSignUpAccess(QWidget* context) {
    desktop_navigation::desktopPush(
        context, [](QWidget* parent) { return new SignUpAccessScreen(&openProfile, parent); },
        QString::fromLatin1(kSignUpAccess));
}

QCoro::Task<void> openProfile(QWidget* context, SignUpHandOff handOff) {
    // Not a coroutine itself: the task of pushAndWait goes straight to the caller. The builder
    // holds its own copy of the hand-off, because the parameter ends with this call.
    return desktop_navigation::pushAndWait(
        context,
        [handOff](QWidget* parent) { return new SignUpProfileScreen(handOff, &openDocuments, parent); },
        QString::fromLatin1(kSignUp));
}

QCoro::Task<void> openDocuments(QWidget* context, boost::json::object fields) {
    return desktop_navigation::pushAndWait(
        context, [fields](QWidget* parent) { return new UploadDocumentsScreen(fields, parent); },
        QString::fromLatin1(kUploadDocuments));
}

void openVerifyProvider(QWidget* context) {
    desktop_navigation::desktopPush(
        context, [](QWidget* parent) { return new VerifyProviderScreen(parent); }, QString::fromLatin1(kVerifyProvider));
}

void install() {
    SignInScreen::Openers openers;
    // Both openers are filled in before the struct is moved into the sign-in screen's static
    // setter; nothing reads it afterwards.
    openers.signUpAccess = &openSignUpAccess;
    openers.signUpProfile = &openProfile;
    SignInScreen::setOpeners(std::move(openers));
}

}  // namespace sign_up_routes
