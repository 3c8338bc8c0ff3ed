// The stores' neighbours in the running application.
#include "main/app_store_services.h"

#include "networks/rest_apis_lookups.h"
#include "networks/rest_apis_wallet.h"
#include "networks/zelto_network_exception.h"
#include "networks/routing/routing_service.h"
#include "utils/toast_rules.h"

// Forwards the stores' requests to the network exceptions, the toast center, the routing service
// and the REST calls, each in one step without state of its own. Only the slot request reshapes
// its answer, turning the network's records into the stores' type.
QString AppStoreServices::errorText(const std::exception& error) {
    if (const auto* network = dynamic_cast<const ZeltoNetworkException*>(&error)) {
        return network->message();
    }
    // Reached by errors of other types, since the pointer form of dynamic_cast yields null instead
    // of throwing.
    return StoreServices::errorText(error);
}

void AppStoreServices::showToast(const QString& text) {
    common::showAppToast(text);
}

void AppStoreServices::applyBackendAdvisory(const BackendAdvisory& advisory) {
    ZeltoRoutingService::instance().applyBackendAdvisory(advisory.allowedTargets, advisory.ttlSeconds,
                                                         advisory.policyVersion, advisory.preferredTarget);
}

QCoro::Task<json_read::JsonNumber> AppStoreServices::fetchWalletBalance(json_read::JsonNumber /*current*/) {
    return rest_apis::getUserWalletBalance();
}

QCoro::Task<QList<store_records::SlotData>> AppStoreServices::fetchProviderSlots(qint64 providerId) {
    auto request = rest_apis::getProviderSlot(providerId);
    const std::vector<SlotData> answer = co_await std::move(request);
    QList<store_records::SlotData> slots;
    slots.reserve(static_cast<qsizetype>(answer.size()));
    for (const SlotData& day : answer) {
        // The two SlotData types are distinct, so day and slot are copied across in the answer's
        // order.
        slots.append(store_records::SlotData{day.day, day.slot});
    }
    co_return slots;
}
