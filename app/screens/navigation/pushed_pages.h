// A pushed page a caller waits for: until it closes, or until it hands back a value.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace desktop_navigation {

// Pushes the page `build` makes on the nearest navigator (desktopPush) and finishes when that page has
// been destroyed (at once when nothing could be pushed).
[[nodiscard]] QCoro::Task<void> pushAndWait(QWidget* context, std::function<QWidget*(QWidget*)> build,
                                            QString routeName);

// Pushes the page `build` makes and waits until it closes: with the value handed to `done` (the page is
// then popped), or an invalid value when it closed otherwise or nothing could be pushed.
using ResultPageBuilder = std::function<QWidget*(QWidget* parent, std::function<void(QVariant)> done)>;
[[nodiscard]] QCoro::Task<QVariant> pushForResult(QWidget* context, ResultPageBuilder build, QString routeName);

}  // namespace desktop_navigation
