// The step pages of the lead purchase flow, its menu and its explanation sheet.
#include "screens/lead_store/buy_leads_steps.h"

#include "kivo/controls/icon_button.h"
#include "locale/ui_copy.h"
#include "screens/lead_store/lead_ui_kit.h"
#include "services/lead_store/buy_leads_state.h"
#include "services/lead_store/lead_store_texts.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPainter>

namespace buy_leads_steps {

namespace {

namespace kit = lead_ui_kit;
namespace texts = lead_store_texts;

const AppTheme& theme() {
    return DesignContext::instance().theme();
}

QLabel* line(const QString& text, const TextStyle& style, const QColor& colour, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    QFont font = design::font(style);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QColor muted() {
    return theme().palette.textSecondary;
}

ZeltoSurface* panel(QWidget* parent) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(20);
    return surface;
}

QVBoxLayout* column(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    return layout;
}

QString count(const char* englishTemplate, std::size_t value) {
    return lead_store_texts::trFormat(QString::fromLatin1(englishTemplate),
                         {{QStringLiteral("count"), QVariant::fromValue<qlonglong>(static_cast<qlonglong>(value))}});
}

// An outlined arrow of at least 48 by 48: "Move up" / "Move down"; disabled, it has no action.
KivoIconButton* rankIconButton(bool enabled, bool up, std::function<void()> action, QWidget* parent) {
    auto* button = new KivoIconButton(up ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                                      lead_store_texts::tr(up ? QStringLiteral("Move up") : QStringLiteral("Move down")), 48, 24, parent);
    button->setEnabled(enabled);
    button->setInteractive(enabled);
    if (enabled && action) {
        QObject::connect(button, &TapControl::tapped, button, std::move(action));
    }
    return button;
}

QWidget* unavailableProjects(const std::vector<LeadStoreProject>& projects, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("lead_unavailable_projects"));
    if (projects.empty()) {
        box->hide();
        return box;
    }
    const AppTheme& t = theme();
    QVBoxLayout* layout = column(box);
    layout->addWidget(line(lead_store_texts::tr(QStringLiteral("Unavailable projects")), t.text.titleMedium, t.scheme.onSurface, box, true));
    layout->addWidget(line(lead_store_texts::tr(QStringLiteral("These projects remain visible and are excluded from new purchases.")),
                           t.text.bodySmall, muted(), box));
    for (const LeadStoreProject& project : projects) {
        ZeltoSurface* card = panel(box);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(14, 12, 14, 12);
        auto* icon = new KivoIconButton(QStringLiteral("pause"), QString(), 28, 20, card);
        icon->setInteractive(false);
        icon->setFocusPolicy(Qt::NoFocus);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* lines = new QVBoxLayout();
        lines->addWidget(line(project.name, t.text.titleSmall, t.scheme.onSurface, card, true));
        lines->addWidget(line(lead_store_texts::tr(QStringLiteral("Currently unavailable")), t.text.bodySmall, muted(), card));
        if (!project.limitationNotice.isEmpty()) {
            lines->addWidget(line(project.limitationNotice, t.text.bodySmall, muted(), card));
        }
        row->addLayout(lines, 1);
        layout->addWidget(card);
    }
    return box;
}

QString limitLine(const LeadStoreProject& project) {
    if (!project.limitationNotice.isEmpty()) {
        return DesignContext::instance().isArabic() ? ui_copy::zeltoArabicDynamicCopy(project.limitationNotice)
                                                    : project.limitationNotice;
    }
    if (!project.monthlyLimit || *project.monthlyLimit < 1) {
        return lead_store_texts::tr(QStringLiteral("No monthly buyer limit"));
    }
    return lead_store_texts::trFormat(QStringLiteral("{used}/{limit} buyers this month"),
                         {{QStringLiteral("used"), QVariant::fromValue<qlonglong>(project.buyersThisMonth)},
                          {QStringLiteral("limit"), QVariant::fromValue<qlonglong>(*project.monthlyLimit)}});
}

}  // namespace

QWidget* packageStep(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("lead_step_package"));
    QVBoxLayout* layout = column(page);
    layout->addWidget(kit::leadSectionHeader(QStringLiteral("Select one lead bundle for this order."), QStringLiteral("Choose your package"), scale,
                                             count("{count} options", state.packages().size()), page));
    if (state.loading()) {
        layout->addWidget(kit::leadLoadingTile(QStringLiteral("Loading packages..."), page));
    } else if (state.packages().empty()) {
        layout->addWidget(kit::leadEmptyTile(QStringLiteral("No packages available"),
                                             QStringLiteral("Add package records in the Lead Store so buyers can start their setup."),
                                             scale, page));
    } else {
        QPointer<BuyLeadsRankedState> target(&state);
        for (const LeadStorePackage& package : state.packages()) {
            kit::LeadPackageCardData data;
            data.title = package.title;
            data.leadCount = package.leadCount;
            data.price = package.priceAed;
            data.pricePerLead = package.pricePerLead();
            data.selected = state.selectedPackage() && state.selectedPackage()->id == package.id;
            data.bestValue = state.isBestValue(package);
            const std::int64_t id = package.id;
            layout->addWidget(kit::leadPackageCard(data, scale, [target, id] {
                if (target) {
                    target->selectPackage(id);
                }
            }, page));
        }
    }
    if (!state.loading() && (!state.settings().purchasesEnabled || state.activeProjects().empty())) {
        layout->addWidget(unavailableProjects(state.projects(), page));
    }
    return page;
}

QWidget* projectsStep(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    const AppTheme& t = theme();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("lead_step_projects"));
    QVBoxLayout* layout = column(page);
    const std::vector<LeadStoreProject> active = state.activeProjects();
    layout->addWidget(kit::leadSectionHeader(
        QStringLiteral("All active projects are included. Use the arrows or drag to put your preferred project first."),
        QStringLiteral("Select project order"), scale, count("{count} projects", active.size()), page));
    if (state.loading()) {
        layout->addWidget(kit::leadLoadingTile(QStringLiteral("Loading projects..."), page));
        return page;
    }
    if (state.projects().empty()) {
        layout->addWidget(kit::leadEmptyTile(QStringLiteral("No active projects available"),
                                             QStringLiteral("Projects must be purchasable before they can appear in this ranking step."),
                                             scale, page));
    } else if (!active.empty()) {
        const std::vector<LeadStoreProject> ranked = state.rankedProjects();
        ZeltoSurface* summary = panel(page);
        auto* summaryColumn = new QVBoxLayout(summary);
        summaryColumn->setContentsMargins(16, 12, 16, 12);
        summaryColumn->addWidget(kit::leadSummaryRow(QStringLiteral("star_border"), QStringLiteral("Top priority"),
                                                     ranked.empty() ? QStringLiteral("Choose an order") : ranked.front().name, summary));
        summaryColumn->addWidget(line(count("{count} projects in priority order", state.rankedProjectIds().size()),
                                      t.text.bodySmall, muted(), summary));
        layout->addWidget(summary);

        QPointer<BuyLeadsRankedState> target(&state);
        const auto& ids = state.rankedProjectIds();
        const int total = static_cast<int>(ids.size());
        for (int position = 0; position < total; ++position) {
            ZeltoSurface* card = panel(page);
            card->setObjectName(QStringLiteral("lead_rank_card"));
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(14, 12, 14, 12);
            row->setSpacing(10);
            const LeadStoreProject* project = state.projectById(ids[static_cast<std::size_t>(position)]);
            if (project != nullptr) {
                auto* lines = new QVBoxLayout();
                lines->setSpacing(2);
                QLabel* title = line(QString::number(position + 1) + QStringLiteral(". ") + project->name, t.text.titleSmall,
                                     t.scheme.onSurface, card, true);
                title->setObjectName(QStringLiteral("lead_rank_title"));
                lines->addWidget(title);
                QStringList where;
                for (const QString& part : {project->developerName, project->city}) {
                    if (!part.isEmpty()) {
                        where.push_back(part);
                    }
                }
                if (!where.isEmpty()) {
                    lines->addWidget(line(where.join(QStringLiteral(" · ")), t.text.bodySmall, muted(), card));
                }
                if (position == 0) {
                    lines->addWidget(line(lead_store_texts::tr(QStringLiteral("Top priority")), t.text.labelMedium, kit::accentText(), card, true));
                }
                lines->addWidget(line(lead_store_texts::tr(project->isMonthlyLimitReached() ? QStringLiteral("Monthly limit reached")
                                                                                : QStringLiteral("Ready for purchase")),
                                      t.text.bodySmall, t.scheme.onSurface, card));
                lines->addWidget(line(limitLine(*project), t.text.bodySmall, muted(), card));
                row->addLayout(lines, 1);
                card->setAccessibleName(project->name);
            }
            row->addWidget(rankIconButton(position > 0, true, [target, position] {
                if (target) {
                    target->moveProject(position, position - 1);
                }
            }, card));
            row->addWidget(rankIconButton(position < total - 1, false, [target, position] {
                if (target) {
                    target->moveProject(position, position + 1);
                }
            }, card));
            layout->addWidget(card);
        }
    }
    layout->addWidget(unavailableProjects(state.unavailableProjects(), page));
    return page;
}

QWidget* languagesStep(BuyLeadsRankedState& state, double scale, QWidget* parent) {
    const AppTheme& t = theme();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("lead_step_languages"));
    QVBoxLayout* layout = column(page);
    layout->addWidget(kit::leadSectionHeader(
        QStringLiteral("Tap a language to select it. Select at least one, then set your preferred order below."),
        QStringLiteral("Choose your working languages"), scale,
        count("{count} languages", state.languages().size()), page));
    if (!state.checkoutAvailable()) {
        layout->addWidget(kit::leadWarningCard(QStringLiteral("Stripe checkout is unavailable"), scale, page));
    }
    QPointer<BuyLeadsRankedState> target(&state);
    if (state.loading()) {
        layout->addWidget(kit::leadLoadingTile(QStringLiteral("Loading languages..."), page));
    } else if (state.languages().empty()) {
        layout->addWidget(kit::leadEmptyTile(QStringLiteral("No languages available"),
                                             QStringLiteral("Add active projects with language data to unlock this final step."),
                                             scale, page));
    } else {
        for (const LeadStoreLanguageOption& option : state.languages()) {
            kit::LeadChoiceTile::Data data;
            data.title = texts::languageName(option.language);
            data.subtitle = option.projectCount == 1
                                ? lead_store_texts::tr(QStringLiteral("Available in 1 project"))
                                : lead_store_texts::trFormat(QStringLiteral("Available in {count} projects"),
                                                {{QStringLiteral("count"), QVariant::fromValue<qlonglong>(option.projectCount)}});
            data.icon = QStringLiteral("public");
            data.selected = state.selectedLanguages().contains(option.language);
            data.multiSelect = true;
            const QString value = option.language;
            auto* tile = new kit::LeadChoiceTile(data, [target, value] {
                if (target && !target->paying()) {
                    target->toggleLanguage(value);
                }
            }, page);
            tile->setObjectName(QStringLiteral("language-") + value);
            layout->addWidget(tile);
        }
        if (!state.selectedLanguages().isEmpty()) {
            ZeltoSurface* card = panel(page);
            card->setObjectName(QStringLiteral("lead_language_ranking"));
            auto* cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(16, 14, 16, 14);
            cardColumn->setSpacing(8);
            cardColumn->addWidget(line(lead_store_texts::tr(QStringLiteral("Rank selected languages")), t.text.titleMedium, t.scheme.onSurface, card, true));
            cardColumn->addWidget(line(lead_store_texts::tr(QStringLiteral("Use the arrows or drag to change priority.")), t.text.bodySmall, muted(), card));
            const QStringList& selected = state.selectedLanguages();
            const int total = static_cast<int>(selected.size());
            for (int position = 0; position < total; ++position) {
                const QString value = selected[position];
                auto* row = new QHBoxLayout();
                row->setSpacing(8);
                QLabel* rank = line(QString::number(position + 1), t.text.titleSmall, kit::accentText(), card, true);
                rank->setFixedWidth(32);
                rank->setAlignment(Qt::AlignCenter);
                row->addWidget(rank);
                const QString name = state.languageByCode(value) != nullptr ? texts::languageName(value) : QString();
                row->addWidget(line(name, t.text.bodyMedium, t.scheme.onSurface, card, true), 1);
                row->addWidget(rankIconButton(position > 0, true, [target, position] {
                    if (target) {
                        target->reorderLanguages(position, position - 1);
                    }
                }, card));
                row->addWidget(rankIconButton(position < total - 1, false, [target, position] {
                    if (target) {
                        target->reorderLanguages(position, position + 1);
                    }
                }, card));
                auto* remove = new KivoIconButton(QStringLiteral("close"), lead_store_texts::tr(QStringLiteral("Remove language")), 48, 20, card);
                QObject::connect(remove, &TapControl::tapped, remove, [target, value] {
                    if (target && !target->paying()) {
                        target->toggleLanguage(value);
                    }
                });
                row->addWidget(remove);
                cardColumn->addLayout(row);
            }
            layout->addWidget(card);
        }
    }

    // The review before payment.
    ZeltoSurface* review = panel(page);
    review->setObjectName(QStringLiteral("lead_review_card"));
    auto* reviewColumn = new QVBoxLayout(review);
    reviewColumn->setContentsMargins(16, 14, 16, 14);
    reviewColumn->setSpacing(6);
    reviewColumn->addWidget(line(lead_store_texts::tr(QStringLiteral("Review before payment")), t.text.titleMedium, t.scheme.onSurface, review, true));
    reviewColumn->addWidget(line(lead_store_texts::tr(QStringLiteral("A quick summary of what will be sent to checkout.")), t.text.bodySmall, muted(), review));
    const auto& package = state.selectedPackage();
    reviewColumn->addWidget(kit::leadSummaryRow(
        QStringLiteral("shopping_bag"), QStringLiteral("Package"),
        package ? texts::leadPackageSummary(package->title, package->leadCount) : QStringLiteral("Not selected yet"), review));
    const std::size_t rankedCount = state.rankedProjectIds().size();
    reviewColumn->addWidget(kit::leadSummaryRow(
        QStringLiteral("view_list"), QStringLiteral("Projects ranked"),
        rankedCount == 0 ? QStringLiteral("No active projects ranked") : count("{count} projects in priority order", rankedCount),
        review));
    const std::vector<LeadStoreProject> ranked = state.rankedProjects();
    reviewColumn->addWidget(kit::leadSummaryRow(QStringLiteral("star_border"), QStringLiteral("Top priority"),
                                                ranked.empty() ? QStringLiteral("Not available") : ranked.front().name, review));
    QStringList names;
    for (const LeadStoreLanguageOption& option : state.rankedLanguageOptions()) {
        names.push_back(texts::languageName(option.language));
    }
    reviewColumn->addWidget(kit::leadSummaryRow(QStringLiteral("public"), QStringLiteral("Languages"),
                                                names.isEmpty() ? QStringLiteral("Choose at least one") : names.join(QStringLiteral(", ")),
                                                review));
    reviewColumn->addWidget(kit::leadSummaryRow(QStringLiteral("public"), QStringLiteral("Top language"),
                                                names.isEmpty() ? QStringLiteral("Not selected") : names.front(), review));
    layout->addWidget(review);
    return page;
}

QCoro::Task<QString> showMoreOptions(QPointer<QWidget> context) {
    if (!context) {
        co_return QString();
    }
    BottomSheetOptions options;
    options.maxWidth = 560;
    auto future = showZeltoLiquidBottomSheet(
        context.data(),
        [](ZeltoBottomSheet* sheet) {
            auto* content = new QWidget(sheet);
            content->setObjectName(QStringLiteral("lead_more_options"));
            auto* layout = new QVBoxLayout(content);
            layout->setContentsMargins(16, 16, 16, 16);
            auto* group = new KivoGroup(lead_store_texts::tr(QStringLiteral("More options")), QString(), content);
            QPointer<ZeltoBottomSheet> owner(sheet);
            const struct {
                const char* label;
                const char* icon;
                const char* result;
            } entries[] = {{"Purchase help", "tips_and_updates", kHelp}, {"Help", "help_outline", kGuide}, {"Refresh", "refresh", kRefresh}};
            for (const auto& entry : entries) {
                auto* row = new KivoListRow(lead_store_texts::tr(QString::fromLatin1(entry.label)), QString(), QString::fromLatin1(entry.icon), group);
                row->setAccessibleName(lead_store_texts::tr(QString::fromLatin1(entry.label)));
                const QString result = QString::fromLatin1(entry.result);
                QObject::connect(row, &TapControl::tapped, row, [owner, result] {
                    if (owner) {
                        owner->close(result);
                    }
                });
                group->addRow(row);
            }
            layout->addWidget(group);
            return content;
        },
        options);
    const QVariant chosen = co_await std::move(future);
    co_return chosen.isValid() ? chosen.toString() : QString();
}

QCoro::Task<void> showFlowInfoSheet(QPointer<QWidget> context) {
    if (!context) {
        co_return;
    }
    BottomSheetOptions options;
    options.maxWidth = 560;
    options.isScrollControlled = true;
    auto future = showZeltoLiquidBottomSheet(
        context.data(),
        [](ZeltoBottomSheet* sheet) {
            const AppTheme& t = theme();
            auto* content = new QWidget(sheet);
            content->setObjectName(QStringLiteral("lead_flow_info"));
            auto* layout = new QVBoxLayout(content);
            layout->setContentsMargins(20, 20, 20, 20);
            layout->setSpacing(12);
            layout->addWidget(line(lead_store_texts::tr(QStringLiteral("How this works")), t.text.titleLarge, t.scheme.onSurface, content, true));
            const std::pair<const char*, const char*> lines[] = {
                {"1. Choose package", "Pick one package that matches the volume you want."},
                {"2. Rank projects", "Drag all active projects from highest priority to lowest priority."},
                {"3. Choose languages", "Select the languages you support, then rank them from highest priority to lowest priority."},
                {"4. Secure payment", "Your package, project order, and selected languages are sent to checkout."},
            };
            for (const auto& [title, text] : lines) {
                auto* row = new QHBoxLayout();
                row->setSpacing(12);
                auto* mark = new KivoIconButton(QStringLiteral("check_circle"), QString(), 28, 22, content);
                mark->setInteractive(false);
                mark->setFocusPolicy(Qt::NoFocus);
                row->addWidget(mark, 0, Qt::AlignTop);
                auto* texts = new QVBoxLayout();
                texts->setSpacing(2);
                texts->addWidget(line(lead_store_texts::tr(QString::fromLatin1(title)), t.text.titleSmall, t.scheme.onSurface, content, true));
                texts->addWidget(line(lead_store_texts::tr(QString::fromLatin1(text)), t.text.bodySmall, muted(), content));
                row->addLayout(texts, 1);
                layout->addLayout(row);
            }
            auto* close = new ZeltoLiquidButton(lead_store_texts::tr(QStringLiteral("Close")), content);
            close->setAccessibleName(lead_store_texts::tr(QStringLiteral("Close")));
            QPointer<ZeltoBottomSheet> owner(sheet);
            close->setSyncAction([owner] {
                if (owner) {
                    owner->close();
                }
            });
            layout->addWidget(close);
            return content;
        },
        options);
    (void)co_await std::move(future);
}

}  // namespace buy_leads_steps
