// The modules the program loads from its data folder on first use (the PDF viewer, the video player):
// libraries kept out of the program's start that bring one factory function each.
#pragma once

#include <QString>

namespace data_module {

// Loads `moduleName` (QLibrary adds the platform's prefix and suffix) from the data folder, or from
// data/ beside the program, and resolves `symbol`. The library stays loaded for the rest of the run:
// what it creates runs its code. Null with the reasons in `error` when no folder has a usable module.
[[nodiscard]] void* loadFactory(const char* moduleName, const char* symbol, QString* error);

}  // namespace data_module
