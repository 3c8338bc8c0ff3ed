// The explorer's tab pages.
#include "screens/maps/explorer/explorer_tab_views.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/pages/page_text.h"
#include "locale/launchers.h"
#include "screens/maps/explorer/details_tab_views.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/explorer/project_file_hooks.h"
#include "screens/maps/filters/filter_controls.h"
#include "services/maps/explorer_formats.h"
#include "services/maps/explorer_tab_texts.h"
#include "services/maps/project_explorer_state.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/liquid_button.h"
#include "locale/ui_copy.h"
#include "ui/presentation/design_context.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace project_explorer_page {
namespace {

using project_details::scrollingPage;

// Builds the explorer's tab pages out of a `ProjectExplorerState`. A page function hands
// `scrollingPage` a builder lambda, which receives the content widget and its column and fills
// them with section cards, tiles, tags or a line for missing data. The state's values are read
// while a page is being built, so a page keeps showing what the state held at that moment.
// `buildTabChildren` joins these pages with two from `project_file_hooks`. Tab names, tab icons
// and pages are three separate lists tied together by position alone, so a tab is added, moved or
// removed in all three at once.
SectionCard* section(const QString& title, QWidget* parent) {
    auto* card = new SectionCard(title, {}, parent);
    card->setSpacing(8);
    return card;
}

// `english` is the copy key, read as Latin-1 and translated here, so callers pass the plain key
// and never a text that is already translated.
void emptyLine(SectionCard* card, const char* english) {
    card->addWidget(page_text::label(DesignContext::instance().copy(QString::fromLatin1(english)), page_text::Role::secondary, card, true));
}

// Both widgets get stretch 1, so they share the row's width evenly. The row layout makes them
// children of `box`, which is why callers may create the tiles without a parent.
QWidget* pair(QWidget* first, QWidget* second, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    return box;
}

// A tag's prefix is a copy key and is translated; its text is shown as it comes. A caller whose
// text needs translating does so before building the `TagText`, as the overview page does for its
// counts. An empty list gives an empty box, not null.
QWidget* tags(const QList<TagText>& items, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new maps::ChipFlowLayout(box, 6);
    for (const TagText& tag : items) {
        // With the prefix "Fee" and the text "2%" the tag reads "Fee 2%", the prefix in the
        // current language; without a prefix no leading space is left.
        const QString text = tag.prefix.isEmpty() ? tag.text : DesignContext::instance().copy(tag.prefix) + QLatin1Char(' ') + tag.text;
        flow->addWidget(new MiniGlassTag(tag.icon, text, box));
    }
    return box;
}

// Runs from the tap handlers of the website and contact tiles. The catch keeps a failing launch
// from throwing out of a Qt event handler, which Qt does not support.
void tryLaunch(const QString& address) {
    try {
        (void)common::commonLaunchUrl(address);
    } catch (const std::exception&) {
        // The outcome of a launch is ignored.
    }
}

// The blocks of this page are the same for any project: a missing description, ownership or
// handover is replaced by a text, so the two rows of tiles keep their shape.
QWidget* overview(const ProjectExplorerState& s, QWidget* parent) {
    // The builder holds the state by reference, so it may run only while the caller's state is
    // alive. Anything that runs later, such as a tap action, has to copy what it needs.
    return scrollingPage(parent, [&s](QWidget* content, QVBoxLayout* column) {
        auto* brief = section(DesignContext::instance().copy(QStringLiteral("Project brief")), content);
        // The state's own description is shown as written; only the fallback goes through `copy`.
        const QString description = s.description();
        brief->addWidget(new ExpandableDescription(
            description.isEmpty() ? DesignContext::instance().copy(QStringLiteral("No project description available yet.")) : description, brief));
        column->addWidget(brief);
        const QString notSet = DesignContext::instance().copy(QStringLiteral("Not set"));
        const QString ownership = s.ownership();
        // Ownership and the status label are copy keys and get translated, while the handover
        // further down is shown as the state gives it.
        column->addWidget(pair(new MetricTile(DesignContext::instance().copy(QStringLiteral("Ownership")), ownership.isEmpty() ? notSet : DesignContext::instance().copy(ownership),
                                              QStringLiteral("workspace_premium")),
                               new MetricTile(DesignContext::instance().copy(QStringLiteral("Status")), DesignContext::instance().copy(statusLabel(s.status())), QStringLiteral("insights")),
                               content));
        const QString handover = s.handover();
        // The plans figure counts the payment plan's entries, so a project without a plan shows
        // "0" here and not the "Not set" text.
        column->addWidget(pair(new MetricTile(DesignContext::instance().copy(QStringLiteral("Handover")), handover.isEmpty() ? notSet : handover,
                                              QStringLiteral("event_available")),
                               new MetricTile(DesignContext::instance().copy(QStringLiteral("Plans")), QString::number(s.project().paymentPlan.size()),
                                              QStringLiteral("account_balance_wallet")),
                               content));
        // The name ends in an underscore because `signals` is a macro in Qt's headers unless Qt's
        // keywords are switched off.
        auto* signals_ = section(DesignContext::instance().copy(QStringLiteral("Commercial signals")), content);
        signals_->addWidget(tags(commercialSignals(s.project()), signals_));
        column->addWidget(signals_);
        auto* desk = section(DesignContext::instance().copy(QStringLiteral("QOVA desk")), content);
        const project_files::NetworkBundle& bundle = s.bundle();
        // The number and the translated noun are joined here and passed as the text, with an empty
        // prefix, so `tags` does not translate them again. Three managers give "3 managers"; a
        // count of zero still gets its tag.
        desk->addWidget(tags({{{}, QString::number(bundle.managers) + QLatin1Char(' ') + DesignContext::instance().copy(QStringLiteral("managers")), QStringLiteral("support_agent")},
                              {{}, QString::number(bundle.brochures) + QLatin1Char(' ') + DesignContext::instance().copy(QStringLiteral("brochures")), QStringLiteral("picture_as_pdf")},
                              {{}, QString::number(bundle.documents) + QLatin1Char(' ') + DesignContext::instance().copy(QStringLiteral("documents")), QStringLiteral("folder")}},
                             desk));
        column->addWidget(desk);
    });
}

QWidget* pricing(const ProjectExplorerState& s, QWidget* parent) {
    return scrollingPage(parent, [&s](QWidget* content, QVBoxLayout* column) {
        const projects::Project& p = s.project();
        column->addWidget(pair(new MetricTile(DesignContext::instance().copy(QStringLiteral("Price")), formatPriceRange(p.minPrice, p.maxPrice), QStringLiteral("sell")),
                               new MetricTile(DesignContext::instance().copy(QStringLiteral("Area")), formatAreaRange(p.minArea, p.maxArea),
                                              QStringLiteral("square_foot")),
                               content));
        auto* plan = section(DesignContext::instance().copy(QStringLiteral("Payment plan")), content);
        // An empty list leaves the empty line as the card's only content, since the loop below
        // then adds nothing.
        const QList<TabRow> steps = paymentPlanSteps(p);
        if (steps.isEmpty()) {
            emptyLine(plan, "No payment plan found.");
        }
        for (const TabRow& step : steps) {
            // `valueKey` tells whether the step's value is itself a copy key. If so it is
            // translated like the label; otherwise, as for a figure, it is shown unchanged.
            plan->addWidget(new CompactInfoTile(step.icon, DesignContext::instance().copy(step.label), step.valueKey ? DesignContext::instance().copy(step.value) : step.value, {}, plan));
        }
        column->addWidget(plan);
        // The fees go straight into the column, below the plan's card and not inside it.
        column->addWidget(tags(pricingFees(p), content));
    });
}

QWidget* location(const ProjectExplorerState& s, const std::function<void(projects::LatLng)>& openMaps, QWidget* parent) {
    // `openMaps` is held by reference for the time of building only; the button's action further
    // down takes its own copy.
    return scrollingPage(parent, [&s, &openMaps](QWidget* content, QVBoxLayout* column) {
        auto* card = section(DesignContext::instance().copy(QStringLiteral("Location")), content);
        const QString address = s.address();
        card->addWidget(new CompactInfoTile(QStringLiteral("location_on"), DesignContext::instance().copy(QStringLiteral("Address")),
                                            address.isEmpty() ? DesignContext::instance().copy(QStringLiteral("No address found.")) : address, {}, card));
        // Unlike the address, a missing district has no fallback text: the tile is left out.
        if (!s.district().isEmpty()) {
            card->addWidget(new CompactInfoTile(QStringLiteral("location_city"), DesignContext::instance().copy(QStringLiteral("District")), s.district(), {}, card));
        }
        // This one optional decides three things: whether the coordinates tile exists, whether the
        // button is enabled and whether the button has an action.
        const std::optional<projects::LatLng> point = s.latLng();
        if (point) {
            card->addWidget(new CompactInfoTile(QStringLiteral("my_location"), DesignContext::instance().copy(QStringLiteral("Coordinates")),
                                                formatCoordinate(point->latitude) + QStringLiteral(", ") +
                                                    formatCoordinate(point->longitude),
                                                {}, card));
        }
        auto* button = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Open in Maps")), card);
        button->setObjectName(QStringLiteral("explorer_open_maps"));
        button->setIcon(QStringLiteral("map"));
        // Without a point the button stays in the card but disabled, so the card keeps its last
        // row.
        button->setButtonEnabled(point.has_value());
        if (point) {
            // The action runs long after this builder has returned, so the point and the function
            // are captured by value; references to `point` or `openMaps` could be gone by then.
            const projects::LatLng at = *point;
            button->setSyncAction([openMaps, at] { openMaps(at); });
        }
        card->addWidget(button);
        column->addWidget(card);
    });
}

QWidget* developer(const ProjectExplorerState& s, QWidget* parent) {
    return scrollingPage(parent, [&s](QWidget* content, QVBoxLayout* column) {
        const QString name = s.developer();
        // The name serves twice, with different fallbacks: an unnamed developer gives the card the
        // title "Developer" and the tile the value "Not available".
        auto* card = section(name.isEmpty() ? DesignContext::instance().copy(QStringLiteral("Developer")) : name, content);
        card->addWidget(new CompactInfoTile(QStringLiteral("business"), DesignContext::instance().copy(QStringLiteral("Developer")),
                                            name.isEmpty() ? DesignContext::instance().copy(QStringLiteral("Not available")) : name, {}, card));
        // A blank website or phone adds no tile. The tap actions below capture the strings by
        // value, because they outlive the builder.
        const QString website = s.developerWebsite();
        if (!website.isEmpty()) {
            // Only http and https addresses open (the launcher refuses the rest).
            card->addWidget(new CompactInfoTile(QStringLiteral("public"), DesignContext::instance().copy(QStringLiteral("Website")), website,
                                                [website] { tryLaunch(website); }, card));
        }
        const QString phone = s.developerPhone();
        if (!phone.isEmpty()) {
            // The dialled address is the scheme followed by the same text the tile shows: "555"
            // becomes "tel:555".
            card->addWidget(new CompactInfoTile(QStringLiteral("phone_in_talk"), DesignContext::instance().copy(QStringLiteral("Contact")), phone,
                                                [phone] { tryLaunch(QStringLiteral("tel:") + phone); }, card));
        }
        const QString about = s.developerAbout();
        if (about.isEmpty()) {
            emptyLine(card, "No developer description found.");
        } else {
            card->addWidget(new ExpandableDescription(about, card));
        }
        column->addWidget(card);
    });
}

QWidget* timeline(const ProjectExplorerState& s, QWidget* parent) {
    return scrollingPage(parent, [&s](QWidget* content, QVBoxLayout* column) {
        auto* card = section(DesignContext::instance().copy(QStringLiteral("Timeline")), content);
        // The rows arrive with English labels, and their order here is the order on the page.
        const QList<TabRow> rows = timelineRows(s.launchDate(), s.project().startOfSales, s.handover(), s.constructionStatus(),
                                                s.project().paymentPlan.size());
        if (rows.isEmpty()) {
            emptyLine(card, "No timeline data found.");
        }
        for (const TabRow& row : rows) {
            QString value = row.value;
            // The comparison uses the English key, so it has to come before the label is
            // translated, and it must match the label from `timelineRows` letter for letter. On a
            // match the value is replaced by a count and a translated word: four entries give "4
            // steps". Other rows keep their value untranslated.
            if (row.label == QLatin1String("Payment milestones")) {
                value = QString::number(s.project().paymentPlan.size()) + QLatin1Char(' ') + DesignContext::instance().copy(QStringLiteral("steps"));
            }
            card->addWidget(new CompactInfoTile(row.icon, DesignContext::instance().copy(row.label), value, {}, card));
        }
        column->addWidget(card);
    });
}

QWidget* amenities(const ProjectExplorerState& s, QWidget* parent) {
    return scrollingPage(parent, [&s](QWidget* content, QVBoxLayout* column) {
        auto* card = section(DesignContext::instance().copy(QStringLiteral("Amenities")), content);
        const QStringList names = s.amenities();
        if (names.isEmpty()) {
            emptyLine(card, "No amenities found.");
        } else {
            QList<TagText> items;
            for (const QString& name : names) {
                // An empty prefix makes `tags` show the amenity's name unchanged, so these names
                // are not translated.
                items.append({{}, name, QStringLiteral("check_circle")});
            }
            card->addWidget(tags(items, card));
        }
        column->addWidget(card);
    });
}

QWidget* units(const ProjectExplorerState& s, QWidget* parent) {
    return scrollingPage(parent, [&s](QWidget* content, QVBoxLayout* column) {
        auto* card = section(DesignContext::instance().copy(QStringLiteral("Live units")), content);
        const QList<ExplorerUnitCard> cards = explorerUnitCards(s.units());
        if (cards.isEmpty()) {
            emptyLine(card, "No units available right now.");
        }
        // Read once before the loop, so the cards of one page agree on the language.
        const bool arabic = DesignContext::instance().isArabic();
        for (const ExplorerUnitCard& unit : cards) {
            auto* row = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, card);
            row->setRadius(14);
            // The card is announced by the unit's title, the same text as its first label.
            row->setAccessibleName(unit.title);
            // Two rows by two columns: title and price in row 0, number line and area in row 1.
            auto* grid = new QGridLayout(row);
            grid->setContentsMargins(12, 8, 12, 8);
            grid->addWidget(page_text::label(unit.title, page_text::Role::strong, row), 0, 0);
            // Without a number line the cell at row 1, column 0 stays empty; the area keeps its
            // place because its cell is given explicitly.
            if (!unit.numberLine.isEmpty()) {
                // In Arabic this line goes through the dynamic-copy function, not through `copy`
                // as the fixed keys do; in English it is shown as it comes.
                grid->addWidget(page_text::label(arabic ? ui_copy::zeltoArabicDynamicCopy(unit.numberLine) : unit.numberLine,
                                                 page_text::Role::caption, row),
                                1, 0);
            }
            auto* price = page_text::label(unit.price, page_text::Role::strong, row);
            auto* area = page_text::label(unit.area, page_text::Role::caption, row);
            // Trailing alignment follows the layout direction, so price and area move to the left
            // edge in a right-to-left layout.
            grid->addWidget(price, 0, 1, Qt::AlignTrailing);
            grid->addWidget(area, 1, 1, Qt::AlignTrailing);
            card->addWidget(row);
        }
        column->addWidget(card);
    });
}

}  // namespace

// The entries are English keys, translated only when the tab bar is made; code that compares tab
// names must use these keys. The list is built on the first call, and the returned reference stays
// valid until the program ends.
const QStringList& explorerTabNames() {
    static const QStringList names{QStringLiteral("Overview"), QStringLiteral("Pricing"),   QStringLiteral("Location"),
                                   QStringLiteral("Developer"), QStringLiteral("Timeline"), QStringLiteral("Media"),
                                   QStringLiteral("Amenities"), QStringLiteral("Units"),    QStringLiteral("QOVA")};
    return names;
}

const QStringList& explorerTabIcons() {
    // Matched by index with the names and the pages: index 5 is "Media", "photo_library" and the
    // page from `mediaTab`.
    static const QStringList icons{QStringLiteral("dashboard"), QStringLiteral("payments"),      QStringLiteral("location_on"),
                                   QStringLiteral("business"),  QStringLiteral("timeline"),      QStringLiteral("photo_library"),
                                   QStringLiteral("check_circle"), QStringLiteral("apartment"), QStringLiteral("support_agent")};
    return icons;
}

// Labels and accessible name are translated at this moment, in the language then current.
ZeltoLiquidTabBar* explorerTabBar(QWidget* parent) {
    QStringList labels;
    for (const QString& name : explorerTabNames()) {
        labels.append(DesignContext::instance().copy(name));
    }
    auto* bar = new ZeltoLiquidTabBar(labels, parent);
    bar->setObjectName(QStringLiteral("explorer_tabs"));
    bar->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Project tabs")));
    bar->setScrollable(true);
    bar->setTabAlignment(TabAlignment::start);
    bar->setIcons(explorerTabIcons());
    // The selected label bold, the others lighter.
    TextStyle selected = design::theme().text.labelLarge;
    // `selected` and `other` are copies of the theme's style, so changing their weight leaves the
    // theme itself untouched.
    selected.weight = 800;
    TextStyle other = design::theme().text.labelLarge;
    other.weight = 500;
    bar->setLabelStyle(selected);
    bar->setUnselectedLabelStyle(other);
    return bar;
}

// Index i of the result belongs to tab i of `explorerTabNames`. The pages share `parent`, and the
// list holds plain pointers, so dropping the list deletes no page.
QList<QWidget*> buildTabChildren(const ProjectExplorerState& state, const std::function<void(projects::LatLng)>& openMaps,
                                 QWidget* parent) {
    // A braced list is evaluated from left to right, so the pages are also created in tab order.
    return {overview(state, parent),  pricing(state, parent), location(state, openMaps, parent),
            developer(state, parent), timeline(state, parent),
            project_file_hooks::mediaTab(state.images(), state.documents(), parent),
            amenities(state, parent), units(state, parent),   project_file_hooks::networkTab(state.bundle(), parent)};
}

}  // namespace project_explorer_page
