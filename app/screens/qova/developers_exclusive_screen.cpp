#include "screens/qova/developers_exclusive_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "screens/exclusive/exclusive_catalog_screen.h"
#include "screens/exclusive/zelto_picks_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "networks/resource_api/resource_registry.h"
#include "screens/qova/legacy_contacts_screen.h"
#include "screens/qova/qova_network_screen.h"
#include "screens/qova/qova_profile_screen.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QString copy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// One part card: icon tile, title (with the status pill when locked), description, badges; a tap opens
// the part unless the card is locked.
QWidget* partCard(const QString& icon, const QString& title, const QString& description, const QStringList& badges,
                  std::function<void()> action, const QString& lockedStatus, QWidget* parent) {
    const bool locked = !lockedStatus.isEmpty() || !action;
    auto* row = new ListRow(title, description, icon, locked ? std::function<void()>() : std::move(action), parent);
    row->setObjectName(QStringLiteral("exclusive_part"));
    row->subtitleLabel()->setWordWrap(true);
    for (const QString& badge : badges) {
        row->addTrailing(new StatusPill(badge, PillTone::primary, {}, row));
    }
    if (locked) {
        row->addTrailing(new StatusPill(lockedStatus.isEmpty() ? copy("Unavailable") : lockedStatus, PillTone::neutral,
                                        QStringLiteral("lock"), row));
    } else {
        auto* chevron = new QLabel(row);
        chevron->setTextFormat(Qt::PlainText);
        chevron->setPixmap(app_icons::icon(DesignContext::instance().rightToLeft() ? u"chevron_left" : u"chevron_right",
                                           page_text::color(page_text::Role::secondary), 22)
                               .pixmap(22, 22));
        row->addTrailing(chevron);
    }
    row->setAccessibleDescription(description);
    return row;
}

void openProfile(QWidget* from, const QString& directoryId, const QovaDirectoryApi& api) {
    const QovaDirectoryApi directory = api;
    desktop_navigation::desktopPush(
        from, [directoryId, directory](QWidget* parent) { return new QovaProfileScreen(directoryId, directory, parent); },
        QStringLiteral("/qova-profile"));
}

void openDirectory(QWidget* from) {
    if (!QovaNetworkScreen::profileOpener()) {
        QovaNetworkScreen::setProfileOpener(&openProfile);
    }
    desktop_navigation::desktopPush(
        from, [](QWidget* parent) { return new QovaNetworkScreen(QovaDirectoryApi::main(PublicQovaNetwork::shared()), parent); },
        QStringLiteral("/qova-network"));
}

DevelopersExclusiveScreen::HeaderOpeners& headerOpeners() {
    static DevelopersExclusiveScreen::HeaderOpeners openers;
    return openers;
}

// The notifications button (its badge follows the account's count) and the profile button (rebuilt
// when the photo changes), each running its opener.
QList<QWidget*> headerButtons(QWidget* page) {
    const DevelopersExclusiveScreen::HeaderOpeners& openers = headerOpeners();
    if (!openers.notifications || !openers.profile) {
        return {};
    }
    auto* holder = new QWidget(page);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* notifications = new ZeltoOverlayCircleButton(QStringLiteral("notifications_active"), pick("Notifications", "الإشعارات"), 48, holder);
    notifications->setObjectName(QStringLiteral("exclusive_notifications"));
    QObject::connect(notifications, &TapControl::tapped, holder, [holder] {
        if (headerOpeners().notifications) {
            headerOpeners().notifications(holder);
        }
    });
    row->addWidget(notifications, 0, Qt::AlignVCenter);
    auto profile = std::make_shared<QPointer<ZeltoHomeProfileButton>>();
    auto address = std::make_shared<std::optional<QString>>();
    reactive::observe(holder, [holder, row, notifications, profile, address] {
        const AppStore& store = app_stores::appStore();
        const auto count = store.notificationCount().toInt64();
        notifications->setBadgeCount(count > 0 ? std::optional<int>(static_cast<int>(count)) : std::nullopt);
        const QString image = store.userProfileImage();
        if (*address == image && *profile) {
            return;
        }
        *address = image;
        delete profile->data();
        auto* button = new ZeltoHomeProfileButton(image, pick("Profile", "الملف الشخصي"), holder);
        button->setObjectName(QStringLiteral("exclusive_profile"));
        QObject::connect(button, &TapControl::tapped, holder, [holder] {
            if (headerOpeners().profile) {
                headerOpeners().profile(holder);
            }
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
        *profile = button;
    });
    return {holder};
}

}  // namespace

void DevelopersExclusiveScreen::setHeaderOpeners(HeaderOpeners openers) {
    headerOpeners() = std::move(openers);
}

DevelopersExclusiveScreen::NetworkCard DevelopersExclusiveScreen::networkCardFor(const std::optional<PublicQovaChoices>& choices,
                                                                                 bool failed) {
    if (failed) {
        return NetworkCard::retry;
    }
    if (!choices) {
        return NetworkCard::pending;
    }
    if (choices->directorySource == QLatin1String("hidden")) {
        return NetworkCard::none;
    }
    return choices->directorySource == QLatin1String("zeltoai") ? NetworkCard::official : NetworkCard::legacy;
}

DevelopersExclusiveScreen::DevelopersExclusiveScreen(QWidget* parent, bool sectionRoot) : QWidget(parent) {
    setObjectName(QStringLiteral("developers_exclusive"));
    setAccessibleName(pick("Exclusive", "حصري"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.spacing = 12;
    auto* frame = new PageFrame(options, this);
    outer->addWidget(frame);
    frame->setHeader(pick("Exclusive", "حصري"), {}, sectionRoot ? QList<QWidget*>() : headerButtons(this));

    QPointer<DevelopersExclusiveScreen> self(this);
    frame->addWidget(partCard(QStringLiteral("auto_awesome"), zelto_picks::picksTitle(), zelto_picks::picksSubtitle(), {},
                              [self] {
                                  if (self) {
                                      desktop_navigation::desktopPush(
                                          self, [](QWidget* parent) { return new ZeltoPicksScreen({}, parent); },
                                          QStringLiteral("/zelto-picks"));
                                  }
                              },
                              {}, frame->body()));
    auto* slot = new QWidget(frame->body());
    m_networkSlot = new QVBoxLayout(slot);
    m_networkSlot->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(slot);
    auto* catalogue = new QWidget(frame->body());
    m_catalogSlot = new QVBoxLayout(catalogue);
    m_catalogSlot->setContentsMargins(0, 0, 0, 0);
    m_catalogSlot->setSpacing(12);
    frame->addWidget(catalogue);
    loadCatalog();
}

std::optional<QString> DevelopersExclusiveScreen::catalogueLock(
    const std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection>& sections, ExclusiveCatalogCategory category, bool loading) {
    const auto found = sections.find(category);
    if (found != sections.end() && found->second.enabled) {
        return std::nullopt;
    }
    return copy(loading ? "Loading" : "Unavailable");
}

void DevelopersExclusiveScreen::loadCatalog() {
    // The next question for the network's configuration goes to the back end again.
    PublicQovaNetwork::shared().reset();
    m_catalogLoading = true;
    m_catalogFailed = false;
    renderCatalog();
    reloadNetwork();
    (void)askSections(QPointer<DevelopersExclusiveScreen>(this), ++m_catalogGeneration, m_catalog);
}

QCoro::Task<void> DevelopersExclusiveScreen::askSections(QPointer<DevelopersExclusiveScreen> self, quint64 generation,
                                                         std::shared_ptr<ExclusiveCatalogRepository> catalog) {
    std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection> sections;
    bool failed = false;
    try {
        QCoro::Task<std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection>> asked = catalog->sections();
        sections = co_await std::move(asked);
    } catch (...) {
        failed = true;
    }
    if (!self || self->m_catalogGeneration != generation) {
        co_return;
    }
    self->m_sections = failed ? std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection>{} : std::move(sections);
    self->m_catalogLoading = false;
    self->m_catalogFailed = failed;
    self->renderCatalog();
    // A new flag builds the network card anew, which asks for the configuration again.
    self->reloadNetwork();
}

QCoro::Task<void> DevelopersExclusiveScreen::openCatalog(QPointer<DevelopersExclusiveScreen> self, ExclusiveCatalogCategory category) {
    const exclusive_catalog::Source source = exclusive_catalog::Source::of(self->m_catalog);
    QCoro::Task<void> closed = desktop_navigation::pushAndWait(
        self, [category, source](QWidget* parent) { return new ExclusiveCatalogScreen(category, source, parent); },
        QStringLiteral("/exclusive-catalog"));
    co_await std::move(closed);
    if (self) {
        self->loadCatalog();
    }
}

void DevelopersExclusiveScreen::renderCatalog() {
    editor_form::clearRows(m_catalogSlot);
    QWidget* parent = m_catalogSlot->parentWidget();
    QPointer<DevelopersExclusiveScreen> self(this);
    const struct {
        ExclusiveCatalogCategory category;
        const char* icon;
        QString title;
        QString description;
    } cards[] = {
        {ExclusiveCatalogCategory::exclusive, "storefront", pick("Exclusive inventory", "المخزون الحصري"),
         pick("Units, availability and project inventory tools", "أدوات الوحدات والتوافر ومخزون المشاريع")},
        {ExclusiveCatalogCategory::offer, "sell", pick("Offers", "العروض"),
         pick("Special deals, campaigns and promotional offers", "صفقات خاصة وحملات وعروض ترويجية")},
    };
    for (const auto& card : cards) {
        const std::optional<QString> lock = catalogueLock(m_sections, card.category, m_catalogLoading);
        const ExclusiveCatalogCategory category = card.category;
        m_catalogSlot->addWidget(partCard(QString::fromLatin1(card.icon), card.title, card.description, {},
                                          lock ? std::function<void()>() : std::function<void()>([self, category] {
                                              if (self) {
                                                  (void)openCatalog(self, category);
                                              }
                                          }),
                                          lock.value_or(QString()), parent));
    }
    if (m_catalogFailed || !m_catalogLoading) {
        auto* reload = new KivoTextButton(copy(m_catalogFailed ? "Unable to load catalog. Please try again." : "Refresh catalog"), parent);
        reload->setObjectName(QStringLiteral("exclusive_catalog_reload"));
        connect(reload, &TapControl::tapped, this, [self] {
            if (self) {
                self->loadCatalog();
            }
        });
        m_catalogSlot->addWidget(reload, 0, m_catalogFailed ? Qt::AlignLeading : Qt::AlignTrailing);
    }
}

void DevelopersExclusiveScreen::reloadNetwork() {
    m_card = NetworkCard::pending;
    renderNetwork();
    (void)askChoices(QPointer<DevelopersExclusiveScreen>(this), ++m_generation);
}

QCoro::Task<void> DevelopersExclusiveScreen::askChoices(QPointer<DevelopersExclusiveScreen> self, quint64 generation) {
    std::optional<PublicQovaChoices> choices;
    bool failed = false;
    try {
        choices = co_await PublicQovaNetwork::shared().choices();
    } catch (...) {
        failed = true;
    }
    if (!self || self->m_generation != generation) {
        co_return;
    }
    self->m_card = networkCardFor(choices, failed);
    self->renderNetwork();
}

void DevelopersExclusiveScreen::renderNetwork() {
    editor_form::clearRows(m_networkSlot);
    QWidget* parent = m_networkSlot->parentWidget();
    QPointer<DevelopersExclusiveScreen> self(this);
    switch (m_card) {
    case NetworkCard::pending:
    case NetworkCard::none:
        break;
    case NetworkCard::retry: {
        auto* retry = new KivoTextButton(copy("Retry QOVA contacts"), parent);
        retry->setObjectName(QStringLiteral("exclusive_network_retry"));
        connect(retry, &TapControl::tapped, this, [self] {
            if (self) {
                self->reloadNetwork();
            }
        });
        m_networkSlot->addWidget(retry, 0, Qt::AlignLeading);
        break;
    }
    case NetworkCard::official:
        m_networkSlot->addWidget(partCard(QStringLiteral("hub"), copy("QOVA network"),
                                          copy("Find managers by name, developer or language. Explore profiles and current projects."),
                                          {copy("Profiles"), copy("Developer projects")},
                                          [self] {
                                              if (self) {
                                                  openDirectory(self);
                                              }
                                          },
                                          {}, parent));
        break;
    case NetworkCard::legacy: {
        // Without the contact resource among the resource API's the card stays locked.
        const bool available = resource_registry::findResourceByPath(QStringLiteral("/api/v1/qova-contacts")) != nullptr;
        m_networkSlot->addWidget(partCard(QStringLiteral("hub"), pick("QOVA Managers", "مديرو QOVA"),
                                          pick("Contact cards with photo, promo, languages and social links",
                                               "بطاقات تواصل تتضمن الصورة والعرض واللغات وروابط التواصل الاجتماعي"),
                                          {pick("QOVA contacts", "جهات اتصال QOVA"), pick("Profiles", "الملفات الشخصية")},
                                          available ? std::function<void()>([self] {
                                              if (self) {
                                                  desktop_navigation::desktopPush(
                                                      self, [](QWidget* parent) { return new QovaContactsScreen(QovaContactsSource::main(), parent); },
                                                      QStringLiteral("/qova-contacts"));
                                              }
                                          })
                                                    : std::function<void()>(),
                                          available ? QString() : copy("Unavailable"), parent));
        break;
    }
    }
}
