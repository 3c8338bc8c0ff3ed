// The listing wizard's field steps, media grid, checklist and review step.
#include "screens/listings/wizard/listing_wizard_steps.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/listings/listing_controls.h"
#include "screens/listings/wizard/listing_route_step.h"
#include "screens/listings/wizard/listing_wizard_fields.h"
#include "services/listings/listing_formatting.h"
#include "services/listings/listing_wizard_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_metrics.h"
#include "ui/presentation/design_context.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace listing_wizard_steps {

namespace {

// Passes one English text to DesignContext, which returns the wording to show; pickText instead
// carries both wordings in the call.
QString copyOf(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// The Arabic literals are multi-byte, hence fromUtf8 for both texts. The result is a plain string
// fixed at the moment of the call, so a control built with it gets another language only when its
// step is built again.
QString pickText(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Builds the fields of one step against the state.
class StepBuilder {
public:
    // Keeps the state twice on purpose: the reference serves reads while the step is being built,
    // the guard serves callbacks that run later, when the state may already be gone. The owner
    // becomes the parent of each control made here.
    StepBuilder(ListingWizardState& state, QWidget* owner) : m_state(state), m_guard(&state), m_owner(owner) {}

    // Creates an input that starts with the state's present text for the key and writes edits back
    // through setText, so the form in the state stays the one holder of the value. The field is
    // also recorded in the view, which is how the page reaches the fields of the shown step.
    ListingWizardField* field(ListingField key, const QString& label, const char* note,
                              ListingWizardField::Options options = {}) {
        // The lambda captures this local copy rather than the builder: the builder is a local of
        // build() and no longer exists when the user types.
        QPointer<ListingWizardState> guard = m_guard;
        auto* field = new ListingWizardField(label, QString::fromUtf8(note), m_state.form().text(key), options,
                                             [guard, key](const QString& text) {
                                                 if (guard) {
                                                     guard->setText(key, text);
                                                 }
                                             },
                                             m_owner);
        // The pointers are recorded in order of creation and are not owning; they are valid only
        // as long as the step's widgets live.
        m_view.fields.push_back(field);
        return field;
    }

    // Works like field() but leaves the view's field list alone, so that list holds text inputs
    // only. In each pair the first string is the translated label and the second the fixed code,
    // the form in which `value` is given too.
    QWidget* choice(ListingChoice key, const QString& label, const QList<QPair<QString, QString>>& items,
                    const QString& value) {
        QPointer<ListingWizardState> guard = m_guard;
        return editor_form::choice(label, items, value, [guard, key](const QString& chosen) {
            if (guard) {
                guard->setChoice(key, chosen);
            }
        }, m_owner);
    }

    ListingStepView& view() { return m_view; }

private:
    ListingWizardState& m_state;
    QPointer<ListingWizardState> m_guard;
    QWidget* m_owner;
    ListingStepView m_view;
};

// Callers name only the rules they need in a designated initializer, and the others keep their
// defaults. The line count and the sign are not rules, so they come as separate arguments.
ListingWizardField::Options rules(ListingFieldRules fieldRules, int lines = 1, bool signedNumber = false) {
    ListingWizardField::Options options;
    options.rules = fieldRules;
    options.lines = lines;
    options.signedNumber = signedNumber;
    return options;
}

// Takes the options by value and returns the changed copy, so it can wrap a rules(...) call
// directly, or {} for a field with an icon and no rules. Icon names must stay within Latin-1.
ListingWizardField::Options withIcon(ListingWizardField::Options options, const char* icon) {
    options.icon = QString::fromLatin1(icon);
    return options;
}

// The heading is looked up from the same key that selected the step, so the two cannot drift
// apart. `trailing` may be null; the media step passes its image counter there.
ZeltoListingSection* stepSection(const QString& key, QWidget* parent, QWidget* trailing = nullptr) {
    return new ZeltoListingSection(ListingWizardState::stepTitle(key), trailing, parent);
}

// The media grid: stored images, picked ones with a remove mark, and the add tile.
QWidget* mediaGrid(ListingWizardState& state, std::function<void()> pickImages, QWidget* parent) {
    QPointer<ListingWizardState> guard(&state);
    ZeltoListingImageGrid::Inputs inputs;
    inputs.stored = state.storedMedia();
    inputs.localFiles = state.form().newImages;
    inputs.addingAllowed = true;
    // `pickImages` is this function's own copy, so moving it out leaves the one held by the media
    // step's refresh intact for the next rebuild of the grid.
    inputs.onAdd = std::move(pickImages);
    inputs.onRemove = [guard](int position) {
        if (guard) {
            guard->removeImage(position);
        }
    };
    return new ZeltoListingImageGrid(std::move(inputs), parent);
}

// The media row's text, as written in both languages.
QString mediaText(int count) {
    // Five images is the minimum, counted over stored and picked ones together by the caller. With
    // 3 images the text asks for 5 - 3 = 2 more; from 5 upwards the other sentence is used, so the
    // number shown is never zero or negative.
    if (count < 5) {
        return QStringLiteral("Add at least ") + QString::number(5 - count) + QStringLiteral(" more images before submit.");
    }
    return QStringLiteral("Minimum media requirement is complete.");
}

}  // namespace

// Shared by the pricing step and by two rows of the review step, so a pocket listing gives the
// same explanation wherever a price would otherwise stand.
QString pocketPriceText() {
    return QStringLiteral("After you send your listing and ZELTO checks it, you will receive the price. Then you can pay and "
                          "continue.");
}

// Returns the card together with the function that refills it. The caller places the card in its
// own layout and passes the refresh on, or the rows would stay as they were when built.
ListingStepView checklist(ListingWizardState& state, QWidget* parent) {
    ListingStepView view;
    auto* card = new ZeltoListingSection(QStringLiteral("Quality checklist"), nullptr, parent);
    auto* rows = new QWidget(card);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);  // each row keeps its 9 below
    card->addWidget(rows);
    QPointer<ListingWizardState> guard(&state);
    // The refresh function can outlive the card, since whoever holds the view keeps a copy of it.
    // Both the state and the row host are therefore checked before each use.
    QPointer<QWidget> rowsGuard(rows);
    view.refresh = [guard, rowsGuard] {
        if (!guard || !rowsGuard) {
            return;
        }
        // The old rows must go first, otherwise each refresh would append another full set below
        // them. The checks are then asked from the state anew, so the rows reflect what has been
        // typed so far.
        editor_form::clearRows(rowsGuard->layout());
        for (const auto& row : guard->qualityChecks()) {
            rowsGuard->layout()->addWidget(new ZeltoListingChecklistRow(row.label, row.ok, row.detail, rowsGuard));
        }
    };
    // The first fill takes the same path as later ones, so the card is complete before it is
    // returned.
    view.refresh();
    view.widget = card;
    return view;
}

// Builds one step from the state's current values and returns it without keeping a reference. A
// key that matches no branch ends in the review step, so a misspelt key shows the review rather
// than failing. `refresh` stays empty for route, basics, location and pricing; a caller must test
// it first, because calling an empty std::function throws.
ListingStepView build(ListingWizardState& state, const QString& key, std::function<void()> pickImages,
                      QWidget* parent) {
    // This step is built entirely by its own module and leaves before the shared column is made,
    // so its view has neither fields nor a refresh function.
    if (key == QLatin1String("route")) {
        ListingStepView view;
        view.widget = listing_route_step::build(state, parent);
        return view;
    }
    auto* root = new QWidget(parent);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    StepBuilder b(state, root);
    const ListingWizardForm& form = state.form();
    // Fields side by side 10 apart times the UI scale.
    const QWidget* frame = parent ? parent->window() : nullptr;
    // Read once while building, and 1.0 when there is no parent to take a window from. A window
    // resized later does not change the gaps until the step is built again.
    const double scale = frame ? page_metrics::uiScale(QSizeF(frame->size())) : 1.0;
    const auto addRow = [scale](ZeltoListingSection* card, QList<QWidget*> fields) {
        // The gap is rounded to whole pixels: at a scale of 1.25 the 10 becomes 12.5 and is passed
        // as 13.
        card->addWidget(new ListingResponsiveRow(fields, card, {}, static_cast<int>(std::lround(10 * scale))));
    };

    if (key == QLatin1String("basics")) {
        auto* card = stepSection(key, root);
        // The limit of 20 stands in both label texts, in the note and in the rule. Only the rule
        // is data, so a changed limit has to be changed in all of them.
        card->addWidget(b.field(ListingField::title,
                                pickText("Listing title - minimum 20 characters", "عنوان الإدراج - 20 حرفاً كحد أدنى"),
                                "Required • at least 20 characters", withIcon(rules({.required = true, .minLength = 20}), "title")));
        // The 7 is the height in lines, not part of the rule. As with the title, the 250 is
        // repeated in the labels and the note.
        card->addWidget(b.field(ListingField::description,
                                pickText("Marketing description - minimum 250 characters",
                                         "الوصف التسويقي - 250 حرفاً كحد أدنى"),
                                "Required • at least 250 characters",
                                withIcon(rules({.required = true, .minLength = 250}, 7), "notes")));
        // The codes such as "sale" are the same in both languages, so the stored choice does not
        // depend on the language it was made in. Translate the first string of a pair only.
        addRow(card, {b.choice(ListingChoice::purpose, pickText("Purpose", "الغرض"),
                               {{pickText("Sale", "بيع"), "sale"}, {pickText("Rent", "إيجار"), "rent"}}, form.purpose),
                      b.choice(ListingChoice::propertyType, pickText("Type", "النوع"),
                               {{pickText("Apartment", "شقة"), "apartment"}, {pickText("Villa", "فيلا"), "villa"},
                                {pickText("Townhouse", "تاون هاوس"), "townhouse"}, {pickText("Office", "مكتب"), "office"},
                                {pickText("Land", "أرض"), "land"}},
                               form.propertyType)});
        column->addWidget(card);
    } else if (key == QLatin1String("location")) {
        auto* card = stepSection(key, root);
        // Emirate and community are the required fields of this step; the others carry no
        // `required` rule and may stay empty.
        card->addWidget(b.field(ListingField::emirate,
                                pickText("Emirate - Dubai, Abu Dhabi...", "الإمارة - دبي، أبو ظبي..."), "Required",
                                withIcon(rules({.required = true}), "location_city")));
        card->addWidget(b.field(ListingField::community,
                                pickText("Community - Marina, Downtown...", "المنطقة - مارينا، داون تاون..."),
                                "Required", rules({.required = true})));
        card->addWidget(b.field(ListingField::subCommunity,
                                pickText("Sub community or cluster", "المنطقة الفرعية أو المجمع"), "Optional"));
        card->addWidget(b.field(ListingField::buildingName,
                                pickText("Building, tower, or villa project", "المبنى، البرج، أو مشروع الفيلا"),
                                "Optional"));
        // Coordinates need the sign argument as well as the limit: a latitude of -33.9 lies within
        // 90 but could not be entered as an unsigned number. Longitude differs only in its limit
        // of 180.
        addRow(card, {b.field(ListingField::unitNumber, pickText("Unit number / villa no.", "رقم الوحدة / رقم الفيلا"),
                              "Optional"),
                      b.field(ListingField::latitude, pickText("Latitude", "خط العرض"), "Optional • decimal value",
                              rules({.numeric = true, .absoluteLimit = 90.0}, 1, true)),
                      b.field(ListingField::longitude, pickText("Longitude", "خط الطول"), "Optional • decimal value",
                              rules({.numeric = true, .absoluteLimit = 180.0}, 1, true))});
        card->addWidget(b.field(ListingField::address,
                                pickText("Full address for admin verification", "العنوان الكامل لتدقيق المسؤول"),
                                "Optional", rules({}, 2)));
        column->addWidget(card);
    } else if (key == QLatin1String("pricing")) {
        auto* card = stepSection(key, root);
        // For a pocket listing the price and currency inputs are not created at all, so they are
        // also absent from the view's fields; code that walks the fields must not expect them.
        if (state.isPocket()) {
            card->addWidget(new ZeltoListingInfoRow(QStringLiteral("Pricing estimate"), pocketPriceText(),
                                               QStringLiteral("lock_clock"), card));
        } else {
            // The price has a numeric rule but not a required one, which matches its note: empty
            // is accepted, text that is not a number is not.
            addRow(card, {b.field(ListingField::price, pickText("Property asking price in AED", "السعر المطلوب بالدرهم"),
                                  "Optional • ZELTO can confirm the price after review", withIcon(rules({.numeric = true}), "payments")),
                          b.field(ListingField::currency, pickText("Currency code", "رمز العملة"),
                                  "Optional • defaults to AED")});
        }
        // Rooms are whole numbers and optional. The area is the one required value in this row and
        // must be above zero, so entering 0 does not satisfy it.
        addRow(card, {b.field(ListingField::bedrooms, pickText("Bedrooms / rooms", "غرف النوم / الغرف"),
                              "Optional • whole number", rules({.integer = true})),
                      b.field(ListingField::bathrooms, pickText("Bathrooms", "الحمامات"), "Optional • whole number",
                              rules({.integer = true})),
                      b.field(ListingField::sizeSqft, pickText("Built-up area sqft", "المساحة المبنية قدم مربع"),
                              "Required • must be greater than 0",
                              rules({.required = true, .numberGreaterThanZero = true}))});
        addRow(card, {b.choice(ListingChoice::furnishing, pickText("Furnishing", "التأثيث"),
                               {{pickText("Unfurnished", "غير مفروش"), "unfurnished"},
                                {pickText("Furnished", "مفروش"), "furnished"},
                                {pickText("Partly furnished", "مفروش جزئياً"), "partly_furnished"}},
                               form.furnishing),
                      b.choice(ListingChoice::completionStatus, pickText("Completion", "الاكتمال"),
                               {{pickText("Ready", "جاهز"), "ready"}, {pickText("Off-plan", "على الخارطة"), "off_plan"},
                                {pickText("Under construction", "قيد الإنشاء"), "under_construction"}},
                               form.completionStatus)});
        column->addWidget(card);
    } else if (key == QLatin1String("marketing")) {
        auto* card = stepSection(key, root);
        // This is a recommendation only: both fields using it get an icon and no rules, so leaving
        // them empty raises no error.
        const char* advice = "Developer / project / handover encouraged for off-plan listings";
        card->addWidget(b.field(ListingField::developer, pickText("Developer", "المطوّر العقاري"), advice,
                                withIcon({}, "business")));
        card->addWidget(b.field(ListingField::projectName, pickText("Project Name", "اسم المشروع"), advice,
                                withIcon({}, "apartment")));
        QPointer<ListingWizardState> guard(&state);
        // The date has its own control and is not made through the builder, so it needs its own
        // guard and does not appear in the view's fields. It reports a QDate, which the state
        // takes through setHandoverDate rather than setText.
        card->addWidget(new ListingDateField(pickText("Handover Date", "تاريخ التسليم") + QStringLiteral(" - select date"),
                                             form.text(ListingField::handoverDate),
                                             [guard](const QDate& date) {
                                                 if (guard) {
                                                     guard->setHandoverDate(date);
                                                 }
                                             },
                                             card));
        card->addWidget(b.field(ListingField::amenities,
                                pickText("Amenities - pool, gym, parking...", "المرافق - مسبح، صالة ألعاب، مواقف..."),
                                "Optional", rules({}, 3)));
        column->addWidget(card);
        ListingStepView list = checklist(state, root);
        column->addWidget(list.widget);
        // The step takes over the checklist's refresh as its own, so the rows below the form can
        // follow the typing while the inputs, their focus and cursor are left alone.
        b.view().refresh = list.refresh;
    } else if (key == QLatin1String("media")) {
        // Created without a parent and with no text: the section takes it as its trailing widget,
        // and the first refresh fills in the number.
        auto* count = page_text::label(QString(), page_text::Role::strong, nullptr);
        count->setObjectName(QStringLiteral("listingImageCount"));
        auto* card = stepSection(key, root, count);
        // The message and the grid have separate hosts because they are renewed at different
        // times: the message on each refresh, the grid only when the images differ.
        auto* info = new QWidget(card);
        auto* infoColumn = new QVBoxLayout(info);
        infoColumn->setContentsMargins(0, 0, 0, 0);
        card->addWidget(info);
        auto* grid = new QWidget(card);
        auto* gridColumn = new QVBoxLayout(grid);
        gridColumn->setContentsMargins(0, 0, 0, 0);
        card->addWidget(grid);
        column->addWidget(card);
        QPointer<ListingWizardState> guard(&state);
        QPointer<QWidget> gridGuard(grid);
        QPointer<QLabel> countGuard(count);
        QPointer<QWidget> infoGuard(info);
        // Rebuilt only when the images change, not on every keystroke elsewhere.
        auto shown = std::make_shared<QStringList>();
        // No list has a size of -1, so the first refresh always builds the grid. With 0 as the
        // start, a listing without images would look unchanged, and the add tile would never
        // appear. Both records are shared pointers so that copies of the refresh function see the
        // same last shown state.
        auto shownStored = std::make_shared<int>(-1);
        b.view().refresh = [guard, gridGuard, countGuard, infoGuard, pickImages, shown, shownStored] {
            if (!guard || !gridGuard) {
                return;
            }
            const int total = guard->form().totalImageCount();
            // Five is the minimum and not a cap, so seven images read "7/5".
            page_text::setText(countGuard, QString::number(total) + QStringLiteral("/5"));
            editor_form::clearRows(infoGuard->layout());
            infoGuard->layout()->addWidget(new ZeltoListingInfoRow(pickText("Images", "الصور"), mediaText(total),
                                                                   QStringLiteral("photo_library"), infoGuard));
            const int stored = static_cast<int>(guard->storedMedia().size());
            // Picked images are compared by path and order, stored ones by number alone.
            // Everything above this test runs on each refresh; only the grid below it is skipped.
            if (*shown == guard->form().newImages && *shownStored == stored) {
                return;
            }
            *shown = guard->form().newImages;
            *shownStored = stored;
            editor_form::clearRows(gridGuard->layout());
            gridGuard->layout()->addWidget(mediaGrid(*guard, pickImages, gridGuard));
        };
        // Fills the counter, the message and the grid once now; until this call the card holds
        // empty hosts.
        b.view().refresh();
    } else {
        // Review & submit.
        const bool pocket = state.isPocket();
        // Stays null for a pocket listing, which has no estimate to renew, and the section is then
        // made without a trailing control.
        QWidget* refresh = nullptr;
        if (!pocket) {
            QPointer<ListingWizardState> guard(&state);
            // A text button with a refresh mark in the section's title row.
            auto* button = new KivoTextButton(copyOf("Refresh estimate"));
            button->setObjectName(QStringLiteral("listingReviewRefresh"));
            button->setIcon(QStringLiteral("refresh"));
            // The button is the context object, so the connection ends with it; the guard covers
            // the state, whose lifetime is separate.
            QObject::connect(button, &TapControl::tapped, button, [guard] {
                if (guard) {
                    guard->refreshEstimate();
                }
            });
            refresh = button;
        }
        auto* pricing = new ZeltoListingSection(QStringLiteral("Pricing estimate"), refresh, root);
        if (pocket) {
            pricing->addWidget(new ZeltoListingInfoRow(QStringLiteral("ZELTO Pocket Listing"), pocketPriceText(),
                                                  QStringLiteral("lock_clock"), pricing));
        } else {
            // Portal ids are turned into display names in the order in which they were selected.
            // With nothing selected the joined text is empty, but the row is still shown.
            QStringList channels;
            for (const QString& portal : form.selectedPortals) {
                channels.append(listing_portals::portalDisplayName(portal));
            }
            pricing->addWidget(new ZeltoListingInfoRow(QStringLiteral("Pricing estimate"), listing_route_step::estimateText(state),
                                                  QStringLiteral("receipt_long"), pricing));
            pricing->addWidget(new ZeltoListingInfoRow(QStringLiteral("Selected channels"), channels.join(QStringLiteral(", ")),
                                                  QStringLiteral("public"), pricing));
            // Only the numbers of chosen ids are shown: two add-ons and three portal fees give "2
            // add-ons • 3 portal options".
            pricing->addWidget(new ZeltoListingInfoRow(
                QStringLiteral("Selected options"),
                QString::number(form.selectedAddonIds.size()) + QStringLiteral(" add-ons • ") +
                    QString::number(form.selectedPortalFeeIds.size()) + QStringLiteral(" portal options"),
                QStringLiteral("tune"), pricing));
        }
        column->addWidget(pricing);
        ListingStepView list = checklist(state, root);
        column->addWidget(list.widget);
        auto* details = new ZeltoListingSection(pickText("Property Details", "تفاصيل العقار"), nullptr, root);
        details->addWidget(new ZeltoListingInfoRow(pickText("Title", "العنوان"), form.text(ListingField::title),
                                              QStringLiteral("edit_note"), details));
        details->addWidget(new ZeltoListingInfoRow(pickText("Description", "الوصف"), form.text(ListingField::description),
                                              QStringLiteral("description"), details));
        QStringList address;
        // Parts that are blank after trimming are left out so that no stray separator appears:
        // "Dubai", a community of spaces and "Tower A" give "Dubai / Tower A". The trimmed text
        // serves only for the test; the text as typed is what is joined.
        for (const ListingField part : {ListingField::emirate, ListingField::community, ListingField::buildingName}) {
            if (!form.trimmed(part).isEmpty()) {
                address.append(form.text(part));
            }
        }
        details->addWidget(new ZeltoListingInfoRow(pickText("Address", "العنوان"), address.join(QStringLiteral(" / ")),
                                              QStringLiteral("map"), details));
        if (pocket) {
            details->addWidget(new ZeltoListingInfoRow(QStringLiteral("Pricing estimate"), pocketPriceText(),
                                                  QStringLiteral("lock_clock"), details));
        } else {
            // An empty price, or one that does not parse, becomes 0, so the row is always present
            // and shows zero as an amount.
            const double price = listing_config::parseNumber(form.trimmed(ListingField::price)).value_or(0);
            details->addWidget(new ZeltoListingInfoRow(pickText("total", "الإجمالي"),
                                                  ZeltoListingFormatting::money(price, form.text(ListingField::currency)),
                                                  QStringLiteral("payments"), details));
        }
        column->addWidget(details);
        // Only the checklist follows later changes. The pricing and detail rows show the values
        // read when this step was built.
        b.view().refresh = list.refresh;
    }
    b.view().widget = root;
    // view() returns a reference to a member, so without the move the fields and the refresh
    // function would be copied. The builder is not used after this.
    return std::move(b.view());
}

}  // namespace listing_wizard_steps
