// The website editor page: app bar, header card, tabs and the long generation's progress.
#include "screens/sites/editor/site_editor_page.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "ui/app_theme/type_scale.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "screens/sites/editor/site_editor_dialogs.h"
#include "screens/sites/editor/site_editor_state.h"
#include "screens/sites/editor/site_editor_tabs.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A row of the header card that runs one tap (the name, the address); its children take no pointer.
class SiteEditorTapRow final : public TapControl {
public:
    explicit SiteEditorTapRow(QWidget* parent) : TapControl(parent, 0.98) { setFocusRingRadius(10); }

protected:
    // Draws nothing of its own: the labels and icons laid out inside the row are its content, and
    // the base class supplies the tap.
    void paintContent(QPainter&) override {}
};


// The shell's coroutines, free of the widget: each checks the page after every wait.
QCoro::Task<void> runRename(QPointer<ZeltoSitesEditorScreen> page) {
    // The page pointer is taken by value, so the coroutine's own frame keeps it across the waits,
    // and it turns null once the page is destroyed.
    if (!page || !page->state().site()) {
        co_return;
    }
    // This reference points into the state, so it is read only before the first wait. The site may
    // be replaced while the dialog is open, which is why the code below the wait reads the fields
    // instead.
    const ZeltoSiteDetail& site = *page->state().site();
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* name = new GlassTextField(QStringLiteral("Site name"), {}, 1.0, form);
    name->setObjectName(QStringLiteral("site_editor_rename_name"));
    name->setText(site.name);
    auto* slug = new GlassTextField(QStringLiteral("Public slug"), {}, 1.0, form);
    slug->setObjectName(QStringLiteral("site_editor_rename_slug"));
    slug->setText(site.slug);
    column->addWidget(name);
    column->addWidget(slug);
    column->addWidget(page_text::label(QStringLiteral("Changing this changes your published link"),
                                       page_text::Role::caption, form, true));
    // The dialog may destroy the form with its fields, so both the check and the code after the
    // wait reach them through guarded pointers.
    QPointer<GlassTextField> nameField = name;
    QPointer<GlassTextField> slugField = slug;
    site_editor_dialogs::Question question;
    question.title = DesignContext::instance().copy(QStringLiteral("Name and link"));
    question.form = form;
    question.confirmLabel = DesignContext::instance().copy(QStringLiteral("Save"));
    question.cancelLabel = DesignContext::instance().copy(QStringLiteral("Cancel"));
    question.objectName = QStringLiteral("site_editor_rename");
    // A blank name or a link without a Latin letter or digit keeps the dialog open with its message.
    question.accepts = [nameField, slugField] {
        // With the fields gone there is nothing to check, and the answer is no.
        if (!nameField || !slugField) {
            return false;
        }
        const bool named = !nameField->text().trimmed().isEmpty();
        // The fixed name "x" is never blank, so the result depends on the link alone and a missing
        // name cannot be reported as a bad link.
        const bool linked = site_editor_rules::renameBody(QStringLiteral("x"), slugField->text()).has_value();
        // Both fields get their result before the return, so two mistakes show together. For
        // example, a name of three spaces trims to nothing: the name gets its message, a good link
        // gets an empty one, and the dialog stays open.
        nameField->setError(named ? QString() : DesignContext::instance().copy(QStringLiteral("Enter a name for the website.")));
        slugField->setError(linked ? QString()
                                   : DesignContext::instance().copy(QStringLiteral("Use Latin letters or digits for the link.")));
        return named && linked;
    };
    auto askTask = site_editor_dialogs::ask(page, std::move(question));
    const bool saved = co_await std::move(askTask);
    // Cancelling, closing the page or losing either field ends the rename here, before anything is
    // sent to the state.
    if (!saved || !page || !nameField || !slugField) {
        co_return;
    }
    const QString newName = nameField->text();
    const QString newSlug = slugField->text();
    auto stateTask = page->state().rename(newName, newSlug);
    (void)co_await std::move(stateTask);
}

// Two questions come before the rewrite: the first collects the new brief, the second settles what
// happens to unsaved drafts. A refusal at either one leaves the site as it was.
QCoro::Task<void> runRegenerate(QPointer<ZeltoSitesEditorScreen> page) {
    // Nothing is asked while the state is busy. The app bar's button is also disabled then, but
    // only from the next refresh.
    if (!page || !page->state().site() || page->state().busy()) {
        co_return;
    }
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    QPlainTextEdit* brief =
        editor_form::notesEdit(QStringLiteral("Updated brief"), page->state().site()->aiBrief, 4, form);
    brief->setObjectName(QStringLiteral("site_editor_regenerate_brief"));
    column->addWidget(editor_form::labelled(QStringLiteral("Updated brief"), brief, form));
    QPointer<QPlainTextEdit> briefField = brief;
    site_editor_dialogs::Question question;
    question.title = DesignContext::instance().copy(QStringLiteral("Regenerate with AI?"));
    question.message = QStringLiteral(
        "AI rewrites every page from your brief. Your current content is saved as a restorable revision "
        "first "
        "(History tab).");
    question.form = form;
    question.confirmLabel = DesignContext::instance().copy(QStringLiteral("Regenerate"));
    question.cancelLabel = DesignContext::instance().copy(QStringLiteral("Cancel"));
    question.objectName = QStringLiteral("site_editor_regenerate");
    auto askTask = site_editor_dialogs::ask(page, std::move(question));
    const bool go = co_await std::move(askTask);
    if (!go || !page || !briefField) {
        co_return;
    }
    // The text is copied out and trimmed before the next wait, so the field is no longer needed
    // afterwards.
    const QString text = briefField->toPlainText().trimmed();
    // A brief of spaces and line breaks alone counts as empty: the run ends without a message and
    // the second question is not asked.
    if (text.isEmpty()) {
        co_return;
    }
    // Drafts are looked up after the first dialog has closed, so the answer describes the page as
    // it is now and not as it was when the button was tapped.
    auto confirmDiscardTask = site_editor_dialogs::confirmDiscard(page, page->state().hasUnsavedDrafts());
    const bool discard = co_await std::move(confirmDiscardTask);
    // The page is checked again because this second wait gave it another chance to close. The
    // state is reached through the page, so a null page must stop here.
    if (!discard || !page) {
        co_return;
    }
    auto stateTask = page->state().regenerate(text);
    co_await std::move(stateTask);
}

QCoro::Task<void> runPreview(QPointer<ZeltoSitesEditorScreen> page) {
    if (!page || !page->state().site()) {
        co_return;
    }
    // The name is copied before the wait because the site may be reloaded while the link is
    // fetched. The preview then carries the name the site had at the tap.
    const QString title = page->state().site()->name;
    auto stateTask = page->state().previewLink();
    const std::optional<QString> link = co_await std::move(stateTask);
    // No link means there is nothing to open, so the run ends without showing a preview.
    if (!page || !link) {
        co_return;
    }
    auto openPreviewTask = sites_openers::openPreview(page, title, *link);
    co_await std::move(openPreviewTask);
}

}  // namespace

ZeltoSitesEditorScreen::ZeltoSitesEditorScreen(std::int64_t siteId, QWidget* parent)
    : ZeltoAppCanvas(parent), m_state(new ZeltoSitesEditorScreenState(siteId, this)) {
    setObjectName(QStringLiteral("site_editor"));
    setAccessibleName(QStringLiteral("Website editor"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 8, 16, 8);
    m_column->setSpacing(12);

    QPointer<ZeltoSitesEditorScreen> self(this);
    buildAppBar(View::loading);

    // The long generation's progress, above everything it may replace.
    m_waitingBar = SectionCard::panel(this, 8, 18);
    m_waitingBar->setObjectName(QStringLiteral("site_editor_waiting"));
    auto* waitingRow = new QHBoxLayout;
    waitingRow->addWidget(new KivoLoader(18, m_waitingBar));
    // Starts empty; refresh writes the text and decides whether the bar is visible.
    m_waitingText = page_text::label({}, page_text::Role::strong, m_waitingBar, true);
    waitingRow->addWidget(m_waitingText, 1);
    ZeltoLiquidButton* stop = page_buttons::secondary(
        DesignContext::instance().copy(QStringLiteral("Stop waiting")), QStringLiteral("site_editor_stop_waiting"), m_waitingBar, 36);
    stop->setSyncAction([self] {
        if (self) {
            self->m_state->stopWaiting();
        }
    });
    waitingRow->addWidget(stop);
    static_cast<SectionCard*>(m_waitingBar)->body()->addLayout(waitingRow);
    // Hidden until refresh finds the state waiting. The bar sits outside the stacked views, so it
    // can show over the loading list, the error or the loaded page alike.
    m_waitingBar->hide();
    m_column->addWidget(m_waitingBar);

    m_views = new QStackedWidget(this);
    m_loadingView = new ZsLoadingList(m_views);
    auto* errorFace = new ZsErrorState(
        QString(),
        [self] {
            if (self) {
                (void)self->m_state->load();
            }
        },
        m_views);
    m_errorFace = errorFace;
    // The message belongs to an inner widget, looked up once here. The lookup can come back null,
    // so refresh tests the pointer before it sets the message.
    m_errorView = errorFace->findChild<ErrorState*>();
    m_loadedView = new QWidget(m_views);
    // This layout must exist before the header card is built, because that method adds its card to
    // it.
    auto* loaded = new QVBoxLayout(m_loadedView);
    loaded->setContentsMargins(0, 0, 0, 0);
    loaded->setSpacing(12);
    m_views->addWidget(m_loadingView);
    m_views->addWidget(m_errorFace);
    m_views->addWidget(m_loadedView);
    m_column->addWidget(m_views, 1);

    // Called before the tab bar is added, which puts the card above it: the order of these calls
    // is the order on screen.
    buildHeaderCard();
    m_tabBar = new ZeltoLiquidTabBar(
        {QStringLiteral("Sections"), QStringLiteral("Pages"), QStringLiteral("Design"), QStringLiteral("SEO"),
         QStringLiteral("Leads"), QStringLiteral("Domains"), QStringLiteral("History")},
        m_loadedView);
    m_tabBar->setObjectName(QStringLiteral("site_editor_tabs"));
    m_tabBar->setScrollable(true);
    m_tabBar->setTabAlignment(TabAlignment::start);
    m_tabBar->setLabelStyle(design::theme().text.labelLarge.withSize(12.5).withWeight(800));
    loaded->addWidget(m_tabBar);
    m_tabs = new QStackedWidget(m_loadedView);
    // Keep this list in the same order as the tab labels above. The bar's index picks the view
    // directly: tapping "SEO" gives index 3, and the fourth entry here is the seo tab. A tab added
    // to one list alone would shift the ones after it.
    m_tabViews = {
        site_editor_tabs::sections(this, *m_state, m_tabs), site_editor_tabs::pages(this, *m_state, m_tabs),
        site_editor_tabs::design(this, *m_state, m_tabs),   site_editor_tabs::seo(this, *m_state, m_tabs),
        site_editor_tabs::leads(this, *m_state, m_tabs),    site_editor_tabs::domains(this, *m_state, m_tabs),
        site_editor_tabs::history(this, *m_state, m_tabs)};
    for (SiteEditorTab* tab : m_tabViews) {
        m_tabs->addWidget(tab);
    }
    loaded->addWidget(m_tabs, 1);
    // The view is switched first and the state told second, so whatever the state does in response
    // finds the new tab already in front.
    connect(m_tabBar, &ZeltoLiquidTabBar::currentChanged, this, [this](int index) {
        m_tabs->setCurrentIndex(index);
        m_state->tabChanged(index);
    });

    // One signal redraws the whole page, so refresh must be cheap to repeat and must not assume
    // which part has changed.
    connect(m_state, &ZeltoSitesEditorScreenState::changed, this, &ZeltoSitesEditorScreen::refresh);
    connect(m_state, &ZeltoSitesEditorScreenState::toastRequested, this,
            [](const QString& message) { page_toast::show(message); });
    // Draws the state as it stands before any work begins. Start comes last, when the views and
    // connections are in place, so a change it reports at once is not missed.
    refresh();
    m_state->start();
}

ZeltoSitesEditorScreen::~ZeltoSitesEditorScreen() {
    // The state goes first, while the views it tells are whole: a request it withdraws ends at once, and
    // what that ending changes is drawn by nobody (the toast it asks for still shows).
    disconnect(m_state, &ZeltoSitesEditorScreenState::changed, nullptr, nullptr);
    // The disconnect above has no receiver, so it cuts the tabs off as well as this page. Deleting
    // a QObject also takes it off its parent's list of children, so it is not deleted twice. The
    // tabs are destroyed later, with the page's other children, so a tab's destructor must not
    // touch the state.
    delete m_state;
}

void ZeltoSitesEditorScreen::buildAppBar(View view) {
    // Refresh calls this on each change, but the bar is rebuilt only when the view differs. Ten
    // changes on a loaded page keep the same bar and the same button.
    if (m_appBarView == view) {
        return;
    }
    m_appBarView = view;
    QPointer<ZeltoSitesEditorScreen> self(this);
    GlobalGlassAppBar::Options bar;
    bar.title = QStringLiteral("Website editor");
    bar.icon = QStringLiteral("tune");
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            page_navigation::safePop(self);
        }
    };
    // Loading: no action; a failed load: the reload; loaded: "Regenerate with AI".
    m_regenerate = nullptr;
    if (view == View::error) {
        bar.onReload = [self] {
            if (self) {
                (void)self->m_state->load();
            }
        };
    } else if (view == View::loaded) {
        m_regenerate = new KivoIconButton(QStringLiteral("auto_awesome"), QStringLiteral("Regenerate with AI"), 40, 22, this);
        m_regenerate->setObjectName(QStringLiteral("site_editor_regenerate_action"));
        connect(m_regenerate, &TapControl::tapped, this, &ZeltoSitesEditorScreen::regenerate);
        bar.trailing = {m_regenerate};
    }
    auto* header = new GlobalGlassAppBar(bar, this);
    header->setObjectName(QStringLiteral("site_editor_app_bar"));
    if (m_appBar != nullptr) {
        m_column->replaceWidget(m_appBar, header);
        // The old bar is hidden at once but deleted later, because its own reload button may have
        // led here: deleting it directly could destroy a widget whose handler is still running.
        m_appBar->hide();
        m_appBar->deleteLater();
    } else {
        m_column->insertWidget(0, header);
    }
    m_appBar = header;
}

void ZeltoSitesEditorScreen::buildHeaderCard() {
    QPointer<ZeltoSitesEditorScreen> self(this);
    SectionCard* card = SectionCard::panel(m_loadedView, 10, 22);
    card->setObjectName(QStringLiteral("site_editor_header"));

    // The name with its small edit icon: tapping it renames; the status at the row's end.
    auto* first = new QHBoxLayout;
    auto* nameTap = new SiteEditorTapRow(card);
    m_nameTap = nameTap;
    nameTap->setObjectName(QStringLiteral("site_editor_rename_action"));
    nameTap->setAccessibleDescription(DesignContext::instance().copy(QStringLiteral("Name and link")));
    connect(nameTap, &TapControl::tapped, this, &ZeltoSitesEditorScreen::editNameSlug);
    auto* nameRow = new QHBoxLayout(nameTap);
    nameRow->setContentsMargins(0, 2, 4, 2);
    nameRow->setSpacing(6);
    m_name = page_text::label({}, page_text::style(page_text::Role::title).withWeight(800), nameTap);
    m_name->setObjectName(QStringLiteral("site_editor_name"));
    // Lets the press pass through the label to the row behind it, which handles the tap.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its style was taken in the theme of the moment: a theme switch gives it the new title colour.
    connect(&DesignContext::instance(), &DesignContext::changed, m_name,
            [name = m_name] { page_text::setColor(name, page_text::color(page_text::Role::title)); });
    nameRow->addWidget(m_name);
    nameRow->addWidget(GlyphView::inRole(QStringLiteral("edit"), page_text::Role::secondary, 16, nameTap), 0, Qt::AlignVCenter);
    first->addWidget(nameTap);
    first->addStretch(1);
    auto* chip = new ZeltoSiteStatusChip(QStringLiteral("draft"), card);
    // This name is also a key: refreshHeaderCard finds the chip by it, and renaming it in one
    // place only would leave the status at "draft".
    chip->setObjectName(QStringLiteral("site_editor_status"));
    first->addWidget(chip);
    card->body()->addLayout(first);

    // The link icon and the address: tapping the row copies the address.
    auto* copyLink = new SiteEditorTapRow(card);
    copyLink->setObjectName(QStringLiteral("site_editor_copy_link"));
    copyLink->setAccessibleName(QStringLiteral("Copy link"));
    connect(copyLink, &TapControl::tapped, this, [self] {
        if (!self) {
            return;
        }
        // The service is looked up at the moment of the tap and may be absent. The copied text is
        // the same path that the address label shows.
        if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
            clipboard->setText(self->m_state->sitePath());
        }
        page_toast::show(QStringLiteral("Link copied"));
    });
    auto* second = new QHBoxLayout(copyLink);
    second->setContentsMargins(0, 2, 4, 2);
    second->setSpacing(6);
    second->addWidget(GlyphView::inRole(QStringLiteral("link"), page_text::Role::secondary, 18, copyLink), 0, Qt::AlignVCenter);
    m_address = page_text::label({}, page_text::Role::secondary, copyLink);
    m_address->setObjectName(QStringLiteral("site_editor_address"));
    m_address->setAttribute(Qt::WA_TransparentForMouseEvents);
    second->addWidget(m_address, 1);
    card->addWidget(copyLink);

    auto* third = new QHBoxLayout;
    third->setSpacing(10);
    ZeltoLiquidButton* previewButton =
        page_buttons::secondary(DesignContext::instance().copy(QStringLiteral("Preview")), QStringLiteral("site_editor_preview"), card);
    previewButton->setOutlineLook(true);
    previewButton->setIcon(QStringLiteral("visibility"));
    previewButton->setSyncAction([self] {
        if (self) {
            self->preview();
        }
    });
    third->addWidget(previewButton, 1);
    m_publish = page_buttons::primary(QStringLiteral("Publish"), QStringLiteral("site_editor_publish"), card);
    m_publish->setIcon(QStringLiteral("rocket_launch"));
    // The same call serves both directions. Only the label and icon change between "Publish" and
    // "Unpublish", in refreshHeaderCard, and the choice is left to the state.
    m_publish->setSyncAction([self] {
        if (self) {
            (void)self->m_state->publish();
        }
    });
    third->addWidget(m_publish, 1);
    card->body()->addLayout(third);
    // The cast relies on the constructor having given the loaded view a vertical box layout;
    // another layout type there would break it.
    static_cast<QVBoxLayout*>(m_loadedView->layout())->addWidget(card);
}

void ZeltoSitesEditorScreen::refreshHeaderCard() {
    const std::optional<ZeltoSiteDetail>& site = m_state->site();
    // Without a site the card keeps what it showed before.
    if (!site) {
        return;
    }
    page_text::setText(m_name, site->name);
    // Screen readers hear the site's name for the row, followed by the fixed description set when
    // the card was built.
    m_nameTap->setAccessibleName(site->name);
    page_text::setText(m_address, m_state->sitePath());
    if (auto* chip = findChild<ZeltoSiteStatusChip*>(QStringLiteral("site_editor_status"))) {
        chip->setStatus(site->status);
    }
    m_publish->setLabel(site->isPublished() ? QStringLiteral("Unpublish") : QStringLiteral("Publish"));
    m_publish->setIcon(site->isPublished() ? QStringLiteral("pause") : QStringLiteral("rocket_launch"));
    // Busy: off, a small activity indicator in its icon's place.
    m_publish->setBusyShown(m_state->busy());
}

void ZeltoSitesEditorScreen::refresh() {
    // Loading is tested before the error, so a reload after a failure shows the loading list even
    // if the old error is still held.
    if (m_state->loading()) {
        buildAppBar(View::loading);
        m_views->setCurrentWidget(m_loadingView);
    } else if (m_state->loadError()) {
        buildAppBar(View::error);
        if (m_errorView != nullptr) {
            m_errorView->setMessage(*m_state->loadError());
        }
        m_views->setCurrentWidget(m_errorFace);
    } else {
        // The bar comes first because building it creates the regenerate button, which is enabled
        // or disabled just below. On the other views that pointer is null.
        buildAppBar(View::loaded);
        m_views->setCurrentWidget(m_loadedView);
        if (m_regenerate != nullptr) {
            m_regenerate->setEnabled(!m_state->busy());
        }
        refreshHeaderCard();
        // Hidden tabs are refreshed too, so switching tabs needs no redraw of its own.
        for (SiteEditorTab* tab : m_tabViews) {
            tab->refresh();
        }
    }
    // Worked out after the views and apart from them, so the waiting bar follows the state
    // whichever view is in front.
    const ZeltoSitesEditorScreenState::Waiting waiting = m_state->waiting();
    m_waitingBar->setVisible(waiting != ZeltoSitesEditorScreenState::Waiting::none);
    // With nothing to wait for, the second text is still written, but the bar is hidden and nobody
    // sees it.
    page_text::setText(m_waitingText, waiting == ZeltoSitesEditorScreenState::Waiting::aiTheme
                                          ? QStringLiteral("Generating your theme...")
                                          : DesignContext::instance().copy(QStringLiteral("Regenerating your website…")));
}

// The task is dropped on purpose: a QCoro coroutine starts running at the call and carries on
// without its task object. The guarded pointer, not this method, protects it if the page closes
// meanwhile.
void ZeltoSitesEditorScreen::editNameSlug() {
    (void)runRename(QPointer<ZeltoSitesEditorScreen>(this));
}

void ZeltoSitesEditorScreen::regenerate() {
    (void)runRegenerate(QPointer<ZeltoSitesEditorScreen>(this));
}

void ZeltoSitesEditorScreen::preview() {
    (void)runPreview(QPointer<ZeltoSitesEditorScreen>(this));
}

// The tab keeps a reference to the state and does not own it; the page that creates both decides
// how long the state lives.
SiteEditorTab::SiteEditorTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state,
                             QWidget* parent)
    : QWidget(parent), m_screen(screen), m_state(state) {}
