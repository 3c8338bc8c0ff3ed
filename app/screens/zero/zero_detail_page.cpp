// The opportunity's detail page.
#include "screens/zero/zero_detail_page.h"

#include "kivo/pages/page_kit.h"
#include "screens/zero/zero_detail_state.h"
#include "screens/zero/zero_evidence.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>

// Draws one opportunity as a full page and redraws it from scratch whenever its state object emits
// changed. The state fetches the opportunity and holds the access and expiry rules; rebuild()
// reads it, makes a new column, bottom bar and frame, and drops the old frame, while addContent()
// fills the column with cards. Input goes the other way: retry and reload call load() on the state
// and a bar entry calls act(). Since the widgets are thrown away so often, they keep no data of
// their own, and only the scroll position is carried over. openDetail() pushes such a page and
// waits for it.
ZeroDetailPage::ZeroDetailPage(const ZeroOpportunity& item, ZeroScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_state(new ZeroDetailState(item.id(), std::move(hooks), this)) {
    setObjectName(QStringLiteral("zero-detail-page"));
    setAccessibleName(m_state->hooks().copy(QStringLiteral("Opportunity evidence"), QStringLiteral("أدلة الفرصة")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Connected before start(), because load() emits changed before its first wait, and without a
    // controller it even finishes inside start().
    connect(m_state, &ZeroDetailState::changed, this, &ZeroDetailPage::rebuild);
    m_state->start();
    rebuild();
}

ZeroDetailPage::~ZeroDetailPage() {
    // The state is a child object, so it is deleted only after this body, when the page is no
    // longer a ZeroDetailPage. Cutting the connection here keeps a late changed from calling
    // rebuild() on it.
    m_state->disconnect(this);
}

void ZeroDetailPage::rebuild() {
    const ZeroScreenHooks& hooks = m_state->hooks();
    const QString language = hooks.languageCode();
    if (m_frame != nullptr) {
        // The scroll value has to be read before the old frame goes. It is kept in m_scroll, so a
        // rebuild that finds no column reuses the last known value.
        if (auto* old = m_frame->findChild<PageFrame*>()) {
            m_scroll = old->verticalScrollBar()->value();
        }
        m_frame->hide();
        // Deleted later, not at once: the retry button sits in this frame, and its handler reaches
        // rebuild() through load() while the button's own code is still running. Hiding the frame
        // takes it out of the layout until then.
        m_frame->deleteLater();
    }
    PageFrame* column = zero_page::column();
    QWidget* body = column->body();
    // Not part of the chain below: during a reload the state still holds the previous opportunity,
    // so the loading line stands above the old cards. On the first load it stands alone.
    if (m_state->loading()) {
        column->addWidget(new LoadingState(LoadingState::Style::line, {}, 1, body));
    }
    // Lost access is tested first, so it wins over a failure. Without a controller both hold, and
    // the reader gets the access message instead of a retry that could not succeed.
    if (!m_state->authorized()) {
        column->addWidget(zero_page::accessChanged(zero_detail::accessChangedText(hooks), body));
    } else if (m_state->failed()) {
        QPointer<ZeroDetailPage> self(this);
        auto* error = new ErrorState(hooks.copy(QStringLiteral("Evidence could not be verified. Try again."),
                                                QStringLiteral("تعذر التحقق من الأدلة. حاول مجدداً.")),
                                     [self] {
                                         // The page may close before the handler runs, so it goes
                                         // through the QPointer. Dropping the returned task does
                                         // not stop the load; a QCoro task runs on by itself.
                                         if (self) {
                                             QCoro::Task<void> again = self->m_state->load();
                                             (void)again;
                                         }
                                     },
                                     body);
        error->setObjectName(QStringLiteral("zero-detail-error"));
        column->addWidget(error);
    } else if (m_state->shown()) {
        addContent(column, *m_state->shown());
    }

    QWidget* bar = nullptr;
    // The bar follows the fetched record, not the card that opened the page. It is absent on the
    // first load, after a failure and after access is lost, since the state holds no opportunity
    // then.
    if (const std::optional<ZeroOpportunity>& shown = m_state->shown()) {
        QList<ZeroPageAction> actions;
        QPointer<ZeroDetailPage> self(this);
        for (const QString& key : shown->actions()) {
            const zero_detail::ActionLook look = zero_detail::actionLook(key, language);
            // The key is copied into the handler because the record it comes from is replaced by
            // the next load.
            actions.append({key, look.label, look.icon, [self, key] {
                                if (self) {
                                    QCoro::Task<void> running = self->m_state->act(QPointer<QWidget>(self.data()), key);
                                    (void)running;
                                }
                            }});
        }
        // The enabled flag is fixed for the life of this bar; a change of state reaches it only
        // through a new rebuild().
        bar = zero_page::bar(actions, m_state->actionsEnabled(), nullptr);
    }
    // Stays empty while a load runs, so the header offers no reload until the answer is in.
    std::function<void()> reload;
    if (m_state->canReload()) {
        QPointer<ZeroDetailState> state(m_state);
        reload = [state] {
            if (state) {
                QCoro::Task<void> again = state->load();
                (void)again;
            }
        };
    }
    m_frame = zero_page::frame(hooks.copy(QStringLiteral("Opportunity evidence"), QStringLiteral("أدلة الفرصة")), column, bar,
                               std::move(reload), this);
    layout()->addWidget(m_frame);
    column->verticalScrollBar()->setValue(m_scroll);
}

// Adds the cards in reading order to a column that rebuild() has just made, so nothing has to be
// cleared first. The language is read once and used for all texts of this pass.
void ZeroDetailPage::addContent(PageFrame* frame, const ZeroOpportunity& shown) {
    const ZeroScreenHooks& hooks = m_state->hooks();
    const QString language = hooks.languageCode();
    QWidget* body = frame->body();
    const auto add = [frame](QWidget* widget) { frame->addWidget(widget); };

    auto* head = new QWidget(body);
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(6);
    headColumn->addWidget(page_text::named(zero_page::text(shown.title(language), page_text::Role::title, head),
                                           QStringLiteral("zero-detail-title")));
    headColumn->addWidget(zero_page::text(shown.placeLabel(), page_text::Role::secondary, head));
    if (!shown.layout().isEmpty()) {
        headColumn->addWidget(zero_page::text(shown.layoutLabel(language), page_text::Role::secondary, head));
    }
    add(head);

    // Makes a titled card and adds it to the column at once, so the order of the calls below is
    // the order on the page. It captures by reference and must not outlive this call.
    const auto section = [&](const QString& english, const QString& arabic, const QString& objectName) {
        SectionCard* card = zero_page::panel(hooks.copy(english, arabic), body);
        card->setObjectName(objectName);
        add(card);
        return card;
    };
    SectionCard* happened = section(QStringLiteral("What happened?"), QStringLiteral("ماذا حدث؟"), QStringLiteral("zero-detail-happened"));
    happened->addWidget(zero_page::text(shown.title(language), page_text::Role::body, happened));

    SectionCard* matters = section(QStringLiteral("Why does it matter?"), QStringLiteral("لماذا يهم؟"), QStringLiteral("zero-detail-matters"));
    matters->addWidget(zero_page::text(shown.reason(language), page_text::Role::body, matters));

    SectionCard* priority = section(QStringLiteral("Explainable priority"), QStringLiteral("أولوية قابلة للتفسير"),
                                    QStringLiteral("zero-detail-priority"));
    // A score of 82 reads "82/100"; the parts below it are drawn as the record gives them and are
    // not summed or checked against it.
    priority->addWidget(page_text::named(
        zero_page::text(QString::number(shown.score()) + QStringLiteral("/100"), page_text::Role::value, priority),
        QStringLiteral("zero-detail-score")));
    for (const QString& line : zero_detail::scoreLines(shown, language)) {
        priority->addWidget(page_text::named(zero_page::text(line, page_text::Role::body, priority),
                                             QStringLiteral("zero-detail-score-part")));
    }
    priority->addWidget(zero_page::text(
        hooks.copy(QStringLiteral("This score ranks evidence and next-step relevance. It is not a probability or investment rating."),
                   QStringLiteral("يرتب التقييم الأدلة وملاءمة الخطوة التالية. ليس احتمالاً أو تصنيفاً استثمارياً.")),
        page_text::Role::secondary, priority));

    SectionCard* value = section(QStringLiteral("Potential business value"), QStringLiteral("القيمة المحتملة للعمل"),
                                 QStringLiteral("zero-detail-value"));
    // Falls back to the reason when the record names no value, in which case this card repeats the
    // text of the "Why does it matter?" card.
    value->addWidget(zero_page::text(zero_detail::valueText(shown, language), page_text::Role::body, value));

    SectionCard* evidence = section(QStringLiteral("What is the evidence?"), QStringLiteral("ما الأدلة؟"),
                                    QStringLiteral("zero-detail-evidence"));
    evidence->addWidget(new ZeroEvidence(shown, language, evidence));

    if (const QString analysis = shown.analysis(language); !analysis.isEmpty()) {
        SectionCard* ai = section(QStringLiteral("ZELTO AI interpretation"), QStringLiteral("تفسير ذكاء زيلتو"),
                                  QStringLiteral("zero-detail-analysis"));
        ai->addWidget(zero_page::text(analysis, page_text::Role::body, ai));
    }
    // The condition behind this card, expired or stale, also disables the bottom bar, so the card
    // tells the reader why the actions do not respond.
    if (m_state->refreshRequired()) {
        SectionCard* refresh = section(QStringLiteral("Refresh required"), QStringLiteral("يلزم التحديث"),
                                       QStringLiteral("zero-detail-refresh"));
        refresh->addWidget(zero_page::text(
            hooks.copy(QStringLiteral("This saved evidence has expired. Refresh discoveries before acting."),
                       QStringLiteral("انتهت صلاحية هذه الأدلة المحفوظة. حدّث الاكتشافات قبل اتخاذ إجراء.")),
            page_text::Role::body, refresh));
    }
}

QWidget* makeZeroDetailPage(const ZeroOpportunity& item, ZeroScreenHooks hooks, QWidget* parent) {
    return new ZeroDetailPage(item, std::move(hooks), parent);
}

namespace zero_screens {

// The arguments are taken by value because a coroutine's reference parameters could dangle once it
// is suspended.
QCoro::Task<void> openDetail(QPointer<QWidget> context, ZeroOpportunity item, ZeroScreenHooks given) {
    const ZeroScreenHooks hooks = given.withDefaults();
    // The factory holds its own copies of the item and the hooks, so it does not depend on this
    // coroutine's locals.
    QCoro::Task<void> shown = hooks.pushAndWait(
        context, [item, hooks](QWidget* parent) { return makeZeroDetailPage(item, hooks, parent); },
        QStringLiteral("/zelto-zero/opportunity"));
    co_await std::move(shown);
}

}  // namespace zero_screens
