// Views of decoded answer data: fields, records and tables.
#include "screens/ai_chat/content/assistant_data_view.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/ai_content/assistant_content_texts.h"
#include "models/ai_content/assistant_prose.h"
#include "models/ai_content/chat_block_rules.h"
#include "screens/ai_chat/content/assistant_text_view.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A field's label and a single value sit on lines this many times their size apart.
constexpr double kFieldLabelLineHeight = 1.45;
constexpr double kValueLineHeight = 1.5;

// The length is passed along because a string_view need not end in a null character.
QString dataKeyText(boost::json::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// The text is cut before its direction is judged, so the direction comes from what is shown.
QLabel* dataText(const QString& whole, const TextStyle& style, const AssistantViewContext& context,
                 QWidget* parent) {
    // A wrapped label is measured again at every width a layout tries: a field shows a label's length.
    const QString text = chat_block_rules::shownLabel(whole);
    QLabel* label = page_text::label(text, style, parent, true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setLayoutDirection(assistantContentDirection(text, context.direction));
    // The side comes from the context and the reading direction from the text, so an English value
    // among Arabic fields stands at the right but reads left to right. AlignAbsolute stops Qt from
    // swapping the sides for a right-to-left label.
    label->setAlignment((context.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                        Qt::AlignTop);
    return label;
}

TextStyle dataBodyStyle() {
    return page_text::style(page_text::Role::body).withSize(14).withColor(page_text::color(page_text::Role::body));
}

// Keys are compared exactly, case included. A hidden key drops its whole field, nested values and
// all.
bool dataHiddenKey(const QString& key) {
    static const QStringList machine = {QStringLiteral("actions"), QStringLiteral("payload"),
                                        QStringLiteral("tool_name"), QStringLiteral("function_call"),
                                        QStringLiteral("action_id")};
    return assistantPrivateField(key) || machine.contains(key);
}

// One label with its value, side by side or stacked. The value goes back through
// assistant_data::view() one level deeper, so nested objects and lists use the same path as the
// outermost one.
QWidget* dataField(const QString& key, const boost::json::value& value, int depth, bool compact,
                   const AssistantViewContext& context, QWidget* parent) {
    auto* row = new QWidget(parent);
    // Size 13, weight 600, lines 1.45 × its size apart, in the secondary text colour.
    const QString labelText = assistantLabel(chat_block_rules::shownLabel(key), context.arabic);
    const Qt::LayoutDirection labelDirection = assistantContentDirection(labelText, context.direction);
    AssistantTextView* label = assistantPlainText(
        labelText, design::font(page_text::style(page_text::Role::label).withSize(13).withWeight(600)),
        kFieldLabelLineHeight, labelDirection, context.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft,
        (context.width - 16) * 2 / 5, row);
    label->setTextRole(page_text::Role::secondary);
    label->setObjectName(QStringLiteral("assistant-field-label"));
    const boost::json::value shown = assistantFieldValue(key, value, context.arabic);
    // Decoded here just to choose the arrangement. The value passed on is `shown`, and view()
    // decodes it again for itself.
    const boost::json::value structured = assistantStructuredValue(shown);
    // Objects and lists go below their label, where they get the full width for panels of their
    // own.
    const bool sideBySide = !compact && !structured.is_object() && !structured.is_array();
    if (sideBySide) {
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        // The same two fifths the label was built with, matching the 2 to 3 stretch below. At a
        // width of 416 the label gets 400 * 2 / 5 = 160, and the value 416 - 160 - 16 = 240.
        const int labelWidth = (context.width - 16) * 2 / 5;
        layout->addWidget(label, 2, Qt::AlignTop);
        layout->addWidget(assistant_data::view(AssistantValue(shown), depth + 1,
                                               context.narrowed(labelWidth + 16), row),
                          3, Qt::AlignTop);
    } else {
        auto* layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        layout->addWidget(label);
        layout->addWidget(assistant_data::view(AssistantValue(shown), depth + 1, context, row));
    }
    return row;
}

QWidget* dataMap(const boost::json::object& map, int depth, const AssistantViewContext& context, QWidget* parent) {
    // Holds pointers into `map`, which is enough because the widgets are all built before this
    // function returns.
    QList<std::pair<QString, const boost::json::value*>> entries;
    for (const auto& entry : map) {
        const QString key = dataKeyText(entry.key());
        if (!dataHiddenKey(key)) {
            entries.append({key, &entry.value()});
        }
    }
    // A map whose keys are all hidden reads the same as an empty one.
    if (entries.isEmpty()) {
        return dataText(context.arabic ? QString::fromUtf8("لا توجد تفاصيل إضافية.") : QStringLiteral("No additional details."),
                        dataBodyStyle(), context, parent);
    }
    SectionCard* panel = SectionCard::panel(parent, 8, 16);
    panel->setObjectName(QStringLiteral("assistant-fields"));
    panel->setSurfaceRole(ZeltoSurfaceRole::denseContent);
    // Judged on the width before it is narrowed, and once for the whole map, so its fields share
    // one arrangement. 349 is compact; 350 at a text scale of 1.5 is not.
    const bool compact = context.width < 350 || context.textScale > 1.5;
    const AssistantViewContext inner = context.narrowed(32);
    bool first = true;
    for (const auto& [key, value] : entries) {
        // Dividers stand between fields, with none above the first.
        if (!first) {
            panel->addWidget(assistant_view::divider(panel));
        }
        first = false;
        panel->addWidget(dataField(key, *value, depth, compact, inner, panel));
    }
    return panel;
}

// Draws a grid where there is room; otherwise turns each row into an object and shows the rows as
// record cards.
QWidget* dataTable(const AssistantTable& table, const AssistantViewContext& context, QWidget* parent) {
    // Holds the positions of the columns to show, not their names. With the second of three
    // headers private it is {0, 2}, so the grid's column 1 reads cell 2 of each row.
    QList<qsizetype> columns;
    for (qsizetype column = 0; column < table.headers.size(); ++column) {
        if (!assistantPrivateField(table.headers.at(column))) {
            columns.append(column);
        }
    }
    // Also ensures that the division by the number of columns further down has a divisor of at
    // least 1.
    if (columns.isEmpty()) {
        return assistant_view::notice(context, parent);
    }
    // All three conditions must hold: a width of 649, a scale above 1.4 or a seventh column is
    // enough to switch to cards.
    const bool wide = context.width >= 650 && context.textScale <= 1.4 && columns.size() <= 6;
    if (!wide) {
        boost::json::array records;
        for (const QStringList& row : table.rows) {
            boost::json::object record;
            for (const qsizetype column : columns) {
                // The byte arrays own the characters the views below point to, so they must last
                // until the assignment has copied them into the record.
                const QByteArray key = table.headers.at(column).toUtf8();
                // value() gives an empty string when a row is shorter than the headers, where at()
                // would fail.
                const QByteArray cell = row.value(column).toUtf8();
                record[std::string_view(key.constData(), static_cast<std::size_t>(key.size()))] =
                    std::string_view(cell.constData(), static_cast<std::size_t>(cell.size()));
            }
            records.push_back(std::move(record));
        }
        return new AssistantRecordsView(std::move(records), 0, context, parent);
    }
    SectionCard* panel = SectionCard::panel(parent, 0, 16);
    panel->setObjectName(QStringLiteral("assistant-table"));
    panel->setSurfaceRole(ZeltoSurfaceRole::denseContent);
    auto* grid = new QWidget(panel);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(6);
    const TextStyle body = dataBodyStyle();
    const int cellWidth = (context.width - 32) / static_cast<int>(columns.size());
    AssistantViewContext cellContext = context;
    cellContext.width = cellWidth;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QLabel* header = dataText(assistantLabel(table.headers.at(columns.at(i)), context.arabic),
                                  body.withWeight(700), cellContext, grid);
        layout->addWidget(header, 0, static_cast<int>(i), Qt::AlignTop);
    }
    // Row 0 holds the headers. Each record then takes two rows, a divider and its cells: the first
    // record uses 1 and 2, the second 3 and 4.
    int gridRow = 1;
    for (const QStringList& row : table.rows) {
        // Spans all the columns, so the line runs unbroken across the spacing between them.
        layout->addWidget(assistant_view::divider(grid), gridRow++, 0, 1, static_cast<int>(columns.size()));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString cell = assistantValue(boost::json::value(row.value(columns.at(i)).toStdString()),
                                                context.arabic);
            layout->addWidget(dataText(cell, body, cellContext, grid), gridRow, static_cast<int>(i), Qt::AlignTop);
        }
        ++gridRow;
    }
    panel->addWidget(grid);
    return panel;
}

}  // namespace

namespace assistant_data {

// The way in for every value, and where nested ones return: a table goes to dataTable(), an object
// to dataMap(), a list to record cards, and the rest becomes selectable text.
QWidget* view(const AssistantValue& value, int depth, const AssistantViewContext& context, QWidget* parent) {
    // Ends the recursion. Values nested beyond the limit are replaced by a notice, while the
    // levels above them stay visible.
    if (depth > kAssistantMaxDepth) {
        return assistant_view::notice(context, parent);
    }
    if (const auto* table = std::get_if<AssistantTable>(&value)) {
        return dataTable(*table, context, parent);
    }
    // A local value that ends with this call. dataMap() is done with it before returning, and the
    // records view takes a copy of the array.
    const boost::json::value decoded = assistantStructuredValue(std::get<boost::json::value>(value));
    if (decoded.is_object()) {
        return dataMap(decoded.get_object(), depth, context, parent);
    }
    if (decoded.is_array()) {
        // Without this an empty list would give a view with no cards and nothing to say why.
        if (decoded.get_array().empty()) {
            return dataText(context.arabic ? QString::fromUtf8("لا توجد عناصر.") : QStringLiteral("No items."),
                            dataBodyStyle(), context, parent);
        }
        return new AssistantRecordsView(decoded.get_array(), depth, context, parent);
    }
    // Size 14, lines 1.5 × its size apart, in the body colour, selectable.
    const QString text = chat_block_rules::shownLabel(assistantValue(decoded, context.arabic));
    return assistantPlainText(text, design::font(dataBodyStyle()), kValueLineHeight,
                              assistantContentDirection(text, context.direction),
                              context.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft, context.width,
                              parent);
}

}  // namespace assistant_data

// Keeps its own copy of the records, because later pages are built from it long after the caller's
// value has gone.
AssistantRecordsView::AssistantRecordsView(boost::json::array records, int depth, const AssistantViewContext& context,
                                           QWidget* parent)
    : QWidget(parent), m_records(std::move(records)), m_depth(depth), m_context(context),
      m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    // A list shorter than a page is shown whole, and refreshButton() then adds no button.
    m_visible = std::min<int>(kPage, static_cast<int>(m_records.size()));
    addRecords(0, m_visible);
    refreshButton();
}

void AssistantRecordsView::showMore() {
    const int shown = m_visible;
    // If a page were 10, 25 records would show as 10, then 20, then 25.
    m_visible = std::min<int>(m_visible + kPage, static_cast<int>(m_records.size()));
    // Builds just the newly uncovered range; the cards already there are left as they are.
    addRecords(shown, m_visible);
    refreshButton();
}

// Adds cards for the records from `from` up to but not including `to`. Both must lie within
// m_records.
void AssistantRecordsView::addRecords(int from, int to) {
    static const QStringList headingKeys = {QStringLiteral("name"), QStringLiteral("title"), QString::fromUtf8("الاسم"),
                                            QString::fromUtf8("العنوان")};
    for (int index = from; index < to; ++index) {
        const boost::json::value& record = m_records.at(static_cast<std::size_t>(index));
        QString heading;
        // The whole record is the default, which also serves records that are plain values or
        // lists.
        boost::json::value details = record;
        if (record.is_object()) {
            // The first fitting key in the object's own order becomes the heading. A value that is
            // not a string, or is blank, is passed over and the search goes on.
            for (const auto& entry : record.get_object()) {
                if (headingKeys.contains(assistantFieldKey(dataKeyText(entry.key()))) && entry.value().is_string() &&
                    !json_read::textForm(entry.value()).trimmed().isEmpty()) {
                    heading = chat_block_rules::shownLabel(json_read::textForm(entry.value()));
                    boost::json::object rest = record.get_object();
                    // Taken out so the heading is not repeated among the fields. `entry` still
                    // refers to the untouched record, so its key stays valid. A record with
                    // nothing but a name leaves an empty object, shown as having no additional
                    // details.
                    rest.erase(entry.key());
                    details = std::move(rest);
                    break;
                }
            }
        }
        if (heading.isEmpty()) {
            // Counts from 1 through the whole list, so numbering runs on across pages: index 10 is
            // item 11.
            heading = (m_context.arabic ? QString::fromUtf8("العنصر ") : QStringLiteral("Item ")) +
                      QString::number(index + 1);
        }
        auto* card = new QWidget(this);
        card->setObjectName(QStringLiteral("assistant-record"));
        accessibility::setRole(card, QAccessible::Grouping);
        card->setAccessibleName(heading);
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        // In the theme's medium title style, bold (the heading role's).
        QLabel* title = page_text::label(heading, page_text::Role::heading, card, true);
        title->setObjectName(QStringLiteral("assistant-record-heading"));
        layout->addWidget(title);
        // A card counts as one level, so lists within lists reach the depth limit too.
        layout->addWidget(assistant_data::view(AssistantValue(details), m_depth + 1, m_context, card));
        // While a page is being added the old button is still in the layout, and the cards go in
        // before it. With no button they go at the end.
        m_layout->insertWidget(m_more != nullptr ? m_layout->indexOf(m_more) : m_layout->count(), card);
    }
}

// Replaces the button instead of relabelling it, as its text holds the number still hidden. It
// must run after m_visible has been updated.
void AssistantRecordsView::refreshButton() {
    const int hidden = static_cast<int>(m_records.size()) - m_visible;
    if (m_more != nullptr) {
        // The button may be the one being pressed: let it finish its press first.
        m_more->hide();
        m_more->deleteLater();
        // Cleared now, although the old button lives on until the event loop deletes it, so that
        // nothing is placed relative to it any more.
        m_more = nullptr;
    }
    // With everything shown, the old button goes and no new one takes its place.
    if (hidden <= 0) {
        return;
    }
    const QString text = (m_context.arabic ? QString::fromUtf8("عرض المزيد (") : QStringLiteral("Show more (")) +
                         QString::number(hidden) + QLatin1Char(')');
    // An outlined button.
    ZeltoLiquidButton* more = page_buttons::secondary(text, QStringLiteral("assistant-show-more"), this, 40);
    more->setGlass(false);
    more->setOutlined(true);
    // Capturing `this` holds because the button is a child of this view and is destroyed with it.
    more->setSyncAction([this] { showMore(); });
    m_more = more;
    m_layout->addWidget(more, 0, Qt::AlignLeading);
}
