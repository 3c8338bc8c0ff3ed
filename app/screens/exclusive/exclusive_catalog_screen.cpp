/*
 * Shows a catalogue as two pages, a searchable list and the details of one item, each drawn from a
 * state object it owns. A page connects the state's change signal to render() and only then starts
 * the first load, so no change goes unseen. User actions go to the state as calls, and render()
 * reads the outcome back from it. The list page keeps its widgets and switches them on and off,
 * while the detail page clears its rows and builds them anew. Opening an item pushes the detail
 * page with the list's category and source, and the list loads again when that page closes.
 */
#include "screens/exclusive/exclusive_catalog_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/qova/qova_links.h"
#include "screens/qova/qova_network_screen.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>

namespace {

// The wording is looked up at the time of the call, so text set once in a constructor stays as it
// was, while text set in render() is looked up at each change.
QString catalogCopy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// Both pages create it without a parent and pass it on among the scaffold's actions; they keep a
// pointer to hide it while loading.
KivoIconButton* reloadButton(QWidget* parent) {
    auto* reload = new KivoIconButton(QStringLiteral("refresh"), catalogCopy("Refresh"), 40, 22, parent);
    reload->setObjectName(QStringLiteral("exclusive_reload"));
    return reload;
}

// The catalogue pages' frame: the glass app bar with the title, a way back and the reload action, over
// `body`, at most 1000 wide.
QWidget* catalogScaffold(QWidget* page, const QString& title, QWidget* body, QWidget* reload) {
    GlobalGlassScaffold::Options bar;
    bar.title = title;
    bar.showBack = true;
    // The scaffold keeps this callback, so it holds a guarded pointer that turns null when the
    // page is destroyed.
    bar.onBack = [page = QPointer<QWidget>(page)] {
        if (page) {
            desktop_navigation::desktopSafePop(page);
        }
    };
    bar.actions = {reload};
    bar.body = body;
    bar.maxWidth = 1000;
    return new GlobalGlassScaffold(bar, page);
}

// A centred indeterminate indicator.
QWidget* centredIndicator(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 24, 0, 24);
    column->addWidget(new ZeltoActivityIndicator(std::nullopt, holder), 0, Qt::AlignHCenter | Qt::AlignTop);
    // Takes up the height left over, which keeps the indicator at the top when the holder is
    // stretched to a tall area.
    column->addStretch();
    return holder;
}

}  // namespace

// Serves both pages: the list passes true for `opens` and gets the corner arrow, the detail page
// passes false because the item is already open. Optional parts are added only when the item has
// them, so a missing value leaves no blank line in `lines`.
VirtualCard exclusiveCatalogCard(const ExclusiveCatalogItem& item, bool opens) {
    const bool arabic = exclusive_catalog::arabic();
    VirtualCard card;
    // The id travels as text, since the list reports keys as strings; openItem() turns it back
    // into a number.
    card.key = QString::number(item.id());
    card.title = shown_text::clipped(item.text("title", arabic));
    // The project and developer names under the title, each line kept (empty) when its name is absent.
    for (const char* key : {"project_name", "developer_name"}) {
        // The comparison goes through string_view to compare the characters; two plain pointers
        // would compare addresses. It is true for the project name and false for the developer's.
        card.subtitle.push_back(VirtualCardLine{shown_text::clipped(item.text(key, arabic)), {}, 1, std::string_view(key) == "project_name"});
    }
    if (const QString offer = item.text("offer_text", arabic); !offer.isEmpty()) {
        card.lines.push_back(VirtualCardLine{shown_text::clipped(offer), {}, 2, true});
    }
    if (const QString location = item.text("location"); !location.isEmpty()) {
        card.lines.push_back(VirtualCardLine{shown_text::clipped(location), {}, 1, false});
    }
    // The test is on the item's own value and not on the formatted price, so "Price from: " never
    // appears for an item without one.
    if (!item.text("price_from").isEmpty()) {
        card.lines.push_back(VirtualCardLine{catalogCopy("Price from") + QStringLiteral(": ") + exclusive_catalog::price(item), {}, 1, true});
    }
    // The cover across the card's width, 190 high, cropped to fill; the logo, 48 square, before the title.
    if (const auto image = exclusive_catalog::imageUri(item.text("image_url"))) {
        // Reached only when the text gave a usable address; otherwise the card is left without a
        // cover. The logo below follows the same rule on its own, so a card may have either, both
        // or neither.
        VirtualCardCover cover;
        cover.picture = VirtualCardPicture{image->toString(), QSize(1000, 190), QStringLiteral("apartment"), {}};
        cover.alongStart = false;
        card.cover = cover;
    }
    if (const auto logo = exclusive_catalog::imageUri(item.text("logo_url"))) {
        card.picture = VirtualCardPicture{logo->toString(), QSize(48, 48), QStringLiteral("business"), {}};
    }
    if (opens) {
        // The arrow points the way the layout reads, left in a right-to-left one. It is the one
        // action set on these cards, which is why the list's handler does not look at the action's
        // name.
        card.corner = VirtualCardAction{QStringLiteral("open"),
                                        DesignContext::instance().rightToLeft() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                        QString(), card.title, false};
    }
    card.radius = 20;
    card.accessibleName = card.title;
    return card;
}

// The state is a child of the screen and goes with it. The widgets render() touches are all
// created before the signal is connected, so render() needs no null checks for them.
ExclusiveCatalogScreen::ExclusiveCatalogScreen(ExclusiveCatalogCategory category, exclusive_catalog::Source source,
                                               QWidget* parent)
    : QWidget(parent), m_state(new ExclusiveCatalogListState(category, std::move(source), this)) {
    setObjectName(QStringLiteral("exclusive_catalog"));
    setAccessibleName(exclusive_catalog::title(category));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.maxWidth = 1000;
    // Lets the frame use the whole height; the area added last with a stretch of 1 then gets what
    // the search field leaves.
    options.fillHeight = true;
    auto* frame = new PageFrame(options);
    auto* reload = reloadButton(nullptr);
    connect(reload, &TapControl::tapped, this, [this] { m_state->load(); });
    m_reload = reload;
    outer->addWidget(catalogScaffold(this, exclusive_catalog::title(category), frame, reload));

    QPointer<ExclusiveCatalogScreen> self(this);
    // The callback is handed over before m_search has been assigned. That works because it reads
    // the member through `self` when it is pressed, not when it is made.
    m_search = new ZeltoOverlaySearchField(catalogCopy("Search projects, developers and offers"), catalogCopy("Clear search"),
                                           [self] {
                                               if (self) {
                                                   self->m_search->lineEdit()->clear();
                                               }
                                           },
                                           frame->body());
    m_search->setDense(true);
    m_search->lineEdit()->setAccessibleName(catalogCopy("Search projects, developers and offers"));
    // Changes of text and the Return key go to the state by separate calls; the screen itself
    // starts no request for a search.
    m_search->setOnChanged([self](const QString& text) {
        if (self) {
            self->m_state->setSearch(text);
        }
    });
    connect(m_search->lineEdit(), &QLineEdit::returnPressed, this, [self] {
        if (self) {
            self->m_state->submit();
        }
    });
    frame->addWidget(m_search);

    // The search field stays outside this stack, so it keeps its place and its text while the
    // results give way to the indicator.
    m_area = new QStackedWidget(frame->body());
    m_loading = centredIndicator(m_area);
    m_loading->setObjectName(QStringLiteral("exclusive_loading"));
    m_content = new QWidget(m_area);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_list = new VirtualList(m_content);
    m_list->setObjectName(QStringLiteral("exclusive_items"));
    m_list->setAccessibleName(exclusive_catalog::title(category));
    // The list alone has a stretch, so the message, the buttons and the small indicator keep their
    // own height below it.
    column->addWidget(m_list, 1);
    m_message = page_text::named(page_text::label(QString(), page_text::Role::body, m_content, true), QStringLiteral("exclusive_message"));
    m_message->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_message);
    m_retry = new KivoTextButton(catalogCopy("Retry"), m_content);
    m_retry->setObjectName(QStringLiteral("exclusive_retry"));
    connect(m_retry, &TapControl::tapped, this, [self] {
        if (!self) {
            return;
        }
        const auto& state = *self->m_state;
        // After a failure the retry repeats what failed: with items on the page it passes true, as
        // "Load more" does, and with none it passes false and starts over. A section that is
        // switched off is asked for afresh, whatever items are held.
        if (!state.enabled()) {
            self->m_state->load();
        } else {
            self->m_state->load(!state.items().empty());
        }
    });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_moreLoading = new ZeltoActivityIndicator(std::nullopt, m_content);
    column->addWidget(m_moreLoading, 0, Qt::AlignHCenter);
    m_more = new GlassButton(catalogCopy("Load more"), QString(), false, m_content);
    m_more->setObjectName(QStringLiteral("exclusive_load_more"));
    m_more->setOnPressed([self] {
        if (self) {
            self->m_state->load(true);
        }
    });
    column->addWidget(m_more, 0, Qt::AlignHCenter);
    m_area->addWidget(m_loading);
    m_area->addWidget(m_content);
    frame->addWidget(m_area, 1);

    connect(m_list, &VirtualList::opened, this, [self](const QString& key) {
        if (self) {
            self->openItem(key);
        }
    });
    // The corner arrow leads to the same place as a press on the card, so the action's name and
    // position are left unused.
    connect(m_list, &VirtualList::actionTriggered, this, [self](const QString& key, const QString&, const QRect&) {
        if (self) {
            self->openItem(key);
        }
    });
    connect(m_state, &ExclusiveCatalogListState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    // Stays last: a change reported before the connection above would not be drawn.
    m_state->load();
}

// The task is dropped on purpose; a QCoro coroutine runs on without its task object. The guarded
// pointer is passed by value and so lives in the coroutine's frame.
void ExclusiveCatalogScreen::openItem(const QString& key) {
    (void)openAndReload(QPointer<ExclusiveCatalogScreen>(this), key.toLongLong());
}

QCoro::Task<void> ExclusiveCatalogScreen::openAndReload(QPointer<ExclusiveCatalogScreen> self, qint64 id) {
    // Read before the wait, while the screen is sure to exist. The callback that builds the page
    // gets its own copies and never has to reach back into this screen.
    const ExclusiveCatalogCategory category = self->m_state->category();
    const exclusive_catalog::Source source = self->m_state->source();
    QCoro::Task<void> closed = desktop_navigation::pushAndWait(
        self, [category, id, source](QWidget* parent) { return new ExclusiveCatalogDetailScreen(category, id, source, parent); },
        QStringLiteral("/exclusive-catalog-item"));
    // Resumes when the item's page has closed. The list's screen may have been destroyed by then,
    // so `self` is tested again before it is used.
    co_await std::move(closed);
    // Back from the item: the first page again, with the search as it stands.
    if (self) {
        self->m_state->load();
    }
}

// Decides in a fixed order: loading, then a section that is not enabled, then items with an error
// or an empty message. An earlier case returns and hides the later ones.
void ExclusiveCatalogScreen::render() {
    const ExclusiveCatalogListState& state = *m_state;
    m_reload->setVisible(!state.loading());
    if (state.loading()) {
        // The widgets of the content page keep their former settings here; they are out of sight
        // until a later call sets them again.
        m_area->setCurrentWidget(m_loading);
        return;
    }
    m_area->setCurrentWidget(m_content);
    if (!state.enabled()) {
        // This branch returns early, so it has to set each widget of the content page itself, or
        // rows and buttons from an earlier result would stay beside the message.
        m_list->setRows(std::vector<VirtualCard>{});
        m_list->hide();
        page_text::setText(m_message, catalogCopy("This section is currently unavailable."));
        m_message->show();
        m_retry->show();
        m_more->hide();
        m_moreLoading->hide();
        return;
    }
    std::vector<VirtualCard> cards;
    cards.reserve(state.items().size());
    for (const ExclusiveCatalogItem& item : state.items()) {
        cards.push_back(exclusiveCatalogCard(item, true));
    }
    // Asked before the cards are moved into the list on the next line, after which the vector can
    // no longer tell whether there were any.
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
    // No items counts as empty only without an error, so a failed first load shows its error and
    // not "No items found".
    const bool empty = state.items().empty() && state.error().isEmpty();
    page_text::setText(m_message, empty ? catalogCopy("No items found. Check back soon.") : state.error());
    // An error does not remove the cards. If a further page fails with 20 items shown, the 20
    // stay, with the error and "Retry" under them.
    m_message->setVisible(empty || !state.error().isEmpty());
    m_retry->setVisible(!state.error().isEmpty());
    // A further page is marked by its own flag and not by loading(), so the cards stay on screen
    // while it comes.
    m_moreLoading->setVisible(state.loadingMore());
    m_more->setVisible(state.offersMore());
}

// Has the list page's frame but does not fill the height, since its content is as tall as its
// rows.
ExclusiveCatalogDetailScreen::ExclusiveCatalogDetailScreen(ExclusiveCatalogCategory category, qint64 id,
                                                           exclusive_catalog::Source source, QWidget* parent)
    : QWidget(parent), m_state(new ExclusiveCatalogDetailState(category, id, std::move(source), this)) {
    setObjectName(QStringLiteral("exclusive_catalog_item"));
    setAccessibleName(exclusive_catalog::title(category));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.maxWidth = 1000;
    auto* frame = new PageFrame(options);
    auto* reload = reloadButton(nullptr);
    connect(reload, &TapControl::tapped, m_state, &ExclusiveCatalogDetailState::load);
    m_reload = reload;
    outer->addWidget(catalogScaffold(this, exclusive_catalog::title(category), frame, reload));
    // A widget of its own holds the rows, so render() can clear everything in m_body without
    // touching the frame around it.
    auto* body = new QWidget(frame->body());
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    frame->addWidget(body);
    QPointer<ExclusiveCatalogDetailScreen> self(this);
    connect(m_state, &ExclusiveCatalogDetailState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    m_state->load();
}

// Starts from an empty column at each change, so each of the three outcomes adds just its own
// widgets and none has to hide another's.
void ExclusiveCatalogDetailScreen::render() {
    editor_form::clearRows(m_body);
    const ExclusiveCatalogDetailState& state = *m_state;
    m_reload->setVisible(!state.loading());
    QWidget* parent = m_body->parentWidget();
    if (state.loading()) {
        m_body->addWidget(centredIndicator(parent));
        return;
    }
    // No item once loading has ended means the load gave none; the state's error text stands in
    // its place.
    if (!state.item()) {
        QPointer<ExclusiveCatalogDetailScreen> self(this);
        // The message centred, "Retry" under it.
        auto* error = new QWidget(parent);
        error->setObjectName(QStringLiteral("exclusive_item_error"));
        auto* column = new QVBoxLayout(error);
        column->setContentsMargins(0, 24, 0, 24);
        column->setSpacing(8);
        QLabel* message = page_text::label(state.error(), page_text::Role::body, error, true);
        message->setAlignment(Qt::AlignHCenter);
        column->addWidget(message);
        auto* retry = new KivoTextButton(catalogCopy("Retry"), error);
        retry->setObjectName(QStringLiteral("exclusive_retry"));
        connect(retry, &TapControl::tapped, this, [self] {
            if (self) {
                self->m_state->load();
            }
        });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        m_body->addWidget(error);
        return;
    }
    // Refers into the state and is used only within this call; what the buttons need later is
    // copied into them.
    const ExclusiveCatalogItem& item = *state.item();
    const bool arabic = exclusive_catalog::arabic();
    auto* list = new VirtualList(parent);
    // The list has just one card here and takes that card's height, so the fields follow directly
    // under it.
    list->setGrowsWithRows(true);
    list->setAccessibleName(item.text("title", arabic));
    list->setRows(std::vector<VirtualCard>{exclusiveCatalogCard(item, false)});
    m_body->addWidget(list);

    auto* panel = SectionCard::panel(parent, 10);
    panel->setObjectName(QStringLiteral("exclusive_item_fields"));
    // The order here is the order on the page. The first text of a pair is the key in the item,
    // the second the English label, which goes through catalogCopy().
    const std::pair<const char*, const char*> fields[] = {
        {"description", "Description"},   {"location", "Location"},       {"unit_type", "Property type"},
        {"bedrooms", "Bedrooms"},         {"available_units", "Available units"}, {"availability", "Availability"},
        {"handover", "Handover"},         {"payment_plan", "Payment plan"}, {"commission", "Commission"},
        {"terms", "Terms and eligibility"}, {"contact_name", "Contact name"}};
    for (const auto& [key, label] : fields) {
        const QString value = item.text(key, arabic);
        // Skipped before the label is added, so an absent field leaves no label without a value.
        if (value.isEmpty()) {
            continue;
        }
        panel->addWidget(page_text::label(catalogCopy(label), page_text::Role::label, panel));
        auto* text = page_text::label(value, page_text::Role::body, panel, true);
        // Lets the user mark and copy values such as the location or the contact name; the labels
        // stay fixed.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        panel->addWidget(text);
    }
    if (const QString endsAt = item.text("ends_at"); !endsAt.isEmpty()) {
        panel->addWidget(page_text::label(catalogCopy("Valid until") + QStringLiteral(": ") + exclusive_catalog::validUntil(endsAt),
                                          page_text::Role::secondary, panel));
    }
    QList<QWidget*> actions;
    // `actions` may be captured by reference because this helper is used only inside render(). The
    // address is copied into the button's callback, which is called long after render() has
    // returned.
    const auto action = [&actions, panel](const char* label, const char* icon, const QUrl& url) {
        // The service's name is kept as it is in any language; the other labels go through
        // catalogCopy(). The string_view makes this a comparison of text.
        auto* button = new GlassButton(label == std::string_view("WhatsApp") ? QStringLiteral("WhatsApp") : catalogCopy(label),
                                       QString::fromLatin1(icon), false, panel);
        button->setOnPressed([url] { (void)qova_links::open(url); });
        actions.append(button);
    };
    if (const QString phone = item.text("contact_phone"); !phone.isEmpty()) {
        // Built from parts and not parsed from one string, so a "#" in the number stays in the
        // path and does not begin a fragment. The mail address below is built the same way.
        QUrl url;
        url.setScheme(QStringLiteral("tel"));
        url.setPath(phone);
        action("Call", "phone", url);
    }
    if (const QString email = item.text("contact_email"); !email.isEmpty()) {
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(email);
        action("Email", "mail_outline", url);
    }
    if (const QString whatsapp = item.text("whatsapp_phone"); !whatsapp.isEmpty()) {
        action("WhatsApp", "chat_bubble_outline", qova_links::whatsapp(whatsapp));
    }
    // Both pairs are deduced as two const char pointers, so they share one type, which the braced
    // list needs. An entry must keep to that form to be added here.
    for (const auto& [key, label] : {std::pair{"website_url", "Website"}, std::pair{"brochure_url", "Brochure"}}) {
        const QString text = item.text(key);
        if (text.isEmpty()) {
            continue;
        }
        // Offered only for a web address the page opens.
        if (const std::optional<QUrl> url = exclusive_catalog::webUri(text)) {
            action(label, "open_in_new", *url);
        }
    }
    // The buttons are laid out together once all are known, in the order call, email, WhatsApp,
    // website, brochure; one that is absent leaves no gap.
    qovaButtonLines(panel->body(), actions);
    m_body->addWidget(panel);
}
