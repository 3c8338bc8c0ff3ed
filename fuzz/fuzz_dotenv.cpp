// Fuzz target: the settings file (.env.public) as a user or a script may have left it.
#include "utils/dotenv.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DotEnv env;
    env.loadFromString(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Whatever the text, what it produces stays within the limits.
    qsizetype total = 0;
    for (const QString& key : env.keys()) {
        const std::optional<QString> value = env.value(key);
        if (!value || value->size() > DotEnv::kMaxValueLength) {
            __builtin_trap();
        }
        total += value->size();
    }
    if (total > DotEnv::kMaxTotalLength) {
        __builtin_trap();
    }
    return 0;
}
