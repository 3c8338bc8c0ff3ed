// The agent's capability deck, its tiles and glyphs.
#include "screens/agent/agent_capability_deck.h"

#include "kivo/controls/icon_button.h"
#include "screens/agent/agent_accent.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_kit.h"
#include "locale/ui_copy.h"
#include "services/agent/agent_workspace.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>

#include <utility>

namespace {

// The English text is itself the key for the lookup, so rewording it at a call also changes what
// is looked up.
QString deckCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// A text from the back end, through the dynamic copy when the language is not English.
QString dynamicCopy(const QString& text) {
    return DesignContext::instance().isArabic() ? ui_copy::zeltoArabicDynamicCopy(text) : text;
}


}  // namespace

QString zeltoAgentCapabilityIcon(const QString& iconKey) {
    static const std::pair<const char*, const char*> table[] = {
        {"radar", "radar"},
        {"people", "groups"},
        {"person_edit", "manage_accounts"},
        {"pipeline", "account_tree"},
        {"handshake", "handshake"},
        {"listing", "real_estate_agent"},
        {"map", "map"},
        {"language", "public"},
        {"verified", "verified_user"},
        {"wallet", "account_balance_wallet"},
        {"support", "support_agent"},
        {"calculate", "calculate"},
        {"notifications", "notifications_active"},
        {"event", "event_available"},
        {"memory", "psychology"},
    };
    // The comparison is case-sensitive: "people" gives "groups", while "People" matches nothing
    // and falls through to the default glyph.
    for (const auto& [key, glyph] : table) {
        if (iconKey == QLatin1String(key)) {
            return QString::fromLatin1(glyph);
        }
    }
    return QStringLiteral("auto_awesome");
}

// ---- Tile ----

CapabilityTile::CapabilityTile(const ZeltoAgentCapability& capability, std::function<void()> onTap, QWidget* parent)
    : TapControl(parent, 0.98), m_glyph(zeltoAgentCapabilityIcon(capability.icon)) {
    setObjectName(QStringLiteral("agent_capability_") + capability.key);
    // Chooses the badge's glyph and colour only; its words come from agent_capability_deck::badge.
    // A new access value therefore has to be handled in both places, or it shows the bolt and
    // success colour used for anything but "approval".
    const bool approval = capability.access == QLatin1String("approval");
    const QString label = dynamicCopy(capability.label);
    const QString description = dynamicCopy(capability.description);
    const QString badge = deckCopy(agent_capability_deck::badge(capability));
    setAccessibleName(label);
    setAccessibleDescription(description + QStringLiteral(" • ") + badge);
    auto* row = new QHBoxLayout(this);
    // The leading 67 is the tile's inset 13, the icon box's 42 and a gap of 12. The box is not a
    // child widget but is painted by paintContent with the same 13 and 42, so the numbers must
    // change together or the texts run into it.
    row->setContentsMargins(13 + 42 + 12, 13, 13, 13);
    row->setSpacing(10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    texts->addWidget(page_text::label(label, page_text::Role::strong, this, true));
    texts->addWidget(page_text::label(description, page_text::Role::secondary, this, true));
    row->addLayout(texts, 1);
    auto* badgeBox = new QHBoxLayout();
    badgeBox->setSpacing(3);
    auto* glyph = KivoIconButton::decoration(approval ? QStringLiteral("task_alt") : QStringLiteral("bolt"),
                                             16, 12, this);
    glyph->setColor(approval ? agent_accent::color() : design::palette().success);
    badgeBox->addWidget(glyph);
    QLabel* badgeText = page_text::label(badge, approval ? page_text::Role::accent : page_text::Role::success, this);
    QFont font = badgeText->font();
    // Three quarters of the label's size, but never under 7.5: 12 points become 9, while 9 points
    // would be 6.75 and stay at 7.5. A font sized in pixels reports -1 and also ends at 7.5.
    font.setPointSizeF(std::max(7.5, font.pointSizeF() * 0.75));
    font.setWeight(QFont::Black);
    badgeText->setFont(font);
    badgeBox->addWidget(badgeText);
    row->addLayout(badgeBox);
    connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a tile made without a callback has to be
        // checked for here.
        if (onTap) {
            onTap();
        }
    });
}

// Paints the back of the tile in order: the rounded fill, the tinted box over it, then the glyph.
// The labels are child widgets and appear on top.
void CapabilityTile::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = design::palette().textPrimary;
    fill.setAlphaF(isHovered() ? 0.08 : 0.05);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 17, 17);
    painter.fillPath(tile, fill);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Right to left, the box is measured from the far edge: in a tile 400 wide it starts at 400 -
    // 13 - 42 = 345 and ends 13 short of the edge.
    const QRectF box(rtl ? width() - 13 - 42 : 13, 13, 42, 42);
    QColor boxFill = agent_accent::color();
    boxFill.setAlphaF(0.14);
    QPainterPath boxPath;
    boxPath.addRoundedRect(box, 13, 13);
    painter.fillPath(boxPath, boxFill);
    // 10.5 off each side of the 42 box leaves a centred glyph of 21.
    app_icons::paint(painter, box.adjusted(10.5, 10.5, -10.5, -10.5), m_glyph, agent_accent::color());
}

// ---- Deck ----

ZeltoAgentCapabilityDeck::ZeltoAgentCapabilityDeck(QList<ZeltoAgentCapability> capabilities,
                                                   std::function<void(const ZeltoAgentCapability&)> onSelected,
                                                   std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      m_state(new ZeltoAgentCapabilityDeckState(std::move(capabilities), this)),
      m_onSelected(std::move(onSelected)),
      m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("agent_capability_deck"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 12);
    column->setSpacing(10);
    auto* titleRow = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(page_text::label(deckCopy(QString(agent_capability_deck::kTitle)), page_text::Role::title, this, true));
    titles->addWidget(page_text::label(deckCopy(QString(agent_capability_deck::kSubtitle)), page_text::Role::secondary, this, true));
    titleRow->addLayout(titles, 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), deckCopy(QStringLiteral("Close")), 40, 22, this);
    close->setObjectName(QStringLiteral("agent_capability_close"));
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    const QString hint = deckCopy(QString(agent_capability_deck::kSearchHint));
    // The clear callback reads m_search, which is assigned only a few lines below. That works
    // because the callback captures `this` and runs on a later click, not during construction; it
    // must not be called before the assignment.
    auto* field = new ZeltoOverlaySearchField(hint, deckCopy(QStringLiteral("Clear search")), [this] {
        m_search->clear();
        // The query is reset here directly, so the full list returns whether or not clearing the
        // field in code reaches the change callback.
        m_state->setQuery({});
    }, this);
    field->setObjectName(QStringLiteral("agent_capability_search"));
    m_search = field->lineEdit();
    m_search->setAccessibleName(hint);
    field->setOnChanged([this](const QString& text) { m_state->setQuery(text); });
    column->addWidget(field);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("agent_capability_list"));
    // The content takes the viewport's width, which lets the wrapped labels in the tiles break to
    // fit; with the horizontal bar off, anything wider could not be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_groups = new QWidget(scroll);
    m_groupsLayout = new QVBoxLayout(m_groups);
    m_groupsLayout->setContentsMargins(0, 0, 4, 0);
    m_groupsLayout->setSpacing(8);
    // Set after the content has its layout: Qt asks for that order, as a widget given its layout
    // later may not show in the scroll area.
    scroll->setWidget(m_groups);
    column->addWidget(scroll, 1);
    connect(m_state, &ZeltoAgentCapabilityDeckState::groupsChanged, this, [this] { rebuild(); });
    // The signal covers later searches; the first list has to be built by hand.
    rebuild();
}

void ZeltoAgentCapabilityDeck::rebuild() {
    // The deck holds tens of capabilities at most: its groups are made again on each search.
    while (QLayoutItem* item = m_groupsLayout->takeAt(0)) {
        // The trailing stretch is a layout item with no widget, so this is null for it.
        if (QWidget* widget = item->widget()) {
            // takeAt hands over the layout item but leaves the widget a child of m_groups, so both
            // must be disposed of. The widget goes through deleteLater and lives until control
            // returns to the event loop, so an old tile may still exist briefly beside the new
            // ones.
            widget->deleteLater();
        }
        delete item;
    }
    if (m_state->empty()) {
        QLabel* none = page_text::label(deckCopy(QString(agent_capability_deck::kNoMatch)), page_text::Role::secondary, m_groups);
        none->setAlignment(Qt::AlignCenter);
        m_groupsLayout->addWidget(none);
        m_groupsLayout->addStretch();
        // The stretch above keeps the message at the top, and returning here skips the groups and
        // their own stretch.
        return;
    }
    for (const AgentCapabilityGroup& group : m_state->groups()) {
        // A small heading: the small label style in bold, in the accent colour.
        QLabel* heading = page_text::label(dynamicCopy(group.category).toUpper(), page_text::Role::accent, m_groups);
        const auto headingFont = [] { return design::font(design::theme().text.labelSmall.withWeight(700)); };
        heading->setFont(headingFont());
        // The font is computed again on each design change because setFont stores a fixed result.
        // With the heading as the connection's context, the connection ends when rebuild deletes
        // the heading, so searches do not pile up dead callbacks.
        connect(&DesignContext::instance(), &DesignContext::changed, heading, [heading, headingFont] { heading->setFont(headingFont()); });
        m_groupsLayout->addWidget(heading);
        for (const ZeltoAgentCapability& capability : group.capabilities) {
            // The capability is copied into the callback: the tile outlives this loop, and the
            // state's groups may be replaced by the next search.
            m_groupsLayout->addWidget(new CapabilityTile(capability, [this, capability] {
                if (m_onSelected) {
                    m_onSelected(capability);
                }
            }, m_groups));
        }
    }
    // Takes the spare height, so a few tiles stay at the top at their own size instead of being
    // spread out.
    m_groupsLayout->addStretch();
}

void showZeltoAgentCapabilityDeck(const QList<ZeltoAgentCapability>& capabilities, QWidget* context,
                                  std::function<void(const ZeltoAgentCapability&)> onSelected) {
    // Without a context nothing opens and `onSelected` is dropped without being called.
    if (context == nullptr) {
        return;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.showDragHandle = true;
    options.maxWidth = 720;
    SheetShape shape;
    shape.radius.radii = CornerRadii{28, 28, 0, 0};
    options.shape = shape;
    // The cast drops the fraction: a window 755 high gives 679.5, so 679. The deck's least height
    // below is 40 less, 639 here.
    const int height = context->window() != nullptr ? static_cast<int>(context->window()->height() * 0.9) : 600;
    (void)showZeltoLiquidBottomSheet(
        context,
        [capabilities, onSelected = std::move(onSelected), height](ZeltoBottomSheet* sheet) -> QWidget* {
            // The deck's callbacks can run when the sheet is already gone, so they hold it by
            // QPointer and test it before closing.
            QPointer<ZeltoBottomSheet> held(sheet);
            auto* deck = new ZeltoAgentCapabilityDeck(
                capabilities,
                [held, onSelected](const ZeltoAgentCapability& capability) {
                    // The sheet closes first, then the choice runs.
                    if (held) {
                        held->close();
                    }
                    // Waits for the event loop, so the handler runs outside the tile's own tap.
                    // The timer has no context object and captures copies, not the deck or sheet,
                    // so the choice is still delivered if both have been deleted by then.
                    QTimer::singleShot(0, [onSelected, capability] {
                        if (onSelected) {
                            onSelected(capability);
                        }
                    });
                },
                [held] {
                    if (held) {
                        held->close();
                    }
                });
            deck->setMinimumHeight(height - 40);
            return deck;
        },
        options);
}
