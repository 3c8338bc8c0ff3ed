// The gallery's page-kit pages.
#include "gallery_page_kit.h"

#include "kivo/pages/page_kit.h"
#include "ui/controls/liquid_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace gallery {

// Builds three catalogue entries, each with a name, a number, a function that creates the page
// under the given host, and a null last field because these pages need no step after building.
// Each builder works from the inside out: it creates cards, fills them with rows, labels or pills,
// and adds them to a frame or a column. The returned widget is the one that was given the host as
// its parent. Texts are fixed samples and the callbacks are empty, so the pages need no data
// source and pressing a control changes nothing. Entries are returned in the order they are
// appended.
QList<Entry> pageKitCatalogue() {
    QList<Entry> entries;
    entries.append(
        {QStringLiteral("page_kit_frame"), 760,
         [](QWidget* host) {
             auto* frame = new PageFrame(
                 PageFrame::Options{.maxWidth = 720, .padding = QMargins(16, 16, 16, 16)}, host);
             // The button is created without a parent and reaches the page through the list passed
             // to setHeader, so it must be handed over there.
             auto* add = new ZeltoLiquidButton(uiCopy("Add Lead"));
             add->setSyncAction([] {});
             frame->setHeader(uiCopy("Leads"), uiCopy("Add a lead or clear filters."), {add});
             auto* card = new SectionCard(uiCopy("Summary"), uiCopy("Today"));
             // This row passes a third string and the Deals row below leaves it out, so one card
             // holds both forms.
             card->addWidget(new SummaryRow(uiCopy("Commission"), QStringLiteral("AED 12,500"),
                                            QStringLiteral("payments")));
             card->addWidget(new SummaryRow(uiCopy("Deals"), QStringLiteral("14")));
             card->addWidget(new StepBar({uiCopy("Client"), uiCopy("Property"), uiCopy("Summary")}, 1));
             frame->addWidget(card);
             auto* list = new SectionCard(uiCopy("Clients"));
             auto* first = new ListRow(QStringLiteral("Layla Haddad"), QStringLiteral("+971501234567"),
                                       QStringLiteral("person"), [] {});
             first->addTrailing(new StatusPill(QStringLiteral("Active"), PillTone::success));
             list->addWidget(first);
             // The title here is right-to-left text above or beside a left-to-right number, while
             // the first row is left-to-right throughout, so one list exercises both directions.
             // This pill also passes a third argument, which the first row's pill does not.
             auto* second = new ListRow(QStringLiteral("عمر الكعبي"), QStringLiteral("+971559876543"),
                                        QStringLiteral("person"), [] {});
             second->addTrailing(new StatusPill(QStringLiteral("Overdue"), PillTone::danger,
                                                QStringLiteral("priority_high")));
             list->addWidget(second);
             frame->addWidget(list);
             // Sets a floor under the height, so a layout cannot squeeze the frame below 620 even
             // when its two cards need less.
             frame->setMinimumHeight(620);
             return frame;
         },
         nullptr});
    entries.append(
        {QStringLiteral("page_kit_texts_and_pills"), 620,
         [](QWidget* host) {
             auto* box = new QWidget(host);
             // Passing box to the constructor installs the layout on it. Widgets added to the
             // column then become children of box and are deleted with it, so the cards below can
             // start without a parent.
             auto* column = new QVBoxLayout(box);
             // Clears the style's default margins so that the cards reach the edges of the box.
             column->setContentsMargins(0, 0, 0, 0);
             column->setSpacing(8);
             auto* card = new SectionCard();
             using page_text::Role;
             // One label is made for each pair, in list order, so showing another role takes one
             // more line here. The temporary list lives until the loop ends, and the texts are
             // string literals, so the pointers stay valid. Each text goes through uiCopy inside
             // the loop instead of in the list.
             for (const auto& [role, english] :
                  QList<QPair<Role, const char*>>{{Role::value, "AED"},
                                                  {Role::title, "Overview"},
                                                  {Role::heading, "Pipeline"},
                                                  {Role::body, "Check your connection and try again."},
                                                  {Role::strong, "Commission"},
                                                  {Role::secondary, "Add a lead or clear filters."},
                                                  {Role::caption, "Today"},
                                                  {Role::label, "Status"},
                                                  {Role::small, "Amount"},
                                                  {Role::accent, "Reload"},
                                                  {Role::danger, "Something went wrong"},
                                                  {Role::success, "Saved"}}) {
                 card->addWidget(page_text::label(uiCopy(english), role, card));
             }
             // Repeats the sentence and role of the body label above, this time through clamped
             // with a limit of 1, so the two can be compared on one card.
             card->addWidget(
                 page_text::clamped(uiCopy("Check your connection and try again."), Role::body, 1, card));
             column->addWidget(card);
             auto* pills = new SectionCard();
             // The first pill leaves its tone to the constructor and the others name one. Offline
             // and Pipeline pass a tone without a third argument, so pills with and without it
             // stand side by side.
             pills->addWidget(row(
                 {new StatusPill(QStringLiteral("Pending")),
                  new StatusPill(QStringLiteral("Offline"), PillTone::info),
                  new StatusPill(QStringLiteral("Active"), PillTone::success, QStringLiteral("check")),
                  new StatusPill(QStringLiteral("Locked"), PillTone::warning, QStringLiteral("lock")),
                  new StatusPill(QStringLiteral("urgent"), PillTone::danger, QStringLiteral("priority_high")),
                  new StatusPill(QStringLiteral("Pipeline"), PillTone::primary)}));
             // Just the first chip is passed true, which puts both values of the flag in one row.
             pills->addWidget(
                 row({new SelectChip(uiCopy("All"), true), new SelectChip(uiCopy("Buyer"), false),
                      new SelectChip(uiCopy("Seller"), false)}));
             column->addWidget(pills);
             return box;
         },
         nullptr});
    entries.append(
        {QStringLiteral("page_kit_states"), 620,
         [](QWidget* host) {
             auto* box = new QWidget(host);
             auto* column = new QVBoxLayout(box);
             column->setContentsMargins(0, 0, 0, 0);
             column->setSpacing(10);
             auto* loading = new SectionCard();
             loading->addWidget(new LoadingState());
             // The empty braces fill the middle parameter with its empty value so that the count
             // of 2 can be given after it. The line above uses the constructor's defaults instead.
             loading->addWidget(new LoadingState(LoadingState::Style::skeleton, {}, 2));
             column->addWidget(loading);
             auto* empty = new SectionCard();
             // The last two arguments belong together: the text of the action and the callback it
             // runs, which is empty here.
             empty->addWidget(new EmptyState(uiCopy("No leads yet"), uiCopy("Add a lead or clear filters."),
                                             QStringLiteral("inbox"), uiCopy("Add Lead"), [] {}));
             column->addWidget(empty);
             auto* error = new SectionCard();
             error->addWidget(new ErrorState(uiCopy("Check your connection and try again."), [] {}));
             column->addWidget(error);
             // The banner goes straight into the column, while the other states each sit inside a
             // SectionCard.
             column->addWidget(new WarningBanner(uiCopy("Check your connection and try again.")));
             return box;
         },
         nullptr});
    return entries;
}

}  // namespace gallery
