// Contacting a lead outside the application: the telephone, WhatsApp and e-mail links built from the
// lead's phone and address, and the launchers that open them (toasting what is missing or failed).
#pragma once

#include "models/crm/crm_records.h"

#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

namespace crm_home {

inline constexpr QLatin1String kWhatsAppHost{"wa.me"};
inline const QString kEmailSubject = QStringLiteral("ZELTO CRM follow-up");

// The text with every character removed that is neither a digit 0 to 9 nor "+".
[[nodiscard]] QString digitsOnly(const QString& text);
// The WhatsApp number: digitsOnly without "+", one leading "0" replaced by the country code 971.
[[nodiscard]] QString whatsappNumber(const QString& phone);
[[nodiscard]] QString whatsappMessage(const Lead& lead);

// The links, built part by part (a phone or address cannot add parameters); none when the lead has no
// number or address.
[[nodiscard]] std::optional<QUrl> callUrl(const Lead& lead);
[[nodiscard]] std::optional<QUrl> whatsappUrl(const Lead& lead);
[[nodiscard]] std::optional<QUrl> emailUrl(const Lead& lead);

// Opens the link in an external application; toasts `failureText` when nothing opened it and `context`
// still exists. True when it opened.
bool launchCrmUri(QWidget* context, const QUrl& url, const QString& failureText);

// Each toasts "No phone number saved." / "No WhatsApp number saved." / "No email saved." when the lead
// has none, otherwise launches its link.
void callLead(QWidget* context, const Lead& lead);
void whatsappLead(QWidget* context, const Lead& lead);
void emailLead(QWidget* context, const Lead& lead);

}  // namespace crm_home
