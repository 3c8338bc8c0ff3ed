// A cover that holds the window's old look and fades it out on the app clock.
#include "ui/controls/theme_crossfade.h"

#include "ui/controls/frame_animation.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/kivo_motion.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace theme_crossfade {
namespace {

class Cover final : public QWidget {
public:
    Cover(QWidget* window, QPixmap picture) : QWidget(window), m_picture(std::move(picture)) {
        setObjectName(QString::fromLatin1(kObjectName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        window->installEventFilter(this);
        m_fade = new FrameAnimation(kDuration, this);
        connect(m_fade, &FrameAnimation::valueChanged, this, [this] { update(); });
        connect(m_fade, &FrameAnimation::completed, this, &QObject::deleteLater);
        raise();
        show();
        m_fade->forward();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(1.0 - m_fade->value());
        painter.drawPixmap(rect(), m_picture);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window resized mid-fade no longer matches the picture: the new look shows at once.
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            deleteLater();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QPixmap m_picture;
    FrameAnimation* m_fade = nullptr;
};

}  // namespace

void start(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    window = window->window();
    if (!window->isVisible() || window->size().isEmpty() || design::kivoDuration(kDuration).count() == 0) {
        return;
    }
    // A running fade is part of what the window shows now, so the new picture takes it in.
    const QPixmap picture = window->grab();
    for (QObject* child : window->children()) {
        if (child->objectName() == QLatin1String(kObjectName)) {
            child->deleteLater();
            if (auto* cover = qobject_cast<QWidget*>(child)) {
                cover->hide();
            }
        }
    }
    new Cover(window, picture);
}

}  // namespace theme_crossfade
