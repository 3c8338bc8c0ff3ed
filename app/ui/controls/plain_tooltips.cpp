// Tooltips shown as written, whatever they contain.
#include "ui/controls/plain_tooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

// Answers a widget's tooltip request itself when the tooltip would be read as HTML.
class PlainToolTipFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        if (tip.isEmpty() || !Qt::mightBeRichText(tip)) {
            return false;
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), plain_tooltips::shown(tip), widget, {}, widget->toolTipDuration());
        return true;
    }
};

// The application's own style with one hint changed: the pause before a tooltip shows.
class TooltipDelayStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return static_cast<int>(plain_tooltips::kWakeUpDelay.count());
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

namespace plain_tooltips {

QString shown(const QString& tip) {
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal) : tip;
}

void install() {
    static bool installed = false;
    if (installed || QCoreApplication::instance() == nullptr) {
        return;
    }
    installed = true;
    QCoreApplication::instance()->installEventFilter(new PlainToolTipFilter(QCoreApplication::instance()));
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        // A fresh copy of the style in use as the base, so everything but the pause looks as before.
        QApplication::setStyle(new TooltipDelayStyle(QStyleFactory::create(QApplication::style()->name())));
    }
}

}  // namespace plain_tooltips
