// The console's entry on the chat page: the "Admin" item, last in its More menu and More sheet, for a
// signed-in user whose user type, lower-cased, contains "admin"; choosing it pushes the console over the
// chat page, and leaving the console returns there.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace chat_admin_entry {

inline constexpr char kLabel[] = "Admin";
inline constexpr char kIcon[] = "dashboard_customize";

// Whether the signed-in user sees the entry.
[[nodiscard]] bool shown();
// Pushes the console over `context`; `closed` runs when the console has gone (the chat page loads its
// model, mode and image lists again there).
void open(QWidget* context, std::function<void()> closed = {});

}  // namespace chat_admin_entry
