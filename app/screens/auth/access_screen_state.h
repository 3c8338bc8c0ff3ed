// State of the first access screen: its texts, its layout by the space it gets, and its three ways on.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How the access page lays itself out in the content width W and height H its frame gives it.
struct AccessScreenLayout {
    double padding = 8;            // all four sides: 8 under 600, 10 under 1100, 12 from there
    bool sideBySide = false;       // W from 1100: introduction and panel in a row
    double contentMaxWidth = 520;  // 1200 side by side
    double headlineSize = 32;      // 44 side by side
    double gap = 32;               // between introduction and panel (48 side by side)
    double minContentHeight = 0;   // H - 2 × padding, never below 0
};

class AccessScreenState {
public:
    struct Collaborators {
        std::function<void()> openOnboarding;
        std::function<void()> openSignIn;
        // Opens sign-up; none when this build has no sign-up yet, and the screen says so instead.
        std::function<void()> openSignUp;
        // Shows a message (the process-wide toast by default).
        std::function<void(const QString&)> showMessage;
    };

    explicit AccessScreenState(Collaborators collaborators = {});

    // The frame's content width for a window width: the window itself below 600; from 600 the window
    // less 12 on each side, capped at 1080 (below 1100) or 1440.
    [[nodiscard]] static double contentWidth(double windowWidth);
    [[nodiscard]] static AccessScreenLayout layout(double contentWidth, double contentHeight);

    // Texts in `languageCode` (the product word "ZELTO" stays as it is).
    struct Texts {
        QString brand, headline, paragraph;
        QStringList chips;
        QString panelTitle, panelSubtitle, getStarted, createAccount, signIn, footnote;
    };
    [[nodiscard]] static Texts texts(const QString& languageCode);
    // Said when sign-up is asked for in a build without it.
    [[nodiscard]] static QString signUpUnavailable(const QString& languageCode);

    void getStarted() const;
    void createAccount(const QString& languageCode) const;
    void signIn() const;

private:
    Collaborators m_collaborators;
};
