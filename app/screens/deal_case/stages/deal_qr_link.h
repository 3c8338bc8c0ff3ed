// The deal's public link and its QR code: the link from the record (or built from its token on the
// public base of the current back-end target), the rewrite of development links, which statuses a QR
// generation leaves alone, which links count as ZELTO links, and the QR image itself.
#pragma once

#include "models/deals/booking_detail.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace deal_qr_link {

// The record has a QR: "qr_token" or "qr_link" does not count as empty.
[[nodiscard]] bool hasQr(const BookingData& record);
// The "qr_link" when it does not count as empty; else `publicBase` + "/deal/" + the "qr_token" when
// that does not count as empty; else "".
[[nodiscard]] QString dealLink(const BookingData& record, const QString& publicBase);
// A link on "localhost:3000": its first "http(s)://localhost:<port>" (lower case exactly) becomes
// `publicBase`; any other link is returned unchanged.
[[nodiscard]] QString normalizeQrLink(const QString& link, const QString& publicBase);
// Past the point where a QR generation sets the reservation step.
[[nodiscard]] bool isOffplanAlreadyAdvanced(const QString& status);
// Whether a QR generation moves the deal case to "offplan_pending_reservation": only a case without a
// status, with a status this system does not know, or already at the reservation step. A generation
// never moves a deal case back: every later off-plan status ("offplan_pending_payments" included) and
// every secondary status keeps its place.
[[nodiscard]] bool generationSetsReservation(const QString& rawStatus);

// A link the QR sheet shows, copies and shares: https to one of `configuredHosts`; plain http only
// when the configured origin itself is a loopback address (the stand-in back end on this computer).
[[nodiscard]] bool isTrustedDealLink(const QString& link, const QStringList& configuredOrigins);

// The link the QR sheet shows for a record: the stored link (development links rewritten) when it is a
// trusted one; else, when the record has a token, the link built from it on `publicBase`; else the
// stored link as it is (the sheet then says it is not shown).
[[nodiscard]] QString shownLink(const BookingData& record, const QString& publicBase,
                                const QStringList& configuredOrigins);

// The public base of the back-end target in force (no trailing "/").
[[nodiscard]] QString currentPublicBase();
// The configured public origins: primary, backups and the one in force.
[[nodiscard]] QStringList configuredOrigins();

// The QR code of `text` at error correction level H, `size` × `size` pixels on white with a quiet
// margin of `margin`, square black modules and `logo` (when not null) drawn `logoSize` × `logoSize` in
// its centre on a white plate. A null image when the text cannot be encoded.
[[nodiscard]] QImage renderQr(const QString& text, int size, int margin, const QImage& logo, int logoSize);

}  // namespace deal_qr_link
