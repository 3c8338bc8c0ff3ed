// Brochure file names and the choice of the credentialed client.
#include "services/maps/brochure_names.h"

#include "networks/routing/routing_urls.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace brochure_names {

namespace {

constexpr qsizetype kMaxLength = 120;
// 116 characters plus the four of ".pdf" make exactly the maximum of 120.
constexpr qsizetype kStemLength = 116;

}  // namespace

std::optional<QString> fromContentDisposition(const QString& header) {
    if (header.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression extended(QStringLiteral("filename\\*=(?:UTF-8'')?([^;]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral("filename=\"?([^\";]+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The extended form wins wherever it stands in the header: with both filename="a.pdf" and
    // filename*=UTF-8''Plan%20A.pdf the result is "Plan A.pdf".
    if (const auto match = extended.match(header); match.hasMatch()) {
        const QString raw = match.captured(1).trimmed().remove(QLatin1Char('"'));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder works lazily: conversion to QString runs it, so hasError() means something
        // only after this line. Bytes that are not UTF-8, as in "%FF.pdf", leave the name in its
        // percent-encoded form.
        const QString decoded = utf8.decode(QByteArray::fromPercentEncoding(raw.toUtf8()));
        return utf8.hasError() ? raw : decoded;
    }
    if (const auto match = plain.match(header); match.hasMatch()) {
        return match.captured(1).trimmed();
    }
    return std::nullopt;
}

QString sanitize(const QString& name) {
    static const QString kUnsafe = QStringLiteral("<>:\"/\\|?*");
    QString safe = name;
    for (QChar& c : safe) {
        // Replaced by spaces, not dropped, so words stay apart: "a/b:c" ends as "a b c.pdf" once
        // the spaces are collapsed.
        if (kUnsafe.contains(c) || c.unicode() < 32) {
            c = QLatin1Char(' ');
        }
    }
    safe = safe.simplified();
    // An empty fallback name arrives here as ".pdf" and would otherwise give a file without a
    // stem.
    if (safe.isEmpty() || safe == QLatin1String(".pdf")) {
        safe = QStringLiteral("brochure.pdf");
    }
    if (!safe.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        safe += QStringLiteral(".pdf");
    }
    if (safe.size() > kMaxLength) {
        qsizetype keep = kStemLength;
        // Cutting between the halves of a surrogate pair would leave a broken character, so the
        // stem then keeps 115 units.
        if (safe.at(keep - 1).isHighSurrogate()) {
            --keep;
        }
        safe = safe.left(keep) + QStringLiteral(".pdf");
    }
    return safe;
}

QString unique(const QString& name, const std::function<bool(const QString&)>& exists, std::int64_t nowMs) {
    if (!exists(name)) {
        return name;
    }
    const qsizetype extension = name.lastIndexOf(QLatin1String(".pdf"), -1, Qt::CaseInsensitive);
    // The number goes before the extension: a taken "Plan.PDF" leads to "Plan (1).pdf", then "Plan
    // (2).pdf".
    const QString base = extension > 0 ? name.left(extension) : name;
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").pdf");
        if (!exists(candidate)) {
            return candidate;
        }
    }
    // With all 99 numbers taken, the current time in milliseconds serves as the number.
    return base + QStringLiteral(" (") + QString::number(nowMs) + QStringLiteral(").pdf");
}

bool usesResourceApiClient(const QUrl& resourceApiBase, const QUrl& url) {
    if (!resourceApiBase.isValid() || !url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    // Default ports are filled in on both sides, so an https address spelling out port 443 matches
    // a base without a port.
    const bool sameOrigin = scheme == resourceApiBase.scheme().toLower() &&
                            url.host().compare(resourceApiBase.host(), Qt::CaseInsensitive) == 0 &&
                            url.port(scheme == QLatin1String("https") ? 443 : 80) ==
                                resourceApiBase.port(scheme == QLatin1String("https") ? 443 : 80);
    // Matching the origin is not enough: a plain http base on another machine would match itself,
    // yet must not receive the credentials.
    return sameOrigin && zelto_routing_service::isSecureDestination(url);
}

}  // namespace brochure_names
