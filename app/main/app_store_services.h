// What the stores ask of their neighbours, bound to the running application.
#pragma once

#include "store/store_services.h"

// Errors show the network error's own message, toasts go to the process-wide toast center, the back
// end's routing hint to the routing service, and the wallet balance and the account's weekly time slots
// come from the back end. Everything else keeps the stores' defaults.
class AppStoreServices final : public StoreServices {
public:
    [[nodiscard]] QString errorText(const std::exception& error) override;
    void showToast(const QString& text) override;
    void applyBackendAdvisory(const BackendAdvisory& advisory) override;
    // GET "user-wallet-balance"; a failure keeps the stored amount.
    [[nodiscard]] QCoro::Task<json_read::JsonNumber> fetchWalletBalance(json_read::JsonNumber current) override;
    // GET "get-provider-slot?provider_id=…": one entry per weekday of the answer's list; throws on any
    // failure (the time-slot service turns it into a toast and no slots).
    [[nodiscard]] QCoro::Task<QList<store_records::SlotData>> fetchProviderSlots(qint64 providerId) override;
};
