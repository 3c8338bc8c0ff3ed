// The project page's own tabs: Overview, Developer, Amenities, Payment, Intelligence, Contacts and
// Location / Transit.
#include "screens/maps_v3/project/maps_v3_project_tabs.h"

#include "kivo/controls/icon_button.h"
#include "kivo/map/map_overlays.h"
#include "kivo/map/map_tile_layer.h"
#include "kivo/map/marker_look.h"
#include "kivo/map/map_view.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "locale/launchers.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "screens/maps_v3/maps_v3_project_card.h"
#include "screens/maps_v3/project/maps_v3_project_rules.h"
#include "screens/maps_v3/project/maps_v3_project_values.h"
#include "services/maps/maps_v3_basemap_config.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBitmap>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace maps_v3_project_tabs {
namespace {

using maps_v3_project_presentation::mapsV3DisplayText;
using page_text::Role;

// The location tab's one marker: a 44 px location pin in the theme's primary colour, in a 54 by 54 box
// centred on the project's point. The colour is read when it paints.
class LocationPinLook final : public MapMarkerLook {
public:
    // The pin is smaller than its box, which leaves (54 - 44) / 2 = 5 px free on each side. The
    // map is told the box size through markerSize, so a larger pin must still fit inside kBox.
    static constexpr double kBox = 54.0;
    static constexpr double kPin = 44.0;
    [[nodiscard]] QSizeF markerSize(const MapMarker&) const override { return {kBox, kBox}; }
    void paintMarker(QPainter& painter, const QRectF& box, const MapMarker&, MarkerState) const override {
        // The pin is placed from the box's centre and not from its corner. With a box at 0, 0 the
        // centre is 27, 27 and the pin runs from 5 to 49 both ways.
        const QRectF pin(box.center().x() - kPin / 2, box.center().y() - kPin / 2, kPin, kPin);
        app_icons::paint(painter, pin, u"location_on", design::palette().primary);
    }
    // The location tab gives its map a single marker, so there is nothing to group. The cluster
    // methods return plain values and paint nothing.
    [[nodiscard]] double clusterSide(int) const override { return kBox; }
    void paintCluster(QPainter&, const QRectF&, int, MarkerState) const override {}
    [[nodiscard]] QString clusterName(int) const override { return {}; }
};

// Takes the English wording and looks it up with copy() itself, so callers must not pass text that
// is already translated. The accessible description is what tells a screen reader that this label
// is a heading.
QLabel* heading(const QString& english, QWidget* parent) {
    QLabel* label = page_text::label(DesignContext::instance().copy(english), Role::heading, parent, true);
    label->setAccessibleDescription(QStringLiteral("heading"));
    return label;
}

// Unlike heading(), this shows the value as given. Fixed wording has to go through copy() before
// it gets here, while recorded text such as a description is passed straight in.
QLabel* text(const QString& value, Role role, QWidget* parent) {
    return page_text::label(value, role, parent, true);
}

// One key fact: the icon beside the label as title, the value under it.
QWidget* fact(const QString& icon, const QString& label, const QString& value, QWidget* parent) {
    // Only the label goes through copy(); the value arrives ready to show, already formatted or
    // translated by the caller.
    SectionCard* card = maps_v3_project_kit::card(parent, 14, 6);
    card->setObjectName(QStringLiteral("v3-key-fact"));
    card->addWidget(maps_v3_project_kit::iconRow(icon, DesignContext::instance().copy(label), value, card));
    return card;
}

// A text in the font `font` gives, taken again when the theme or the text size changes.
QLabel* styled(const QString& value, QFont (*font)(), QWidget* parent) {
    // `font` is a plain function pointer, so the lambdas passed in cannot capture anything. They
    // read the current theme each time they run, which is why calling the same function again is
    // enough to refresh the label.
    QLabel* label = page_text::label(value, Role::strong, parent, true);
    label->setFont(font());
    // The label is the connection's context, so the connection ends with it. Being queued, the
    // call runs after the slots that the signal calls directly, and so this font is set last even
    // if one of those also sets a font on the label.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, [label, font] { label->setFont(font()); },
                     Qt::QueuedConnection);
    return label;
}

// A text in heavy type (the strong role's size at weight 800).
QLabel* heavy(const QString& value, QWidget* parent) {
    return styled(value, [] { return design::font(page_text::style(Role::strong).withWeight(800)); }, parent);
}

// A small semi-bold title (an instalment's name).
QLabel* smallTitle(const QString& value, QWidget* parent) {
    return styled(value, [] { return design::font(design::theme().text.titleSmall.withWeight(600)); }, parent);
}

// Verification, construction, ownership and property types all take their wording from here, so
// one status reads the same in every place. An absent value is passed on as it is, and its text is
// chosen by the called function.
QString readable(const std::optional<QString>& value) {
    return maps_v3_project_cards::mapsV3ReadableStatus(value);
}

QWidget* evidenceBanner(const MapsV3Project& project, QWidget* parent) {
    SectionCard* card = maps_v3_project_kit::card(parent, 16, 4);
    card->setObjectName(QStringLiteral("v3-evidence"));
    // The two lines fall back separately: a project can have a status but no check time, or the
    // reverse. Each then says what is not recorded, so the banner is shown for every project.
    const QString title = project.verificationStatus ? readable(project.verificationStatus)
                                                     : DesignContext::instance().copy(QStringLiteral("Verification not recorded"));
    const QString freshness = project.checkedAt ? DesignContext::instance().copy(QStringLiteral("Checked")) + u' ' +
                                                      maps_v3_project_sheet::checkedText(*project.checkedAt, app_language::currentCode())
                                                : DesignContext::instance().copy(QStringLiteral("Freshness not recorded"));
    card->addWidget(maps_v3_project_kit::iconRow(QStringLiteral("verified"), title, freshness, card));
    return card;
}

void launch(const QUrl& url) {
    try {
        // The address is passed fully percent-encoded, so a space goes out as %20. Failures end in
        // the catch below because this runs from a button's action, and an exception must not
        // travel on through Qt's event handling.
        common::commonLaunchUrl(url.toString(QUrl::FullyEncoded));
    } catch (const std::exception&) {
        // The platform could not open it: nothing is shown.
    }
}

// Clips a widget to a rounded rectangle of `radius`, kept as it resizes.
class RoundedMask final : public QObject {
public:
    // The target is the parent, so the mask object is deleted with it and callers need not keep
    // the pointer. It works only through the event filter: the mask is first set at the next
    // resize event after this.
    RoundedMask(QWidget* target, double radius) : QObject(target), m_radius(radius) { target->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // The cast holds because the constructor installs the filter on a QWidget and on
            // nothing else.
            auto* widget = static_cast<QWidget*>(watched);
            QBitmap mask(widget->size());
            // In a mask, color0 bits are cut away and color1 bits stay visible. The bitmap starts
            // as all color0, so just the rounded rectangle drawn below is left showing.
            mask.fill(Qt::color0);
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::color1);
            painter.drawRoundedRect(QRectF(widget->rect()), m_radius, m_radius);
            // The painter has to finish with the bitmap before the bitmap is handed over as the
            // mask.
            painter.end();
            widget->setMask(mask);
        }
        // The event is passed on after the mask is set, so the widget still gets its own resize
        // handling.
        return QObject::eventFilter(watched, event);
    }

private:
    double m_radius;
};

// The sales of one group as the kit's list (a project may hold many records): only the cards in view are
// laid out and painted; the list is as tall as its cards and scrolls with the tab.
VirtualList* salesList(const std::vector<maps_v3_project_rules::SaleCard>& sales, const QString& name,
                       QWidget* parent) {
    // `name` does three jobs: it is the object name, the start of each card's key and the choice
    // of the spoken name. Any name other than "v3-project-sales" is announced as area sales, so a
    // third kind of list would need its own case.
    auto* list = new VirtualList(parent);
    list->setObjectName(name);
    list->setAccessibleName(DesignContext::instance().copy(name == QLatin1String("v3-project-sales") ? QStringLiteral("Project sales")
                                                                           : QStringLiteral("Area sales")));
    list->setGrowsWithRows(true);
    list->setFrameShape(QFrame::NoFrame);
    std::vector<VirtualCard> rows;
    rows.reserve(sales.size());
    for (const maps_v3_project_rules::SaleCard& sale : sales) {
        // The index is rows.size() before the card is added, so the first card of the project list
        // gets "v3-project-sales-0" and the next one "-1". The keys follow position: a sale that
        // moves in the answer gets another key.
        VirtualCard card;
        // Sales carry no id of their own: the place in the answer keys the card.
        card.key = name + u'-' + QString::number(rows.size());
        card.title = sale.title;
        // An empty subtitle adds no entry, so the card carries its title alone.
        if (!sale.subtitle.isEmpty()) {
            card.subtitle.push_back({sale.subtitle, {}, 2});
        }
        rows.push_back(std::move(card));
    }
    list->setRows(std::move(rows));
    return list;
}

}  // namespace

QWidget* overview(const MapsV3TabContext& context, QWidget* parent) {
    const MapsV3Project& project = context.project();
    QVBoxLayout* column = nullptr;
    // tabPage hands back the scroll area and sets `column` to the layout inside it, so `column` is
    // usable only after this call. The other tabs start the same way.
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 20, &column);
    page->setObjectName(QStringLiteral("v3-overview"));
    // The widget that holds the column is the one that scrolls. Labels and cards are made as its
    // children, not as children of the scroll area itself.
    QWidget* body = column->parentWidget();
    column->addWidget(evidenceBanner(project, body));
    column->addSpacing(16);
    // The grid asks keyFactColumns for the number of columns: 1, 2 or 4. Four cells fill each of
    // these without a gap in the last row, which a fifth cell would break.
    auto* facts = new MapsV3Grid(&maps_v3_project_sheet::keyFactColumns, 10, body);
    facts->setObjectName(QStringLiteral("v3-key-facts"));
    facts->addCell(fact(QStringLiteral("payments"), QStringLiteral("Price"), maps_v3_project_sheet::price(project), facts));
    facts->addCell(fact(QStringLiteral("apartment"), QStringLiteral("Construction"), readable(project.constructionStatus), facts));
    facts->addCell(fact(QStringLiteral("calendar_month"), QStringLiteral("Handover"),
                    maps_v3_project_sheet::handoverText(project, app_language::currentCode()), facts));
    facts->addCell(fact(QStringLiteral("public"), QStringLiteral("Ownership"), readable(project.ownership), facts));
    column->addWidget(facts);
    // The card is built when at least one of its four facts is known, so a project with none of
    // them shows no empty card.
    if (project.serviceCharge || project.pricePerSqftAed || !project.propertyTypes.isEmpty() || !project.layouts.isEmpty()) {
        QStringList types;
        for (const QString& type : project.propertyTypes) {
            types << readable(type);
        }
        column->addSpacing(16);
        SectionCard* card = maps_v3_project_kit::card(body, 18);
        card->setObjectName(QStringLiteral("v3-more-facts"));
        // Missing facts go in as nullopt and not as empty text. The square-foot price is tested
        // before it is formatted because aed() would turn a missing price into the words "Not
        // recorded", and the row would then look filled.
        auto* grid = new MapsV3Facts(
            {{QStringLiteral("Service charge"), project.serviceCharge},
             {QStringLiteral("Price per sq ft"),
              project.pricePerSqftAed ? std::optional(maps_v3_project_sheet::aed(project.pricePerSqftAed)) : std::nullopt},
             {QStringLiteral("Property type"), types.isEmpty() ? std::nullopt : std::optional(types.join(QStringLiteral(" · ")))},
             {QStringLiteral("Layouts"),
              project.layouts.isEmpty() ? std::nullopt : std::optional(project.layouts.join(QStringLiteral(" · ")))}},
            card);
        card->addWidget(grid);
        column->addWidget(card);
    }
    // The description comes from the load's answer, while the facts above come from the record in
    // use. The answer must therefore be set when this tab is built. Without displayable text the
    // heading is left out too.
    if (const auto description = mapsV3DisplayText(context.answer->if_contains("description"))) {
        column->addSpacing(22);
        column->addWidget(heading(QStringLiteral("About this project"), body));
        column->addSpacing(8);
        column->addWidget(page_text::named(text(*description, Role::body, body), QStringLiteral("v3-description")));
    }
    if (project.paymentPlanSummary) {
        column->addSpacing(22);
        column->addWidget(heading(QStringLiteral("Payment plan"), body));
        column->addSpacing(8);
        const auto summary = maps_v3_project_sheet::mapsV3Summary(project.paymentPlanSummary);
        // The summary can be absent, or present but empty when each of its parts was dropped. Both
        // cases show "Not recorded" under the heading, which is there because the record does hold
        // a plan text.
        column->addWidget(text(summary && !summary->isEmpty() ? *summary : DesignContext::instance().copy(QStringLiteral("Not recorded")), Role::body, body));
    }
    // An empty list leaves the whole section out here, whereas the Amenities tab shows a message
    // for the same record.
    if (!project.amenities.isEmpty()) {
        column->addSpacing(22);
        column->addWidget(heading(QStringLiteral("Amenities"), body));
        column->addSpacing(8);
        auto* chips = new MapsV3ChipFlow(8, body);
        for (const QString& amenity : project.amenities) {
            chips->addChip(maps_v3_project_kit::chip(amenity, QString(), chips));
        }
        column->addWidget(chips);
    }
    return page;
}

QWidget* developer(const MapsV3TabContext& context, QWidget* parent) {
    const MapsV3Project& project = context.project();
    QVBoxLayout* column = nullptr;
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 20, &column);
    page->setObjectName(QStringLiteral("v3-developer"));
    QWidget* body = column->parentWidget();
    column->addWidget(heading(QStringLiteral("Developer & seller"), body));
    column->addSpacing(16);
    SectionCard* card = maps_v3_project_kit::card(body, 18);
    // The seller is read from the answer and the other three rows from the record. The developer
    // alone gets a fallback text here; the rest are handed over as optionals, so how a missing one
    // looks is up to MapsV3Facts.
    card->addWidget(new MapsV3Facts({{QStringLiteral("Developer"), project.developer.value_or(DesignContext::instance().copy(QStringLiteral("Not recorded")))},
                                     {QStringLiteral("Seller"), mapsV3DisplayText(context.answer->if_contains("seller"))},
                                     {QStringLiteral("District"), project.district},
                                     {QStringLiteral("Emirate"), project.emirate}},
                                    card));
    column->addWidget(card);
    column->addSpacing(12);
    column->addWidget(text(DesignContext::instance().copy(QStringLiteral("Sales contacts are available in the Contacts tab.")), Role::secondary, body));
    return page;
}

QWidget* amenities(const MapsV3TabContext& context, QWidget* parent) {
    const MapsV3Project& project = context.project();
    // Decided before tabPage is called, so no unused page is left behind under the parent. The
    // list comes from the record, and the answer is not read in this tab.
    if (project.amenities.isEmpty()) {
        return new MapsV3Unavailable(DesignContext::instance().copy(QStringLiteral("No amenities recorded.")), {}, parent);
    }
    QVBoxLayout* column = nullptr;
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 20, &column);
    page->setObjectName(QStringLiteral("v3-amenities"));
    QWidget* body = column->parentWidget();
    column->addWidget(heading(QStringLiteral("Amenities & features"), body));
    column->addSpacing(16);
    auto* chips = new MapsV3ChipFlow(10, body);
    for (const QString& amenity : project.amenities) {
        chips->addChip(maps_v3_project_kit::chip(amenity, QStringLiteral("check_circle"), chips));
    }
    column->addWidget(chips);
    return page;
}

QWidget* payment(const MapsV3TabContext& context, QWidget* parent) {
    // The answer and the record are combined by the rules into one view, and this function just
    // lays that view out. What counts as a plan, and when there is none, is decided there.
    const maps_v3_project_rules::PaymentView view = maps_v3_project_rules::paymentView(*context.answer, context.project());
    if (view.empty()) {
        return new MapsV3Unavailable(DesignContext::instance().copy(QStringLiteral("No payment plan recorded.")), {}, parent);
    }
    QVBoxLayout* column = nullptr;
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 16, &column);
    page->setObjectName(QStringLiteral("v3-payment"));
    QWidget* body = column->parentWidget();
    // Tested for empty text as well as for absence, so the heading never stands over a blank line.
    // Plans can still follow when there is no summary.
    if (view.summary && !view.summary->isEmpty()) {
        column->addWidget(heading(QStringLiteral("Payment plan"), body));
        column->addSpacing(10);
        column->addWidget(page_text::named(text(*view.summary, Role::body, body), QStringLiteral("v3-payment-summary")));
        column->addSpacing(16);
    }
    // Each plan gets a card of its own. Its name is always shown, while the description and the
    // post-handover text bring their spacing with them and leave no gap when absent.
    for (const auto& plan : view.plans) {
        SectionCard* card = maps_v3_project_kit::card(body, 18);
        card->setObjectName(QStringLiteral("v3-payment-plan"));
        card->addWidget(page_text::named(heavy(plan.name, card), QStringLiteral("v3-payment-plan-name")));
        if (plan.description) {
            card->body()->addSpacing(8);
            card->addWidget(text(*plan.description, Role::body, card));
        }
        if (plan.postHandover) {
            card->body()->addSpacing(12);
            card->addWidget(text(*plan.postHandover, Role::body, card));
        }
        // The dividing line goes before each instalment, the first included. It sets the first one
        // apart from the plan's name and texts, and no line is left hanging after the last.
        for (const auto& instalment : plan.instalments) {
            card->body()->addSpacing(10);
            auto* line = new QWidget(card);
            line->setFixedHeight(1);
            // A plain child widget does not paint its background by default. Without this the
            // palette colour set below would not show and the line would be invisible.
            line->setAutoFillBackground(true);
            QPalette colours = line->palette();
            colours.setColor(QPalette::Window, DesignContext::instance().palette().divider);
            line->setPalette(colours);
            card->addWidget(line);
            card->body()->addSpacing(10);
            card->addWidget(page_text::named(smallTitle(instalment.name, card), QStringLiteral("v3-payment-instalment")));
            if (instalment.description) {
                card->body()->addSpacing(6);
                card->addWidget(text(*instalment.description, Role::secondary, card));
            }
        }
        column->addWidget(card);
        column->addSpacing(12);
    }
    return page;
}

QWidget* intelligence(const MapsV3TabContext& context, QWidget* parent) {
    // There is no "unavailable" view here because the availability block below is added in every
    // case, so the page is never blank.
    const maps_v3_project_rules::IntelligenceView view = maps_v3_project_rules::intelligenceView(*context.answer);
    QVBoxLayout* column = nullptr;
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 16, &column);
    page->setObjectName(QStringLiteral("v3-intelligence"));
    QWidget* body = column->parentWidget();
    // Adds one icon card and the space after it. It uses `column` and `body` by reference, so it
    // may be called only inside this function and after tabPage has set them.
    const auto block = [&](const QString& icon, const QString& title, const QString& subtitle) {
        SectionCard* card = maps_v3_project_kit::card(body, 14);
        card->addWidget(maps_v3_project_kit::iconRow(icon, title, subtitle, card));
        column->addWidget(card);
        column->addSpacing(10);
    };
    block(QStringLiteral("analytics"), view.availability, view.salesLine);
    // The period and the reason for a withheld score are independent; either block can appear
    // without the other.
    if (view.period) {
        block(QStringLiteral("date_range"), DesignContext::instance().copy(QStringLiteral("Connected source period")), *view.period);
    }
    if (view.scoreReason) {
        block(QStringLiteral("info_outline"), DesignContext::instance().copy(QStringLiteral("Score withheld")), *view.scoreReason);
    }
    // Both sales lists are skipped with their headings when empty. Each gets its own object name,
    // which also keeps the card keys of the two lists apart.
    if (!view.projectSales.empty()) {
        column->addWidget(heading(QStringLiteral("Project sales"), body));
        column->addSpacing(8);
        column->addWidget(salesList(view.projectSales, QStringLiteral("v3-project-sales"), body));
    }
    // Area records stay in a separate list under their own caption, so that sales from the
    // surrounding area are not read as sales of this project. Merging the lists would lose that
    // distinction.
    if (!view.areaSales.empty()) {
        column->addSpacing(8);
        column->addWidget(heading(QStringLiteral("Area sales"), body));
        column->addWidget(text(DesignContext::instance().copy(QStringLiteral("Area comparison — not project-level evidence")), Role::small, body));
        column->addSpacing(8);
        column->addWidget(salesList(view.areaSales, QStringLiteral("v3-area-sales"), body));
    }
    return page;
}

QWidget* contacts(const MapsV3TabContext& context, QWidget* parent) {
    const maps_v3_project_rules::ContactsView view = maps_v3_project_rules::contactsView(
        *context.answer, maps_v3_project_rules::chatHost(), maps_v3_project_rules::profileHost());
    // A notice alone is enough to build the page. Were the contacts the only test, a failed or
    // partial answer without contacts would hide both its explanation and the Retry button.
    if (view.contacts.empty() && !view.notice) {
        return new MapsV3Unavailable(DesignContext::instance().copy(QStringLiteral("No recorded contact is available.")), {}, parent);
    }
    QVBoxLayout* column = nullptr;
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 16, &column);
    page->setObjectName(QStringLiteral("v3-contacts"));
    QWidget* body = column->parentWidget();
    if (view.notice) {
        SectionCard* notice = maps_v3_project_kit::card(body, 14, 8);
        notice->setObjectName(QStringLiteral("v3-contacts-notice"));
        notice->addWidget(maps_v3_project_kit::iconRow(QStringLiteral("info_outline"), *view.notice, QString(), notice));
        // The button lives inside the notice card, so `retry` has an effect only when the view
        // also carries a notice.
        if (view.retry) {
            // A text button with the refresh icon; the tab is rebuilt by the retry, so it runs after the tap.
            auto* retry = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Retry QOVA contacts")), notice);
            retry->setObjectName(QStringLiteral("v3-contacts-retry"));
            retry->setIcon(QStringLiteral("refresh"));
            QPointer<MapsV3ProjectSheetState> state = context.state;
            QObject::connect(retry, &TapControl::tapped, retry, [state] {
                QTimer::singleShot(0, state, [state] { state->retry(QString::fromLatin1(maps_v3_loads::kContacts)); });
            });
            // Added through the layout because an alignment is needed: the button keeps its own
            // width at the leading edge and is not stretched across the card.
            notice->body()->addWidget(retry, 0, Qt::AlignLeading);
        }
        column->addWidget(notice);
        column->addSpacing(12);
    }
    for (const auto& contact : view.contacts) {
        SectionCard* card = maps_v3_project_kit::card(body, 16, 4);
        card->setObjectName(QStringLiteral("v3-contact"));
        auto* top = new QHBoxLayout();
        // The name takes the stretch, so it fills the row and pushes the chip, when there is one,
        // to the trailing edge.
        top->addWidget(page_text::named(heavy(contact.name, card), QStringLiteral("v3-contact-name")), 1);
        if (!contact.chip.isEmpty()) {
            top->addWidget(maps_v3_project_kit::chip(contact.chip, QString(), card));
        }
        card->body()->addLayout(top);
        if (contact.title) {
            card->addWidget(text(*contact.title, Role::secondary, card));
        }
        if (contact.languages) {
            card->addWidget(text(*contact.languages, Role::secondary, card));
        }
        if (contact.directoryId) {
            QLabel* id = text(*contact.directoryId, Role::small, card);
            // The id can be selected with the mouse, so it can be copied out of the card.
            id->setTextInteractionFlags(Qt::TextSelectableByMouse);
            card->addWidget(id);
        }
        auto* actions = new QHBoxLayout();
        actions->setSpacing(8);
        // Adds a button only for a link the contact has, so there are no dead buttons. With no
        // links at all the row stays empty. The calls below fix the order: call, chat, profile,
        // email.
        const auto action = [&](const std::optional<QUrl>& url, const QString& label, const QString& icon) {
            if (!url) {
                return;
            }
            auto* button = new ZeltoLiquidButton(label, card);
            button->setGlass(true);
            button->setIcon(icon);
            // The address is copied and then captured by value. `view` ends when this function
            // returns, while the button can be pressed long after that.
            const QUrl target = *url;
            button->setSyncAction([target] { launch(target); });
            actions->addWidget(button);
        };
        action(contact.call, DesignContext::instance().copy(QStringLiteral("Call")), QStringLiteral("call"));
        action(contact.whatsApp, QStringLiteral("WhatsApp"), QStringLiteral("chat"));
        action(contact.profile, DesignContext::instance().copy(QStringLiteral("ZELTO profile")), QStringLiteral("open_in_new"));
        action(contact.email, DesignContext::instance().copy(QStringLiteral("Email")), QStringLiteral("mail_outline"));
        // The stretch after the buttons takes up the free width, so they stay together at the
        // leading side.
        actions->addStretch(1);
        card->body()->addSpacing(8);
        card->body()->addLayout(actions);
        column->addWidget(card);
        column->addSpacing(10);
    }
    return page;
}

QWidget* location(const MapsV3TabContext& context, std::shared_ptr<MapTileProvider> tiles, QWidget* parent) {
    const MapsV3Project& project = context.project();
    // The record's own position is all that is needed. This tab has no load, so context.answer
    // must not be read here.
    const std::optional<LatLng> point = project.location();
    if (!point) {
        return new MapsV3Unavailable(DesignContext::instance().copy(QStringLiteral("Location is not recorded.")), {}, parent);
    }
    QVBoxLayout* column = nullptr;
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 20, &column);
    QWidget* body = column->parentWidget();
    // The title is the district, or a general wording when none is recorded. The coordinates under
    // it are written latitude first, then longitude.
    column->addWidget(maps_v3_project_kit::iconRow(
        QStringLiteral("location_on"), project.district.value_or(DesignContext::instance().copy(QStringLiteral("Project location"))),
        maps_v3_project_sheet::coordinateText(point->lat) + QStringLiteral(", ") +
            maps_v3_project_sheet::coordinateText(point->lng),
        body));
    column->addSpacing(8);
    auto* map = new MapView(body);
    map->setObjectName(QStringLiteral("v3-project-map"));
    map->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Project location")));
    // The height is fixed because the map sits in a scrolling column; its width still follows the
    // page.
    map->setFixedHeight(280);
    new RoundedMask(map, 16);
    // The starting zoom of 14 on the next line lies inside these limits. If either is changed,
    // keep the start between them.
    map->camera().setZoomLimits(2, 19);
    map->camera().moveTo({*point, 14, 0}, MapEventSource::Controller);
    // Read once and used for the tile address, the attribution and the language tag, so the three
    // cannot disagree about the language.
    const QString language = app_language::currentCode();
    TileLayerOptions options;
    options.urlTemplate = MapsV3BasemapConfig::streetTilesFor(language);
    options.attribution = MapsV3BasemapConfig::streetAttributionFor(language);
    options.languageTag = language;
    // A fixed light grey, not a palette colour, so it is the same in every theme.
    options.background = QColor(0xEE, 0xEE, 0xEE);
    options.attributionAtRight = true;
    // `tiles` is null after this line, whether it was moved into the map or was empty to begin
    // with, so it must not be used further down. Passing a provider keeps the network one from
    // being created at all.
    map->setTileLayer(tiles ? std::move(tiles) : std::make_shared<MapsV3NetworkTileProvider>(), options);
    MapMarker marker;
    marker.id = QStringLiteral("v3-project-location-marker");
    marker.position = *point;
    marker.accessibleName = project.name;
    marker.shape = MapMarker::Shape::Pin;
    // The anchor is the middle of the marker's box: 0.5 of 54 is 27 px from each edge. It has to
    // match LocationPinLook, which centres the pin in that same box.
    marker.anchor = QPointF(0.5, 0.5);
    map->setMarkerLook(std::make_shared<LocationPinLook>());
    map->setMarkers({marker});
    column->addWidget(map);
    column->addSpacing(12);
    // This card is fixed wording and reads nothing from the project, so it appears for each
    // project that has a position.
    SectionCard* transit = maps_v3_project_kit::card(body, 16);
    transit->addWidget(maps_v3_project_kit::iconRow(
        QStringLiteral("train"), DesignContext::instance().copy(QStringLiteral("Transit layers")),
        DesignContext::instance().copy(QStringLiteral("Current services and planned routes are labelled separately on the map.")), transit));
    column->addWidget(transit);
    return page;
}

}  // namespace maps_v3_project_tabs
