// The insight page's view.
#include "screens/insights/property_insight_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/agent/agent_launcher.h"
#include "kivo/indicators/loaders.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <boost/json/value.hpp>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedLayout>

using property_insight_models::insightCopy;
using property_insight_models::insightMap;
using insight_page::at;
using insight_page::textAt;
using insight_page::uiLocale;

namespace {

// One opener for the whole process, empty until setAgentOpener fills it. The function hands out a
// reference, so the setter assigns to the same object that openAgent tests and calls.
PropertyInsightPage::AgentOpener& agentOpener() {
    static PropertyInsightPage::AgentOpener opener;
    return opener;
}

QLabel* text(const QString& value, page_text::Role role, QWidget* parent) {
    return page_text::label(value, role, parent, true);
}

// A text in one of the theme's type styles (`pick`), in the colour of `colourRole`; it takes its style
// again when the theme or the text scale changes.
using StylePick = const TextStyle& (*)(const KivoTextTheme&);
// `page_text` makes the label and gives it its colour; the font is then replaced by the picked
// style. A weight of 0 keeps the style's own weight, a positive one overrides it, as the headings
// do with 700.
QLabel* styled(const QString& value, StylePick pick, page_text::Role colourRole, QWidget* parent, int weight = 0) {
    QLabel* label = page_text::label(value, colourRole, parent, true);
    // Holds the pick function and not a finished style, so every run reads the theme as it is at
    // that moment.
    const auto apply = [label, pick, weight] {
        const TextStyle& style = pick(design::theme().text);
        label->setFont(design::font(weight > 0 ? style.withWeight(weight) : style));
    };
    // The signal below reports later changes, so the first font has to be set by hand.
    apply();
    // The label is the context object, so the connection ends with it and the captured pointer
    // can't outlive it. Queued, the call runs from the event loop after the signal's direct
    // listeners, so the font set here comes after anything they did to the label.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, apply, Qt::QueuedConnection);
    return label;
}

// Plain functions, so that they convert to StylePick. Each returns a reference into the theme it
// was given, which styled() uses up within a single call and doesn't keep.
const TextStyle& titleLarge(const KivoTextTheme& text) { return text.titleLarge; }
const TextStyle& titleMedium(const KivoTextTheme& text) { return text.titleMedium; }
const TextStyle& headlineSmall(const KivoTextTheme& text) { return text.headlineSmall; }
const TextStyle& bodyMedium(const KivoTextTheme& text) { return text.bodyMedium; }

// One panel of the page: an overview surface of the standard level, radius 22, 16 inside, its children
// stretched to its width; the spaces between them are the page's own.
SectionCard* panel(QWidget* parent) {
    auto* card = SectionCard::panel(parent, 0, 22);
    card->setPadding(QMargins(16, 16, 16, 16));
    return card;
}

// A panel under its heading in the large title style, `gap` below it.
SectionCard* panel(const QString& heading, int gap, QWidget* parent) {
    // The returned card already holds its heading and the gap, so its body isn't empty. First
    // content goes in with addWidget; addSpaced would put its own gap on top of this one.
    SectionCard* card = panel(parent);
    card->addWidget(styled(heading, titleLarge, page_text::Role::body, card, 700));
    card->body()->addSpacing(gap);
    return card;
}

// The gap goes above the child and is left out while the body is empty, so a card's first child
// sits right at the padding. Spacers count as items too, not just widgets.
void addSpaced(SectionCard* card, QWidget* child, int gap) {
    if (card->body()->count() > 0) {
        card->body()->addSpacing(gap);
    }
    card->addWidget(child);
}

// One key figure: a rounded box (radius 16, 16 inside) on the theme's highest surface-container colour
// at 45 % opacity, read as it paints.
class MetricTile final : public QWidget {
public:
    explicit MetricTile(QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(8);
    }
    // The cast holds because the constructor installs a QVBoxLayout; a tile given another kind of
    // layout would break it.
    void add(QWidget* child) { static_cast<QVBoxLayout*>(layout())->addWidget(child); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A copy of the scheme's colour, so setting the opacity leaves the theme itself alone.
        QColor fill = design::theme().scheme.surfaceContainerHighest;
        fill.setAlphaF(0.45F);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(shape, fill);
    }
};

// The data-details block's header: its title and subtitle with the fold chevron at the end; a tap,
// Enter or Space folds or unfolds the block.
class DetailsHeader final : public TapControl {
public:
    // The header knows nothing of the lines it folds: whoever builds the block connects `tapped`
    // and shows or hides them. It starts folded, with the chevron pointing down to match
    // m_expanded.
    DetailsHeader(const QString& title, const QString& subtitle, QWidget* parent) : TapControl(parent, 1.0) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(12);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(12);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(2);
        QLabel* heading = styled(title, titleLarge, page_text::Role::body, this, 700);
        titles->addWidget(heading);
        titles->addWidget(text(subtitle, page_text::Role::secondary, this));
        row->addLayout(titles, 1);
        m_chevron = KivoIconButton::decoration(QStringLiteral("keyboard_arrow_down"), 24, 24, this);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        setAccessibleName(title);
        setAccessibleDescription(subtitle);
    }
    // Changes just the flag and the chevron. The caller must set the visibility of the folded
    // widget along with it, or the two disagree.
    void setExpanded(bool expanded) {
        m_expanded = expanded;
        m_chevron->setIcon(expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
    }
    [[nodiscard]] bool expanded() const { return m_expanded; }

protected:
    // Empty because the labels and the chevron are child widgets that paint themselves.
    void paintContent(QPainter&) override {}

private:
    KivoIconButton* m_chevron;
    bool m_expanded = false;
};

// An opener that has been set takes the whole request and the launcher isn't reached; without one
// the same four values go to the launcher as options.
void openAgent(QWidget* from, const QString& id, const QString& revision, const QString& label, const QString& prompt) {
    if (agentOpener()) {
        agentOpener()(from, id, revision, label, prompt);
        return;
    }
    ZeltoAgentLauncher::OpenOptions options;
    options.insightId = id;
    options.insightRevision = revision;
    options.insightLabel = label;
    options.prompt = prompt;
    // The coroutine starts at the call and runs on after its task object is dropped, so nothing
    // waits for the result here. The page may close meanwhile, which is why the widget goes in as
    // a QPointer that turns null when it is destroyed.
    QCoro::Task<void> opening = ZeltoAgentLauncher::open(QPointer<QObject>(from), std::move(options));
    (void)opening;
}

}  // namespace

// Applies to every insight page in the process, including those already open, since openAgent
// looks the opener up at each call. Passing an empty function brings the launcher back.
void PropertyInsightPage::setAgentOpener(AgentOpener opener) {
    agentOpener() = std::move(opener);
}

PropertyInsightPage::PropertyInsightPage(QString insightId, QWidget* parent, InsightPageEnvironment environment)
    : QWidget(parent),
      m_state(std::make_unique<PropertyInsightPageState>(std::move(insightId), std::move(environment))) {
    setObjectName(QStringLiteral("property_insight_page"));
    setAccessibleName(insightCopy(u"Zelto property insight", u"رؤية زيلتو العقارية"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    // The column with its margin of 16 is at most 1060 wide.
    options.maxWidth = 1060 - 32;
    options.padding = QMargins(16, 16, 16, 16);
    options.spacing = 16;
    // The body: the content in its scrolling column, or one state (no access, loading, a failure)
    // centred in the whole body.
    auto* body = new QWidget;
    // Holds two pages, m_centre for a single state and m_frame for the content; rebuild() fills
    // one of them and makes it current.
    m_stack = new QStackedLayout(body);
    m_centre = new QWidget(body);
    m_frame = new PageFrame(options, body);
    m_stack->addWidget(m_centre);
    m_stack->addWidget(m_frame);
    // The app bar with its title and the back control over the canvas; back leaves the page (or the
    // workspace's own recovery when nothing is under it).
    QPointer<PropertyInsightPage> self(this);
    GlobalGlassScaffold::Options scaffold;
    scaffold.title = insightCopy(u"Zelto property insight", u"رؤية زيلتو العقارية");
    scaffold.body = body;
    scaffold.maxWidth = 1092;
    scaffold.showBack = true;
    // The callback is stored in the scaffold's options, so it goes through the QPointer and does
    // nothing once the page is gone.
    scaffold.onBack = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self, DesktopFallbackTarget::dismiss);
        }
    };
    layout->addWidget(new GlobalGlassScaffold(scaffold, this));
    // Connected before start(), so a change announced while starting is not missed, and after the
    // stack, centre and frame exist, because rebuild() uses all three.
    connect(m_state.get(), &PropertyInsightPageState::changed, this, &PropertyInsightPage::rebuild);
    m_state->start();
    // Draws the first state even if start() announced nothing. Should it have drawn already, the
    // second run merely clears and builds again.
    rebuild();
}

PropertyInsightPage::~PropertyInsightPage() {
    // m_state is a member and is destroyed after this body. Cutting the connection first keeps a
    // signal sent during its teardown from calling rebuild() on a page that is half gone.
    m_state->disconnect(this);
}

// Looked up by object name at each call because rebuild() replaces the button; the pointer
// shouldn't be kept across a rebuild. Null when the page has no such child.
ZeltoLiquidButton* PropertyInsightPage::askButton() const {
    return findChild<ZeltoLiquidButton*>(QStringLiteral("insight-ask-zelto"));
}

// Access, insight and hand-off are tested again at the tap and not taken from the button, whose
// enabled state dates from the last rebuild.
void PropertyInsightPage::askZelto() {
    if (!m_state->authorized() || !m_state->insight()) {
        return;
    }
    const PropertyInsight& insight = *m_state->insight();
    if (!insight_page::handOffEnabled(insight)) {
        return;
    }
    openAgent(this, insight.id(), insight.revision(), insight.contextLabel(),
              insightCopy(u"Help me assess this opportunity and its risks.", u"ساعدني في تقييم هذه الفرصة ومخاطرها."));
}

// Throws away all that is shown and draws the state afresh. The first match wins: no access, then
// loading, then an error, then the content. A reload that still carries an old error code
// therefore shows the spinner, and lost access hides everything else.
void PropertyInsightPage::rebuild() {
    QVBoxLayout* column = m_frame->column();
    // Everything the page showed goes.
    const auto clear = [](QLayout* from) {
        while (from->count() > 0) {
            // takeAt passes the item to the caller, so it is deleted here. Deleting an item
            // doesn't delete its widget, which is handled apart; a spacer has no widget and goes
            // with the item.
            QLayoutItem* item = from->takeAt(0);
            if (QWidget* widget = item->widget(); widget != nullptr) {
                widget->hide();
                // Deleted later and not at once, because a rebuild can be set off from a child's
                // own signal, such as a tap on Retry, while that child is still on the call stack.
                // Hiding it first takes it off the screen right away.
                widget->deleteLater();
            }
            delete item;
        }
    };
    clear(column);
    // A widget takes one layout at a time, so the old one must go before the new column is made
    // below. On the first run there is none, and deleting null does nothing. The widgets outlive
    // their layout and are cleared by the loop that follows.
    delete m_centre->layout();
    for (QWidget* child : m_centre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    // The old tiles are on their way out, so every reference to them is dropped here. With a null
    // grid placeTiles() returns at once, which covers a resize during the centred states. A column
    // count of 0 matches no real layout and forces the next placement.
    m_tiles = nullptr;
    m_tileGrid = nullptr;
    m_tileViews.clear();
    m_tileColumns = 0;
    const QLocale locale = uiLocale();
    auto* centred = new QVBoxLayout(m_centre);
    centred->setContentsMargins(16, 16, 16, 16);
    centred->setSpacing(0);
    // The upper of two equal stretches that centre the state vertically; showCentred adds the
    // lower one.
    centred->addStretch(1);
    // To be called after the state's widgets are in, since it closes the column with the lower
    // stretch.
    const auto showCentred = [this, centred] {
        centred->addStretch(1);
        m_stack->setCurrentWidget(m_centre);
    };
    // Tested before anything is read from the insight, so a page that has lost access shows no
    // property data.
    if (!m_state->authorized()) {
        QLabel* denied = page_text::named(text(insightCopy(u"Access is no longer available.", u"لم يعد الوصول متاحًا."),
                                               page_text::Role::body, m_centre),
                                          QStringLiteral("insight_access_gone"));
        denied->setAlignment(Qt::AlignCenter);
        centred->addWidget(denied);
        showCentred();
        return;
    }
    if (m_state->loading()) {
        auto* spinner = new ZeltoActivityIndicator(std::nullopt, m_centre);
        spinner->setObjectName(QStringLiteral("insight_loading"));
        spinner->setFixedSize(36, 36);
        centred->addWidget(spinner, 0, Qt::AlignCenter);
        showCentred();
        return;
    }
    if (const std::optional<int> code = m_state->errorCode()) {
        QLabel* message = page_text::named(text(insight_page::errorMessage(locale, *code), page_text::Role::body, m_centre),
                                           QStringLiteral("insight_error"));
        message->setAlignment(Qt::AlignCenter);
        centred->addWidget(message);
        centred->addSpacing(12);
        auto* retry = new KivoTextButton(insightCopy(locale, u"Retry", u"إعادة المحاولة"), m_centre);
        retry->setObjectName(QStringLiteral("insight_retry"));
        QPointer<PropertyInsightPage> self(this);
        // Starts a new load and drops the task, which runs on by itself. The page changes when the
        // state announces it, through the connection made in the constructor.
        connect(retry, &TapControl::tapped, this, [self] {
            if (self) {
                QCoro::Task<void> again = self->m_state->load();
                (void)again;
            }
        });
        centred->addWidget(retry, 0, Qt::AlignHCenter);
        showCentred();
        return;
    }
    // The frame becomes current before it is filled, as addContent() measures its viewport to
    // place the tiles. With no access problem, load or error but no insight either, the column
    // stays empty.
    m_stack->setCurrentWidget(m_frame);
    if (!m_state->insight()) {
        return;
    }
    addContent(*m_state->insight());
}

// Expects the emptied column that rebuild() leaves and appends the blocks from top to bottom. The
// texts are fixed at this point, so new data or another language shows after the next rebuild.
void PropertyInsightPage::addContent(const PropertyInsight& insight) {
    const QLocale locale = uiLocale();
    QVBoxLayout* column = m_frame->column();
    QWidget* body = m_frame->body();
    const boost::json::object& raw = insight.raw();

    // 1. Summary: the title, 8 below it the context line, 12 below the summary, 12 below the data's
    // footing and dates.
    SectionCard* summary = panel(body);
    summary->setObjectName(QStringLiteral("insight_summary"));
    summary->addWidget(page_text::named(styled(insight.title(locale), headlineSmall, page_text::Role::body, summary),
                                        QStringLiteral("insight_title")));
    addSpaced(summary, styled(insight.contextLabel(), titleMedium, page_text::Role::body, summary), 8);
    addSpaced(summary, text(insight.summary(locale), page_text::Role::body, summary), 12);
    // Any confidence other than exactly "supported" gets the cautious wording, including an empty
    // or unfamiliar one.
    addSpaced(summary,
              text(insight.confidence() == u"supported"
                       ? insightCopy(locale, u"Based on reported property data", u"استنادًا إلى البيانات العقارية الواردة")
                       : insightCopy(locale, u"Limited data — compare carefully", u"بيانات محدودة — قارن بعناية"),
                   page_text::Role::strong, summary),
              12);
    addSpaced(summary,
              text(insightCopy(locale, u"Insight created", u"تاريخ إنشاء الرؤية") + QStringLiteral(" · ") +
                       property_insight_models::insightDate(locale, at(raw, "observed_at")),
                   page_text::Role::body, summary),
              4);
    // Two different dates: the line above takes `observed_at` from the insight itself, this one
    // takes `updated_at` from the source of its subject.
    const boost::json::object source = insightMap(at(insight.subject(), "source"));
    addSpaced(summary,
              text(insightCopy(locale, u"Property data updated", u"تحديث بيانات العقار") + QStringLiteral(" · ") +
                       property_insight_models::insightDate(locale, at(source, "updated_at")),
                   page_text::Role::body, summary),
              4);
    const boost::json::object personalization = insightMap(at(raw, "personalization"));
    // Shown for a JSON true and nothing else; a missing key, the number 1 or the text "true" gives
    // no line. The kind has to be tested before get_bool, which doesn't check it.
    if (const auto* applied = personalization.if_contains("applied"); applied && applied->is_bool() && applied->get_bool()) {
        addSpaced(summary,
                  page_text::named(text(insightCopy(locale, u"Matches your saved property preferences.", u"مطابقة لتفضيلاتك العقارية المحفوظة."),
                                        page_text::Role::body, summary),
                                   QStringLiteral("insight_preference_match")),
                  4);
    }
    column->addWidget(summary);

    // 2. Key figures.
    SectionCard* figures = panel(insightCopy(locale, u"Key figures", u"الأرقام الرئيسية"), 12, body);
    figures->setObjectName(QStringLiteral("insight_figures"));
    const QList<boost::json::object> evidence = insight.evidence();
    // The tiles are made as children of this widget and collected in m_tileViews, but not yet put
    // in the grid; placeTiles() does that once their number and the width are known.
    m_tiles = new QWidget(figures);
    m_tileGrid = new QGridLayout(m_tiles);
    m_tileGrid->setContentsMargins(0, 0, 0, 0);
    m_tileGrid->setSpacing(12);
    for (const boost::json::object& metric : evidence) {
        auto* tile = new MetricTile(m_tiles);
        tile->setObjectName(QStringLiteral("insight_metric_tile"));
        tile->add(styled(property_insight_models::insightMetricName(locale, textAt(metric, "field")), bodyMedium,
                         page_text::Role::body, tile, 600));
        QLabel* value = styled(insight_page::readableValue(locale, metric), titleLarge, page_text::Role::body, tile);
        // Lets the reader select and copy the figure by mouse or keyboard.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        tile->add(value);
        tile->add(text(insight_page::metricExplanation(locale, metric), page_text::Role::secondary, tile));
        m_tileViews.append(tile);
    }
    figures->addWidget(m_tiles);
    if (evidence.isEmpty()) {
        figures->addWidget(text(insightCopy(locale, u"No figures available yet.", u"لا تتوفر أرقام بعد."), page_text::Role::body, figures));
    }
    column->addWidget(figures);
    // Needs the complete tile list. As rebuild() set the column count to 0, this call doesn't stop
    // at the unchanged-count test.
    placeTiles();

    // 3. What this means, and the hand-off.
    SectionCard* meaning = panel(insightCopy(locale, u"What this means", u"ماذا يعني ذلك"), 12, body);
    meaning->setObjectName(QStringLiteral("insight_meaning"));
    // The reason, caution and question texts are read just for an analysed insight; otherwise one
    // line stands in for them and the figures above remain.
    if (!insight.analyzed()) {
        meaning->addWidget(text(insightCopy(locale, u"Zelto’s analysis is unavailable right now. You can still review the property figures.",
                                            u"تحليل زيلتو غير متاح الآن. يمكنك مراجعة الأرقام العقارية."),
                                page_text::Role::body, meaning));
    } else {
        meaning->addWidget(text(insight.analysis(locale, "reason"), page_text::Role::body, meaning));
        addSpaced(meaning,
                  page_text::named(text(insightCopy(locale, u"Keep in mind", u"ضع في اعتبارك"), page_text::Role::strong, meaning),
                                   QStringLiteral("insight_keep_in_mind")),
                  12);
        addSpaced(meaning, text(insight.analysis(locale, "caution"), page_text::Role::body, meaning), 4);
        addSpaced(meaning, text(insight.analysis(locale, "question"), page_text::Role::body, meaning), 8);
    }
    ZeltoLiquidButton* ask = page_buttons::primary(insightCopy(locale, u"Ask Zelto about this property", u"اسأل زيلتو عن هذا العقار"),
                                                   QStringLiteral("insight-ask-zelto"), meaning);
    ask->setIcon(QStringLiteral("hub"));
    ask->setSyncAction([this] { askZelto(); });
    // The same test that askZelto() makes, so the button's look and its effect follow one rule.
    ask->setButtonEnabled(insight_page::handOffEnabled(insight));
    addSpaced(meaning, ask, 16);
    column->addWidget(meaning);

    // 4. Similar buildings.
    SectionCard* similar = panel(insightCopy(locale, u"Similar buildings to compare", u"مبانٍ مشابهة للمقارنة"), 10, body);
    similar->setObjectName(QStringLiteral("insight_similar"));
    const QList<boost::json::object> alternatives = insight.alternatives();
    if (alternatives.isEmpty()) {
        similar->addWidget(text(insightCopy(locale, u"No similar buildings with a lower price were found in the available data.",
                                            u"لم تظهر مبانٍ مشابهة بسعر أقل في البيانات المتاحة."),
                                page_text::Role::body, similar));
    }
    // The panel already has 10 under its heading, so addSpaced would leave 10 + 12 = 22 above the
    // first entry. The flag keeps the 12 for the space between entries.
    bool first = true;
    for (const boost::json::object& alternative : alternatives) {
        QStringList name;
        // Empty parts are skipped, so no stray separator appears: a name and an area give "name ·
        // area", an area alone stands by itself, and with neither the entry gets the stock name.
        for (const char* key : {"name", "area"}) {
            if (const QString part = textAt(alternative, key); !part.isEmpty()) {
                name << part;
            }
        }
        if (name.isEmpty()) {
            name << insightCopy(locale, u"Unnamed building", u"مبنى بلا اسم");
        }
        auto* entry = new QWidget(similar);
        auto* lines = new QVBoxLayout(entry);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        lines->addWidget(text(name.join(QStringLiteral(" · ")), page_text::Role::strong, entry));
        const boost::json::object metrics = insightMap(at(alternative, "metrics"));
        lines->addWidget(text(insight_page::readableValue(locale, insightMap(at(metrics, "price_sqft"))), page_text::Role::body, entry));
        lines->addWidget(text(insightCopy(locale, u"Reported building price. Confirm available units before deciding.",
                                          u"السعر الوارد للمبنى. تأكد من توفر الوحدات قبل اتخاذ القرار."),
                              page_text::Role::secondary, entry));
        if (!first) {
            similar->body()->addSpacing(12);
        }
        first = false;
        similar->addWidget(entry);
    }
    column->addWidget(similar);

    // 5. Recorded transactions.
    SectionCard* history = panel(insightCopy(locale, u"Recorded transactions", u"المعاملات المسجلة"), 10, body);
    history->setObjectName(QStringLiteral("insight_history"));
    history->addWidget(text(insightCopy(locale, u"Transactions matched to this building in the available data. Some records may be missing.",
                                        u"المعاملات المرتبطة بهذا المبنى في البيانات المتاحة. قد تكون بعض السجلات غير متوفرة."),
                            page_text::Role::body, history));
    const QList<boost::json::object> rows = insight.history();
    if (rows.isEmpty()) {
        addSpaced(history,
                  text(insightCopy(locale, u"No matching transaction records are available.", u"لا تتوفر سجلات معاملات مطابقة."),
                       page_text::Role::secondary, history),
                  8);
    }
    // Each record gets a row, in the order the insight lists them: the amount as the main text and
    // the date beside it. No limit is set on their number here.
    for (const boost::json::object& row : rows) {
        const boost::json::object metrics = insightMap(at(row, "metrics"));
        addSpaced(history,
                  new ListRow(insight_page::readableValue(locale, insightMap(at(metrics, "amount"))),
                              property_insight_models::insightDate(locale, at(row, "date")), QStringLiteral("history"), {}, history),
                  4);
    }
    column->addWidget(history);

    // 6. About this data: a folded block in a panel of its own.
    SectionCard* details = panel(body);
    details->setObjectName(QStringLiteral("insight-data-details"));
    auto* head = new DetailsHeader(insightCopy(locale, u"About this data", u"حول هذه البيانات"),
                                   insight_page::dataDetailsSubtitle(locale, insight), details);
    head->setObjectName(QStringLiteral("insight_data_details_toggle"));
    details->addWidget(head);
    auto* lines = new QWidget(details);
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 12, 0, 4);
    linesColumn->setSpacing(8);
    for (const QString& line : insight_page::dataDetailsLines(locale, insight)) {
        linesColumn->addWidget(text(line, page_text::Role::body, lines));
    }
    // The lines are built up front and hidden, so a tap just shows them and needs no rebuild. The
    // fold lives in these widgets alone, so each rebuild folds the block again.
    lines->setVisible(false);
    details->addWidget(lines);
    head->setExpanded(false);
    // The header sends and the lines are the context, so the connection ends when either is
    // destroyed and neither captured pointer is used after that. The chevron follows the
    // visibility just set: the first tap shows the lines, isVisible() turns true and the arrow
    // points up.
    connect(head, &TapControl::tapped, lines, [lines, head] {
        lines->setVisible(!lines->isVisible());
        head->setExpanded(lines->isVisible());
    });
    column->addWidget(details);

    // 7. The closing note.
    column->addWidget(page_text::named(
        text(insightCopy(locale,
                         u"Use these figures as a starting point. Check unit condition, availability and costs. Rental yield excludes expenses, and past price changes do not predict future returns. This is not a valuation of an individual unit.",
                         u"استخدم هذه الأرقام كنقطة بداية. تحقق من حالة الوحدة وتوفرها والتكاليف. العائد الإيجاري لا يشمل المصروفات، وتغيرات الأسعار السابقة لا تتنبأ بالعوائد المستقبلية. هذه ليست قيمة تقديرية لوحدة بعينها."),
             page_text::Role::caption, body),
        QStringLiteral("insight_closing_note")));
}

// Runs on every resize, which is cheap: placeTiles() returns early without a grid or when the
// column count hasn't changed.
void PropertyInsightPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

// Moves the existing tiles to new cells when the width calls for another number of columns; it
// creates and deletes none.
void PropertyInsightPage::placeTiles() {
    if (m_tileGrid == nullptr) {
        return;
    }
    // The panel's content width: the column (at most 1060, 16 of margin a side) less the panel's padding.
    const int column = std::min(m_frame->viewport()->width() - 32, 1060 - 32);
    // The first 32 took off the page margins, this one takes off the panel's padding. A viewport
    // of 800 gives a column of 768 and 736 for the tiles; one of 1400 is capped at 1028 and gives
    // 996.
    const int columns = insight_page::tileColumns(column - 32);
    // With the same number of columns the cells stay as they are, and the grid itself stretches
    // the tiles to the new width.
    if (columns == m_tileColumns) {
        return;
    }
    m_tileColumns = columns;
    for (QWidget* tile : m_tileViews) {
        // Takes the tile out of the grid but not out of its parent, so it lives on to be added
        // again below. All are removed before any is placed, so no cell holds two.
        m_tileGrid->removeWidget(tile);
    }
    for (int index = 0; index < m_tileViews.size(); ++index) {
        // Fills row by row: with two columns, tile 3 goes to row 1, column 1; with one column it
        // goes to row 3. The count must be at least 1, as it divides here.
        m_tileGrid->addWidget(m_tileViews.at(index), index / columns, index % columns);
    }
    for (int c = 0; c < 2; ++c) {
        // Going from two columns to one, the second must fall back to a stretch of 0, or it would
        // keep half the width while empty. The loop covers two columns, so a larger count would
        // leave the further ones without stretch.
        m_tileGrid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}
