// Keeps every conversion of a read number to an integer in one helper (utils/checked_integer.h): a cast
// of a double to an integer is undefined past the integer's range, so app/ casts no double it has just
// read. The check is textual, statement by statement (line comments dropped): it reports an explicit
// integer cast whose operand reads a double,
//   static_cast<int|long|std::int64_t|qint64|std::size_t|…>(… READ …)
//   (int|long|qint64|…) … READ …                          (the C form, up to the next , ; or ))
//   qRound|qRound64|qFloor|qCeil|std::lround|std::llround|std::lrint|std::llrint(… READ …)
// where READ is one of get_double(), to_number<double>(), toDouble(), toFloat(), std::stod/stof/stold(),
// strtod/strtof/strtold(). A double kept in a variable first and cast later is out of its sight, and so
// are implicit conversions: they are for review. Only the helper itself is allowed.
#include "source_tree.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

// The helper, the one place where a double becomes an integer.
const QStringList kAllowed = {
    QStringLiteral("utils/checked_integer.h"),
};

const QString kIntegerType = QStringLiteral(
    R"((?:const\s+)?(?:std::)?(?:u?int(?:8|16|32|64)_t|u?intptr_t|size_t|ptrdiff_t|qsizetype|q(?:u)?int(?:8|16|32|64)|)"
    R"(q(?:u)?longlong|uint|ulong|ushort|(?:(?:un)?signed\s+)?(?:char|short|int|long\s+long|long)|unsigned))");

// An integer cast: group 1 a cast taking a parenthesized operand, group 2 the C form.
const QRegularExpression& integerCast() {
    static const QRegularExpression cast(
        QStringLiteral(R"((static_cast\s*<\s*%1\s*>\s*\(|\b(?:qRound64|qRound|qFloor|qCeil)\s*\(|)"
                       R"(\b(?:std::)?l?lround\s*\(|\b(?:std::)?l?lrint\s*\()|(\(\s*%1\s*\)))")
            .arg(kIntegerType));
    return cast;
}

const QRegularExpression& readDouble() {
    static const QRegularExpression read(QStringLiteral(
        R"(\bget_double\s*\(|\bto_number\s*<\s*double\s*>|\btoDouble\s*\(|\btoFloat\s*\(|\b(?:std::)?sto(?:d|f|ld)\s*\(|)"
        R"(\bstrto(?:d|f|ld)\s*\()"));
    return read;
}

// Template arguments of names only, as in to_number<double>.
const QRegularExpression& templateArguments() {
    static const QRegularExpression arguments(QStringLiteral(R"(<[\w:\s,]*>)"));
    return arguments;
}

// One past the bracket that closes the ( or [ at `from`.
qsizetype groupEnd(QStringView text, qsizetype from) {
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if ((c == u')' || c == u']') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// The operand of a cast that ends at `from`: for a cast that opened a parenthesis, up to the one that
// closes it; for the C form, the postfix expression that follows (names, `.`, `->`, `::`, calls,
// subscripts and template arguments), which is what the cast binds to.
QStringView operandOf(QStringView text, qsizetype from, bool open) {
    if (open) {
        return text.mid(from, groupEnd(text, from - 1) - 1 - from);
    }
    qsizetype i = from;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u':' || c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'>') {
            i += 2;
        } else if (c == u'(' || c == u'[') {
            i = groupEnd(text, i);
        } else if (const QRegularExpressionMatch arguments =
                       templateArguments().match(text, i, QRegularExpression::NormalMatch,
                                                 QRegularExpression::AnchorAtOffsetMatchOption);
                   arguments.hasMatch()) {
            i = arguments.capturedEnd(0);
        } else {
            break;
        }
    }
    return text.mid(from, i - from);
}

struct Finding {
    int line = 0;
    QString statement;
};

// The casts in one file's text, each with the line it starts on.
QList<Finding> integerCastsOfReadDoubles(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        const qsizetype comment = line.indexOf(QStringLiteral("//"));
        if (comment >= 0) {
            line.truncate(comment);
        }
    }
    const QString code = lines.join(u'\n');
    QList<Finding> found;
    QRegularExpressionMatchIterator casts = integerCast().globalMatch(code);
    while (casts.hasNext()) {
        const QRegularExpressionMatch cast = casts.next();
        const bool open = cast.capturedLength(1) > 0;
        const QStringView operand = operandOf(code, cast.capturedEnd(0), open);
        if (!readDouble().match(operand).hasMatch()) {
            continue;
        }
        const int line = int(QStringView(code).left(cast.capturedStart(0)).count(u'\n')) + 1;
        found.append(
            {line, QString(cast.captured(0) + operand.toString() + (open ? QStringLiteral(")") : QString()))
                       .simplified()});
    }
    return found;
}

}  // namespace

TEST(CheckedIntegerSource, NoDoubleReadInAppIsCastToAnIntegerOutsideTheHelper) {
    int files = 0;
    source_tree::forEachFile([&](const QString& relative, const QString& text) {
        ++files;
        if (kAllowed.contains(relative)) {
            return;
        }
        for (const Finding& f : integerCastsOfReadDoubles(text)) {
            ADD_FAILURE() << "app/" << relative.toStdString() << ':' << f.line << ": "
                          << f.statement.toStdString()
                          << ": convert through utils/checked_integer.h (clamped, inRange or whole)";
        }
    });
    EXPECT_GT(files, 100);
}

TEST(CheckedIntegerSource, EachFormOfTheCastIsFoundAndTheHelpersCallsAreNot) {
    const char* const caught[] = {
        "const int n = static_cast<int>(value.toDouble());",
        "return static_cast<std::int64_t>(std::trunc(v->get_double()));",
        "id = static_cast<const qint64>(object[\"id\"].toDouble(&ok));",
        "auto size = static_cast<std::size_t>(max->to_number<double>());",
        "const int n = (int)text.toDouble();",
        "const long n = (long) std::stod(text) + 1;",
        "bar->setValue(qRound(reply.value(\"p\").toDouble() * 100));",
        "const qint64 k = qRound64(field.toDouble());",
        "const auto r = std::lround(cell.toDouble() / 2);",
        "const auto r = llround(std::strtod(text, nullptr));",
        ("const unsigned u = static_cast<unsigned long long>(\n    item.toObject()\n    "
         ".value(\"n\").toDouble());"),
    };
    for (const char* text : caught) {
        EXPECT_EQ(integerCastsOfReadDoubles(QString::fromLatin1(text)).size(), 1) << text;
    }
    const char* const passed[] = {
        "const int n = checked_integer::clamped<int>(value.toDouble());",
        "const auto n = checked_integer::inRange<std::int64_t>(v->get_double(), Rounding::nearest);",
        "const double d = static_cast<double>(value.toFloat());",
        "draw(static_cast<int>(width), value.toDouble());",
        "const int n = (int)count + value.toDouble();",  // the cast takes only `count`
        "const int w = qRound(rect.width() * ratio);",
        "const bool b = (int)count < value.toDouble();",
        "const double d = static_cast<int>(i < n) + value.toDouble();",
        "// static_cast<int>(value.toDouble()) in a comment",
    };
    for (const char* text : passed) {
        EXPECT_TRUE(integerCastsOfReadDoubles(QString::fromLatin1(text)).isEmpty()) << text;
    }
    const QList<Finding> multi =
        integerCastsOfReadDoubles(QStringLiteral("a;\nb;\nx = static_cast<int>(\n  y.toDouble());"));
    ASSERT_EQ(multi.size(), 1);
    EXPECT_EQ(multi[0].line, 3);
}
