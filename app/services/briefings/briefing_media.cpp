/*
 * Reads and writes one boolean in the platform's preference store, looked up on each call; without
 * a store, reading gives false and writing reports failure.
 */
#include "services/briefings/briefing_media.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"

namespace briefing_music_preference {

bool muted() {
    auto* store = platform_services::get<platform::PreferenceStore>();
    return store && store->getBool(QString::fromLatin1(kKey)).value_or(false);
}

bool setMuted(bool value) {
    auto* store = platform_services::get<platform::PreferenceStore>();
    return store && store->setBool(QString::fromLatin1(kKey), value);
}

}  // namespace briefing_music_preference
