// The website builder's small shared rules: bilingual site values, slugs, colours, section labels,
// relative times, the links site content may hold, and the mail, WhatsApp and call launchers of leads.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <boost/json/fwd.hpp>

#include <cstdint>

namespace zelto_sites_utils {

// ---- Bilingual values ("en" and "ar" keys, or a plain text) ---------------------------------------
// An object: its entry for `language`, else "en", else "ar" (the first non-null), as text; any other
// non-null value its text form; null the empty text.
[[nodiscard]] QString localizedSiteValue(const boost::json::value& value, const QString& language);
// Not bilingual: the plain text. Bilingual: a copy of `current` when it is an object (else a new one)
// with `language`'s entry set to `text`.
[[nodiscard]] boost::json::value writeLocalizedSiteValue(const boost::json::value& current, const QString& text,
                                                         bool bilingual, const QString& language);

// ---- Slugs, colours, section types ----------------------------------------------------------------
// Lower case, trimmed, every run outside a-z and 0-9 one "-", no "-" at the ends ("" for Arabic only).
[[nodiscard]] QString zeltoSiteSlugify(const QString& text);
// "#" removed; six hexadecimal digits give that opaque colour (0xAARRGGBB), anything else 0xFF2563EB.
[[nodiscard]] std::uint32_t zeltoSiteHexColor(const QString& text);
inline constexpr std::uint32_t kZeltoSiteDefaultColor = 0xFF2563EB;
// The 23 section types the builder knows, in the catalogue's order.
[[nodiscard]] const QStringList& zeltoSiteSectionTypes();
// The type's label ("property_cards" → "Properties"); an unknown type with "_" as spaces.
[[nodiscard]] QString zeltoSiteSectionLabel(const QString& type);

// ---- Time -----------------------------------------------------------------------------------------
// "just now" (under a minute, or in the future), "5m ago", "3h ago", "2d ago", "1w ago", else the local
// date as d/M/yyyy; empty when the text does not parse. English in every language. Against appClock().
[[nodiscard]] QString zsTimeAgo(const QString& isoTime);
[[nodiscard]] QString zsTimeAgo(const QString& isoTime, const QDateTime& now);
// The ISO time the back end sends, or an invalid QDateTime.
[[nodiscard]] QDateTime parseSiteTime(const QString& isoTime);

// ---- Links in site content ------------------------------------------------------------------------
// Whether a link a user typed may be saved in site content (link fields, call-to-action links, the
// share image, image fields): empty (no link), https:// or http:// with a host, mailto: with an address,
// tel: with a number, "#anchor", or a path from "/" (not "//"). No spaces or control characters.
[[nodiscard]] bool isAllowedSiteLink(const QString& link);
// The field message for a link isAllowedSiteLink refuses (English; screens pass it through the copy).
inline constexpr char kSiteLinkMessage[] = "Use a link that starts with https://, http://, mailto:, tel:, # or /.";

// ---- Lead contact ---------------------------------------------------------------------------------
// The digits WhatsApp is given, in international form, since wa.me opens no chat for a local number: a
// UAE number written locally ("050 123 4567") gets the country code (971501234567); "00" before an
// international number is dropped; empty when no digit remains.
[[nodiscard]] QString whatsAppNumber(const QString& phone);
// https://wa.me/<digits>[?text=…], or an empty QUrl when no digit remains.
[[nodiscard]] QUrl whatsAppUrl(const QString& phone, const QString& text = {});
// mailto:<address>[?subject=…] (the subject component-encoded) / tel:<number>; empty QUrl for a blank value.
[[nodiscard]] QUrl mailUrl(const QString& address, const QString& subject = {});
[[nodiscard]] QUrl callUrl(const QString& phone);
// Open those links through the platform's launcher; nothing happens for an empty value, and a failed
// launch reports nothing. Return whether something opened.
bool zsEmail(const QString& address, const QString& subject = {});
bool zsWhatsApp(const QString& phone, const QString& text = {});
bool zsCall(const QString& phone);

}  // namespace zelto_sites_utils
