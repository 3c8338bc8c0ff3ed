// The module API's record views and the module frame.
#include "screens/intelligence_map/sheets/v3_source_records.h"

#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"
#include "screens/intelligence_map/sheets/v3_detail_states.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using v3_text::uiLocale;

namespace {

// Turns records from the module API into lists of display blocks and puts those blocks into
// widgets. The functions in v3_records read JSON and return blocks without touching the screen;
// V3SourceRecord and v3ScrollingBlocks then render blocks into a widget. Buttons made here carry
// ids of the form "open:" plus an address, which openAction later takes apart, so both ends must
// keep the same prefix. V3ModuleFrame is independent of the records: it supplies a header, a
// replaceable body and a minimum height tied to its window. Fields that are missing lead to a
// dash, a notice or no block, not to a zero.
QString rc(const QLocale& locale, const char16_t* en, const char16_t* ar) {
    return v3Copy(locale, en, ar);
}

// Accepts just the JSON boolean true; a missing field, the text "true" or the number 1 all give
// false.
bool isTrue(const boost::json::value* value) {
    return value != nullptr && value->is_bool() && value->get_bool();
}

// Not the opposite of isTrue: a missing or non-boolean field gives false from both, so a caller
// can tell an explicit false from silence.
bool isFalse(const boost::json::value* value) {
    return value != nullptr && value->is_bool() && !value->get_bool();
}

}  // namespace

namespace v3_records {

// An empty value becomes a dash, while a real 0 still goes through the number format, so the two
// stay distinct on screen.
V3Block numericFact(const QLocale& locale, const QString& label, std::optional<double> value) {
    return V3Block::fact(label, value ? v3FinancialNumber(locale, *value) : QStringLiteral("—"));
}

// The block order here is the order on screen. The restricted and removed flags are tested before
// any other field is read, so such a record gives one notice and none of its details.
V3Blocks projectContent(const QLocale& locale, const boost::json::object& project) {
    if (isTrue(project.if_contains("restricted")) || isTrue(project.if_contains("removedFromCurrentSource"))) {
        return {V3Block::info(rc(locale, u"Project unavailable", u"المشروع غير متوفر"), {})};
    }
    V3Blocks out;
    // The photo is shown when v3PublicProjectUri yields an address; otherwise the record simply
    // starts with its name.
    if (const std::optional<QString> photo = v3PublicProjectUri(project.if_contains("photo"))) {
        out.push_back(V3Block::image(*photo, 180));
    }
    out.push_back(V3Block::text(v3Text(project, {"name"}), V3Block::Tone::large));
    // Parts are gathered first and joined afterwards, so a record with just a district shows no
    // stray separator, and one with neither part adds no line.
    QStringList line;
    for (const char* key : {"developer", "district"}) {
        if (const QString text = v3Text(project, {key}); !text.isEmpty()) {
            line.append(text);
        }
    }
    if (!line.isEmpty()) {
        out.push_back(V3Block::text(line.join(QStringLiteral(" · ")), V3Block::Tone::muted));
    }
    const std::optional<dart::DartDateTime> checked = v3Date(project.if_contains("checkedAt"));
    const std::optional<double> price = v3NumberOf(project.if_contains("startingPriceAed"));
    // A missing catalogueFresh counts as fresh; just an explicit false marks the price as stale.
    const bool fresh = !isFalse(project.if_contains("catalogueFresh"));
    // The price needs three things at once: a readable check date, a catalogue not marked stale,
    // and a number. A price of 1200000 without checkedAt therefore shows "No current quote
    // available".
    out.push_back(V3Block::info(rc(locale, u"Published starting price · AED", u"سعر البداية المنشور · درهم"),
                                checked && fresh && price ? v3FinancialNumber(locale, *price)
                                                          : rc(locale, u"No current quote available", u"لا يوجد سعر حالي متوفر"),
                                QStringLiteral("sell")));
    out.push_back(V3Block::text(rc(locale, u"Catalogue asking price, not a recorded building sale.",
                                  u"سعر عرض الدليل، وليس صفقة بيع مسجلة للمبنى."),
                                V3Block::Tone::small));
    out.push_back(V3Block::text(rc(locale, u"Source checked", u"تم التحقق من المصدر") + QStringLiteral(" · ") +
                                    v3DateLabel(locale, checked),
                                V3Block::Tone::small));
    if (const QString status = v3Text(project, {"constructionStatus"}); !status.isEmpty()) {
        // The text is copied because replace works in place and status is const. A value such as
        // "under_construction" is shown as "under construction".
        out.push_back(V3Block::row(rc(locale, u"Construction", u"البناء"), QString(status).replace(QLatin1Char('_'), QLatin1Char(' '))));
    }
    if (const QString handover = v3Text(project, {"handoverDate"}); !handover.isEmpty()) {
        out.push_back(V3Block::row(rc(locale, u"Handover", u"التسليم"), handover));
    }
    if (const QString availability = v3Text(project, {"availabilityStatus"}); !availability.isEmpty()) {
        out.push_back(V3Block::row(rc(locale, u"Availability", u"التوفر"), availability));
    }
    if (QString description = v3Text(project, {"description"}); !description.isEmpty()) {
        // Removes runs of one to six # signs together with the white space after them, so "##
        // Location" becomes "Location". The pattern is static so that it is compiled once, not for
        // each project.
        static const QRegularExpression headings(QStringLiteral("#{1,6}\\s*"));
        description.remove(headings);
        out.push_back(V3Block::collapsible(rc(locale, u"Project overview", u"نظرة عامة على المشروع"),
                                           {V3Block::text(description.trimmed())}));
    }
    // Each payment plan becomes its own collapsible section, with its items as rows in source
    // order. An item without a readable percentage keeps its row and shows a dash, so the gap in
    // the terms stays visible.
    for (const boost::json::object& plan : v3Rows(project.if_contains("paymentPlan"))) {
        V3Blocks items;
        for (const boost::json::object& item : v3Rows(plan.if_contains("items"))) {
            const std::optional<double> percentage = v3NumberOf(item.if_contains("percentage"));
            items.push_back(V3Block::row(v3Text(item, {"name"}),
                                         percentage ? v3FinancialNumber(locale, *percentage) + QStringLiteral("%")
                                                    : QStringLiteral("—")));
        }
        const QString name = v3Text(plan, {"name"});
        // A plan without a name falls back to the general heading, since the heading is what the
        // reader taps to open the section.
        out.push_back(V3Block::collapsible(name.isEmpty() ? rc(locale, u"Payment plan", u"خطة الدفع") : name, std::move(items),
                                           rc(locale, u"Published terms; fees and deferred balances still apply.",
                                             u"الشروط المنشورة؛ تبقى الرسوم والأرصدة المؤجلة مستحقة.")));
    }
    // A missing, non-array or empty list adds no section at all.
    if (const boost::json::value* amenities = project.if_contains("amenities");
        amenities != nullptr && amenities->is_array() && !amenities->get_array().empty()) {
        // One chip per entry of the first 40 (a blank entry gives none).
        QStringList chips;
        int entries = 0;
        for (const boost::json::value& amenity : amenities->get_array()) {
            if (++entries > 40) {
                break;
            }
            // An amenity may be a plain text or an object with a name; both forms end up as a
            // chip.
            const QString text = amenity.is_string() ? v3StringOf(&amenity) : v3Text(amenity, {"name"});
            if (!text.trimmed().isEmpty()) {
                chips.append(text.trimmed());
            }
        }
        out.push_back(V3Block::collapsible(rc(locale, u"Amenities", u"المرافق"), {V3Block::chips(chips)}));
    }
    for (const boost::json::object& document : v3Rows(project.if_contains("documents"))) {
        // A document whose path gives no public address is skipped, because a button for it would
        // have nothing to open.
        const std::optional<QString> address = v3PublicProjectUri(document.if_contains("path"));
        if (!address) {
            continue;
        }
        const QString name = v3Text(document, {"name"});
        // The address travels inside the button id. openAction cuts off the same "open:" prefix to
        // get it back, so the two must change together.
        out.push_back(V3Block::textButton(name.isEmpty() ? rc(locale, u"Open source document", u"فتح مستند المصدر") : name,
                                          QStringLiteral("open:") + *address, QStringLiteral("description")));
    }
    return out;
}

// The one test for whether a match may show figures. twinMatch uses it to choose between details
// and a notice, and the tool results use it to choose the card form, so both agree. A count of 0
// fails just as a missing count does.
bool twinMatchShown(const boost::json::object& match) {
    const std::optional<double> count = v3NumberOf(v3Map(match.if_contains("startingUnit")).if_contains("count"));
    return v3Date(match.if_contains("sourceObservedAt")).has_value() && count && *count >= 1;
}

// Without evidence the result is a single notice, and no name or price from the match is shown.
// With it, the blocks run from the matched unit through the payment plans to the reference
// comparisons.
V3Blocks twinMatch(const QLocale& locale, const boost::json::object& match) {
    const std::optional<dart::DartDateTime> observed = v3Date(match.if_contains("sourceObservedAt"));
    const boost::json::object unit = v3Map(match.if_contains("startingUnit"));
    const std::optional<double> count = v3NumberOf(unit.if_contains("count"));
    if (!twinMatchShown(match)) {
        return {V3Block::info(rc(locale, u"Matching evidence unavailable", u"أدلة المطابقة غير متوفرة"), {})};
    }
    V3Blocks out;
    out.push_back(V3Block::text(v3Text(match, {"name"}), V3Block::Tone::title));
    out.push_back(V3Block::text(rc(locale, u"Source observed", u"تاريخ المصدر") + QStringLiteral(" · ") + v3DateLabel(locale, observed),
                                V3Block::Tone::small));
    out.push_back(numericFact(locale, rc(locale, u"Matched starting unit · AED", u"وحدة البداية المطابقة · درهم"),
                              v3NumberOf(unit.if_contains("startingPrice"))));
    out.push_back(numericFact(locale, rc(locale, u"Starting unit size · sq ft", u"مساحة وحدة البداية · قدم²"),
                              v3NumberOf(unit.if_contains("startingSize"))));
    out.push_back(V3Block::text(v3Value(locale, v3NumberOf(unit.if_contains("bedrooms"))) + QLatin1Char(' ') +
                                rc(locale, u"bedrooms", u"غرف نوم") + QStringLiteral(" · ") + v3Value(locale, count) +
                                QLatin1Char(' ') + rc(locale, u"source units", u"وحدات في المصدر")));
    // The three amounts are drawn for each plan even when absent, so a plan lacking handoverAmount
    // shows a dash there instead of hiding the stage.
    for (const boost::json::object& plan : v3Rows(match.if_contains("paymentPlans"))) {
        out.push_back(V3Block::collapsible(
            v3Text(plan, {"name"}),
            {numericFact(locale, rc(locale, u"Before handover · AED", u"قبل التسليم · درهم"), v3NumberOf(plan.if_contains("beforeAmount"))),
             numericFact(locale, rc(locale, u"At handover · AED", u"عند التسليم · درهم"), v3NumberOf(plan.if_contains("handoverAmount"))),
             numericFact(locale, rc(locale, u"After handover · AED", u"بعد التسليم · درهم"), v3NumberOf(plan.if_contains("postAmount")))}));
    }
    if (const boost::json::value* ready = match.if_contains("readyComparison"); ready != nullptr && ready->is_object()) {
        const boost::json::object& r = ready->get_object();
        out.push_back(V3Block::collapsible(
            rc(locale, u"Ready-property reference evidence", u"أدلة مرجعية للعقارات الجاهزة"),
            {V3Block::text(v3Value(locale, v3NumberOf(r.if_contains("matchedCount"))) + QLatin1Char(' ') +
                           rc(locale, u"source observations; separate from project asking prices.",
                             u"مشاهدات في المصدر؛ منفصلة عن أسعار عرض المشاريع.")),
             V3Block::text(v3Text(r, {"comparison"}), V3Block::Tone::small)}));
    }
    // The section is made whenever offplanComparison is an object, even if it lists no
    // alternatives.
    if (const boost::json::value* offplan = match.if_contains("offplanComparison"); offplan != nullptr && offplan->is_object()) {
        V3Blocks rows;
        for (const boost::json::object& alternative : v3Rows(offplan->get_object().if_contains("lowestPriceAlternatives"))) {
            rows.push_back(V3Block::text(v3Text(alternative, {"name"}), V3Block::Tone::strong));
            // An alternative's price is passed on just when priceCheckedAt is a readable date; a
            // price of unknown age becomes a dash, in line with the rule for the project's own
            // price.
            rows.push_back(numericFact(locale, rc(locale, u"Reference quote · AED", u"سعر مرجعي · درهم"),
                                       v3Date(alternative.if_contains("priceCheckedAt"))
                                           ? v3NumberOf(alternative.if_contains("startingPrice"))
                                           : std::nullopt));
            rows.push_back(V3Block::text(rc(locale, u"Reference context, not an additional matched candidate. Size differences remain separate.",
                                           u"سياق مرجعي وليس مرشحاً إضافياً مطابقاً. تبقى فروق المساحة منفصلة."),
                                         V3Block::Tone::small));
        }
        out.push_back(V3Block::collapsible(rc(locale, u"Other off-plan reference projects", u"مشاريع أخرى على الخارطة للمرجعية"),
                                           std::move(rows)));
    }
    return out;
}

QString recordName(const boost::json::object& data) {
    const boost::json::object identity = v3Map(data.if_contains("identity"));
    return v3Text(identity, {"name", "officialName"});
}

bool openAction(const QString& id) {
    if (!id.startsWith(QLatin1String("open:"))) {
        return false;
    }
    return v3_links::openOutside(QUrl(id.mid(5)));
}

}  // namespace v3_records

namespace {

// Checks the prefix itself before calling openAction, because the false it returns for an
// unrelated id must not raise the message about a link that failed.
void openOrSay(const QString& id) {
    if (id.startsWith(QLatin1String("open:")) && !v3_records::openAction(id)) {
        page_toast::show(v3_text::pick(u"Couldn’t open this link.", u"تعذر فتح هذا الرابط."));
    }
}

}  // namespace

// A project is drawn fully from its blocks and returns early, since its content does not come from
// metrics. Other scopes get the name first and the publication view below it.
V3SourceRecord::V3SourceRecord(const boost::json::object& data, const QString& scope, const QString& id, QWidget* parent)
    : QWidget(parent) {
    const QLocale locale = uiLocale();
    if (scope == QLatin1String("project")) {
        v3_blocks::renderInto(v3_records::projectContent(locale, data), this, openOrSay);
        return;
    }
    v3_blocks::renderInto({V3Block::text(v3_records::recordName(data), V3Block::Tone::title)}, this, {});
    const IntelligenceV3Publication publication(v3Map(data.if_contains("metrics")), scope, id, 200);
    // Relies on renderInto having run just before: the layout it leaves on this widget is the one
    // the publication view is added to.
    layout()->addWidget(new IntelligenceV3PublicationView(publication, std::nullopt, IntelligenceV3Category::metrics, this));
}

// The header and divider are fixed rows at the top of m_column; setBody later adds the body
// beneath them. The content widget is handed to the surface, and the surface alone fills the
// frame's outer layout.
V3ModuleFrame::V3ModuleFrame(const QString& title, std::function<void()> close, QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto* header = new QWidget(content);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 16, 16, 12);
    row->setSpacing(8);
    m_title = page_text::label(title, page_text::Role::title, header, true);
    row->addWidget(m_title, 1);
    m_actions = new QWidget(header);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_actions);
    auto* closeButton = new ZeltoOverlayCircleButton(QStringLiteral("close"), v3_text::pick(u"Close", u"إغلاق"), 40, header);
    // The callback is moved into the connection, which keeps it alive as long as the frame and
    // button exist. The test is needed because calling an empty std::function throws.
    connect(closeButton, &TapControl::tapped, this, [close = std::move(close)] {
        if (close) {
            close();
        }
    });
    row->addWidget(closeButton);
    m_column->addWidget(header);
    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    m_column->addWidget(line);
    auto* surface = new V3ContentSurface(content, 24, QMargins(), ZeltoSurfaceRole::denseContent, {}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
}

// The height is worked out on showing, because by then the frame sits in its final window; during
// construction window() could still be the frame itself.
void V3ModuleFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followWindow();
}

// The event is just observed and then passed to the base class, so the window still handles its
// own resize.
bool V3ModuleFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize) {
        followWindow();
    }
    return QWidget::eventFilter(watched, event);
}

// Safe to repeat: it moves the event filter when the frame has changed windows and then sets the
// minimum height again. A frame that is its own window is left alone, as it would otherwise chase
// its own size.
void V3ModuleFrame::followWindow() {
    QWidget* top = window();
    if (top == this) {
        return;
    }
    if (m_window != top) {
        // m_window is a QPointer, so it is null if the earlier window has been destroyed, and
        // there is then no filter to remove.
        if (m_window) {
            m_window->removeEventFilter(this);
        }
        m_window = top;
        top->installEventFilter(this);
    }
    // The fraction is cut off, not rounded: a window 1000 high gives 920, and one 801 high gives
    // 736.
    const int height = static_cast<int>(top->height() * 0.92);
    if (minimumHeight() != height) {
        setMinimumHeight(height);
    }
}

void V3ModuleFrame::setTitle(const QString& title) {
    page_text::setText(m_title, title);
}

QString V3ModuleFrame::title() const {
    return m_title->text();
}

// takeAt hands over the layout item but not its widget, so both are disposed of here. The widgets
// go through deleteLater because an action may be replacing the row from its own tap. New actions
// are reparented, so the row owns them from then on.
void V3ModuleFrame::setActions(const QList<QWidget*>& actions) {
    QLayout* row = m_actions->layout();
    while (QLayoutItem* item = row->takeAt(0)) {
        if (item->widget() != nullptr) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    for (QWidget* action : actions) {
        action->setParent(m_actions);
        row->addWidget(action);
    }
}

// Takes over the body through the layout. The new body must be a different widget from the current
// one, because the current one is queued for deletion first. Null leaves just the header and
// divider; otherwise the stretch of 1 gives the body the remaining height.
void V3ModuleFrame::setBody(QWidget* body) {
    if (m_body != nullptr) {
        m_column->removeWidget(m_body);
        m_body->deleteLater();
    }
    m_body = body;
    if (body != nullptr) {
        m_column->addWidget(body, 1);
    }
}

// The blocks are rendered before the margins are set because renderInto supplies the layout, which
// the cast requires to be a QVBoxLayout. The final stretch keeps short content at the top, and the
// resizable body follows the viewport's width, as there is no horizontal bar.
QWidget* v3ScrollingBlocks(const V3Blocks& blocks, const std::function<void(const QString&)>& action, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    v3_blocks::renderInto(blocks, body, action);
    body->layout()->setContentsMargins(20, 20, 20, 20);
    static_cast<QVBoxLayout*>(body->layout())->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}
