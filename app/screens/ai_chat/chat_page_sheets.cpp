// The chat page's pickers and small controls.
#include "screens/ai_chat/chat_page_sheets.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "locale/ui_copy.h"
#include "models/ai_content/chat_block_rules.h"
#include "screens/ai_chat/admin/chat_admin_entry.h"
#include "screens/ai_chat/chat_page.h"
#include "services/ai_chat/mode_vocabulary.h"
#include "services/voice/zelto_agent_voice.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

namespace chat_page_sheets {
namespace {

QString sheetCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// A text built around a value, in Arabic through the dynamic copy.
QString builtCopy(const QString& text) {
    return DesignContext::instance().isArabic() ? ui_copy::zeltoArabicDynamicCopy(text) : text;
}

}  // namespace

QString modeIcon(const QString& keyword) {
    const QString name = ai_chat::modeIconName(ai_chat::modeIconFromKeyword(keyword));
    return app_icons::has(name) ? name : QStringLiteral("auto_awesome");
}

namespace {

// Editing the agent's profile ends a running voice session first, then opens the set-up dialog while the page
// is still there.
QCoro::Task<void> runEditAgentProfile(QPointer<ChatPage> page) {
    QCoro::Task<void> stopping = page->voice().stop();
    co_await std::move(stopping);
    if (page && ChatPage::agentHooks().openSetup) {
        ChatPage::agentHooks().openSetup(page);
    }
}

void editAgentProfile(QPointer<ChatPage> page) {
    QCoro::Task<void> editing = runEditAgentProfile(std::move(page));
    (void)editing;
}

struct SheetRow {
    QString title;
    QString subtitle;
    QString icon;
    bool current = false;
    std::function<void()> action;
};

// The administration console's entry, last, for an administrator; the page's lists load again after it.
void appendAdminEntry(QList<SheetRow>& rows, QPointer<ChatPage> page) {
    if (!chat_admin_entry::shown()) {
        return;
    }
    rows.append({QString::fromLatin1(chat_admin_entry::kLabel), {}, QString::fromLatin1(chat_admin_entry::kIcon), false,
                 [page] {
                     if (page) {
                         chat_admin_entry::open(page, [page] {
                             if (page) {
                                 page->state().reloadOptions();
                             }
                         });
                     }
                 }});
}

// A sheet of rows; a row closes the sheet, then acts.
void showRows(QPointer<ChatPage> page, const QString& title, QList<SheetRow> rows) {
    if (!page) {
        return;
    }
    BottomSheetOptions options;
    options.maxWidth = 520;
    options.showDragHandle = true;
    (void)showZeltoLiquidBottomSheet(
        page,
        [title, rows](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* content = new QWidget();
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(16, 8, 16, 16);
            column->setSpacing(4);
            column->addWidget(page_text::label(title, page_text::Role::heading, content));
            QPointer<ZeltoBottomSheet> held(sheet);
            for (const SheetRow& row : rows) {
                const std::function<void()> action = row.action;
                auto* item = new ListRow(row.title, row.subtitle, row.icon,
                                         [held, action] {
                                             if (held) {
                                                 held->close();
                                             }
                                             if (action) {
                                                 QTimer::singleShot(0, action);
                                             }
                                         },
                                         content);
                if (row.current) {
                    auto* check = new KivoIconButton(QStringLiteral("check"), sheetCopy(QStringLiteral("Selected")), 32, 20, item);
                    check->setInteractive(false);
                    item->addTrailing(check);
                    item->setAccessibleDescription(sheetCopy(QStringLiteral("Selected")));
                }
                column->addWidget(item);
            }
            return content;
        },
        options);
}

}  // namespace

void showModeSheet(QPointer<ChatPage> page) {
    if (!page || page->state().busy() || page->state().isAgent()) {
        return;
    }
    ChatPageState& state = page->state();
    QList<SheetRow> rows;
    const QString current = state.currentMode().key;
    for (const ChatModeOption& mode : state.effectiveModes()) {
        const QString key = mode.key;
        rows.append({sheetCopy(mode.title), sheetCopy(mode.subtitle.value_or(QString())), modeIcon(mode.icon), key == current,
                     [page, key] {
                         if (page) {
                             page->state().chooseMode(key);
                         }
                     }});
    }
    showRows(page, sheetCopy(QStringLiteral("Mode")), rows);
}

void showModelSheet(QPointer<ChatPage> page) {
    if (!page || page->state().busy()) {
        return;
    }
    ChatPageState& state = page->state();
    QList<SheetRow> rows;
    const auto choose = [page](const QString& key) {
        return [page, key] {
            if (page) {
                page->state().setModel(key);
            }
        };
    };
    rows.append({sheetCopy(QStringLiteral("Auto")), {}, QStringLiteral("auto_awesome"), state.modelKey() == QLatin1String("auto"),
                 choose(QStringLiteral("auto"))});
    for (const AiModelOption& model : state.models()) {
        if (model.key == QLatin1String("auto")) {
            continue;
        }
        rows.append({model.label, model.provider, QStringLiteral("token"), state.modelKey() == model.key, choose(model.key)});
    }
    const QString label = state.modelLabel(state.modelKey());
    showRows(page, sheetCopy(QStringLiteral("AI model")) + QStringLiteral(" — ") + (label.isEmpty() ? sheetCopy(QStringLiteral("Auto")) : label),
             rows);
}

void showMoreSheet(QPointer<ChatPage> page, bool fromHistory) {
    if (!page || page->state().busy()) {
        return;
    }
    ChatPageState& state = page->state();
    QList<SheetRow> rows;
    if (fromHistory) {
        // The history's sheet: save and a new chat (named so in both experiences).
        rows.append({sheetCopy(QStringLiteral("Save conversation")), {}, QStringLiteral("push_pin"), false, [page] {
                         if (page) {
                             (void)page->state().saveConversation();
                         }
                     }});
        rows.append({sheetCopy(QStringLiteral("New chat")), {}, QStringLiteral("chat_bubble"), false, [page] {
                         if (page) {
                             page->state().newChat();
                         }
                     }});
        appendAdminEntry(rows, page);
        showRows(page, sheetCopy(QStringLiteral("More")), rows);
        return;
    }
    if (state.isAgent() && ChatPage::agentHooks().openSetup) {
        rows.append({DesignContext::instance().pick(QStringLiteral("Agent name and capabilities"), QStringLiteral("اسم وكيلك ودوره")), {},
                     QStringLiteral("hub"), false, [page] {
                         if (page) {
                             editAgentProfile(page);
                         }
                     }});
    }
    rows.append({DesignContext::instance().pick(QStringLiteral("About ZELTO AI / human review"), QStringLiteral("حول ZELTO AI / المراجعة البشرية")),
                 {}, QStringLiteral("verified"), false, [page] {
                     const auto& open = ChatPage::agentHooks().openNotice;
                     if (!page) {
                         return;
                     }
                     if (!open) {
                         page_toast::showUnavailable(QStringLiteral("The responsible-AI notice"));
                         return;
                     }
                     const ChatPageState& current = page->state();
                     open(page, current.isAgent() ? QStringLiteral("agent") : QStringLiteral("general_ai"), current.sessionId(),
                          current.modelKey().isEmpty() ? std::nullopt : std::optional<QString>(current.modelKey()));
                 }});
    rows.append({sheetCopy(state.isAgent() ? QStringLiteral("New task") : QStringLiteral("New chat")), {}, QStringLiteral("chat_bubble"), false,
                 [page] {
                     if (page) {
                         page->state().newChat();
                     }
                 }});
    rows.append({sheetCopy(QStringLiteral("Save conversation")), {}, QStringLiteral("push_pin"), false, [page] {
                     if (page) {
                         (void)page->state().saveConversation();
                     }
                 }});
    appendAdminEntry(rows, page);
    showRows(page, sheetCopy(QStringLiteral("More")), rows);
}

QWidget* imageBars(QPointer<ChatPage> page, QWidget* parent) {
    auto* bars = new QWidget(parent);
    bars->setObjectName(QStringLiteral("chat_image_bars"));
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!page) {
        return bars;
    }
    ChatPageState& state = page->state();
    const bool usable = !state.busy();
    struct Option {
        QString key;
        QString label;
    };
    QList<Option> types;
    for (const ChatModeOption& type : state.imageTypes()) {
        types.append({type.key, type.title});
    }
    if (types.isEmpty()) {
        types = {{QStringLiteral("auto"), QStringLiteral("Auto")},           {QStringLiteral("ad"), QStringLiteral("Ad / Poster")},
                 {QStringLiteral("building"), QStringLiteral("Building")},   {QStringLiteral("interior"), QStringLiteral("Interior")},
                 {QStringLiteral("social"), QStringLiteral("Social Post")},  {QStringLiteral("logo"), QStringLiteral("Logo")},
                 {QStringLiteral("realistic"), QStringLiteral("Realistic")}, {QStringLiteral("art"), QStringLiteral("Art")}};
    }
    auto* typeRow = new QHBoxLayout();
    typeRow->setSpacing(6);
    for (const Option& type : std::as_const(types)) {
        auto* chip = new SelectChip(sheetCopy(type.label), type.key == state.imageType(), bars);
        chip->setInteractive(usable);
        QObject::connect(chip, &TapControl::tapped, bars, [page, key = type.key] {
            if (page) {
                page->state().setImageType(key);
            }
        });
        typeRow->addWidget(chip);
    }
    typeRow->addStretch();
    column->addLayout(typeRow);
    auto* levelRow = new QHBoxLayout();
    levelRow->setSpacing(6);
    levelRow->addWidget(page_text::label(sheetCopy(QStringLiteral("Quality")), page_text::Role::label, bars));
    const QList<Option> levels{{QStringLiteral("standard"), QStringLiteral("Standard")},
                               {QStringLiteral("high"), QStringLiteral("High")},
                               {QStringLiteral("ultra"), QStringLiteral("Ultra")}};
    for (const Option& level : levels) {
        auto* chip = new SelectChip(sheetCopy(level.label), level.key == state.imageLevel(), bars);
        chip->setInteractive(usable);
        QObject::connect(chip, &TapControl::tapped, bars, [page, key = level.key] {
            if (page) {
                page->state().setImageLevel(key);
            }
        });
        levelRow->addWidget(chip);
    }
    auto* enhance = new SelectChip(QStringLiteral("AI"), state.imageEnhance(), bars);
    enhance->setInteractive(usable);
    QObject::connect(enhance, &TapControl::tapped, bars, [page] {
        if (page) {
            page->state().toggleImageEnhance();
        }
    });
    levelRow->addWidget(enhance);
    levelRow->addStretch();
    column->addLayout(levelRow);
    return bars;
}

QWidget* suggestionBanner(QPointer<ChatPage> page, const QString& modeKey, QWidget* parent) {
    auto* banner = SectionCard::panel(parent, 6, 16);
    banner->setObjectName(QStringLiteral("chat_suggestion"));
    if (!page) {
        return banner;
    }
    // A key the service names but no mode of the list holds is its own title: a mode's title is a word
    // or two, and the button that carries it is as wide as its label.
    constexpr qsizetype kTitleLength = 40;
    const QString title = chat_block_rules::cutText(page->state().modeTitle(modeKey), kTitleLength);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(page_text::label(builtCopy(QStringLiteral("This fits ") + title + QStringLiteral(" mode better.")),
                                    page_text::Role::body, banner, true),
                   1);
    auto* accept = new GlassButton(builtCopy(QStringLiteral("Switch to ") + title), {}, true, banner);
    accept->setObjectName(QStringLiteral("chat_suggestion_accept"));
    accept->setOnPressed([page, modeKey] {
        if (page) {
            page->state().acceptSuggestion(modeKey);
        }
    });
    row->addWidget(accept);
    auto* dismiss = new KivoIconButton(QStringLiteral("close"), sheetCopy(QStringLiteral("Dismiss")), 36, 20, banner);
    QObject::connect(dismiss, &TapControl::tapped, banner, [page] {
        if (page) {
            page->state().dismissSuggestion();
        }
    });
    row->addWidget(dismiss);
    banner->body()->addLayout(row);
    return banner;
}

}  // namespace chat_page_sheets
