// The steps that act on the application as the operating system would: leaving it and coming back.
#include "ui_script/ui_script_verbs.h"

#include "main/app_driver.h"

#include <array>
#include <csignal>

namespace ui_script {
namespace {

// The offscreen platform never changes the application's state: the user's trip to the browser and
// back (a sign-in page, a checkout) is reported here as the desktop would report it.
Outcome resumeStep(StepContext& context, const QString& /*argument*/) {
    context.app->leaveAndReturn();
    qCInfo(lcUiScript) << "resume: the application went inactive and is active again";
    return Outcome::done;
}

// The program ends at once, as a crash or a power cut would end it: nothing is saved on the way out.
Outcome killStep(StepContext& /*context*/, const QString& /*argument*/) {
    qCInfo(lcUiScript) << "kill: the program ends at once";
    std::raise(SIGKILL);
    return Outcome::done;
}

constexpr std::array kAppVerbs{
    Verb{"resume", &resumeStep},
    Verb{"kill", &killStep},
};

}  // namespace

std::span<const Verb> appVerbs() {
    return kAppVerbs;
}

}  // namespace ui_script
