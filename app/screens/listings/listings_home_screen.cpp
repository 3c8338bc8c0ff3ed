/*
 * Shows the two ways into the listings, standard and pocket, as cards with a count each, and opens
 * the matching list. One request loads the listings for both cards, and the state sorts them into
 * the two kinds. refresh starts a load and redraws at once and again when it answers; rebuild then
 * picks the skeleton, the error panel or the cards from the state. Closing a list refreshes again,
 * so the counts follow what was changed there. Resizing changes the cards' direction and, in each
 * card, how much text it shows.
 */
#include "screens/listings/listings_home_screen.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/status_pill.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/listing_controls.h"
#include "screens/listings/listing_list_parts.h"
#include "screens/listings/listings_list_screen.h"
#include "screens/navigation/pushed_pages.h"
#include "services/listings/listing_formatting.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

QString homeCopy(const QString& english) { return design::context().copy(english); }

// The sentence is translated with its placeholder still in it, so a translation may put the number
// where its grammar needs it. "{count} active" with 3 becomes "3 active"; a text without the
// placeholder is returned as it is.
QString countLine(const char* english, std::size_t count) {
    QString text = homeCopy(QString::fromLatin1(english));
    const auto at = text.indexOf(QLatin1String("{count}"));
    if (at >= 0) {
        // 7 is the length of "{count}".
        text.replace(at, 7, QString::number(count));
    }
    return text;
}

// A card's fixed content. The texts are kept in English and translated when the labels are made,
// so the card can make them again after a change of language.
struct LandingCardInputs {
    QString objectName;
    QString title;
    QString description;
    QStringList bullets;
    QString button;
    QString icon;
    QColor accent;
    std::function<void()> open;
};

// One landing card: the whole card opens its list. It is compact when it has less than 270 of height or
// 360 of width: then it shows only the first two bullet points and its texts a size smaller.
class ListingsLandingCard final : public QWidget {
public:
    // `countPill` is an output: the card creates the pill and owns it through its widget tree, and
    // the caller keeps the pointer to set the text later. It must not be used after the card is
    // gone.
    ListingsLandingCard(const LandingCardInputs& inputs, StatusPill*& countPill, QWidget* parent)
        : QWidget(parent), m_inputs(inputs) {
        setObjectName(inputs.objectName);
        setCursor(Qt::PointingHandCursor);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget(this);
        m_column = new QVBoxLayout(body);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(12);
        const QColor accent = inputs.accent;
        auto* top = new QHBoxLayout;
        top->setSpacing(12);
        auto* tile = new QLabel(body);
        tile->setTextFormat(Qt::PlainText);
        tile->setPixmap(app_icons::icon(inputs.icon, page_text::readable(accent, design::palette().surfaceCard, 3.0), 36).pixmap(36, 36));
        tile->setFixedSize(48, 48);
        tile->setAlignment(Qt::AlignCenter);
        top->addWidget(tile, 0, Qt::AlignTop);
        m_titles = new QVBoxLayout;
        m_titles->setSpacing(6);
        // The count line on a pill in the card's accent colour.
        countPill = new StatusPill(QString(), PillTone::info, {}, body);
        countPill->setColour(accent);
        countPill->setObjectName(inputs.objectName + QStringLiteral("_count"));
        m_titles->addWidget(countPill, 0, Qt::AlignLeading);
        top->addLayout(m_titles, 1);
        m_column->addLayout(top);
        m_texts = new QVBoxLayout;
        m_texts->setContentsMargins(0, 0, 0, 0);
        m_texts->setSpacing(12);
        m_column->addLayout(m_texts);
        m_column->addStretch(1);
        auto* button = page_buttons::primary(homeCopy(inputs.button), inputs.objectName + QStringLiteral("_open"), body, 44);
        button->setIcon(QStringLiteral("arrow_forward"), true);
        const auto open = inputs.open;
        // The button runs the same function as a click on the rest of the card.
        button->setSyncAction([open] { open(); });
        m_column->addWidget(button);
        glass_panel::Options options;
        options.borderRadius = 24;
        options.padding = QMargins(18, 18, 18, 18);
        outer->addWidget(glass_panel::glassPanel(body, options, this));
        setAccessibleName(homeCopy(inputs.title));
        // fillTexts parents its labels to m_body and fills m_titles and m_texts, so these three
        // must be set before the first call.
        m_body = body;
        fillTexts();
        // A change of the design context replaces the texts, which picks up its new language, type
        // and colours. The connection ends with the card.
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { fillTexts(); });
    }

    [[nodiscard]] bool compact() const { return m_compact; }
    // The bullet points shown now.
    [[nodiscard]] int bulletCount() const { return m_bulletsShown; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A widget that took the press also gets the release, even when the pointer has left it.
        // Testing the position lets the user cancel by dragging off the card.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_inputs.open) {
            m_inputs.open();
        }
        QWidget::mouseReleaseEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // A card of 400 by 260 is compact because of its height, and one of 340 by 400 because of
        // its width; 360 by 270 is just large enough for the full form.
        const bool compact = height() < 270 || width() < 360;
        // The texts are made again when the form changes and not on every resize step.
        if (compact != m_compact) {
            m_compact = compact;
            // Laid again once this resize is over (the texts' new heights start a layout pass of their own).
            QPointer<ListingsLandingCard> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) {
                    self->fillTexts();
                }
            });
        }
    }

private:
    // The title (at most two lines), the description and the bullet points (each at most two lines, the
    // first two only when compact), in the smaller type when compact.
    void fillTexts() {
        // The list is emptied before the new labels are added to it. The old ones are hidden at
        // once because deleteLater waits for the event loop, and until then a visible label would
        // still take up room in the layout beside its replacement.
        for (QWidget* old : std::exchange(m_textWidgets, {})) {
            old->hide();
            old->deleteLater();
        }
        const auto text = [this](const QString& english, page_text::Role role, int lines) {
            const TextStyle base = page_text::style(role);
            // Two sizes smaller but not below 11: 16 becomes 14, and 12 becomes 11.
            const TextStyle style = m_compact ? base.withSize(std::max(11.0, base.size - 2)) : base;
            auto* label = new ClampedText(homeCopy(english), style, page_text::color(role), lines, m_body);
            // Each label made here is recorded for removal by the next call.
            m_textWidgets.push_back(label);
            return label;
        };
        // Inserted at the front, because the count pill already stands in this layout and stays
        // there when the texts are replaced; appending would put the title below it.
        m_titles->insertWidget(0, text(m_inputs.title, page_text::Role::title, 2));
        m_texts->addWidget(text(m_inputs.description, page_text::Role::secondary, 0));
        // Three bullet points give two when compact and three otherwise; a card with one shows
        // that one in both forms.
        const int shown = m_compact ? std::min<int>(2, int(m_inputs.bullets.size())) : int(m_inputs.bullets.size());
        const QColor mark = page_text::readable(m_inputs.accent, design::palette().surfaceCard, 3.0);
        for (int i = 0; i < shown; ++i) {
            auto* row = new QWidget(m_body);
            m_textWidgets.push_back(row);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            auto* check = new QLabel(row);
            check->setTextFormat(Qt::PlainText);
            check->setPixmap(app_icons::icon(QStringLiteral("check_circle"), mark, 16).pixmap(16, 16));
            line->addWidget(check, 0, Qt::AlignTop);
            auto* bullet = text(m_inputs.bullets[i], page_text::Role::body, 2);
            // The label just made is the last entry. It is taken out again because it moves into
            // the row, which is recorded itself and deletes its children with it.
            m_textWidgets.pop_back();
            bullet->setParent(row);
            line->addWidget(bullet, 1);
            m_texts->addWidget(row);
        }
        m_bulletsShown = shown;
    }

    LandingCardInputs m_inputs;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
    QVBoxLayout* m_titles = nullptr;
    QVBoxLayout* m_texts = nullptr;
    // The widgets the next fillTexts removes: the title, the description and one row per bullet
    // point.
    std::vector<QWidget*> m_textWidgets;
    // Starts as false to match the full texts the constructor makes; the first resize corrects it
    // if the card is small.
    bool m_compact = false;
    int m_bulletsShown = 0;
};

}  // namespace

ZeltoListingsHomeState::ZeltoListingsHomeState(std::shared_ptr<ZeltoListingApi> api, PocketIdCheck registryKnows)
    : m_api(std::move(api)), m_registryKnows(std::move(registryKnows)) {}

QCoro::Task<void> ZeltoListingsHomeState::load() {
    // A copy of the pointer held by the coroutine keeps the service alive while the request is
    // under way.
    const std::shared_ptr<ZeltoListingApi> api = m_api;
    m_pending = true;
    QCoro::Task<ListingLoads::Outcome<std::vector<ZeltoListingItem>>> loading = m_loads.await(api->myListings());
    auto outcome = co_await std::move(loading);
    // An outcome that is no longer current changes nothing, not even m_pending, so a late answer
    // cannot overwrite the state that belongs to another load.
    if (!outcome.current) {
        co_return;
    }
    m_pending = false;
    m_loaded = true;
    m_error = outcome.failureText();
    // A failed load has no value and leaves the earlier items and m_everLoaded as they were, with
    // the error set beside them. Listings that were loaded once therefore survive a failed reload.
    if (outcome.value) {
        m_items = std::move(*outcome.value);
        m_everLoaded = true;
    }
}

ZeltoListingsHomeScreen::ZeltoListingsHomeScreen(std::shared_ptr<ZeltoListingApi> api, bool sectionRoot, QWidget* parent)
    : QWidget(parent), m_state(std::move(api)), m_sectionRoot(sectionRoot) {
    setObjectName(QStringLiteral("listings_home"));
    setLayoutDirection(design::context().layoutDirection());
    setAccessibleName(homeCopy(QStringLiteral("ZELTO Listings")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A workspace section draws on the section's background; a pushed page on the app's own.
    QWidget* content = sectionRoot ? new QWidget(this) : new ZeltoAppCanvas(this);
    outer->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(14);
    QPointer<ZeltoListingsHomeScreen> self(this);
    m_bar = listingPageBar(this, content, homeCopy(QStringLiteral("ZELTO Listings")), QStringLiteral("real_estate_agent"),
                           sectionRoot, [self] {
                               if (self) {
                                   self->refresh();
                               }
                           }, QStringLiteral("agent_listings"));
    column->addWidget(m_bar);

    m_body = new ZeltoListingBody(content);
    m_dashboard = new QWidget(m_body);
    // The two cards fill the rest of the page, sharing it equally.
    m_cards = new QBoxLayout(QBoxLayout::LeftToRight, m_dashboard);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(14);
    m_cards->addWidget(new ListingsLandingCard(
        {QStringLiteral("listings_standard_card"), QStringLiteral("Listings"),
         QStringLiteral("Create and manage portal-ready ZELTO listings for UAE properties."),
         {QStringLiteral("Draft, review, payment and publishing workflow"), QStringLiteral("Portal route, package and addon controls"),
          QStringLiteral("Image gaps, changes and payment queues")},
         QStringLiteral("View listings"), QStringLiteral("home_work"), colors::argb(0xFF4F8DFD),
         [self] {
             if (self) {
                 self->openList(QStringLiteral("standard"));
             }
         }},
        m_standardCount, m_dashboard), 1);
    m_cards->addWidget(new ListingsLandingCard(
        {QStringLiteral("listings_pocket_card"), QStringLiteral("Pocket Listings"),
         QStringLiteral("Build private ZELTO Pocket Listings handled inside ZELTO."),
         {QStringLiteral("ZELTO-native private listing route"), QStringLiteral("No external portals or upfront price needed"),
          QStringLiteral("ZELTO reviews and sends the price after checking")},
         QStringLiteral("Open Pocket Listings"), QStringLiteral("lock_clock"), colors::argb(0xFF7E6CF2),
         [self] {
             if (self) {
                 self->openList(QStringLiteral("pocket"));
             }
         }},
        m_pocketCount, m_dashboard), 1);
    m_body->addContent(m_dashboard);
    column->addWidget(m_body, 1);
    new ZeltoGuideAutoOpen(QStringLiteral("agent_listings"), this);
    // These two come last because they use the bar, the body, the cards and both count pills.
    rebuild();
    refresh();
}

ZeltoListingsHomeScreen::~ZeltoListingsHomeScreen() = default;

void ZeltoListingsHomeScreen::refresh() {
    QPointer<ZeltoListingsHomeScreen> self(this);
    // The task runs up to its first wait as soon as load is called, so the state is already
    // pending when the rebuild at the end of this method reads it. The callback redraws once more
    // with the answer.
    QCoro::connect(m_state.load(), this, [self] {
        if (self) {
            self->rebuild();
        }
    });
    // A load without any listing held shows the skeleton until it answers.
    rebuild();
}

void ZeltoListingsHomeScreen::openList(const QString& kind) { QCoro::connect(listAndReload(kind), this, [] {}); }

QCoro::Task<void> ZeltoListingsHomeScreen::listAndReload(QString kind) {
    // The user may spend a long time in the list, and this screen can be closed meanwhile, so it
    // is reached through a guarded pointer after the wait. `kind` is taken by value for the same
    // reason.
    QPointer<ZeltoListingsHomeScreen> self(this);
    const std::shared_ptr<ZeltoListingApi> api = m_state.api();
    // The list screen starts with a copy of the listings already held here. A kind other than
    // "pocket" is treated as standard.
    std::vector<ZeltoListingItem> items = kind == u"pocket" ? m_state.pocketItems() : m_state.standardItems();
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(
        this,
        [api, kind, items](QWidget* parent) -> QWidget* { return new ZeltoListingsListScreen(api, kind, items, parent); },
        kind == u"pocket" ? QStringLiteral("/pocket-listings") : QStringLiteral("/listings"));
    co_await std::move(shown);
    // Listings may have been changed in the list, so the counts are loaded again.
    if (self) {
        self->refresh();
    }
}

bool ZeltoListingsHomeScreen::cardsSideBySide() const { return m_cards->direction() == QBoxLayout::LeftToRight; }

QList<std::pair<bool, int>> ZeltoListingsHomeScreen::cardForms() const {
    QList<std::pair<bool, int>> forms;
    for (const QString& name : {QStringLiteral("listings_standard_card"), QStringLiteral("listings_pocket_card")}) {
        // The card class has no Q_OBJECT, so qobject_cast cannot check it and the object name
        // stands for the type. These two names must stay on landing cards alone. A card that is
        // not found is left out, which makes the result shorter.
        if (const auto* card = static_cast<const ListingsLandingCard*>(findChild<QWidget*>(name))) {
            forms.append({card->compact(), card->bulletCount()});
        }
    }
    return forms;
}

void ZeltoListingsHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refit();
}

void ZeltoListingsHomeScreen::refit() {
    // The page's column already has a margin of 16 on both sides, so that much is taken off the
    // padding. A padding of 100 leaves 84 here; one below 16 gives a negative number, which counts
    // as 0 below.
    const int side = listing_layout::sidePadding(width(), listing_controls::maxContentWidth(this)) - 16;
    m_body->setContentsMargins(std::max(0, side), 0, std::max(0, side), 0);
    // The cards are measured by the room left between the margins. With 84 on each side, a body of
    // 1000 leaves 832 and the cards stand side by side; one of 900 leaves 732 and they are
    // stacked.
    const int bodyWidth = m_body->width() - 2 * std::max(0, side);
    m_cards->setDirection(bodyWidth >= 760 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void ZeltoListingsHomeScreen::rebuild() {
    // The skeleton's page has no reload action.
    m_bar->setActionVisible(QStringLiteral("refresh"), !m_state.showsSkeleton());
    if (m_state.showsSkeleton()) {
        m_body->showSkeleton();
        return;
    }
    if (m_state.failedWithNothing()) {
        QPointer<ZeltoListingsHomeScreen> self(this);
        // The error is read without a check, so failedWithNothing must hold only while an error is
        // set.
        m_body->showError(*m_state.error(), [self] {
            if (self) {
                self->refresh();
            }
        });
        return;
    }
    // The counts are written before the cards are shown, so the pills do not appear empty first.
    m_standardCount->setText(countLine("{count} active", m_state.standardItems().size()));
    m_pocketCount->setText(countLine("{count} private", m_state.pocketItems().size()));
    m_body->showContent(m_dashboard);
    // Fitted again here because the cards may have just replaced the skeleton or the error panel
    // without a resize of the screen.
    refit();
}
