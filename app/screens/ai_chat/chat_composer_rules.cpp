// The chat composer's rules.
#include "screens/ai_chat/chat_composer_rules.h"

namespace chat_composer {

// Holds the decisions behind the chat composer as free functions that keep no state between calls.
// The list here feeds dialogFilter(), and planPick() does not test extensions itself. planPick()
// turns picked files into ordered steps, and refusal() turns a refused step into its toast text.
// hint() and refusal() pass their English pieces through the caller's copy function.
const QStringList& acceptedExtensions() {
    static const QStringList extensions{
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("webp"),
        QStringLiteral("heic"), QStringLiteral("pdf"), QStringLiteral("doc"),  QStringLiteral("docx"),
        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("csv"),  QStringLiteral("txt")};
    return extensions;
}

QString dialogFilter() {
    QStringList patterns;
    for (const QString& extension : acceptedExtensions()) {
        patterns.append(QStringLiteral("*.") + extension);
    }
    return QStringLiteral("Files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The agent flag wins over any mode. A mode key without a branch of its own falls through to a
// line built from its title and subtitle, or to the general hint when the subtitle is missing or
// empty.
QString hint(const HintInput& input, const std::function<QString(const QString&)>& copy) {
    if (input.agent) {
        return copy(QStringLiteral("Ask me to find, prepare, remind, or take action…"));
    }
    if (input.modeKey == QLatin1String("law")) {
        return copy(QStringLiteral("Ask about RERA, escrow, tenancy, service charges…"));
    }
    if (input.modeKey == QLatin1String("maps")) {
        return copy(QStringLiteral("e.g.")) + QStringLiteral(" \"") +
               copy(QStringLiteral("Best value off-plan in JVC under 1.5M")) + QLatin1Char('"');
    }
    if (input.modeKey == QLatin1String("image")) {
        return copy(QStringLiteral("Describe the image to create…"));
    }
    if (input.modeKey == QLatin1String("chat")) {
        return copy(QStringLiteral("Ask anything — UAE real estate, pricing, ROI, developers…"));
    }
    const QString subtitle = input.modeSubtitle.value_or(QString());
    if (subtitle.isEmpty()) {
        return copy(QStringLiteral("Ask anything…"));
    }
    return copy(QStringLiteral("Ask in")) + QLatin1Char(' ') + copy(input.modeTitle) + QLatin1Char(' ') +
           copy(QStringLiteral("mode")) + QStringLiteral(" — ") + copy(subtitle);
}

// With an input method composing, Enter belongs to that text, so it must not send. A held Enter
// sends once at most, because its repeats are turned away.
bool enterSends(const KeyPress& key) {
    if (key.agent || !key.enter || !key.press || key.autoRepeat) {
        return false;
    }
    return !key.shift && !key.composing;
}

std::vector<PickStep> planPick(const std::vector<PickedFile>& picked, int alreadyAttached) {
    std::vector<PickStep> steps;
    // With 10 attached, room is 2; with 13, it is clamped to 0. A refused file still uses up its
    // place, so a third pick is not moved up.
    const int room = std::max(0, kMaxAttachments - alreadyAttached);
    for (int i = 0; i < static_cast<int>(picked.size()) && i < room; ++i) {
        const PickedFile& file = picked[static_cast<std::size_t>(i)];
        PickStep step;
        step.index = i;
        // Tested before the contents, since an oversize file comes without bytes and would
        // otherwise be reported as unreadable.
        if (file.oversize) {
            step.kind = PickStep::Kind::tooLarge;
        } else if (!file.bytes) {
            step.kind = PickStep::Kind::unreadable;
        } else if (file.bytes->size() > kMaxFileBytes) {
            // The limit itself passes: 12,582,912 bytes upload, one more is refused.
            step.kind = PickStep::Kind::tooLarge;
        } else {
            step.kind = PickStep::Kind::upload;
        }
        steps.push_back(step);
    }
    return steps;
}

QString refusal(const PickStep& step, const QString& name, const std::function<QString(const QString&)>& copy) {
    switch (step.kind) {
        case PickStep::Kind::unreadable:
            return copy(QStringLiteral("Could not read")) + QLatin1Char(' ') + name + QLatin1Char('.');
        case PickStep::Kind::tooLarge:
            return name + QLatin1Char(' ') + copy(QStringLiteral("is larger than 12 MB."));
        // An upload has nothing to report, so the caller gets an empty string.
        case PickStep::Kind::upload:
            break;
    }
    return {};
}

}  // namespace chat_composer
