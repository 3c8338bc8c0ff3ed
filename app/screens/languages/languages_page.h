// The languages page: one card per language, the one in use marked; a tap switches the app to it.
#pragma once

#include "screens/languages/languages_screen_state.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;
class TapControl;

class LanguagesPage final : public QWidget {
    Q_OBJECT
public:
    // Without collaborators: the session store keeps the choice, and the page closes with the safe
    // back step.
    explicit LanguagesPage(LanguagesScreenState::Collaborators collaborators = {}, QWidget* parent = nullptr);

    [[nodiscard]] LanguagesScreenState& state() { return m_state; }
    // The card of "en" or "ar" (object names "language-en", "language-ar").
    [[nodiscard]] TapControl* card(const QString& languageCode) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void relayout();
    LanguagesScreenState m_state;
    platform::Subscription m_subscription;
    QWidget* m_body;
    QGridLayout* m_grid;
    QList<TapControl*> m_cards;
    int m_columns = 0;
};
