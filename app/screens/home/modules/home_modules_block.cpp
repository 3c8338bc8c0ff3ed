// The "Modules" block of the mobile home.
#include "screens/home/modules/home_modules_block.h"

#include "components/home/home_cards.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/foundation/kivo_style.h"
#include "kivo/overlays/overlay_controls.h"
#include "locale/text_direction.h"
#include "networks/rest_apis.h"
#include "screens/home/modules/home_module_card.h"
#include "screens/home/modules/home_module_manager.h"
#include "screens/workspace/registry/service_access.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>

#include <cmath>

namespace {

// Looks the English text up at call time, so callers must run again to pick up a new language;
// rebuild() and build() do so for the texts they set.
QString copy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// Asks the module's gates, then opens it when the block is still there.
QCoro::Task<void> openModule(QPointer<QWidget> context, ServiceKey key) {
    QCoro::Task<bool> decision = requireServiceAccessOrShowSheet(context, key);
    const bool allowed = co_await std::move(decision);
    // The gate sheet may stay open for a while and the block can be destroyed meanwhile; the
    // QPointer then reads null and nothing is opened.
    if (!allowed || context.isNull()) {
        co_return;
    }
    // Kept as a local in the coroutine frame, so the definition and its onStart callable live
    // until the awaited start has finished.
    const ServiceDefinition definition = service_registry::definitionOf(key);
    QCoro::Task<void> started = definition.onStart(context);
    co_await std::move(started);
}

// Lays the cards out in the grid's columns, start edge first.
class ModuleGrid final : public QWidget {
public:
    explicit ModuleGrid(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    // Replaces the list without deleting the old cards; retiring them is the block's job in
    // build(). The cards are placed here directly because a new list need not change the grid's
    // size, and then no resize event would follow.
    void setCards(QList<ZeltoHomeModuleCard*> cards, int columns) {
        m_cards = std::move(cards);
        m_columns = columns;
        updateGeometry();
        place();
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        // Rounded up so that a fractional total does not cut the last row: 300.2 becomes 301.
        return static_cast<int>(std::ceil(layoutHeight(width)));
    }
    [[nodiscard]] QSize sizeHint() const override {
        // Before the first layout the width can be 0, so the height is worked out for 320 instead.
        return {320, heightForWidth(width() > 0 ? width() : 320)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // The metrics may fix one height for all cards; when they leave it open, the card's own size
    // hint decides.
    [[nodiscard]] double rowHeight(int width, const ZeltoHomeModuleCard* card) const {
        const home_modules::GridMetrics metrics =
            home_modules::gridMetrics(width, DesignContext::instance().textScale());
        return metrics.cardHeight.value_or(card->sizeHint().height());
    }
    // Adds one height for every row and one gap between rows. Five cards in two columns start rows
    // at 0, 2 and 4, which gives three heights and two gaps. The column count is the one given to
    // setCards, not one derived from `width`.
    [[nodiscard]] double layoutHeight(int width) const {
        double y = 0;
        // At least 1, since a step of 0 would keep the loop below from ending.
        const int columns = std::max(1, m_columns);
        for (int i = 0; i < m_cards.size(); i += columns) {
            if (i > 0) {
                y += home_modules::kGridSpacing;
            }
            y += rowHeight(width, m_cards[i]);
        }
        return y;
    }
    void place() {
        const home_modules::GridMetrics metrics =
            home_modules::gridMetrics(width(), DesignContext::instance().textScale());
        const int columns = std::max(1, m_columns);
        double y = 0;
        for (int i = 0; i < m_cards.size(); ++i) {
            const int column = i % columns;
            // The first card of a new row moves y down by the previous row's height and the gap.
            // With two columns, card 2 does this and card 3 reuses the same y in column 1.
            if (column == 0 && i > 0) {
                y += rowHeight(width(), m_cards[i - 1]) + home_modules::kGridSpacing;
            }
            const double x = column * (metrics.cardWidth + home_modules::kGridSpacing);
            const double h = rowHeight(width(), m_cards[i]);
            // x counts from the start edge, and visual() turns that into the on-screen rectangle
            // for the layout direction. This is why a direction change has to place the cards
            // again.
            m_cards[i]->setGeometry(kivo_style::visual(this, QRectF(x, y, metrics.cardWidth, h)).toRect());
            // Qt leaves a child hidden when it is created under a parent that is already visible,
            // so new cards need an explicit show.
            m_cards[i]->show();
        }
    }
    QList<ZeltoHomeModuleCard*> m_cards;
    int m_columns = 1;
};

}  // namespace

// ---- state -----------------------------------------------------------------------------------------

HomeModulesState::HomeModulesState(CatalogProvider catalog) : m_catalog(std::move(catalog)) {}

// Runs the callback synchronously: once the block has registered rebuild(), a setter returns after
// the block has been rebuilt. Without a callback the state still changes silently.
void HomeModulesState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}

void HomeModulesState::setLayout(ProviderHomeLayout layout) {
    m_layout = std::move(layout);
    changed();
}

void HomeModulesState::selectTab(HomeModulesTab tab) {
    m_tab = tab;
    // A new tab starts collapsed. Both fields are set before changed(), because the rebuild it
    // triggers reads them.
    m_expanded = false;
    changed();
}

void HomeModulesState::toggleExpanded() {
    m_expanded = !m_expanded;
    changed();
}

QList<ServiceKey> HomeModulesState::modules() const {
    return home_modules::moduleList(m_layout, catalog(), m_tab);
}

QList<ServiceKey> HomeModulesState::page() const {
    return home_modules::visibleHomeModulePage(modules(), m_expanded);
}

// Decided on the full list, not the visible page, so the toggle is still there to collapse an
// expanded list.
bool HomeModulesState::showsToggle() const {
    return home_modules::showsToggle(modules());
}

// ---- block -----------------------------------------------------------------------------------------

HomeModulesBlock::HomeModulesBlock(bool employeeMode, QWidget* parent)
    : HomeModulesBlock(parent,
                       [employeeMode] { return home_modules::moduleCatalogForCurrentUser(employeeMode); }) {
    // The delegated constructor has already done a first rebuild by now. That build does not
    // depend on this member, as the catalogue lambda carries its own copy of the flag.
    m_employeeMode = employeeMode;
    // Module controls and team permissions show at the next build.
    QPointer<HomeModulesBlock> self(this);
    // The two values are read and discarded so that the observer depends on them; a change in
    // either runs the lambda again.
    reactive::observe(this, [self] {
        (void)ZeltoModuleGateService::instance().revision();
        (void)main::appStore().userType();
        if (self) {
            self->rebuildWhenShown();
        }
    });
}

HomeModulesBlock::HomeModulesBlock(QWidget* parent, HomeModulesState::CatalogProvider catalog)
    : QWidget(parent),
      m_state(std::move(catalog)),
      m_column(new QVBoxLayout(this)),
      m_heading(new ZeltoHomeSectionHeading(QString(), QString(), {}, this)),
      m_tabs(nullptr),
      m_empty(new QLabel(this)),
      m_grid(new ModuleGrid(this)),
      m_toggle(nullptr) {
    setObjectName(QStringLiteral("home-modules"));
    m_empty->setTextFormat(Qt::PlainText);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_heading);
    m_column->addSpacing(10);
    QPointer<HomeModulesBlock> self(this);
    // A first bar without texts. It gives the column a place that the rebuild() at the end of this
    // constructor can find and swap for the labelled bar.
    m_tabs = new ZeltoOverlayTabBar(
        {{QVariant(static_cast<int>(HomeModulesTab::all)), QStringLiteral("apps"), QString()},
         {QVariant(static_cast<int>(HomeModulesTab::favorites)), QStringLiteral("star_border"), QString()}},
        QVariant(static_cast<int>(HomeModulesTab::all)),
        [self](const QVariant& value) {
            if (self) {
                self->m_state.selectTab(static_cast<HomeModulesTab>(value.toInt()));
            }
        },
        this);
    m_column->addWidget(m_tabs);
    m_column->addSpacing(10);
    m_empty->setObjectName(QStringLiteral("home-modules-empty"));
    m_empty->setWordWrap(true);
    kivo_style::bindLabel(
        m_empty, [] { return design::theme().text.bodyMedium; },
        [] { return design::theme().tokens.textSecondary; });
    m_column->addWidget(m_empty);
    m_column->addWidget(m_grid);
    // Registered once all child widgets exist, because rebuild() touches the heading, tabs, label
    // and grid.
    m_state.setOnChanged([this] { rebuild(); });
    connect(&DesignContext::instance(), &DesignContext::changed, this, &HomeModulesBlock::rebuild);
    rebuild();
}

double HomeModulesBlock::gridWidth() const {
    // The block has no width before its first layout, so 360 serves for the first column count;
    // resizeEvent() corrects it if the real width gives another.
    return width() > 0 ? width() : 360;
}

void HomeModulesBlock::rebuildWhenShown() {
    // Postpones the work when the window is on screen but this block is hidden in it. If the
    // window itself is not visible yet, the rebuild runs at once.
    if (m_built && window()->isVisible() && !isVisible()) {
        m_stale = true;
        return;
    }
    rebuild();
}

void HomeModulesBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // However many changes arrived while hidden, one rebuild covers them, and it clears the flag.
    if (m_stale) {
        rebuild();
    }
}

// Refreshes everything that depends on language, tab or layout, then calls build() for the cards
// and toggle. A change of column count needs build() alone.
void HomeModulesBlock::rebuild() {
    m_built = true;
    m_stale = false;
    m_heading->setTitle(copy("Modules"));
    QPointer<HomeModulesBlock> self(this);
    if (m_state.offersEdit()) {
        m_heading->setAction(copy("Edit"), [self] {
            if (self) {
                rest_apis::startDetached(editFavorites(self), "Home module manager");
            }
        });
    } else {
        // The heading outlives rebuilds, so an action set by an earlier one has to be cleared.
        m_heading->setAction(QString(), {});
    }
    // The tab bar keeps its tabs; their texts follow the language through a new bar.
    const QVariant tab(static_cast<int>(m_state.tab()));
    auto* tabs = new ZeltoOverlayTabBar(
        {{QVariant(static_cast<int>(HomeModulesTab::all)), QStringLiteral("apps"), copy("All modules")},
         {QVariant(static_cast<int>(HomeModulesTab::favorites)), QStringLiteral("star_border"),
          copy("Favorites")}},
        tab,
        [self](const QVariant& value) {
            if (self) {
                self->m_state.selectTab(static_cast<HomeModulesTab>(value.toInt()));
            }
        },
        this);
    tabs->setObjectName(QStringLiteral("home-modules-tabs"));
    m_column->replaceWidget(m_tabs, tabs);
    m_tabs->hide();
    // Deletion is deferred because this can run inside the old bar's own callback: a tab tap calls
    // selectTab(), which leads here before the callback returns.
    m_tabs->deleteLater();
    m_tabs = tabs;
    build();
}

void HomeModulesBlock::build() {
    for (ZeltoHomeModuleCard* card : m_cards) {
        // Hidden at once, since deleteLater() removes the card only when control is back in the
        // event loop.
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    const QList<ServiceKey> page = m_state.page();
    m_empty->setText(copy("Use Edit to choose your favorite modules."));
    m_empty->setAccessibleName(m_empty->text());
    m_empty->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                          Qt::AlignVCenter);
    m_empty->setVisible(page.isEmpty());
    m_grid->setVisible(!page.isEmpty());
    const home_modules::GridMetrics metrics =
        home_modules::gridMetrics(gridWidth(), DesignContext::instance().textScale());
    m_columns = metrics.columns;
    const std::map<ServiceKey, ServiceDefinition> registry = service_registry::buildServiceRegistry();
    QPointer<HomeModulesBlock> self(this);
    for (ServiceKey key : page) {
        // at() throws for a missing key, so every module on the page must be in the registry. The
        // reference points into the local map and is valid until build() returns.
        const ServiceDefinition& definition = registry.at(key);
        const ServiceAccessUI access = serviceAccessFor(key, definition.comingSoon);
        ZeltoHomeModuleCardData data;
        data.definition = definition;
        data.title = home_modules::moduleTitle(definition);
        data.subtitle = home_modules::moduleSubtitle(definition);
        data.statusLabel = access.label;
        data.locked = access.locked;
        data.grid = metrics.columns == 2;
        // The tap is wired up for locked cards too. Access is asked again in openModule(), so the
        // label and lock on the card are display only and may be older than the decision.
        data.onTap = [self, key] {
            if (self) {
                rest_apis::startDetached(openModule(QPointer<QWidget>(self.data()), key), "Home module");
            }
        };
        m_cards.append(new ZeltoHomeModuleCard(std::move(data), m_grid));
    }
    // The grid still lists the retired cards up to this call; it must get the new list before the
    // event loop deletes them. An empty page passes an empty list.
    static_cast<ModuleGrid*>(m_grid)->setCards(m_cards, m_columns);

    // m_toggle is the holder around the button, so retiring it takes the button along. Deletion is
    // deferred here as well, because pressing the button leads back into this method.
    if (m_toggle != nullptr) {
        m_column->removeWidget(m_toggle);
        m_toggle->hide();
        m_toggle->deleteLater();
        m_toggle = nullptr;
    }
    if (m_state.showsToggle()) {
        const bool expanded = m_state.expanded();
        auto* toggle = new GlassButton(
            expanded ? copy("Show less") : copy("Show all modules"),
            expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), false,
            this);
        toggle->setObjectName(QStringLiteral("home-modules-toggle"));
        toggle->setOnPressed([self] {
            if (self) {
                self->m_state.toggleExpanded();
            }
        });
        // The holder carries the 10 pixel gap above the button, so the gap disappears with it, and
        // the stretches on both sides centre the button.
        auto* holder = new QWidget(this);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 10, 0, 0);
        row->addStretch(1);
        row->addWidget(toggle);
        row->addStretch(1);
        m_toggle = holder;
        m_column->addWidget(holder);
    }
}

void HomeModulesBlock::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const home_modules::GridMetrics metrics =
        home_modules::gridMetrics(gridWidth(), DesignContext::instance().textScale());
    // With an unchanged column count the grid's own resize event is enough to place the cards.
    // Otherwise the cards are recreated, as their form depends on the count.
    if (metrics.columns != m_columns) {
        build();
    }
}

void HomeModulesBlock::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        // A direction change does not resize the grid, so the same cards are handed over again to
        // have them placed anew.
        static_cast<ModuleGrid*>(m_grid)->setCards(m_cards, m_columns);
    }
}

QCoro::Task<void> HomeModulesBlock::loadStoredLayout(QPointer<HomeModulesBlock> block) {
    if (block.isNull()) {
        co_return;
    }
    // Everything needed from the block is read before the wait, since it may be gone afterwards.
    const QList<ServiceKey> catalogue = block->m_state.catalog();
    const std::int64_t userId = main::appStore().userId();
    const ProviderHomeLayoutPreferences preferences;
    QCoro::Task<ProviderHomeLayout> loading = preferences.load(catalogue, userId);
    const ProviderHomeLayout loaded = co_await std::move(loading);
    if (block.isNull()) {
        co_return;
    }
    // setLayout() rebuilds the block before returning, so listeners of layoutChanged() find the
    // new layout already shown.
    block->m_state.setLayout(loaded.pinCloseDeal());
    Q_EMIT block->layoutChanged();
}

QCoro::Task<void> HomeModulesBlock::editFavorites(QPointer<HomeModulesBlock> block) {
    if (block.isNull()) {
        co_return;
    }
    const QList<ServiceKey> catalogue = block->m_state.catalog();
    const QPointer<QWidget> context(block.data());
    QCoro::Task<std::optional<ProviderHomeLayout>> sheet =
        home_module_manager::show(context, catalogue, block->m_state.layout());
    std::optional<ProviderHomeLayout> saved = co_await std::move(sheet);
    // Closing the sheet without saving leaves both the block and the stored layout as they were.
    if (!saved || block.isNull()) {
        co_return;
    }
    // Pinned once, so that the block and the store receive the same layout.
    const ProviderHomeLayout pinned = saved->pinCloseDeal();
    block->m_state.setLayout(pinned);
    Q_EMIT block->layoutChanged();
    const ProviderHomeLayoutPreferences preferences;
    QCoro::Task<void> saving = preferences.save(pinned, main::appStore().userId());
    // The new layout is on screen before the write starts. Nothing after this point uses the
    // block, so the save does not depend on it staying alive.
    co_await std::move(saving);
}
