// Fuzz target: the preference file as it may be found on disk, read and written back.
#include "platform/desktop/json_preference_store.h"

#include <cstddef>
#include <cstdint>

using platform::desktop::JsonPreferenceStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto contents = JsonPreferenceStore::parseFile(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!contents) {
        return 0;
    }
    // What is written reads back the same, and writing that again gives the same text.
    const QByteArray text = JsonPreferenceStore::fileText(*contents);
    const auto again = JsonPreferenceStore::parseFile(text);
    if (!again || *again != *contents || JsonPreferenceStore::fileText(*again) != text) {
        __builtin_trap();
    }
    return 0;
}
