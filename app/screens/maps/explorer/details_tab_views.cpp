// The details sheet's pages: Overview, Pricing, Location, Developer, Units, Amenities, Media, Timeline.
#include "screens/maps/explorer/details_tab_views.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/status_pill.h"
#include "locale/launchers.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/explorer/project_details_sheet.h"
#include "screens/maps/explorer/project_file_hooks.h"
#include "screens/maps/filters/filter_controls.h"
#include "services/maps/project_details_sheet_state.h"
#include "services/maps/project_details_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace project_details {
namespace {

// Accepts the missing link that a link builder can return, so handlers can chain the two calls
// without a check. A failure to open ends here, which keeps exceptions out of Qt's event handling.
void openLink(const std::optional<QUrl>& link) {
    if (!link) {
        return;
    }
    try {
        (void)common::commonLaunchUrl(link->toString());
    } catch (const std::exception&) {
        // A link that does not open is not reported here.
    }
}

// InfoTile::make() can decline and return null, and then the section simply gets no tile. That
// lets the tabs pass their fields without testing each one. The options are taken by value so that
// callers can write them as a braced list and have them moved on.
void addTile(Section* section, InfoTile::Options options) {
    if (InfoTile* tile = InfoTile::make(std::move(options), section)) {
        section->addWidget(tile);
    }
}

void addRows(Section* section, const QList<InfoRow>& rows, const QString& icon) {
    for (const InfoRow& row : rows) {
        // The fields are filled by position: label, value, icon, the button at the side, the tap
        // on the tile itself, and whether the text can be selected. Rows made here have neither
        // button nor tap, and one icon serves the whole section.
        addTile(section, {row.label, row.value, icon, std::nullopt, {}, row.selectable});
    }
}

// Missing, empty and blank text all lead to the fallback: with the fallback "Video", a title of
// three spaces gives "Video", while " Tour " gives "Tour".
QString trimmedOr(const std::optional<QString>& text, const QString& fallback) {
    const QString value = text.value_or(QString()).trimmed();
    return value.isEmpty() ? fallback : value;
}

// Callers may pass a null parent when they hand the label straight to a PrimaryCard. Such a label
// must not be left unattached, since nothing would own it.
QWidget* plainText(const QString& text, QWidget* parent) {
    return page_text::label(text.trimmed(), page_text::Role::body, parent, true);
}

}  // namespace

// The frame shared by all the tabs. It calls `fill` before it returns and does not store it, which
// is why the tabs may capture their inputs by reference in that function. Handlers created inside
// `fill` outlive the call and must copy what they need.
QWidget* scrollingPage(QWidget* parent, const std::function<void(QWidget*, QVBoxLayout*)>& fill, int bottomSpace) {
    auto* scroll = new QScrollArea(parent);
    // Lets the content follow the width of the view, so that long texts and chip rows wrap to it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, bottomSpace);
    column->setSpacing(12);
    fill(content, column);
    // Added after `fill`, so the stretch stays below the last section and a short page is not
    // spread over the height.
    column->addStretch(1);
    // The layout must be in place before this call, as Qt asks of a scroll area's widget. The
    // scroll area also takes ownership of the content here.
    scroll->setWidget(content);
    // setWidget() switches background filling on, so turning it off has to come afterwards; set
    // earlier, it would be undone and the sheet behind would be covered.
    content->setAutoFillBackground(false);
    return scroll;
}

QWidget* overviewTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        auto* summary = new Section(QStringLiteral("Summary"), content);
        // The reader's description comes first, and the project's own is used when the reader has
        // none. Trimming comes last, so a text of blanks counts as empty and gets no card.
        const QString description = in.reader.description().value_or(in.project.description.value_or(QString())).trimmed();
        if (!description.isEmpty()) {
            summary->addWidget(new PrimaryCard(plainText(description, nullptr)));
        }
        auto* row = new QWidget(summary);
        auto* flow = new maps::ChipFlowLayout(row, 6);
        if (!in.status.isEmpty()) {
            // The status in upper case, heavy, in its colour on the colour at 14 %.
            auto* chip = new StatusPill(in.status.toUpper(), PillTone::neutral, {}, row);
            chip->setObjectName(QStringLiteral("overview_status"));
            chip->setAsWritten(true);
            // The colour is looked up with the status as it came in, not with the upper-case text
            // shown on the chip.
            chip->setColour(statusColour(ProjectDetailsSheetState::statusColor(in.status)));
            chip->setTint(0.14, 0.0);
            flow->addWidget(chip);
        }
        // These chips follow the status in the same flow row and wrap with it, so the status stays
        // in front.
        for (const OverviewChip& chip : overviewChips(in.project, in.reader)) {
            auto* pill = new StatusPill(chip.text, PillTone::neutral, chip.icon, row);
            pill->setAsWritten(true);
            flow->addWidget(pill);
        }
        summary->addWidget(row);
        column->addWidget(summary);
        auto* keys = new Section(QStringLiteral("Key fields"), content);
        addRows(keys, overviewKeyFields(in.project, in.reader, in.status), QStringLiteral("help_outline"));
        column->addWidget(keys);
    }, kSheetTabBottomSpace);
}

// The three sections are added in any case; which rows appear in them is decided by the row
// builders and by addTile().
QWidget* pricingTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        auto* price = new Section(QStringLiteral("Price"), content);
        addRows(price, pricingPriceRows(in.project, in.reader), QStringLiteral("payments"));
        column->addWidget(price);
        auto* plan = new Section(QStringLiteral("Payment Plan"), content);
        addRows(plan, paymentPlanRows(in.reader), QStringLiteral("account_balance_wallet"));
        column->addWidget(plan);
        auto* fees = new Section(QStringLiteral("Fees"), content);
        // There is a single fees row, wrapped in a list so that it takes the same path as the
        // other rows.
        addRows(fees, {feesRow(in.reader)}, QStringLiteral("receipt_long"));
        column->addWidget(fees);
    }, kSheetTabBottomSpace);
}

QWidget* locationTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        auto* address = new Section(QStringLiteral("Address & Coordinates"), content);
        addRows(address, addressRows(in.project, in.reader), QStringLiteral("map"));
        // The reader's coordinates win over the project's. With neither there is no coordinates
        // tile, though the address rows stay.
        const std::optional<projects::LatLng> point = in.reader.locationLatLng() ? in.reader.locationLatLng() : in.project.location;
        if (point) {
            // The tile lives on after `in` has gone, so its action holds copies of the launcher
            // and the point.
            const auto launch = in.launchMaps;
            const projects::LatLng at = *point;
            // The map opens from the button alone: the tap on the tile itself is left empty, and
            // the text stays selectable so the coordinates can be copied.
            addTile(address, {QStringLiteral("Coordinates"), coordinatesText(at), QStringLiteral("radar"),
                              TileAction{QStringLiteral("map"), QStringLiteral("Open in Maps"),
                                         [launch, at] {
                                             if (launch) {
                                                 launch(at);
                                             }
                                         }},
                              {}, true});
        }
        column->addWidget(address);
        auto* nearby = new Section(QStringLiteral("Nearby (from payload)"), content);
        addRows(nearby, nearbyRows(in.reader), QStringLiteral("map"));
        column->addWidget(nearby);
    }, kSheetTabBottomSpace);
}

QWidget* developerTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        // The facts are gathered once and live until this function ends. The tap handlers below
        // outlive them, which is why website, email and phone are first copied into locals and
        // captured by value.
        const DeveloperFacts facts = developerFacts(in.project, in.reader);
        auto* section = new Section(QStringLiteral("Developer"), content);
        auto* header = new QWidget();
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        if (!facts.logoUrl.isEmpty()) {
            auto* logo = new CoverImage(facts.logoUrl, 10, header);
            logo->setFixedSize(52, 52);
            row->addWidget(logo, 0, Qt::AlignTop);
        } else {
            row->addWidget(maps::filter_kit::icon(QStringLiteral("business"), header, 52), 0, Qt::AlignTop);
        }
        auto* texts = new QVBoxLayout();
        // The heading falls back to the word "Developer" when the name is empty. The tile further
        // down gets the raw name instead, so it does not repeat the fallback as if it were data.
        texts->addWidget(page_text::label(facts.name.isEmpty() ? QStringLiteral("Developer") : facts.name,
                                          page_text::Role::title, header, true));
        QList<QPair<QString, QString>> pills;
        for (const OverviewChip& pill : facts.pills) {
            // chipRow() takes the icon first and the text second; swapping the two would still
            // compile, since both are strings.
            pills.append({pill.icon, pill.text});
        }
        texts->addWidget(chipRow(pills, header));
        row->addLayout(texts, 1);
        section->addWidget(new PrimaryCard(header));
        addTile(section, {QStringLiteral("Developer"), facts.name, QStringLiteral("business"), std::nullopt, {}, false});
        const QString website = facts.website;
        // The link is built at the tap and not while the page is being laid out, and openLink()
        // ignores a website that yields none. The same handler serves the side button and the
        // tile, so both do the same thing; email and phone below follow this pattern.
        const auto openSite = [website] { openLink(websiteLink(website)); };
        addTile(section, {QStringLiteral("Website"), website, QStringLiteral("public"),
                          TileAction{QStringLiteral("open_in_new"), QStringLiteral("Open"), openSite}, openSite, true});
        const QString email = facts.email;
        const auto mail = [email] { openLink(mailLink(email)); };
        addTile(section, {QStringLiteral("Email"), email, QStringLiteral("mail_outline"),
                          TileAction{QStringLiteral("mail_outline"), QStringLiteral("Email"), mail}, mail, true});
        const QString phone = facts.phone;
        const auto call = [phone] { openLink(telLink(phone)); };
        addTile(section, {QStringLiteral("Phone"), phone, QStringLiteral("phone_in_talk"),
                          TileAction{QStringLiteral("phone_in_talk"), QStringLiteral("Call"), call}, call, true});
        // The address has no action and no tap; it is there to be read and selected.
        addTile(section, {QStringLiteral("Address"), facts.address, QStringLiteral("map"), std::nullopt, {}, true});
        column->addWidget(section);
        auto* about = new Section(QStringLiteral("About"), content);
        if (!facts.about.isEmpty()) {
            about->addWidget(new PrimaryCard(plainText(facts.about, nullptr)));
        } else {
            // The options left out of this list take their defaults.
            addTile(about, {QStringLiteral("About"), QStringLiteral("No developer description found in payload."),
                            QStringLiteral("help_outline")});
        }
        column->addWidget(about);
    }, kSheetTabBottomSpace);
}

QWidget* unitsTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        auto* section = new Section(QStringLiteral("Units / Inventory"), content);
        const QList<OrvandUnitItem> units = in.reader.units();
        if (units.isEmpty()) {
            addTile(section, {QStringLiteral("Units"), QStringLiteral("No units found in payload."), QStringLiteral("apartment")});
        } else {
            // The currency is worked out once and passed to the summary and to each unit card, so
            // the totals and the single prices agree on it.
            const QString currency = tabCurrency(in.reader);
            // Made without a parent, because the PrimaryCard built from it further down takes it
            // in. The summary and the unit cards are its children and go with it.
            auto* box = new QWidget();
            auto* inner = new QVBoxLayout(box);
            inner->setContentsMargins(0, 0, 0, 0);
            inner->setSpacing(8);
            auto* summary = new QWidget(box);
            auto* flow = new maps::ChipFlowLayout(summary, 6);
            // The summary sits above the cards and is computed from the same list, so its figures
            // cover exactly the units shown below.
            for (const UnitsSummaryPill& pill : unitsSummary(units, currency)) {
                flow->addWidget(new SummaryPill(QStringLiteral("insights"), pill.label, pill.value, summary));
            }
            inner->addWidget(summary);
            // At most 200 units (one page of the inventory), each on a card of its own.
            for (const OrvandUnitItem& unit : units) {
                const UnitCardTexts texts = unitCard(unit, currency);
                inner->addWidget(new UnitCard(texts.title, texts.details, texts.price, texts.identity, texts.contact, box));
            }
            // Inserted at position 0, ahead of anything the section's body already holds, where
            // the other tabs append with addWidget().
            section->body()->insertWidget(0, new PrimaryCard(box));
        }
        column->addWidget(section);
    }, kSheetTabBottomSpace);
}

QWidget* amenitiesTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        auto* section = new Section(QStringLiteral("Amenities"), content);
        // The list is merged from project and reader before it gets here, so this page just
        // chooses between the chips and the empty notice.
        const QStringList amenities = amenityList(in.project, in.reader);
        if (amenities.isEmpty()) {
            addTile(section, {QStringLiteral("Amenities"), QStringLiteral("No amenities found in payload."),
                              QStringLiteral("check_circle")});
        } else {
            QList<QPair<QString, QString>> chips;
            for (const QString& amenity : amenities) {
                // The first half of the pair is the icon; an empty one gives a chip with text
                // alone.
                chips.append({QString(), amenity});
            }
            section->addWidget(new PrimaryCard(chipRow(chips, nullptr)));
        }
        column->addWidget(section);
    }, kSheetTabBottomSpace);
}

// Unlike the other tabs, this one leaves the bottom space to scrollingPage()'s default.
QWidget* mediaTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        // The handlers for PDFs and files run later and need a widget to act from. The guarded
        // pointer becomes null once the page is gone, so they never hold a dangling address.
        QPointer<QWidget> page(content);
        auto* images = new Section(QStringLiteral("Images"), content);
        QStringList addresses = in.reader.images();
        // The project's images are a fallback and are not mixed in: a single image from the reader
        // is enough to leave the project's list unused.
        if (addresses.isEmpty()) {
            addresses = in.project.images.value_or(QStringList());
        }
        if (addresses.isEmpty()) {
            addTile(images, {QStringLiteral("Images"), QStringLiteral("No images provided."), QStringLiteral("hide_image")});
        } else {
            auto* strip = new QScrollArea(images);
            strip->setFrameShape(QFrame::NoFrame);
            // The images are 100 high, so 18 pixels remain for a horizontal scroll bar below them.
            // The vertical bar is switched off because the strip moves sideways only.
            strip->setFixedHeight(118);
            strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            strip->viewport()->setAutoFillBackground(false);
            auto* row = new QWidget(strip);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            // as_const keeps the loop from detaching the shared string list, which iterating over
            // a non-const Qt container can do.
            for (const QString& address : std::as_const(addresses)) {
                auto* image = new CoverImage(address, 12, row);
                image->setFixedSize(160, 100);
                line->addWidget(image);
            }
            line->addStretch(1);
            // The strip does not resize its widget, so the row takes its size from its hint at
            // this call and the images must already be in it. Three of them need 3 × 160 plus 2 ×
            // 8, which is 496 pixels; a narrower strip scrolls.
            strip->setWidget(row);
            // Again after setWidget(), which would turn the filling back on.
            row->setAutoFillBackground(false);
            images->addWidget(strip);
        }
        column->addWidget(images);

        auto* videos = new Section(QStringLiteral("Videos"), content);
        const QList<OrvandMediaItem> videoItems = in.reader.videos();
        for (const OrvandMediaItem& video : videoItems) {
            const QString url = video.url;
            // The address is shown as the tile's value and can be selected; opening it is left to
            // the button, so selecting text does not launch anything.
            addTile(videos, {trimmedOr(video.title, QStringLiteral("Video")), url, QStringLiteral("video_camera_front"),
                             TileAction{QStringLiteral("open_in_new"), QStringLiteral("Open"),
                                        [url] { openLink(QUrl(url)); }},
                             {}, true});
        }
        if (videoItems.isEmpty()) {
            addTile(videos, {QStringLiteral("Videos"), QStringLiteral("No videos found in payload."), QStringLiteral("video_camera_front")});
        }
        column->addWidget(videos);

        auto* brochures = new Section(QStringLiteral("Brochure PDF"), content);
        const QList<OrvandMediaItem> pdfs = in.reader.brochurePdfs();
        for (const OrvandMediaItem& pdf : pdfs) {
            // The one label serves as the tile's title, the button's name and the title handed to
            // the viewer, so an untitled brochure reads "Brochure PDF" in all three places.
            const QString label = trimmedOr(pdf.title, QStringLiteral("Brochure PDF"));
            const QString url = pdf.url;
            const auto open = [page, url, label] { project_file_hooks::openPdf(page, url, label); };
            // The value is a fixed text, so the address is not displayed. Button and tile share
            // the handler.
            addTile(brochures, {label, QStringLiteral("Pdf File"), QStringLiteral("picture_as_pdf"),
                                TileAction{QStringLiteral("picture_as_pdf"), label, open}, open, true});
        }
        if (pdfs.isEmpty()) {
            addTile(brochures, {QStringLiteral("Brochure"), QStringLiteral("No brochure PDF found in payload."),
                                QStringLiteral("picture_as_pdf")});
        }
        column->addWidget(brochures);

        auto* files = new Section(QStringLiteral("Files"), content);
        const QList<OrvandMediaItem> fileItems = in.reader.files();
        for (const OrvandMediaItem& file : fileItems) {
            const QString label = trimmedOr(file.title, QStringLiteral("File"));
            const QString url = file.url;
            // The choice between viewer and download is made at the tap, from the copied label and
            // address. The address is tested when the label does not look like a PDF.
            const auto tap = [page, url, label] {
                // A file that looks like a PDF (its title first, then its address) opens in the viewer.
                if (project_file_hooks::looksLikePdf(label) || project_file_hooks::looksLikePdf(url)) {
                    project_file_hooks::openPdf(page, url, label);
                } else {
                    project_file_hooks::downloadAndShare(page, url, label);
                }
            };
            // Both the button and the tile run the handler above, so the button too opens the
            // viewer for a file recognised as a PDF.
            addTile(files, {label, QStringLiteral("Pdf File"), QStringLiteral("folder"),
                            TileAction{QStringLiteral("download"), label, tap}, tap, true});
        }
        if (fileItems.isEmpty()) {
            addTile(files, {QStringLiteral("Files"), QStringLiteral("No brochures/files found in payload."), QStringLiteral("folder")});
        }
        column->addWidget(files);
    });
}

QWidget* timelineTab(const TabInputs& in, QWidget* parent) {
    return scrollingPage(parent, [&in](QWidget* content, QVBoxLayout* column) {
        auto* section = new Section(QStringLiteral("Timeline"), content);
        // The rows come from project and reader together and share one icon; as on the other
        // pages, a row for which no tile is made leaves no gap.
        addRows(section, timelineRows(in.project, in.reader), QStringLiteral("event_available"));
        column->addWidget(section);
    }, kSheetTabBottomSpace);
}

}  // namespace project_details
