/*
 * Shows one member's profile with contact buttons and, below it, the developer's projects with a
 * search of their own. QovaProfileState does the loading; its changed signal runs render(), which
 * picks the loading, error or content face. The profile block is built from scratch but only when
 * another member is to be shown, while the projects part is refreshed at each change. Profile and
 * projects fail and retry separately, so a failed project list leaves the profile in place.
 */
#include "screens/qova/qova_profile_screen.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_kit.h"
#include "locale/launchers.h"
#include "screens/qova/qova_copy.h"
#include "screens/qova/qova_links.h"
#include "screens/qova/qova_network_screen.h"
#include "screens/qova/qova_profile_state.h"
#include "ui/app_theme/app_theme.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>

using qova_copy::qovaCopy;

// Starts with the initials and asks for the photo only if there is an address. The image is
// decoded for the screen's pixel ratio, so it stays sharp on a dense display without being kept at
// full size.
QovaAvatar::QovaAvatar(const QString& initials, const QString& photo, int size, QWidget* parent)
    : QWidget(parent), m_initials(initials), m_size(size) {
    setFixedSize(size, size);
    setAccessibleName(initials);
    if (!photo.isEmpty()) {
        QPointer<QovaAvatar> self(this);
        (void)cached_image::loadNetworkImage(photo, cached_image::decodeWidth(size, devicePixelRatioF()), this,
                                             [self](const QImage& image) {
                                                 // The answer can come after the avatar is deleted or
                                                 // can be a null image. In both cases nothing is
                                                 // stored, and a living avatar goes on showing the
                                                 // initials.
                                                 if (self && !image.isNull()) {
                                                     self->m_photo = image;
                                                     self->update();
                                                 }
                                             });
    }
}

void QovaAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    if (!m_photo.isNull()) {
        // The photo is scaled to cover the square, so a wide or tall one reaches past it; the clip
        // cuts it to the circle. It has to be set before the image is drawn.
        painter.setClipPath(circle);
        painter.drawImage(cached_image::fitRect(m_photo.size(), QRectF(rect()), ImageFit::cover), m_photo);
        return;
    }
    const auto& scheme = design::theme().scheme;
    painter.fillPath(circle, scheme.primaryContainer);
    QFont font = this->font();
    // The initials scale with the avatar: a size of 88 gives 26.4, cut to 26. The lower bound of 1
    // is there because a font's pixel size has to be above zero.
    font.setPixelSize(std::max(1, static_cast<int>(m_size * 0.3)));
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(scheme.onPrimaryContainer);
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
}

namespace {

// The action is kept by the button and runs at a later press, so it should own what it uses; the
// callers capture copies.
GlassButton* linkButton(const QString& label, const QString& icon, QWidget* parent, std::function<void()> action) {
    auto* button = new GlassButton(label, icon, false, parent);
    button->setOnPressed(std::move(action));
    return button;
}

// Leaves out the line, button or banner for which the project has no value, so a card with a name
// alone has no gaps. The key is the project's id, which the page uses to find the project again.
VirtualCard projectCard(const QovaPublicProject& project) {
    VirtualCard card;
    card.key = project.id;
    card.title = shown_text::clipped(project.name);
    if (!project.area.isEmpty()) {
        card.subtitle.push_back(VirtualCardLine{shown_text::clipped(project.area), {}, 1, false});
    }
    // An empty result means there is no status to show, so the line is skipped. The text is
    // translated only after this check.
    const QString status = qova_directory::projectStatus(project.status);
    if (!status.isEmpty()) {
        card.subtitle.push_back(VirtualCardLine{qovaCopy(status), {}, 1, false});
    }
    if (!project.price.isEmpty()) {
        card.lines.push_back(VirtualCardLine{qovaCopy(QStringLiteral("Price")) + QStringLiteral(": ") +
                                                 qova_directory::publicNumber(project.price),
                                             {}, 1, true});
    }
    // The button exists only with an address. It is the card's single action, so the handler on
    // the page does not look at the action key.
    if (project.url) {
        VirtualCardAction open{QStringLiteral("open"), QStringLiteral("open_in_new"), qovaCopy(QStringLiteral("Open project")),
                               qovaCopy(QStringLiteral("Open project")), false};
        // A text button.
        open.flat = true;
        card.actions.push_back(open);
    }
    if (project.photo) {
        // The photo across the card, 140 high, decoded 800 wide, above the name.
        card.banner = VirtualCardPicture{project.photo->toString(), QSize(800, 140), QStringLiteral("apartment"), {}};
        // Corners of radius 16; a photo that fails to load leaves nothing in its place.
        card.banner->radius = 16;
        card.banner->bare = true;
        card.picturesFirst = true;
    }
    // The accessible name is the full project name, where the title above may be clipped.
    card.accessibleName = project.name;
    return card;
}

}  // namespace

// Lays out the whole page once; later changes show, hide or refill these widgets. The state is a
// child of the page and is deleted with it.
QovaProfileScreen::QovaProfileScreen(QString directoryId, QovaDirectoryApi api, QWidget* parent)
    : QWidget(parent), m_state(new QovaProfileState(std::move(directoryId), std::move(api), this)) {
    setObjectName(QStringLiteral("qova_profile"));
    setAccessibleName(qovaCopy(QStringLiteral("Manager profile")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.maxWidth = 1000;
    auto* frame = new PageFrame(options);
    auto* refresh = new KivoIconButton(QStringLiteral("refresh"), qovaCopy(QStringLiteral("Refresh")), 40, 22);
    refresh->setObjectName(QStringLiteral("qova_profile_refresh"));
    // Loads the member again and not just the projects. render() disables the button while the
    // profile is loading.
    connect(refresh, &TapControl::tapped, m_state, &QovaProfileState::load);
    m_refresh = refresh;
    outer->addWidget(qovaScaffold(this, qovaCopy(QStringLiteral("Manager profile")), frame, {refresh}));

    // One of three faces shows at a time: loading, error or content. The project section has its
    // own loading and error rows inside the content face.
    m_area = new QStackedWidget(frame->body());
    m_loadingFace = new LoadingState(LoadingState::Style::line, {}, 3, m_area);
    // Guarded pointer for the callbacks below; each checks it first, so a call after the page is
    // deleted has no effect.
    QPointer<QovaProfileScreen> self(this);
    // This face takes the place of the whole content, so its retry loads everything through
    // load().
    m_failedFace = new ErrorState(qovaCopy(QStringLiteral("Unable to load this profile. Please try again.")),
                                  [self] {
                                      if (self) {
                                          self->m_state->load();
                                      }
                                  },
                                  m_area);
    m_failedFace->setObjectName(QStringLiteral("qova_profile_error"));
    m_content = new QWidget(m_area);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    // The profile has a widget and column of its own because renderProfile() clears that column;
    // the projects rows beside it must survive.
    auto* profile = new QWidget(m_content);
    m_profileColumn = new QVBoxLayout(profile);
    m_profileColumn->setContentsMargins(0, 0, 0, 0);
    content->addWidget(profile);
    // Left empty here; the state supplies the heading and renderProjects() sets it.
    m_projectsHeading = page_text::label(QString(), page_text::Role::heading, m_content);
    content->addWidget(m_projectsHeading);
    content->addWidget(page_text::label(qovaCopy(QStringLiteral("Browse projects currently listed for this developer.")),
                                        page_text::Role::secondary, m_content, true));
    m_projectsLoading = new LoadingState(LoadingState::Style::line, {}, 1, m_content);
    content->addWidget(m_projectsLoading);
    // Retries the projects alone. The profile above stays on screen meanwhile, as it does not
    // depend on them.
    m_projectsFailed = new ErrorState(qovaCopy(QStringLiteral("Project data is temporarily unavailable.")),
                                      [self] {
                                          if (self) {
                                              self->m_state->loadProjects();
                                          }
                                      },
                                      m_content);
    m_projectsFailed->setObjectName(QStringLiteral("qova_projects_error"));
    content->addWidget(m_projectsFailed);
    m_noProjects = page_text::label(qovaCopy(QStringLiteral("No projects currently matched")), page_text::Role::secondary, m_content);
    content->addWidget(m_noProjects);
    m_projectSearch = new ZeltoOverlaySearchField(qovaCopy(QStringLiteral("Search projects or areas")),
                                                  qovaCopy(QStringLiteral("Clear search")),
                                                  [self] {
                                                      if (self) {
                                                          // The field is reached through the page, since
                                                          // m_projectSearch is not yet assigned while this
                                                          // callback is being built.
                                                          self->m_projectSearch->lineEdit()->clear();
                                                      }
                                                  },
                                                  m_content);
    m_projectSearch->setDense(true);
    m_projectSearch->lineEdit()->setAccessibleName(qovaCopy(QStringLiteral("Search projects or areas")));
    // Only the project query changes here. The member stays the same, so the render that follows
    // leaves the profile block alone.
    m_projectSearch->setOnChanged([self](const QString& text) {
        if (self) {
            self->m_state->setProjectQuery(text);
        }
    });
    content->addWidget(m_projectSearch);
    m_projects = new VirtualList(m_content);
    m_projects->setObjectName(QStringLiteral("qova_projects"));
    m_projects->setAccessibleName(qovaCopy(QStringLiteral("Developer projects")));
    m_projects->setGrowsWithRows(true);
    // The project cards stand 12 apart.
    m_projects->cardDelegate()->setGap(12);
    content->addWidget(m_projects);
    connect(m_projects, &VirtualList::actionTriggered, this, [self](const QString& key, const QString&, const QRect&) {
        if (!self) {
            return;
        }
        // Looks through all loaded projects, not only those the search shows, so the card's id is
        // found even if the query has changed in the meantime. The address is tested again before
        // it is followed.
        for (const QovaPublicProject& project : self->m_state->projects()) {
            if (project.id == key && project.url) {
                (void)qova_links::open(*project.url);
            }
        }
    });
    for (QWidget* face : {m_loadingFace, m_failedFace, m_content}) {
        m_area->addWidget(face);
    }
    frame->addWidget(m_area);

    // Connected before load() is called, so that no change the load announces is missed.
    connect(m_state, &QovaProfileState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    m_state->load();
}

QovaProfileScreen::~QovaProfileScreen() = default;

// The back button depends on where the page stands, which is known by the time it is shown, so
// this is decided here and not in the constructor.
void QovaProfileScreen::showEvent(QShowEvent* event) {
    qovaPlaceBackButton(this);
    QWidget::showEvent(event);
}

// The checks run in order: loading first, then failure or a missing member, and only then the
// content. Past the second check the member is known to exist, which renderProfile() relies on.
void QovaProfileScreen::render() {
    m_refresh->setEnabled(!m_state->loading());
    if (m_state->loading()) {
        m_area->setCurrentWidget(m_loadingFace);
        // Forgetting the shown member makes the next successful load rebuild the profile, even for
        // the same id. Without this a refresh would keep the old details.
        m_shownMember.clear();
        return;
    }
    if (m_state->failed() || !m_state->member()) {
        m_area->setCurrentWidget(m_failedFace);
        m_shownMember.clear();
        return;
    }
    m_area->setCurrentWidget(m_content);
    // Project loading and each typed search character come through here as well. Rebuilding the
    // profile each time would lose a text selection and request the photo again.
    if (m_shownMember != m_state->member()->zeltoId) {
        renderProfile();
        m_shownMember = m_state->member()->zeltoId;
    }
    renderProjects();
}

// Builds the card in full from the member. It must only be called with a member loaded; render()
// sees to that.
void QovaProfileScreen::renderProfile() {
    // The old card has to go first, or a second one would be added below it.
    editor_form::clearRows(m_profileColumn);
    const QovaMember& member = *m_state->member();
    auto* card = new SectionCard();
    card->setObjectName(QStringLiteral("qova_profile_block"));
    card->setSpacing(10);
    auto* top = new QHBoxLayout();
    top->setSpacing(16);
    top->addWidget(new QovaAvatar(member.initials(), member.photoUrl ? member.photoUrl->toString() : QString(), 88, card),
                   0, Qt::AlignTop);
    auto* who = new QVBoxLayout();
    who->setSpacing(4);
    auto* name = page_text::named(page_text::label(member.name, page_text::Role::title, card, true), QStringLiteral("qova_profile_name"));
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The name at weight 800.
    QFont heavy = name->font();
    heavy.setWeight(QFont::ExtraBold);
    name->setFont(heavy);
    who->addWidget(name);
    who->addWidget(page_text::label(member.developer, page_text::Role::accent, card));
    // Without languages there is no chip row, which would otherwise add its spacing under the
    // developer.
    if (!member.languages.isEmpty()) {
        auto* chips = new QHBoxLayout();
        chips->setSpacing(6);
        for (const QString& language : member.languages) {
            chips->addWidget(new StatusPill(language, PillTone::primary, {}, card));
        }
        chips->addStretch(1);
        who->addLayout(chips);
    }
    // This line, like the name, the person line and the bio, can be selected with the mouse so
    // that it can be copied.
    auto* number = page_text::label(m_state->numberLine(), page_text::Role::body, card);
    number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    who->addWidget(number);
    auto* person = page_text::label(m_state->personLine(), page_text::Role::small, card);
    person->setTextInteractionFlags(Qt::TextSelectableByMouse);
    who->addWidget(person);
    top->addLayout(who, 1);
    card->body()->addLayout(top);
    if (!member.bio.isEmpty()) {
        card->addWidget(page_text::label(qovaCopy(QStringLiteral("About")), page_text::Role::heading, card));
        auto* bio = page_text::label(member.bio, page_text::Role::body, card, true);
        bio->setTextInteractionFlags(Qt::TextSelectableByMouse);
        card->addWidget(bio);
    }
    card->addWidget(page_text::label(qovaCopy(QStringLiteral("Contact")), page_text::Role::heading, card));
    // The note stands above the buttons and does not replace them: links and the profile address
    // still get theirs when present.
    if (!member.hasContact()) {
        card->addWidget(page_text::named(
            page_text::label(qovaCopy(QStringLiteral("Contact details have not been published. Use the available profile or social links.")),
                             page_text::Role::secondary, card, true),
            QStringLiteral("qova_no_contact")));
    }
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* buttons = new QWidget(card);
    auto* flow = new QVBoxLayout(buttons);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(8);
    // Collected first and laid out at the end, because the breaks between lines depend on how many
    // buttons the member gets.
    QList<QWidget*> contactButtons;
    if (!member.phone.isEmpty()) {
        // Captured by value: the button may be pressed after a reload has replaced the member this
        // reference points to.
        const QString phone = member.phone;
        contactButtons << linkButton(qovaCopy(QStringLiteral("Call")), QStringLiteral("phone"), buttons, [phone] {
            // Built from scheme and path instead of one joined string, so a character such as '?'
            // or '#' in the value is encoded as part of the path and does not start a query or
            // fragment.
            QUrl url;
            url.setScheme(QStringLiteral("tel"));
            url.setPath(phone);
            (void)qova_links::open(url);
        });
    }
    if (!member.email.isEmpty()) {
        // A copy for the same reason as the phone number, as are the values captured for the
        // buttons below.
        const QString email = member.email;
        contactButtons << linkButton(qovaCopy(QStringLiteral("Email")), QStringLiteral("mail_outline"), buttons, [email] {
            QUrl url;
            url.setScheme(QStringLiteral("mailto"));
            url.setPath(email);
            (void)qova_links::open(url);
        });
    }
    if (!member.whatsapp.isEmpty()) {
        const QString number = member.whatsapp;
        contactButtons << linkButton(QStringLiteral("WhatsApp"), {}, buttons,
                                     [number] { (void)qova_links::open(qova_links::whatsapp(number)); });
    }
    // The member's own links follow in their given order, with text and icon chosen from the
    // link's label.
    for (const QovaMemberLink& link : member.links) {
        const qova_links::LinkLabel label = qova_links::linkLabel(link.label);
        const QUrl address = link.url;
        contactButtons << linkButton(label.text, label.icon, buttons, [address] { (void)qova_links::open(address); });
    }
    // The address is turned into text now, so the button copies what was loaded with this card.
    if (member.profileUrl) {
        const QString address = member.profileUrl->toString();
        contactButtons << linkButton(qovaCopy(QStringLiteral("Copy profile link")), QStringLiteral("content_copy"), buttons,
                                     [address] { (void)common::copyToClipboard(address, qovaCopy(QStringLiteral("Link copied"))); });
    }
    // The order is call, email, WhatsApp, links, copy. A member with all three contacts, two links
    // and a profile address has six buttons, which fill two lines of three.
    qovaButtonLines(flow, contactButtons);
    row->addWidget(buttons, 1);
    card->body()->addLayout(row);
    // Adding the card to the column also gives it a parent; it was created without one.
    m_profileColumn->addWidget(card);
}

// Shows one of four situations: loading, failed, loaded without projects, or loaded with some. The
// heading is set in each of them.
void QovaProfileScreen::renderProjects() {
    const QovaProfileState& state = *m_state;
    page_text::setText(m_projectsHeading, state.projectsHeading());
    m_projectsLoading->setVisible(state.projectsLoading());
    // Loading goes before failure, so a retry hides the error at once and shows the loader in its
    // place.
    m_projectsFailed->setVisible(!state.projectsLoading() && state.projectsFailed());
    const bool loaded = !state.projectsLoading() && !state.projectsFailed();
    // Asks for all projects and not the shown ones, as does the search field below. A search
    // without hits therefore keeps the field on screen, where the text can still be changed.
    m_noProjects->setVisible(loaded && state.projects().empty());
    m_projectSearch->setVisible(loaded && !state.projects().empty());
    std::vector<VirtualCard> cards;
    // While loading or after a failure the list of cards stays empty, so cards from an earlier
    // load do not remain under the loader or the error.
    if (loaded) {
        for (const QovaPublicProject* project : state.shownProjects()) {
            cards.push_back(projectCard(*project));
        }
    }
    // Also covers a search that matches nothing: the list is hidden and its rows are emptied.
    // Visibility is set first because the cards are moved away in the next step.
    m_projects->setVisible(!cards.empty());
    m_projects->setRows(std::move(cards));
}
