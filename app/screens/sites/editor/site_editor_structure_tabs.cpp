// The website editor's "Sections" and "Pages" tabs: the selected page's section cards and the site's page
// rows, each list reordered by its rows' drag handles; dropping a row sends the new order and reloads the site.
#include "screens/sites/editor/section_editor_sheet.h"
#include "screens/sites/editor/site_editor_dialogs.h"
#include "screens/sites/editor/site_editor_page.h"
#include "screens/sites/editor/site_editor_state.h"
#include "screens/sites/editor/site_editor_tabs.h"
#include "screens/sites/editor/site_reorder_list.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "models/sites/zelto_sites_utils.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


// Turns the site held by the shared screen state into rows of a reorder list, and sends taps and
// drags back to that state. Each tab's constructor builds the frame; refresh() fills it and keeps
// the rows whose look did not change. Rows are keyed by an id written as text, and a tapped row
// looks its id up again in the current data, so no row holds a pointer into a site that a reload
// may replace. The taps start coroutines that ask, wait, test that the screen still exists and
// then call the state.
const ZeltoSiteSection* sectionById(const ZeltoSitePage* page, const QString& key) {
    if (page == nullptr) {
        return nullptr;
    }
    for (const ZeltoSiteSection& section : page->sections) {
        // The ids are compared as text because the reorder list names its rows by string: the
        // section with id 12 answers to the key "12".
        if (QString::number(section.id) == key) {
            // The pointer leads into the page's own list, so it is good only while that list stays
            // as it is. Callers use it at once, and the coroutines that wait take a copy of the
            // section.
            return &section;
        }
    }
    return nullptr;
}

// The type chooser: a bottom sheet titled "Add a section" with one chip per type (its icon and label),
// wrapping 8 apart both ways; the chosen type, or none when the sheet is dismissed.
QWidget* sectionTypeSheet(ZeltoBottomSheet* sheet) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("site_editor_section_types"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(14);
    column->addWidget(page_text::label(QStringLiteral("Add a section"), page_text::Role::title, content));
    auto* scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* wrap = new sites_kit::WrapRow(scroll);
    // The chips reach the sheet through a guarded pointer: a tap that arrives after the sheet is
    // gone does nothing.
    QPointer<ZeltoBottomSheet> owner(sheet);
    for (const QString& type : site_editor_rules::sectionTypes()) {
        auto* chip = new SelectChip(zelto_sites_utils::zeltoSiteSectionLabel(type), false);
        chip->setObjectName(QStringLiteral("section_type_") + type);
        chip->setIcon(zs_ui::sectionTypeGlyph(type));
        // With `content` as the context, the connection ends together with the chips' container.
        // The type is captured by value because the loop variable does not outlive the loop.
        QObject::connect(chip, &TapControl::tapped, content, [owner, type] {
            if (owner) {
                // The type travels as the sheet's result: it is the value that chooseSectionType()
                // waits for and turns back into a string.
                owner->close(type);
            }
        });
        wrap->add(chip);
    }
    scroll->setWidget(wrap);
    wrap->setAutoFillBackground(false);  // the scroll area fills its widget; the sheet shows through
    column->addWidget(scroll, 1);
    return content;
}

// Shows the sheet and waits for its result. The guard is passed by value so that it lives in the
// coroutine's frame for the whole wait.
QCoro::Task<std::optional<QString>> chooseSectionType(QPointer<QWidget> from) {
    if (!from) {
        co_return std::nullopt;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.maxWidth = 720;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(from, &sectionTypeSheet, options);
    const QVariant chosen = co_await closed;
    // A sheet closed without a choice gives an invalid QVariant. The widget is tested a second
    // time because it can be destroyed while the sheet is open, and the callers go on to use the
    // screen behind it.
    if (!from || !chosen.isValid()) {
        co_return std::nullopt;
    }
    co_return chosen.toString();
}

// Opens the editor sheet for one section. The section is taken by value because the caller's
// reference leads into the loaded site, which may be replaced while the sheet is open.
QCoro::Task<void> openSection(QPointer<ZeltoSitesEditorScreen> screen, ZeltoSiteSection section) {
    if (!screen || !screen->state().site()) {
        co_return;
    }
    // Copied into a local before the wait: it stays alive in the coroutine's frame even if the
    // site it came from is replaced.
    const QString language = screen->state().site()->language;
    auto showTask =
        ZeltoSitesSectionEditorSheet::show(screen, screen->state().siteId(), language, std::move(section));
    const bool saved = co_await std::move(showTask);
    // A saved section makes the whole site load again, so the cards get their data from the new
    // site; an unsaved one leaves the loaded site untouched. The load is started and not waited
    // for.
    if (saved && screen) {
        (void)screen->state().load();
    }
}

// Chains three steps: choose a type, have the state create the section, open the new section in
// its editor. A missing result at either of the first two steps ends the run there.
QCoro::Task<void> runAddSection(QPointer<ZeltoSitesEditorScreen> screen) {
    auto chooseSectionTypeTask = chooseSectionType(screen.data());
    const std::optional<QString> type = co_await std::move(chooseSectionTypeTask);
    // The type is missing when the sheet was dismissed; the screen may have closed during the
    // wait. Either way nothing has been created yet.
    if (!type || !screen) {
        co_return;
    }
    auto stateTask = screen->state().addSection(*type);
    const std::optional<ZeltoSiteSection> created = co_await std::move(stateTask);
    // No created section means there is nothing to edit, so the editor stays shut.
    if (created && screen) {
        auto openSectionTask = openSection(screen, *created);
        co_await std::move(openSectionTask);
    }
}

// Asks before deleting. The section is held by value while the question is open, so a reload in
// the meantime cannot take away what is being confirmed.
QCoro::Task<void> runRemoveSection(QPointer<ZeltoSitesEditorScreen> screen, ZeltoSiteSection section) {
    site_editor_dialogs::Question question;
    question.title = DesignContext::instance().copy(QStringLiteral("Remove section?"));
    question.message = QStringLiteral("The ") + zelto_sites_utils::zeltoSiteSectionLabel(section.type) +
                       QStringLiteral(" section will be removed from this page.");
    question.confirmLabel = DesignContext::instance().copy(QStringLiteral("Remove"));
    question.cancelLabel = DesignContext::instance().copy(QStringLiteral("Cancel"));
    question.objectName = QStringLiteral("site_editor_remove_section");
    question.danger = true;
    auto askTask = site_editor_dialogs::ask(screen.data(), std::move(question));
    const bool yes = co_await std::move(askTask);
    // A yes is not enough: the state is reached through the screen, which may have gone while the
    // question was open.
    if (yes && screen) {
        auto stateTask = screen->state().deleteSection(std::move(section));
        co_await std::move(stateTask);
    }
}

// One dialog serves both cases: without a page it adds one, with a page it edits that page and
// starts with its values. The same optional is passed on to savePage() to tell the two apart.
QCoro::Task<void> runPageDialog(QPointer<ZeltoSitesEditorScreen> screen, std::optional<ZeltoSitePage> page) {
    if (!screen) {
        co_return;
    }
    // The form is made without a parent and handed over through `question.form`. From then on the
    // code below reaches its fields only through guarded pointers.
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Each call appends its field to the column, so the order of the calls below is the order on
    // the form. The label doubles as the accessible name of the inner line edit.
    const auto field = [form, column](const QString& label, const QString& name, const QString& text) {
        auto* f = new GlassTextField(label, {}, 1.0, form);
        f->setObjectName(name);
        f->setText(text);
        f->lineEdit()->setAccessibleName(label);
        column->addWidget(f);
        return f;
    };
    // The key is tested first because at() throws when it is missing. A new page, or one without
    // this value, starts with an empty field. The dialog asks for the "en" value, whatever the
    // site's language.
    const QString seoTitle =
        page && page->seo.contains("title")
            ? zelto_sites_utils::localizedSiteValue(page->seo.at("title"), QStringLiteral("en"))
            : QString();
    const QString seoDescription =
        page && page->seo.contains("description")
            ? zelto_sites_utils::localizedSiteValue(page->seo.at("description"), QStringLiteral("en"))
            : QString();
    GlassTextField* title = field(QStringLiteral("Page title"), QStringLiteral("site_page_title"),
                                  page ? page->title : QString());
    GlassTextField* slug =
        field(QStringLiteral("Page slug"), QStringLiteral("site_page_slug"), page ? page->slug : QString());
    GlassTextField* seo =
        field(QStringLiteral("SEO title (optional)"), QStringLiteral("site_page_seo_title"), seoTitle);
    QPlainTextEdit* description =
        editor_form::notesEdit(QStringLiteral("SEO description (optional)"), seoDescription, 2, form);
    description->setObjectName(QStringLiteral("site_page_seo_description"));
    column->addWidget(editor_form::labelled(QStringLiteral("SEO description (optional)"), description, form));
    // An existing page keeps its slug when its title is edited, so a new title alone does not
    // change the page's address. For a new page each change of the title writes the slug field
    // again.
    if (!page) {
        // While adding, the slug follows the title.
        QObject::connect(title->lineEdit(), &QLineEdit::textChanged, slug, [slug](const QString& text) {
            slug->setText(zelto_sites_utils::zeltoSiteSlugify(text));
        });
    }
    // The fields belong to the form, and the form may be destroyed with the dialog. These guards
    // turn null in that case, which both the check below and the code after the wait rely on.
    QPointer<GlassTextField> titleField = title;
    QPointer<GlassTextField> slugField = slug;
    QPointer<GlassTextField> seoField = seo;
    QPointer<QPlainTextEdit> descriptionField = description;
    site_editor_dialogs::Question question;
    question.title = page ? QStringLiteral("Edit page") : QStringLiteral("Add page");
    question.form = form;
    question.confirmLabel = DesignContext::instance().copy(QStringLiteral("Save"));
    question.cancelLabel = DesignContext::instance().copy(QStringLiteral("Cancel"));
    question.objectName = QStringLiteral("site_editor_page_dialog");
    // Decides whether "Save" may close the dialog: false keeps it open with the typed text in
    // place.
    question.accepts = [titleField, slugField] {
        if (!titleField || !slugField) {
            return false;
        }
        // A blank title closes the dialog and sends nothing; a titled page needs a link the site can use.
        if (titleField->text().trimmed().isEmpty()) {
            return true;
        }
        // The slugified text is tested, not the typed one: a slug made up of characters that
        // slugifying drops counts as no link at all.
        const bool linked = !zelto_sites_utils::zeltoSiteSlugify(slugField->text()).isEmpty();
        // The error is set on both outcomes, so a good slug takes back the message left by an
        // earlier failed try.
        slugField->setError(linked ? QString()
                                   : DesignContext::instance().copy(QStringLiteral("Use Latin letters or digits for the link.")));
        return linked;
    };
    auto askTask = site_editor_dialogs::ask(screen.data(), std::move(question));
    const bool yes = co_await std::move(askTask);
    // Each guard is tested after the wait: a confirmed dialog whose fields are already gone has no
    // text to save.
    if (!yes || !screen || !titleField || !slugField || !seoField || !descriptionField) {
        co_return;
    }
    // The texts are copied out before the next wait, because the fields may disappear while the
    // page is being saved. A blank title is passed on like any other.
    const QString titleText = titleField->text();
    const QString slugText = slugField->text();
    const QString seoText = seoField->text();
    const QString descriptionText = descriptionField->toPlainText();
    auto stateTask = screen->state().savePage(std::move(page), titleText, slugText, seoText, descriptionText);
    (void)co_await std::move(stateTask);
}

// Asks, naming the page by its title, then deletes it through the state. The page is a copy, so
// the question and the deletion concern the same page even if the site was reloaded in between.
QCoro::Task<void> runDeletePage(QPointer<ZeltoSitesEditorScreen> screen, ZeltoSitePage page) {
    site_editor_dialogs::Question question;
    question.title = DesignContext::instance().copy(QStringLiteral("Delete page?"));
    question.message =
        QStringLiteral("\"") + page.title + QStringLiteral("\" and all of its sections will be removed.");
    question.confirmLabel = DesignContext::instance().copy(QStringLiteral("Delete"));
    question.cancelLabel = DesignContext::instance().copy(QStringLiteral("Cancel"));
    question.objectName = QStringLiteral("site_editor_delete_page");
    question.danger = true;
    auto askTask = site_editor_dialogs::ask(screen.data(), std::move(question));
    const bool yes = co_await std::move(askTask);
    if (yes && screen) {
        auto stateTask = screen->state().deletePage(std::move(page));
        co_await std::move(stateTask);
    }
}

// A page's row: the round house or document avatar, the title (one line) with the "HOME" badge, the
// muted "/slug · N sections", "Edit page", "Delete page" (red; not for the home page) and the handle.
QWidget* pageRow(const ZeltoSitePage& page, QWidget* handle, std::function<void()> onEdit,
                 std::function<void()> onDelete) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("site_page_row_%1").arg(page.id));
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    // The row itself is a bare holder that carries the object name; the visible card is this
    // panel, and the row's parts are made as its children.
    SectionCard* panel = SectionCard::panel(row, 0, 18);
    panel->setPadding(QMargins(12, 10, 8, 10));
    outer->addWidget(panel);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    KivoIconButton* avatar = KivoIconButton::decoration(
        page.isHome ? QStringLiteral("home") : QStringLiteral("description"), 40, 20, panel);
    avatar->setTonal(true);
    line->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    QLabel* title = page_text::label(page.title, page_text::Role::strong, panel);
    // An explicit minimum replaces the label's own size hint as the lower limit, so a long title
    // can shrink down to 40 instead of pushing the badge and the buttons out of the row.
    title->setMinimumWidth(40);
    head->addWidget(title);
    if (page.isHome) {
        auto* badge = new StatusPill(QStringLiteral("HOME"), PillTone::primary, {}, panel);
        badge->setAsWritten(true);
        // The builder's accent; the pill keeps its text readable on its tint.
        badge->setColour(sites_kit::accentBase());
        badge->setObjectName(QStringLiteral("site_page_home_badge"));
        head->addWidget(badge);
    }
    // The stretch takes up the spare width and keeps the badge right beside a short title.
    head->addStretch(1);
    texts->addLayout(head);
    texts->addWidget(page_text::label(
        QStringLiteral("/%1 · %2 sections").arg(page.slug).arg(page.sections.size()), page_text::Role::caption,
        panel));
    line->addLayout(texts, 1);
    auto* edit = new KivoIconButton(QStringLiteral("edit"), QStringLiteral("Edit page"), 36, 20, panel);
    edit->setObjectName(QStringLiteral("site_page_edit"));
    // With `row` as the context, the connection and the callback stored in it go away together
    // with the row.
    QObject::connect(edit, &TapControl::tapped, row, std::move(onEdit));
    line->addWidget(edit);
    // For the home page no button is made and `onDelete` is left unused, so this row offers no way
    // to delete it.
    if (!page.isHome) {
        auto* remove = new KivoIconButton(QStringLiteral("delete"), QStringLiteral("Delete page"), 36, 20, panel);
        remove->setObjectName(QStringLiteral("site_page_delete"));
        // Red in the theme of the moment: a live theme switch gives it the new theme's red.
        const auto red = [remove] { remove->setColor(DesignContext::instance().palette().danger); };
        // Called once by hand because the signal below comes only with a later change.
        red();
        // The button is the context, which breaks the connection when the row is rebuilt;
        // otherwise a theme switch would call into a deleted button.
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, remove, red);
        QObject::connect(remove, &TapControl::tapped, row, std::move(onDelete));
        line->addWidget(remove);
    }
    // The reorder list makes the handle before the row exists. Taking it as a child of the panel
    // ties its lifetime to this row.
    handle->setParent(panel);
    line->addWidget(handle);
    panel->body()->addLayout(line);
    return row;
}

// A bar of page chips chooses whose sections are listed; below it a stack shows either the list or
// an empty state. What was built last is remembered, so that a refresh touches only what differs.
class SectionsTab final : public SiteEditorTab {
public:
    SectionsTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_sections_tab"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* barHolder = new QWidget(this);
        // The fixed height keeps the scroll area from claiming more room; the spare height goes to
        // the body below, which has the stretch.
        barHolder->setFixedHeight(50);
        auto* bar = new QHBoxLayout(barHolder);
        bar->setContentsMargins(0, 0, 0, 0);
        auto* chipsScroll = new QScrollArea(barHolder);
        chipsScroll->setFrameShape(QFrame::NoFrame);
        chipsScroll->viewport()->setAutoFillBackground(false);
        chipsScroll->setWidgetResizable(true);
        chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* chips = new QWidget(chipsScroll);
        // The layout is kept, not its widget: refresh() gets the widget back through
        // parentWidget(), both as the parent of new chips and to search for them.
        m_chips = new QHBoxLayout(chips);
        m_chips->setContentsMargins(0, 0, 0, 0);
        m_chips->setSpacing(8);
        chipsScroll->setWidget(chips);
        bar->addWidget(chipsScroll, 1);
        auto* add = new KivoIconButton(QStringLiteral("add"), QStringLiteral("Add section"), 40, 22, barHolder);
        add->setObjectName(QStringLiteral("site_editor_add_section"));
        add->setTonal(true);
        // The task is dropped, not waited for: the tap returns at once and the coroutine runs on
        // with its own guarded pointer to the screen.
        connect(add, &TapControl::tapped, this,
                [this] { (void)runAddSection(QPointer<ZeltoSitesEditorScreen>(m_screen)); });
        bar->addWidget(add);
        column->addWidget(barHolder);

        m_body = new QStackedWidget(this);
        m_list = new SiteReorderList(m_body);
        m_list->setObjectName(QStringLiteral("site_editor_sections"));
        m_list->setAccessibleName(QStringLiteral("Sections"));
        m_empty = new ZsEmptyState(
            QStringLiteral("No sections on this page"),
            QStringLiteral("Add a section from the library or regenerate with AI."),
            [this] { (void)runAddSection(QPointer<ZeltoSitesEditorScreen>(m_screen)); },
            QStringLiteral("Add section"), QStringLiteral("dashboard_customize"), m_body);
        m_empty->setObjectName(QStringLiteral("site_editor_sections_empty"));
        m_body->addWidget(m_list);
        m_body->addWidget(m_empty);
        column->addWidget(m_body, 1);
        // The positions fit the state's data because refresh() adds the rows in the order of the
        // page's sections. Skipping or sorting rows there would make a drop move the wrong
        // section.
        connect(m_list, &SiteReorderList::moved, this,
                [this](int from, int to) { (void)m_state.reorderSections(from, to); });
    }

    // Brings the chips, their selection and the cards in line with the state. Without a site there
    // are no titles and no rows, and the empty state shows.
    void refresh() override {
        const std::optional<ZeltoSiteDetail>& site = m_state.site();
        QStringList titles;
        if (site) {
            for (const ZeltoSitePage& page : site->pages) {
                titles.append(page.title);
            }
        }
        // The chips are rebuilt when a title or the order of titles changes. Choosing another page
        // leaves the titles equal, so the tapped chip survives its own tap.
        if (titles != m_titles) {
            m_titles = titles;
            editor_form::clearRows(m_chips);
            for (int index = 0; index < titles.size(); ++index) {
                auto* chip = new SelectChip(titles[index], false, m_chips->parentWidget());
                chip->setObjectName(QStringLiteral("site_editor_page_chip_%1").arg(index));
                // A chip stands for a position, not for a page id, so the captured index stays
                // right for as long as the list of titles is unchanged.
                connect(chip, &TapControl::tapped, this, [this, index] { m_state.selectPage(index); });
                m_chips->addWidget(chip);
            }
            m_chips->addStretch();
        }
        // The selection is set on every refresh, outside the rebuild, because it can change while
        // the titles do not. With page 1 selected, the chip named "site_editor_page_chip_1" is on
        // and the others are off.
        const QList<SelectChip*> chips = m_chips->parentWidget()->findChildren<SelectChip*>();
        for (SelectChip* chip : chips) {
            chip->setSelected(chip->objectName() ==
                              QStringLiteral("site_editor_page_chip_%1").arg(m_state.selectedPageIndex()));
        }
        const ZeltoSitePage* page = m_state.selectedPage();
        QList<QPair<QString, QWidget*>> rows;
        QHash<QString, QString> looks;
        if (page != nullptr && site) {
            for (const ZeltoSiteSection& section : page->sections) {
                const QString key = QString::number(section.id);
                const QString subtitle = site_editor_rules::sectionPreview(section.content(), site->language);
                // A row keeps its card while its type and preview stay; its switch follows the reload.
                const QString look = section.type + QChar(0x1F) + subtitle;
                // The cast gives null both for a key the list does not hold and for a row of
                // another type; either way a new card is made.
                auto* card = qobject_cast<ZsSectionCard*>(m_list->row(key));
                if (card == nullptr || m_looks.value(key) != look) {
                    card = makeCard(key, section.type, subtitle, section.isVisible);
                } else {
                    // Visibility is left out of the look on purpose of reuse: a toggled section
                    // keeps its card and only has its switch set, while a changed preview needs a
                    // new card.
                    card->setVisibleSection(section.isVisible);
                }
                looks.insert(key, look);
                rows.append({key, card});
            }
        }
        // The old looks are replaced as a whole, so sections that were removed, or that belong to
        // another page, are forgotten.
        m_looks = std::move(looks);
        // The cast gives both branches one common type; the two widgets are of unrelated classes.
        m_body->setCurrentWidget(rows.empty() ? static_cast<QWidget*>(m_empty) : m_list);
        // The list gets the full set of rows each time, kept and new cards together in page order,
        // and an empty set when there is nothing to show.
        m_list->setRows(rows);
    }

private:
    // Makes a card whose callbacks remember the key alone. Each one searches the selected page
    // when it fires and does nothing if the section is no longer there.
    ZsSectionCard* makeCard(const QString& key, const QString& type, const QString& subtitle, bool visible) {
        ZsSectionCardActions actions;
        actions.onToggle = [this, key](bool value) {
            if (const ZeltoSiteSection* section = sectionById(m_state.selectedPage(), key)) {
                (void)m_state.toggleSection(*section, value);
            }
        };
        actions.onEdit = [this, key] {
            if (const ZeltoSiteSection* section = sectionById(m_state.selectedPage(), key)) {
                (void)openSection(QPointer<ZeltoSitesEditorScreen>(m_screen), *section);
            }
        };
        actions.onRemove = [this, key] {
            if (const ZeltoSiteSection* section = sectionById(m_state.selectedPage(), key)) {
                (void)runRemoveSection(QPointer<ZeltoSitesEditorScreen>(m_screen), *section);
            }
        };
        // The handle is made for the same key under which the card is later passed to setRows(),
        // which is how a drag is matched to its row.
        auto* card = new ZsSectionCard(type, subtitle, visible, std::move(actions), m_list->makeHandle(key));
        card->setObjectName(QStringLiteral("site_section_") + key);
        return card;
    }

    QHBoxLayout* m_chips;
    // The titles the present chips were built from, in page order.
    QStringList m_titles;
    QStackedWidget* m_body;
    SiteReorderList* m_list;
    ZsEmptyState* m_empty;
    // For each section key, the type and preview its card was built from; refresh() compares
    // against it.
    QHash<QString, QString> m_looks;
};

// Lists the site's pages in their own order. There is no empty state here: without a site the list
// simply has no rows.
class PagesTab final : public SiteEditorTab {
public:
    PagesTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_pages_tab"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* head = new QHBoxLayout;
        head->addWidget(
            page_text::label(
                QStringLiteral("Drag to reorder the navigation. The home page opens at your main link."),
                page_text::Role::caption, this, true),
            1);
        auto* add = new KivoButton(DesignContext::instance().copy(QStringLiteral("Add page")), QStringLiteral("add"), this);
        add->setObjectName(QStringLiteral("site_editor_add_page"));
        // Compact: 36 high and as wide as its plus and label.
        add->setFixedHeight(36);
        add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(add, &TapControl::tapped, this,
                [this] { (void)runPageDialog(QPointer<ZeltoSitesEditorScreen>(m_screen), std::nullopt); });
        head->addWidget(add, 0, Qt::AlignVCenter);
        column->addLayout(head);
        m_list = new SiteReorderList(this);
        m_list->setObjectName(QStringLiteral("site_editor_pages"));
        m_list->setAccessibleName(QStringLiteral("Pages"));
        column->addWidget(m_list, 1);
        // As with the sections, the positions count pages in the state's order, so refresh() must
        // add one row per page without skipping.
        connect(m_list, &SiteReorderList::moved, this,
                [this](int from, int to) { (void)m_state.reorderPages(from, to); });
    }

    void refresh() override {
        QList<QPair<QString, QWidget*>> rows;
        QHash<QString, QString> looks;
        // The condition tests whether the optional holds a site; the reference then serves as its
        // name inside the block.
        if (const std::optional<ZeltoSiteDetail>& site = m_state.site()) {
            for (const ZeltoSitePage& page : site->pages) {
                const QString key = QString::number(page.id);
                // The look lists what pageRow() draws, since a row cannot be updated in place. The
                // separator keeps the parts apart: slug "a1" with 2 sections and slug "a" with 12
                // would otherwise both read "a12".
                const QString look = page.title + QChar(0x1F) + page.slug + QChar(0x1F) +
                                     QString::number(page.sections.size()) + (page.isHome ? u'H' : u'-');
                QWidget* row = m_list->row(key);
                if (row == nullptr || m_looks.value(key) != look) {
                    // Both callbacks go through act() with the key, so they find the page as it is
                    // at the tap, not as it was when the row was made.
                    row = pageRow(
                        page, m_list->makeHandle(key), [this, key] { act(key, false); },
                        [this, key] { act(key, true); });
                }
                looks.insert(key, look);
                rows.append({key, row});
            }
        }
        m_looks = std::move(looks);
        m_list->setRows(rows);
    }

private:
    // Finds the page by its key and starts its dialog: the delete question when `remove` is true,
    // the edit form otherwise. A page that has gone in the meantime is ignored.
    void act(const QString& key, bool remove) {
        const std::optional<ZeltoSiteDetail>& site = m_state.site();
        if (!site) {
            return;
        }
        for (const ZeltoSitePage& page : site->pages) {
            if (QString::number(page.id) == key) {
                QPointer<ZeltoSitesEditorScreen> screen(m_screen);
                if (remove) {
                    (void)runDeletePage(screen, page);
                } else {
                    (void)runPageDialog(screen, page);
                }
                // The search ends with the first match. The started coroutine took its own copy of
                // the page, so it does not depend on this loop's reference.
                return;
            }
        }
    }

    SiteReorderList* m_list;
    // For each page key, the look its row was built from.
    QHash<QString, QString> m_looks;
};

}  // namespace

namespace site_editor_tabs {

// The new tab has no chips or cards yet; they appear with the first call of refresh().
SiteEditorTab* sections(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new SectionsTab(screen, state, parent);
}

// The class stays private to this unit, and callers work with it through the base type. Its rows
// also wait for the first refresh().
SiteEditorTab* pages(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new PagesTab(screen, state, parent);
}

}  // namespace site_editor_tabs
