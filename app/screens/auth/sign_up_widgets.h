// Small pieces the sign-in, sign-up and document pages share: texts in the theme's roles, the step
// progress track, the busy layer, the yes/no confirmation and a pushed page the caller waits for.
#pragma once

#include <QCoro/QCoroTask>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class AuthFeatureRail;
class QLabel;

namespace sign_up_widgets {

// The copy table's text in the current language.
[[nodiscard]] QString copy(const QString& english);
[[nodiscard]] QColor onSurface(double opacity = 1.0);
// A wrapping label in the body font at `size` and `weight`, named for assistive technologies by its text.
[[nodiscard]] QLabel* label(const QString& text, double size, int weight, const QColor& color,
                            QWidget* parent = nullptr);
void setLabelText(QLabel* view, const QString& text);
// A bold heading (accessible role: heading).
[[nodiscard]] QLabel* heading(const QString& text, double size, QWidget* parent = nullptr);

// The two-part progress track: half filled on the entry step, full on the code step; the track in the
// on-surface colour at `trackOpacity`.
class StepProgress final : public QWidget {
public:
    StepProgress(double trackOpacity, QWidget* parent);
    void setFull(bool full);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_trackOpacity;
    bool m_full = false;
};

// The wide layout of the code-step pages: the leading side `buildLeading` makes, beside the form card
// that holds `cardHolder` at the trailing side.
[[nodiscard]] QWidget* wideFormRoot(QWidget* cardHolder, const std::function<QWidget*()>& buildLeading);
// `rail` at most 560 wide at the leading edge, scrolling.
[[nodiscard]] QWidget* railScroll(AuthFeatureRail* rail);

// The busy layer: the shared loader centred; hidden until shown.
[[nodiscard]] QWidget* busyOverlay(const QString& objectName);

// The shared yes/no confirmation: true for "Yes"; dismissing counts as "No".
[[nodiscard]] QCoro::Task<bool> confirm(QWidget* context, QString title, QString message, QString objectName);

}  // namespace sign_up_widgets
