// The route step: portals, package, boosts, add-ons and the estimate.
#include "screens/listings/wizard/listing_route_step.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/ui_copy.h"
#include "screens/listings/listing_controls.h"
#include "screens/listings/wizard/listing_wizard_fields.h"
#include "screens/listings/wizard/listing_wizard_tiles.h"
#include "services/listings/listing_formatting.h"
#include "services/listings/listing_wizard_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace listing_route_step {

namespace {

// The English text itself is the lookup key. Reading it as UTF-8 keeps characters such as the
// bullet in the package description intact.
QString tr(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// A column rule for ListingResponsiveRow, which passes its width and its number of tiles. The
// number is ignored here, so a lone tile in a row 720 wide still takes one of two cells, 355 wide
// with the gap of 10.
int twoFrom720(int width, int) {
    return width >= 720 ? 2 : 1;
}

// With the gap of 10, a row 900 wide gives three cells of 293, one 620 wide gives two of 305, and
// one 619 wide stacks the portals in a single column.
int portalColumns(int width, int) {
    return width >= 900 ? 3 : (width >= 620 ? 2 : 1);
}

// Used inside a boost group, whose margins take 12 on each side: the row reaches 760 only when the
// panel is at least 784 wide.
int twoFrom760(int width, int) {
    return width >= 760 ? 2 : 1;
}

// How long a portal card's and a boost or add-on card's change of selection eases.
constexpr int kPortalMotionMs = 180;
constexpr int kOptionMotionMs = 160;

// Whether the tile `name` showed as selected in the route step this one replaces (the step is built anew
// on every change, the one it replaces still waiting to go under the same parent).
using ShownSelection = std::function<std::optional<bool>(const QString& name)>;

// The answer has three cases: true or false as the old tile showed, or nothing when there is no
// old step or it has no tile of that name. The old step is held by a QPointer because it may be
// deleted while the returned function is still around.
ShownSelection shownSelection(QWidget* parent, const QWidget* fresh) {
    QPointer<QWidget> before;
    if (parent != nullptr) {
        for (QWidget* step : parent->findChildren<QWidget*>(QStringLiteral("listing-route-step"), Qt::FindDirectChildrenOnly)) {
            // The fresh step already has its name and parent when this runs, so it has to be left
            // out, or the search would find the step that has no tiles yet. If several old steps
            // are still waiting, the last one in child order wins.
            if (step != fresh) {
                before = step;
            }
        }
    }
    return [before](const QString& name) -> std::optional<bool> {
        if (!before) {
            return std::nullopt;
        }
        const auto* tile = before->findChild<ListingChoiceTile*>(name);
        return tile != nullptr ? std::optional<bool>(tile->isSelected()) : std::nullopt;
    };
}

ListingChoiceTile* optionTile(const ZeltoListingPaidOption& option, bool selected, std::optional<bool> shownSelected,
                              std::function<void()> onTap, QWidget* parent) {
    ListingChoiceTile::Content content;
    content.shownSelected = shownSelected;
    content.motionMs = kOptionMotionMs;
    content.icon = QStringLiteral("add_circle_outline");
    const QString typeLabel = ZeltoListingFormatting::label(option.type);
    // An option with a blank name takes its type's label as the title. The type badge below
    // depends on the type alone, so such an option can show the same label twice.
    content.title = option.name.trimmed().isEmpty() ? typeLabel : option.name.trimmed();
    if (!option.type.trimmed().isEmpty()) {
        content.badges.append({typeLabel, PillTone::neutral});
    }
    // A price of exactly 0 is written without decimals, any other price with two.
    content.badges.append(
        {ZeltoListingFormatting::money(option.price, QStringLiteral("AED"), option.price == 0 ? 0 : 2), PillTone::info});
    content.description = option.description.trimmed();
    content.selected = selected;
    return new ListingChoiceTile(std::move(content), std::move(onTap), parent);
}

// One tile per option: a portal fee toggles the fee selection, an add-on the add-on selection.
QList<QWidget*> optionTiles(ListingWizardState& state, const std::vector<ZeltoListingPaidOption>& options, bool fees,
                            const ShownSelection& shown) {
    // The tiles may outlive the wizard state, so each tap goes through this pointer and does
    // nothing once the state is gone.
    QPointer<ListingWizardState> guard(&state);
    const ListingWizardForm& form = state.form();
    QList<QWidget*> tiles;
    for (const auto& option : options) {
        const bool selected = (fees ? form.selectedPortalFeeIds : form.selectedAddonIds).contains(option.id);
        // The name has to stay the same from one build to the next, since the old tile is looked
        // up by it. The prefix keeps a fee and an add-on with the same id apart: id 7 gives
        // listing-fee-7 and listing-addon-7.
        const QString name =
            (fees ? QStringLiteral("listing-fee-") : QStringLiteral("listing-addon-")) + QString::number(option.id);
        // The lambda keeps its own copy of the option, because the list passed in can be a local
        // of build that is gone by the time of a tap. The tile starts without a parent; the
        // ListingResponsiveRow it is put in takes it over.
        ListingChoiceTile* tile = optionTile(option, selected, shown(name), [guard, option, fees] {
            if (guard) {
                fees ? guard->togglePortalFee(option) : guard->toggleAddon(option);
            }
        }, nullptr);
        tile->setObjectName(name);
        tiles.append(tile);
    }
    return tiles;
}

// One selected portal's boosts: a rounded, lightly tinted panel headed by the portal's icon and its name
// (heavy, one line, cut with an ellipsis), the option cards under it.
class BoostGroupPanel final : public QWidget {
public:
    BoostGroupPanel(const QString& portal, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("listingBoostGroup:") + portal);
        const QString name = listing_portals::portalDisplayName(portal);
        setAccessibleName(name);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(10);
        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(GlyphView::inRole(listing_portals::portalIconName(portal), page_text::Role::accent, 20, this));
        ClampedText* title = page_text::clamped(name, page_text::Role::strong, 1, this);
        title->setObjectName(QStringLiteral("listingBoostGroupTitle"));
        head->addWidget(title, 1);
        column->addLayout(head);
        // Left empty here: build adds the row of option tiles through body().
        m_body = new QVBoxLayout;
        m_body->setSpacing(0);
        column->addLayout(m_body);
        // The panel's colours are read from the palette at each paint, so a repaint is enough to
        // follow a change of theme. qOverload picks the update() without arguments.
        connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
    }
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(colors::withOpacity(palette.primary, 0.14), 1));
        painter.setBrush(colors::withOpacity(palette.primary, 0.05));
        // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it inside the
        // widget, where the outer half would otherwise be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }

private:
    QVBoxLayout* m_body;
};

ZeltoListingSection* section(const char* title, QWidget* parent, QWidget* trailing = nullptr) {
    return new ZeltoListingSection(QString::fromUtf8(title), trailing, parent);
}

}  // namespace

QString estimateText(const ListingWizardState& state) {
    // The total is the one the form holds at this moment; nothing is added up from the selected
    // tiles here.
    const double total = state.form().pricingTotal;
    if (total > 0) {
        const QString currency = state.form().trimmed(ListingField::currency);
        return ZeltoListingFormatting::money(total, currency.isEmpty() ? QStringLiteral("AED") : currency, 2);
    }
    return tr("Final quote may be confirmed after ZELTO review.");
}

// Builds the whole step once from the state as it is now. The form and config references are only
// good during this call, so the tap handlers capture ids, keys or option copies by value and reach
// the state through the guarded pointer. A later change of the state shows only when the step is
// built again.
QWidget* build(ListingWizardState& state, QWidget* parent) {
    QPointer<ListingWizardState> guard(&state);
    const ListingWizardForm& form = state.form();
    const ZeltoListingConfigData& config = form.config;
    auto* root = new QWidget(parent);
    root->setObjectName(QStringLiteral("listing-route-step"));
    // Has to come before any tile is made: the portal, fee and add-on tiles ask it for their
    // earlier selection while their content is being filled, so that a change can ease from the
    // old look to the new one.
    const ShownSelection shown = shownSelection(parent, root);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* intro = section("Choose where ZELTO should prepare your listing.", root);
    intro->addWidget(new ZeltoListingInfoRow(
        QStringLiteral("How it works"),
        tr("Select the external portals where you want ZELTO to prepare and publish this listing. Portal boosts and "
           "final costs may be confirmed after admin review."),
        QStringLiteral("route"), intro));
    intro->addWidget(new ZeltoListingInfoRow(QStringLiteral("Tip"),
                                        tr("Select a portal first, then choose the boosts available for that portal."),
                                        QStringLiteral("tips_and_updates"), intro));
    column->addWidget(intro);

    // Without packages the whole section is left out, whereas the channels, boosts and estimate
    // sections are added in every case.
    if (!config.packages.empty()) {
        auto* packages = section("Package", root);
        QList<QWidget*> tiles;
        for (const auto& package : config.packages) {
            ListingChoiceTile::Content content;
            content.icon = QStringLiteral("inventory_2");
            content.title = package.name.isEmpty() ? tr("Package") : package.name;
            content.description = ui_copy::formatZeltoUiCopy(
                tr("{value1} • {value2} days"),
                {{QStringLiteral("value1"), ZeltoListingFormatting::money(package.price)},
                 {QStringLiteral("value2"), QString::number(package.durationDays)}});
            // Package tiles get no object name and no earlier selection, so the lookup in the
            // replaced step does not cover them.
            content.selected = form.packageId == package.id;
            // Copied out because package refers into the state's config, which the tap handler
            // must not rely on later.
            const qint64 id = package.id;
            tiles.append(new ListingChoiceTile(std::move(content), [guard, id] {
                if (guard) {
                    guard->togglePackage(id);
                }
            }));
        }
        packages->addWidget(new ListingResponsiveRow(tiles, packages, &twoFrom720, 10));
        column->addWidget(packages);
    }

    auto* channels = section("Selected channels", root);
    QList<QWidget*> portalTiles;
    // The selector's list decides which portals get a tile; the form's selection only decides
    // which of them are marked.
    for (const QString& key : listing_portals::portalListForSelector(config)) {
        ListingChoiceTile::Content content;
        content.icon = listing_portals::portalIconName(key);
        content.title = DesignContext::instance().copy(listing_portals::portalDisplayName(key));
        // Included with every listing for ZELTO itself, active for an outside portal.
        if (key == QLatin1String("zelto")) {
            content.badges.append({QStringLiteral("Included"), PillTone::info});
        } else {
            content.badges.append({QStringLiteral("Active"), PillTone::success});
        }
        // The badge appears from one boost upwards, for example a count of 2 followed by the
        // lower-cased label; a portal without selected boosts gets no badge.
        const int boosts = state.selectedBoostCountForPortal(key);
        if (boosts > 0) {
            content.badges.append(
                {QString::number(boosts) + QLatin1Char(' ') + tr("Selected boosts").toLower(), PillTone::warning});
        }
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid for as long as tr reads it.
        content.description = tr(listing_portals::portalDescription(key).toUtf8().constData());
        content.selected = form.selectedPortals.contains(key);
        const QString name = QStringLiteral("listing-portal-") + key;
        content.shownSelected = shown(name);
        content.motionMs = kPortalMotionMs;
        content.selectedShadow = true;
        auto* tile = new ListingChoiceTile(std::move(content), [guard, key] {
            if (guard) {
                guard->togglePortal(key);
            }
        });
        tile->setObjectName(name);
        portalTiles.append(tile);
    }
    if (!portalTiles.isEmpty()) {
        channels->addWidget(new ListingResponsiveRow(portalTiles, channels, &portalColumns, 10));
    }
    column->addWidget(channels);

    auto* boosts = section("Boosts & preparation options", root);
    // Collects the outside portals that may get a boost group. Keys are normalised before they are
    // compared, so two spellings of one portal give a single group; blank keys and ZELTO itself
    // are dropped.
    QStringList chosen;
    for (const QString& portal : form.selectedPortals) {
        const QString key = listing_portals::normalizePortalKey(portal);
        if (!key.isEmpty() && key != QLatin1String("zelto") && !chosen.contains(key)) {
            chosen.append(key);
        }
    }
    // Sorted by the name the user reads, so the groups keep their order whatever order the portals
    // were selected in.
    chosen = listing_portals::sortedByDisplayName(chosen);
    bool anyBoost = false;
    for (const QString& key : chosen) {
        const auto fees = listing_portals::optionsForPortal(config.portalFees, key);
        const auto addons = listing_portals::optionsForPortal(config.addons, key);
        // A portal that offers neither fees nor add-ons gets no empty panel and does not count as
        // having boosts.
        if (fees.empty() && addons.empty()) {
            continue;
        }
        anyBoost = true;
        auto* group = new BoostGroupPanel(key, boosts);
        // Fees come first and add-ons follow in the same row. The flag decides which selection a
        // tile reads and toggles, so it has to match the list passed with it.
        QList<QWidget*> tiles = optionTiles(state, fees, true, shown);
        tiles.append(optionTiles(state, addons, false, shown));
        group->body()->addWidget(new ListingResponsiveRow(tiles, group, &twoFrom760, 10));
        boosts->addWidget(group);
    }
    // Reached when no group was added, for instance when ZELTO is the only selected portal or when
    // none of the chosen ones has options.
    if (!anyBoost) {
        boosts->addWidget(new ZeltoListingInfoRow(QStringLiteral("Boosts"),
                                             tr("No paid boosts selected. You can continue with the selected portals."),
                                             QStringLiteral("tune"), boosts));
    }
    column->addWidget(boosts);

    // These add-ons belong to no single portal, so they show whichever portals are selected. They
    // share the add-on selection, and the tile names, with the add-ons in the groups above.
    const auto globals = listing_portals::globalPaidOptions(config.addons);
    if (!globals.empty()) {
        auto* addonsSection = section("Add-ons", root);
        const QList<QWidget*> tiles = optionTiles(state, globals, false, shown);
        addonsSection->addWidget(new ListingResponsiveRow(tiles, addonsSection, &twoFrom720, 10));
        column->addWidget(addonsSection);
    }

    // Made without a parent, then handed to the estimate section as its trailing widget.
    auto* refresh = page_buttons::secondary(tr("Refresh estimate"), QStringLiteral("listingRefreshEstimate"), nullptr, 36);
    refresh->setIcon(QStringLiteral("refresh"));
    refresh->setSyncAction([guard] {
        if (guard) {
            guard->refreshEstimate();
        }
    });
    auto* estimate = section("Pricing estimate", root, refresh);
    // The text is fixed when the step is built: a refreshed estimate becomes visible with the next
    // build, not through this row.
    estimate->addWidget(
        new ZeltoListingInfoRow(QStringLiteral("Pricing estimate"), estimateText(state), QStringLiteral("receipt_long"), estimate));
    column->addWidget(estimate);
    return root;
}

}  // namespace listing_route_step
