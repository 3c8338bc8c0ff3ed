// The AI administration console: one full page with the title "Zelto AI — Admin", a scrolling tab bar
// (Overview, Models, Modes, Image, Seeds, Limits, Credits) and the chosen tab below. Every tab uses the
// page's one AI client; a tab's state is made when it is shown and dropped when another is chosen, so
// showing it again loads again. English only. The back end decides who may use it.
#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QTimer;
class QVBoxLayout;
class ZeltoChatRepository;
class ZeltoLiquidTabBar;

class ChatAdminScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMessageMs = 4000;

    // Without a client the page makes its own (60 s a request).
    explicit ChatAdminScreen(QWidget* parent = nullptr, std::shared_ptr<ZeltoChatRepository> repository = {});
    ~ChatAdminScreen() override;

    static QStringList tabTitles();
    void showTab(int index);
    [[nodiscard]] int currentTab() const { return m_current; }
    [[nodiscard]] QWidget* tabContent() const { return m_content; }
    // The message at the foot of the page (empty when none is shown).
    [[nodiscard]] QString message() const;
    // Runs the current tab's load again (the pull-down of a touch screen).
    void refresh();

Q_SIGNALS:
    void messageShown(const QString& text);

private:
    void showMessage(const QString& text);

    std::shared_ptr<ZeltoChatRepository> m_repository;
    ZeltoLiquidTabBar* m_tabs = nullptr;
    QVBoxLayout* m_holder = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_message = nullptr;
    QTimer* m_messageTimer = nullptr;
    int m_current = -1;
};
