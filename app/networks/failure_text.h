// What a failed request says to the user.
#pragma once

#include <QString>

#include <exception>

namespace network_failure {

// The shared network error's message, else the back end's own message, else the exception's text;
// "Something Went Wrong" (in the current language) for anything that is no exception; empty for none.
[[nodiscard]] QString text(std::exception_ptr failure);

// What a service says when its key or token is withheld because its address is plain http to another
// computer: "This service must be reached over https.", in the current language.
inline constexpr char kHttpsRequiredCode[] = "https_required";
[[nodiscard]] QString httpsRequired();

}  // namespace network_failure
