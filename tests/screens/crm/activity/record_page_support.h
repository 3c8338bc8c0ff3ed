// What the CRM record pages' widget tests share: a window to show a page in, the openers of the record
// dialogs, and finding controls and texts the way a screen reader does.
#pragma once

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/virtual_list.h"
#include "screens/crm/clients/client_editor.h"
#include "screens/crm/deals/deal_editor.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/tasks/task_editor.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QTest>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace crm_record_tests {

// Installs the record dialogs as the application does, and removes them afterwards.
struct RecordOpeners {
    RecordOpeners() {
        crm_openers::Openers& openers = crm_openers::set();
        openers.openDealEditor = [](QWidget* context, AppState& state, std::optional<Deal> deal) {
            return crm_home::openDealEditorDialog(context, state, std::move(deal));
        };
        openers.openTaskEditor = [](QWidget* context, AppState& state, std::optional<FollowUpTask> task) {
            return crm_home::openTaskEditorDialog(context, state, std::move(task));
        };
        openers.openClientEditor = [](QWidget* context, AppState& state, std::optional<Client> client) {
            return crm_home::openClientEditorDialog(context, state, std::move(client));
        };
        ViewEnvironment still = DesignContext::instance().environment();
        still.disableAnimations = true;
        DesignContext::instance().setEnvironment(still);
    }
    ~RecordOpeners() {
        crm_openers::set() = {};
        DesignContext::instance().setEnvironment({});
    }
};

// A shown window of `width` × 800 holding the page.
class PageWindow {
public:
    explicit PageWindow(int width = 1000) {
        m_window.resize(width, 800);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_layout = layout;
    }
    template <class Page, class... Args>
    Page* show(Args&&... args) {
        auto* page = new Page(std::forward<Args>(args)..., &m_window);
        m_layout->addWidget(page);
        m_window.show();
        QCoreApplication::processEvents();
        return page;
    }
    [[nodiscard]] QWidget* window() { return &m_window; }

private:
    QWidget m_window;
    QVBoxLayout* m_layout;
};

// Every text a reader meets under `root`: labels, clamped texts, pills and accessible names.
inline QStringList texts(const QWidget* root) {
    QStringList out;
    for (const QWidget* each : root->findChildren<QWidget*>()) {
        if (!each->isVisibleTo(root->window())) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(each)) {
            out.append(label->text());
        } else if (const auto* clamped = qobject_cast<const ClampedText*>(each)) {
            out.append(clamped->text());
        } else if (const auto* pill = qobject_cast<const Pill*>(each)) {
            out.append(pill->text());
        }
        if (!each->accessibleName().isEmpty()) {
            out.append(each->accessibleName());
        }
        // A list's rows are no widgets: the texts of their cards.
        if (const auto* list = qobject_cast<const VirtualList*>(each)) {
            for (int row = 0; row < list->cards()->rowCount(); ++row) {
                const VirtualCard& card = list->cards()->card(row);
                out << card.title << card.footer << card.accessibleName << card.accessibleDescription;
                for (const auto* lines : {&card.subtitle, &card.lines}) {
                    for (const VirtualCardLine& line : *lines) {
                        out << line.text;
                    }
                }
                for (const VirtualCardPill& pill : card.pills) {
                    out << pill.text;
                }
                if (card.titlePill) {
                    out << card.titlePill->text;
                }
            }
        }
    }
    return out;
}

// The keys of the rows of the (first shown) list under `root`, top to bottom.
inline QStringList rowKeys(const QWidget* root) {
    for (const VirtualList* list : root->findChildren<VirtualList*>()) {
        if (list->isVisibleTo(root->window())) {
            return list->cards()->keys();
        }
    }
    return {};
}

// The record menu the page under `root` popped (its items' untranslated labels in `data`).
inline QMenu* poppedMenu(QWidget* root) {
    return root->findChild<QMenu*>(QStringLiteral("crm_record_menu"));
}

// Runs the popped menu's item whose English label is `label`; false when there is none.
inline bool chooseMenuItem(QWidget* root, const QString& label) {
    QMenu* menu = poppedMenu(root);
    if (menu == nullptr) {
        return false;
    }
    for (QAction* action : menu->actions()) {
        if (action->data().toString() == label) {
            action->trigger();
            menu->close();
            return true;
        }
    }
    return false;
}

// Taps the painted button `actionId` of the row `key` of the list under `root`.
inline bool tapRowAction(QWidget* root, const QString& key, const QString& actionId) {
    for (VirtualList* list : root->findChildren<VirtualList*>()) {
        if (list->isVisibleTo(root->window()) && list->cards()->rowOf(key)) {
            const QRect box = list->rowRect(key);
            Q_EMIT list->actionTriggered(key, actionId, QRect(list->viewport()->mapToGlobal(box.topLeft()), box.size()));
            return true;
        }
    }
    return false;
}

inline bool shows(const QWidget* root, const QString& text) {
    return texts(root).contains(text);
}

template <class T = TapControl>
T* named(const QWidget* root, const QString& name) {
    for (T* each : root->findChildren<T*>()) {
        if (each->accessibleName() == name && each->isVisibleTo(root->window())) {
            return each;
        }
    }
    return nullptr;
}

// The dialog shown over `window`, once it is visible.
inline GlassDialog* openDialog(QWidget* window) {
    GlassDialog* dialog = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (dialog = window->findChild<GlassDialog*>()) != nullptr && dialog->isVisible(); }, 3000);
    return dialog;
}

// Taps the "More" button under `root` and runs the menu's item `label`.
inline bool runMenuItem(QWidget* root, const QString& label) {
    TapControl* more = named(root, QStringLiteral("More"));
    if (more == nullptr) {
        return false;
    }
    more->activate();
    auto* menu = more->findChild<QMenu*>(QStringLiteral("crm_record_menu"));
    if (menu == nullptr) {
        return false;
    }
    for (QAction* action : menu->actions()) {
        if (action->data().toString() == label) {
            action->trigger();
            menu->close();
            return true;
        }
    }
    return false;
}

}  // namespace crm_record_tests
