// Keeps every label of app/ plain text: a QLabel (or a class built on one) reads its text as HTML
// unless told otherwise, and names, subjects and messages come from the back end and from users. A
// label made with `new` is named and set to Qt::PlainText further down the same function; a subclass
// sets it in its own body; rich text is taken only where the short list below says why.
#include "source_tree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

// Files that show rich text on purpose, each with the one reason it is safe.
const QStringList kRichTextAllowed = {
    // "<b>3 Unread</b> · 120 total": our own copy, the number and nothing from the back end.
    QStringLiteral("screens/notifications/notification_fragment.cpp"),
    // "<b>Label:</b> value": both parts escaped with toHtmlEscaped before they are joined.
    QStringLiteral("screens/deal_case/deal_case_cards.cpp"),
    // The configuration's "about" page is HTML by design; its pictures are removed before it is shown.
    QStringLiteral("screens/about/about_us_screen.cpp"),
    // Help pages bundled in the program's data folder.
    QStringLiteral("kivo/content/document_pages.cpp"),
    // Our own copy and a document's name, each escaped with toHtmlEscaped, beside the red mark of what is
    // required.
    QStringLiteral("screens/auth/upload_documents_screen.cpp"),
    // The developer guide's legend, "<b>Green: </b>finance can be offered.": our own copy, escaped.
    QStringLiteral("screens/deal_wizard/deal_wizard_controls.cpp"),
    // The agreement with its two links: our own copy, each part escaped, and two fixed link names.
    QStringLiteral("screens/deal_wizard/deal_confirmation_page.cpp"),
};

struct Fault {
    QString where;  // file:line
    QString text;
};

// The line of `offset` in `text`, counted from 1.
int lineOf(const QString& text, qsizetype offset) { return static_cast<int>(text.left(offset).count(u'\n')) + 1; }

// Where the function around `offset` ends: the next closing brace at the start of a line.
qsizetype functionEnd(const QString& text, qsizetype offset) {
    const qsizetype end = text.indexOf(QStringLiteral("\n}"), offset);
    return end < 0 ? text.size() : end;
}

// Checks one file's text; `fileName` is its path under app/.
QList<Fault> checkText(const QString& fileName, const QString& text) {
    QList<Fault> faults;
    const bool richAllowed = kRichTextAllowed.contains(fileName);
    // A subclass sets plain text in its own body (up to the end of the class), or is set wherever it is
    // made, like a QLabel.
    QStringList classes{QStringLiteral("QLabel")};
    static const QRegularExpression subclass(QStringLiteral(R"(class\s+(\w+)(?:\s+final)?\s*:\s*public\s+QLabel\b)"));
    QRegularExpressionMatchIterator subclasses = subclass.globalMatch(text);
    while (subclasses.hasNext()) {
        const QRegularExpressionMatch match = subclasses.next();
        const qsizetype end = text.indexOf(QStringLiteral("\n};"), match.capturedStart());
        const QString body = text.mid(match.capturedStart(), (end < 0 ? text.size() : end) - match.capturedStart());
        if (!body.contains(QStringLiteral("setTextFormat(Qt::PlainText)"))) {
            classes.append(match.captured(1));
        }
    }
    // Every `new` label: `name = new X(` or `name(new X(`, then `name->setTextFormat(Qt::PlainText)`.
    const QRegularExpression made(QStringLiteral(R"(\bnew\s+(%1)\b)").arg(classes.join(u'|')));
    QRegularExpressionMatchIterator sites = made.globalMatch(text);
    while (sites.hasNext()) {
        const QRegularExpressionMatch site = sites.next();
        const QString before = text.left(site.capturedStart()).right(160);
        // `name = new X(` or a member's initialiser `m_name(new X(`.
        static const QRegularExpression named(QStringLiteral(R"((?:([\w.>-]*\w)\s*=|\b(m_\w+)\s*\()\s*$)"));
        const QRegularExpressionMatch name = named.match(before);
        const QString where = fileName + u':' + QString::number(lineOf(text, site.capturedStart()));
        if (!name.hasMatch()) {
            faults.append({where, QStringLiteral("a %1 made without a name cannot be set to plain text")
                                      .arg(site.captured(1))});
            continue;
        }
        const QString variable = name.captured(1).isEmpty() ? name.captured(2) : name.captured(1);
        const qsizetype end = functionEnd(text, site.capturedEnd());
        const QString rest = text.mid(site.capturedEnd(), end - site.capturedEnd());
        if (!rest.contains(variable + QStringLiteral("->setTextFormat(Qt::PlainText)")) &&
            !(richAllowed && rest.contains(variable + QStringLiteral("->setTextFormat(Qt::RichText)")))) {
            faults.append({where, QStringLiteral("%1 (a %2) is never set to Qt::PlainText").arg(variable, site.captured(1))});
        }
    }
    // Rich text only where the list allows it.
    static const QRegularExpression rich(QStringLiteral(R"(Qt::RichText|Qt::AutoText|setHtml\s*\(|new\s+QTextBrowser)"));
    if (!richAllowed) {
        QRegularExpressionMatchIterator riches = rich.globalMatch(text);
        while (riches.hasNext()) {
            const QRegularExpressionMatch hit = riches.next();
            faults.append({fileName + u':' + QString::number(lineOf(text, hit.capturedStart())),
                           hit.captured(0) + QStringLiteral(" outside the list of rich-text files")});
        }
    }
    return faults;
}

}  // namespace

TEST(PlainTextLabels, EveryLabelUnderAppIsPlainTextOutsideTheListedFiles) {
    QList<Fault> faults;
    int labels = 0;
    source_tree::forEachFile([&](const QString& relative, const QString& text) {
        labels += static_cast<int>(text.count(QStringLiteral("new QLabel")));
        faults += checkText(relative, text);
    });
    EXPECT_GT(labels, 50);
    for (const Fault& fault : faults) {
        ADD_FAILURE() << "app/" << fault.where.toStdString() << ": " << fault.text.toStdString();
    }
    for (const QString& allowed : kRichTextAllowed) {
        EXPECT_TRUE(QFile::exists(source_tree::appDir() + u'/' + allowed)) << allowed.toStdString() << " is listed but gone";
    }
}

TEST(PlainTextLabels, TheCheckFindsEachKindOfUnsafeLabel) {
    struct Case {
        const char* name;
        const char* text;
        int faults;
    };
    const Case cases[] = {
        {"named and set", "void f() {\n    auto* v = new QLabel(t, p);\n    v->setTextFormat(Qt::PlainText);\n}\n", 0},
        {"member in an initialiser", "A::A() : m_t(new QLabel(this)) {\n    m_t->setTextFormat(Qt::PlainText);\n}\n", 0},
        {"never set", "void f() {\n    auto* v = new QLabel(t, p);\n    v->setWordWrap(true);\n}\n", 1},
        {"set in another function", "void f() {\n    auto* v = new QLabel(t, p);\n}\nvoid g() {\n    v->setTextFormat(Qt::PlainText);\n}\n", 1},
        {"made without a name", "void f() {\n    column->addWidget(new QLabel(t, p));\n}\n", 1},
        {"rich text", "void f() {\n    auto* v = new QLabel(t, p);\n    v->setTextFormat(Qt::RichText);\n}\n", 2},
        {"subclass set where made", "class B final : public QLabel {\n    using QLabel::QLabel;\n};\nvoid f() {\n    auto* b = new B(t, p);\n    b->setTextFormat(Qt::PlainText);\n}\n", 0},
        {"plain subclass", "class B final : public QLabel {\n    B() { setTextFormat(Qt::PlainText); }\n};\nvoid f() {\n    auto* b = new B(t, p);\n}\n", 0},
        {"subclass never set", "class B final : public QLabel {\n    using QLabel::QLabel;\n};\nvoid f() {\n    auto* b = new B(t, p);\n}\n", 1},
        {"a browser", "void f() {\n    auto* b = new QTextBrowser(p);\n    b->setHtml(t);\n}\n", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkText(QStringLiteral("screens/x/x.cpp"), QString::fromUtf8(c.text)).size(), c.faults) << c.name;
    }
    EXPECT_TRUE(checkText(QStringLiteral("kivo/content/document_pages.cpp"),
                          QStringLiteral("void f() {\n    b->setHtml(t);\n}\n"))
                    .isEmpty());
}
