// The project page's Investment tab.
#include "screens/maps_v3/project/maps_v3_investment_tab.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Looks the wording up at the moment of the call: parts rebuilt by a redraw ask again, while the
// headings made in the constructor keep what they got then.
QString tabText(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// The accessible description marks the label as a heading for assistive tools, which could not
// tell it from body text by its look.
QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* label = page_text::label(text, page_text::Role::heading, parent, true);
    label->setAccessibleDescription(QStringLiteral("heading"));
    return label;
}

// A one-pixel rule across the column in the theme's divider colour, read when it paints.
class DividerLine final : public QWidget {
public:
    explicit DividerLine(QWidget* parent) : QWidget(parent) {
        // Nine pixels high with the rule at 9 / 2 = 4, so four clear pixels stay above and below
        // it.
        setFixedHeight(9);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Clicks on the rule go to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() / 2, width(), 1), design::palette().divider);
    }
};

// A new part in place of the old one (the old one goes later: its buttons may be mid-tap), at `index`
// of the column once the old one is out of it (-1: before the column's closing stretch).
QWidget* replacePart(QWidget*& part, QVBoxLayout* column, int index, QWidget* parent) {
    // The old part leaves the layout before the new one goes in, so `index` and column->count()
    // are taken without it. With two headings, a label and the stretch in the column, index 2 puts
    // the evidence before the second heading; the count is then 5, and -1 puts the brief at 4,
    // just before the stretch.
    if (part != nullptr) {
        column->removeWidget(part);
        // deleteLater waits for the event loop, and until then the old part is still a child of
        // the same widget: unhidden, it would go on painting at its old place.
        part->hide();
        part->deleteLater();
    }
    // `part` is a reference to the caller's member, so the member now points at the new widget and
    // never at the one awaiting deletion.
    part = new QWidget(parent);
    column->insertWidget(index >= 0 ? index : column->count() - 1, part);
    return part;
}

}  // namespace

// Builds only the fixed frame: scroll area, headings and disclaimer. The two changing parts come
// with the first redraw, and no load starts here.
MapsV3InvestmentTab::MapsV3InvestmentTab(const QString& projectId, MapsV3Api* api, QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<MapsV3InvestmentTabState>(projectId, api)) {
    setObjectName(QStringLiteral("maps-v3-investment-tab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("investment-") + projectId);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the viewport's width, so with the horizontal bar off the content only scrolls
    // up and down.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Neither the viewport nor the body fills its background, so whatever lies behind the tab
    // shows through.
    m_scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget takes ownership.
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    m_scroll->setWidget(body);
    outer->addWidget(m_scroll);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(20, 20, 20, 20);
    m_column->setSpacing(12);
    // The order here is relied on by the drawing: heading 0, disclaimer 1, then the analysis
    // heading. drawEvidence inserts at index 2, so an item added above that point must move that
    // index too.
    m_column->addWidget(heading(tabText("Investment evidence"), body));
    m_column->addWidget(page_text::label(
        tabText("Prices and comparisons are published evidence, not investment advice or guaranteed returns."),
        page_text::Role::secondary, body, true));
    m_column->addWidget(heading(tabText("Investment analysis"), body));
    m_column->addStretch(1);
    connect(m_state.get(), &MapsV3InvestmentTabState::changed, this, &MapsV3InvestmentTab::redraw);
}

void MapsV3InvestmentTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_started) {
        // Set before start(), so a show event arriving during it does not start the loads twice.
        m_started = true;
        m_state->start();
        // Draws the parts for the first time, whether or not start() announced a change.
        redraw();
    }
}

// The state is disposed and then destroyed with the members, before QWidget's destructor deletes
// the child widgets. Callbacks held by those children therefore reach the state through a
// QPointer.
MapsV3InvestmentTab::~MapsV3InvestmentTab() {
    m_state->dispose();
}

// Once started, the same state object takes the new inputs, so its connection stays good. Before
// the first show it is simply replaced by one not yet started; the old connection dies with the
// old object and has to be made again.
void MapsV3InvestmentTab::setInputs(const QString& projectId, MapsV3Api* api) {
    m_scroll->setObjectName(QStringLiteral("investment-") + projectId);
    if (m_started) {
        m_state->setInputs(projectId, api);
    } else {
        m_state = std::make_unique<MapsV3InvestmentTabState>(projectId, api);
        connect(m_state.get(), &MapsV3InvestmentTabState::changed, this, &MapsV3InvestmentTab::redraw);
    }
}

// Rebuilds both parts on every change, even when only one of them differs. What must outlive a
// redraw has to sit in the state or in m_open, not in the widgets.
void MapsV3InvestmentTab::redraw() {
    drawEvidence();
    drawBrief();
}

// `into` must already be installed on a widget, as its parentWidget() becomes the parent of the
// row.
void MapsV3InvestmentTab::loadingRow(QVBoxLayout* into, const QString& text) {
    auto* loading = new LoadingState(LoadingState::Style::line, text, 3, into->parentWidget());
    loading->setAccessibleName(text);
    into->addWidget(loading);
}

void MapsV3InvestmentTab::notice(QVBoxLayout* into, const QString& part, const QString& text,
                                 std::function<void()> retry) {
    SectionCard* card = SectionCard::panel(into->parentWidget(), 8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // A text button with the refresh icon at the notice's start.
    auto* button = new KivoTextButton(tabText("Retry"), card);
    button->setIcon(QStringLiteral("refresh"));
    // Evidence and brief notices share this object name; only the accessible name tells them
    // apart.
    button->setObjectName(QStringLiteral("investment-retry"));
    // The part is replaced by the retry's redraw: run it after the tap.
    connect(button, &TapControl::tapped, this, [retry = std::move(retry)] { QTimer::singleShot(0, retry); });
    // Says which part it loads again (both parts may show one).
    button->setAccessibleName(tabText("Retry") + QStringLiteral(": ") + part);
    row->addWidget(button, 0, Qt::AlignTop);
    row->addWidget(page_text::label(text, page_text::Role::body, card, true), 1);
    card->body()->addLayout(row);
    into->addWidget(card);
}

// A running load comes first, hiding any earlier answer or error; then a failure; only then the
// content.
void MapsV3InvestmentTab::drawEvidence() {
    QWidget* part = replacePart(m_evidencePart, m_column, 2, m_scroll->widget());
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const MapsV3InvestmentLoad& evidence = m_state->evidence();
    if (evidence.running) {
        loadingRow(column, tabText("Loading investment evidence"));
        return;
    }
    // A load that ended with neither an error nor an answer also gets the notice, so the
    // dereference below always has an answer.
    if (evidence.error || !evidence.answer) {
        // The retry runs later from the event loop, when the state may already be gone; the
        // QPointer is then null and the tap does nothing.
        const QPointer<MapsV3InvestmentTabState> state(m_state.get());
        notice(column, tabText("Investment evidence"), maps_v3_investment::failureText(evidence.error), [state] {
            if (state) {
                state->retryEvidence();
            }
        });
        return;
    }
    const boost::json::object& answer = *evidence.answer;
    const QString projectId = m_state->projectId();
    render(maps_v3_investment::facts(answer, projectId), column);
    const std::vector<boost::json::object> groups = maps_v3_investment::groups(answer);
    if (!groups.empty()) {
        QList<GlassDropdownField::Item> items;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // Each item's value is its position in `groups`, which is what comes back in the
            // change handler and goes to selectGroup.
            items.append({maps_v3_investment::groupName(groups[i]), static_cast<int>(i)});
        }
        // Used below as an index into `groups` without a bounds check, so the state must keep it
        // in range: 0 to 2 for three groups.
        const int chosen = m_state->selectedGroup();
        auto* field = new GlassDropdownField(QStringLiteral("Unit comparison"), items, QVariant(chosen), 1.0, part);
        // Project "p1" with three groups gives "investment-group-p1-3".
        field->setObjectName(QStringLiteral("investment-group-") + projectId + QLatin1Char('-') +
                             QString::number(groups.size()));
        // Each group name on at most two lines.
        field->comboBox()->setTextLines(2);
        const QPointer<MapsV3InvestmentTabState> state(m_state.get());
        field->setOnChanged([state](const QVariant& value) {
            // The drop-down goes with the redraw: choose after its signal.
            QTimer::singleShot(0, [state, index = value.toInt()] {
                if (state) {
                    state->selectGroup(index);
                }
            });
        });
        column->addWidget(field);
        render(maps_v3_investment::comparison(groups[static_cast<std::size_t>(chosen)]), column);
    }
    // The rules are drawn even when there are no groups to compare.
    render(maps_v3_investment::rules(answer, projectId), column);
}

// Shows exactly one of the state's five brief views; the failed, pending and refreshing ones share
// the notice and its retry and differ only in wording.
void MapsV3InvestmentTab::drawBrief() {
    QWidget* part = replacePart(m_briefPart, m_column, -1, m_scroll->widget());
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const QPointer<MapsV3InvestmentTabState> state(m_state.get());
    const auto retry = [state] {
        if (state) {
            state->retryBrief();
        }
    };
    const QString partName = tabText("Investment analysis");
    switch (m_state->briefView()) {
    case MapsV3InvestmentTabState::BriefView::loading:
        loadingRow(column, tabText("Loading investment analysis"));
        break;
    case MapsV3InvestmentTabState::BriefView::failed:
        notice(column, partName, maps_v3_investment::failureText(m_state->brief().error), retry);
        break;
    case MapsV3InvestmentTabState::BriefView::pending:
        notice(column, partName, tabText("The AI brief is pending. Investment evidence is available separately."), retry);
        break;
    case MapsV3InvestmentTabState::BriefView::refreshing:
        notice(column, partName, tabText("The AI brief is refreshing to match current evidence."), retry);
        break;
    case MapsV3InvestmentTabState::BriefView::analysis:
        // Dereferences the answer unchecked: the state must report this view only while it holds
        // one.
        render(maps_v3_investment::analysis(*m_state->brief().answer), column);
        break;
    }
}

// Turns the flat item list into nested layouts. The top of the stack is where the next item goes:
// a start pushes its body, an end pops it. For cardStart, title, collapsibleStart, line,
// collapsibleEnd, line, cardEnd, the title and second line land in the card and the first line in
// the collapsible, the depth going 1, 2, 3, 2, 1.
void MapsV3InvestmentTab::render(const MapsV3InvestmentItems& items, QVBoxLayout* into) {
    using Kind = MapsV3InvestmentItem::Kind;
    std::vector<QVBoxLayout*> stack{into};
    for (const MapsV3InvestmentItem& item : items) {
        QVBoxLayout* current = stack.back();
        QWidget* parent = current->parentWidget();
        switch (item.kind) {
        case Kind::heading:
            current->addWidget(heading(item.text, parent));
            break;
        case Kind::title:
            current->addWidget(page_text::label(item.text, page_text::Role::title, parent, true));
            break;
        case Kind::smallTitle:
            current->addWidget(page_text::label(item.text, page_text::Role::strong, parent, true));
            break;
        case Kind::line:
        case Kind::paragraph:
            current->addWidget(page_text::label(item.text, page_text::Role::body, parent, true));
            break;
        case Kind::text:
            current->addWidget(page_text::label(item.text, page_text::Role::secondary, parent, true));
            break;
        case Kind::divider:
            current->addWidget(new DividerLine(parent));
            break;
        case Kind::cardStart: {
            SectionCard* card = SectionCard::panel(parent, 6);
            current->addWidget(card);
            stack.push_back(card->body());
            break;
        }
        case Kind::collapsibleStart: {
            // An expanding entry: its title over its subtitle (when it has one) and a chevron at the
            // end that points down while closed and up while open; a tap opens or closes the body.
            auto* holder = new QWidget(parent);
            auto* column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(6);
            // An entry never tapped has no key in m_open and starts closed.
            const bool open = m_open.value(item.key, false);
            auto* body = new QWidget(holder);
            // A button row (focusable, pressed by keyboard); what a press does is connected below.
            auto* toggle = new ListRow(item.text, item.subtitle, {}, [] {}, holder);
            toggle->setObjectName(item.key);
            auto* closedGlyph = GlyphView::inRole(QStringLiteral("keyboard_arrow_down"), page_text::Role::secondary, 22, toggle);
            auto* openGlyph = GlyphView::inRole(QStringLiteral("keyboard_arrow_up"), page_text::Role::secondary, 22, toggle);
            toggle->addTrailing(closedGlyph);
            toggle->addTrailing(openGlyph);
            // Used for the first state and for each tap, so body, chevrons and spoken state cannot
            // drift apart. It captures by value because it outlives this call inside the
            // connection.
            const auto show = [body, toggle, closedGlyph, openGlyph](bool now) {
                body->setVisible(now);
                closedGlyph->setVisible(!now);
                openGlyph->setVisible(now);
                toggle->setAccessibleDescription(tabText(now ? "Expanded" : "Collapsed"));
            };
            show(open);
            column->addWidget(toggle);
            auto* bodyColumn = new QVBoxLayout(body);
            bodyColumn->setContentsMargins(12, 0, 0, 6);
            bodyColumn->setSpacing(6);
            column->addWidget(body);
            connect(toggle, &TapControl::tapped, this, [this, key = item.key, body, show] {
                // Read from the widget itself: a tapped row is on screen, so isVisible() reflects
                // the body's own state and not a hidden ancestor.
                const bool now = !body->isVisible();
                // Remembered by key, so the next redraw restores it; entries with equal keys would
                // share one state.
                m_open.insert(key, now);
                show(now);
            });
            current->addWidget(holder);
            stack.push_back(bodyColumn);
            break;
        }
        case Kind::cardEnd:
        case Kind::collapsibleEnd:
            // The bottom entry is the caller's layout and is never popped: a surplus end is
            // ignored and stack.back() stays valid. Either end kind closes the innermost open
            // body, so starts and ends must come properly nested.
            if (stack.size() > 1) {
                stack.pop_back();
            }
            break;
        }
    }
}
