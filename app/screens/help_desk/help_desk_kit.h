// What the help desk's pages share: texts in the current language, ticket dates, the status pill's tone,
// the confirmation dialog, and where a page goes (ticket detail, new ticket).
#pragma once

#include "kivo/pages/status_pill.h"
#include "models/help_desk/help_desk_records.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QWidget;

namespace help_desk_kit {

[[nodiscard]] QString text(const QString& english);
[[nodiscard]] bool arabic();
// "Help Desk" / "مركز المساعدة", as the workspace's section names it.
[[nodiscard]] QString title();
// "dd/MM/yyyy, hh:mm a" of a back-end date-time; the text itself when it does not read.
[[nodiscard]] QString ticketDate(const std::optional<QString>& value);
// The status pill's fill, and its text on it: 0xFF17182A on a fill of relative luminance above 0.179,
// white on a darker one.
[[nodiscard]] QColor statusColour(help_desk_status::Tone tone);
[[nodiscard]] QColor statusTextColour(const QColor& fill);
// The status as shown: the back end's word mapped and translated.
[[nodiscard]] QString statusText(const QString& status);

// The support composer's layout scale: the window's shorter side over 390, kept between 0.92 and 1.14.
[[nodiscard]] double layoutScale(const QSize& window);

// The back arrow of the help desk's pushed pages: the workspace's safe back step.
[[nodiscard]] QWidget* backButton(QWidget* parent);

// Opens `dialog` and completes once it has closed (or gone); deletes it after.
QCoro::Task<void> runDialog(QDialog* dialog);
// A modal question over `context`'s window; true when `accept` was pressed. With `accent`, the accept
// button is filled with that colour, its label dark or white by the fill's luminance.
QCoro::Task<bool> confirm(QWidget* context, QString title, QString accept, QString cancel, bool danger,
                          std::optional<QColor> accent = std::nullopt);

// The pages this feature pushes (installed by the wiring, so the pages never include one another).
struct Navigation {
    std::function<void(QWidget* from, const HelpDeskListData& ticket)> openDetail;
    std::function<void(QWidget* from, std::function<void()> onSent)> openNewTicket;
    // The full-screen viewer over image addresses, from the first.
    std::function<void(QWidget* from, const QStringList& addresses)> openImages;
};
void setNavigation(Navigation navigation);
[[nodiscard]] const Navigation& navigation();

}  // namespace help_desk_kit

// The help desk's error panel: the shared error picture, the error's text and "Reload".
class HelpDeskErrorPanel final : public QWidget {
    Q_OBJECT
public:
    explicit HelpDeskErrorPanel(std::function<void()> reload, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_message;
};

// A ticket status on a pill filled with its colour, the text dark or white by the fill's luminance.
class HelpDeskStatusPill final : public QWidget {
    Q_OBJECT
public:
    HelpDeskStatusPill(const QString& text, help_desk_status::Tone tone, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] QColor fill() const { return help_desk_kit::statusColour(m_tone); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    help_desk_status::Tone m_tone;
};
