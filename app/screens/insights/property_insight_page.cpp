// The insight page's view.
#include "screens/insights/property_insight_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/agent/agent_launcher.h"
#include "ui/controls/liquid_button.h"

#include <boost/json/value.hpp>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

using property_insight_models::insightCopy;
using property_insight_models::insightMap;
using insight_page::at;
using insight_page::textAt;
using insight_page::uiLocale;

namespace {

PropertyInsightPage::AgentOpener& agentOpener() {
    static PropertyInsightPage::AgentOpener opener;
    return opener;
}

QLabel* text(const QString& value, page_text::Role role, QWidget* parent) {
    return page_text::label(value, role, parent, true);
}

SectionCard* panel(const QString& heading, QWidget* parent) {
    auto* card = new SectionCard(heading, {}, parent);
    card->setSpacing(12);
    return card;
}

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
    QCoro::Task<void> opening = ZeltoAgentLauncher::open(QPointer<QObject>(from), std::move(options));
    (void)opening;
}

}  // namespace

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
    options.maxWidth = 1060;
    options.padding = QMargins(16, 16, 16, 24);
    options.spacing = 16;
    m_frame = new PageFrame(options);
    // The app bar with its title and the back control over the canvas; back leaves the page (or the
    // workspace's own recovery when nothing is under it).
    QPointer<PropertyInsightPage> self(this);
    GlobalGlassScaffold::Options scaffold;
    scaffold.title = insightCopy(u"Zelto property insight", u"رؤية زيلتو العقارية");
    scaffold.body = m_frame;
    scaffold.maxWidth = 1092;
    scaffold.showBack = true;
    scaffold.onBack = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self, DesktopFallbackTarget::dismiss);
        }
    };
    layout->addWidget(new GlobalGlassScaffold(scaffold, this));
    connect(m_state.get(), &PropertyInsightPageState::changed, this, &PropertyInsightPage::rebuild);
    m_state->start();
    rebuild();
}

PropertyInsightPage::~PropertyInsightPage() {
    m_state->disconnect(this);
}

ZeltoLiquidButton* PropertyInsightPage::askButton() const {
    return findChild<ZeltoLiquidButton*>(QStringLiteral("insight-ask-zelto"));
}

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

void PropertyInsightPage::rebuild() {
    QVBoxLayout* column = m_frame->column();
    // Everything after the header goes.
    while (column->count() > 0) {
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* widget = item->widget(); widget != nullptr) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_tiles = nullptr;
    m_tileGrid = nullptr;
    m_tileViews.clear();
    m_tileColumns = 0;
    const QLocale locale = uiLocale();
    QWidget* body = m_frame->body();
    if (!m_state->authorized()) {
        auto* denied = page_text::named(text(insightCopy(u"Access is no longer available.", u"لم يعد الوصول متاحًا."),
                                             page_text::Role::body, body),
                                        QStringLiteral("insight_access_gone"));
        denied->setAlignment(Qt::AlignCenter);
        column->addWidget(denied);
        return;
    }
    if (m_state->loading()) {
        column->addWidget(new LoadingState(LoadingState::Style::line, {}, 3, body));
        return;
    }
    if (const std::optional<int> code = m_state->errorCode()) {
        QPointer<PropertyInsightPage> self(this);
        auto* error = new ErrorState(insight_page::errorMessage(locale, *code), [self] {
            if (self) {
                QCoro::Task<void> again = self->m_state->load();
                (void)again;
            }
        }, body);
        error->setObjectName(QStringLiteral("insight_error"));
        column->addWidget(error);
        return;
    }
    if (!m_state->insight()) {
        return;
    }
    addContent(*m_state->insight());
}

void PropertyInsightPage::addContent(const PropertyInsight& insight) {
    const QLocale locale = uiLocale();
    QVBoxLayout* column = m_frame->column();
    QWidget* body = m_frame->body();
    const boost::json::object& raw = insight.raw();

    // 1. Summary.
    auto* summary = panel({}, body);
    summary->setObjectName(QStringLiteral("insight_summary"));
    summary->addWidget(page_text::named(text(insight.title(locale), page_text::Role::title, summary), QStringLiteral("insight_title")));
    summary->addWidget(text(insight.contextLabel(), page_text::Role::heading, summary));
    summary->addWidget(text(insight.summary(locale), page_text::Role::body, summary));
    summary->addWidget(text(insight.confidence() == u"supported"
                                ? insightCopy(locale, u"Based on reported property data", u"استنادًا إلى البيانات العقارية الواردة")
                                : insightCopy(locale, u"Limited data — compare carefully", u"بيانات محدودة — قارن بعناية"),
                            page_text::Role::strong, summary));
    summary->addWidget(text(insightCopy(locale, u"Insight created", u"تاريخ إنشاء الرؤية") + QStringLiteral(" · ") +
                                property_insight_models::insightDate(locale, at(raw, "observed_at")),
                            page_text::Role::secondary, summary));
    const boost::json::object source = insightMap(at(insight.subject(), "source"));
    summary->addWidget(text(insightCopy(locale, u"Property data updated", u"تحديث بيانات العقار") + QStringLiteral(" · ") +
                                property_insight_models::insightDate(locale, at(source, "updated_at")),
                            page_text::Role::secondary, summary));
    const boost::json::object personalization = insightMap(at(raw, "personalization"));
    if (const auto* applied = personalization.if_contains("applied"); applied && applied->is_bool() && applied->get_bool()) {
        summary->addWidget(text(insightCopy(locale, u"Matches your saved property preferences.", u"مطابقة لتفضيلاتك العقارية المحفوظة."),
                                page_text::Role::accent, summary));
    }
    column->addWidget(summary);

    // 2. Key figures.
    auto* figures = panel(insightCopy(locale, u"Key figures", u"الأرقام الرئيسية"), body);
    figures->setObjectName(QStringLiteral("insight_figures"));
    const QList<boost::json::object> evidence = insight.evidence();
    m_tiles = new QWidget(figures);
    m_tileGrid = new QGridLayout(m_tiles);
    m_tileGrid->setContentsMargins(0, 0, 0, 0);
    m_tileGrid->setSpacing(12);
    for (const boost::json::object& metric : evidence) {
        auto* tile = SectionCard::panel(m_tiles, 8, 16);
        tile->setPadding(QMargins(16, 16, 16, 16));
        tile->addWidget(text(property_insight_models::insightMetricName(locale, textAt(metric, "field")), page_text::Role::strong, tile));
        QLabel* value = text(insight_page::readableValue(locale, metric), page_text::Role::value, tile);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        tile->addWidget(value);
        tile->addWidget(text(insight_page::metricExplanation(locale, metric), page_text::Role::secondary, tile));
        m_tileViews.append(tile);
    }
    figures->addWidget(m_tiles);
    if (evidence.isEmpty()) {
        figures->addWidget(text(insightCopy(locale, u"No figures available yet.", u"لا تتوفر أرقام بعد."), page_text::Role::secondary, figures));
    }
    column->addWidget(figures);
    placeTiles();

    // 3. What this means, and the hand-off.
    auto* meaning = panel(insightCopy(locale, u"What this means", u"ماذا يعني ذلك"), body);
    if (!insight.analyzed()) {
        meaning->addWidget(text(insightCopy(locale, u"Zelto’s analysis is unavailable right now. You can still review the property figures.",
                                            u"تحليل زيلتو غير متاح الآن. يمكنك مراجعة الأرقام العقارية."),
                                page_text::Role::body, meaning));
    } else {
        meaning->addWidget(text(insight.analysis(locale, "reason"), page_text::Role::body, meaning));
        meaning->addWidget(page_text::named(text(insightCopy(locale, u"Keep in mind", u"ضع في اعتبارك"), page_text::Role::strong, meaning),
                                            QStringLiteral("insight_keep_in_mind")));
        meaning->addWidget(text(insight.analysis(locale, "caution"), page_text::Role::body, meaning));
        meaning->addWidget(text(insight.analysis(locale, "question"), page_text::Role::body, meaning));
    }
    ZeltoLiquidButton* ask = page_buttons::primary(insightCopy(locale, u"Ask Zelto about this property", u"اسأل زيلتو عن هذا العقار"),
                                                   QStringLiteral("insight-ask-zelto"), meaning);
    ask->setSyncAction([this] { askZelto(); });
    ask->setButtonEnabled(insight_page::handOffEnabled(insight));
    meaning->addWidget(ask);
    column->addWidget(meaning);

    // 4. Similar buildings.
    auto* similar = panel(insightCopy(locale, u"Similar buildings to compare", u"مبانٍ مشابهة للمقارنة"), body);
    similar->setSpacing(10);
    const QList<boost::json::object> alternatives = insight.alternatives();
    if (alternatives.isEmpty()) {
        similar->addWidget(text(insightCopy(locale, u"No similar buildings with a lower price were found in the available data.",
                                            u"لم تظهر مبانٍ مشابهة بسعر أقل في البيانات المتاحة."),
                                page_text::Role::secondary, similar));
    }
    for (const boost::json::object& alternative : alternatives) {
        QStringList name;
        for (const char* key : {"name", "area"}) {
            if (const QString part = textAt(alternative, key); !part.isEmpty()) {
                name << part;
            }
        }
        if (name.isEmpty()) {
            name << insightCopy(locale, u"Unnamed building", u"مبنى بلا اسم");
        }
        similar->addWidget(text(name.join(QStringLiteral(" · ")), page_text::Role::strong, similar));
        const boost::json::object metrics = insightMap(at(alternative, "metrics"));
        similar->addWidget(text(insight_page::readableValue(locale, insightMap(at(metrics, "price_sqft"))), page_text::Role::body, similar));
        similar->addWidget(text(insightCopy(locale, u"Reported building price. Confirm available units before deciding.",
                                            u"السعر الوارد للمبنى. تأكد من توفر الوحدات قبل اتخاذ القرار."),
                                page_text::Role::secondary, similar));
    }
    column->addWidget(similar);

    // 5. Recorded transactions.
    auto* history = panel(insightCopy(locale, u"Recorded transactions", u"المعاملات المسجلة"), body);
    history->setSpacing(10);
    history->addWidget(text(insightCopy(locale, u"Transactions matched to this building in the available data. Some records may be missing.",
                                        u"المعاملات المرتبطة بهذا المبنى في البيانات المتاحة. قد تكون بعض السجلات غير متوفرة."),
                            page_text::Role::secondary, history));
    const QList<boost::json::object> rows = insight.history();
    if (rows.isEmpty()) {
        history->addWidget(text(insightCopy(locale, u"No matching transaction records are available.", u"لا تتوفر سجلات معاملات مطابقة."),
                                page_text::Role::secondary, history));
    }
    for (const boost::json::object& row : rows) {
        const boost::json::object metrics = insightMap(at(row, "metrics"));
        history->addWidget(new ListRow(insight_page::readableValue(locale, insightMap(at(metrics, "amount"))),
                                       property_insight_models::insightDate(locale, at(row, "date")), QStringLiteral("schedule"), {},
                                       history));
    }
    column->addWidget(history);

    // 6. About this data: folded until asked.
    auto* details = SectionCard::panel(body, 8, 22);
    details->setObjectName(QStringLiteral("insight-data-details"));
    auto* head = new QWidget(details);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->addWidget(text(insightCopy(locale, u"About this data", u"حول هذه البيانات"), page_text::Role::heading, head));
    titles->addWidget(text(insight_page::dataDetailsSubtitle(locale, insight), page_text::Role::secondary, head));
    headRow->addLayout(titles, 1);
    auto* unfold = new KivoIconButton(QStringLiteral("keyboard_arrow_down"), insightCopy(locale, u"About this data", u"حول هذه البيانات"), 40, 20, head);
    unfold->setObjectName(QStringLiteral("insight_data_details_toggle"));
    headRow->addWidget(unfold, 0, Qt::AlignTop);
    details->addWidget(head);
    auto* lines = new QWidget(details);
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(8);
    for (const QString& line : insight_page::dataDetailsLines(locale, insight)) {
        linesColumn->addWidget(text(line, page_text::Role::secondary, lines));
    }
    lines->setVisible(false);
    details->addWidget(lines);
    connect(unfold, &TapControl::tapped, lines, [lines, unfold] {
        lines->setVisible(!lines->isVisible());
        unfold->setIcon(lines->isVisible() ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
    });
    column->addWidget(details);

    // 7. The closing note.
    column->addWidget(text(insightCopy(locale,
                                       u"Use these figures as a starting point. Check unit condition, availability and costs. Rental yield excludes expenses, and past price changes do not predict future returns. This is not a valuation of an individual unit.",
                                       u"استخدم هذه الأرقام كنقطة بداية. تحقق من حالة الوحدة وتوفرها والتكاليف. العائد الإيجاري لا يشمل المصروفات، وتغيرات الأسعار السابقة لا تتنبأ بالعوائد المستقبلية. هذه ليست قيمة تقديرية لوحدة بعينها."),
                           page_text::Role::caption, body));
}

void PropertyInsightPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void PropertyInsightPage::placeTiles() {
    if (m_tileGrid == nullptr) {
        return;
    }
    // The panel's content width: the column (at most 1060, 16 of margin a side) less the panel's padding.
    const int column = std::min(m_frame->viewport()->width() - 32, 1060 - 32);
    const int columns = insight_page::tileColumns(column - 32);
    if (columns == m_tileColumns) {
        return;
    }
    m_tileColumns = columns;
    for (QWidget* tile : m_tileViews) {
        m_tileGrid->removeWidget(tile);
    }
    for (int index = 0; index < m_tileViews.size(); ++index) {
        m_tileGrid->addWidget(m_tileViews.at(index), index / columns, index % columns);
    }
    for (int c = 0; c < 2; ++c) {
        m_tileGrid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}
