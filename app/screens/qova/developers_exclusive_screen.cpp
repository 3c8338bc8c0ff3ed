/*
 * Builds a page of tappable cards that lead to the picks, the exclusive catalogue and the manager
 * network, and keeps the last two in step with what their sources answer. loadCatalog drives a
 * refresh: it draws the waiting state, then starts two coroutines, askSections for the catalogue
 * and askChoices for the network. Their answers are stored in the page's fields, and renderCatalog
 * and renderNetwork rebuild their slots from those fields. Two generation counters, one per
 * question, let a late answer be recognised and dropped. The cards stay hidden behind a loading
 * indicator until the resource settings have been read or the reading has failed.
 */
#include "screens/qova/developers_exclusive_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/section_card.h"
#include "screens/exclusive/exclusive_catalog_screen.h"
#include "screens/exclusive/zelto_picks_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "networks/resource_api/api_config.h"
#include "networks/resource_api/resource_registry.h"
#include "screens/qova/legacy_contacts_screen.h"
#include "screens/qova/qova_network_screen.h"
#include "screens/qova/qova_profile_screen.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// The part card's 44-pixel rounded icon tile: the icon in the primary colour on a faint tint of it, in
// the muted text colour when the card is locked; both read when painting.
class PartTile final : public QWidget {
public:
    // The size is fixed here because paintEvent places the icon by constants. Mouse events pass
    // through, so a press on the tile reaches the card that holds it.
    PartTile(QString icon, bool locked, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)), m_locked(locked) {
        setFixedSize(44, 44);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The theme's colours are fetched on each paint instead of being kept as fields, so a repaint
    // after a theme change is enough to bring the tile up to date.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The tint is the tone at 12 % over the card; the icon is held at 3:1 on that tint.
        const QColor card = design::palette().surfaceCard;
        const QColor tone = m_locked ? page_text::color(page_text::Role::secondary) : design::palette().primary;
        // Blends one colour channel, chosen by a pointer to the QColor getter, and rounds to a
        // whole number. With a tone value of 100 over a card value of 200 it gives 12 + 176 = 188.
        // The result is an opaque colour, which the contrast adjustment below can compare the icon
        // with.
        const auto mix = [&](int (QColor::*channel)() const) {
            return qRound((tone.*channel)() * 0.12 + (card.*channel)() * 0.88);
        };
        const QColor tint(mix(&QColor::red), mix(&QColor::green), mix(&QColor::blue));
        // The contrast is measured against the tint and not the bare card, since the tint is what
        // lies behind the icon.
        const QColor ink = page_text::readable(tone, tint, 3.2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        // The icon is centred: 11 + 22 + 11 makes up the tile's 44 pixels.
        app_icons::paint(painter, QRectF(11, 11, 22, 22), m_icon, ink);
    }

private:
    QString m_icon;
    bool m_locked;
};

// One part card on a glass panel (radius 20) that takes the tap: the icon tile, the title (with the
// status pill beside it when locked), the description (up to three lines), the badges as pills under it,
// and at the end a lock when locked, else a chevron to the reading end.
class PartCard final : public TapControl {
public:
    // Assembles the whole card once from its arguments. Nothing here changes the lock, the texts
    // or the badges afterwards, so a caller whose state changes has to build a new card, as
    // renderCatalog and renderNetwork do.
    PartCard(const QString& icon, const QString& title, const QString& description, const QStringList& badges,
             std::function<void()> action, const QString& lockedStatus, QWidget* parent)
        : TapControl(parent, 0.98) {
        // Either a status text or an empty action locks the card. This has to be worked out before
        // the action is moved into the connection below, because a moved-from function can no
        // longer be tested reliably.
        const bool locked = !lockedStatus.isEmpty() || !action;
        setObjectName(QStringLiteral("exclusive_part"));
        setFocusRingRadius(20);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setAccessibleName(title);
        // The status is joined to the description because the pill and the lock glyph show it by
        // sight alone, and a screen reader user needs the same information.
        setAccessibleDescription(locked ? description + QStringLiteral(", ") + lockedStatus : description);
        setInteractive(!locked);
        if (!locked) {
            connect(this, &TapControl::tapped, this, std::move(action));
        }
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        SectionCard* panel = SectionCard::panel(this, 6, 20);
        // The panel covers the whole card, so it must let mouse events through, its children
        // included. Otherwise it would take the press and the card beneath would not be tapped.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        outer->addWidget(panel);
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        row->addWidget(new PartTile(icon, locked, panel), 0, Qt::AlignTop);
        auto* words = new QVBoxLayout();
        words->setSpacing(4);
        auto* head = new QHBoxLayout();
        head->setSpacing(8);
        QLabel* name = page_text::label(title, page_text::Role::strong, panel, true);
        name->setObjectName(QStringLiteral("exclusive_part_title"));
        head->addWidget(name, 1);
        if (locked) {
            // The fallback text serves a card that is locked merely because it has no action; an
            // explicit status such as the loading text takes precedence.
            auto* status = new StatusPill(lockedStatus.isEmpty() ? DesignContext::instance().copy(QStringLiteral("Unavailable")) : lockedStatus,
                                          PillTone::neutral, {}, panel);
            status->setObjectName(QStringLiteral("exclusive_part_status"));
            head->addWidget(status, 0, Qt::AlignTop);
        }
        words->addLayout(head);
        auto* about = new ClampedText(description, page_text::font(page_text::Role::secondary),
                                      page_text::color(page_text::Role::secondary), 3, panel);
        about->setObjectName(QStringLiteral("exclusive_part_description"));
        QPointer<ClampedText> aboutGuard(about);
        // The clamped text is given its colour as a value when built, so a theme change has to be
        // pushed into it. The label is also the connection's context object, which ends the
        // connection when the label is destroyed.
        connect(&DesignContext::instance(), &DesignContext::changed, about, [aboutGuard] {
            if (aboutGuard) {
                aboutGuard->setColour(page_text::color(page_text::Role::secondary));
            }
        });
        words->addWidget(about);
        // The row is left out altogether when there are no badges, so the column does not add its
        // spacing of 4 for an empty line.
        if (!badges.isEmpty()) {
            auto* pills = new QHBoxLayout();
            pills->setSpacing(6);
            for (const QString& badge : badges) {
                pills->addWidget(new StatusPill(badge, PillTone::primary, {}, panel));
            }
            pills->addStretch();
            words->addLayout(pills);
        }
        row->addLayout(words, 1);
        // The reading direction is looked up while the card is being built, so a card that already
        // exists keeps its chevron until it is rebuilt. The chosen name also becomes part of the
        // glyph's object name, so renaming an icon changes that name too.
        const QString trailing = locked ? QStringLiteral("lock")
                                        : DesignContext::instance().rightToLeft() ? QStringLiteral("chevron_left")
                                                                                  : QStringLiteral("chevron_right");
        auto* end = GlyphView::inRole(trailing, page_text::Role::secondary, 22, panel);
        end->setObjectName(QStringLiteral("exclusive_part_trailing_") + trailing);
        row->addWidget(end, 0, Qt::AlignVCenter);
        panel->body()->addLayout(row);
    }

protected:
    // The card draws nothing of its own; the panel and its children supply the whole appearance.
    void paintContent(QPainter&) override {}
};

QWidget* partCard(const QString& icon, const QString& title, const QString& description, const QStringList& badges,
                  std::function<void()> action, const QString& lockedStatus, QWidget* parent) {
    return new PartCard(icon, title, description, badges, std::move(action), lockedStatus, parent);
}

// Has the signature the network page expects of a profile opener, so openDirectory can register it
// there. The page factory holds its own copies of the id and the directory and does not depend on
// the caller's references staying valid.
void openProfile(QWidget* from, const QString& directoryId, const QovaDirectoryApi& api) {
    const QovaDirectoryApi directory = api;
    desktop_navigation::desktopPush(
        from, [directoryId, directory](QWidget* parent) { return new QovaProfileScreen(directoryId, directory, parent); },
        QStringLiteral("/qova-profile"));
}

void openDirectory(QWidget* from) {
    // The opener is installed before the network page is pushed, and just when none is set, so one
    // registered earlier by other code is kept.
    if (!QovaNetworkScreen::profileOpener()) {
        QovaNetworkScreen::setProfileOpener(&openProfile);
    }
    desktop_navigation::desktopPush(
        from, [](QWidget* parent) { return new QovaNetworkScreen(QovaDirectoryApi::main(PublicQovaNetwork::shared()), parent); },
        QStringLiteral("/qova-network"));
}

// The single store for the openers, shared by every instance of the page. It is created on first
// use, which avoids depending on the order in which static objects are initialised.
DevelopersExclusiveScreen::HeaderOpeners& headerOpeners() {
    static DevelopersExclusiveScreen::HeaderOpeners openers;
    return openers;
}

// The notifications button (its badge follows the account's count) and the profile button (rebuilt
// when the photo changes), each running its opener.
QList<QWidget*> headerButtons(QWidget* page) {
    const DevelopersExclusiveScreen::HeaderOpeners& openers = headerOpeners();
    // Both openers are required; with one missing the header gets no buttons at all. The test is
    // made while a page is being built, so setHeaderOpeners has to run before that for the buttons
    // to appear.
    if (!openers.notifications || !openers.profile) {
        return {};
    }
    auto* holder = new QWidget(page);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* notifications = new ZeltoOverlayCircleButton(QStringLiteral("notifications_active"), DesignContext::instance().pick(QStringLiteral("Notifications"), QStringLiteral("الإشعارات")), 48, holder);
    notifications->setObjectName(QStringLiteral("exclusive_notifications"));
    // The opener is looked up again at the tap instead of being captured. Replacing the openers
    // therefore affects buttons already on screen, and a tap does nothing if the opener has been
    // cleared meanwhile.
    QObject::connect(notifications, &TapControl::tapped, holder, [holder] {
        if (headerOpeners().notifications) {
            headerOpeners().notifications(holder);
        }
    });
    row->addWidget(notifications, 0, Qt::AlignVCenter);
    // The button and its photo address have to survive from one run of the observer to the next,
    // so they live in shared cells that the function captures. The address starts as no value,
    // which differs from any string, so the first run builds the button whatever the address is.
    auto profile = std::make_shared<QPointer<ZeltoHomeProfileButton>>();
    auto address = std::make_shared<std::optional<QString>>();
    reactive::observe(holder, [holder, row, notifications, profile, address] {
        const AppStore& store = main::appStore();
        const auto count = store.notificationCount().toInt64();
        // A count of zero or less removes the badge instead of showing the number; a count of 3
        // shows 3.
        notifications->setBadgeCount(count > 0 ? std::optional<int>(static_cast<int>(count)) : std::nullopt);
        const QString image = store.userProfileImage();
        // The observer also serves the notification count, so it can run with the photo unchanged.
        // Leaving early then keeps the existing profile button and any focus it has.
        if (*address == image && *profile) {
            return;
        }
        *address = image;
        // The old button is deleted at once, which also takes it out of the row, so two profile
        // buttons never stand side by side. On the first run the pointer is null and the delete
        // does nothing.
        delete profile->data();
        auto* button = new ZeltoHomeProfileButton(image, DesignContext::instance().pick(QStringLiteral("Profile"), QStringLiteral("الملف الشخصي")), holder);
        button->setObjectName(QStringLiteral("exclusive_profile"));
        QObject::connect(button, &TapControl::tapped, holder, [holder] {
            if (headerOpeners().profile) {
                headerOpeners().profile(holder);
            }
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
        *profile = button;
    });
    // One holder is returned for both buttons, so the header's list stays valid when the profile
    // button inside is replaced.
    return {holder};
}

}  // namespace

// Replaces both openers together; passing an empty one switches off the taps that use it and keeps
// the buttons off pages built later.
void DevelopersExclusiveScreen::setHeaderOpeners(HeaderOpeners openers) {
    headerOpeners() = std::move(openers);
}

// Turns the outcome of askChoices into the card to show. Failure is tested first because a failed
// question also leaves the choices empty, and it would otherwise count as pending, which shows
// nothing and offers no retry. A source that is neither of the two tested names gives the legacy
// card.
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

// A section root gets wider side margins and no header buttons. Handlers that outlive this call
// capture a guarded pointer to the page and test it before use.
DevelopersExclusiveScreen::DevelopersExclusiveScreen(QWidget* parent, bool sectionRoot) : QWidget(parent) {
    setObjectName(QStringLiteral("developers_exclusive"));
    setAccessibleName(DesignContext::instance().pick(QStringLiteral("Exclusive"), QStringLiteral("حصري")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The header has 20 below it (the column holds the indicator or the cards, never both).
    PageFrame::Options options;
    options.spacing = 20;
    // 24 at the sides at a section root, 16 elsewhere; 12 above and 28 below.
    options.padding = sectionRoot ? QMargins(24, 12, 24, 28) : QMargins(16, 12, 16, 28);
    auto* frame = new PageFrame(options, this);
    outer->addWidget(frame);
    frame->setHeader(DesignContext::instance().pick(QStringLiteral("Exclusive"), QStringLiteral("حصري")), {}, sectionRoot ? QList<QWidget*>() : headerButtons(this));

    QPointer<DevelopersExclusiveScreen> self(this);
    // Until the resource-API settings are read: the activity indicator, centred, 48 below the header
    // (the header's 20 and 28 of its own), and nothing else.
    m_settingsIndicator = new QWidget(frame->body());
    m_settingsIndicator->setObjectName(QStringLiteral("exclusive_settings_loading"));
    auto* indicatorColumn = new QVBoxLayout(m_settingsIndicator);
    indicatorColumn->setContentsMargins(0, 28, 0, 0);
    indicatorColumn->addWidget(new LoaderWidget(m_settingsIndicator), 0, Qt::AlignHCenter);
    frame->addWidget(m_settingsIndicator);
    // The cards, 12 apart.
    m_content = new QWidget(frame->body());
    m_content->setObjectName(QStringLiteral("exclusive_cards"));
    auto* cards = new QVBoxLayout(m_content);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    m_content->hide();
    frame->addWidget(m_content);
    cards->addWidget(partCard(QStringLiteral("auto_awesome"), zelto_picks::picksTitle(), zelto_picks::picksSubtitle(), {},
                              [self] {
                                  if (self) {
                                      desktop_navigation::desktopPush(
                                          self, [](QWidget* parent) { return new ZeltoPicksScreen({}, parent); },
                                          QStringLiteral("/zelto-picks"));
                                  }
                              },
                              {}, m_content));
    // The network card's place: hidden while it holds nothing, so no gap is left for it.
    m_networkHolder = new QWidget(m_content);
    m_networkHolder->setObjectName(QStringLiteral("exclusive_network_slot"));
    m_networkSlot = new QVBoxLayout(m_networkHolder);
    m_networkSlot->setContentsMargins(0, 0, 0, 0);
    m_networkHolder->hide();
    cards->addWidget(m_networkHolder);
    auto* catalogue = new QWidget(m_content);
    m_catalogSlot = new QVBoxLayout(catalogue);
    m_catalogSlot->setContentsMargins(0, 0, 0, 0);
    m_catalogSlot->setSpacing(12);
    cards->addWidget(catalogue);
    // This must come after both slots exist, because it fills them straight away. The cards are
    // thus built while their container is still hidden.
    loadCatalog();
    // The settings are read once the page stands; the cards follow, whatever the outcome.
    QTimer::singleShot(0, this, [self] {
        try {
            // An exception from reading the settings is swallowed on purpose: the lines after it
            // must still run, or the page would stay on its loading indicator.
            ApiConfigStore::instance().load();
        } catch (...) {
        }
        if (self) {
            self->m_settingsLoading = false;
            self->m_settingsIndicator->hide();
            self->m_content->show();
        }
    });
}

// Returns no value when the card may be opened, else the status text to show on it. The sections
// are consulted before the loading flag, and loadCatalog leaves the old sections in place. So if
// offers were enabled, a refresh keeps that card open while a disabled one reads as loading; if
// the refresh fails, the sections are emptied and both read as unavailable.
std::optional<QString> DevelopersExclusiveScreen::catalogueLock(
    const std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection>& sections, ExclusiveCatalogCategory category, bool loading) {
    const auto found = sections.find(category);
    if (found != sections.end() && found->second.enabled) {
        return std::nullopt;
    }
    return DesignContext::instance().copy(loading ? QStringLiteral("Loading") : QStringLiteral("Unavailable"));
}

// Runs when the page is built, when the reload button is tapped and when a catalogue page closes.
// The flags are set before the drawing and before the question is asked, since a QCoro task starts
// running at the call and may store its answer before the call returns.
void DevelopersExclusiveScreen::loadCatalog() {
    // The next question for the network's configuration goes to the back end again.
    PublicQovaNetwork::shared().reset();
    m_catalogLoading = true;
    m_catalogFailed = false;
    renderCatalog();
    reloadNetwork();
    (void)askSections(QPointer<DevelopersExclusiveScreen>(this), ++m_catalogGeneration, m_catalog);
}

// A static coroutine that receives the page as a guarded pointer and the repository as a shared
// one. The repository therefore lives until the answer arrives, even if the page is closed during
// the wait.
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
    // Two things can have happened during the wait: the page was destroyed, or a newer load began.
    // If load 1 is still waiting when load 2 starts, the counter stands at 2 and the answer to 1
    // is dropped, leaving the flags to load 2.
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

// The page is read before the first suspension, so the caller must pass a live one; the card's
// handler tests it just before the call. The catalogue is loaded again after the pushed page
// closes, so the cards reflect the state at that time.
QCoro::Task<void> DevelopersExclusiveScreen::openCatalog(QPointer<DevelopersExclusiveScreen> self, ExclusiveCatalogCategory category) {
    const exclusive_catalog::Source source = exclusive_catalog::Source::of(self->m_catalog);
    QCoro::Task<void> closed = desktop_navigation::pushAndWait(
        self, [category, source](QWidget* parent) { return new ExclusiveCatalogScreen(category, source, parent); },
        QStringLiteral("/exclusive-catalog"));
    co_await std::move(closed);
    // The wait lasts as long as the catalogue page is open, and this page may be gone by the end
    // of it.
    if (self) {
        self->loadCatalog();
    }
}

// Empties the slot and builds it again from m_sections and the two flags. A load calls it twice,
// first for the waiting state and then for the answer, so pointers to the old cards must not be
// kept.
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
        {ExclusiveCatalogCategory::exclusive, "inventory_2", DesignContext::instance().pick(QStringLiteral("Exclusive inventory"), QStringLiteral("المخزون الحصري")),
         DesignContext::instance().pick(QStringLiteral("Units, availability and project inventory tools"), QStringLiteral("أدوات الوحدات والتوافر ومخزون المشاريع"))},
        {ExclusiveCatalogCategory::offer, "sell", DesignContext::instance().pick(QStringLiteral("Offers"), QStringLiteral("العروض")),
         DesignContext::instance().pick(QStringLiteral("Special deals, campaigns and promotional offers"), QStringLiteral("صفقات خاصة وحملات وعروض ترويجية"))},
    };
    for (const auto& card : cards) {
        const std::optional<QString> lock = catalogueLock(m_sections, card.category, m_catalogLoading);
        // Copied out because the handler outlives this function, while the table that the loop
        // variable refers to does not.
        const ExclusiveCatalogCategory category = card.category;
        m_catalogSlot->addWidget(partCard(QString::fromLatin1(card.icon), card.title, card.description, {},
                                          lock ? std::function<void()>() : std::function<void()>([self, category] {
                                              if (self) {
                                                  (void)openCatalog(self, category);
                                              }
                                          }),
                                          lock.value_or(QString()), parent));
    }
    // The button is absent while a load is running, which also prevents a second reload from being
    // started there. Once the load ends, the same button serves as the error message with a retry,
    // or as a plain refresh.
    if (m_catalogFailed || !m_catalogLoading) {
        auto* reload = new KivoTextButton(DesignContext::instance().copy(m_catalogFailed ? QStringLiteral("Unable to load catalog. Please try again.") : QStringLiteral("Refresh catalog")), parent);
        reload->setObjectName(QStringLiteral("exclusive_catalog_reload"));
        reload->setIcon(QStringLiteral("refresh"));
        connect(reload, &TapControl::tapped, this, [self] {
            if (self) {
                self->loadCatalog();
            }
        });
        m_catalogSlot->addWidget(reload, 0, m_catalogFailed ? Qt::AlignLeading : Qt::AlignTrailing);
    }
}

// Going back to pending hides the card now shown until the new answer arrives. The raised counter
// makes any earlier question still under way lose its right to change the card. This happens twice
// in a full load, from loadCatalog and again from askSections.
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
    // The counter here is separate from the catalogue's, so retrying the network alone does not
    // discard a catalogue answer that is still awaited.
    if (!self || self->m_generation != generation) {
        co_return;
    }
    self->m_card = networkCardFor(choices, failed);
    self->renderNetwork();
}

// Draws m_card and nothing else, so the field must be set before the call. The slot is emptied
// first in every case, which removes the previous card when the new state has none.
void DevelopersExclusiveScreen::renderNetwork() {
    editor_form::clearRows(m_networkSlot);
    m_networkHolder->setVisible(m_card != NetworkCard::pending && m_card != NetworkCard::none);
    QWidget* parent = m_networkSlot->parentWidget();
    QPointer<DevelopersExclusiveScreen> self(this);
    switch (m_card) {
    case NetworkCard::pending:
    case NetworkCard::none:
        break;
    case NetworkCard::retry: {
        auto* retry = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Retry QOVA contacts")), parent);
        retry->setObjectName(QStringLiteral("exclusive_network_retry"));
        retry->setIcon(QStringLiteral("refresh"));
        connect(retry, &TapControl::tapped, this, [self] {
            if (self) {
                self->reloadNetwork();
            }
        });
        m_networkSlot->addWidget(retry, 0, Qt::AlignLeading);
        break;
    }
    case NetworkCard::official:
        m_networkSlot->addWidget(partCard(QStringLiteral("hub"), DesignContext::instance().copy(QStringLiteral("QOVA network")),
                                          DesignContext::instance().copy(QStringLiteral("Find managers by name, developer or language. Explore profiles and current projects.")),
                                          {DesignContext::instance().copy(QStringLiteral("Profiles")), DesignContext::instance().copy(QStringLiteral("Developer projects"))},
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
        m_networkSlot->addWidget(partCard(QStringLiteral("hub"), DesignContext::instance().pick(QStringLiteral("QOVA Managers"), QStringLiteral("مديرو QOVA")),
                                          DesignContext::instance().pick(QStringLiteral("Contact cards with photo, promo, languages and social links"), QStringLiteral("بطاقات تواصل تتضمن الصورة والعرض واللغات وروابط التواصل الاجتماعي")),
                                          {DesignContext::instance().pick(QStringLiteral("QOVA contacts"), QStringLiteral("جهات اتصال QOVA")), DesignContext::instance().pick(QStringLiteral("Profiles"), QStringLiteral("الملفات الشخصية"))},
                                          available ? std::function<void()>([self] {
                                              if (self) {
                                                  desktop_navigation::desktopPush(
                                                      self, [](QWidget* parent) { return new QovaContactsScreen(QovaContactsSource::main(), parent); },
                                                      QStringLiteral("/qova-contacts"));
                                              }
                                          })
                                                    : std::function<void()>(),
                                          available ? QString() : DesignContext::instance().copy(QStringLiteral("Unavailable")), parent));
        break;
    }
    }
}
