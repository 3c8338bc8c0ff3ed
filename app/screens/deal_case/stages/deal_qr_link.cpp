/*
 * Works out which link a deal's QR code carries and draws that code as an image. shownLink joins
 * the link steps: dealLink takes the stored link or builds one from the token, normalizeQrLink
 * replaces a local development address, and isTrustedDealLink decides whether the result is kept
 * or rebuilt from the token. The public base and the list of origins are read from the routing
 * service on each call and not cached, so a caller that needs one base throughout an operation
 * must hold on to it. The status rules stand apart from the links and look at the status text
 * alone.
 */
#include "screens/deal_case/stages/deal_qr_link.h"

#include "models/deals/deal_case_status.h"
#include "networks/routing/routing_service.h"

#include <qrencode.h>

#include <QHostAddress>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QUrl>

#include <memory>

namespace deal_qr_link {

bool hasQr(const BookingData& record) {
    return !deal_case_status::countsAsEmpty(record.qrToken) || !deal_case_status::countsAsEmpty(record.qrLink);
}

// Both dereferences rely on countsAsEmpty answering true for a missing value. A stored link wins
// even when a token exists as well.
QString dealLink(const BookingData& record, const QString& publicBase) {
    if (!deal_case_status::countsAsEmpty(record.qrLink)) {
        return *record.qrLink;
    }
    if (!deal_case_status::countsAsEmpty(record.qrToken)) {
        return publicBase + QStringLiteral("/deal/") + *record.qrToken;
    }
    return {};
}

QString normalizeQrLink(const QString& link, const QString& publicBase) {
    // Port 3000 is the condition for a rewrite, although the pattern below accepts any port. A
    // link that holds only localhost:4000 is therefore returned as it came.
    if (link.isEmpty() || !link.contains(QLatin1String("localhost:3000"))) {
        return link;
    }
    static const QRegularExpression local(QStringLiteral("https?://localhost:[0-9]+"));
    QString result = link;
    const QRegularExpressionMatch match = local.match(result);
    // A link without a scheme, such as localhost:3000/deal/abc, passes the first test but finds no
    // match here and stays unchanged.
    if (match.hasMatch()) {
        // Replaces just the matched scheme, host and port, so the path and query survive: a local
        // link ending in /deal/abc becomes `publicBase` + "/deal/abc".
        result.replace(match.capturedStart(), match.capturedLength(), publicBase);
    }
    return result;
}

bool isOffplanAlreadyAdvanced(const QString& status) {
    static const QStringList advanced = {
        QStringLiteral("offplan_pending_zelto_approval_reservation"),
        QStringLiteral("offplan_reservation_rejected"),
        QStringLiteral("offplan_pending_downpayment_upload"),
        QStringLiteral("offplan_pending_zelto_approval_downpayment"),
        QStringLiteral("offplan_downpayment_rejected"),
        QStringLiteral("offplan_pending_spa_upload"),
        QStringLiteral("offplan_pending_zelto_approval_spa"),
        QStringLiteral("offplan_spa_rejected"),
        QStringLiteral("offplan_closed"),
        QStringLiteral("offplan_financing_done"),
        QStringLiteral("offplan_pending_payments"),
    };
    return advanced.contains(status);
}

bool generationSetsReservation(const QString& rawStatus) {
    // Every known status but the reservation step itself is that step or past it (off-plan), or a
    // secondary deal's step: moving it to the reservation would take the case back.
    const deal_case_status::StatusRow* row = deal_case_status::findStatus(rawStatus);
    return row == nullptr || rawStatus == QLatin1String("offplan_pending_reservation");
}

namespace {

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // QHostAddress parses numeric addresses and does no name lookup, so any host name other than
    // localhost gives a null address and the answer is false.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

bool isTrustedDealLink(const QString& link, const QStringList& configuredOrigins) {
    const QUrl url(link, QUrl::StrictMode);
    // The checks that depend on the link alone come first: it must parse strictly, name a host and
    // carry no user name or password before the host.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    for (const QString& originText : configuredOrigins) {
        const QUrl origin(originText);
        if (!origin.isValid() || origin.host().isEmpty() ||
            origin.host().compare(url.host(), Qt::CaseInsensitive) != 0) {
            continue;
        }
        // For https a matching host is enough; the origin's own scheme and port play no part.
        if (scheme == QLatin1String("https")) {
            return true;
        }
        // Plain http needs a loopback origin that is itself http and has the same port, with 80
        // standing in for a missing one. An origin on localhost port 8080 accepts a link on port
        // 8080 and refuses one on 8081.
        if (scheme == QLatin1String("http") && origin.scheme().toLower() == QLatin1String("http") &&
            isLoopbackHost(origin.host()) && origin.port(80) == url.port(80)) {
            return true;
        }
    }
    return false;
}

QString shownLink(const BookingData& record, const QString& publicBase, const QStringList& configuredOrigins) {
    const QString stored = normalizeQrLink(dealLink(record, publicBase), publicBase);
    // A link that fails the check is still returned when there is no token to build another from,
    // so callers can receive a link that did not pass. An empty result means the record had
    // neither link nor token.
    if (isTrustedDealLink(stored, configuredOrigins) || deal_case_status::countsAsEmpty(record.qrToken)) {
        return stored;
    }
    return publicBase + QStringLiteral("/deal/") + *record.qrToken;
}

QString currentPublicBase() {
    QString base = ZeltoRoutingService::instance().activeDomainUrl();
    // Callers append "/deal/", so a slash left here would be doubled. The loop also removes
    // several in a row and ends at once on an empty base.
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base;
}

QStringList configuredOrigins() {
    const ZeltoRoutingService& routing = ZeltoRoutingService::instance();
    QStringList origins;
    // The same address may appear twice, for instance when the active domain is also the primary
    // one. That does not change the result, since the list is only searched for a first match.
    for (const QString& origin : {routing.activeDomainUrl(), routing.primaryDomainUrl(), routing.backup1DomainUrl(),
                                  routing.backup2DomainUrl()}) {
        if (!origin.trimmed().isEmpty()) {
            origins.append(origin.trimmed());
        }
    }
    return origins;
}

QImage renderQr(const QString& text, int size, int margin, const QImage& logo, int logoSize) {
    const QByteArray data = text.toUtf8();
    // Also refuses a size that leaves no room inside the margins: 200 pixels with a margin of 100
    // gives a null image.
    if (data.isEmpty() || size <= 2 * margin) {
        return {};
    }
    // Version 0 lets the library pick the smallest symbol that fits. Level H carries the most
    // error correction, which the logo depends on because it covers modules in the centre. The
    // deleter frees the code on each return path.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0,
                          QR_ECLEVEL_H),
        &QRcode_free);
    if (!code || code->width <= 0) {
        return {};
    }
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int modules = code->width;
    // Usually not a whole number. With size 240, margin 10 and 33 modules a cell is about 6.67
    // pixels: the first module spans 10 to 16 and the second 16 to 23, so widths vary by a pixel
    // but edges meet.
    const double cell = double(size - 2 * margin) / modules;
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The lowest bit of each byte says whether the module is black; libqrencode uses the
            // other bits for the module's role.
            if ((code->data[y * modules + x] & 1) != 0) {
                // Whole-pixel edges so neighbouring modules meet without seams.
                const int left = margin + static_cast<int>(x * cell);
                const int top = margin + static_cast<int>(y * cell);
                const int right = margin + static_cast<int>((x + 1) * cell);
                const int bottom = margin + static_cast<int>((y + 1) * cell);
                painter.drawRect(left, top, right - left, bottom - top);
            }
        }
    }
    // Smoothing is switched on only now, after the modules, so that their edges stay sharp.
    if (!logo.isNull() && logoSize > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // With size 240 and a logo of 48 the box runs from 96 to 144, and the white plate reaches
        // 3 pixels further on each side. A logo that is not square is stretched to fill the box.
        const QRectF box((size - logoSize) / 2.0, (size - logoSize) / 2.0, logoSize, logoSize);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box.adjusted(-3, -3, 3, 3), 8, 8);
        painter.drawImage(box, logo);
    }
    return image;
}

}  // namespace deal_qr_link
