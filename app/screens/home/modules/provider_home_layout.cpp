// The user's home module layout and its preferences.
#include "screens/home/modules/provider_home_layout.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/error_reporting/error_reporting.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace {

using workspace_module_control::serviceKeyName;

// The favourites of a reset; a first load adds zeltoZero.
constexpr std::array<ServiceKey, 5> kResetFavorites = {ServiceKey::addDeal, ServiceKey::zeltoMaps,
                                                       ServiceKey::crm, ServiceKey::zeltoMonitor,
                                                       ServiceKey::propertyInsights};

// Keeps catalogue order and turns a list of favourites into the hidden names that sanitize()
// takes. A key in `keep` that the catalogue lacks has no effect: catalogue [addDeal, zeltoZero]
// with the reset favourites gives only the name of zeltoZero.
QStringList namesExcept(const QList<ServiceKey>& catalogue, const QList<ServiceKey>& keep) {
    QStringList names;
    for (ServiceKey key : catalogue) {
        if (!keep.contains(key)) {
            names.append(serviceKeyName(key));
        }
    }
    return names;
}

QList<ServiceKey> resetFavorites() {
    return QList<ServiceKey>(kResetFavorites.begin(), kResetFavorites.end());
}

}  // namespace

ProviderHomeLayout::ProviderHomeLayout(QList<ServiceKey> order, std::set<ServiceKey> hidden)
    : m_order(std::move(order)), m_hidden(std::move(hidden)) {}

ProviderHomeLayout ProviderHomeLayout::initial() {
    const auto& all = service_registry::catalogueOrder();
    return {QList<ServiceKey>(all.begin(), all.end()), {}};
}

QList<ServiceKey> ProviderHomeLayout::visible() const {
    QList<ServiceKey> keys;
    for (ServiceKey key : m_order) {
        if (isVisible(key)) {
            keys.append(key);
        }
    }
    return keys;
}

ProviderHomeLayout ProviderHomeLayout::withVisibility(ServiceKey key, bool visible) const {
    ProviderHomeLayout copy = *this;
    if (visible) {
        copy.m_hidden.erase(key);
        return copy;
    }
    // `this->` is needed because the parameter `visible` hides the method of that name. The count
    // covers modules in the order only. With two visible, one can still be hidden; with one left,
    // every further hide returns the unchanged copy.
    if (this->visible().size() <= 1) {
        return copy;
    }
    copy.m_hidden.insert(key);
    return copy;
}

ProviderHomeLayout ProviderHomeLayout::reorder(int oldIndex, int newIndex) const {
    const int length = static_cast<int>(m_order.size());
    if (oldIndex < 0 || oldIndex >= length) {
        return *this;
    }
    // Taking the module out shifts everything behind it down by one, so a move towards the end
    // lowers the target. In [a, b, c], reorder(0, 2) becomes index 1 and gives [b, a, c].
    if (oldIndex < newIndex) {
        newIndex -= 1;
    }
    // Checked after the shift, so that the gap behind the last module stays valid: with three
    // modules, reorder(0, 3) becomes index 2, the end.
    if (newIndex < 0 || newIndex >= length) {
        return *this;
    }
    ProviderHomeLayout copy = *this;
    const ServiceKey moved = copy.m_order.takeAt(oldIndex);
    copy.m_order.insert(newIndex, moved);
    return copy;
}

ProviderHomeLayout ProviderHomeLayout::pinCloseDeal() const {
    if (!m_order.contains(ServiceKey::addDeal)) {
        return *this;
    }
    ProviderHomeLayout copy = *this;
    // Removing before prepending keeps addDeal in the order once.
    copy.m_order.removeAll(ServiceKey::addDeal);
    copy.m_order.prepend(ServiceKey::addDeal);
    copy.m_hidden.erase(ServiceKey::addDeal);
    return copy;
}

ProviderHomeLayout ProviderHomeLayout::sanitize(const QList<ServiceKey>& catalogue,
                                                const QStringList& hiddenNames,
                                                const QStringList& orderedNames) {
    // The map holds catalogue modules only, so looking a stored name up in it also drops names the
    // catalogue does not know.
    QHash<QString, ServiceKey> byName;
    for (ServiceKey key : catalogue) {
        byName.insert(serviceKeyName(key), key);
    }
    QList<ServiceKey> order;
    for (const QString& name : orderedNames) {
        const auto found = byName.constFind(name);
        if (found != byName.constEnd() && !order.contains(*found)) {
            order.append(*found);
        }
    }
    // Appends what the stored order does not mention, such as a module new to the catalogue.
    // Catalogue [addDeal, crm, zeltoMaps] with stored names [crm, crm] gives [crm, addDeal,
    // zeltoMaps].
    for (ServiceKey key : catalogue) {
        if (!order.contains(key)) {
            order.append(key);
        }
    }
    std::set<ServiceKey> hidden;
    for (const QString& name : hiddenNames) {
        const auto found = byName.constFind(name);
        if (found != byName.constEnd()) {
            hidden.insert(*found);
        }
    }
    // Both collections hold catalogue keys without duplicates, so equal sizes mean that every
    // module is hidden. An empty catalogue also compares equal (0 and 0), and first() must not be
    // called on an empty list.
    if (static_cast<qsizetype>(hidden.size()) == order.size() && !order.isEmpty()) {
        hidden.erase(order.first());
    }
    return {order, hidden};
}

ProviderHomeLayout ProviderHomeLayout::v2Defaults(const QList<ServiceKey>& catalogue) {
    // If the catalogue holds none of the reset favourites, every name goes in as hidden and
    // sanitize() shows the first module.
    return sanitize(catalogue, namesExcept(catalogue, resetFavorites()), {}).pinCloseDeal();
}

QStringList ProviderHomeLayout::orderNames() const {
    QStringList names;
    for (ServiceKey key : m_order) {
        names.append(serviceKeyName(key));
    }
    return names;
}

QStringList ProviderHomeLayout::hiddenNames() const {
    QStringList names;
    // Walks the order instead of the set, so the stored list follows the order on screen.
    for (ServiceKey key : m_order) {
        if (m_hidden.contains(key)) {
            names.append(serviceKeyName(key));
        }
    }
    for (ServiceKey key : m_hidden) {
        if (!m_order.contains(key)) {
            names.append(serviceKeyName(key));
        }
    }
    return names;
}

QString ProviderHomeLayoutPreferences::key(QLatin1String prefix, std::int64_t userId) {
    constexpr std::int64_t kMaxId = 2147483648LL;
    // An id below 0 shares the key of user 0: -7 ends in ":0".
    return QString(prefix) + u':' + QString::number(std::clamp<std::int64_t>(userId, 0, kMaxId));
}

ProviderHomeLayout ProviderHomeLayoutPreferences::read(const QList<ServiceKey>& catalogue,
                                                       std::int64_t userId) {
    std::optional<QStringList> hidden;
    std::optional<QStringList> order;
    if (const auto* store = platform_services::get<platform::PreferenceStore>()) {
        hidden = store->getTextList(key(kHiddenPrefix, userId));
        order = store->getTextList(key(kOrderPrefix, userId));
    }
    // Only an absent list brings in the first-load favourites. A stored but empty list is a real
    // choice, nothing hidden, and is kept. Without a preference store both lists are absent, so
    // the same defaults apply in catalogue order.
    if (!hidden) {
        QList<ServiceKey> firstFavorites = resetFavorites();
        firstFavorites.append(ServiceKey::zeltoZero);
        hidden = namesExcept(catalogue, firstFavorites);
    }
    return ProviderHomeLayout::sanitize(catalogue, *hidden, order.value_or(QStringList()));
}

QCoro::Task<ProviderHomeLayout> ProviderHomeLayoutPreferences::load(QList<ServiceKey> catalogue,
                                                                    std::int64_t userId) const {
    // Nothing is awaited here, so the read runs to its end without suspending.
    co_return read(catalogue, userId);
}

bool ProviderHomeLayoutPreferences::write(const ProviderHomeLayout& layout, std::int64_t userId) {
    auto* store = platform_services::get<platform::PreferenceStore>();
    if (store == nullptr) {
        ZeltoAppErrorReporter::record(
            std::make_exception_ptr(std::runtime_error("home layout: no preference store")));
        // Failure is reported and returned, not thrown, so a caller can go on with the layout it
        // holds.
        return false;
    }
    // One write for both lists: a half-saved layout cannot be read back.
    const bool saved = store->batch([&] {
        (void)store->setTextList(key(kOrderPrefix, userId), layout.orderNames());
        (void)store->setTextList(key(kHiddenPrefix, userId), layout.hiddenNames());
    });
    if (!saved) {
        const QString reason = QStringLiteral("home layout not saved: ") + store->lastError();
        ZeltoAppErrorReporter::record(std::make_exception_ptr(std::runtime_error(reason.toStdString())),
                                      std::nullopt, false, reason);
        return false;
    }
    return true;
}

QCoro::Task<void> ProviderHomeLayoutPreferences::save(ProviderHomeLayout layout, std::int64_t userId) const {
    (void)write(layout, userId);
    // Makes the function a coroutine. The result of write() can be dropped because write() has
    // already reported a failure.
    co_return;
}
