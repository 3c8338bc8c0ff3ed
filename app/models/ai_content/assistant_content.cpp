// The parser of assistant answer texts: code fences, embedded JSON, prose with pipe tables, and the
// parts of decoded answer blocks. Whatever looks like JSON is decoded into data or becomes a notice.
#include "models/ai_content/assistant_content.h"

#include "utils/json_read.h"

#include <QRegularExpression>

#include <string_view>

namespace {

using boost::json::value;

QString contentJsonText(const boost::json::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<value> contentDecodeJson(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return json_read::tryParse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), 64);
}

// The map or list a text holds (JSON text that itself holds JSON text is decoded again, three
// decodes in all); nothing for anything else.
std::optional<value> contentStructured(const QString& text) {
    // JSON text inside a JSON string is unwrapped step by step: for "{\"a\":1}" with its outer
    // quotes, the first decode gives a string and the second gives the object. A bare number or
    // boolean ends the search, so an answer that is just 42 is left to be shown as prose.
    QString current = text;
    for (int decode = 0; decode < 3; ++decode) {
        std::optional<value> decoded = contentDecodeJson(current);
        if (!decoded) {
            return std::nullopt;
        }
        if (decoded->is_object() || decoded->is_array()) {
            return decoded;
        }
        if (!decoded->is_string()) {
            return std::nullopt;
        }
        current = contentJsonText(decoded->get_string());
    }
    return std::nullopt;
}

QString contentTypeOf(const boost::json::object& map) {
    const auto* type = map.if_contains("type");
    // A type that is not a string gives an empty text, which matches none of the block types.
    return type != nullptr && type->is_string() ? contentJsonText(type->get_string()) : QString();
}

// The entry under `key`, or under `fallback` when the first is missing or null.
const value* contentEntryOr(const boost::json::object& map, std::string_view key, std::string_view fallback) {
    const value* found = map.if_contains(key);
    if (found == nullptr || found->is_null()) {
        found = map.if_contains(fallback);
    }
    return found != nullptr && !found->is_null() ? found : nullptr;
}

AssistantPart contentData(AssistantValue data) {
    AssistantPart part;
    part.kind = AssistantPartKind::data;
    part.value = std::move(data);
    return part;
}

void contentDataParts(const value& decoded, int depth, AssistantParts& parts);

// Adds the parts of one block, its text first and then its items. It may add nothing at all;
// contentDataParts sees that from the list's size and puts a notice in its place. Texts go back
// through parseAssistantContent one level deeper, so a text that holds blocks that hold texts
// stops at kAssistantMaxDepth.
void contentBlockParts(const boost::json::object& block, int depth, AssistantParts& parts) {
    static const QStringList drawn = {QStringLiteral("text"), QStringLiteral("analytics"), QStringLiteral("chips"),
                                      QStringLiteral("sources")};
    // Types such as "actions" or "map" are known to contentDataParts as blocks but have no parts
    // here, so they end at this return.
    if (!drawn.contains(contentTypeOf(block))) {
        return;
    }
    // "content" is used only when "text" is missing or null. A text of another kind, such as a
    // number, is passed over, and the items are still read.
    if (const value* text = contentEntryOr(block, "text", "content"); text != nullptr && text->is_string()) {
        parts += parseAssistantContent(contentJsonText(text->get_string()), depth + 1);
    }
    const value* items = contentEntryOr(block, "items", "metrics");
    if (items == nullptr) {
        return;
    }
    // A single object under the items is already a set of names and values, so it becomes one data
    // part as it stands.
    if (items->is_object()) {
        parts.append(contentData(*items));
        return;
    }
    if (!items->is_array()) {
        return;
    }
    // Each item adds its own parts, in list order; numbers, booleans, nulls and nested lists add
    // nothing.
    for (const value& item : items->get_array()) {
        if (item.is_string()) {
            parts += parseAssistantContent(contentJsonText(item.get_string()), depth + 1);
        } else if (item.is_object()) {
            const auto& map = item.get_object();
            const value* key = contentEntryOr(map, "text", "label");
            if (key == nullptr) {
                // Giving "title" for both keys uses the helper only for its check against null.
                key = contentEntryOr(map, "title", "title");
            }
            const value* entry = contentEntryOr(map, "value", "description");
            const QString keyText = key != nullptr ? json_read::textForm(*key) : QString();
            boost::json::object single;
            const QByteArray keyUtf8 = keyText.toUtf8();
            // The item is reduced to one pair of name and value: {"label": "ROI", "value": "8%"}
            // becomes {"ROI": "8%"}. Without a value or description the name is kept with an empty
            // text.
            single[std::string_view(keyUtf8.constData(), static_cast<std::size_t>(keyUtf8.size()))] =
                entry != nullptr ? *entry : value(boost::json::string());
            parts.append(contentData(value(std::move(single))));
        }
    }
}

// Decides whether decoded JSON is a list of blocks, one block or an answer with blocks, or plain
// data. It appends to the caller's list, so parts found deeper down end up in one flat list in
// reading order.
void contentDataParts(const value& decoded, int depth, AssistantParts& parts) {
    if (depth > kAssistantMaxDepth) {
        parts.append(AssistantPart::notice());
        return;
    }
    static const QStringList listTypes = {QStringLiteral("text"),    QStringLiteral("analytics"),
                                          QStringLiteral("chips"),   QStringLiteral("sources"),
                                          QStringLiteral("actions"), QStringLiteral("image")};
    // The check for an empty list matters because all_of is true for no elements: without it, []
    // would count as a list of blocks and leave no part. As it is, [] becomes a data part.
    if (decoded.is_array() && !decoded.get_array().empty()) {
        const auto& list = decoded.get_array();
        // Every element has to be a block of a listed type. A single other element, such as
        // {"type": "villa"}, keeps the whole list together as one data part.
        const bool blockList = std::all_of(list.begin(), list.end(), [](const value& item) {
            return item.is_object() && listTypes.contains(contentTypeOf(item.get_object()));
        });
        if (blockList) {
            for (const value& item : list) {
                contentDataParts(item, depth + 1, parts);
            }
            return;
        }
    }
    if (!decoded.is_object()) {
        parts.append(contentData(decoded));
        return;
    }
    const auto& map = decoded.get_object();
    const value* blocks = map.if_contains("blocks");
    const bool hasBlockList = blocks != nullptr && blocks->is_array();
    const QString type = contentTypeOf(map);
    // "map" and "project_list" are counted as blocks so that their raw content does not come out
    // as data; as contentBlockParts draws neither, they end as a notice.
    const bool blockType = listTypes.contains(type) || type == QLatin1String("map") ||
                           type == QLatin1String("project_list");
    // An object with neither a block list nor a block type is ordinary data, for example {"price":
    // 900000}.
    if (!hasBlockList && !blockType) {
        parts.append(contentData(decoded));
        return;
    }
    const qsizetype before = parts.size();
    // A "blocks" list goes before the object's own type: with both present, only the blocks are
    // read and the object's own text and items are not.
    if (hasBlockList) {
        for (const value& block : blocks->get_array()) {
            if (block.is_object()) {
                contentBlockParts(block.get_object(), depth, parts);
            }
        }
    } else {
        contentBlockParts(map, depth, parts);
    }
    // The size is compared with the one before because the list may already hold earlier parts.
    // One block that gives a part is enough to avoid the notice; an empty "blocks" list leads to
    // it.
    if (parts.size() == before) {
        parts.append(AssistantPart::notice());
    }
}

// The cells of one table line: outer pipes dropped, split at unescaped pipes.
QStringList contentCells(const QString& line) {
    QString rest = line.trimmed();
    if (rest.startsWith(QLatin1Char('|'))) {
        rest.remove(0, 1);
    }
    // A final pipe with a backslash before it belongs to the last cell's text and must stay.
    if (rest.endsWith(QLatin1Char('|')) && !(rest.size() >= 2 && rest.at(rest.size() - 2) == QLatin1Char('\\'))) {
        rest.chop(1);
    }
    QStringList cells;
    qsizetype from = 0;
    // The line | a | b\|c | is split into "a" and "b\|c", and the second cell is unescaped to
    // "b|c" below. Unescaping before the split would turn that pipe into a cell border.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest.at(i) == QLatin1Char('|') && (i == 0 || rest.at(i - 1) != QLatin1Char('\\'))) {
            cells.append(rest.mid(from, i - from));
            from = i + 1;
        }
    }
    // The rest after the last pipe is always added, so even a line without pipes gives one cell
    // and the result is not empty.
    cells.append(rest.mid(from));
    for (QString& cell : cells) {
        // Trimming comes before the replacements, so a line break made from <br> at the edge of a
        // cell is kept.
        cell = cell.trimmed();
        cell.replace(QLatin1String("\\|"), QLatin1String("|"));
        cell.replace(QLatin1String("<br>"), QLatin1String("\n"));
    }
    return cells;
}

bool contentSeparatorRow(const QStringList& cells) {
    // At least three hyphens, with an optional colon at either end, as in --- or :---:. The cells
    // arrive trimmed from contentCells, so the pattern allows no spaces.
    static const QRegularExpression separator(QStringLiteral("^:?-{3,}:?$"));
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString& cell) { return separator.match(cell).hasMatch(); });
}

AssistantPart contentTablePart(const QStringList& headers, const QList<QStringList>& rows) {
    // Only a table of two columns can be a list of fields. For any other width the text stays
    // empty and matches none of the names below.
    const QString first = headers.size() == 2 ? headers.first().toLower() : QString();
    if (first == QLatin1String("field") || first == QLatin1String("detail") || first == QString::fromUtf8("البيان") ||
        first == QString::fromUtf8("الحقل")) {
        boost::json::object map;
        // A table headed Field | Value with the row Price | 900 becomes {"Price": "900"}: the
        // cells stay texts and the headers are dropped. When a name is repeated, the later row
        // replaces the earlier value. Reading cells 0 and 1 relies on contentProse, which passes
        // on only rows as wide as the header.
        for (const QStringList& row : rows) {
            const QByteArray key = row.at(0).toUtf8();
            const QByteArray cell = row.at(1).toUtf8();
            map[std::string_view(key.constData(), static_cast<std::size_t>(key.size()))] =
                boost::json::string(std::string_view(cell.constData(), static_cast<std::size_t>(cell.size())));
        }
        return contentData(value(std::move(map)));
    }
    return contentData(AssistantTable{headers, rows});
}

void contentProse(const QString& text, AssistantParts& parts) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    const QStringList lines = trimmed.split(QLatin1Char('\n'));
    QStringList buffer;
    // Closes the run of prose lines gathered so far. It has to run before a table is appended, or
    // the text above the table would come out below it.
    const auto flush = [&buffer, &parts] {
        const QString prose = buffer.join(QLatin1Char('\n')).trimmed();
        buffer.clear();
        if (!prose.isEmpty()) {
            AssistantPart part;
            part.kind = AssistantPartKind::prose;
            part.text = prose;
            parts.append(std::move(part));
        }
    };
    qsizetype i = 0;
    while (i < lines.size()) {
        const QStringList headers = contentCells(lines.at(i));
        // A header counts only when the next line is a separator row with the same number of
        // cells, so a sentence such as "rent | buy" stays prose. The bounds check stands before
        // the lambda because the lambda reads line i + 1.
        const bool opens = headers.size() >= 2 && i + 1 < lines.size() && [&] {
            const QStringList next = contentCells(lines.at(i + 1));
            return next.size() == headers.size() && contentSeparatorRow(next);
        }();
        if (!opens) {
            buffer.append(lines.at(i));
            ++i;
            continue;
        }
        flush();
        // Steps over the header and the separator row, so the outer loop moves on even when the
        // table has no rows.
        i += 2;
        QList<QStringList> rows;
        // A line without a pipe, a blank one included, ends the table. So does a row of another
        // width, which is not used up: the outer loop looks at it again as prose or as a new
        // header.
        while (i < lines.size() && lines.at(i).contains(QLatin1Char('|'))) {
            QStringList cells = contentCells(lines.at(i));
            if (cells.size() != headers.size()) {
                break;
            }
            rows.append(std::move(cells));
            ++i;
        }
        parts.append(contentTablePart(headers, rows));
    }
    flush();
}

// The position just after the embedded JSON value that starts at `start`, if it closes.
std::optional<qsizetype> contentJsonEnd(const QString& text, qsizetype start) {
    // The stack holds the brackets still open. Brackets inside strings are skipped: for {"a":"}"}
    // the brace in quotes does not count and the result is 9, just after the last brace. Only the
    // nesting is checked here; whether the piece is valid JSON is left to contentStructured.
    QList<QChar> stack;
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == QLatin1Char('\\')) {
                escaped = true;
            } else if (c == QLatin1Char('"')) {
                inString = false;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            stack.append(c);
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            const QChar opener = c == QLatin1Char('}') ? QLatin1Char('{') : QLatin1Char('[');
            // A closing bracket of the wrong kind, as in {"a": 1], means the value cannot close,
            // and the search gives up.
            if (stack.isEmpty() || stack.last() != opener) {
                return std::nullopt;
            }
            stack.removeLast();
            if (stack.isEmpty()) {
                return i + 1;
            }
        }
    }
    return std::nullopt;
}

// Splits text without code fences into prose and embedded JSON, going from left to right so that
// the parts keep the order of the text.
void contentMixed(const QString& text, int depth, AssistantParts& parts) {
    // A bracket alone is not enough to start JSON: an opening brace must be followed by a quote,
    // and a square bracket by a value such as in [12, 15]. Text like {name} or [see below]
    // therefore stays prose.
    static const QRegularExpression jsonStart(
        QStringLiteral(R"(\{\s*"|\[\s*(?:[\{\["0-9]|(?:true|false|null)\b))"),
        QRegularExpression::UseUnicodePropertiesOption);
    qsizetype position = 0;
    while (true) {
        const QRegularExpressionMatch match = jsonStart.match(text, position);
        if (!match.hasMatch()) {
            contentProse(text.mid(position), parts);
            return;
        }
        const qsizetype start = match.capturedStart();
        contentProse(text.mid(position, start - position), parts);
        const std::optional<qsizetype> end = contentJsonEnd(text, start);
        // JSON that does not close, as in an answer cut off halfway, has no known end. Everything
        // from its start onwards is replaced by one notice, so no raw JSON reaches the prose.
        if (!end) {
            parts.append(AssistantPart::notice());
            return;
        }
        if (const std::optional<value> decoded = contentStructured(text.mid(start, *end - start))) {
            contentDataParts(*decoded, depth, parts);
        } else {
            parts.append(AssistantPart::notice());
        }
        // The end lies after the start, so each round moves forward; text behind a value that did
        // not decode is still read.
        position = *end;
    }
}

}  // namespace

boost::json::value assistantStructuredValue(const QString& text) {
    if (std::optional<value> decoded = contentStructured(text)) {
        // The move is written out because returning *decoded would copy the whole value.
        return std::move(*decoded);
    }
    const QByteArray utf8 = text.toUtf8();
    return value(boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

boost::json::value assistantStructuredValue(const boost::json::value& input) {
    if (!input.is_string()) {
        return input;
    }
    if (std::optional<value> decoded = contentStructured(contentJsonText(input.get_string()))) {
        return std::move(*decoded);
    }
    // A string that holds no map or list is returned as it came, so the text "42" stays a text and
    // does not become a number.
    return input;
}

// Tries the whole text as JSON, then cuts out the code fences and hands the text between them to
// contentMixed. Nested texts come back here with a larger depth, and past the limit they give a
// single notice instead of being read.
AssistantParts parseAssistantContent(const QString& text, int depth) {
    AssistantParts parts;
    if (depth > kAssistantMaxDepth) {
        parts.append(AssistantPart::notice());
        return parts;
    }
    // Must come before the search for fences: backticks or pipes inside the strings of a JSON
    // answer would otherwise cut it to pieces.
    if (const std::optional<value> whole = contentStructured(text.trimmed())) {
        contentDataParts(*whole, depth, parts);
        return parts;
    }
    // The first group is the rest of the opening line, usually a language, and the second is the
    // body up to the nearest closing fence. The end of the text also closes a fence, so an
    // unfinished code block is still recognised.
    static const QRegularExpression fence(QStringLiteral(R"(```([^\n`]*)\n([\s\S]*?)(?:```|\z))"));
    static const QRegularExpression jsonLike(QStringLiteral(R"(^\s*(?:\{\s*"|\[\s*\{))"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    qsizetype position = 0;
    QRegularExpressionMatchIterator fences = fence.globalMatch(text);
    while (fences.hasNext()) {
        const QRegularExpressionMatch match = fences.next();
        contentMixed(text.mid(position, match.capturedStart() - position), depth, parts);
        position = match.capturedEnd();
        const QString body = match.captured(2);
        // Decoding is tried whatever the fence's language says. Only when it fails do the label
        // "json" or a JSON-like beginning turn the body into a notice; other bodies are shown as
        // code.
        if (const std::optional<value> decoded = contentStructured(body)) {
            contentDataParts(*decoded, depth, parts);
        } else if (match.captured(1).toLower() == QLatin1String("json") || jsonLike.match(body).hasMatch()) {
            parts.append(AssistantPart::notice());
        } else if (!body.isEmpty()) {
            AssistantPart code;
            code.kind = AssistantPartKind::code;
            // The body is not trimmed, so its indentation is kept.
            code.text = body;
            parts.append(std::move(code));
        }
    }
    // Reads what follows the last fence, or the whole text when there was no fence.
    contentMixed(text.mid(position), depth, parts);
    return parts;
}

bool assistantHasNotice(const AssistantParts& parts) {
    // One look at the flat list is enough, since notices from nested texts and blocks are appended
    // to it as well.
    return std::any_of(parts.begin(), parts.end(), [](const AssistantPart& part) { return part.isNotice(); });
}
