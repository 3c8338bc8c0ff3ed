// The standard curriculum's screens: the video block that hands a lesson's video to the browser, the
// curriculum (hero, preview, lesson grid, trainer) and the lesson screen (video, notes, outcomes,
// previous and next, the course outline).
#pragma once

#include "networks/academy/zelto_standard_api.h"
#include "screens/academy/standard_state.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class ZeltoLiquidButton;
class PageFrame;

// The video block: a note and "Open video", which hands the address to the browser (https only); a
// failure shows "Could not open the video. Try again.". No inline player runs on this computer, so
// pausing does nothing; a new address releases the block (its message goes).
class StandardVideoPlayer final : public QWidget {
    Q_OBJECT
public:
    StandardVideoPlayer(const QString& url, QWidget* parent = nullptr);
    void setUrl(const QString& url);
    [[nodiscard]] const QString& url() const { return m_url; }
    void pausePlayback() {}
    // The shown text: the message when set, else the default note.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] int generation() const { return m_generation; }
    // The button's action: true when the browser took the address.
    bool openExternal();

private:
    void release();
    void refresh();
    QString m_url;
    QString m_message;
    int m_generation = 0;
    QLabel* m_text;
};

class ZeltoStandardScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoStandardScreen(ZeltoStandardSeries series, QWidget* parent = nullptr);
    [[nodiscard]] StandardVideoPlayer* trailer() const { return m_trailer; }
    void openLesson(const ZeltoStandardLesson& lesson);

private:
    void openPublicPage();
    QWidget* hero();
    QWidget* lessonCard(const ZeltoStandardLesson& lesson);
    QWidget* trainerCard();
    ZeltoStandardSeries m_series;
    QPointer<StandardVideoPlayer> m_trailer;
};

class ZeltoStandardLessonScreen final : public QWidget {
    Q_OBJECT
public:
    ZeltoStandardLessonScreen(ZeltoStandardLesson lesson, std::vector<ZeltoStandardLesson> lessons,
                              QWidget* parent = nullptr);
    [[nodiscard]] const LessonNavigation& navigation() const { return m_navigation; }
    void select(const ZeltoStandardLesson& lesson);

private:
    void rebuild();
    QWidget* outline(bool inDialog, QWidget* dialog);
    void openOutline();
    LessonNavigation m_navigation;
    PageFrame* m_frame;
    QWidget* m_content;
};
