// The root message area and the recovery messages shown in it after a return to the app.
#pragma once

#include "utils/clock.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

namespace zelto_app_resilience {

// A floating message bar along the bottom of its parent (15 in from each side, 10 up from the bottom),
// one at a time; it closes by itself after kShownFor. The neutral style is the inverse surface, the
// error style the error colour; both read as they paint.
class ZeltoMessageArea final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kShownFor{4000};

    explicit ZeltoMessageArea(QWidget* parent);

    // Hides the bar that shows, if any, and shows `text` in its place.
    void showMessage(const QString& text, bool isError);
    void hideMessage();
    [[nodiscard]] bool showsMessage() const { return isVisible(); }
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] bool isError() const { return m_error; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    [[nodiscard]] QFont textFont() const;

    QString m_text;
    bool m_error = false;
    TimerHandle m_close;
};

// The process-wide key of the root message area: empty until the root view makes its area, and again
// once that area is gone.
[[nodiscard]] QPointer<ZeltoMessageArea>& zeltoScaffoldMessengerKey();

// Shows `text` in the root message area (the error style when `isError`); nothing while there is none.
void showZeltoResilienceMessage(const QString& text, bool isError = false);

}  // namespace zelto_app_resilience
