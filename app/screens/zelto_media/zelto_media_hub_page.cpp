// The media hub page: hero, quick actions and option cards over the hub's state.
#include "screens/zelto_media/zelto_media_hub_page.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/slide_in.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/zelto_media_pages.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/reactive.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

using media_hub::Action;

// The hero's 56 × 56 avatar: the brand's logo, the premium badge when the logo failed, else the media
// icon on the hub's gradient.
class HeroAvatar final : public QWidget {
public:
    // Keeps just a pointer to the page's state and reads it at paint time, so no copy of the logo
    // can grow stale. The avatar listens to no signal: a change of the state reaches the screen
    // because rebuild() makes a new hero with a new avatar.
    HeroAvatar(const MediaHubState* state, QWidget* parent) : QWidget(parent), m_state(state) {
        setFixedSize(56, 56);
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Brand logo")));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The half-pixel inset puts the 1-pixel outline on pixel centres and keeps it inside the
        // widget: 56 × 56 becomes a 55 × 55 box from 0.5 to 55.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const KivoPalette& palette = design::palette();
        // The logo's address decides the look before the image does. With an address but neither
        // an image nor a failure yet, just the empty inset box is painted, so the gradient doesn't
        // flash up while a logo is on its way.
        if (!m_state->logoUrl().isEmpty()) {
            p.setPen(QPen(palette.hairline, 1));
            p.setBrush(palette.surfaceInset);
            p.drawRoundedRect(box, 16, 16);
            const QImage& logo = m_state->logo();
            if (!logo.isNull()) {
                const QRectF inner = box.adjusted(6, 6, -6, -6);
                // Fits the logo whole into the 43 × 43 inner square, whatever its proportions: a
                // 200 × 100 logo is drawn 43 × 21.5 and centred. The null check above keeps an
                // empty size out of this scaling.
                QSizeF shown = QSizeF(logo.size()).scaled(inner.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(inner.center() - QPointF(shown.width() / 2, shown.height() / 2), shown), logo);
            } else if (m_state->logoFailed()) {
                const QColor accent = page_text::readable(QColor::fromRgba(media_hub::kAccent), palette.surfaceInset, 3.0);
                app_icons::paint(p, box.adjusted(14, 14, -14, -14), u"workspace_premium", accent);
            }
            return;
        }
        // Reached only when the brand has no logo address. The gradient runs from left to right in
        // widget coordinates, so it isn't mirrored in a right-to-left layout.
        QLinearGradient gradient(box.topLeft(), box.topRight());
        gradient.setColorAt(0, QColor::fromRgba(media_hub::kAccent));
        gradient.setColorAt(1, QColor::fromRgba(media_hub::kYevoAccent));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(box, 16, 16);
        app_icons::paint(p, box.adjusted(14, 14, -14, -14), u"video_camera_front", Qt::white);
    }

private:
    const MediaHubState* m_state;
};

}  // namespace

ZeltoMediaHubLandingPage::ZeltoMediaHubLandingPage(QWidget* parent, std::optional<MediaHubSources> sources)
    : QWidget(parent) {
    setObjectName(QStringLiteral("zelto_media_hub"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("ZELTO Media")));
    // Sources passed in replace the live ones, and live() isn't called at all then. The state is a
    // child of the page, so it lives as long as the callbacks that are bound to the page.
    m_state = new MediaHubState(sources ? std::move(*sources) : MediaHubSources::live(), this);

    PageFrame::Options options;
    options.maxWidth = 920;
    options.padding = QMargins(16, 12, 16, 24);
    options.spacing = 14;
    // Made without a parent: it is handed to the scaffold as its body below, while m_frame stays
    // as the handle through which rebuild() exchanges the content.
    m_frame = new PageFrame(options);
    m_frame->setObjectName(QStringLiteral("media-hub-scroll"));

    GlobalGlassScaffold::Options scaffold;
    scaffold.title = DesignContext::instance().copy(QStringLiteral("ZELTO Media"));
    scaffold.icon = QStringLiteral("video_camera_front");
    // The callback is stored in the scaffold's options, so it holds a QPointer and does nothing
    // once the page is gone.
    scaffold.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    // The scaffold offers "Help" itself: the guide registry holds the hub's guide for this title.
    scaffold.body = m_frame;
    scaffold.maxWidth = 920;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(scaffold, this), 1);

    // Connected before load() starts below, so a change announced during the first, synchronous
    // part of the load already rebuilds the list.
    connect(m_state, &MediaHubState::changed, this, &ZeltoMediaHubLandingPage::rebuild);
    // A change of the module controls rebuilds the list at once.
    reactive::observe(this, [this] {
        (void)ZeltoModuleGateService::instance().revision();
        // rebuild() asks the gate service again whether the YEVO card is hidden, so a new revision
        // can add the card to the list or take it out.
        rebuild();
    });
    // A QCoro task starts running at the call and goes on after its handle is dropped. The
    // constructor therefore doesn't wait for the data; the page shows the loading state until
    // changed arrives.
    QCoro::Task<void> loading = m_state->load();
    (void)loading;
    QCoro::Task<void> controls = ZeltoModuleGateService::instance().ensureLoaded();
    (void)controls;
    ZeltoGuideLauncher::maybeShowFirstTime(this, QString::fromLatin1(media_hub::kGuideKey),
                                           [self = QPointer<ZeltoMediaHubLandingPage>(this)] {
                                               // Answers true only while the page exists and its
                                               // state has finished loading. The QPointer matters
                                               // because the question may come after the page has
                                               // closed.
                                               return self && !self->m_state->loading();
                                           });
}

// Builds the whole list anew from the current state instead of updating single widgets, so the
// builders below never have to undo an earlier look. It runs on a change of the state and of the
// module controls.
void ZeltoMediaHubLandingPage::rebuild() {
    if (m_content != nullptr) {
        // Hidden at once so that old and new content don't show together, but deleted from the
        // event loop: a rebuild reached from a handler of one of the old widgets must not destroy
        // that widget during its own call.
        m_content->hide();
        m_content->deleteLater();
    }
    // Has to be replaced before the builders run, since buildHero(), buildQuickActions() and
    // buildCard() take m_content as the parent of what they make.
    m_content = new QWidget(m_frame->body());
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(buildHero());
    column->addWidget(buildQuickActions());
    const QString cardKey = QString::fromLatin1(media_hub::kYevoCardKey);
    // A hidden module leaves no gap, as its card isn't built. Otherwise the gate wraps the card
    // under the same key. The two cards below have no wrapper here; their taps still go through
    // the key check in runAction().
    if (!ZeltoModuleGateService::instance().isHidden(cardKey)) {
        column->addWidget(new ZeltoModuleGate(cardKey, buildCard(Action::yevoCard), m_content));
    }
    column->addWidget(buildCard(Action::brandStudioCard));
    column->addWidget(buildCard(Action::servicesCard));
    m_frame->addWidget(m_content);
    if (!m_entered) {
        // The position in the column sets the order of the entrance: hero 0, quick actions 1, then
        // the cards. With the YEVO card hidden, the brand studio card moves up from 3 to 2, so the
        // sequence has no hole.
        for (int index = 0; index < column->count(); ++index) {
            if (QWidget* item = column->itemAt(index)->widget()) {
                slide_in::play(item, index);
            }
        }
        m_entered = !m_state->loading();
    }
}

// Reads the brand's name, status line, colours and set-up need once, as they are at this rebuild.
// The colour row and the set-up button exist only when the state calls for them.
QWidget* ZeltoMediaHubLandingPage::buildHero() {
    auto* hero = SectionCard::panel(m_content, 12, 28);
    hero->setObjectName(QStringLiteral("media-hub-hero"));
    hero->setPadding(QMargins(18, 18, 18, 18));
    auto* top = new QHBoxLayout();
    top->setSpacing(14);
    top->addWidget(new HeroAvatar(m_state, hero), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout();
    names->setSpacing(4);
    names->addWidget(page_text::named(page_text::label(DesignContext::instance().copy(m_state->brandName()), page_text::Role::title, hero),
                                      QStringLiteral("media-hub-brand")));
    names->addWidget(page_text::clamped(DesignContext::instance().copy(m_state->statusLine()), page_text::Role::secondary, 2, hero));
    top->addLayout(names, 1);
    hero->body()->addLayout(top);
    hero->addWidget(page_text::label(
        DesignContext::instance().copy(QStringLiteral("Create, brand, and publish premium real-estate content — every visual and caption shaped by your brand.")),
        page_text::Role::body, hero, true));
    const QList<QColor> colours = m_state->brandColors();
    // A brand without colours gets no row at all, so the "Brand colors" label never stands alone.
    if (!colours.isEmpty()) {
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        row->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("Brand colors")), page_text::Role::label, hero));
        for (const QColor& colour : colours) {
            row->addWidget(new BrandColourDot(colour, 20, hero));
        }
        // Takes up the spare width, which keeps the label and the dots together at the leading
        // edge.
        row->addStretch(1);
        hero->body()->addLayout(row);
    }
    if (m_state->showsSetUp()) {
        ZeltoLiquidButton* setUp = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Set up your brand")),
                                                         QStringLiteral("media-hub-set-up"), hero);
        setUp->setIcon(QStringLiteral("tune"));
        // Goes through trigger() like the tiles and cards, so setting up the brand meets the same
        // key check and the same reload after the brief.
        setUp->setSyncAction([self = QPointer<ZeltoMediaHubLandingPage>(this)] {
            if (self) {
                self->trigger(Action::setUpBrand);
            }
        });
        hero->addWidget(setUp);
    }
    return hero;
}

// The row depends on nothing in the state. A new tile needs one entry in the table; the equal
// stretch then shares the width evenly among all tiles.
QWidget* ZeltoMediaHubLandingPage::buildQuickActions() {
    auto* row = new QWidget(m_content);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Icon and label are read with fromLatin1() below, so the texts in this table have to stay
    // within Latin-1.
    const struct {
        const char* icon;
        const char* label;
        Action action;
    } tiles[] = {{"edit_note", "New post", Action::newPost},
                 {"auto_fix_high", "Edit a photo", Action::editPhoto},
                 {"tune", "Brand brief", Action::brandBrief}};
    for (const auto& tile : tiles) {
        auto* control = new HubQuickAction(QString::fromLatin1(tile.icon), QString::fromLatin1(tile.label), row);
        // Copied out of the table because the table ends with this function, while the tap handler
        // keeps its value for as long as the tile lives.
        const Action action = tile.action;
        connect(control, &TapControl::tapped, this, [this, action] { trigger(action); });
        layout->addWidget(control, 1);
    }
    return row;
}

// Fills the card's texts, accent and badge for one action and binds the tap to that same action.
// Callers pass the three card actions only: default takes in everything else, so newPost would get
// the services card with a tap that runs newPost.
HubOptionCard* ZeltoMediaHubLandingPage::buildCard(Action action) {
    HubOptionCard::Content content;
    switch (action) {
        case Action::yevoCard:
            // The values fill Content by position, so their order has to follow the struct's. The
            // badge is made without a parent and travels inside the content to the card created at
            // the end.
            content = {QStringLiteral("YEVO — Social Autopilot"), QStringLiteral("Plan · Create · Publish"),
                       DesignContext::instance().copy(QStringLiteral("Your always-on content engine. Answer the brand brief once, then generate "
                                             "on-brand posts, stories and reels — and publish straight to Instagram "
                                             "and Facebook.")),
                       {QStringLiteral("On-brand captions, hashtags and visuals"),
                        QStringLiteral("Connect Instagram and Facebook"), QStringLiteral("Schedule and auto-publish")},
                       QStringLiteral("Open YEVO"), QColor::fromRgba(media_hub::kYevoAccent),
                       new HubBadge(HubBadge::Kind::yevoLogo, {})};
            break;
        case Action::brandStudioCard:
            content = {QStringLiteral("Brand Studio"), QStringLiteral("Edit · Brand · Export"),
                       DesignContext::instance().copy(QStringLiteral("Turn any property photo or AI image into a branded post. Add your logo, "
                                             "contact bar, listing badge and brand frame, retouch with AI, then export "
                                             "in one tap.")),
                       {QStringLiteral("Your logo, colors and contact baked in"),
                        QStringLiteral("Listing badges: Just Listed, Sold, Open House"),
                        QStringLiteral("AI background, restyle and enhance")},
                       QStringLiteral("Open Brand Studio"), QColor::fromRgba(media_hub::kAccent),
                       new HubBadge(HubBadge::Kind::studioIcon, QStringLiteral("auto_fix_high"))};
            break;
        default:
            content = {QStringLiteral("ZELTO Media by Tamso"), QStringLiteral("Production services"),
                       DesignContext::instance().copy(QStringLiteral("Book professional shoots, brand assets and media production. Choose what "
                                             "you need and move straight into production with secure payment.")),
                       {QStringLiteral("Photo and video production"), QStringLiteral("Brand assets and campaigns"),
                        QStringLiteral("Secure booking and payment")},
                       QStringLiteral("Open Tamso Services"), QColor::fromRgba(media_hub::kServicesAccent),
                       new HubBadge(HubBadge::Kind::assetLogo, QStringLiteral("TAMSO"))};
            break;
    }
    auto* card = new HubOptionCard(std::move(content), m_content);
    connect(card, &TapControl::tapped, this, [this, action] { trigger(action); });
    return card;
}

// Starts the action and returns without waiting for it. The dropped task runs on by itself and
// carries a QPointer, so the page may close in the meantime.
void ZeltoMediaHubLandingPage::trigger(Action action) {
    (void)runAction(QPointer<ZeltoMediaHubLandingPage>(this), action);
}

// Static, with the page passed as a QPointer by value: the pointer lives in the coroutine's frame,
// and no implicit this can dangle across a co_await. After a wait, self has to be tested again
// before it is used.
QCoro::Task<void> ZeltoMediaHubLandingPage::runAction(QPointer<ZeltoMediaHubLandingPage> self, Action action) {
    if (!self) {
        co_return;
    }
    const QString key = media_hub::gateKey(action);
    // An empty key means that the action belongs to no gate, so it goes on without asking.
    if (!key.isEmpty()) {
        QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(QPointer<QWidget>(self.data()), key);
        const bool allowed = co_await std::move(asking);
        // Two things can end the action here: the page was closed while the question was open, or
        // the answer was no.
        if (!self || !allowed) {
            co_return;
        }
    }
    // Worked out after the gate's answer, so an overview that arrived during that wait still
    // counts.
    const media_hub::Destination destination = media_hub::destination(action, self->m_state->overview().has_value());
    // open() takes the overview by value, so the pushed page works on a snapshot that a later
    // load() of this page doesn't alter.
    QCoro::Task<void> shown = zelto_media_pages::open(self, destination, self->m_state->overview());
    co_await std::move(shown);
    // The brand brief may have finished the brand: read the overview again.
    if (self && destination == media_hub::Destination::brief) {
        // The condition above looks at the destination, not at the action, so the reload follows
        // whichever action led to the brief. It starts after the brief has closed, when its result
        // can be read.
        QCoro::Task<void> loading = self->m_state->load();
        co_await std::move(loading);
    }
}
