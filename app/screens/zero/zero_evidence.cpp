// The evidence list and the feed pages' shared pieces.
#include "screens/zero/zero_evidence.h"

#include "screens/zero/zero_shell.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <QBoxLayout>
#include <QPainter>
#include <QLabel>
#include <QPointer>

namespace {

// Turns a field of an evidence item into text. A missing field and a JSON null both give an empty
// string, which the caller takes as "no line"; a string gives its own characters, and other kinds
// go through textForm().
QString evidenceText(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (const auto* string = value->if_string()) {
        return QString::fromUtf8(string->data(), static_cast<qsizetype>(string->size()));
    }
    return json_read::textForm(*value);
}

// A hairline in the theme's divider colour between evidence groups.
class EvidenceDivider final : public QWidget {
public:
    // Nine pixels high with the line at 4.5, the middle of the fifth row, which leaves four clear
    // pixels above and below.
    explicit EvidenceDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour is read at each paint, so a repaint after a change of theme picks up the new
        // one.
        painter.setPen(QPen(design::palette().divider, 1));
        painter.drawLine(QPointF(0, 4.5), QPointF(width(), 4.5));
    }
};

QWidget* evidenceDivider(QWidget* parent) {
    return new EvidenceDivider(parent);
}

// The folded "Source reference" of a group: its first item's snapshot and address, one per line.
QWidget* evidenceSourceReference(const boost::json::object& first, const QString& languageCode, QWidget* parent) {
    QStringList lines;
    // The order of the keys is the order of the lines: snapshot first, then the address. An item
    // with only one of them gives a single line.
    for (const char* key : {"snapshot", "source_url"}) {
        if (const QString line = evidenceText(first.if_contains(key)); !line.isEmpty()) {
            lines << line;
        }
    }
    if (lines.isEmpty()) {
        // With neither field there is nothing to unfold, so no box is made and the caller has to
        // test for null.
        return nullptr;
    }
    const QString title = languageCode == u"ar" ? QStringLiteral("مرجع المصدر") : QStringLiteral("Source reference");
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("zero-source-reference"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Made without a parent; addLayout() below hands it over to the column.
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(page_text::label(title, page_text::Role::label, box), 1);
    auto* unfold = new KivoIconButton(QStringLiteral("keyboard_arrow_down"), title, 36, 20, box);
    unfold->setObjectName(QStringLiteral("zero-source-reference-toggle"));
    head->addWidget(unfold);
    column->addLayout(head);
    QLabel* reference = zero_page::text(lines.join(u'\n'), page_text::Role::secondary, box, true);
    reference->setObjectName(QStringLiteral("zero-source-reference-text"));
    // Starts folded, in step with the downward arrow the button is made with.
    reference->setVisible(false);
    column->addWidget(reference);
    // The label is the connection's context, so the handler is dropped with it.
    QObject::connect(unfold, &TapControl::tapped, reference, [reference, unfold] {
        reference->setVisible(!reference->isVisible());
        // Set after the visibility has been switched, so the arrow shows the new state: the first
        // tap reveals the text and turns the arrow up, the second hides it and turns it down.
        unfold->setIcon(reference->isVisible() ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
    });
    return box;
}

}  // namespace

// Builds the whole list once from the opportunity and keeps no reference to it. Later data does
// not reach this widget; the detail page makes a new one on each redraw.
ZeroEvidence::ZeroEvidence(const ZeroOpportunity& opportunity, const QString& languageCode, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("zero-evidence"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A group's first item speaks for the whole group, both in the source line and in the folded
    // reference. first() needs at least one item, so the groups must not be empty.
    for (const QList<boost::json::object>& group : zeroEvidenceGroups(opportunity.evidence())) {
        column->addWidget(zero_page::text(zeroSourceSummary(group.first(), languageCode), page_text::Role::small, this));
        for (const boost::json::object& item : group) {
            // An item without a label passes a JSON null to zeroLocalized() and still gets its
            // row, so the value below it is not lost.
            const auto* label = item.if_contains("label");
            column->addWidget(zero_page::text(zeroLocalized(label ? *label : boost::json::value(), languageCode),
                                              page_text::Role::label, this));
            QLabel* value = zero_page::text(zeroEvidenceValue(item, languageCode), page_text::Role::value, this, true);
            value->setObjectName(QStringLiteral("zero-evidence-value"));
            column->addWidget(value);
        }
        if (QWidget* reference = evidenceSourceReference(group.first(), languageCode, this)) {
            column->addWidget(reference);
        }
        // Follows the last group as well, where it parts the evidence from the limitations and the
        // caution.
        column->addWidget(evidenceDivider(this));
    }
    const auto* limitations = opportunity.raw().if_contains("limitations");
    if (const QString text = zeroLocalized(limitations ? *limitations : boost::json::value(), languageCode);
        !text.isEmpty()) {
        column->addWidget(zero_page::text(text, page_text::Role::body, this));
    }
    // Added without a condition, so the caution's label is there even when the opportunity has no
    // evidence or limitations.
    QLabel* caution = zero_page::text(zeroEvidenceCaution(opportunity, languageCode), page_text::Role::small, this);
    caution->setObjectName(QStringLiteral("zero-evidence-caution"));
    column->addWidget(caution);
}

namespace zero_page {

QWidget* bar(const QList<ZeroPageAction>& actions, bool enabled, QWidget* parent) {
    // Callers get null, not an empty bar; frame() accepts that and passes a null navigation on to
    // the shell.
    if (actions.isEmpty()) {
        return nullptr;
    }
    // The feed's own navigation: three entries and More when narrow, six otherwise; inert while disabled.
    QList<ZeroNavAction> entries;
    for (const ZeroPageAction& action : actions) {
        // Copied out of the list, because the handler outlives the caller's actions: the detail
        // page builds them in a local list.
        std::function<void()> run = action.onSelected;
        entries.append({action.id, action.label, action.icon, [run, enabled] {
                            // Tests the function too, since calling an empty std::function throws.
                            // The enabled flag is the one given when the bar was made, so a change
                            // needs a new bar.
                            if (enabled && run) {
                                run();
                            }
                        }});
    }
    return new ZeroNavigation(std::move(entries), std::nullopt, enabled, parent);
}

QWidget* frame(const QString& title, QWidget* body, QWidget* bar, std::function<void()> onReload, QWidget* page) {
    ZeroShell::Options options;
    options.title = title;
    options.showHeader = true;
    options.body = body;
    // The cast gives null for a null bar, and also for a widget that is not a ZeroNavigation,
    // which would then not be handed to the shell.
    options.navigation = qobject_cast<ZeroNavigation*>(bar);
    // May be empty, as on the detail page while it loads.
    options.onReload = std::move(onReload);
    // The back handler is stored in the shell and must not keep a bare pointer to the page, which
    // can be gone by the time it runs.
    QPointer<QWidget> self(page);
    options.onBack = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self, DesktopFallbackTarget::dismiss);
        }
    };
    return new ZeroShell(std::move(options), page);
}

// The column is made without a parent, so the caller has to put it into a frame, as the detail
// page does right after filling it.
PageFrame* column() {
    PageFrame::Options options;
    options.maxWidth = 900;
    options.padding = QMargins(16, 16, 16, 24);
    options.spacing = 16;
    return new PageFrame(options);
}

SectionCard* panel(const QString& title, QWidget* parent) {
    auto* card = new SectionCard(title, {}, parent);
    card->setSpacing(10);
    return card;
}

QLabel* text(const QString& value, page_text::Role role, QWidget* parent, bool selectable) {
    QLabel* label = page_text::label(value, role, parent, true);
    // Selection is allowed by mouse and by keyboard, for texts worth copying such as evidence
    // values and source references.
    if (selectable) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    return label;
}

// Only allowed() is run under observation, so the session values it reads decide when the watch
// runs again. The result is passed on without comparing it to the last one: if a value changes and
// access still holds, changed(true) is called again, so the callback must cope with repeats.
void watchAccess(QObject* owner, std::function<bool()> allowed, std::function<void(bool)> changed) {
    reactive::observe(owner, [allowed = std::move(allowed), changed = std::move(changed)] {
        const bool now = allowed();
        // The redraw reads values of its own, which must not make the watch run again.
        reactive::untracked([&changed, now] { changed(now); });
    });
}

QLabel* accessChanged(const QString& message, QWidget* parent) {
    QLabel* label = page_text::named(text(message, page_text::Role::body, parent), QStringLiteral("zero-access-changed"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace zero_page
