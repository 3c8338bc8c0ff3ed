// Fuzz target: date-time text as the back end sends it, read and written back.
#include "utils/dart_values.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using dart::DartDateTime;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Local text is read in a zone without daylight saving, so that reading back what was written
    // lands on the same instant.
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<DartDateTime> parsed = DartDateTime::tryParse(text);
    if (!parsed) {
        return 0;
    }
    constexpr std::int64_t kMax = 8'640'000'000'000'000'000;
    if (parsed->microsecondsSinceEpoch() < -kMax || parsed->microsecondsSinceEpoch() > kMax) {
        __builtin_trap();
    }
    (void)parsed->weekday();
    (void)parsed->toQDateTime();
    for (const QString& written : {parsed->toIso8601String(), parsed->toString()}) {
        const std::optional<DartDateTime> again = DartDateTime::tryParse(written);
        if (!again || *again != *parsed) {
            __builtin_trap();
        }
    }
    return 0;
}
