// The custom domains page.
#include "screens/sites/sites_domains_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "locale/launchers.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "kivo/dialogs/liquid_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>

namespace sites_domains_view {

// Builds the domain settings page of one site and keeps it in step with SitesDomainsState. The
// constructor lays out the fixed parts, subscribes render to the state's changes and then starts
// the first load. Buttons only call the state (load, add, verify, remove), and the outcome comes
// back through render, which picks one of three faces and rebuilds the domain cards for the
// content face. The row built here, a value with a copy button, serves both the site's own link
// and the DNS records.
QWidget* copyRow(const QString& badge, const QString& host, const QString& value, QWidget* parent) {
    auto* row = SectionCard::panel(parent, 4, 14);
    auto* line = new QHBoxLayout();
    line->setSpacing(8);
    // The site's link passes neither badge nor host, so only the copy button stands above the
    // value; a DNS record passes both, such as "TXT" and "@".
    if (!badge.isEmpty()) {
        line->addWidget(new StatusPill(badge, PillTone::info, {}, row));
    }
    if (!host.isEmpty()) {
        line->addWidget(page_text::label(host, page_text::Role::caption, row));
    }
    line->addStretch();
    auto* copy = new KivoIconButton(QStringLiteral("content_copy"), QStringLiteral("Copy"), 36, 18, row);
    // The lambda holds its own copy of the value, and using the row as context ends the connection
    // when the row is destroyed.
    QObject::connect(copy, &TapControl::tapped, row, [value] { common::copyToClipboard(value, QStringLiteral("Copied")); });
    line->addWidget(copy);
    row->body()->addLayout(line);
    auto* text = page_text::label(value, page_text::Role::body, row);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Links and record values read left to right even when the application's layout is mirrored.
    text->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(text);
    return row;
}

}  // namespace sites_domains_view

SitesDomainsScreen::SitesDomainsScreen(ZeltoSiteDetail site, QWidget* parent) : QWidget(parent), m_state(std::move(site)) {
    setObjectName(QStringLiteral("sites_domains"));
    setAccessibleName(QStringLiteral("Domain settings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    // Becomes null when the page is destroyed, so a callback that arrives late does nothing.
    // Lambdas that outlive this constructor call capture it instead of a bare `this`.
    QPointer<SitesDomainsScreen> self(this);
    sites_kit::HeaderOptions bar;
    bar.title = QStringLiteral("Domain settings");
    bar.icon = QStringLiteral("public");
    bar.onReload = [self] {
        if (self) {
            self->m_state.load();
        }
    };
    column->addWidget(sites_kit::header(this, bar));

    // One face shows at a time. render selects it by pointer, so the order in which the faces are
    // added below carries no meaning.
    m_faces = new QStackedWidget(this);
    m_loadingFace = new ZsLoadingList(m_faces);
    m_errorFace = new QWidget(m_faces);
    // Starts empty; render fills it with the current failure each time the failed face is shown.
    m_errorColumn = new QVBoxLayout(m_errorFace);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PageFrame(PageFrame::Options{820, QMargins(8, 8, 8, 24), 14, false}, m_faces);
    m_content = frame;

    // The site's own link.
    auto* path = new SectionCard(QStringLiteral("ZELTO link — live instantly"), {}, frame);
    path->setObjectName(QStringLiteral("sites_domains_path"));
    // Read once, as render does not refresh this card. A slug of "cafe" shows "/sites/cafe".
    path->addWidget(sites_domains_view::copyRow({}, {}, m_state.pathText(), path));
    path->addWidget(page_text::label(QStringLiteral("No setup needed. This link works as soon as the site is published."),
                                     page_text::Role::secondary, path, true));
    frame->addWidget(path);

    // Adding a domain.
    auto* add = new SectionCard(QStringLiteral("Connect your own domain"),
                                QStringLiteral("Use a domain you already own, such as yourbrand.ae. You will add two DNS records at your "
                                               "domain provider, then verify."),
                                frame);
    add->setObjectName(QStringLiteral("sites_domains_add"));
    m_field = new GlassTextField(QStringLiteral("Your domain"), QStringLiteral("yourbrand.ae"), 1.0, add);
    m_field->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    // These hints steer an on-screen keyboard and check nothing; trimming and the test for a blank
    // entry are done in SitesDomainsState::add.
    m_field->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    add->addWidget(m_field);
    m_add = page_buttons::primary(QStringLiteral("Add domain"), QStringLiteral("sites_domains_add_button"), add);
    m_add->setIcon(QStringLiteral("add"));
    m_add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Shared by the button and the Enter key. Enter does not go through the button, so its busy
    // look cannot stop a second submit; the state ignores an add while another is running.
    const auto submit = [self] {
        if (self) {
            self->m_state.add(self->m_field->text());
        }
    };
    m_add->setSyncAction(submit);
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, submit);
    add->addWidget(m_add);
    // This card and the "coming soon" card are both built up front, and render shows exactly one
    // of them, depending on the limits that were loaded.
    m_addCard = add;
    frame->addWidget(add);

    // Coming soon: a lock before the title, the text below.
    SectionCard* soon = SectionCard::panel(frame, 8, 20);
    auto* soonHead = new QHBoxLayout();
    soonHead->setSpacing(10);
    soonHead->addWidget(GlyphView::inRole(QStringLiteral("lock"), page_text::Role::accent, 22, soon), 0, Qt::AlignVCenter);
    soonHead->addWidget(page_text::label(QStringLiteral("Custom domains are coming soon"), page_text::Role::heading, soon, true), 1);
    soon->body()->addLayout(soonHead);
    soon->addWidget(page_text::label(
        QStringLiteral("Custom domain connection is not enabled on the server yet. Your ZELTO link above works now."),
        page_text::Role::secondary, soon, true));
    soon->setObjectName(QStringLiteral("sites_domains_coming_soon"));
    m_comingSoon = soon;
    frame->addWidget(soon);

    // The domain cards get a holder of their own, so they can be cleared and rebuilt, or hidden
    // together, without touching the fixed cards above.
    m_domainsHolder = new QWidget(frame);
    m_domainsColumn = new QVBoxLayout(m_domainsHolder);
    m_domainsColumn->setContentsMargins(0, 0, 0, 0);
    m_domainsColumn->setSpacing(14);
    frame->addWidget(m_domainsHolder);

    m_faces->addWidget(m_loadingFace);
    m_faces->addWidget(m_errorFace);
    m_faces->addWidget(m_content);
    column->addWidget(m_faces, 1);

    // Comes after all the widgets exist, because render uses them without null checks. m_changes
    // is declared after m_state in the class, so it is destroyed first.
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // Must follow the subscription: load signals a change at once, and that first signal brings up
    // the loading face.
    m_state.load();
}

SitesDomainsScreen::~SitesDomainsScreen() = default;

void SitesDomainsScreen::render() {
    // The counter empties the field once for each successful add, not on each render. When the
    // count goes from 0 to 1 the text is cleared; later renders still see 1 and leave alone what
    // the user types next. It stands before the switch so that it also works when the face is
    // loading or failed.
    if (m_state.addedCount() != m_addedSeen) {
        m_addedSeen = m_state.addedCount();
        m_field->setText(QString());
    }
    // Disabled with its small spinner while a domain is being added.
    m_add->setBusyShown(m_state.adding());
    switch (m_state.face()) {
        case SitesDomainsState::Face::loading:
            m_faces->setCurrentWidget(m_loadingFace);
            return;
        case SitesDomainsState::Face::failed: {
            // render can run again while the state is still failed, so the earlier error row is
            // removed before a new one is added.
            editor_form::clearRows(m_errorColumn);
            QPointer<SitesDomainsScreen> self(this);
            // Dereferencing is valid here, since face() returns failed only when loadError holds a
            // text.
            m_errorColumn->addWidget(new ZsErrorState(*m_state.loadError(), [self] {
                if (self) {
                    self->m_state.load();
                }
            }, m_errorFace));
            m_faces->setCurrentWidget(m_errorFace);
            return;
        }
        case SitesDomainsState::Face::content:
            break;
    }
    // Also false while no limits have been loaded, in which case the "coming soon" card is the one
    // made visible.
    const bool enabled = m_state.customDomainsEnabled();
    m_addCard->setVisible(enabled);
    m_comingSoon->setVisible(!enabled);
    m_domainsHolder->setVisible(enabled);
    // The cards are rebuilt before the face is switched, so the content appears already up to
    // date.
    renderDomains();
    m_faces->setCurrentWidget(m_content);
}

void SitesDomainsScreen::renderDomains() {
    // Cards are discarded and made anew on each content render, so nothing may be kept in them
    // between renders. Clearing comes before the enabled check, so cards from an earlier load also
    // go when custom domains are turned off.
    editor_form::clearRows(m_domainsColumn);
    if (!m_state.customDomainsEnabled()) {
        return;
    }
    for (const ZeltoSiteDomain& domain : m_state.domains()) {
        m_domainsColumn->addWidget(domainCard(domain, m_domainsHolder));
    }
}

QWidget* SitesDomainsScreen::domainCard(const ZeltoSiteDomain& domain, QWidget* parent) {
    // The two flags choose the middle of the card: unverified shows the DNS records, verified
    // without SSL shows the SSL note, and with both in place neither appears.
    const bool verified = SitesDomainsState::verified(domain);
    const bool ssl = SitesDomainsState::sslActive(domain);
    // verifyingId is an optional; an empty one equals no id, not even 0, so without a running
    // verification no card looks busy.
    const bool verifying = m_state.verifyingId() == domain.id;
    auto* card = new SectionCard({}, {}, parent);
    card->setObjectName(QStringLiteral("sites_domain_") + QString::number(domain.id));
    card->setAccessibleName(domain.domain);

    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    auto* name = page_text::label(domain.domain, page_text::Role::heading, card);
    name->setLayoutDirection(Qt::LeftToRight);
    head->addWidget(name, 1);
    head->addWidget(new ZeltoSiteStatusChip(domain.status, card));
    auto* remove = new KivoIconButton(QStringLiteral("delete"), QStringLiteral("Remove domain"), 36, 20, card);
    remove->setAccessibleName(QStringLiteral("Remove domain, ") + domain.domain);
    QPointer<SitesDomainsScreen> self(this);
    // `domain` refers to an entry of the state's list, which a reload replaces. The handler runs
    // later, so it needs its own copy.
    const ZeltoSiteDomain copy = domain;
    connect(remove, &TapControl::tapped, this, [self, copy] {
        if (self) {
            self->askRemove(copy);
        }
    });
    head->addWidget(remove);
    card->body()->addLayout(head);

    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    chips->addWidget(new StatusPill(verified ? QStringLiteral("DNS verified") : QStringLiteral("Waiting for DNS"),
                                    verified ? PillTone::success : PillTone::warning, verified ? QStringLiteral("verified") : QStringLiteral("dns"),
                                    card));
    chips->addWidget(new StatusPill(ssl ? QStringLiteral("SSL active") : QStringLiteral("SSL not active yet"),
                                    ssl ? PillTone::success : PillTone::warning, ssl ? QStringLiteral("lock") : QStringLiteral("lock_open"), card));
    chips->addStretch();
    card->body()->addLayout(chips);

    if (!verified) {
        card->addWidget(page_text::label(QStringLiteral("ADD THESE RECORDS AT YOUR DOMAIN PROVIDER"), page_text::Role::label, card));
        for (const SitesDomainsState::DnsRecord& record : SitesDomainsState::records(domain)) {
            card->addWidget(sites_domains_view::copyRow(record.type, record.host, record.value, card));
        }
        card->addWidget(page_text::label(QStringLiteral("DNS changes usually apply in minutes but can take up to 24–48 hours."),
                                         page_text::Role::caption, card, true));
    } else if (!ssl) {
        card->addWidget(page_text::label(QStringLiteral("SSL is issued on the server after DNS verification. The padlock turns green here "
                                                        "once HTTPS is confirmed working — we never claim SSL before that."),
                                         page_text::Role::secondary, card, true));
    }
    // Independent of the two flags: a verified domain that carries an error message shows the
    // banner too.
    if (!domain.errorMessage.isEmpty()) {
        card->addWidget(new WarningBanner(domain.errorMessage, card));
    }
    // Verified: the outlined "Re-check DNS & SSL"; otherwise the filled "Verify DNS". Either is disabled
    // with a small spinner while this domain is being verified.
    const QString checkLabel = verified ? QStringLiteral("Re-check DNS & SSL") : QStringLiteral("Verify DNS");
    const QString checkName = QStringLiteral("sites_domain_verify_") + QString::number(domain.id);
    ZeltoLiquidButton* check = verified ? page_buttons::secondary(checkLabel, checkName, card)
                                        : page_buttons::primary(checkLabel, checkName, card);
    if (verified) {
        check->setOutlineLook(true);
    }
    check->setIcon(QStringLiteral("verified"));
    check->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    check->setBusyShown(verifying);
    // Named with its domain: a page holds one such button a domain.
    check->setAccessibleName(checkLabel + QStringLiteral(", ") + domain.domain);
    // Only the id is captured, for the same reason as the copy above: the reference may no longer
    // be valid at the tap.
    const std::int64_t id = domain.id;
    check->setSyncAction([self, id] {
        if (self) {
            self->m_state.verify(id);
        }
    });
    card->addWidget(check);
    return card;
}

void SitesDomainsScreen::askRemove(const ZeltoSiteDomain& domain) {
    QPointer<SitesDomainsScreen> self(this);
    ConfirmQuestion question;
    question.title = QStringLiteral("Remove domain?");
    question.message = domain.domain + QStringLiteral(" will stop serving this website.");
    question.confirmLabel = QStringLiteral("Remove");
    question.cancelLabel = QStringLiteral("Cancel");
    question.dialogName = QStringLiteral("sites_domain_remove_dialog");
    question.confirmName = QStringLiteral("sites_domain_remove_confirm");
    question.cancelName = QStringLiteral("sites_domain_remove_cancel");
    // The button is looked up by the object name given as confirmName above. The two strings must
    // stay equal; if they differ, the lookup finds nothing and the button keeps its usual colour.
    question.dress = [](ZeltoLiquidAlertDialog& dialog) {
        // "Remove" in red.
        if (auto* confirm = dialog.findChild<KivoTextButton*>(QStringLiteral("sites_domain_remove_confirm"))) {
            confirm->setColor(page_text::color(page_text::Role::danger));
        }
    };
    const std::int64_t id = domain.id;
    // The answer comes later, when the page may already be gone, so `self` is tested before the
    // state is used. Cancelling changes nothing. The state's remove asks no question of its own,
    // which makes this the place where the user's consent is obtained.
    confirm_dialog::ask(this, question).then([self, id](bool confirmed) {
        if (self && confirmed) {
            self->m_state.remove(id);
        }
    });
}
