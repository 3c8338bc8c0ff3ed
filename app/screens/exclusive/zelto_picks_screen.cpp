/*
 * Shows a feed of picked projects as a searchable list of cards, and one pick in full with a way
 * to its project on the map. ZeltoPicksState loads the feed, filters it by the query and words the
 * messages; its changed() signal makes ZeltoPicksScreen rebuild its cards. A card's key is the
 * pick's index in the whole feed, which is how a tap finds the pick again. The detail page gets
 * its own copy of the pick and is built once, in its constructor. Its map button runs a coroutine
 * that passes several access checks before opening the map page, and stays disabled until that
 * page closes or a step fails.
 */
#include "screens/exclusive/zelto_picks_screen.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "locale/icu_dates.h"
#include "models/maps_v3/maps_v3_project.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/ai_chat/content/chat_wrap_layout.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/qova/qova_network_screen.h"
#include "screens/workspace/registry/service_access.h"
#include "services/maps/map_experience_resolver.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/maps_v3_openers.h"
#include "store/app_store.h"
#include "ui/controls/app_icons.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace {

// Both texts are read as UTF-8, so the Arabic literals can be written directly in the source.
QString picksCopy(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

bool arabicTexts() {
    return DesignContext::instance().isArabic();
}

// The date by the "yMMMd" pattern of the locale "ar" or "en" ("Jan 5, 2027").
QString dateText(const QDateTime& moment) {
    // The calendar is named so that years are Gregorian whatever calendar ICU would take by
    // default for the locale.
    const QByteArray locale = arabicTexts() ? QByteArrayLiteral("ar@calendar=gregorian") : QByteArrayLiteral("en@calendar=gregorian");
    const std::optional<QString> pattern = icu_dates::bestPattern(locale, QStringLiteral("yMMMd"));
    const std::optional<icu_dates::Written> written =
        pattern ? icu_dates::writeLocal(static_cast<double>(moment.toMSecsSinceEpoch()), *pattern, locale) : std::nullopt;
    // Used when ICU yields no pattern or no text; the month is then in English, even in the Arabic
    // interface.
    return written ? written->text : QLocale(QStringLiteral("en")).toString(moment.toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
}

// The top picture of a pick's page: 9/16 of the width, 140 to 360 high; the building placeholder until
// the picture arrives and when there is none.
class PickHero final : public QWidget {
public:
    PickHero(const std::optional<QUrl>& hero, QWidget* parent) : QWidget(parent) {
        setMinimumHeight(140);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (hero) {
            QPointer<PickHero> self(this);
            // Decoded at most 1,200 pixels wide.
            (void)cached_image::loadNetworkImage(hero->toString(), 1200, this, [self](const QImage& image) {
                // The picture may arrive after the page has closed, so the widget is reached
                // through the guarded pointer. A null image is ignored and the placeholder stays.
                if (self && !image.isNull()) {
                    self->m_image = image;
                    self->update();
                }
            });
        }
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // A width of 480 gives 270; 200 would give 112 and is raised to 140; from 640 up the height
    // stays at 360.
    [[nodiscard]] int heightForWidth(int width) const override { return std::clamp(width * 9 / 16, 140, 360); }
    [[nodiscard]] QSize sizeHint() const override { return {640, 360}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Rounded at the top corners only, inside the panel's 20 and its outline.
        QPainterPath shape;
        const QRectF box(rect());
        // The rounded shape reaches 20 below the widget, which puts its lower curves out of sight:
        // a box 360 high gets a shape 380 high. The second clip then cuts it back to the box,
        // leaving square bottom corners.
        shape.addRoundedRect(box.adjusted(0, 0, 0, 20), 19, 19);
        painter.setClipPath(shape);
        painter.setClipRect(box, Qt::IntersectClip);
        if (!m_image.isNull()) {
            // Whatever part of the fitted picture lies outside the box is cut by the clips above.
            painter.drawImage(cached_image::fitRect(m_image.size(), QRectF(rect()), ImageFit::cover), m_image);
            return;
        }
        const auto& scheme = design::theme().scheme;
        painter.fillRect(rect(), scheme.surfaceContainerHighest);
        const QPixmap icon = app_icons::icon(u"apartment", scheme.primary, 64).pixmap(64, 64);
        // Half of the icon's 64 is taken off both ways, so its middle falls on the middle of the
        // box.
        painter.drawPixmap(rect().center() - QPoint(32, 32), icon);
    }

private:
    QImage m_image;
};


// The space between the cards of a row.
constexpr int kCardColumnGap = 16;

// Builds a card for one pick from texts in the current language, leaving out the lines whose text
// is empty. `index` must be the pick's place in the whole feed, not among the search results,
// because the screen turns the key back into that place when the card is opened. The hero's height
// comes from the caller, since the card itself does not know how wide it will be drawn.
VirtualCard pickCard(const ZeltoPick& pick, int index, int heroHeight) {
    const bool arabic = arabicTexts();
    VirtualCard card;
    card.key = QString::number(index);
    card.title = shown_text::clipped(pick.text("title", arabic));
    // The heading, 20 inside the card: the date, 6, the title in the large headline (wrapping), the
    // developer 6 under it, then the price in the primary colour 12 under that.
    card.inset = 20;
    card.titleHeadline = true;
    card.titleLines = 8;
    if (const auto date = pick.date()) {
        VirtualCardLine line{dateText(*date), {}, 1, false};
        line.gapAbove = 0;
        card.headLines.push_back(line);
        card.gapBelowHeadLines = 6;
    }
    if (const QString developer = pick.text("developer", arabic); !developer.isEmpty()) {
        VirtualCardLine line{shown_text::clipped(developer), {}, 1, true};
        line.gapAbove = 6;
        card.subtitle.push_back(line);
    }
    if (const QString price = pick.text("price", arabic); !price.isEmpty()) {
        VirtualCardLine line{shown_text::clipped(price), {}, 2, false};
        line.tone = status_pill::toneColor(PillTone::primary);
        line.gapAbove = 12;
        card.lines.push_back(line);
    }
    // The summary on at most three lines, 12 under the heading; 12 above the card's button.
    if (const QString summary = pick.text("summary", arabic); !summary.isEmpty()) {
        VirtualCardLine line{shown_text::clipped(summary), {}, 3, false};
        line.gapAbove = 12;
        card.lines.push_back(line);
    }
    card.gapAboveActions = 12;
    // The hero across the card's top (decoded at 1200), the building placeholder without one or when it
    // fails; `heroHeight` high (9/16 of the card's own width, held between 140 and 360).
    VirtualCardCover hero;
    hero.picture = VirtualCardPicture{pick.hero() ? pick.hero()->toString() : QString(), QSize(1200, heroHeight),
                                      QStringLiteral("apartment"), {}};
    hero.alongStart = false;
    // The placeholder: the building, 64 across, in the primary colour on the highest container colour.
    hero.placeholderIcon = 64;
    hero.primaryPlaceholder = true;
    card.cover = hero;
    card.radius = 20;
    const QString explore = picksCopy("Explore this pick", "اكتشف هذا الاختيار");
    // The arrow points the way reading goes. The screen's handler ignores the action's name and
    // opens the pick for whatever action is triggered, so a second action would need a handler
    // that tells them apart.
    VirtualCardAction action{QStringLiteral("explore"),
                             DesignContext::instance().rightToLeft() ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
                             explore, explore, false};
    // A text button, the card's only action.
    action.flat = true;
    card.actions.push_back(action);
    card.accessibleName = card.title;
    return card;
}

// The picks pages' frame: the glass app bar with the title, a way back and `actions`, over `body`, at
// most 1100 wide.
QWidget* picksScaffold(QWidget* page, QWidget* body, const QList<QWidget*>& actions) {
    GlobalGlassScaffold::Options bar;
    bar.title = zelto_picks::picksTitle();
    bar.showBack = true;
    // The callback holds the page weakly, so a tap handled after the page has gone does nothing.
    bar.onBack = [page = QPointer<QWidget>(page)] {
        if (page) {
            desktop_navigation::desktopSafePop(page);
        }
    };
    bar.actions = actions;
    bar.body = body;
    bar.maxWidth = 1100;
    return new GlobalGlassScaffold(bar, page);
}

// Adds a titled paragraph to the column, or nothing. With `hideEmpty`, a heading without a body is
// dropped: ("Handover", "", true) adds nothing. Without it the heading may stand alone: ("Why this
// pick", "", false) adds the heading. When both are empty nothing is added either way, and a
// skipped paragraph leaves no gap because the spacing comes after this test.
void addParagraph(QVBoxLayout* column, QWidget* parent, const QString& title, const QString& body, bool hideEmpty) {
    if ((hideEmpty && body.isEmpty()) || (title.isEmpty() && body.isEmpty())) {
        return;
    }
    // 18 above; the title, then 6 and the body.
    column->addSpacing(18);
    if (!title.isEmpty()) {
        column->addWidget(page_text::label(title, page_text::Role::heading, parent, true));
    }
    if (!body.isEmpty()) {
        if (!title.isEmpty()) {
            column->addSpacing(6);
        }
        auto* text = page_text::label(body, page_text::Role::body, parent, true);
        // Makes the body selectable with the mouse, so that it can be copied; the heading is left
        // as it is.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
    }
}

}  // namespace

namespace zelto_picks {

QString picksTitle() {
    return picksCopy("The Pick’s", "مختارات زيلتو");
}

QString picksSubtitle() {
    return picksCopy("Selected projects, clear insights and the details that matter", "مشاريع مختارة ورؤى واضحة وتفاصيل تهمك");
}

int columns(int width) {
    // A width of 831 still gives one column, 832 gives two. The list is handed this function and
    // not a number, so the count can follow its width.
    return width >= 832 ? 2 : 1;
}

}  // namespace zelto_picks

// An empty function is replaced by the repository's loader, so run() has something to call when
// the caller passes none.
ZeltoPicksState::ZeltoPicksState(Load load, QObject* parent)
    : QObject(parent), m_load(load ? std::move(load) : Load(&zelto_picks_repository::load)) {}

ZeltoPicksState::~ZeltoPicksState() {
    // Makes any answer still awaited stale before the members are destroyed; the guarded pointer
    // turns null only later, in ~QObject.
    ++m_generation;
}

void ZeltoPicksState::load() {
    // With a feed in hand, a load asked for during another one is ignored. Without a feed it
    // starts afresh: the higher generation below makes the earlier request's answer count for
    // nothing.
    if (m_running && m_feed) {
        return;
    }
    m_running = true;
    m_loading = true;
    m_failed = false;
    // Listeners run within this call, so the flags above have to be set first for them to show the
    // loading state.
    Q_EMIT changed();
    (void)run(QPointer<ZeltoPicksState>(this), ++m_generation, m_load);
}

QCoro::Task<void> ZeltoPicksState::run(QPointer<ZeltoPicksState> self, quint64 generation, Load load) {
    // Kept outside the try block: an empty value after it means the load threw, so success and
    // failure share the staleness check and the clean-up below.
    std::optional<ZeltoPicksFeed> feed;
    try {
        QCoro::Task<ZeltoPicksFeed> asked = load();
        feed = co_await std::move(asked);
    } catch (...) {
    }
    // The newer request owns the flags now, so a stale one leaves them untouched.
    if (!self || self->m_generation != generation) {
        co_return;
    }
    self->m_running = false;
    self->m_loading = false;
    if (feed) {
        self->m_feed = std::move(feed);
    } else {
        // The previous feed is kept after a failure, so its picks stay on screen and savedLine()
        // marks them as saved.
        self->m_failed = true;
    }
    Q_EMIT self->changed();
}

// Searching sends no request. The signal makes the screen ask shown() again, which filters the
// feed already held.
void ZeltoPicksState::setQuery(const QString& query) {
    if (query != m_query) {
        m_query = query;
        Q_EMIT changed();
    }
}

// Gives the picks whose title, developer or location contains the query, in feed order and without
// regard to case; a blank query gives them all. The pointers lead into m_feed, so they are good
// only until the feed is replaced: use them at once and do not store them. render() also relies on
// them pointing into the feed to work out each pick's index.
std::vector<const ZeltoPick*> ZeltoPicksState::shown(bool arabic) const {
    std::vector<const ZeltoPick*> out;
    if (!m_feed) {
        return out;
    }
    const QString query = m_query.trimmed().toLower();
    for (const ZeltoPick& pick : m_feed->data) {
        if (query.isEmpty() || pick.text("title", arabic).toLower().contains(query) ||
            pick.text("developer", arabic).toLower().contains(query) || pick.text("location", arabic).toLower().contains(query)) {
            out.push_back(&pick);
        }
    }
    return out;
}

QString ZeltoPicksState::savedLine() const {
    // Shown when the feed itself is marked stale or the last load failed with an older feed in
    // hand. A new load clears m_failed, so after a plain failure the line goes away while the
    // retry runs.
    if (!m_feed || !(m_feed->stale || m_failed)) {
        return {};
    }
    QString line = picksCopy("Showing saved picks", "نعرض المختارات المحفوظة");
    if (m_feed->updatedAt) {
        line += QStringLiteral(" · ") + dateText(*m_feed->updatedAt);
    }
    return line;
}

// The order of the tests sets what wins. Loading silences every message; a failure is reported
// even when older picks are still shown, so it can stand together with savedLine(); the two texts
// for an empty list come last, chosen by whether a search is active.
QString ZeltoPicksState::message(bool arabic) const {
    if (m_loading) {
        return {};
    }
    if (m_failed) {
        return picksCopy("Couldn’t refresh the picks. Please try again.", "تعذّر تحديث المختارات. حاول مجدداً.");
    }
    if (!shown(arabic).empty()) {
        return {};
    }
    return m_query.trimmed().isEmpty() ? picksCopy("New picks are on the way. Check back soon.", "مختارات جديدة قريباً. عد لاحقاً.")
                                       : picksCopy("No matching picks. Try another search.", "لا توجد مختارات مطابقة. جرّب بحثاً آخر.");
}

// Builds the page from top to bottom, connects it to its state and starts the first load at the
// very end. The state is a child of the screen and is deleted with it.
ZeltoPicksScreen::ZeltoPicksScreen(ZeltoPicksState::Load load, QWidget* parent)
    : QWidget(parent), m_state(new ZeltoPicksState(std::move(load), this)) {
    setObjectName(QStringLiteral("zelto_picks"));
    setAccessibleName(zelto_picks::picksTitle());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageFrame::Options options;
    options.maxWidth = 1100;
    options.fillHeight = true;
    options.padding = QMargins(16, 12, 16, 32);
    auto* frame = new PageFrame(options);
    auto* reload = new KivoIconButton(QStringLiteral("refresh"), picksCopy("Reload", "إعادة التحميل"), 40, 22);
    connect(reload, &TapControl::tapped, m_state, &ZeltoPicksState::load);
    m_reload = reload;
    outer->addWidget(picksScaffold(this, frame, {reload}));
    // The list's header row, scrolling with the cards: the subtitle, 16, the search, 16, then the
    // indicator, the message or the saved-picks line.
    auto* head = new QWidget();
    head->setObjectName(QStringLiteral("picks_header"));
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 16);
    headColumn->setSpacing(16);
    headColumn->addWidget(page_text::label(zelto_picks::picksSubtitle(), page_text::Role::secondary, head, true));
    // The callbacks below hold this instead of `this`, so one that fires late finds null and does
    // nothing.
    QPointer<ZeltoPicksScreen> self(this);
    auto* search = new ZeltoOverlaySearchField(picksCopy("Search picks", "ابحث في المختارات"), picksCopy("Clear search", "مسح البحث"),
                                               {}, head);
    search->setDense(true);
    search->lineEdit()->setAccessibleName(picksCopy("Search picks", "ابحث في المختارات"));
    // Guarded on its own, since the clear button's handler reaches into the field and not the
    // screen.
    QPointer<ZeltoOverlaySearchField> field(search);
    search->setOnChanged([self](const QString& text) {
        if (self) {
            self->m_state->setQuery(text);
        }
    });
    connect(search->clearButton(), &TapControl::tapped, this, [field] {
        if (field) {
            field->lineEdit()->clear();
        }
    });
    headColumn->addWidget(search);
    // While loading, the activity indicator, centred.
    m_loading = new QWidget(head);
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->addWidget(new LoaderWidget(m_loading), 0, Qt::AlignHCenter);
    headColumn->addWidget(m_loading);
    // The message: its text centred and, after a failure, a Retry text button under it; 20 around.
    m_messageBox = new QWidget(head);
    auto* messageColumn = new QVBoxLayout(m_messageBox);
    messageColumn->setContentsMargins(20, 20, 20, 20);
    messageColumn->setSpacing(8);
    m_message = page_text::named(page_text::label(QString(), page_text::Role::body, m_messageBox, true), QStringLiteral("picks_message"));
    m_message->setAlignment(Qt::AlignHCenter);
    messageColumn->addWidget(m_message);
    auto* retry = new KivoTextButton(picksCopy("Retry", "إعادة المحاولة"), m_messageBox);
    retry->setObjectName(QStringLiteral("picks_retry"));
    connect(retry, &TapControl::tapped, this, [self] {
        if (self) {
            self->m_state->load();
        }
    });
    m_retry = retry;
    messageColumn->addWidget(retry, 0, Qt::AlignHCenter);
    headColumn->addWidget(m_messageBox);
    m_saved = page_text::named(page_text::label(QString(), page_text::Role::secondary, head), QStringLiteral("picks-stale"));
    headColumn->addWidget(m_saved);
    m_list = new VirtualList(frame->body());
    m_list->setScrollingHeader(head);
    m_list->setObjectName(QStringLiteral("picks_list"));
    m_list->setAccessibleName(zelto_picks::picksTitle());
    m_list->setColumns(&zelto_picks::columns);
    // 16 between the columns and under each row of cards.
    m_list->setCardGap(kCardColumnGap);
    frame->addWidget(m_list, 1);
    // Opens the pick behind a card key. The key is an index into the whole feed, so "3" means the
    // fourth pick even when a search shows just that one. It is checked against the present feed,
    // because the feed may have changed length since the card was built.
    const auto open = [self](const QString& key) {
        if (!self || !self->m_state->feed()) {
            return;
        }
        const int index = key.toInt();
        const auto& picks = self->m_state->feed()->data;
        if (index >= 0 && index < static_cast<int>(picks.size())) {
            // A copy, since a later load can replace the feed while the detail page is still open.
            const ZeltoPick pick = picks[static_cast<std::size_t>(index)];
            desktop_navigation::desktopPush(
                self, [pick](QWidget* parent) { return new ZeltoPickDetailScreen(pick, parent); }, QStringLiteral("/zelto-pick"));
        }
    };
    // The heroes follow the cards' width: a new width lays the cards out again.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &VirtualList::opened, this, open);
    // The card's button and the card itself lead to the same page; the action's name and place are
    // not used.
    connect(m_list, &VirtualList::actionTriggered, this, [open](const QString& key, const QString&, const QRect&) { open(key); });
    connect(m_state, &ZeltoPicksState::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    // Must stay last: load() emits changed() before it returns, and render() then uses the widgets
    // and the connection made above.
    m_state->load();
}

int ZeltoPicksScreen::heroHeight() const {
    // The column gap is taken off the list's card width first: 416 leaves 400 and gives 225, and
    // from 656 up the height stays at 360.
    return std::clamp((m_list->cardWidth() - kCardColumnGap) * 9 / 16, 140, 360);
}

bool ZeltoPicksScreen::eventFilter(QObject* watched, QEvent* event) {
    // Cards are rebuilt only when the hero's height really changes. Once it has reached the cap of
    // 360, widening the window further costs nothing here.
    if (event->type() == QEvent::Resize && watched == m_list->viewport() && heroHeight() != m_heroHeight) {
        render();
    }
    return QWidget::eventFilter(watched, event);
}

// Brings the whole page in line with the state, on each changed() and when the hero's height
// changes. It keeps nothing from the last run but m_heroHeight, so it may be called at any moment
// once the constructor has built the widgets.
void ZeltoPicksScreen::render() {
    const ZeltoPicksState& state = *m_state;
    const bool arabic = arabicTexts();
    m_reload->setVisible(!state.loading());
    m_loading->setVisible(state.loading());
    const QString message = state.message(arabic);
    page_text::setText(m_message, message);
    m_messageBox->setVisible(!message.isEmpty());
    // The message box also serves an empty list or search, where trying again is not offered; the
    // button is for failures.
    m_retry->setVisible(state.failed());
    page_text::setText(m_saved, state.savedLine());
    m_saved->setVisible(!state.savedLine().isEmpty());
    std::vector<VirtualCard> cards;
    // Remembered for eventFilter(), which compares it with the height at the new width.
    m_heroHeight = heroHeight();
    // Not tied to the loading flag: picks from an earlier load stay in the list during a reload.
    if (state.feed()) {
        const auto& all = state.feed()->data;
        for (const ZeltoPick* pick : state.shown(arabic)) {
            // Subtracting the start of the feed's array gives the index in the whole feed. If a
            // search leaves the picks at 2 and 5, their cards get the keys "2" and "5", not "0"
            // and "1". This holds because shown() points into this same array.
            cards.push_back(pickCard(*pick, static_cast<int>(pick - all.data()), m_heroHeight));
        }
    }
    // Also called with no cards, which empties the list when a search finds nothing.
    m_list->setRows(std::move(cards));
}

// Lays the whole page out once from its own copy of the pick. Nothing here listens for changes, so
// the texts stay in the language the page was opened in.
ZeltoPickDetailScreen::ZeltoPickDetailScreen(ZeltoPick pick, QWidget* parent) : QWidget(parent), m_pick(std::move(pick)) {
    setObjectName(QStringLiteral("zelto_pick"));
    setAccessibleName(zelto_picks::picksTitle());
    const bool arabic = arabicTexts();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Holds the framed content and, when there is a project, the button bar under it. The frame
    // takes the spare height, which keeps the bar at the bottom.
    auto* page = new QWidget();
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    PageFrame::Options options;
    options.maxWidth = 1100;
    options.padding = QMargins(16, 12, 16, 32);
    auto* frame = new PageFrame(options, page);
    pageColumn->addWidget(frame, 1);
    outer->addWidget(picksScaffold(this, page, {}));
    // One panel: the hero across its top, then the texts with 20 around.
    auto* panel = SectionCard::panel(frame->body(), 0);
    panel->setObjectName(QStringLiteral("pick_panel"));
    // The hero meets the panel's edge inside its outline.
    panel->setPadding(QMargins(1, 1, 1, 0));
    panel->addWidget(new PickHero(m_pick.hero(), panel));
    auto* texts = new QWidget(panel);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    panel->addWidget(texts);
    if (const auto date = m_pick.date()) {
        column->addWidget(page_text::label(dateText(*date), page_text::Role::caption, texts));
        column->addSpacing(6);
    }
    column->addWidget(page_text::named(page_text::label(m_pick.text("title", arabic), page_text::Role::title, texts, true),
                                       QStringLiteral("pick_title")));
    if (const QString developer = m_pick.text("developer", arabic); !developer.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(page_text::label(developer, page_text::Role::strong, texts, true));
    }
    if (const QString price = m_pick.text("price", arabic); !price.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(page_text::label(price, page_text::Role::accent, texts, true));
    }
    // Without a title the summary is set as a plain body, 18 under whatever came before.
    addParagraph(column, texts, {}, m_pick.text("summary", arabic), true);
    if (const QStringList features = m_pick.features(); !features.isEmpty()) {
        // One chip a feature, 8 apart both ways, wrapping.
        auto* chips = new QWidget(texts);
        chips->setObjectName(QStringLiteral("pick_features"));
        auto* wrap = new ChatWrapLayout(chips, 8);
        for (const QString& feature : features) {
            wrap->addWidget(new StatusPill(feature, PillTone::primary, {}, chips));
        }
        column->addSpacing(16);
        column->addWidget(chips);
    }
    // Each key is looked up in the pick, in this order on the page. A fact the pick has no text
    // for is left out together with its heading.
    const std::pair<const char*, std::pair<const char*, const char*>> facts[] = {
        {"location", {"Location", "الموقع"}},   {"payment", {"Payment plan", "خطة الدفع"}}, {"handover", {"Handover", "التسليم"}},
        {"homes", {"Homes", "الوحدات"}},        {"commission", {"Commission", "العمولة"}}};
    for (const auto& [key, label] : facts) {
        addParagraph(column, texts, picksCopy(label.first, label.second), m_pick.text(key, arabic), true);
    }
    if (const auto points = m_pick.valuePoints(); !points.empty()) {
        // The heading stands alone here, hence `false`; each point below brings its own title, its
        // body or both.
        addParagraph(column, texts, picksCopy("Why this pick", "لماذا اخترناه"), {}, false);
        for (const ZeltoPick::Point& point : points) {
            addParagraph(column, texts, point.title, point.body, false);
        }
    }
    addParagraph(column, texts, picksCopy("Why this pick", "لماذا اخترناه"), m_pick.text("why", arabic), true);
    addParagraph(column, texts, picksCopy("Who it suits", "لمن يناسب"), m_pick.text("buyer_fit", arabic), true);
    addParagraph(column, texts, picksCopy("Payment explained", "تفاصيل الدفع"), m_pick.text("payment_explainer", arabic), true);
    frame->addWidget(panel);
    // openProject() tests this same condition, so open() can count on m_mapButton having been
    // built.
    if (m_pick.projectUri()) {
        // The bottom bar, centred, at most 1100 wide, 16 at the sides and 12 below: a chrome glass pill
        // with the full-width button, 8 around.
        auto* barRow = new QHBoxLayout();
        barRow->setContentsMargins(16, 0, 16, 12);
        auto* bar = new ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, page);
        bar->setObjectName(QStringLiteral("pick-project-bar"));
        bar->setRadius(100);
        bar->setMaximumWidth(1100);
        auto* barLine = new QHBoxLayout(bar);
        barLine->setContentsMargins(8, 8, 8, 8);
        m_mapButton = new GlassButton(picksCopy("View project on map", "عرض المشروع على الخريطة"), QStringLiteral("map"), true, bar);
        m_mapButton->setObjectName(QStringLiteral("pick-project"));
        m_mapButton->setMinimumHeight(56);
        // Across the bar's whole width.
        m_mapButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QPointer<ZeltoPickDetailScreen> self(this);
        m_mapButton->setOnPressed([self] {
            if (self) {
                self->openProject();
            }
        });
        barLine->addWidget(m_mapButton);
        bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The bar takes the width up to its cap; what is left is shared by the two sides.
        barRow->addStretch(0);
        barRow->addWidget(bar, 1);
        barRow->addStretch(0);
        pageColumn->addLayout(barRow);
    }
}

ZeltoPickDetailScreen::~ZeltoPickDetailScreen() = default;

void ZeltoPickDetailScreen::openProject() {
    // One opening at a time. The flag is set before open() first suspends, so a second call finds
    // it set even if it does not come from the button.
    if (m_opening || !m_pick.projectUri()) {
        return;
    }
    (void)open(QPointer<ZeltoPickDetailScreen>(this));
}

// Walks through the checks in turn: a project id, the team's maps feature, access to the service,
// the module controls, then the map mode. Each one that fails ends the attempt and frees the
// button. The first steps run inside openProject()'s call, so `self` needs no test before the
// first co_await; after each wait it does, as the page may have been closed.
QCoro::Task<void> ZeltoPickDetailScreen::open(QPointer<ZeltoPickDetailScreen> self) {
    self->m_opening = true;
    self->m_mapButton->setEnabled(false);
    // Undoes the two lines above. It tests the page itself, so it can also be called from paths
    // where the page may already be gone.
    const auto finish = [](const QPointer<ZeltoPickDetailScreen>& page) {
        if (page) {
            page->m_opening = false;
            page->m_mapButton->setEnabled(true);
        }
    };
    const std::optional<QString> id = self->m_pick.projectId();
    if (!id) {
        finish(self);
        co_return;
    }
    // Answered at once from the store, so a team member without the maps feature gets the toast
    // before any access sheet can come up.
    if (!main::appStore().canAccessTeamFeature(u"maps")) {
        page_toast::show(picksCopy("Maps access is not enabled for your team account.", "صلاحية الخرائط غير متاحة لحساب فريقك."),
                         AppToastType::error);
        finish(self);
        co_return;
    }
    QCoro::Task<bool> access = requireServiceAccessOrShowSheet(QPointer<QWidget>(self.data()), ServiceKey::zeltoMaps);
    const bool allowed = co_await std::move(access);
    // Covers both a refusal and a page closed during the wait; no toast is shown here for either.
    if (!allowed || !self) {
        finish(self);
        co_return;
    }
    QCoro::Task<void> controls = ZeltoModuleGateService::instance().ensureLoaded();
    co_await std::move(controls);
    // No finish() needed: the page is gone, and the button with it.
    if (!self) {
        co_return;
    }
    // Asked after the module controls have finished loading, not before, so the choice of map is
    // not made while they are still on their way.
    if (MapExperienceResolver::resolve() != MapExperienceMode::v3) {
        page_toast::show(picksCopy("This destination requires Map V3, which is currently unavailable on this device.",
                                   "تتطلب هذه الوجهة خريطة V3 وهي غير متاحة حالياً على هذا الجهاز."),
                         AppToastType::error);
        finish(self);
        co_return;
    }
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    const AppStore& store = main::appStore();
    // Empty when nobody is logged in or the id is not positive.
    const QString userId = store.isLoggedIn() && store.userId() > 0 ? QString::number(store.userId()) : QString();
    // Stays false both when there is no preference store and when the map page declines to open,
    // so the two end in the same toast below.
    bool opened = false;
    if (preferences != nullptr) {
        // Made at the first opening and kept on this page for later ones. The request gets a bare
        // pointer to it, so it has to outlive this coroutine, which a local object would not.
        if (!self->m_selection) {
            self->m_selection = std::make_unique<MapsV3SelectionStore>(*preferences, userId);
            self->m_selection->load();
        }
        // Just the id, name and developer are known here. The two texts are asked for without
        // naming a language, unlike those shown on the page.
        const MapsV3Project project = MapsV3Project::fromJson(boost::json::object{
            {"id", id->toStdString()},
            {"name", self->m_pick.text("title").toStdString()},
            {"developer", self->m_pick.text("developer").toStdString()}});
        maps_v3_openers::ProjectPageRequest request;
        request.api = std::make_shared<MapsV3Api>();
        request.project = project;
        request.selection = self->m_selection.get();
        // The map page stands inside the maps module's boundary; the button stays disabled while it is open.
        request.moduleKey = QStringLiteral("workspace.zeltoMaps");
        // After a successful opening nothing else frees the button: m_opening stays set until the
        // map page reports that it has closed.
        request.closed = [self, finish] { finish(self); };
        opened = maps_v3_openers::openMapsV3ProjectPage(self, std::move(request));
    }
    // On success the coroutine simply ends here. Calling finish() then as well would enable the
    // button while the map page is still open.
    if (!opened) {
        page_toast::show(picksCopy("Couldn’t open the project. Please try again.", "تعذّر فتح المشروع. حاول مجدداً."),
                         AppToastType::error);
        finish(self);
    }
}
