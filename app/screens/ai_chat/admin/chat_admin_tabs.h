// The console's tab pages (inside the console only): each owns its state and draws it.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ZeltoChatRepository;

namespace chat_admin_tabs {

using Say = std::function<void(const QString&)>;

// 0 Overview, 1 Models, 2 Modes, 3 Image, 4 Seeds, 5 Limits, 6 Credits; each starts its load.
[[nodiscard]] QWidget* make(int index, std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent);
// Loads the tab again.
void reload(QWidget* tab);

[[nodiscard]] QWidget* makeOverview(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent);
[[nodiscard]] QWidget* makeList(int index, std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent);
[[nodiscard]] QWidget* makeLimits(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent);
[[nodiscard]] QWidget* makeCredits(std::shared_ptr<ZeltoChatRepository> repository, Say say, QWidget* parent);

// Every tab page: a reload that its owner can call.
class TabPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void reload() = 0;
};

}  // namespace chat_admin_tabs
