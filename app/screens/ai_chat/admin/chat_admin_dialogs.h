// The console's editor dialogs: the mode editor, the image type editor and the seed dialog. Each keeps
// its values while open, refuses Save without its required fields (a message, the dialog stays), closes
// with the service's answer, and has its tab reload as the tab's rules say. Save is disabled while it
// runs; a save that fails without an answer keeps the dialog and what was typed.
#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>

class ChatAdminListState;
class QWidget;

namespace chat_admin_dialogs {

using Say = std::function<void(const QString&)>;

void editMode(QWidget* tab, ChatAdminListState& state, const boost::json::object* mode, Say say);
void editImagePreset(QWidget* tab, ChatAdminListState& state, const boost::json::object* preset, Say say);
void addSeed(QWidget* tab, ChatAdminListState& state, Say say);

}  // namespace chat_admin_dialogs
