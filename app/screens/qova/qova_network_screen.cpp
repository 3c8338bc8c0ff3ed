/*
 * Builds the page that lists the directory's members, along with the header, scaffold, icon and
 * button-line helpers for the network pages. The search field, the filters and the buttons write
 * to QovaNetworkState, whose changed signal runs render(); that sets the controls from the state
 * and picks one of three faces: loader, message or card grid. A card carries the member's zeltoId
 * as its key, and a tap brings the key back so that the member is looked up anew. Profiles open
 * through one opener shared by all screens, and until it is set a tap on a card opens none.
 */
#include "screens/qova/qova_network_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/qova/qova_copy.h"
#include "screens/qova/qova_links.h"
#include "screens/qova/qova_network_state.h"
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
#include <QStackedWidget>

using qova_copy::qovaCopy;

namespace {

// A static inside a function is built at the first call, so the opener can be set before any
// screen exists. All screens read this one slot.
QovaNetworkScreen::OpenProfile& openerSlot() {
    static QovaNetworkScreen::OpenProfile opener;
    return opener;
}

// Action keys that memberCard() puts on a card and the actionTriggered handler gets back. The
// handler compares with kIntroduction alone; any other key, kProfile included, leads to the
// profile.
const QString kIntroduction = QStringLiteral("introduction");
const QString kProfile = QStringLiteral("profile");

// Fills a card with the member's values. The shown name, developer and bio are clipped, while the
// accessible name takes the full text, so a screen reader is not cut short.
VirtualCard memberCard(const QovaMember& member) {
    const bool rtl = DesignContext::instance().rightToLeft();
    VirtualCard card;
    card.key = member.zeltoId;
    card.title = shown_text::clipped(member.name);
    // Rounded corners of radius 28; the name large, at weight 800.
    card.titlePixels = design::theme().text.titleLarge.size;
    card.titleWeight = 800;
    card.radius = 28;
    // The developer in the primary colour.
    VirtualCardLine developer{shown_text::clipped(member.developer), {}, 1, false};
    developer.tone = design::palette().primary;
    card.subtitle.push_back(developer);
    for (const QString& language : member.languages) {
        card.pills.push_back(VirtualCardPill{language, {}, status_pill::toneColor(PillTone::primary)});
    }
    card.lines.push_back(VirtualCardLine{member.displayId(), {}, 1, false, true});
    if (!member.bio.isEmpty()) {
        card.lines.push_back(VirtualCardLine{shown_text::clipped(member.bio), {}, 3, false});
    }
    // The chevron points towards the end of the reading direction, so it turns left in a
    // right-to-left layout. It carries the same key as the person button below.
    card.corner = VirtualCardAction{kProfile, rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    QString(), qovaCopy(QStringLiteral("Public profile")), false};
    // A member without a video gets no introduction action, which leaves the profile button alone
    // in the row.
    if (member.videoUrl) {
        card.actions.push_back(VirtualCardAction{kIntroduction, QStringLiteral("play_arrow"), qovaCopy(QStringLiteral("Introduction")),
                                                 qovaCopy(QStringLiteral("Introduction")), false});
    }
    card.actions.push_back(VirtualCardAction{kProfile, QStringLiteral("person"), qovaCopy(QStringLiteral("Public profile")),
                                             qovaCopy(QStringLiteral("Public profile")), false});
    // The round avatar: the member's initials until the photo (if any) has arrived, and when it fails.
    card.picture = VirtualCardPicture{member.photoUrl ? member.photoUrl->toString() : QString(), QSize(60, 60),
                                      QStringLiteral("person"), status_pill::toneColor(PillTone::primary),
                                      member.initials()};
    card.accessibleName = member.name + QStringLiteral(", ") + member.developer;
    card.accessibleDescription = member.languages.join(QStringLiteral(", "));
    return card;
}

}  // namespace

// `refresh` may be null; the title then stands without an action. The title takes the stretch, so
// the back button keeps its own width.
QWidget* qovaHeaderRow(const QString& title, QWidget* refresh, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    const QString back = DesignContext::instance().copy(QStringLiteral("Back"));
    // "Back" points against the reading direction, hence the forward arrow in a right-to-left
    // layout.
    auto* button = new KivoIconButton(DesignContext::instance().rightToLeft() ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                                      back, 44, 22, row);
    // qovaPlaceBackButton() finds the button by this object name, so the two strings have to
    // change together.
    button->setObjectName(QStringLiteral("qova_back"));
    button->setAccessibleName(back);
    QObject::connect(button, &TapControl::tapped, button, [button] { (void)desktop_navigation::desktopSafePop(button); });
    line->addWidget(button, 0, Qt::AlignTop);
    line->addWidget(new PageHeader(title, {}, refresh != nullptr ? QList<QWidget*>{refresh} : QList<QWidget*>{}, row), 1);
    return row;
}

// The widget is a fixed square, so a layout cannot stretch the icon.
QovaGlyph::QovaGlyph(const QString& icon, int side, QWidget* parent, bool primary)
    : QWidget(parent), m_icon(icon), m_primary(primary) {
    setFixedSize(side, side);
}

void QovaGlyph::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

// The colour is looked up at each paint and not stored, so a repaint after a theme switch picks up
// the new one.
void QovaGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_primary ? page_text::color(page_text::Role::accent) : page_text::color(page_text::Role::secondary);
    app_icons::paint(p, QRectF(rect()), m_icon, ink);
}

QWidget* qovaScaffold(QWidget* page, const QString& title, QWidget* body, const QList<QWidget*>& actions) {
    GlobalGlassScaffold::Options options;
    options.title = title;
    options.icon = QStringLiteral("hub");
    options.showBack = true;
    // The scaffold keeps this callback, so it holds a guarded pointer: once the page is deleted, a
    // late call finds null and does nothing. It is the page that is popped, not the scaffold
    // inside it.
    options.onBack = [self = QPointer<QWidget>(page)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    options.actions = actions;
    options.body = body;
    options.maxWidth = 1360;
    return new GlobalGlassScaffold(options, page);
}

// Seven buttons give lines of 3, 3 and 1; an empty list adds nothing to the column.
void qovaButtonLines(QVBoxLayout* column, const QList<QWidget*>& buttons) {
    QHBoxLayout* line = nullptr;
    int inLine = 0;
    for (QWidget* button : buttons) {
        // The check comes before the button is added, so a new line opens only when there is a
        // button for it. Exactly three buttons leave no empty second line.
        if (line == nullptr || inLine == 3) {
            line = new QHBoxLayout();
            line->setSpacing(8);
            column->addLayout(line);
            inLine = 0;
        }
        line->addWidget(button);
        ++inLine;
    }
    if (line != nullptr) {
        // Takes up the spare width behind the last line's buttons, which would otherwise be spread
        // or widened across the page.
        line->addStretch(1);
    }
}

// Does nothing on a page that has no child with this name. It has to run again when the page is
// shown in another place, which is why the screens call it from showEvent().
void qovaPlaceBackButton(QWidget* page) {
    // No way back at a workspace section root; known once the page is placed.
    if (auto* back = page->findChild<KivoIconButton*>(QStringLiteral("qova_back"))) {
        back->setVisible(!page_navigation::hidesBackButton(page));
    }
}

void QovaNetworkScreen::showEvent(QShowEvent* event) {
    qovaPlaceBackButton(this);
    QWidget::showEvent(event);
}

void QovaNetworkScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The two filters side by side from a header 650 wide, each the full width below (the header's width
    // from the page's: the column at most 1320, less the page's and the panel's padding).
    const int headerWidth = std::min(width() - 48, 1320) - 32;
    m_filters->setDirection(headerWidth >= 650 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Replaces the opener for all screens, those already open included, because openMember() reads the
// slot at the time of the tap.
void QovaNetworkScreen::setProfileOpener(OpenProfile opener) {
    openerSlot() = std::move(opener);
}

const QovaNetworkScreen::OpenProfile& QovaNetworkScreen::profileOpener() {
    return openerSlot();
}

// The state is a child of the page and is deleted with it. It is created before the body runs,
// since the connections below already need it.
QovaNetworkScreen::QovaNetworkScreen(QovaDirectoryApi api, QWidget* parent)
    : QWidget(parent), m_state(new QovaNetworkState(std::move(api), this)) {
    setObjectName(QStringLiteral("qova_network"));
    setAccessibleName(qovaCopy(QStringLiteral("QOVA network")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.maxWidth = 1320;
    options.fillHeight = true;
    auto* frame = new PageFrame(options);

    auto* refresh = new KivoIconButton(QStringLiteral("refresh"), qovaCopy(QStringLiteral("Refresh")), 40, 22);
    refresh->setObjectName(QStringLiteral("qova_refresh"));
    // Runs the same load() as the first fetch. render() disables the button while a load is under
    // way.
    connect(refresh, &TapControl::tapped, m_state, &QovaNetworkState::load);
    m_refresh = refresh;
    outer->addWidget(qovaScaffold(this, qovaCopy(QStringLiteral("QOVA network")), frame, {refresh}));

    // The header panel, emphasised: what the directory is, the search and the filters.
    auto* header = new SectionCard({}, {}, frame->body());
    header->setObjectName(QStringLiteral("qova_header"));
    header->setRadius(28);
    // The emphasised panel's border: the theme's primary colour at 25 %, followed on a theme switch.
    const auto emphasise = [header] { header->setAccentBorder(colors::withOpacity(design::palette().primary, 0.25)); };
    // Called once for the present theme; the connection repeats it at each change. With the header
    // as context object the connection ends when the header is deleted, so the captured pointer is
    // not used after that.
    emphasise();
    connect(&DesignContext::instance(), &DesignContext::changed, header, emphasise);
    auto* eyebrow = new QWidget(header);
    auto* eyebrowLine = new QHBoxLayout(eyebrow);
    eyebrowLine->setContentsMargins(0, 0, 0, 0);
    eyebrowLine->setSpacing(8);
    eyebrowLine->addWidget(new QovaGlyph(QStringLiteral("hub"), 20, eyebrow), 0, Qt::AlignVCenter);
    eyebrowLine->addWidget(page_text::label(qovaCopy(QStringLiteral("Official QOVA network")), page_text::Role::accent, eyebrow), 1);
    header->addWidget(eyebrow);
    header->addWidget(page_text::label(qovaCopy(QStringLiteral("Find your developer contact")), page_text::Role::heading, header, true));
    header->addWidget(page_text::label(
        qovaCopy(QStringLiteral("Explore published managers, their introductions and current developer projects.")),
        page_text::Role::secondary, header, true));
    // The callbacks below capture this guarded pointer in place of `this` and check it first, so a
    // call after the page is gone does nothing.
    QPointer<QovaNetworkScreen> self(this);
    m_search = new ZeltoOverlaySearchField(qovaCopy(QStringLiteral("Search name, developer, language or ID")),
                                           qovaCopy(QStringLiteral("Clear search")),
                                           [self] {
                                               // The field is reached through the page because
                                               // m_search has no value yet while this callback is
                                               // being built.
                                               if (self) {
                                                   self->m_search->lineEdit()->clear();
                                               }
                                           },
                                           header);
    m_search->setObjectName(QStringLiteral("qova_search"));
    m_search->setDense(true);
    m_search->lineEdit()->setAccessibleName(qovaCopy(QStringLiteral("Search name, developer, language or ID")));
    // Each edit goes to the state, which filters again and emits changed, so render() runs before
    // this callback returns.
    m_search->setOnChanged([self](const QString& text) {
        if (self) {
            self->m_state->setQuery(text);
        }
    });
    header->addWidget(m_search);

    auto* filters = new QBoxLayout(QBoxLayout::LeftToRight);
    filters->setSpacing(12);
    m_filters = filters;
    m_developers = new GlassComboBox(1.0, header);
    m_developers->setObjectName(QStringLiteral("qova_developer_filter"));
    m_developers->setAccessibleName(qovaCopy(QStringLiteral("All developers")));
    m_languages = new GlassComboBox(1.0, header);
    m_languages->setObjectName(QStringLiteral("qova_language_filter"));
    m_languages->setAccessibleName(qovaCopy(QStringLiteral("All languages")));
    for (GlassComboBox* combo : {m_developers, m_languages}) {
        combo->setMaxVisibleItems(9);
        combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        filters->addWidget(combo, 1);
    }
    // fillCombo() rebuilds the list, and clearing and filling a combo box changes its index as
    // well. Without the m_filling check, clear() would arrive here with index -1 and empty data,
    // reset the chosen developer and start another render() inside the running one.
    connect(m_developers, &QComboBox::currentIndexChanged, this, [self](int) {
        if (self && !self->m_filling) {
            self->m_state->setDeveloper(self->m_developers->currentData().toString());
        }
    });
    // Guarded in the same way as the developer filter. The item's data is passed on, not its
    // label, which may be clipped.
    connect(m_languages, &QComboBox::currentIndexChanged, this, [self](int) {
        if (self && !self->m_filling) {
            self->m_state->setLanguage(self->m_languages->currentData().toString());
        }
    });
    header->body()->addLayout(filters);

    auto* chips = new QHBoxLayout();
    chips->setSpacing(10);
    m_video = new SelectChip(qovaCopy(QStringLiteral("With introduction video")), false, header);
    m_video->setObjectName(QStringLiteral("qova_video_only"));
    // Toggles the value in the state and not the chip; the chip takes its look from render(), so
    // the two cannot drift apart.
    connect(m_video, &TapControl::tapped, this, [self] {
        if (self) {
            self->m_state->setVideoOnly(!self->m_state->videoOnly());
        }
    });
    chips->addWidget(m_video);
    m_clear = new KivoTextButton(qovaCopy(QStringLiteral("Clear filters")), header);
    m_clear->setObjectName(QStringLiteral("qova_clear_filters"));
    connect(m_clear, &TapControl::tapped, m_state, &QovaNetworkState::clear);
    chips->addWidget(m_clear);
    chips->addStretch(1);
    header->body()->addLayout(chips);
    m_count = page_text::named(page_text::label(QString(), page_text::Role::secondary, header), QStringLiteral("qova_count"));
    header->addWidget(m_count);
    frame->addWidget(header);

    // Holds the three faces, of which a stacked widget shows one at a time. render() chooses it
    // from the state's area().
    m_area = new QStackedWidget(frame->body());
    // A progress indicator while the directory loads.
    m_loading = new QWidget(m_area);
    auto* loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(0, 32, 0, 0);
    loadingColumn->addWidget(new LoaderWidget(m_loading), 0, Qt::AlignHCenter | Qt::AlignTop);
    loadingColumn->addStretch(1);
    m_messageFace = new QWidget(m_area);
    auto* message = new QVBoxLayout(m_messageFace);
    message->setContentsMargins(0, 24, 0, 0);
    message->setSpacing(12);
    message->addWidget(new QovaGlyph(QStringLiteral("groups"), 48, m_messageFace, false), 0, Qt::AlignHCenter);
    m_message = page_text::named(page_text::label(QString(), page_text::Role::body, m_messageFace, true),
                                 QStringLiteral("qova_message"));
    m_message->setAlignment(Qt::AlignHCenter);
    message->addWidget(m_message);
    m_messageAction = new GlassButton(qovaCopy(QStringLiteral("Retry")), QStringLiteral("refresh"), false, m_messageFace);
    m_messageAction->setObjectName(QStringLiteral("qova_message_action"));
    // One button serves three areas, and the area is read at the press. With no matches it clears
    // the filters, since loading again would not widen them; after a failure or with an empty
    // directory it loads again.
    m_messageAction->setOnPressed([self] {
        if (!self) {
            return;
        }
        if (self->m_state->area() == QovaNetworkState::Area::noMatches) {
            self->m_state->clear();
        } else {
            self->m_state->load();
        }
    });
    message->addWidget(m_messageAction, 0, Qt::AlignHCenter);
    message->addStretch(1);
    m_grid = new VirtualList(m_area);
    m_grid->setObjectName(QStringLiteral("qova_members"));
    m_grid->setAccessibleName(qovaCopy(QStringLiteral("Official QOVA network")));
    m_grid->setColumns(&QovaNetworkState::columns);
    m_grid->cardDelegate()->setColumnGap(14);
    // The cast gives the list a single element type; with a VirtualList pointer among QWidget
    // pointers the loop's list could not be deduced.
    for (QWidget* face : {m_loading, m_messageFace, static_cast<QWidget*>(m_grid)}) {
        m_area->addWidget(face);
    }
    frame->addWidget(m_area, 1);

    connect(m_grid, &VirtualList::opened, this, [self](const QString& key) {
        if (self) {
            self->openMember(key);
        }
    });
    connect(m_grid, &VirtualList::actionTriggered, this, [self](const QString& key, const QString& action, const QRect&) {
        if (!self) {
            return;
        }
        // The key is looked up again because a reload may have replaced the members since the card
        // was drawn. If the member is gone, the else branch calls openMember(), which finds
        // nothing either and returns.
        const QovaMember* member = self->m_state->member(key);
        if (member != nullptr && action == kIntroduction && member->videoUrl) {
            (void)qova_links::open(*member->videoUrl);
        } else {
            self->openMember(key);
        }
    });
    // Connected before load() below, which emits changed at once to announce the loading state.
    connect(m_state, &QovaNetworkState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    // The state starts out as loading, so this first pass shows the loader and gives the controls
    // their labels.
    render();
    m_state->load();
}

QovaNetworkScreen::~QovaNetworkScreen() = default;

// Cards are keyed by zeltoId, but the opener is given the directoryId, so the member has to be
// found first. An unknown key or an unset opener ends here without effect.
void QovaNetworkScreen::openMember(const QString& zeltoId) {
    const QovaMember* member = m_state->member(zeltoId);
    if (member != nullptr && profileOpener()) {
        profileOpener()(this, member->directoryId, m_state->api());
    }
}

// Item 0 stands for no filter and has empty data. The other items show a clipped label and keep
// the full option as data, which is what the filter compares.
void QovaNetworkScreen::fillCombo(GlassComboBox* combo, const QString& allLabel, const QStringList& options,
                                  const QString& selected) {
    // Stays set until the index is final, because clear(), the first addItem() and
    // setCurrentIndex() can each report a changed index.
    m_filling = true;
    combo->clear();
    combo->addItem(allLabel, QString());
    for (const QString& option : options) {
        combo->addItem(shown_text::clipped(option), option);
    }
    // The first option sits at item 1, so the position moves up by one: for options A, B, C with B
    // selected, 1 + 1 = 2. A selection that is not in the list gives -1 + 1 = 0, the item for all.
    combo->setCurrentIndex(std::max(0, static_cast<int>(options.indexOf(selected)) + 1));
    m_filling = false;
}

// Brings the whole page in line with the state. It runs at every change, each typed character
// included, so it must not write back anything that would alter the state.
void QovaNetworkScreen::render() {
    const QovaNetworkState& state = *m_state;
    m_refresh->setEnabled(!state.loading());
    // Writes only a differing text, as after "Clear filters". Setting the same text while the user
    // types would move the cursor to the end.
    if (m_search->lineEdit()->text() != state.query()) {
        m_search->lineEdit()->setText(state.query());
    }
    fillCombo(m_developers, qovaCopy(QStringLiteral("All developers")), state.developerOptions(), state.developer());
    fillCombo(m_languages, qovaCopy(QStringLiteral("All languages")), state.languageOptions(), state.language());
    m_video->setSelected(state.videoOnly());
    m_clear->setVisible(state.filtered());
    // Hidden while loading and after a failure, when the line would count an empty directory.
    m_count->setVisible(!state.loading() && !state.failed());
    page_text::setText(m_count, state.countLine());

    // Takes the untranslated texts and passes them through qovaCopy() itself. The label given here
    // has to agree with what the button's callback does in the same area.
    const auto showMessage = [this](const QString& text, const QString& action) {
        page_text::setText(m_message, qovaCopy(text));
        m_messageAction->setLabel(qovaCopy(action));
        m_area->setCurrentWidget(m_messageFace);
    };
    switch (state.area()) {
    case QovaNetworkState::Area::loading:
        m_area->setCurrentWidget(m_loading);
        break;
    case QovaNetworkState::Area::failed:
        showMessage(QStringLiteral("QOVA service is temporarily unavailable. Please try again."), QStringLiteral("Retry"));
        break;
    case QovaNetworkState::Area::noMembers:
        showMessage(QStringLiteral("No published members yet"), QStringLiteral("Refresh"));
        break;
    case QovaNetworkState::Area::noMatches:
        showMessage(QStringLiteral("No matching managers"), QStringLiteral("Clear filters"));
        break;
    case QovaNetworkState::Area::grid: {
        // Built anew from the matches in their ranked order. The match pointers are followed only
        // within this loop.
        std::vector<VirtualCard> cards;
        cards.reserve(state.matches().size());
        for (const QovaMember* member : state.matches()) {
            cards.push_back(memberCard(*member));
        }
        m_grid->setRows(std::move(cards));
        m_area->setCurrentWidget(m_grid);
        break;
    }
    }
}
