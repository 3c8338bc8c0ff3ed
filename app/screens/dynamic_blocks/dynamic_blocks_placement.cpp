// One server-driven block slot of a page.
#include "screens/dynamic_blocks/dynamic_blocks_placement.h"

#include "screens/dynamic_blocks/dynamic_block_cards.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "ui/controls/layout_items.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QTimer>

namespace {

// What the cards show: a change rebuilds them.
QString signatureOf(const std::vector<AppDynamicBlock>& blocks) {
    const DesignContext& context = design::context();
    // Language and theme lead the signature, so switching either rebuilds the cards even when the
    // blocks are the same. The theme letter also means that a signature is never empty, which the
    // setters rely on when they clear m_signature.
    QString signature = context.languageCode() + (context.darkMode() ? u'd' : u'l');
    for (const AppDynamicBlock& block : blocks) {
        // A missing key is written as \x01 to tell it from an empty one; for the other optional
        // fields, missing and empty count as the same. A field left out here would change without
        // the cards being rebuilt.
        const QStringList parts = {QString::number(block.id),
                                   block.key.value_or(QStringLiteral("\x01")),
                                   block.title,
                                   block.subtitle.value_or(QString()),
                                   block.blockType,
                                   block.displayStyle,
                                   block.imageUrl.value_or(QString()),
                                   block.icon.value_or(QString()),
                                   block.badgeText.value_or(QString()),
                                   block.ctaText.value_or(QString()),
                                   block.actionType,
                                   block.actionValue.value_or(QString()),
                                   block.backgroundColor.value_or(QString()),
                                   block.textColor.value_or(QString()),
                                   block.accentColor.value_or(QString()),
                                   block.isDismissible ? QStringLiteral("1") : QStringLiteral("0"),
                                   block.localizedTitle(context.languageCode()),
                                   block.localizedSubtitle(context.languageCode()).value_or(QString()),
                                   block.localizedBadgeText(context.languageCode()).value_or(QString()),
                                   block.localizedCtaText(context.languageCode()).value_or(QString())};
        // Separators keep neighbouring fields apart: "ab" then "c" must not equal "a" then "bc".
        signature += u'\x1e' + parts.join(u'\x1f');
    }
    return signature;
}

}  // namespace

// ---- Skeleton --------------------------------------------------------------------------------------

DynamicBlocksPlacementSkeleton::DynamicBlocksPlacementSkeleton(const QString& placement, QWidget* parent)
    : QWidget(parent),
      m_boxes(placement.contains(QLatin1String("quick_actions")) ? 2 : 1),
      m_boxHeight(placement.contains(QLatin1String("banner")) ? 118 : 88) {
    // Quick actions without "banner" in the name take 2 * 88 + 12 = 188; a single banner box takes
    // 118 with no gap.
    setFixedHeight(m_boxes * m_boxHeight + (m_boxes - 1) * DynamicBlocksPlacement::kSpacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(design::context().copy(QStringLiteral("Loading")));
}

void DynamicBlocksPlacementSkeleton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = design::palette().textPrimary;
    painter.setPen(QPen(colors::withOpacity(ink, 0.08), 1.0));
    painter.setBrush(colors::withOpacity(ink, 0.05));
    for (int box = 0; box < m_boxes; ++box) {
        // Half a pixel of inset puts the one-pixel border on whole pixels and keeps it inside the
        // widget.
        const QRectF rect(0.5, 0.5 + box * (m_boxHeight + DynamicBlocksPlacement::kSpacing), width() - 1.0,
                          m_boxHeight - 1.0);
        painter.drawRoundedRect(rect, 22, 22);
    }
}

// ---- Placement -------------------------------------------------------------------------------------

DynamicBlocksPlacement::DynamicBlocksPlacement(const QString& placement, QWidget* parent, int maxItems,
                                               bool showSkeleton)
    : QWidget(parent), m_placement(placement), m_maxItems(maxItems), m_showSkeleton(showSkeleton) {
    setObjectName(QStringLiteral("placement_") + placement);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kSpacing);
    // This signal comes from outside the reaction, so refresh runs untracked here; the signature
    // then notices a new theme or language.
    connect(&DesignContext::instance(), &DesignContext::changed, this,
            [this] { reactive::untracked([this] { refresh(); }); });
    // Set up after the grid, because refresh places cards in it.
    m_reaction = reactive::observe(
        this, [this] { refresh(); }, QStringLiteral("DynamicBlocksPlacement"));
}

DynamicBlocksPlacement::~DynamicBlocksPlacement() {
    // Disposed before the members go, so refresh is not run on a half-destroyed placement.
    m_reaction.dispose();
}

std::vector<DynamicBlockFrame*> DynamicBlocksPlacement::cards() const {
    std::vector<DynamicBlockFrame*> shown;
    // A card may have been deleted elsewhere; its pointer is then null and is skipped.
    for (const QPointer<DynamicBlockFrame>& card : m_cards) {
        if (card) {
            shown.push_back(card.data());
        }
    }
    return shown;
}

void DynamicBlocksPlacement::setPlacement(const QString& placement) {
    if (placement == m_placement) {
        return;
    }
    m_placement = placement;
    setObjectName(QStringLiteral("placement_") + placement);
    // Forgetting the generation makes refresh queue a load for the new id. The signature does not
    // contain the placement, so it is cleared too: cards are created with the placement's name,
    // and the tile rule reads it.
    m_loadedGeneration.reset();
    m_signature.clear();
    reactive::untracked([this] { refresh(); });
}

void DynamicBlocksPlacement::setMaxItems(int maxItems) {
    m_maxItems = maxItems;
    // Forces a rebuild even when the cut leaves the same blocks; the loaded generation stays, so
    // this alone queues no load.
    m_signature.clear();
    reactive::untracked([this] { refresh(); });
}

void DynamicBlocksPlacement::setShowSkeleton(bool showSkeleton) {
    m_showSkeleton = showSkeleton;
    reactive::untracked([this] { refresh(); });
}

void DynamicBlocksPlacement::queueLoad() {
    // After the current frame: a page builds all its placements first, and they share one request.
    QTimer::singleShot(0, this, [this] {
        // The placement is read when the timer fires, so a change made in the meantime loads the
        // new id. The timer is tied to this widget and does not fire once it is destroyed.
        [[maybe_unused]] auto loading = AppDynamicBlocksProvider::instance().ensurePlacements({m_placement});
    });
}

// Brings the slot in line with the provider and may run as often as needed: a load is queued once
// per account generation, cards are rebuilt only when the signature changes, and contentChanged is
// emitted only between empty and filled.
void DynamicBlocksPlacement::refresh() {
    AppDynamicBlocksProvider& provider = AppDynamicBlocksProvider::instance();
    const std::uint64_t generation = provider.accountGeneration();
    // An unset generation differs from every number, so the first run always loads. It is stored
    // before queueing, so further runs for the same account do not queue again.
    if (m_loadedGeneration != generation) {
        m_loadedGeneration = generation;
        queueLoad();
    }
    std::vector<AppDynamicBlock> blocks = provider.blocksForPlacement(m_placement);
    // A negative limit counts as zero; five blocks with a limit of 3 keep the first three.
    if (static_cast<int>(blocks.size()) > std::max(0, m_maxItems)) {
        blocks.resize(static_cast<std::size_t>(std::max(0, m_maxItems)));
    }
    const bool loading = provider.isLoadingPlacement(m_placement);
    // Taken before m_shownCount is overwritten, for the comparison at the end.
    const bool hadBlocks = m_shownCount > 0;

    const QString signature = signatureOf(blocks);
    if (signature != m_signature) {
        m_signature = signature;
        for (const QPointer<DynamicBlockFrame>& card : m_cards) {
            if (card) {
                m_grid->removeWidget(card);
                // Deletion waits for the event loop, so the old card is hidden now rather than
                // showing beside its replacement.
                card->hide();
                // A card may be running its own close button's handler.
                card->deleteLater();
            }
        }
        m_cards.clear();
        // Starts false for an empty list, which would otherwise count as all tiles.
        bool allTiles = !blocks.empty();
        for (const AppDynamicBlock& block : blocks) {
            m_cards.emplace_back(DynamicBlockRenderer::create(block, m_placement, this));
            allTiles = allTiles && block.isTileLike();
        }
        // Quick actions are tiles whatever their blocks say; elsewhere a single block that is not
        // tile-like makes the whole slot one column.
        m_tiles = m_placement.contains(QLatin1String("quick_actions")) || allTiles;
        m_columns = 0;  // placed again below
    }
    m_shownCount = static_cast<int>(m_cards.size());

    const bool skeleton = m_cards.empty() && m_showSkeleton && loading;
    if (skeleton && !m_skeleton) {
        m_skeleton = new DynamicBlocksPlacementSkeleton(m_placement, this);
        // A column span of -1 reaches the grid's right edge, whatever its number of columns.
        m_grid->addWidget(m_skeleton, 0, 0, 1, -1);
    } else if (!skeleton && m_skeleton) {
        m_grid->removeWidget(m_skeleton);
        m_skeleton->hide();
        m_skeleton->deleteLater();
        // Cleared by hand because the pointer would become null only on actual deletion, and
        // showsSkeletonNow reads it.
        m_skeleton = nullptr;
    }
    // Zero marks cards that were just built and are not yet in the grid; otherwise they are placed
    // again only when the width calls for another number of columns.
    if (m_columns == 0 || m_columns != columnsFor(width())) {
        arrange();
    }
    m_wantVisible = !m_cards.empty() || skeleton;
    applyVisibility();

    if (!m_cards.empty()) {
        // The blocks are captured by value, as the local list is gone when the timer fires. This
        // is queued on each refresh that has cards, so the same block is handed to
        // trackImpressionOnce repeatedly.
        QTimer::singleShot(0, this, [this, blocks] {
            for (const AppDynamicBlock& block : blocks) {
                [[maybe_unused]] auto sending =
                    AppDynamicBlocksProvider::instance().trackImpressionOnce(block, m_placement);
            }
        });
    }
    // Going from three cards to two is silent; from one to none, or none to one, is reported.
    if (hadBlocks != (m_shownCount > 0)) {
        Q_EMIT contentChanged(m_shownCount > 0);
    }
}

int DynamicBlocksPlacement::columnsFor(int width) const {
    // The limit itself still gives one column: 620 wide is one, 621 is two, and without tiles it
    // is always one.
    return m_tiles && width > kTwoTileWidth ? 2 : 1;
}

void DynamicBlocksPlacement::arrange() {
    m_columns = columnsFor(width());
    // All cards leave the grid before any is added, so none keeps a cell from the previous column
    // count.
    for (const QPointer<DynamicBlockFrame>& card : m_cards) {
        if (card) {
            m_grid->removeWidget(card);
        }
    }
    int index = 0;
    for (const QPointer<DynamicBlockFrame>& card : m_cards) {
        if (!card) {
            continue;
        }
        // Filled row by row: with two columns, index 3 lands in row 1, column 1. Deleted cards do
        // not advance the index and so leave no hole.
        m_grid->addWidget(card, index / m_columns, index % m_columns);
        card->show();
        ++index;
    }
    m_grid->setColumnStretch(0, 1);
    // Back to zero for one column, or the empty second column would keep half of the width.
    m_grid->setColumnStretch(1, m_columns == 2 ? 1 : 0);
}

void DynamicBlocksPlacement::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Cards are moved only when the width crosses the tile limit, not on every resize.
    if (m_columns != columnsFor(width())) {
        arrange();
    }
}

void DynamicBlocksPlacement::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        // Catches a placement that was filled before it had a parent: the wish kept in
        // m_wantVisible is carried out now.
        applyVisibility();
    }
}

void DynamicBlocksPlacement::applyVisibility() {
    if (!m_wantVisible) {
        setVisible(false);
    } else if (parentWidget() != nullptr) {
        setVisible(true);
    }
    // A placement without a parent is never shown as a window of its own; it shows once a page
    // takes it.
}
