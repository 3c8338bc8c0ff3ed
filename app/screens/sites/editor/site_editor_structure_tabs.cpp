// The website editor's "Sections" and "Pages" tabs: virtual lists of the selected page's sections and of
// the site's pages, updated row by row; moving a row sends the new order and reloads the site.
#include "screens/sites/editor/section_editor_sheet.h"
#include "screens/sites/editor/site_editor_dialogs.h"
#include "screens/sites/editor/site_editor_page.h"
#include "screens/sites/editor/site_editor_state.h"
#include "screens/sites/editor/site_editor_tabs.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "models/sites/zelto_sites_utils.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroSignal>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


VirtualCardAction cardAction(const QString& id, const QString& icon, const QString& tooltip,
                             bool enabled = true) {
    VirtualCardAction action;
    action.id = id;
    action.icon = icon;
    action.tooltip = tooltip;
    action.enabled = enabled;
    return action;
}

const ZeltoSiteSection* sectionById(const ZeltoSitePage* page, const QString& key) {
    if (page == nullptr) {
        return nullptr;
    }
    for (const ZeltoSiteSection& section : page->sections) {
        if (QString::number(section.id) == key) {
            return &section;
        }
    }
    return nullptr;
}

// The type chooser: one chip per type; the chosen type, or none when dismissed.
QCoro::Task<std::optional<QString>> chooseSectionType(QPointer<QWidget> from) {
    if (!from) {
        co_return std::nullopt;
    }
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(8);
    auto chosen = std::make_shared<std::optional<QString>>();
    auto* cancel = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Cancel")));
    ZeltoLiquidAlertDialog::Content content;
    content.title = QStringLiteral("Add a section");
    content.content = grid;
    content.actions = {cancel};
    QPointer<ZeltoLiquidAlertDialog> dialog = new ZeltoLiquidAlertDialog(content, from->window());
    dialog->setObjectName(QStringLiteral("site_editor_section_types"));
    QObject::connect(cancel, &TapControl::tapped, dialog, &QDialog::reject);
    const QStringList& types = site_editor_rules::sectionTypes();
    for (int index = 0; index < types.size(); ++index) {
        const QString type = types[index];
        auto* chip = new SelectChip(zelto_sites_utils::zeltoSiteSectionLabel(type), false, grid);
        chip->setObjectName(QStringLiteral("section_type_") + type);
        QObject::connect(chip, &TapControl::tapped, dialog, [dialog, chosen, type] {
            *chosen = type;
            if (dialog) {
                dialog->accept();
            }
        });
        // The type's icon before its chip.
        auto* cell = new QHBoxLayout;
        cell->setSpacing(6);
        cell->addWidget(new ZsSectionTypeIcon(type, grid));
        cell->addWidget(chip, 1);
        layout->addLayout(cell, index / 3, index % 3);
    }
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    co_await std::move(finished);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return from ? *chosen : std::nullopt;
}

QCoro::Task<void> openSection(QPointer<ZeltoSitesEditorScreen> screen, ZeltoSiteSection section) {
    if (!screen || !screen->state().site()) {
        co_return;
    }
    const QString language = screen->state().site()->language;
    auto showTask =
        ZeltoSitesSectionEditorSheet::show(screen, screen->state().siteId(), language, std::move(section));
    const bool saved = co_await std::move(showTask);
    if (saved && screen) {
        (void)screen->state().load();
    }
}

QCoro::Task<void> runAddSection(QPointer<ZeltoSitesEditorScreen> screen) {
    auto chooseSectionTypeTask = chooseSectionType(screen.data());
    const std::optional<QString> type = co_await std::move(chooseSectionTypeTask);
    if (!type || !screen) {
        co_return;
    }
    auto stateTask = screen->state().addSection(*type);
    const std::optional<ZeltoSiteSection> created = co_await std::move(stateTask);
    if (created && screen) {
        auto openSectionTask = openSection(screen, *created);
        co_await std::move(openSectionTask);
    }
}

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
    if (yes && screen) {
        auto stateTask = screen->state().deleteSection(std::move(section));
        co_await std::move(stateTask);
    }
}

QCoro::Task<void> runPageDialog(QPointer<ZeltoSitesEditorScreen> screen, std::optional<ZeltoSitePage> page) {
    if (!screen) {
        co_return;
    }
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const auto field = [form, column](const QString& label, const QString& name, const QString& text) {
        auto* f = new GlassTextField(label, {}, 1.0, form);
        f->setObjectName(name);
        f->setText(text);
        f->lineEdit()->setAccessibleName(label);
        column->addWidget(f);
        return f;
    };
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
    if (!page) {
        // While adding, the slug follows the title.
        QObject::connect(title->lineEdit(), &QLineEdit::textChanged, slug, [slug](const QString& text) {
            slug->setText(zelto_sites_utils::zeltoSiteSlugify(text));
        });
    }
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
    question.accepts = [titleField, slugField] {
        if (!titleField || !slugField) {
            return false;
        }
        const bool titled = !titleField->text().trimmed().isEmpty();
        const bool linked = !zelto_sites_utils::zeltoSiteSlugify(slugField->text()).isEmpty();
        titleField->setError(titled ? QString() : DesignContext::instance().copy(QStringLiteral("Enter a page title.")));
        slugField->setError(linked ? QString()
                                   : DesignContext::instance().copy(QStringLiteral("Use Latin letters or digits for the link.")));
        return titled && linked;
    };
    auto askTask = site_editor_dialogs::ask(screen.data(), std::move(question));
    const bool yes = co_await std::move(askTask);
    if (!yes || !screen || !titleField || !slugField || !seoField || !descriptionField) {
        co_return;
    }
    const QString titleText = titleField->text();
    const QString slugText = slugField->text();
    const QString seoText = seoField->text();
    const QString descriptionText = descriptionField->toPlainText();
    auto stateTask = screen->state().savePage(std::move(page), titleText, slugText, seoText, descriptionText);
    (void)co_await std::move(stateTask);
}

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

class SectionsTab final : public SiteEditorTab {
public:
    SectionsTab(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent)
        : SiteEditorTab(screen, state, parent) {
        setObjectName(QStringLiteral("site_editor_sections_tab"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* bar = new QHBoxLayout;
        auto* chipsScroll = new QScrollArea(this);
        chipsScroll->setFrameShape(QFrame::NoFrame);
        chipsScroll->viewport()->setAutoFillBackground(false);
        chipsScroll->setWidgetResizable(true);
        chipsScroll->setFixedHeight(50);
        chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* chips = new QWidget(chipsScroll);
        m_chips = new QHBoxLayout(chips);
        m_chips->setContentsMargins(0, 0, 0, 0);
        m_chips->setSpacing(8);
        chipsScroll->setWidget(chips);
        bar->addWidget(chipsScroll, 1);
        auto* add = new KivoIconButton(QStringLiteral("add"), QStringLiteral("Add section"), 40, 22, this);
        add->setObjectName(QStringLiteral("site_editor_add_section"));
        connect(add, &TapControl::tapped, this,
                [this] { (void)runAddSection(QPointer<ZeltoSitesEditorScreen>(m_screen)); });
        bar->addWidget(add);
        column->addLayout(bar);

        m_body = new QStackedWidget(this);
        m_list = new VirtualList(m_body);
        m_list->setObjectName(QStringLiteral("site_editor_sections"));
        m_list->setAccessibleName(QStringLiteral("Sections"));
        m_empty = new EmptyState(
            QStringLiteral("No sections on this page"),
            QStringLiteral("Add a section from the library or regenerate with AI."),
            QStringLiteral("dashboard_customize"), QStringLiteral("Add section"),
            [this] { (void)runAddSection(QPointer<ZeltoSitesEditorScreen>(m_screen)); }, m_body);
        m_body->addWidget(m_list);
        m_body->addWidget(m_empty);
        column->addWidget(m_body, 1);
        connect(m_list, &VirtualList::opened, this,
                [this](const QString& key) { act(key, QStringLiteral("edit")); });
        connect(m_list, &VirtualList::actionTriggered, this,
                [this](const QString& key, const QString& id, const QRect&) { act(key, id); });
    }

    void refresh() override {
        const std::optional<ZeltoSiteDetail>& site = m_state.site();
        QStringList titles;
        if (site) {
            for (const ZeltoSitePage& page : site->pages) {
                titles.append(page.title);
            }
        }
        if (titles != m_titles) {
            m_titles = titles;
            editor_form::clearRows(m_chips);
            for (int index = 0; index < titles.size(); ++index) {
                auto* chip = new SelectChip(titles[index], false, m_chips->parentWidget());
                chip->setObjectName(QStringLiteral("site_editor_page_chip_%1").arg(index));
                connect(chip, &TapControl::tapped, this, [this, index] { m_state.selectPage(index); });
                m_chips->addWidget(chip);
            }
            m_chips->addStretch();
        }
        const QList<SelectChip*> chips = m_chips->parentWidget()->findChildren<SelectChip*>();
        for (SelectChip* chip : chips) {
            chip->setSelected(chip->objectName() ==
                              QStringLiteral("site_editor_page_chip_%1").arg(m_state.selectedPageIndex()));
        }
        const ZeltoSitePage* page = m_state.selectedPage();
        std::vector<VirtualCard> rows;
        if (page != nullptr && site) {
            const int count = static_cast<int>(page->sections.size());
            for (int index = 0; index < count; ++index) {
                const ZeltoSiteSection& section = page->sections[index];
                VirtualCard card;
                card.key = QString::number(section.id);
                card.title = zelto_sites_utils::zeltoSiteSectionLabel(section.type);
                if (const QString preview =
                        site_editor_rules::sectionPreview(section.content(), site->language);
                    !preview.isEmpty()) {
                    card.subtitle.push_back({preview, {}, 2});
                }
                if (!section.isVisible) {
                    card.pills.push_back({QStringLiteral("Hidden"), QStringLiteral("motion_photos_off"), {}});
                }
                card.actions = {cardAction(QStringLiteral("edit"), QStringLiteral("edit_note"),
                                           QStringLiteral("Edit section")),
                                cardAction(QStringLiteral("toggle"),
                                           section.isVisible ? QStringLiteral("check_circle")
                                                             : QStringLiteral("motion_photos_off"),
                                           section.isVisible ? QStringLiteral("Hide section")
                                                             : QStringLiteral("Show section")),
                                cardAction(QStringLiteral("up"), QStringLiteral("arrow_upward"),
                                           QStringLiteral("Move up"), index > 0),
                                cardAction(QStringLiteral("down"), QStringLiteral("arrow_downward"),
                                           QStringLiteral("Move down"), index < count - 1),
                                cardAction(QStringLiteral("remove"), QStringLiteral("delete"),
                                           QStringLiteral("Remove section"))};
                card.accessibleName = card.title;
                rows.push_back(std::move(card));
            }
        }
        m_body->setCurrentWidget(rows.empty() ? static_cast<QWidget*>(m_empty) : m_list);
        m_list->setRows(std::move(rows));
    }

private:
    void act(const QString& key, const QString& id) {
        const ZeltoSitePage* page = m_state.selectedPage();
        const ZeltoSiteSection* found = sectionById(page, key);
        if (found == nullptr) {
            return;
        }
        const ZeltoSiteSection section = *found;
        const int position = static_cast<int>(std::distance(page->sections.data(), found));
        QPointer<ZeltoSitesEditorScreen> screen(m_screen);
        if (id == QLatin1String("edit")) {
            (void)openSection(screen, section);
        } else if (id == QLatin1String("toggle")) {
            (void)m_state.toggleSection(section, !section.isVisible);
        } else if (id == QLatin1String("up")) {
            (void)m_state.reorderSections(position, position - 1);
        } else if (id == QLatin1String("down")) {
            (void)m_state.reorderSections(position, position + 1);
        } else if (id == QLatin1String("remove")) {
            (void)runRemoveSection(screen, section);
        }
    }

    QHBoxLayout* m_chips;
    QStringList m_titles;
    QStackedWidget* m_body;
    VirtualList* m_list;
    EmptyState* m_empty;
};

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
        connect(add, &TapControl::tapped, this,
                [this] { (void)runPageDialog(QPointer<ZeltoSitesEditorScreen>(m_screen), std::nullopt); });
        head->addWidget(add);
        column->addLayout(head);
        m_list = new VirtualList(this);
        m_list->setObjectName(QStringLiteral("site_editor_pages"));
        m_list->setAccessibleName(QStringLiteral("Pages"));
        m_list->setPlaceholder(QStringLiteral("No pages yet"));
        column->addWidget(m_list, 1);
        connect(m_list, &VirtualList::opened, this,
                [this](const QString& key) { act(key, QStringLiteral("edit")); });
        connect(m_list, &VirtualList::actionTriggered, this,
                [this](const QString& key, const QString& id, const QRect&) { act(key, id); });
    }

    void refresh() override {
        std::vector<VirtualCard> rows;
        if (const std::optional<ZeltoSiteDetail>& site = m_state.site()) {
            const int count = static_cast<int>(site->pages.size());
            for (int index = 0; index < count; ++index) {
                const ZeltoSitePage& page = site->pages[index];
                VirtualCard card;
                card.key = QString::number(page.id);
                card.title = page.title;
                card.picture =
                    VirtualCardPicture{{},
                                       QSize(40, 40),
                                       page.isHome ? QStringLiteral("home") : QStringLiteral("description"),
                                       {}};
                if (page.isHome) {
                    card.pills.push_back({QStringLiteral("HOME"), {}, design::palette().accent});
                }
                card.subtitle.push_back(
                    {QStringLiteral("/%1 · %2 sections").arg(page.slug).arg(page.sections.size())});
                card.actions = {cardAction(QStringLiteral("edit"), QStringLiteral("edit_note"),
                                           QStringLiteral("Edit page")),
                                cardAction(QStringLiteral("up"), QStringLiteral("arrow_upward"),
                                           QStringLiteral("Move up"), index > 0),
                                cardAction(QStringLiteral("down"), QStringLiteral("arrow_downward"),
                                           QStringLiteral("Move down"), index < count - 1)};
                if (!page.isHome) {
                    card.actions.push_back(cardAction(QStringLiteral("delete"), QStringLiteral("delete"),
                                                      QStringLiteral("Delete page")));
                }
                rows.push_back(std::move(card));
            }
        }
        m_list->setRows(std::move(rows));
    }

private:
    void act(const QString& key, const QString& id) {
        const std::optional<ZeltoSiteDetail>& site = m_state.site();
        if (!site) {
            return;
        }
        int position = -1;
        for (int index = 0; index < site->pages.size(); ++index) {
            if (QString::number(site->pages[index].id) == key) {
                position = index;
            }
        }
        if (position < 0) {
            return;
        }
        const ZeltoSitePage page = site->pages[position];
        QPointer<ZeltoSitesEditorScreen> screen(m_screen);
        if (id == QLatin1String("edit")) {
            (void)runPageDialog(screen, page);
        } else if (id == QLatin1String("up")) {
            (void)m_state.reorderPages(position, position - 1);
        } else if (id == QLatin1String("down")) {
            (void)m_state.reorderPages(position, position + 1);
        } else if (id == QLatin1String("delete")) {
            (void)runDeletePage(screen, page);
        }
    }

    VirtualList* m_list;
};

}  // namespace

namespace site_editor_tabs {

SiteEditorTab* sections(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new SectionsTab(screen, state, parent);
}

SiteEditorTab* pages(ZeltoSitesEditorScreen* screen, ZeltoSitesEditorScreenState& state, QWidget* parent) {
    return new PagesTab(screen, state, parent);
}

}  // namespace site_editor_tabs
