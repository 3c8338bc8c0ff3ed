// The blocks view of an assistant answer.
#include "screens/ai_chat/content/chat_blocks_view.h"

#include "kivo/controls/icon_button.h"
#include "kivo/map/map_view.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/ui_copy.h"
#include "screens/ai_chat/content/assistant_data_view.h"
#include "screens/ai_chat/content/chat_answer_reader.h"
#include "screens/ai_chat/content/chat_block_widgets.h"
#include "screens/ai_chat/content/chat_wrap_layout.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString blocksCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// A server title in the interface's language, as a label.
QString blocksTitle(const std::optional<QString>& title, const QString& fallback) {
    // The fallback is chosen after both trimming and shownLabel, so a missing title, a blank one
    // such as "   " and one that shownLabel reduces to nothing all end in the fallback. The two
    // results are translated differently: the fallback is fixed interface text and goes through
    // blocksCopy, while a server title goes through the dynamic Arabic copy, and only when the
    // interface is Arabic.
    const QString trimmed = chat_block_rules::shownLabel(title.value_or(QString()).trimmed());
    if (trimmed.isEmpty()) {
        return blocksCopy(fallback);
    }
    return DesignContext::instance().isArabic() ? ui_copy::zeltoArabicDynamicCopy(trimmed) : trimmed;
}

// The title may be built with another parent: adding it to the layout moves it under the row,
// which then owns it together with the glyph. The icon keeps its 16 by 16 size and the title takes
// the rest of the width. The icon's colour is read once, when the row is built.
QWidget* blocksIconLine(const QString& icon, QWidget* title, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* glyph = new QLabel(row);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setPixmap(app_icons::icon(icon, page_text::color(page_text::Role::accent), 16).pixmap(16, 16));
    layout->addWidget(glyph, 0, Qt::AlignVCenter);
    layout->addWidget(title, 1);
    return row;
}

// A one-line link, underlined: a painted text that is a link to assistive technology.
class BlocksSourceLine final : public TapControl {
public:
    // One flag decides look and behaviour together: with `link` false the line has no underline,
    // takes no taps, keeps the normal cursor and is announced as static text. The font is set on
    // the widget itself because sizeHint and paintContent both read it back through font(), so
    // measuring and drawing agree.
    BlocksSourceLine(const QString& text, bool link, QWidget* parent)
        : TapControl(parent, 1.0), m_text(text), m_link(link) {
        QFont font = design::font(page_text::style(page_text::Role::body).withSize(12));
        font.setUnderline(link);
        setFont(font);
        setAccessibleName(text);
        setInteractive(link);
        accessibility::setRole(this, link ? QAccessible::Link : QAccessible::StaticText);
        if (link) {
            setCursor(Qt::PointingHandCursor);
        }
    }
    [[nodiscard]] QSize sizeHint() const override {
        // The hint adds 4 to the text's natural width and 6 to the font's height: a text 120 wide
        // in a font 15 high asks for 124 by 21.
        return {m_lines.naturalWidth(m_text, font()) + 4, QFontMetrics(font()).height() + 6};
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setOpacity(m_link ? 0.88 : 0.66);
        painter.setFont(font());
        painter.setPen(page_text::color(page_text::Role::body));
        const Qt::Alignment edge = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        // The edge is already worked out from the layout direction, so AlignAbsolute is needed to
        // stop Qt from mirroring it a second time in right-to-left layouts. The text is cut to one
        // line at the current width, and value(0) gives an empty string if the layout yields no
        // line.
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignAbsolute | edge,
                         m_lines.at(m_text, font(), width(), 1, layoutDirection()).value(0));
    }

private:
    QString m_text;
    bool m_link;
    // Mutable because sizeHint is const yet fills this cache with the natural width; painting uses
    // the same object for the cut line.
    mutable ChatPaintedLines m_lines;
};

}  // namespace

// Wraps a plain list of blocks into a ChatMessageContent and hands over to the constructor below,
// so both ways of building the view share one path.
ChatBlocksView::ChatBlocksView(const QList<ChatBlock>& blocks, bool enabled, const AssistantViewContext& context,
                               QWidget* parent)
    : ChatBlocksView(ChatMessageContent::of(blocks), enabled, context, parent) {}

ChatBlocksView::ChatBlocksView(std::shared_ptr<const ChatMessageContent> content, bool enabled,
                               const AssistantViewContext& context, QWidget* parent)
    : QWidget(parent), m_content(std::move(content)), m_enabled(enabled), m_context(context),
      m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    // Blocks are added in message order. A block with nothing to show gives a null view and is
    // skipped, so it leaves no empty row and no extra spacing of 10.
    for (qsizetype index = 0; index < m_content->blocks.size(); ++index) {
        if (QWidget* view = blockView(index)) {
            m_layout->addWidget(view);
        }
    }
    if (m_content->cut) {
        // What the chat does not lay out is read in the answer's reader.
        auto* whole = new KivoTextButton(blocksCopy(QStringLiteral("Read the whole answer")), this);
        whole->setObjectName(QStringLiteral("chat-whole-answer"));
        // The handler holds the content weakly, so the connection itself does not keep the message
        // alive; the view's own m_content does that. The name hides the constructor's parameter,
        // which has been moved from by now, so the pointer has to be taken from m_content.
        std::weak_ptr<const ChatMessageContent> content = m_content;
        connect(whole, &TapControl::tapped, this, [this, content] {
            if (const auto held = content.lock()) {
                (void)chat_answer_reader::open(this, held->wholeText());
            }
        });
        m_layout->addWidget(whole, 0, Qt::AlignLeading);
    }
}

// The height is asked for at the context's width, not at the widget's current one, so the hint
// does not change when the view is resized.
QSize ChatBlocksView::sizeHint() const {
    // Not the layout's own hint: that is the height at the natural width of its widest row (a row of
    // long chips is thousands of pixels wide), which lays every text out again at that width.
    return {m_context.width, heightForWidth(m_context.width)};
}

// Counts the items of the layout: blocks without a view add none, while the reader button of a cut
// answer adds one.
int ChatBlocksView::shownBlocks() const {
    return m_layout->count();
}

void ChatBlocksView::setActionsEnabled(bool enabled) {
    // Buttons are touched only on a real change, so repeated calls with the same value cost
    // nothing.
    if (enabled != m_enabled) {
        m_enabled = enabled;
        refreshButtons();
    }
}

// An approving button needs both the view to be enabled and the content to be approvable; other
// buttons follow the view alone. With m_enabled true and approvable false, an approve button is
// off while its neighbours stay on.
void ChatBlocksView::refreshButtons() {
    for (const auto& [button, approves] : m_buttons) {
        button->setButtonEnabled(m_enabled && (!approves || m_content->approvable));
    }
}

QWidget* ChatBlocksView::textView(qsizetype index) {
    // texts runs parallel to blocks, one entry per index, and value() gives a null pointer for an
    // index it does not have. Null means there is no text to show. The text of the block is
    // dereferenced below without a test, so non-null parts must only be stored for a block that
    // has text.
    const auto& parts = m_content->texts.value(index);
    if (!parts) {
        return nullptr;
    }
    return new AssistantContentView(parts, m_content->blocks.at(index).text->trimmed(), m_context, this);
}

// Picks the view by the block's type string and returns null when the block lacks what its type
// needs, such as a map without data or an image with a blank address. A type not named here falls
// through to the text view, so an unknown kind of block still shows its text if it has any.
QWidget* ChatBlocksView::blockView(qsizetype index) {
    const ChatBlock& block = m_content->blocks.at(index);
    const QString& type = block.type;
    if (type == QLatin1String("divider")) {
        QColor colour = design::palette().textPrimary;
        colour.setAlphaF(0.12F);
        QWidget* line = assistant_view::divider(this, colour);
        line->setObjectName(QStringLiteral("chat-divider"));
        return line;
    }
    if (type == QLatin1String("chips")) {
        return chips(block);
    }
    if (type == QLatin1String("actions")) {
        return actions(block);
    }
    if (type == QLatin1String("project_list")) {
        return projects(block);
    }
    if (type == QLatin1String("map")) {
        if (!block.map) {
            return nullptr;
        }
        // The callback is handed to the map and carries a QPointer instead of a bare `this`, so a
        // press that arrives after the view is gone does nothing.
        QPointer<ChatBlocksView> self(this);
        return chat_map_block::create(*block.map,
                                      [self](const QString& key) {
                                          if (self) {
                                              Q_EMIT self->projectOpened(key);
                                          }
                                      },
                                      this);
    }
    if (type == QLatin1String("analytics")) {
        auto* view = new ChatAnalyticsBlock(block, blocksTitle(block.title, QStringLiteral("Analytics")),
                                            m_content->texts.value(index), m_context, this);
        view->setObjectName(QStringLiteral("chat-analytics"));
        return view;
    }
    if (type == QLatin1String("image")) {
        const QString url = block.url.value_or(QString()).trimmed();
        if (url.isEmpty()) {
            return nullptr;
        }
        auto* view = new ChatImageBlock(url, block.text.value_or(QString()), m_content->texts.value(index),
                                        m_context, this);
        view->setObjectName(QStringLiteral("chat-image"));
        return view;
    }
    if (type == QLatin1String("sources")) {
        return sources(block);
    }
    if (type == QLatin1String("comparison_table")) {
        return comparison(block);
    }
    if (type == QLatin1String("flip_analysis")) {
        return block.flip ? flip(*block.flip) : nullptr;
    }
    return textView(index);
}

// Hidden chips are filtered out before any widget is made, so a block whose chips are all hidden
// gives null and not an empty row.
QWidget* ChatBlocksView::chips(const ChatBlock& block) {
    QList<ChatChip> shown;
    for (const ChatChip& chip : block.items) {
        if (chat_block_rules::chipShown(chip)) {
            shown.append(chip);
        }
    }
    if (shown.isEmpty()) {
        return nullptr;
    }
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("chat-chips"));
    auto* layout = new ChatWrapLayout(row, 8);
    for (const ChatChip& chip : shown) {
        auto* pill = new ChatChipPill(chat_block_rules::chipLabel(chip), row);
        // The pill shows chipLabel but a tap sends chipValue, and the two may differ. The value is
        // captured by copy because the list of shown chips ends with this function.
        const QString value = chat_block_rules::chipValue(chip);
        connect(pill, &TapControl::tapped, this, [this, value] { Q_EMIT chipTapped(value); });
        layout->addWidget(pill);
    }
    return row;
}

QWidget* ChatBlocksView::actions(const ChatBlock& block) {
    if (block.actions.isEmpty()) {
        return nullptr;
    }
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("chat-actions"));
    auto* layout = new ChatWrapLayout(row, 8);
    for (const ActionButton& action : block.actions) {
        const QString label = chat_block_rules::actionLabel(action, m_context.arabic);
        const bool approves = action.action == QLatin1String("approve_agent_action");
        ZeltoLiquidButton* button = approves ? page_buttons::primary(label, label, row, 44)
                                             : page_buttons::secondary(label, label, row, 44);
        if (!approves) {
            // An outlined pill: the on-surface colour at 22 % round it, its label at 12.5.
            button->setGlass(false);
            button->setOutlineLook(true);
            button->setLabelSize(12.5);
        }
        button->setSyncAction([this, action] { Q_EMIT actionTriggered(action); });
        // Each button is registered with its approving flag so that later calls of
        // setActionsEnabled can reach it.
        m_buttons.append({button, approves});
        layout->addWidget(button);
    }
    // Gives the new buttons their first enabled state; without it they would ignore m_enabled and
    // approvable until the next change. It must come after the loop has registered them.
    refreshButtons();
    return row;
}

QWidget* ChatBlocksView::projects(const ChatBlock& block) {
    if (block.projects.isEmpty()) {
        return nullptr;
    }
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("chat-projects"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* titleRow = new QWidget(column);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(6);
    ClampedText* title = page_text::clamped(blocksTitle(block.title, QStringLiteral("Live matches")),
                                            page_text::Role::strong, 1, titleRow);
    titleLayout->addWidget(title, 1);
    titleLayout->addWidget(page_text::label(QString::number(block.projects.size()), page_text::Role::caption, titleRow));
    layout->addWidget(blocksIconLine(QStringLiteral("search"), titleRow, column));
    auto* scroll = new QScrollArea(column);
    scroll->setFrameShape(QFrame::NoFrame);
    // Cards are 160 high, so 172 leaves 12 to spare in the strip's fixed height.
    scroll->setFixedHeight(172);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip keeps its own full width and scrolls sideways; a resizable widget would be fitted
    // to the viewport instead. Three cards of 250 with two gaps of 10 make a strip 770 wide.
    scroll->setWidgetResizable(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    auto* cards = new QHBoxLayout(strip);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(10);
    for (const ProjectCardData& project : block.projects) {
        auto* card = new ChatProjectCard(project, m_context.arabic, strip);
        const QString key = project.id;
        connect(card, &TapControl::tapped, this, [this, key] { Q_EMIT projectOpened(key); });
        cards->addWidget(card);
    }
    // Sizes the strip from its layout, so it has to run after the last card is added.
    strip->adjustSize();
    scroll->setWidget(strip);
    // QScrollArea::setWidget turns the widget's background filling on, so it is switched off again
    // here; the earlier call alone would not keep the strip transparent.
    strip->setAutoFillBackground(false);
    layout->addWidget(scroll);
    return column;
}

QWidget* ChatBlocksView::sources(const ChatBlock& block) {
    if (block.items.isEmpty()) {
        return nullptr;
    }
    auto* box = new ChatTintBox(design::palette().textPrimary, 0.05, 0.08, 14, this);
    box->setObjectName(QStringLiteral("chat-sources"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    QLabel* header = page_text::label(blocksCopy(QStringLiteral("Sources")),
                                      page_text::style(page_text::Role::body).withSize(11.5).withWeight(700)
                                          .withColor(page_text::color(page_text::Role::body)),
                                      box);
    layout->addWidget(blocksIconLine(QStringLiteral("open_book"), header, box));
    for (const ChatChip& item : block.items) {
        // An item with a blank text shows its value instead. The link is always taken from the
        // value, whichever of the two is shown.
        const QString shown = item.text.trimmed().isEmpty() ? item.value : item.text;
        const QString text =
            QStringLiteral("• ") + assistantReadableText(chat_block_rules::shownLabel(shown));
        const std::optional<QUrl> link = chat_block_rules::safeSourceLink(item.value);
        auto* line = new BlocksSourceLine(text, link.has_value(), box);
        // Without an accepted link the line stays as plain text and nothing is connected, so it
        // can emit no action.
        if (link) {
            const ActionButton action = chat_block_rules::sourceAction(item, *link);
            connect(line, &TapControl::tapped, this, [this, action] { Q_EMIT actionTriggered(action); });
        }
        layout->addWidget(line);
    }
    return box;
}

QWidget* ChatBlocksView::comparison(const ChatBlock& block) {
    if (block.comparison.isEmpty()) {
        return nullptr;
    }
    AssistantTable table;
    table.headers = {QStringLiteral("Detail"), QStringLiteral("Option 1"), QStringLiteral("Option 2")};
    for (const ProjectComparisonData& row : block.comparison) {
        // The cells must keep the order of the headers: label, first option, second option.
        table.rows.append({chat_block_rules::shownLabel(row.label), chat_block_rules::shownLabel(row.valueA),
                           chat_block_rules::shownLabel(row.valueB)});
    }
    QWidget* view = assistant_data::view(AssistantValue(std::move(table)), 0, m_context, this);
    view->setObjectName(QStringLiteral("chat-comparison"));
    return view;
}

QWidget* ChatBlocksView::flip(const FlipAnalysisData& data) {
    auto* box = new ChatTintBox(design::palette().primary, 0.08, 0.25, 14, this);
    box->setObjectName(QStringLiteral("chat-flip"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    layout->addWidget(page_text::label(blocksCopy(QStringLiteral("Flip analysis")),
                                       page_text::style(page_text::Role::body).withSize(13).withWeight(700)
                                           .withColor(page_text::color(page_text::Role::body)),
                                       box));
    // 28 is the sum of the box's left and right margins of 14, so the rows are laid out for the
    // room that is left. Change the two together.
    const AssistantViewContext inner = m_context.narrowed(28);
    // Each row is a JSON object with a single member, the label as key and the amount as text,
    // drawn by the shared data view. The two byte arrays must stay alive until the assignment,
    // since the string views only point into them; the JSON object then keeps its own copy.
    const auto field = [&](const QString& label, const QString& value) {
        boost::json::object single;
        const QByteArray key = label.toUtf8();
        const QByteArray shown = value.toUtf8();
        single[std::string_view(key.constData(), static_cast<std::size_t>(key.size()))] =
            std::string_view(shown.constData(), static_cast<std::size_t>(shown.size()));
        layout->addWidget(assistant_data::view(AssistantValue(boost::json::value(std::move(single))), 0, inner, box));
    };
    const auto amount = [](double value) -> QString { return chat_block_rules::compactAmount(value) + QStringLiteral(" AED"); };
    field(blocksCopy(QStringLiteral("Purchase")), amount(data.purchasePrice));
    field(blocksCopy(QStringLiteral("Renovation")), amount(data.renovationCost));
    field(blocksCopy(QStringLiteral("Fees")), amount(data.fees));
    field(blocksCopy(QStringLiteral("Sale")), amount(data.sellingPrice));
    layout->addWidget(assistant_view::divider(box));
    // Profit and ROI are shown as the data gives them and are not worked out from the amounts
    // above, so the rows need not add up.
    field(blocksCopy(QStringLiteral("Profit")), amount(data.profit));
    // The ratio is taken as a percentage already: 12.34 is shown as "12.3%", with no
    // multiplication by 100.
    field(QStringLiteral("ROI"), QString::number(data.roi, 'f', 1) + QLatin1Char('%'));
    return box;
}
