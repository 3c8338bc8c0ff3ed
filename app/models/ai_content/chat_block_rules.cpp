// Rules of answer blocks: amounts, links, images, labels, and the parsed content of one answer.
#include "models/ai_content/chat_block_rules.h"

#include "models/ai_content/assistant_content_texts.h"

#include <QTextBoundaryFinder>

#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Where `text` is cut to at most `limit` characters: after its last blank in the second half of the
// limit, else at the last character boundary within it; `limit` when no boundary is found (a letter
// with more marks than the limit), moved off half a surrogate pair.
qsizetype cutPosition(QStringView text, qsizetype limit) {
    // Callers pass a text longer than the limit and a limit above zero, which keeps these reads in
    // range. The blank stays with the left piece: "hello wide world" at limit 10 looks back from
    // 10 to 6, finds the blank before "wide" and returns 6.
    for (qsizetype at = limit; at > limit / 2; --at) {
        if (text.at(at - 1).isSpace()) {
            return at;
        }
    }
    // The boundary finder reads only the window it is given: the limit and the character after it.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.left(limit + 1));
    // With the extra character in the window, the limit lies inside it; at the very end of a
    // window the limit would count as a boundary even in the middle of a letter and its marks.
    graphemes.setPosition(limit);
    const qsizetype boundary = graphemes.isAtBoundary() ? limit : graphemes.toPreviousBoundary();
    // A boundary at 0 would leave nothing before the cut, so it counts as not found.
    if (boundary > 0) {
        return boundary;
    }
    return text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

// The plain size is tested first, so short texts are not copied for trimming. Blanks at the ends
// do not count: 250 letters followed by 10 spaces are not reported as cut.
bool labelCut(const QString& text) {
    return text.size() > chat_block_rules::kShownLabelLength &&
           text.trimmed().size() > chat_block_rules::kShownLabelLength;
}

bool labelCut(const std::optional<QString>& text) {
    return text && labelCut(*text);
}

// Whether a string of decoded data is longer than a label shows.
bool valueCut(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::string:
            // Counted in UTF-8 bytes, of which a text has at least as many as UTF-16 units, so a
            // string too long for a label is not missed.
            return static_cast<qsizetype>(value.get_string().size()) > chat_block_rules::kShownLabelLength;
        case boost::json::kind::array:
            // Goes down through nested arrays and objects, and stops at the first string that is
            // too long.
            return std::any_of(value.get_array().begin(), value.get_array().end(), valueCut);
        case boost::json::kind::object:
            return std::any_of(value.get_object().begin(), value.get_object().end(), [](const auto& member) {
                // Keys are measured as well as values, because a long key is a text of the answer
                // too.
                return static_cast<qsizetype>(member.key().size()) > chat_block_rules::kShownLabelLength ||
                       valueCut(member.value());
            });
        default:
            return false;
    }
}

bool dataCut(const AssistantParts& parts) {
    return std::any_of(parts.begin(), parts.end(), [](const AssistantPart& part) {
        // Prose and code are passed over here because cutToBudget reports their cuts itself.
        if (part.kind != AssistantPartKind::data) {
            return false;
        }
        if (const auto* table = std::get_if<AssistantTable>(&part.value)) {
            const auto longCell = [](const QString& cell) { return labelCut(cell); };
            // Headers are tested along with the cells: one long header marks the answer as cut
            // even when its rows are short.
            return std::any_of(table->headers.begin(), table->headers.end(), longCell) ||
                   std::any_of(table->rows.begin(), table->rows.end(), [&](const QStringList& row) {
                       return std::any_of(row.begin(), row.end(), longCell);
                   });
        }
        return valueCut(std::get<boost::json::value>(part.value));
    });
}

// Whether a label, title, name, chip, button or cell of the block is longer than it is shown.
bool labelsCut(const ChatBlock& block) {
    const auto chipCut = [](const ChatChip& chip) { return labelCut(chip.text) || labelCut(chip.value); };
    const auto projectCut = [](const ProjectCardData& project) {
        return labelCut(project.name) || labelCut(project.status) || labelCut(project.developerName) ||
               labelCut(project.district);
    };
    const auto rowCut = [](const ProjectComparisonData& row) {
        return labelCut(row.label) || labelCut(row.valueA) || labelCut(row.valueB);
    };
    const auto pinCut = [](const MapPin& pin) { return labelCut(pin.title) || labelCut(pin.subtitle); };
    return labelCut(block.title) || std::any_of(block.items.begin(), block.items.end(), chipCut) ||
           std::any_of(block.actions.begin(), block.actions.end(),
                       [](const ActionButton& action) { return labelCut(action.title); }) ||
           std::any_of(block.projects.begin(), block.projects.end(), projectCut) ||
           std::any_of(block.comparison.begin(), block.comparison.end(), rowCut) ||
           (block.map && std::any_of(block.map->pins.begin(), block.map->pins.end(), pinCut));
}

}  // namespace

namespace chat_block_rules {

QString cutText(const QString& text, qsizetype limit) {
    if (text.size() <= limit) {
        return text;
    }
    // Only a text that is not empty gets here, so the mark alone tells that something was left
    // out. It also keeps cutPosition from being called with a limit of zero or less.
    if (limit <= 0) {
        return QString(QChar(0x2026));
    }
    // The mark comes on top of the limit, so the result can be one character longer than `limit`.
    return text.left(cutPosition(text, limit)) + QChar(0x2026);
}

QString shownLabel(const QString& text) {
    return cutText(text, kShownLabelLength);
}

QString readerParagraphs(const QString& text, qsizetype length) {
    // A length of zero or less means no breaking at all; it must not reach the loop, which needs a
    // positive length to cut at.
    if (length <= 0 || text.size() <= length) {
        return text;
    }
    QString out;
    out.reserve(text.size() + text.size() / length + 1);
    // The pieces are views into `text`, so lines are not copied until they are appended to the
    // result.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (!out.isEmpty()) {
            out.append(QLatin1Char('\n'));
        }
        // Cuts from the front until the rest fits; no character is dropped, and a blank at the cut
        // ends the left piece. A line of 10,000 letters without blanks, at length 4,096, becomes
        // lines of 4,096, 4,096 and 1,808.
        while (line.size() > length) {
            const qsizetype at = cutPosition(line, length);
            out.append(line.left(at));
            out.append(QLatin1Char('\n'));
            line = line.mid(at);
        }
        out.append(line);
    }
    return out;
}

// The unit is chosen from the amount before rounding, and the rounding then happens within that
// unit: 2,600 gives "3K", and 999.6 gives "1000" rather than "1K".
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
    // Tests whether a price is present, not its size: a price of 0 is still shown, as "From 0
    // AED".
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
    // The status is a plain string, wrapped so that the three can share one loop. Blank parts are
    // skipped before joining, so no separator is left dangling when the developer is missing.
    for (const std::optional<QString>& part : {card.developerName, card.district, std::optional<QString>(card.status)}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(shownLabel(part->trimmed()));
        }
    }
    return parts.join(QStringLiteral(" · "));
}

std::optional<QUrl> safeSourceLink(const QString& value) {
    // Strict parsing rejects a malformed address instead of repairing it into one that was not
    // written.
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    // Resolves "." and ".." segments, so a path /a/../b is handed on as /b.
    return url.adjusted(QUrl::NormalizePathSegments);
}

bool imageAddressAllowed(const QString& address, const QString& backendOrigin) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    // Any https host is accepted here; the back end's origin matters only for other schemes.
    if (scheme == QLatin1String("https")) {
        return true;
    }
    const QUrl origin(backendOrigin.trimmed());
    // Without a usable origin there is nothing to compare with, so an address that is not https is
    // refused.
    if (!origin.isValid() || origin.host().isEmpty()) {
        return false;
    }
    // Scheme, host and port must agree. The default port is filled in on both sides, so an http
    // origin without a port matches an address that spells out port 80.
    return scheme == origin.scheme().toLower() && url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
           url.port(scheme == QLatin1String("http") ? 80 : 443) ==
               origin.port(origin.scheme().toLower() == QLatin1String("http") ? 80 : 443);
}

QString chipLabel(const ChatChip& chip) {
    const QString text = chip.text.trimmed();
    // The value stands in when the text is blank. Cutting comes before the readable conversion, so
    // the parser sees at most the label length plus the "…".
    return assistantReadableText(shownLabel(text.isEmpty() ? chip.value.trimmed() : text));
}

QString chipValue(const ChatChip& chip) {
    // Tested and sent without trimming, so what is sent can differ from the trimmed, cut label
    // that is shown.
    return chip.value.isEmpty() ? chip.text : chip.value;
}

bool chipShown(const ChatChip& chip) {
    return !chip.text.trimmed().isEmpty() || !chip.value.trimmed().isEmpty();
}

QString actionLabel(const ActionButton& button, bool arabic) {
    const QString title = shownLabel(button.title.trimmed());
    // "Open" goes through the same two steps as a real title, so the fallback can be worded in
    // Arabic as well.
    return assistantInterfaceCopy(assistantReadableText(title.isEmpty() ? QStringLiteral("Open") : title), arabic);
}

ActionButton sourceAction(const ChatChip& item, const QUrl& url) {
    ActionButton action;
    action.id = QStringLiteral("source_") + item.id;
    action.title = item.text;
    action.action = QStringLiteral("open_url");
    // Kept in a named array because the view on the next line only points at the bytes, which must
    // live until the JSON string has copied them.
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
    action.payload["url"] = std::string_view(address.constData(), static_cast<std::size_t>(address.size()));
    return action;
}

// Changes both arguments. With a budget of 100 and prose parts of 60, 70 and 20 characters, the
// first stays and leaves 40, the second is cut to at most 40 plus the mark, and the third is
// removed.
bool cutToBudget(AssistantParts& parts, qsizetype& budget) {
    bool cut = false;
    for (auto part = parts.begin(); part != parts.end();) {
        if (part->kind != AssistantPartKind::prose && part->kind != AssistantPartKind::code) {
            ++part;
            continue;
        }
        if (budget <= 0) {
            // erase returns the part after the removed one, so the iterator must not be advanced
            // again.
            part = parts.erase(part);
            cut = true;
            continue;
        }
        // A part that exactly uses up the budget stays whole and is not reported as cut; a later
        // prose or code part then is.
        if (part->text.size() > budget) {
            // Cut here, and nothing further is shown: the rest reads on from this point.
            part->text = chat_block_rules::cutText(part->text, budget);
            cut = true;
            budget = 0;
        } else {
            budget -= part->text.size();
        }
        ++part;
    }
    return cut;
}

}  // namespace chat_block_rules

std::shared_ptr<const ChatMessageContent> ChatMessageContent::of(QList<ChatBlock> blocks) {
    auto content = std::make_shared<ChatMessageContent>();
    content->blocks = std::move(blocks);
    content->texts.reserve(content->blocks.size());
    // One budget for the whole answer, passed from block to block, so a long first block leaves
    // less for the later ones.
    qsizetype budget = chat_block_rules::kShownAnswerLength;
    for (const ChatBlock& block : content->blocks) {
        content->cut = content->cut || labelsCut(block);
        const QString text = block.text.value_or(QString()).trimmed();
        if (text.isEmpty()) {
            // The null entry keeps `texts` in step with `blocks`: the same index means the same
            // block in both lists.
            content->texts.append(nullptr);
            continue;
        }
        AssistantParts parts = parseAssistantContent(text);
        // A single notice in any block turns this off for the whole answer, and later blocks
        // cannot turn it on again.
        content->approvable = content->approvable && !assistantHasNotice(parts);
        // cutToBudget must come first: it shortens the parts and spends the budget, and with
        // content->cut in front, an earlier cut would skip it and leave this text at full length.
        content->cut = chat_block_rules::cutToBudget(parts, budget) || dataCut(parts) || content->cut;
        // The cut may have removed the last part, and an empty list is stored as null like a blank
        // text.
        content->texts.append(parts.isEmpty() ? nullptr
                                              : std::make_shared<const AssistantParts>(std::move(parts)));
    }
    return content;
}

// Works from the blocks, not from the cut `texts`, so nothing is shortened and a block's text
// keeps its markup. Blank pieces are dropped before joining, so they leave no gaps.
QString ChatMessageContent::wholeText() const {
    QStringList pieces;
    const auto add = [&pieces](const QString& piece) {
        if (!piece.trimmed().isEmpty()) {
            pieces.append(piece.trimmed());
        }
    };
    const auto joined = [](const QStringList& parts) {
        QStringList kept;
        for (const QString& part : parts) {
            if (!part.trimmed().isEmpty()) {
                kept.append(part.trimmed());
            }
        }
        return kept.join(QStringLiteral(" · "));
    };
    for (const ChatBlock& block : blocks) {
        add(block.title.value_or(QString()));
        add(block.text.value_or(QString()));
        for (const ChatChip& item : block.items) {
            // In a "chips" block the value counts only when the text is blank; in other blocks
            // both are given. Text "Plan" with value "A4" reads "Plan" in the first case and "Plan
            // · A4" in the second.
            add(block.type == QLatin1String("chips")
                    ? (item.text.trimmed().isEmpty() ? item.value : item.text)
                    : joined({item.text, item.value}));
        }
        for (const ActionButton& action : block.actions) {
            add(action.title);
        }
        for (const ProjectCardData& project : block.projects) {
            add(joined({project.name, project.developerName.value_or(QString()),
                        project.district.value_or(QString()), project.status}));
        }
        if (block.map) {
            for (const MapPin& pin : block.map->pins) {
                add(joined({pin.title, pin.subtitle.value_or(QString())}));
            }
        }
        for (const ProjectComparisonData& row : block.comparison) {
            add(joined({row.label, row.valueA, row.valueB}));
        }
    }
    return pieces.join(QStringLiteral("\n\n"));
}
