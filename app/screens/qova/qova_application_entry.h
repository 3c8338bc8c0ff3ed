// The card that invites developers' sales managers to apply to the developer network: shown only when
// the availability answer is true (it takes no space while pending, false or failed); its button opens
// the network's application page in the browser, once however often it is pressed.
#pragma once

#include "screens/qova/qova_links.h"
#include "utils/clock.h"

#include <QPointer>

#include <chrono>

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class GlassButton;

class QovaApplicationEntry final : public QWidget {
    Q_OBJECT
public:
    using Available = std::function<QCoro::Task<bool>()>;
    static constexpr std::chrono::milliseconds kOpeningGuard{1000};

    // `launcher`: how the page opens (default: the browser).
    explicit QovaApplicationEntry(Available available, QWidget* parent = nullptr, qova_links::Launcher launcher = {});

    [[nodiscard]] bool opening() const { return m_opening; }
    // Opens the application page unless it is being opened already.
    void open();

private:
    static QCoro::Task<void> ask(QPointer<QovaApplicationEntry> self, Available available);
    void showCard();

    qova_links::Launcher m_launcher;
    GlassButton* m_join = nullptr;
    bool m_opening = false;
    TimerHandle m_reopen;
};
