// Rules of answer blocks: amounts, links, images, labels, and the parsed content of one answer.
#include "models/ai_content/chat_block_rules.h"

#include "models/ai_content/assistant_content_texts.h"

#include <cmath>

namespace chat_block_rules {

QString compactAmount(double amount) {
    if (amount >= 1'000'000) {
        return QString::number(amount / 1'000'000, 'f', 2) + QLatin1Char('M');
    }
    if (amount >= 1'000) {
        return QString::number(amount / 1'000, 'f', 0) + QLatin1Char('K');
    }
    return QString::number(amount, 'f', 0);
}

QString projectPrice(const ProjectCardData& card, bool arabic) {
    if (!card.minPrice) {
        return arabic ? QString::fromUtf8("السعر عند الطلب") : QStringLiteral("Price on request");
    }
    const QString amount = compactAmount(*card.minPrice) + QStringLiteral(" AED");
    if (!arabic) {
        return QStringLiteral("From ") + amount;
    }
    // The amount reads left to right inside the Arabic sentence.
    return QString::fromUtf8("من ") + QChar(0x2066) + amount + QChar(0x2069);
}

QString projectSubtitle(const ProjectCardData& card) {
    QStringList parts;
    for (const std::optional<QString>& part : {card.developerName, card.district, std::optional<QString>(card.status)}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.join(QStringLiteral(" · "));
}

std::optional<QUrl> safeSourceLink(const QString& value) {
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return url.adjusted(QUrl::NormalizePathSegments);
}

bool imageAddressAllowed(const QString& address, const QString& backendOrigin) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    const QUrl origin(backendOrigin.trimmed());
    if (!origin.isValid() || origin.host().isEmpty()) {
        return false;
    }
    return scheme == origin.scheme().toLower() && url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
           url.port(scheme == QLatin1String("http") ? 80 : 443) ==
               origin.port(origin.scheme().toLower() == QLatin1String("http") ? 80 : 443);
}

QString chipLabel(const ChatChip& chip) {
    const QString text = chip.text.trimmed();
    return assistantReadableText(text.isEmpty() ? chip.value.trimmed() : text);
}

QString chipValue(const ChatChip& chip) {
    return chip.value.isEmpty() ? chip.text : chip.value;
}

bool chipShown(const ChatChip& chip) {
    return !chip.text.trimmed().isEmpty() || !chip.value.trimmed().isEmpty();
}

QString actionLabel(const ActionButton& button, bool arabic) {
    const QString title = button.title.trimmed();
    return assistantInterfaceCopy(assistantReadableText(title.isEmpty() ? QStringLiteral("Open") : title), arabic);
}

ActionButton sourceAction(const ChatChip& item, const QUrl& url) {
    ActionButton action;
    action.id = QStringLiteral("source_") + item.id;
    action.title = item.text;
    action.action = QStringLiteral("open_url");
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
    action.payload["url"] = std::string_view(address.constData(), static_cast<std::size_t>(address.size()));
    return action;
}

}  // namespace chat_block_rules

std::shared_ptr<const ChatMessageContent> ChatMessageContent::of(QList<ChatBlock> blocks) {
    auto content = std::make_shared<ChatMessageContent>();
    content->blocks = std::move(blocks);
    content->texts.reserve(content->blocks.size());
    for (const ChatBlock& block : content->blocks) {
        const QString text = block.text.value_or(QString()).trimmed();
        if (text.isEmpty()) {
            content->texts.append(nullptr);
            continue;
        }
        auto parts = std::make_shared<const AssistantParts>(parseAssistantContent(text));
        content->approvable = content->approvable && !assistantHasNotice(*parts);
        content->texts.append(std::move(parts));
    }
    return content;
}
