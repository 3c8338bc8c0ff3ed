// Where the sign-up road and the document verification page are opened from: the sign-in screen's
// links, the access screen's "Create account", and the pages of the road one after the other.
#pragma once

#include <boost/json/object.hpp>

#include <QCoro/QCoroTask>

class QWidget;
struct SignUpHandOff;

namespace sign_up_routes {

// Route names.
inline constexpr char kSignUpAccess[] = "Sign up access";
inline constexpr char kSignUp[] = "Sign up";
inline constexpr char kUploadDocuments[] = "Upload documents";
inline constexpr char kVerifyProvider[] = "Verify provider";

// Pushes the sign-up access screen.
void openSignUpAccess(QWidget* context);
// Pushes the profile form; finishes when it is closed.
[[nodiscard]] QCoro::Task<void> openProfile(QWidget* context, SignUpHandOff handOff);
// Pushes the documents step with the registration fields; finishes when it is closed.
[[nodiscard]] QCoro::Task<void> openDocuments(QWidget* context, boost::json::object fields);
// Pushes the agent's document verification page.
void openVerifyProvider(QWidget* context);

// Gives the sign-in screen its sign-up openers (called once at start).
void install();

}  // namespace sign_up_routes
