// The registry of pages opened by a key.
#include "shell/page_openers.h"

#include <QHash>

namespace page_openers {
namespace {

QHash<QString, Opener>& registry() {
    static QHash<QString, Opener> openers;
    return openers;
}

}  // namespace

void set(const QString& key, Opener opener) {
    if (opener) {
        registry().insert(key, std::move(opener));
    } else {
        registry().remove(key);
    }
}

bool has(const QString& key) {
    return registry().contains(key);
}

QStringList keys() {
    QStringList out = registry().keys();
    out.sort();
    return out;
}

bool open(const QString& key, QWidget* from) {
    const auto found = registry().constFind(key);
    if (found == registry().cend()) {
        return false;
    }
    // A copy: the page may register or remove openers while it opens.
    const Opener opener = found.value();
    opener(from);
    return true;
}

}  // namespace page_openers
