// What the project page's Contacts, Intelligence and Payment tabs show, worked out from their answers
// without a widget: contact cards with their links (tel, WhatsApp's click-to-chat digits, https profiles
// on the maker's profile host only, mailto), the intelligence summary and sale cards, and the payment
// summary and plans. Texts are already in the current language.
#pragma once

#include "models/maps_v3/maps_v3_project.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace maps_v3_project_rules {

// The settings behind the contact links: WhatsApp's click-to-chat host (ZELTO_WHATSAPP_CHAT_HOST, else
// "wa.me") and the host of the maker's public profiles (ZELTO_PUBLIC_PROFILE_HOST, else "zelto.ae").
[[nodiscard]] QString chatHost();
[[nodiscard]] QString profileHost();

struct ContactCard {
    QString name;                      // "Contact" when blank
    QString chip;                      // "QOVA", "Non-QOVA" or ""
    std::optional<QString> title;
    std::optional<QString> languages;  // joined by " · "
    std::optional<QString> directoryId;  // the network id, else the directory id (directory contacts only)
    std::optional<QUrl> call;
    std::optional<QUrl> whatsApp;
    std::optional<QUrl> profile;
    std::optional<QUrl> email;
};

struct ContactsView {
    std::vector<ContactCard> contacts;
    std::optional<QString> notice;  // translated
    bool retry = false;             // offer "Retry QOVA contacts"
};

[[nodiscard]] ContactsView contactsView(const boost::json::object& answer, const QString& chatHost,
                                        const QString& profileHost);

struct SaleCard {
    QString title;     // the value as an amount, or "Not recorded"
    QString subtitle;  // date · type · bedrooms · "AED …/ft²"
};

struct IntelligenceView {
    QString availability;  // translated
    QString salesLine;     // "N project sale records in the connected period", or the no-sales sentence
    std::optional<QString> period;  // "first – latest"
    std::optional<QString> scoreReason;
    std::vector<SaleCard> projectSales;
    std::vector<SaleCard> areaSales;
    // Entries of the tab's list: the summary, the project sales, and the area block with its sales.
    [[nodiscard]] int entryCount() const {
        return 1 + static_cast<int>(projectSales.size()) + (areaSales.empty() ? 0 : 1 + static_cast<int>(areaSales.size()));
    }
};

[[nodiscard]] IntelligenceView intelligenceView(const boost::json::object& answer);
[[nodiscard]] SaleCard saleCard(const boost::json::object& sale);

struct Instalment {
    QString name;  // its name, else "Installment n"
    std::optional<QString> description;
};

struct PlanCard {
    QString name;  // its name, else "Payment plan"
    std::optional<QString> description;
    std::optional<QString> postHandover;  // "Post-handover: Yes" / "…: No"; none unless a boolean
    std::vector<Instalment> instalments;
};

struct PaymentView {
    std::optional<QString> summary;  // none or empty: no summary block
    std::vector<PlanCard> plans;
    [[nodiscard]] bool empty() const { return (!summary || summary->isEmpty()) && plans.empty(); }
};

// The answer's "summary" (the record's payment plan summary when the answer has none) and its plans.
[[nodiscard]] PaymentView paymentView(const boost::json::object& answer, const MapsV3Project& project);

}  // namespace maps_v3_project_rules
