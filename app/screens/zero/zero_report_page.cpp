// The market brief page and its content.
#include "screens/zero/zero_report_page.h"

#include "kivo/pages/page_kit.h"
#include "screens/zero/zero_actions.h"
#include "screens/zero/zero_detail_page.h"
#include "screens/zero/zero_evidence.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/presentation/design_context.h"

#include <boost/json/value.hpp>

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

// Builds the readable market brief of one opportunity and the page that offers it for copying or
// passes it on. ZeroBriefContent is a fixed view, filled once in the language it is given;
// ZeroReportPage makes a new one at each allowed refresh and shows the access message otherwise.
// The bar's buttons all lead to runAction, which picks the step by id. Access is tested when
// drawing and again when copying or opening the agent, since it can end while the page is open.
ZeroBriefContent::ZeroBriefContent(const ZeroOpportunity& opportunity, const QString& languageCode, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("zero-brief-content"));
    const bool arabic = languageCode == u"ar";
    const auto pick = [arabic](const QString& english, const QString& arabicText) { return arabic ? arabicText : english; };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(zero_page::text(QStringLiteral("ZELTO ZERO"), page_text::Role::label, this));
    // The title in the small headline, bold (its colour the title role's, following the theme).
    QLabel* title = zero_page::text(opportunity.title(languageCode), page_text::Role::title, this, true);
    title->setFont(design::font(design::theme().text.headlineSmall.withWeight(700)));
    column->addWidget(page_text::named(title, QStringLiteral("zero-brief-title")));
    QStringList place;
    // The label is asked for only when the opportunity has a layout. Empty parts are dropped
    // before joining, so the separator appears just between two texts: place A and layout B give
    // "A · B", place A alone gives "A", and with neither the line is left out.
    for (const QString& part : {opportunity.placeLabel(), opportunity.layout().isEmpty() ? QString() : opportunity.layoutLabel(languageCode)}) {
        if (!part.isEmpty()) {
            place << part;
        }
    }
    if (!place.isEmpty()) {
        column->addWidget(zero_page::text(place.join(QStringLiteral(" · ")), page_text::Role::secondary, this));
    }

    SectionCard* about = zero_page::panel(pick(QStringLiteral("The opportunity"), QStringLiteral("الفرصة")), this);
    const QString reason = opportunity.reason(languageCode);
    about->addWidget(zero_page::text(reason, page_text::Role::body, about, true));
    const auto* potential = opportunity.raw().if_contains("potential_value");
    // An absent potential_value goes in as JSON null. The section is skipped when the text is
    // empty or equals the reason, which would otherwise stand twice in the same card.
    if (const QString value = zeroLocalized(potential ? *potential : boost::json::value(), languageCode);
        !value.isEmpty() && value != reason) {
        // In the small title style.
        QLabel* heading = zero_page::text(pick(QStringLiteral("How to use this insight"), QStringLiteral("كيف تستفيد من هذه المعلومات")),
                                          page_text::Role::heading, about);
        // Set after the helper has made the label, so this font replaces the one that came with
        // the heading role.
        heading->setFont(design::font(design::theme().text.titleSmall));
        about->addWidget(page_text::named(heading, QStringLiteral("zero-brief-use-heading")));
        about->addWidget(zero_page::text(value, page_text::Role::body, about, true));
    }
    column->addWidget(about);

    SectionCard* evidence = zero_page::panel(pick(QStringLiteral("Market evidence"), QStringLiteral("أدلة السوق")), this);
    evidence->addWidget(new ZeroEvidence(opportunity, languageCode, evidence));
    column->addWidget(evidence);

    column->addWidget(zero_page::text(
        pick(QStringLiteral("Review the source and verify current availability before sharing this brief with a client."),
             QStringLiteral("راجع المصدر وتحقق من التوفر الحالي قبل مشاركة هذا الموجز مع العميل.")),
        page_text::Role::small, this));
}

ZeroReportPage::ZeroReportPage(const ZeroOpportunity& opportunity, ZeroScreenHooks hooks, std::optional<QString> owner,
                               QWidget* parent)
    : QWidget(parent), m_access(opportunity, std::move(hooks), ZeroOwnedAccess::Kind::brief, std::move(owner)),
      m_holder(this) {
    setObjectName(QStringLiteral("zero-report-page"));
    setAccessibleName(m_access.hooks().copy(QStringLiteral("Market brief"), QStringLiteral("موجز السوق")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Redrawn whenever a session value the access test reads changes; expiry is seen at the next redraw.
    QPointer<ZeroReportPage> self(this);
    zero_page::watchAccess(
        this, [self] { return self && self->m_access.allowed(); },
        [self](bool allowed) {
            // The first report always draws, since the empty m_shownAllowed equals neither true
            // nor false. Later reports redraw on a change only: true after true keeps the present
            // frame, false after true replaces it with the message.
            if (self && self->m_shownAllowed != allowed) {
                self->refresh();
            }
        });
}

// Makes no access test of its own, so a caller that hands the text on must test first, as
// copyBrief does. The language is read at each call, so after a language change the copied text
// can differ from the language the page was last drawn in.
QString ZeroReportPage::brief() const {
    return m_access.opportunity().report(m_access.hooks().languageCode());
}

void ZeroReportPage::refresh() {
    const ZeroScreenHooks& hooks = m_access.hooks();
    const bool allowed = m_access.allowed();
    m_shownAllowed = allowed;
    // Deletion is deferred because a button inside the old frame may still be on the call stack;
    // hiding it first keeps two frames from showing together until then.
    if (m_frame != nullptr) {
        m_frame->hide();
        m_frame->deleteLater();
    }
    const QString title = hooks.copy(QStringLiteral("Market brief"), QStringLiteral("موجز السوق"));
    PageFrame* column = zero_page::column();
    QWidget* bar = nullptr;
    if (allowed) {
        column->addWidget(new ZeroBriefContent(m_access.opportunity(), hooks.languageCode(), column->body()));
        QPointer<ZeroReportPage> self(this);
        // Makes one handler per button. The id is copied into the handler, because the parameter
        // is gone by the time of the tap, and the QPointer turns a tap that arrives after the
        // page's end into nothing.
        const auto action = [self](const QString& id) {
            return [self, id] {
                if (self) {
                    // The task starts running here and is not awaited. Dropping the local does not
                    // cancel it, so runAction must cope with the page closing while it waits.
                    QCoro::Task<void> running = self->runAction(id);
                    (void)running;
                }
            };
        };
        bar = zero_page::bar({{QStringLiteral("copy"), hooks.copy(QStringLiteral("Copy brief"), QStringLiteral("نسخ الموجز")),
                               QStringLiteral("content_copy"), action(QStringLiteral("copy"))},
                              {QStringLiteral("agent"), hooks.copy(QStringLiteral("ZELTO Agent"), QStringLiteral("وكيل زيلتو")),
                               QStringLiteral("hub"), action(QStringLiteral("agent"))},
                              {QStringLiteral("media"), hooks.copy(QStringLiteral("ZELTO Media"), QStringLiteral("إعلام زيلتو")),
                               QStringLiteral("campaign"), action(QStringLiteral("media"))}},
                             true, nullptr);
    } else {
        column->addWidget(zero_page::accessChanged(zero_detail::accessChangedText(hooks), column->body()));
    }
    m_frame = zero_page::frame(title, column, bar, {}, this);
    layout()->addWidget(m_frame);
}

void ZeroReportPage::copyBrief() {
    // The bar may have been drawn while access still held, so the tap tests again before any text
    // reaches the clipboard.
    if (!m_access.allowed()) {
        return;
    }
    const ZeroScreenHooks& hooks = m_access.hooks();
    hooks.copyText(brief());
    // The clipboard answers at once here; the access check still runs again as after a wait.
    if (m_access.allowed()) {
        hooks.toast(hooks.copy(QStringLiteral("Market brief copied"), QStringLiteral("تم نسخ موجز السوق")));
    }
}

// The id is taken by value so that it is kept in the coroutine's frame; a reference could dangle
// after the first wait. An id other than the three below ends without doing anything.
QCoro::Task<void> ZeroReportPage::runAction(QString id) {
    // A copy, not a reference into m_access: the page may be deleted while the agent or media task
    // is pending, and the hooks must last until that task is done. For the same reason no member
    // is touched after either co_await.
    const ZeroScreenHooks hooks = m_access.hooks();
    if (id == u"copy") {
        copyBrief();
        co_return;
    }
    QPointer<QWidget> context(this);
    if (id == u"agent") {
        if (!m_access.allowed()) {
            co_return;
        }
        // The test given to the agent captures this copy of the access state instead of the page,
        // so it can still be asked after the page has closed.
        const ZeroOwnedAccess access = m_access;
        QCoro::Task<void> agent = hooks.openAgent(context, m_access.opportunity().agentPrompt(hooks.languageCode(), true),
                                                  [access] { return access.allowed(); });
        co_await std::move(agent);
        co_return;
    }
    if (id == u"media") {
        QCoro::Task<void> media = ZeroActions::open(context, QStringLiteral("media"), m_access.opportunity(), hooks);
        co_await std::move(media);
    }
}

QWidget* makeZeroReportPage(const ZeroOpportunity& item, ZeroScreenHooks hooks, QWidget* parent) {
    const ZeroScreenHooks live = hooks.withDefaults();
    // The owner is read here, outside the builder, so building the page later cannot bind it to a
    // different account.
    const QString owner = live.identity();
    return new WorkspaceModuleBoundary(
        QStringLiteral("workspace.zeltoZero"),
        [item, live, owner](QWidget* inside) -> QWidget* { return new ZeroReportPage(item, live, owner, inside); }, parent);
}
