// The analysis tools' results and the presentation export.
#include "screens/intelligence_map/sheets/v3_tool_results.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/overlays/overlay_controls.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/atomic_file.h"

#include <boost/json/serialize.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QResizeEvent>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

#include <stdexcept>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// Turns the answers of the analysis tools into result items for display, and turns presentation
// answers into slides on screen or an HTML document. For a tool answer, build picks the branch for
// the tool and returns items holding either ready blocks or raw data with a kind. V3Presentation
// keeps its answer for its whole life: redraw builds the widgets from it, and save builds the
// document from the same data. Its m_index is the current slide, which follow shows in the
// controls and V3SlidePager turns into page positions. Saving runs as a coroutine, so the widget
// may be gone before it ends.
QString res(const QLocale& locale, const char16_t* en, const char16_t* ar) {
    return v3Copy(locale, en, ar);
}

// The text form of a JSON value: a text as it is, a number as its digits, anything else serialised.
QString textForm(const boost::json::value* value) {
    // Null is caught first so that it reads as empty text and not as the word "null" from the
    // serialiser.
    if (value == nullptr || value->is_null()) {
        return {};
    }
    // A string must not reach the serialiser below, which would add quotation marks and escapes to
    // it.
    if (value->is_string()) {
        return v3StringOf(value);
    }
    if (value->is_number()) {
        return v3JsonNumberText(*value);
    }
    if (value->is_bool()) {
        return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    // What is left here is an array or an object, shown as compact JSON.
    return QString::fromStdString(boost::json::serialize(*value));
}

// Leaves the kind at its default; the branches that need a card or a view set another kind
// themselves.
V3ResultItem blocksItem(V3Blocks blocks) {
    V3ResultItem item;
    item.blocks = std::move(blocks);
    return item;
}

// A missing list, a value that is not an array and an empty array all end in the same small
// notice, so the section never opens onto nothing.
V3Block optionSection(const QLocale& locale, const QString& title, const boost::json::value* list) {
    QStringList chips;
    if (list != nullptr && list->is_array()) {
        for (const boost::json::value& entry : list->get_array()) {
            chips.append(textForm(&entry));
        }
    }
    if (chips.isEmpty()) {
        return V3Block::collapsible(title, {V3Block::text(res(locale, u"No published options", u"لا توجد خيارات منشورة"),
                                                          V3Block::Tone::small)});
    }
    return V3Block::collapsible(title, {V3Block::chips(chips)});
}

// Unlike optionSection, an absent or empty list gives a section without rows and without a notice.
// The entry is the row's label and the value side stays empty.
V3Block rowsSection(const QString& title, const boost::json::value* list) {
    V3Blocks rows;
    if (list != nullptr && list->is_array()) {
        for (const boost::json::value& entry : list->get_array()) {
            rows.push_back(V3Block::row(textForm(&entry), {}));
        }
    }
    return V3Block::collapsible(title, std::move(rows));
}

}  // namespace

namespace v3_results {

// Gives one row per record the answer could not supply, and an empty list when there are none, so
// callers can append the result or test it for emptiness. The id is preferred to the name here,
// the reverse of the order used for opportunity items.
V3Blocks unavailable(const QLocale& locale, const boost::json::object& answer) {
    V3Blocks out;
    for (const boost::json::object& row : v3Rows(answer.if_contains("unavailable"))) {
        out.push_back(V3Block::listRow(v3Text(row, {"id", "name"}),
                                       res(locale, u"Source unavailable for this selection", u"المصدر غير متوفر لهذا الاختيار"),
                                       QStringLiteral("info")));
    }
    return out;
}

// The order of the items is the order of display. Some items carry finished blocks, others just
// data, scope and id for a view chosen by their kind. The publication is what the caller already
// has for the selected layout, and just the deal branch uses it.
std::vector<V3ResultItem> build(const QLocale& locale, V3Tool tool, const boost::json::object& answer,
                                const std::optional<IntelligenceV3Publication>& publication, const QString& publicationId) {
    std::vector<V3ResultItem> out;
    switch (tool) {
        case V3Tool::sourceCompare: {
            // A project comparison needs the records together, so the whole answer goes into one
            // item and the side-by-side notice below is left out.
            if (v3IsText(answer.if_contains("scope"), "project")) {
                V3ResultItem item;
                item.kind = V3ResultItem::Kind::projectComparison;
                item.data = answer;
                out.push_back(std::move(item));
                break;
            }
            out.push_back(blocksItem({V3Block::info(
                res(locale, u"Published source records", u"سجلات المصدر المنشورة"),
                res(locale, u"These records are shown side by side by source. Use the existing Compare view for identical-layout numeric comparisons.",
                    u"تُعرض سجلات المصدر هنا. استخدم المقارنة الحالية لمقارنة أرقام المخططات المتماثلة."))}));
            const QString scope = v3Text(answer, {"scope"});
            for (const boost::json::object& item : v3Rows(answer.if_contains("items"))) {
                const boost::json::value* ok = item.if_contains("ok");
                // Just a boolean true counts as success; a missing or differently typed ok is
                // treated as a failed record.
                if (ok != nullptr && ok->is_bool() && ok->get_bool()) {
                    V3ResultItem record;
                    record.kind = V3ResultItem::Kind::sourceRecord;
                    // The scope comes from the answer as a whole and the id from the single entry,
                    // because the record's view needs both to read its metrics.
                    record.data = v3Map(item.if_contains("data"));
                    record.scope = scope;
                    record.id = v3Text(item, {"id"});
                    out.push_back(std::move(record));
                } else {
                    // A failed record keeps its place in the list with its id, so the reader can
                    // see which selection is missing.
                    out.push_back(blocksItem({V3Block::info(res(locale, u"Selected record unavailable", u"السجل المختار غير متوفر"),
                                                            v3Text(item, {"id"}) + QStringLiteral(" · ") +
                                                                v3Text(item, {"httpStatus"}))}));
                }
            }
            break;
        }
        case V3Tool::markets: {
            V3Blocks blocks{V3Block::info(res(locale, u"Published cohort coverage", u"تغطية المجموعة المنشورة"),
                                          res(locale, u"Coverage is not a total-Dubai market ranking.",
                                              u"التغطية ليست تصنيفاً لسوق دبي بأكمله."))};
            // The array fixes the order of the rows and ties each answer key to its two
            // translations. All four rows are drawn even if a count is missing, in contrast to the
            // calculator figures further down.
            const std::pair<const char*, std::pair<const char16_t*, const char16_t*>> counts[] = {
                {"profiles", {u"Published map profiles", u"ملفات الخريطة المنشورة"}},
                {"withSales", {u"With sale observations", u"بها مبيعات"}},
                {"withRentals", {u"With rental observations", u"بها إيجارات"}},
                {"withServiceCharges", {u"With service charges", u"بها رسوم خدمات"}}};
            for (const auto& [key, label] : counts) {
                blocks.push_back(V3Block::row(res(locale, label.first, label.second),
                                              v3Value(locale, v3NumberOf(answer.if_contains(key)))));
            }
            blocks.push_back(V3Block::text(v3DateLabel(locale, v3Date(v3Map(answer.if_contains("meta")).if_contains("generatedAt"))),
                                           V3Block::Tone::small));
            out.push_back(blocksItem(std::move(blocks)));
            break;
        }
        case V3Tool::filters:
            // The three lists share one item, so they appear as neighbouring sections; an empty
            // one says so through optionSection.
            out.push_back(blocksItem({optionSection(locale, res(locale, u"Areas", u"المناطق"), answer.if_contains("areas")),
                                      optionSection(locale, res(locale, u"Developers", u"المطورون"), answer.if_contains("developers")),
                                      optionSection(locale, res(locale, u"Source status", u"حالة المصدر"),
                                                    answer.if_contains("validationStatuses"))}));
            break;
        case V3Tool::capabilities:
            // The limit is read from the nested limits object, while the three lists sit at the
            // top level of the answer.
            out.push_back(blocksItem(
                {V3Block::info(res(locale, u"Public source tools", u"أدوات المصادر العامة"),
                               res(locale, u"No secret is stored in the app. AI Customer Twin requires separate authentication; this app uses public candidate matching.",
                                   u"لا يُخزن سر في التطبيق. يحتاج توأم العميل بالذكاء الاصطناعي إلى مصادقة منفصلة؛ يستخدم التطبيق مطابقة المرشحين العامة.")),
                 V3Block::row(res(locale, u"Maximum records per request", u"الحد الأقصى للسجلات لكل طلب"),
                              v3Value(locale, v3NumberOf(v3Map(answer.if_contains("limits")).if_contains("maxIds")))),
                 rowsSection(res(locale, u"Available reads", u"القراءات المتاحة"), answer.if_contains("get")),
                 rowsSection(res(locale, u"Available checks", u"الفحوص المتاحة"), answer.if_contains("post")),
                 rowsSection(res(locale, u"Not supported", u"غير مدعوم"), answer.if_contains("unsupported"))}));
            break;
        case V3Tool::opportunities: {
            V3Blocks blocks{V3Block::info(
                v3IsText(answer.if_contains("status"), "withheld")
                    ? res(locale, u"Validated returns are not published yet", u"لم تُنشر العوائد المعتمدة بعد")
                    : res(locale, u"Selected-candidate evidence", u"أدلة المرشحين المختارين"),
                res(locale, u"No market-wide buy score. Only the selected exact layout and compatible published periods can be ranked.",
                    u"لا توجد درجة شراء للسوق ككل. يُرتب المخطط الدقيق المختار والفترات المنشورة المتوافقة فقط."))};
            for (const boost::json::object& item : v3Rows(answer.if_contains("items"))) {
                blocks.push_back(V3Block::listRow(v3Text(item, {"name", "id"}),
                                                  res(locale, u"Source result requires matching publication evidence",
                                                      u"تتطلب نتيجة المصدر أدلة نشر متطابقة")));
            }
            const V3Blocks missing = unavailable(locale, answer);
            blocks.insert(blocks.end(), missing.begin(), missing.end());
            out.push_back(blocksItem(std::move(blocks)));
            break;
        }
        case V3Tool::deal: {
            out.push_back(blocksItem({V3Block::info(res(locale, u"Offer checked against your selected layout", u"تم فحص العرض مع المخطط المختار"),
                                                    res(locale, u"No discount, ROI or buy score is inferred from unmatched figures.",
                                                        u"لا يُستنتج خصم أو عائد أو درجة شراء من أرقام غير متماثلة."))}));
            const boost::json::value* scope = answer.if_contains("scope");
            // The figures are shown just when the answer speaks of the same record and the same
            // date as the publication at hand. An answer for another id, or for an older asOfDate,
            // leaves the notice on its own, so a checked offer is not set beside figures from a
            // different period.
            if (publication && scope != nullptr && scope->is_object() &&
                v3Text(scope->get_object(), {"id"}) == publicationId &&
                v3Date(answer.if_contains("asOfDate")) == v3Date(publication->metrics().if_contains("asOfDate"))) {
                V3ResultItem view;
                view.kind = V3ResultItem::Kind::publication;
                // The view is filled from the publication the caller passed in, not from the
                // answer, which serves just to confirm that the two belong together.
                view.data = publication->metrics();
                view.scope = publication->scopeType();
                view.id = publication->scopeId();
                out.push_back(std::move(view));
            }
            break;
        }
        case V3Tool::cash: {
            V3Blocks blocks{V3Block::info(res(locale, u"Calculator result", u"نتيجة الحاسبة"),
                                          res(locale, u"Estimates use only your entered assumptions; lender approval and actual charges can differ.",
                                              u"تستخدم التقديرات افتراضاتك المدخلة فقط؛ قد تختلف موافقة المقرض والرسوم الفعلية."))};
            const std::pair<const char*, std::pair<const char16_t*, const char16_t*>> figures[] = {
                {"cashPurchase.upfrontAED", {u"Cash purchase upfront · AED", u"الشراء النقدي مقدماً · درهم"}},
                {"financedPurchase.principalAED", {u"Loan principal · AED", u"أصل القرض · درهم"}},
                {"financedPurchase.monthlyPaymentAED", {u"Monthly payment · AED", u"الدفعة الشهرية · درهم"}},
                {"financedPurchase.upfrontAED", {u"Cash required · AED", u"النقد المطلوب · درهم"}},
                {"financedPurchase.totalInterestAED", {u"Total interest · AED", u"إجمالي الفائدة · درهم"}}};
            for (const auto& [path, label] : figures) {
                // A figure the answer lacks gets no row. For a result with just a cash purchase,
                // the loan lines are therefore absent instead of showing four dashes.
                if (const std::optional<double> value = v3Number(answer, std::string(path))) {
                    blocks.push_back(v3_records::numericFact(locale, res(locale, label.first, label.second), value));
                }
            }
            out.push_back(blocksItem(std::move(blocks)));
            break;
        }
        case V3Tool::twin: {
            V3Blocks blocks;
            const std::vector<boost::json::object> matches = v3Rows(answer.if_contains("matches"));
            // An empty result is explained first, and the list of unavailable records further down
            // can still follow it.
            if (matches.empty()) {
                blocks.push_back(V3Block::info(res(locale, u"No published starting units match", u"لا توجد وحدات بداية منشورة مطابقة"),
                                               res(locale, u"Try other selected projects or adjust your constraints. Missing prices and payment terms are never zero.",
                                                   u"جرّب مشاريع مختارة أخرى أو عدّل القيود. الأسعار وشروط الدفع المفقودة ليست صفراً.")));
            }
            if (!blocks.empty()) {
                out.push_back(blocksItem(std::move(blocks)));
            }
            // Each match on a card of its own; one without evidence is its notice alone.
            for (const boost::json::object& match : matches) {
                V3ResultItem item = blocksItem(v3_records::twinMatch(locale, match));
                // The card form depends on the same test that twinMatch applies, so a notice is
                // not framed as if it were a match.
                if (v3_records::twinMatchShown(match)) {
                    item.kind = V3ResultItem::Kind::card;
                }
                out.push_back(std::move(item));
            }
            // Kept apart from the matches in an item of its own and added just when there is
            // something to report, which avoids an empty item at the end.
            if (V3Blocks missing = unavailable(locale, answer); !missing.empty()) {
                out.push_back(blocksItem(std::move(missing)));
            }
            break;
        }
        case V3Tool::present:
            // Slides are not built here; this branch gives just the notice. V3Presentation is the
            // class that draws an answer with slides.
            out.push_back(blocksItem({V3Block::info(res(locale, u"No presentation data available", u"لا توجد بيانات عرض متاحة"), {})}));
            break;
    }
    return out;
}

// Collects text from blocks alone. Items that carry data for a view, such as source records and
// publications, have no blocks and so add nothing.
QStringList texts(const std::vector<V3ResultItem>& items) {
    QStringList out;
    for (const V3ResultItem& item : items) {
        out.append(v3_blocks::texts(item.blocks));
    }
    return out;
}

}  // namespace v3_results

namespace v3_presentation {

// Works through the input once, character by character, so the & of an entity just written is not
// escaped again: "A&B <x>" becomes "A&amp;B &lt;x&gt;". The quotes are covered too, which lets the
// result stand inside an attribute value. Other characters, Arabic included, pass through
// unchanged.
QString escape(const QString& text) {
    QString out;
    // Leaves an eighth of extra room for the longer entities, so text with few special characters
    // is built without growing the string.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\'':
                out += QLatin1String("&#39;");
                break;
            case '/':
                out += QLatin1String("&#47;");
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Builds one document with its styles inline, so the saved file needs no other file beside it.
// Text from the answer and translated text go through escape before they are added; just fixed
// markup is added as it is. The locale decides the wording and number format, while rightToLeft
// decides the lang and dir attributes, so callers must pass a matching pair.
QString html(const QLocale& locale, bool rightToLeft, const boost::json::object& answer) {
    QString out;
    out.reserve(16384);
    out += QLatin1String("<!doctype html><html lang=\"");
    out += rightToLeft ? QLatin1String("ar") : QLatin1String("en");
    out += QLatin1String("\" dir=\"");
    out += rightToLeft ? QLatin1String("rtl") : QLatin1String("ltr");
    out += QLatin1String(
        "\"><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>ZELTO "
        "Intelligence</title><style>");
    // The print rules turn the dark cards into plain white pages, and break-after starts a new
    // page after each section, so one slide prints per page.
    out += QLatin1String(
        "body{margin:0;background:#101820;color:#e4e9ef;font:16px system-ui,sans-serif}section{max-width:900px;margin:"
        "32px auto;padding:32px;border:1px solid #41505e;border-radius:20px;background:#1b252e;break-after:page}h1,h2{"
        "color:#f27830}dt{color:#a9b2bf;margin-top:12px}dd{margin:4px 0 16px}small{color:#a9b2bf}@media print{body,"
        "section{background:white;color:#111}section{margin:0;border:0}}");
    out += QLatin1String("</style><body>");
    const QString scope = v3Text(answer, {"scope"});
    for (const boost::json::object& slide : v3Rows(answer.if_contains("slides"))) {
        out += QLatin1String("<section><h1>ZELTO MAPS</h1><h2>");
        // The title goes through textForm, so a number as title is printed as its digits instead
        // of being dropped.
        out += escape(textForm(slide.if_contains("title")));
        out += QLatin1String("</h2>");
        const boost::json::object content = v3Map(slide.if_contains("content"));
        if (scope == QLatin1String("project")) {
            const auto isTrue = [&content](const char* key) {
                const boost::json::value* v = content.if_contains(key);
                return v != nullptr && v->is_bool() && v->get_bool();
            };
            // Applies the same two flags as the on-screen project record, before any detail is
            // written, so a withdrawn project does not leak into a saved file.
            if (isTrue("restricted") || isTrue("removedFromCurrentSource")) {
                out += QLatin1String("<p>") + escape(res(locale, u"Project unavailable", u"المشروع غير متوفر")) +
                       QLatin1String("</p>");
            } else {
                out += QLatin1String("<p>") + escape(v3Text(content, {"developer"})) + QStringLiteral(" · ") +
                       escape(v3Text(content, {"district"})) + QLatin1String("</p>");
                const auto checked = v3Date(content.if_contains("checkedAt"));
                const boost::json::value* fresh = content.if_contains("catalogueFresh");
                const bool stale = fresh != nullptr && fresh->is_bool() && !fresh->get_bool();
                const std::optional<double> price = v3NumberOf(content.if_contains("startingPriceAed"));
                // The quote needs a check date, a catalogue not explicitly marked stale and a
                // price; failing one of them gives a dash. A missing catalogueFresh does not make
                // the price stale, which matches the project view on screen.
                const QString quote = !checked || stale || !price ? QStringLiteral("—") : escape(v3FinancialNumber(locale, *price));
                out += QLatin1String("<dl><dt>") +
                       escape(res(locale, u"Published starting quote · AED", u"سعر البداية المنشور · درهم")) +
                       QLatin1String("</dt><dd>") + quote + QLatin1String("</dd></dl><small>") +
                       escape(res(locale, u"Catalogue asking price, not a recorded sale.", u"سعر عرض الدليل وليس صفقة بيع مسجلة.")) +
                       QLatin1Char(' ') + escape(v3DateLabel(locale, checked)) + QLatin1String("</small>");
            }
        } else {
            // Other scopes are read as a publication from the slide's metrics, with the same
            // arguments V3SourceRecord uses, so the file and the screen judge the same data.
            const IntelligenceV3Publication publication(v3Map(content.if_contains("metrics")), scope,
                                                        v3Text(slide, {"id"}), 200);
            // Without validation no layout or figure is written, just the sentence saying that
            // validated figures are unavailable.
            if (publication.validated()) {
                out += QLatin1String("<small>") +
                       escape(v3DateLabel(locale, v3Date(publication.metrics().if_contains("asOfDate")))) +
                       QLatin1String("</small>");
                for (const boost::json::object& row : publication.layouts()) {
                    out += QLatin1String("<h3>") +
                           escape(v3LayoutTitle(locale, row) + QStringLiteral(" · ") + v3LayoutSize(locale, row)) +
                           QLatin1String("</h3><dl>");
                    // Goes through the shared metric list for every layout, so each layout has the
                    // same terms in the same order. Formatting gets the publication as well as the
                    // row.
                    for (const V3MetricDisplay& metric : v3Metrics()) {
                        out += QLatin1String("<dt>") + escape(metric.label(locale)) + QLatin1String("</dt><dd>") +
                               escape(metric.formatted(locale, publication, row)) + QLatin1String("</dd>");
                    }
                    out += QLatin1String("</dl>");
                }
            } else {
                out += QLatin1String("<p>") +
                       escape(res(locale, u"Validated figures unavailable", u"الأرقام المعتمدة غير متوفرة")) +
                       QLatin1String("</p>");
            }
        }
        // The closing note is inside the loop, so it stands on each slide and stays with it when a
        // single page is printed.
        out += QLatin1String("<p><small>") +
               escape(res(locale, u"Unavailable values are never zero. Historical figures are not forecasts.",
                          u"القيم غير المتوفرة ليست صفراً. الأرقام التاريخية ليست توقعات.")) +
               QLatin1String("</small></p></section>");
    }
    // Records that could not be supplied get sections after the slides, so the saved file shows
    // that the selection was larger than its content.
    for (const boost::json::object& missing : v3Rows(answer.if_contains("unavailable"))) {
        out += QLatin1String("<section><h2>") +
               escape(res(locale, u"Selected record unavailable", u"السجل المختار غير متوفر")) + QLatin1String("</h2><p>") +
               escape(textForm(missing.if_contains("id"))) + QLatin1String("</p></section>");
    }
    out += QLatin1String("</body></html>");
    return out;
}

}  // namespace v3_presentation

// Returns true once the file is written and false when the user cancels. A missing picker or a
// failed write throws, and the exception reaches whoever awaits the task. The text is taken by
// value because the coroutine goes on after the caller's own string may be gone.
QCoro::Task<bool> v3SavePresentationHtml(QString html) {
    const QByteArray bytes = html.toUtf8();
    auto* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        throw std::runtime_error("no save dialog");
    }
    // The task is held in a variable and then awaited by move.
    QCoro::Task<std::optional<QString>> choosing =
        picker->saveFile(pick(u"Save HTML presentation", u"حفظ العرض بصيغة HTML"), QStringLiteral("ZELTO_Intelligence.html"),
                         {QStringLiteral("HTML (*.html)")});
    std::optional<QString> path = co_await std::move(choosing);
    // A closed dialog and a blank path both count as cancelling, so neither leads to an error
    // message.
    if (!path || path->trimmed().isEmpty()) {
        co_return false;
    }
    // The ending is compared without regard to case: "deck" becomes "deck.html", while "deck.HTML"
    // is kept as chosen.
    if (!path->endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)) {
        *path += QStringLiteral(".html");
    }
    // A failed write is raised as an exception so that it cannot be mistaken for the false of a
    // cancelled dialog.
    if (!atomic_file::replace(*path, bytes)) {
        throw std::runtime_error("the presentation could not be written");
    }
    co_return true;
}

// The slides side by side, one page the width of the pager; a move to another page slides over 180 ms
// with an ease-out curve (at once when the platform asks for reduced motion). Right to left, the next
// page lies to the left.
class V3SlidePager final : public QWidget {
public:
    explicit V3SlidePager(QWidget* parent) : QWidget(parent) {}
    // Takes ownership through the parent and places all pages again, so the new page gets its size
    // and visibility at once.
    void addPage(QWidget* page) {
        page->setParent(this);
        m_pages.push_back(page);
        place();
    }
    void moveTo(int index) {
        // The running slide is stopped first; two animations writing m_position would pull the
        // pages back and forth.
        if (m_motion) {
            m_motion->stop();
            m_motion->deleteLater();
        }
        // A pager not yet on screen jumps too. This is what lets a rebuilt pager open directly on
        // the current slide instead of sliding there from the first.
        if (DesignContext::instance().animationsDisabled() || !isVisible()) {
            m_position = index;
            place();
            return;
        }
        auto* motion = new QVariantAnimation(this);
        motion->setDuration(180);
        motion->setEasingCurve(QEasingCurve::OutQuad);
        // Starts from the present position, which may lie between pages. A tap at 0.4 on the way
        // to page 1 therefore continues from 0.4 to its new target without a jump.
        motion->setStartValue(m_position);
        motion->setEndValue(static_cast<double>(index));
        QObject::connect(motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_position = value.toDouble();
            place();
        });
        m_motion = motion;
        // The animation deletes itself when it ends, and m_motion, being a QPointer, then becomes
        // null, so the next move finds nothing to stop.
        motion->start(QAbstractAnimation::DeleteWhenStopped);
    }
    [[nodiscard]] double position() const { return m_position; }

protected:
    // Page positions are multiples of the width, so they must be worked out again at each new
    // size, even in the middle of a slide.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // Derives all geometry from m_position, which may be fractional. With a width of 400 and a
    // position of 0.5, page 0 lies at -200 and page 1 at 200; right to left the signs are swapped.
    void place() {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            const double offset = (static_cast<double>(i) - m_position) * width();
            const int x = static_cast<int>(std::lround(rtl ? -offset : offset));
            m_pages[i]->setGeometry(x, 0, width(), height());
            // Only a page in sight takes the keyboard.
            m_pages[i]->setVisible(std::abs(static_cast<double>(i) - m_position) < 1.0);
        }
    }
    std::vector<QWidget*> m_pages;
    // Counted in pages, not pixels, so a resize does not disturb it.
    double m_position = 0;
    QPointer<QVariantAnimation> m_motion;
};

// The answer is moved into m_answer before the slides are counted, so the count reads the member.
// The outer layout must exist before redraw, which adds the body to it.
V3Presentation::V3Presentation(boost::json::object answer, QWidget* parent) : QWidget(parent), m_answer(std::move(answer)) {
    setObjectName(QStringLiteral("v3-presentation"));
    m_count = static_cast<int>(v3Rows(m_answer.if_contains("slides")).size());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    redraw();
}

// Ignores an index outside the slides or equal to the current one. The arrow handlers rely on this
// and pass the index plus or minus one unchecked. m_index is set before follow, which reads it.
void V3Presentation::show(int index) {
    if (index < 0 || index >= m_count || index == m_index) {
        return;
    }
    m_index = index;
    follow();
    if (m_pager != nullptr) {
        m_pager->moveTo(index);
    }
}

// Reports where the pages really are, so during a move it can lie between two indexes although
// m_index has already changed. Without slides there is no pager and the answer is 0.
double V3Presentation::pagerPosition() const {
    return m_pager != nullptr ? m_pager->position() : 0.0;
}

// The three controls are created and cleared together, so testing one is enough. The index counts
// from 0 and the label from 1: index 0 of 5 slides shows "1 / 5", with the previous arrow disabled
// and the next one enabled.
void V3Presentation::follow() {
    if (m_previous != nullptr) {
        m_previous->setEnabled(m_index > 0);
        m_next->setEnabled(m_index + 1 < m_count);
        m_position->setText(QStringLiteral("%1 / %2").arg(m_index + 1).arg(m_count));
    }
}

// Members are read just before the wait, while the widget surely exists. The document is complete
// at that point, so closing the presentation with the dialog still open does not stop the file
// from being written.
QCoro::Task<void> V3Presentation::save() {
    QPointer<V3Presentation> self(this);
    try {
        const QString document = v3_presentation::html(uiLocale(), DesignContext::instance().isArabic(), m_answer);
        QCoro::Task<bool> saving = v3SavePresentationHtml(document);
        co_await std::move(saving);
    } catch (...) {
        // Exceptions end here, as the button's handler does not await the task. The message
        // appears just while the presentation still exists, and a cancelled dialog raises none.
        if (self) {
            page_toast::show(pick(u"Could not save the presentation", u"تعذر حفظ العرض التقديمي"));
        }
    }
}

// Rebuilds everything inside m_body and leaves m_index and m_answer alone, so the reader stays on
// the same slide. The texts and arrow directions are chosen while building, so a change of
// language or direction needs a new call.
void V3Presentation::redraw() {
    if (m_body != nullptr) {
        layout()->removeWidget(m_body);
        // Deletion is put off until control returns to the event loop, so a rebuild started from
        // within one of the old widgets does not destroy it under its own handler.
        m_body->deleteLater();
    }
    // These pointed into the old body. They are cleared before the early return for an empty
    // answer, so follow, show and pagerPosition find null and not a widget about to be deleted.
    m_pager = nullptr;
    m_previous = nullptr;
    m_next = nullptr;
    m_position = nullptr;
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(12);
    QPointer<V3Presentation> self(this);
    const std::vector<boost::json::object> slides = v3Rows(m_answer.if_contains("slides"));
    // With no slides there is neither navigation nor a save button, just the notice, held at the
    // top by the stretch.
    if (slides.empty()) {
        column->addWidget(new V3InfoCard(pick(u"No published slides", u"لا توجد شرائح منشورة"), {}, QStringLiteral("info"), nullptr, m_body));
        column->addStretch(1);
        layout()->addWidget(m_body);
        return;
    }
    auto* nav = new QHBoxLayout;
    // Each arrow points the way its slide moves in from: right to left, the previous slide lies to the right.
    const bool rtl = m_body->layoutDirection() == Qt::RightToLeft;
    m_previous = new ZeltoOverlayCircleButton(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                                              pick(u"Previous slide", u"الشريحة السابقة"), 40, m_body);
    m_previous->setObjectName(QStringLiteral("v3-presentation-previous"));
    // The guarded pointer is tested on each tap, and show rejects an index below 0.
    connect(m_previous, &TapControl::tapped, this, [self] {
        if (self) {
            self->show(self->m_index - 1);
        }
    });
    m_next = new ZeltoOverlayCircleButton(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                          pick(u"Next slide", u"الشريحة التالية"), 40, m_body);
    m_next->setObjectName(QStringLiteral("v3-presentation-next"));
    connect(m_next, &TapControl::tapped, this, [self] {
        if (self) {
            self->show(self->m_index + 1);
        }
    });
    m_position = page_text::label(QString(), page_text::Role::strong, m_body);
    m_position->setAlignment(Qt::AlignCenter);
    nav->addWidget(m_previous);
    nav->addWidget(m_position, 1);
    nav->addWidget(m_next);
    column->addLayout(nav);
    // Called once both arrows and the label exist, as it writes to all three. It does not need the
    // pager, which is created next.
    follow();
    m_pager = new V3SlidePager(m_body);
    m_pager->setObjectName(QStringLiteral("v3-presentation-pager"));
    const QString scope = v3Text(m_answer, {"scope"});
    for (const boost::json::object& slide : slides) {
        // Every slide has its own scroll area, so scrolling down one long slide leaves the others
        // where they were.
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(20, 20, 20, 20);
        // Uses the same record view as the source comparison, so a project slide shows the full
        // project content and other scopes show the name over the metrics.
        pageColumn->addWidget(new V3SourceRecord(v3Map(slide.if_contains("content")), scope, v3Text(slide, {"id"}), page));
        pageColumn->addStretch(1);
        scroll->setWidget(page);
        m_pager->addPage(scroll);
    }
    // The new pager starts at position 0 and is not visible yet, so this places it on the current
    // slide at once, without motion.
    m_pager->moveTo(m_index);
    column->addWidget(m_pager, 1);
    ZeltoLiquidButton* save = page_buttons::secondary(pick(u"Save HTML presentation", u"حفظ العرض بصيغة HTML"),
                                                      QStringLiteral("v3-presentation-save"), m_body, 40);
    save->setIcon(QStringLiteral("download"));
    save->setSyncAction([self] {
        if (self) {
            // The task object is dropped at the end of the handler. A QCoro task starts running
            // when called and continues after its handle is gone, so the save still completes.
            [[maybe_unused]] QCoro::Task<void> saving = self->save();
        }
    });
    column->addWidget(save, 0, Qt::AlignLeading);
    // Only mentions that records are missing; the saved document lists them by id.
    if (!v3Rows(m_answer.if_contains("unavailable")).empty()) {
        column->addWidget(page_text::label(pick(u"Some selected records were unavailable.", u"بعض السجلات المختارة غير متوفرة."),
                                           page_text::Role::small, m_body, true));
    }
    // The finished body is added last, when its whole content is in place.
    layout()->addWidget(m_body);
}
