/*
 * Shows one listing with its facts, media, portals, reviews, permit and payment, and runs the
 * actions offered on it. The screen draws from one shared state object: a change there calls
 * rebuild, which sets the busy overlay and the bottom bar and then shows a skeleton, an error or
 * freshly built content. Taps go through run to perform, which sends payment, submission and
 * upload through the state's guard and opens the wizard directly. The layout follows the window's
 * width, so a resize rebuilds only when it crosses into another form.
 */
#include "screens/listings/listing_detail_screen.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "models/listings/listing_config.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/listing_actions.h"
#include "screens/listings/listing_card.h"
#include "screens/listings/listing_controls.h"
#include "screens/listings/listing_hero_pictures.h"
#include "screens/listings/listing_images.h"
#include "screens/listings/listing_list_parts.h"
#include "screens/listings/listings_openers.h"
#include "services/listings/listing_formatting.h"
#include "services/listings/listing_status.h"
#include "shell/app_navigator.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QUrl>

namespace {

QString detailCopy(const QString& english) { return design::context().copy(english); }
// The English text is read as Latin-1 and the Arabic as UTF-8, so the English literal must stay
// plain ASCII: a dash or quote of several UTF-8 bytes would come out as several wrong letters. The
// language is chosen at the call, so a label keeps its language until it is built again.
QString detailPick(const char* english, const char* arabic) {
    return design::context().pick(QString::fromLatin1(english), QString::fromUtf8(arabic));
}

// Runs a task nobody awaits. The context governs just the empty completion callback and does not
// cancel the coroutine when the widget goes, so the task must check for itself that the screen is
// still there.
void detailStart(QCoro::Task<void> task, QObject* context) { QCoro::connect(std::move(task), context, [] {}); }
// Handed to the state's guard by address as the handler for a failed action's message.
void detailToastError(const QString& message) { page_toast::show(message, AppToastType::error); }

// A row: its title through the copy table (the row does that), its value as the row writes it, the
// same in both languages ("off_plan" reads "off plan", a blank one "-").
ZeltoListingInfoRow* infoRow(const QString& title, const QString& value, QWidget* parent) {
    return new ZeltoListingInfoRow(title, value, {}, parent);
}


}  // namespace

// Builds the fixed frame once: bar, body, bottom holder and overlay. Only the scroll area's
// content and the holder's bar are replaced later, so the pointers to the frame stay valid for the
// screen's life.
ZeltoListingDetailScreen::ZeltoListingDetailScreen(std::shared_ptr<ZeltoListingApi> api, qint64 id, QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<ZeltoListingDetailState>(std::move(api), id)) {
    setObjectName(QStringLiteral("listing_detail"));
    setLayoutDirection(design::context().layoutDirection());
    setAccessibleName(detailCopy(QStringLiteral("Listing command center")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    outer->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    // Callbacks capture this guarded pointer rather than the screen itself, because a tap or a
    // state change may arrive after the screen is deleted; the pointer then reads null and the
    // callback does nothing.
    QPointer<ZeltoListingDetailScreen> self(this);
    column->addWidget(listingPageBar(this, canvas, detailCopy(QStringLiteral("Listing command center")), QStringLiteral("dashboard"),
                                     false, [self] {
                                         if (self) {
                                             self->refresh();
                                         }
                                     }));
    m_body = new ZeltoListingBody(canvas);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("listing_detail_content"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_body->addContent(m_scroll);
    // The stretch of 1 gives the body the spare height, while the bottom holder takes only what
    // its bar needs.
    column->addWidget(m_body, 1);
    m_bottomHolder = new QWidget(canvas);
    // The layout installs itself on the holder, which owns it; buildBottomBar reaches it through
    // layout(). The holder keeps the bar's place in the column while the bar itself is swapped.
    new QVBoxLayout(m_bottomHolder);
    m_bottomHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bottomHolder);
    // Created after the canvas and with the same parent, so it is stacked above the canvas and can
    // cover it.
    m_overlay = new ZeltoListingBusyOverlay(this);
    // Subscribed before the first refresh so that changes made by that load already reach rebuild,
    // and after the widgets above, which rebuild uses without testing them.
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    // Draws the state as it stands before loading begins, so the screen has something to show from
    // the start.
    rebuild();
    refresh();
}

ZeltoListingDetailScreen::~ZeltoListingDetailScreen() = default;

// Nothing is done when the load ends: the redraw comes through the onChanged subscription. The
// bar's button, the error view's retry and the return from the wizard all come here.
void ZeltoListingDetailScreen::refresh() {
    QCoro::Task<void> loading = m_state->load();
    QCoro::connect(std::move(loading), this, [] {});
}

void ZeltoListingDetailScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Width class: 2 for wide desktop, 1 for desktop, 0 below. The wide test comes first so that a
    // wide window is not taken for an ordinary desktop one.
    const int widthClass = listing_controls::isWideDesktop(this) ? 2 : listing_controls::isDesktop(this) ? 1 : 0;
    // Compares with the form last built, since rebuilding on each pixel of a drag would recreate
    // the whole content. Without an item, or during a load, there is no content to lay out again,
    // and buildContent reads the item unchecked.
    if ((widthClass != m_builtWidthClass || heroBeside() != m_builtHeroBeside) && m_state->item() && !m_state->loading()) {
        rebuild();
    }
}

// Works from the screen's own width, whereas the width class comes from the window, so the two can
// change at different moments and resizeEvent tests both. The side padding must be worked out here
// as buildContent does it, or the hero would switch at a width other than that of its real panel.
bool ZeltoListingDetailScreen::heroBeside() const {
    // The hero panel spans the content: the window less the canvas's 16 and the body's side padding.
    const int side = std::max(0, listing_layout::sidePadding(width(), listing_controls::maxContentWidth(this)) - 16);
    // With a side padding of 16, side is 0 and the first width to pass is 793: 793 - 32 = 761.
    // With a padding of 40, side is 24 and it takes 841.
    return width() - 2 * 16 - 2 * side > 760;
}

void ZeltoListingDetailScreen::rebuild() {
    // The overlay and the bottom bar are set before the early returns below, so they follow the
    // state during a load or after an error too.
    m_overlay->setBusy(m_state->busy());
    buildBottomBar();
    if (m_state->loading()) {
        m_body->showSkeleton();
        return;
    }
    // Loading is tested before the error, so a retry shows the skeleton even if the earlier error
    // is still set.
    if (m_state->error()) {
        QPointer<ZeltoListingDetailScreen> self(this);
        m_body->showError(*m_state->error(), [self] {
            if (self) {
                self->refresh();
            }
        });
        return;
    }
    // Reached only when the state is neither loading nor failed; it must then hold an item,
    // because buildContent dereferences it at once.
    buildContent();
    m_body->showContent(m_scroll);
}

// Makes new buttons on each call, parented to the given widget; an empty list comes back while no
// item is loaded. The bottom bar and the desktop's Actions section each ask for their own set, as
// a widget can have only one parent.
QList<QWidget*> ZeltoListingDetailScreen::actionButtons(QWidget* parent) {
    QList<QWidget*> buttons;
    if (!m_state->item()) {
        return buttons;
    }
    QPointer<ZeltoListingDetailScreen> self(this);
    for (const listing_detail::DetailAction& action : listing_detail::actions(*m_state->item(), m_state->busy())) {
        // Pay and submit are recognised by id, but the two edit wordings by their English label,
        // which must match the text from listing_detail::actions exactly. A label reworded there
        // falls through to the copy table and no longer gets the Arabic given here.
        const QString label = action.id == listing_detail::ActionId::pay      ? detailPick("Pay quoted cost", "دفع التكلفة المعروضة")
                              : action.id == listing_detail::ActionId::submit ? detailPick("Submit Application", "إرسال الطلب")
                              : action.label == u"Edit and Resubmit"          ? detailPick("Edit and Resubmit", "تعديل وإعادة الإرسال")
                              : action.label == u"Edit Listing"               ? detailPick("Edit Listing", "تعديل الإدراج")
                                                                              : detailCopy(action.label);
        auto* button = action.filled ? page_buttons::primary(label, QStringLiteral("listing_action"), parent)
                                     : page_buttons::secondary(label, QStringLiteral("listing_action"), parent);
        button->setIcon(action.icon, action.id == listing_detail::ActionId::submit);
        button->setButtonEnabled(action.enabled);
        // Copied out because the callback outlives the loop's action, which is a reference into a
        // temporary list.
        const listing_detail::ActionId id = action.id;
        button->setSyncAction([self, id] {
            if (self) {
                self->run(id);
            }
        });
        buttons.push_back(button);
    }
    return buttons;
}

void ZeltoListingDetailScreen::buildBottomBar() {
    // Deleting a layout item does not delete the widget it holds, so the widget goes first. This
    // empties the holder before the new bar is added; otherwise bars would pile up with each
    // rebuild.
    while (QLayoutItem* item = m_bottomHolder->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // On a desktop the actions sit in the right-hand column instead, so the holder hides and takes
    // no height.
    if (listing_controls::isDesktop(this) || !m_state->item()) {
        m_bottomHolder->hide();
        return;
    }
    QList<QWidget*> buttons = actionButtons(m_bottomHolder);
    // Keeps the first three actions in their order: of five, the fifth and then the fourth are
    // removed. They are deleted, not just dropped from the list, because they were made with the
    // holder as parent.
    while (buttons.size() > 3) {
        delete buttons.takeLast();
    }
    m_bottomHolder->layout()->addWidget(new ZeltoListingActionBar(buttons, {}, m_bottomHolder));
    m_bottomHolder->show();
}

// Builds a complete new content widget from the item and swaps it into the scroll area at the end,
// so the old content stays in place until the new one is ready. The item is held by reference,
// which is enough here as nothing in this method suspends.
void ZeltoListingDetailScreen::buildContent() {
    const ZeltoListingItem& item = *m_state->item();
    const bool pocket = m_state->isPocket();
    const bool desktop = listing_controls::isDesktop(this);
    const bool wide = listing_controls::isWideDesktop(this);
    // Recorded for resizeEvent, which compares against the form actually built.
    m_builtWidthClass = wide ? 2 : desktop ? 1 : 0;
    QPointer<ZeltoListingDetailScreen> self(this);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    // The canvas already insets its column by 16, so only the rest is added here: a padding of 40
    // gives 24 more, and one under 16 gives 0 through the clamp below.
    const int side = listing_layout::sidePadding(width(), listing_controls::maxContentWidth(this)) - 16;
    column->setContentsMargins(std::max(0, side), 0, std::max(0, side), 24);
    column->setSpacing(14);

    // The hero: the pictures, the badges, the title, reference, location and price; picture and facts
    // side by side in two halves when the panel is wider than 760.
    constexpr int heroPadding = 14;
    const bool heroBeside = this->heroBeside();
    m_builtHeroBeside = heroBeside;
    auto* heroBody = new QWidget(content);
    auto* hero = new QBoxLayout(heroBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, heroBody);
    hero->setContentsMargins(0, 0, 0, 0);
    hero->setSpacing(16);
    QStringList pictures;
    // Blank addresses and those photoAllowed refuses for the API's base URL never reach the hero;
    // the list may end up empty.
    for (const ZeltoListingMediaItem& media : item.media) {
        if (!media.url.trimmed().isEmpty() && listing_cards::photoAllowed(media.url, m_state->api()->baseUrl())) {
            pictures.push_back(media.url.trimmed());
        }
    }
    hero->addWidget(new ZeltoListingHeroPictures(pictures, heroBeside ? 260 : 210, heroBody), 1);
    auto* facts = new QVBoxLayout;
    facts->setSpacing(8);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(6);
    // The status and payment badges in their own colours, as on the listing's card.
    auto* status = new StatusPill(listing_controls::statusBadgeText(item.status), listing_controls::statusTone(item.status),
                                  QStringLiteral("circle"), heroBody);
    status->setColour(listing_cards::statusColor(item.status));
    badges->addWidget(status);
    const bool paid = listing_status::isPaymentPaid(item);
    auto* paymentBadge = new StatusPill(listing_controls::paymentBadgeText(item.paymentStatus),
                                        listing_controls::paymentTone(item.paymentStatus),
                                        paid ? QStringLiteral("verified") : QStringLiteral("payments"), heroBody);
    paymentBadge->setColour(listing_cards::paymentColor(paid));
    badges->addWidget(paymentBadge);
    badges->addWidget(new ZeltoListingQualityBadge(item.qualityScore, false, heroBody));
    badges->addStretch(1);
    facts->addLayout(badges);
    facts->addWidget(page_text::named(page_text::label(listing_status::displayTitle(item), page_text::Role::title, heroBody, true),
                                      QStringLiteral("listing_detail_title")));
    facts->addWidget(page_text::label(listing_status::displayReference(item), page_text::Role::caption, heroBody));
    facts->addWidget(page_text::label(listing_status::displayLocation(item), page_text::Role::secondary, heroBody, true));
    // The price is set in the larger value role unless the pocket form has neither a price nor a
    // total above zero; then the line uses the body role. A price of 0 with a total of 500 still
    // uses the value role.
    const bool priceSentence = pocket && item.price <= 0 && item.totalAmount <= 0;
    facts->addWidget(page_text::named(page_text::label(listing_detail::priceLine(item, pocket),
                                                       priceSentence ? page_text::Role::body : page_text::Role::value, heroBody, true),
                                      QStringLiteral("listing_detail_price")));
    facts->addStretch(1);
    hero->addLayout(facts, 1);
    glass_panel::Options heroPanel;
    heroPanel.borderRadius = 24;
    heroPanel.padding = QMargins(heroPadding, heroPadding, heroPadding, heroPadding);
    column->addWidget(glass_panel::glassPanel(heroBody, heroPanel, content));

    auto* overview = new ZeltoListingSection(QStringLiteral("Overview"), nullptr, content);
    overview->addWidget(infoRow(detailPick("Reference", "المرجع"), listing_status::displayReference(item), overview));
    overview->addWidget(infoRow(detailPick("Title", "العنوان"), listing_status::displayTitle(item), overview));
    overview->addWidget(infoRow(detailPick("Description", "الوصف"), item.description, overview));

    auto* property = new ZeltoListingSection(QStringLiteral("Property details"), nullptr, content);
    property->addWidget(infoRow(detailPick("Purpose", "الغرض"), item.purpose, property));
    property->addWidget(infoRow(detailPick("Type", "النوع"), item.propertyType, property));
    property->addWidget(infoRow(detailPick("Bedrooms / rooms", "غرف النوم / الغرف"), listing_detail::countOrDash(item.bedrooms), property));
    property->addWidget(infoRow(detailPick("Bathrooms", "الحمامات"), listing_detail::countOrDash(item.bathrooms), property));
    property->addWidget(infoRow(detailPick("Built-up area sqft", "المساحة المبنية قدم مربع"), listing_detail::sizeOrDash(item.sizeSqft), property));
    property->addWidget(infoRow(detailPick("Furnishing", "التأثيث"), item.furnishing, property));
    property->addWidget(infoRow(detailPick("Completion", "الاكتمال"), item.completionStatus, property));

    auto* location = new ZeltoListingSection(QStringLiteral("Location details"), nullptr, content);
    location->addWidget(infoRow(detailPick("Emirate - Dubai, Abu Dhabi...", "الإمارة - دبي، أبو ظبي..."), item.emirate, location));
    location->addWidget(infoRow(detailPick("Community - Marina, Downtown...", "المنطقة - مارينا، داون تاون..."), item.community, location));
    location->addWidget(infoRow(detailPick("Sub community or cluster", "المنطقة الفرعية أو المجمع"), item.subCommunity, location));
    location->addWidget(infoRow(detailPick("Building, tower, or villa project", "المبنى، البرج، أو مشروع الفيلا"), item.buildingName, location));
    location->addWidget(infoRow(detailPick("Unit number / villa no.", "رقم الوحدة / رقم الفيلا"), item.unitNumber, location));
    location->addWidget(infoRow(detailPick("Full address for admin verification", "العنوان الكامل لتدقيق المسؤول"), item.address, location));
    location->addWidget(infoRow(QStringLiteral("Coordinates"), listing_detail::coordinates(item), location));

    auto* upload = page_buttons::secondary(detailCopy(QStringLiteral("Upload")), QStringLiteral("listing_media_upload"), content, 36);
    upload->setIcon(QStringLiteral("add_a_photo"));
    upload->setSyncAction([self] {
        if (self) {
            self->run(listing_detail::ActionId::upload);
        }
    });
    // Fixed at build time and renewed by the rebuild that follows a state change; perform tests
    // busy again when the tap arrives.
    upload->setButtonEnabled(!m_state->busy());
    auto* media = new ZeltoListingSection(QStringLiteral("Media"), upload, content);
    // The sentence appears only when the media list is empty. Otherwise the figure is imageCount,
    // not the list's length: a count of 3 reads "3/5 required images".
    media->addWidget(infoRow(detailPick("Images", "الصور"),
                             item.media.isEmpty() ? QStringLiteral("No listing images yet.")
                                                  : QString::number(listing_status::imageCount(item)) + QStringLiteral("/5 required images"),
                             media));
    // Only stored images are filled in. With adding left off and no callbacks set, the grid has no
    // add tile and no remove marks; uploading goes through the section's button.
    ZeltoListingImageGrid::Inputs grid;
    for (const ZeltoListingMediaItem& stored : item.media) {
        if (listing_cards::photoAllowed(stored.url, m_state->api()->baseUrl())) {
            grid.stored.push_back(stored);
        }
    }
    media->addWidget(new ZeltoListingImageGrid(std::move(grid), media));

    auto* portals = new ZeltoListingSection(QStringLiteral("Portal publications"), nullptr, content);
    // Three chips a row (a listing may name five portals or more), from the start edge.
    auto* chips = new QGridLayout;
    chips->setSpacing(6);
    // A listing without chosen channels shows the single "zelto" chip, so the row is never empty.
    const QStringList channels = item.selectedChannels.isEmpty() ? QStringList{QStringLiteral("zelto")} : item.selectedChannels;
    for (qsizetype index = 0; index < channels.size(); ++index) {
        // The index gives row and column by division and remainder: the fifth chip, index 4, lands
        // in row 1, column 1.
        chips->addWidget(new StatusPill(detailCopy(listing_portals::portalDisplayName(channels[index])), PillTone::success,
                                        QStringLiteral("check"), portals),
                         int(index / 3), int(index % 3), Qt::AlignLeading | Qt::AlignVCenter);
    }
    // Column 3 holds no chip; its stretch takes the spare width, which keeps the three used
    // columns together at the start edge.
    chips->setColumnStretch(3, 1);
    portals->body()->addLayout(chips);
    if (item.portalPublications.isEmpty()) {
        portals->addWidget(infoRow(QStringLiteral("Publications"), QStringLiteral("No portal publication records yet."), portals));
    }
    for (const ZeltoListingPortalPublication& publication : item.portalPublications) {
        portals->addWidget(infoRow(listing_portals::portalDisplayName(publication.portalName), publication.status, portals));
    }

    auto* reviews = new ZeltoListingSection(QStringLiteral("Admin review requests"), nullptr, content);
    int requests = 0;
    for (const ZeltoListingReviewLog& log : item.reviewLogs) {
        // The action is compared in lower case, so its spelling in capitals does not matter. Other
        // log entries are skipped, and the count decides whether the fallback row is shown.
        if (log.action.toLower() == u"changes_requested") {
            reviews->addWidget(infoRow(log.createdAt.isEmpty() ? QStringLiteral("Change requested") : log.createdAt, log.note, reviews));
            ++requests;
        }
    }
    if (requests == 0) {
        reviews->addWidget(infoRow(QStringLiteral("Admin review"), QStringLiteral("No open change requests."), reviews));
    }

    auto* permit = new ZeltoListingSection(QStringLiteral("Permit / compliance"), nullptr, content);
    if (!item.permit) {
        permit->addWidget(infoRow(QStringLiteral("Permit"), QStringLiteral("No permit record returned yet."), permit));
    } else {
        permit->addWidget(infoRow(QStringLiteral("Permit number"), item.permit->permitNumber, permit));
        permit->addWidget(infoRow(QStringLiteral("Authority"), item.permit->permitAuthority, permit));
        permit->addWidget(infoRow(QStringLiteral("Status"), item.permit->status, permit));
        permit->addWidget(infoRow(QStringLiteral("Expiry date"), item.permit->permitExpiryDate, permit));
    }

    auto* payment = new ZeltoListingSection(QStringLiteral("Payment summary"), nullptr, content);
    payment->addWidget(infoRow(detailPick("Payments", "المدفوعات"), listing_status::normalizedPaymentLabel(item), payment));
    payment->addWidget(infoRow(detailPick("Amount Due", "المبلغ المستحق"), listing_detail::amountDue(item, pocket), payment));
    payment->addWidget(infoRow(QStringLiteral("Payment action"), listing_detail::paymentAction(item, pocket), payment));

    // Stays null when no qualityRows hook is registered; both layouts below test it and leave the
    // section out.
    ZeltoListingSection* quality = nullptr;
    if (const auto& rows = listings_openers::get().qualityRows) {
        quality = new ZeltoListingSection(QStringLiteral("Quality checklist"), nullptr, content);
        for (const auto& row : rows(item)) {
            quality->addWidget(new ZeltoListingChecklistRow(row.label, row.ok, row.detail, quality));
        }
    }

    if (desktop) {
        auto* columns = new QHBoxLayout;
        columns->setSpacing(14);
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        for (QWidget* section : QList<QWidget*>{overview, property, location}) {
            left->addWidget(section);
        }
        if (quality) {
            left->addWidget(quality);
        }
        left->addStretch(1);
        // Only the desktop form has this section, with every action; the narrow form relies on the
        // bottom bar and its three at most.
        auto* actions = new ZeltoListingSection(QStringLiteral("Actions"), nullptr, content);
        actions->addWidget(infoRow(QStringLiteral("Current status"),
                                   ZeltoListingFormatting::label(item.status) + QStringLiteral(" • ") +
                                       listing_status::normalizedPaymentLabel(item),
                                   actions));
        actions->addWidget(new ZeltoListingActionBar(actionButtons(actions), {}, actions));
        for (QWidget* section : QList<QWidget*>{actions, media, portals, reviews, permit, payment}) {
            right->addWidget(section);
        }
        right->addStretch(1);
        // Stretch shares of the width: 7 to 5 on a wide desktop, 6 to 5 otherwise. A row 1214
        // wide, less the gap of 14, divides into 700 and 500 as long as the sections' minimum
        // widths allow it.
        columns->addLayout(left, wide ? 7 : 6);
        columns->addLayout(right, 5);
        column->addLayout(columns);
    } else {
        for (QWidget* section : QList<QWidget*>{overview, property, location, media, portals, reviews, permit, payment}) {
            column->addWidget(section);
        }
        if (quality) {
            column->addWidget(quality);
        }
    }
    column->addStretch(1);
    // Read before the swap because setting a new widget puts the scroll bar back to 0; without
    // this, each state change would throw the reader to the top.
    const int scroll = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    // takeWidget hands ownership back to the caller, so the old content is deleted here; on the
    // first build it returns null and the delete does nothing. The new content has no parent until
    // setWidget gives it to the scroll area.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(content);
    // Sizes the content first so that the scroll bar's range fits it: setValue clamps to the
    // range, and a range still short would lose the position. If the new content is shorter, the
    // view ends at its bottom.
    content->adjustSize();
    if (m_scroll->verticalScrollBar()) {
        m_scroll->verticalScrollBar()->setValue(scroll);
    }
}

void ZeltoListingDetailScreen::run(listing_detail::ActionId action) { detailStart(perform(action), this); }

namespace {

QCoro::Task<void> detailNothing() { co_return; }

// The command center's reload after an action, while it is there.
listing_actions::Reload detailReload(QPointer<ZeltoListingDetailScreen> self) {
    // The lambda is not a coroutine itself: it returns the load's task, or one that finishes at
    // once when the screen is gone, so the action can await the result either way.
    return [self]() -> QCoro::Task<void> { return self ? self->state().load() : QCoro::Task<void>(detailNothing()); };
}

}  // namespace

// Carries out one action. It may suspend for as long as a picker, a request or the wizard takes,
// during which the screen can be deleted, so members are used after a suspension only through the
// guarded pointer.
QCoro::Task<void> ZeltoListingDetailScreen::perform(listing_detail::ActionId action) {
    // Drops a tap that arrives while another action runs or before an item is loaded, whatever the
    // button's look.
    if (!m_state->item() || m_state->busy()) {
        co_return;
    }
    // A copy, unlike in buildContent: a reload during a suspension may replace the state's item.
    const ZeltoListingItem item = *m_state->item();
    QPointer<ZeltoListingDetailScreen> self(this);
    switch (action) {
    case listing_detail::ActionId::pay: {
        const std::shared_ptr<ZeltoListingApi> api = m_state->api();
        QCoro::Task<void> guarded = m_state->guard(
            [self, api, item]() { return listing_actions::pay(QPointer<QWidget>(self.data()), api, item, detailReload(self)); }, &detailToastError);
        co_await std::move(guarded);
        break;
    }
    case listing_detail::ActionId::submit: {
        const auto& check = listings_openers::get().canSubmitItem;
        // The check is optional: without a registered hook the submission goes ahead. A refusal
        // ends here, before the guard is entered.
        if (check && !check(item)) {
            // The listing screens' toasts are English in both languages.
            page_toast::show(QStringLiteral("Complete the required listing checks before submitting."), AppToastType::error);
            co_return;
        }
        const std::shared_ptr<ZeltoListingApi> api = m_state->api();
        const qint64 id = item.id;
        QCoro::Task<void> guarded =
            m_state->guard([self, api, id]() { return listing_actions::submit(api, id, detailReload(self)); }, &detailToastError);
        co_await std::move(guarded);
        break;
    }
    case listing_detail::ActionId::upload: {
        // Picking happens before the guard, outside its busy handling; only the upload itself runs
        // inside it.
        QCoro::Task<PreparedListingImages> picking = listing_images::pickAndPrepare();
        PreparedListingImages images = co_await std::move(picking);
        // Tested in this order since the screen may have gone while the picker was open. With no
        // files the action ends without a request or a reload.
        if (!self || images.files.isEmpty()) {
            co_return;
        }
        const qint64 id = item.id;
        const std::shared_ptr<ZeltoListingApi> api = self->m_state->api();
        QCoro::Task<void> guarded = self->m_state->guard(
            [self, api, id, images]() { return listing_actions::upload(api, id, images, detailReload(self)); }, &detailToastError);
        co_await std::move(guarded);
        break;
    }
    // Does not go through the guard, so this path shows no failure toast of its own and reloads by
    // refresh rather than detailReload.
    case listing_detail::ActionId::edit: {
        const auto& open = listings_openers::get().openWizard;
        if (!open) {
            page_toast::showUnavailable(QStringLiteral("The listing wizard"));
            co_return;
        }
        QCoro::Task<void> opened = open(this, m_state->api(), item, QStringLiteral("standard"));
        co_await std::move(opened);
        // The wizard may have changed the listing, so it is loaded again however the wizard ended,
        // provided the screen still exists.
        if (self) {
            self->refresh();
        }
        break;
    }
    }
}
