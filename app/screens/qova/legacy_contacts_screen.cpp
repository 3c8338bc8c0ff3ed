#include "screens/qova/legacy_contacts_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_kit.h"
#include "models/qova/qova_directory.h"
#include "networks/resource_api/api_client.h"
#include "networks/resource_api/resource_registry.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/qova/qova_application_entry.h"
#include "screens/qova/qova_links.h"
#include "screens/qova/qova_network_screen.h"
#include "screens/qova/qova_profile_screen.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

QString contactsCopy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

QString contactsPick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QCoro::Task<std::vector<boost::json::object>> resourcePage(int page, int limit) {
    const ApiResourceDefinition* resource = resource_registry::findResourceByPath(QStringLiteral("/api/v1/qova-contacts"));
    if (resource == nullptr) {
        throw ApiException(QStringLiteral("The contact resource is not available."));
    }
    const std::unique_ptr<ResourceHttpClient> client = ApiClient::instance().createDio();
    ResourceRepository repository(*client);
    QCoro::Task<ParsedListResponse> asked = repository.list(*resource, boost::json::object{{"page", page}, {"limit", limit}});
    const ParsedListResponse answer = co_await std::move(asked);
    co_return std::vector<boost::json::object>(answer.items.begin(), answer.items.end());
}

QCoro::Task<std::vector<boost::json::object>> officialMembers() {
    QCoro::Task<std::vector<boost::json::object>> asked = PublicQovaNetwork::shared().members();
    co_return co_await std::move(asked);
}

QCoro::Task<PublicQovaChoices> sharedChoices() {
    QCoro::Task<PublicQovaChoices> asked = PublicQovaNetwork::shared().choices();
    co_return co_await std::move(asked);
}

VirtualCard contactCard(const QovaContactProfile& profile, int index) {
    VirtualCard card;
    card.key = QString::number(index);
    card.title = shown_text::clipped(profile.name);
    card.subtitle.push_back(VirtualCardLine{shown_text::clipped(profile.title), {}, 1, false});
    if (!profile.promoCode.isEmpty()) {
        card.pills.push_back(VirtualCardPill{profile.promoCode, QStringLiteral("tag"), status_pill::toneColor(PillTone::primary)});
    }
    if (!profile.languages.isEmpty()) {
        card.pills.push_back(VirtualCardPill{profile.languages.mid(0, 2).join(QStringLiteral(", ")), {}, {}});
    }
    if (!profile.qovaUniqueNumber.isEmpty()) {
        card.lines.push_back(VirtualCardLine{profile.qovaUniqueNumber, QStringLiteral("tag"), 1, false, true});
    }
    const auto action = [&card](const char* id, const char* icon, const QString& label, bool enabled) {
        card.actions.push_back(VirtualCardAction{QString::fromLatin1(id), QString::fromLatin1(icon), {}, label, false, enabled});
    };
    action("call", "phone_in_talk", contactsPick("Call", "اتصال"), !profile.callNumber().isEmpty());
    action("whatsapp", "chat_bubble_outline", QStringLiteral("WhatsApp"), !profile.whatsappNumber().isEmpty());
    action("email", "mail_outline", contactsPick("Email", "البريد الإلكتروني"), !profile.email.isEmpty());
    action("instagram", "image", contactsCopy("Instagram"), !profile.instagram.isEmpty());
    action("link", "public", contactsCopy("Link"), !profile.firstLinkUrl().isEmpty());
    card.corner = VirtualCardAction{QStringLiteral("open"),
                                    DesignContext::instance().rightToLeft() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    QString(), profile.name, false};
    card.accessibleName = profile.name;
    return card;
}

void runAction(const QovaContactProfile& profile, const QString& action) {
    if (action == QLatin1String("call") && !profile.callNumber().isEmpty()) {
        QUrl url;
        url.setScheme(QStringLiteral("tel"));
        url.setPath(profile.callNumber());
        (void)qova_links::open(url);
    } else if (action == QLatin1String("whatsapp") && !profile.whatsappNumber().isEmpty()) {
        const QUrl url = qova_links::whatsapp(profile.whatsappNumber());
        if (url.path().size() > 1) {
            (void)qova_links::open(url);
        }
    } else if (action == QLatin1String("email") && !profile.email.isEmpty()) {
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(profile.email);
        (void)qova_links::open(url);
    } else if (action == QLatin1String("instagram") && !profile.instagram.isEmpty()) {
        (void)qova_links::open(qova_contacts::externalAddress(profile.instagram));
    } else if (action == QLatin1String("link") && !profile.firstLinkUrl().isEmpty()) {
        (void)qova_links::open(qova_contacts::externalAddress(profile.firstLinkUrl()));
    }
}

}  // namespace

namespace qova_contacts {

QUrl externalAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    return QUrl(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed);
}

}  // namespace qova_contacts

QovaContactsSource QovaContactsSource::main() {
    return {&sharedChoices, &officialMembers, &resourcePage};
}

QovaContactsState::QovaContactsState(QovaContactsSource source, QObject* parent) : QObject(parent), m_source_(std::move(source)) {}

QovaContactsState::~QovaContactsState() {
    ++m_generation;
}

void QovaContactsState::load() {
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    (void)run(QPointer<QovaContactsState>(this), ++m_generation, m_source_);
}

QCoro::Task<void> QovaContactsState::run(QPointer<QovaContactsState> self, quint64 generation, QovaContactsSource source) {
    QString error;
    QString directory;
    std::vector<QovaContactProfile> contacts;
    try {
        QCoro::Task<PublicQovaChoices> asked = source.choices();
        const PublicQovaChoices choices = co_await std::move(asked);
        directory = choices.directorySource;
        std::vector<boost::json::object> rows;
        if (directory == QLatin1String("zeltoai")) {
            QCoro::Task<std::vector<boost::json::object>> members = source.members();
            rows = co_await std::move(members);
        } else if (directory != QLatin1String("hidden")) {
            // Page after page until a short page, up to 2,000 contacts.
            for (int page = 1; static_cast<int>(rows.size()) < kMaxContacts; ++page) {
                QCoro::Task<std::vector<boost::json::object>> next = source.page(page, kPageSize);
                std::vector<boost::json::object> part = co_await std::move(next);
                const bool last = static_cast<int>(part.size()) < kPageSize;
                for (boost::json::object& row : part) {
                    if (static_cast<int>(rows.size()) < kMaxContacts) {
                        rows.push_back(std::move(row));
                    }
                }
                if (last || !self || self->m_generation != generation) {
                    break;
                }
            }
        }
        for (const boost::json::object& row : rows) {
            contacts.push_back(QovaContactProfile::fromJson(row));
        }
        std::stable_sort(contacts.begin(), contacts.end(), [](const QovaContactProfile& a, const QovaContactProfile& b) {
            return a.name.toLower() < b.name.toLower();
        });
    } catch (const QovaFormatError&) {
        error = contactsCopy("QOVA service is temporarily unavailable. Please try again.");
    } catch (const ApiException& failure) {
        error = failure.message();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!self || self->m_generation != generation) {
        co_return;
    }
    self->m_loading = false;
    self->m_error = error;
    if (error.isEmpty()) {
        self->m_contacts = std::move(contacts);
        self->m_source = directory;
    }
    Q_EMIT self->changed();
}

void QovaContactsState::setQuery(const QString& text) {
    const QString query = text.trimmed().toLower();
    if (query != m_query) {
        m_query = query;
        Q_EMIT changed();
    }
}

std::vector<const QovaContactProfile*> QovaContactsState::filtered() const {
    std::vector<const QovaContactProfile*> out;
    for (const QovaContactProfile& contact : m_contacts) {
        if (contact.matches(m_query)) {
            out.push_back(&contact);
        }
    }
    return out;
}

QString QovaContactsState::countLine() const {
    return QString::number(filtered().size()) + contactsPick(" contacts", " جهة اتصال");
}

QString QovaContactsState::sourceLine() const {
    return contactsCopy(m_source == QLatin1String("zeltoai")  ? "Official QOVA network"
                : m_source == QLatin1String("hidden") ? "QOVA contacts are hidden"
                                                      : "QOVA developer contacts");
}

SoftIconTile::SoftIconTile(const QString& icon, QWidget* parent) : QWidget(parent), m_icon(icon) {
    setFixedSize(44, 44);
}

void SoftIconTile::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

void SoftIconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette.outline, 1));
    p.setBrush(palette.surfaceElevated);
    p.drawRoundedRect(box, 14, 14);
    app_icons::paint(p, QRectF(11, 11, 22, 22), m_icon, page_text::color(page_text::Role::body));
}

QovaContactsScreen::QovaContactsScreen(QovaContactsSource source, QWidget* parent)
    : QWidget(parent), m_state(new QovaContactsState(std::move(source), this)) {
    setObjectName(QStringLiteral("qova_contacts"));
    setAccessibleName(contactsPick("QOVA Managers", "مديرو QOVA"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.fillHeight = true;
    auto* frame = new PageFrame(options);
    auto* reload = new KivoIconButton(QStringLiteral("refresh"), contactsCopy("Reload"), 40, 22);
    connect(reload, &TapControl::tapped, m_state, &QovaContactsState::load);
    m_reload = reload;
    // The glass app bar: the title, a way back and Reload.
    GlobalGlassScaffold::Options bar;
    bar.title = contactsPick("QOVA Managers", "مديرو QOVA");
    bar.showBack = true;
    bar.onBack = [page = QPointer<QWidget>(this)] {
        if (page) {
            desktop_navigation::desktopSafePop(page);
        }
    };
    bar.actions = {reload};
    bar.body = frame;
    outer->addWidget(new GlobalGlassScaffold(bar, this));
    frame->addWidget(new QovaApplicationEntry(&PublicQovaNetwork::applicationsOpen, frame->body()));
    auto* panel = SectionCard::panel(frame->body(), 8);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    head->addWidget(new SoftIconTile(QStringLiteral("person_search"), panel), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_count = page_text::named(page_text::label(QString(), page_text::Role::heading, panel), QStringLiteral("qova_contacts_count"));
    texts->addWidget(m_count);
    m_sourceLine = page_text::label(QString(), page_text::Role::secondary, panel);
    texts->addWidget(m_sourceLine);
    head->addLayout(texts, 1);
    panel->body()->addLayout(head);
    QPointer<QovaContactsScreen> self(this);
    auto* search = new ZeltoOverlaySearchField(contactsPick("Search name, promo or language…", "ابحث بالاسم أو الرمز الترويجي أو اللغة…"),
                                               contactsCopy("Clear search"), {}, panel);
    search->setDense(true);
    search->lineEdit()->setAccessibleName(contactsPick("Search name, promo or language…", "ابحث بالاسم أو الرمز الترويجي أو اللغة…"));
    QPointer<ZeltoOverlaySearchField> field(search);
    connect(search->clearButton(), &TapControl::tapped, this, [field] {
        if (field) {
            field->lineEdit()->clear();
        }
    });
    search->setOnChanged([self](const QString& text) {
        if (self) {
            self->m_state->setQuery(text);
        }
    });
    panel->addWidget(search);
    frame->addWidget(panel);
    // While loading, the activity indicator, centred, 40 below the panel.
    m_loading = new QWidget(frame->body());
    auto* loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(0, 40, 0, 0);
    loadingColumn->addWidget(new LoaderWidget(m_loading), 0, Qt::AlignHCenter);
    frame->addWidget(m_loading);
    // The message card: a warning icon with an error, a person-off icon when nothing matches.
    m_messageCard = SectionCard::panel(frame->body(), 8);
    auto* messageRow = new QHBoxLayout();
    messageRow->setSpacing(12);
    m_messageIcon = new SoftIconTile(QStringLiteral("person_off"), m_messageCard);
    messageRow->addWidget(m_messageIcon, 0, Qt::AlignVCenter);
    m_message = page_text::named(page_text::label(QString(), page_text::Role::body, m_messageCard, true), QStringLiteral("qova_contacts_message"));
    messageRow->addWidget(m_message, 1);
    m_messageCard->body()->addLayout(messageRow);
    frame->addWidget(m_messageCard);
    m_list = new VirtualList(frame->body());
    m_list->setObjectName(QStringLiteral("qova_contacts_list"));
    m_list->setAccessibleName(contactsPick("QOVA Managers", "مديرو QOVA"));
    frame->addWidget(m_list, 1);
    const auto profileAt = [self](const QString& key) -> const QovaContactProfile* {
        const auto& contacts = self->m_state->contacts();
        const int index = key.toInt();
        return index >= 0 && index < static_cast<int>(contacts.size()) ? &contacts[static_cast<std::size_t>(index)] : nullptr;
    };
    connect(m_list, &VirtualList::opened, this, [self, profileAt](const QString& key) {
        if (!self) {
            return;
        }
        if (const QovaContactProfile* profile = profileAt(key)) {
            const QovaContactProfile shown = *profile;
            desktop_navigation::desktopPush(
                self, [shown](QWidget* parent) { return new QovaContactDetailScreen(shown, parent); }, QStringLiteral("/qova-contact"));
        }
    });
    connect(m_list, &VirtualList::actionTriggered, this, [self, profileAt](const QString& key, const QString& action, const QRect&) {
        if (!self) {
            return;
        }
        if (action == QLatin1String("open")) {
            Q_EMIT self->m_list->opened(key);
        } else if (const QovaContactProfile* profile = profileAt(key)) {
            runAction(*profile, action);
        }
    });
    connect(m_state, &QovaContactsState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    m_state->load();
}

void QovaContactsScreen::render() {
    const QovaContactsState& state = *m_state;
    m_reload->setVisible(!state.loading());
    page_text::setText(m_count, state.countLine());
    page_text::setText(m_sourceLine, state.sourceLine());
    m_loading->setVisible(state.loading());
    const auto shown = state.filtered();
    const QString message = state.loading()         ? QString()
                            : !state.error().isEmpty() ? state.error()
                            : shown.empty()            ? contactsPick("No QOVA contacts found.", "لم يتم العثور على جهات اتصال QOVA.")
                                                       : QString();
    page_text::setText(m_message, message);
    m_messageIcon->setIcon(!state.error().isEmpty() ? QStringLiteral("warning_amber") : QStringLiteral("person_off"));
    m_messageCard->setVisible(!message.isEmpty());
    std::vector<VirtualCard> cards;
    if (!state.loading() && state.error().isEmpty()) {
        const auto& all = state.contacts();
        for (const QovaContactProfile* contact : shown) {
            cards.push_back(contactCard(*contact, static_cast<int>(contact - all.data())));
        }
    }
    m_list->setRows(std::move(cards));
}

QovaContactDetailScreen::QovaContactDetailScreen(QovaContactProfile profile, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qova_contact"));
    setAccessibleName(contactsCopy("Manager Profile"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PageFrame(PageFrame::Options{}, this);
    outer->addWidget(frame);
    frame->addWidget(qovaHeaderRow(contactsCopy("Manager Profile"), nullptr, frame->body()));
    if (!profile.qovaUniqueNumber.isEmpty()) {
        frame->addWidget(page_text::label(profile.qovaUniqueNumber, page_text::Role::secondary, frame->body()));
    }
    auto* card = SectionCard::panel(frame->body(), 8);
    auto* top = new QHBoxLayout();
    top->setSpacing(16);
    top->addWidget(new QovaAvatar(profile.initials(), {}, 104, card), 0, Qt::AlignTop);
    auto* who = new QVBoxLayout();
    who->addWidget(page_text::label(profile.name, page_text::Role::title, card, true));
    who->addWidget(page_text::label(profile.title, page_text::Role::secondary, card, true));
    auto* pills = new QHBoxLayout();
    pills->setSpacing(6);
    if (!profile.promoCode.isEmpty()) {
        pills->addWidget(new StatusPill(contactsCopy("Promo") + u' ' + profile.promoCode, PillTone::primary, {}, card));
    }
    if (!profile.role.isEmpty()) {
        pills->addWidget(new StatusPill(profile.role, PillTone::neutral, {}, card));
    }
    pills->addWidget(new StatusPill(contactsCopy(profile.active ? "Active" : "Inactive"), profile.active ? PillTone::success : PillTone::neutral, {}, card));
    pills->addStretch(1);
    who->addLayout(pills);
    top->addLayout(who, 1);
    card->body()->addLayout(top);
    QList<QWidget*> actions;
    const std::shared_ptr<const QovaContactProfile> shared = std::make_shared<const QovaContactProfile>(profile);
    const auto action = [&actions, card, shared](const char* id, const char* icon, const QString& label, bool enabled) {
        auto* button = new GlassButton(label, QString::fromLatin1(icon), false, card);
        button->setEnabled(enabled);
        const QString which = QString::fromLatin1(id);
        button->setOnPressed([shared, which] { runAction(*shared, which); });
        actions.append(button);
    };
    action("call", "phone_in_talk", contactsPick("Call", "اتصال"), !profile.callNumber().isEmpty());
    action("whatsapp", "chat_bubble_outline", QStringLiteral("WhatsApp"), !profile.whatsappNumber().isEmpty());
    action("email", "mail_outline", contactsPick("Email", "البريد الإلكتروني"), !profile.email.isEmpty());
    action("instagram", "image", contactsCopy("Instagram"), !profile.instagram.isEmpty());
    action("link", "public", contactsCopy("Link"), !profile.firstLinkUrl().isEmpty());
    qovaButtonLines(card->body(), actions);
    frame->addWidget(card);

    const auto section = [frame](const QString& title) {
        auto* panel = new SectionCard(title, {}, frame->body());
        frame->addWidget(panel);
        return panel;
    };
    auto* contact = section(contactsCopy("Contact"));
    for (const auto& [label, value] : {std::pair{contactsCopy("Mobile"), profile.mobile}, std::pair{contactsPick("Email", "البريد الإلكتروني"), profile.email}}) {
        if (!value.isEmpty()) {
            contact->addWidget(page_text::label(label + QStringLiteral(": ") + value, page_text::Role::body, contact));
        }
    }
    for (const auto& [title, texts] : {std::pair{contactsCopy("Languages"), profile.languages}, std::pair{contactsCopy("Developer Patterns"), profile.developerPatterns}}) {
        auto* panel = section(title);
        panel->addWidget(page_text::label(texts.isEmpty() ? contactsCopy("Not provided") : texts.join(QStringLiteral(" · ")), page_text::Role::body, panel, true));
    }
    auto* links = section(contactsCopy("Links"));
    QList<QWidget*> linkButtons;
    if (!profile.instagram.isEmpty()) {
        const QUrl address = qova_contacts::externalAddress(profile.instagram);
        auto* button = new GlassButton(contactsCopy("Instagram") + QStringLiteral(" · ") + profile.instagram, QStringLiteral("image"), false, links);
        button->setOnPressed([address] { (void)qova_links::open(address); });
        linkButtons.append(button);
    }
    for (const QovaContactLink& link : profile.links) {
        auto* button = new GlassButton(link.label + QStringLiteral(" · ") + (link.url.isEmpty() ? link.storageId : link.url),
                                       link.url.isEmpty() ? QStringLiteral("lock") : QStringLiteral("public"), false, links);
        if (link.url.isEmpty()) {
            button->setEnabled(false);
        } else {
            const QUrl address = qova_contacts::externalAddress(link.url);
            button->setOnPressed([address] { (void)qova_links::open(address); });
        }
        linkButtons.append(button);
    }
    if (linkButtons.isEmpty()) {
        links->addWidget(page_text::label(contactsCopy("No profile links available."), page_text::Role::secondary, links));
    }
    for (QWidget* button : linkButtons) {
        links->addWidget(button);
    }
}
