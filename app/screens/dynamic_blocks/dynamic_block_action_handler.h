// What a tap on a dynamic block does: the click event, the module controls before a module opens,
// then a link, a call, an e-mail, the block's message or a page of the application.
#pragma once

#include "models/home_blocks/app_dynamic_block.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class ZeltoLiquidAlertDialog;

class AppDynamicBlockActionHandler {
public:
    // Asks the module controls whether the module may open (showing their sheet when it may not).
    using Gate = std::function<QCoro::Task<bool>(QPointer<QWidget> context, QString moduleKey)>;
    using PageBuilder = std::function<QWidget*(QWidget* parent)>;
    // Pushes the page over `from` as a page of its own, inside the module boundary of `moduleKey`.
    using Pusher = std::function<void(QWidget* from, std::optional<QString> moduleKey, PageBuilder page,
                                      QString routeName)>;

    // What the workspace offers the blocks. Without a gate the module controls' status decides
    // silently (only "enabled" and unknown keys open); an action whose page is not offered, or with no
    // pusher, shows "This ZELTO block action is not available yet.".
    struct Hooks {
        Gate canOpen;
        Pusher push;
        // Action name ("open_wallet", "open_crm", …) → its page.
        std::map<QString, PageBuilder> pages;
    };
    static void setHooks(Hooks hooks);
    [[nodiscard]] static const Hooks& hooks();

    // Sends the click, then runs the block's action. Nothing opens once `context` is gone.
    [[nodiscard]] static QCoro::Task<void> handleTap(QPointer<QWidget> context, AppDynamicBlock block,
                                                     QString placement);
    // The block's message in an alert dialog with one "Close" button; returns at once.
    static QPointer<ZeltoLiquidAlertDialog> showModalMessage(QWidget* context, const AppDynamicBlock& block);
};
