// The exported entry of the design system's library: the first screen, drawn before the application
// library is loaded.
#include "entry/host_context.h"
#include "screens/splash/first_screen.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT bool zelto_first_screen_show(const entry::FirstScreenContext* context,
                                                      std::string* error) {
    if (context == nullptr || context->version != entry::kHostContextVersion ||
        context->contentSlot == nullptr) {
        if (error != nullptr) {
            *error =
                "the host and the design system's library do not match, or the host gave no content area";
        }
        return false;
    }
    first_screen::Settings settings;
    settings.dataDir = QString::fromStdString(context->dataDir);
    settings.preferencesFile = QString::fromStdString(context->preferencesFile);
    (void)first_screen::show(context->contentSlot, settings);
    return true;
}
