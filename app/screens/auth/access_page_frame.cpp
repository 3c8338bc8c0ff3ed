// The access pages' frame: phone and wide layouts, the scaffold and the busy layer.
#include "screens/auth/access_page_frame.h"

#include "screens/auth/contact_code_step_view.h"
#include "screens/auth/kit/auth_motion.h"
#include "screens/auth/sign_up_widgets.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QKeyEvent>
#include <QPointer>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

AccessPageFrame::AccessPageFrame(QWidget* page, QWidget* topBar, QWidget* entryStep,
                                 ContactCodeStepView& codeStep, const std::function<QWidget*()>& rail,
                                 const Options& options)
    : m_page(page), m_options(options) {
    m_formColumn = new QWidget;
    auto* column = new QVBoxLayout(m_formColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    m_barGap = new QSpacerItem(0, options.barGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_barGap);
    m_progress = new sign_up_widgets::StepProgress(options.progressTrack, m_formColumn);
    column->addWidget(m_progress);
    m_progressGap = new QSpacerItem(0, options.progressGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_progressGap);
    m_steps = new QStackedWidget(m_formColumn);
    m_steps->addWidget(entryStep);
    m_steps->addWidget(codeStep.buildCodeStep());
    column->addWidget(m_steps, 1);

    m_layouts = new QStackedWidget;
    m_mobileHolder = new QWidget;
    auto* mobile = new QVBoxLayout(m_mobileHolder);
    mobile->setContentsMargins(options.mobileMargins);
    m_cardHolder = new QWidget;
    auto* cardLayout = new QVBoxLayout(m_cardHolder);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_wideRoot = sign_up_widgets::wideFormRoot(m_cardHolder, rail);
    m_layouts->addWidget(m_mobileHolder);
    m_layouts->addWidget(m_wideRoot);

    m_busyOverlay = sign_up_widgets::busyOverlay(options.busyName);
    auto* scaffold = new AuthDesktopScaffold(m_layouts, m_busyOverlay, options.scaffold, page);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
}

AccessPageFrame::~AccessPageFrame() {
    m_busyWatch.dispose();
}

void AccessPageFrame::followBusy(std::function<void()> refresh) {
    const QPointer<QWidget> guard(m_page);
    const QPointer<QWidget> overlay(m_busyOverlay);
    m_busyWatch = reactive::observe(m_page, [guard, overlay, refresh = std::move(refresh)] {
        const bool busy = main::appStore().isLoading();
        if (guard && overlay) {
            overlay->setVisible(busy);
            refresh();
        }
    });
}

bool AccessPageFrame::place(bool compact) {
    const bool wide = AuthResponsive::isWide(m_page);
    compact = compact && wide;
    if (m_placed && wide == m_wide && compact == m_compact) {
        return false;
    }
    m_placed = true;
    m_wide = wide;
    m_compact = compact;
    QWidget* holder = wide ? m_cardHolder : m_mobileHolder;
    holder->layout()->addWidget(m_formColumn);
    m_barGap->changeSize(0, compact ? 4 : m_options.barGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_progressGap->changeSize(0, compact ? 8 : wide ? m_options.progressGap : m_options.phoneProgressGap,
                              QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_formColumn->layout()->invalidate();
    m_formColumn->show();
    m_layouts->setCurrentWidget(wide ? m_wideRoot : m_mobileHolder);
    return true;
}

void AccessPageFrame::holdInput(bool busy) {
    m_layouts->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
}

void AccessPageFrame::showStepNumber(QLabel* label, const QString& text) {
    sign_up_widgets::setLabelText(label, text);
}

void AccessPageFrame::showPages(QStackedWidget* entries, int entry, bool codeStep) {
    entries->setCurrentIndex(entry);
    // The form steps cross over in 220 ms: the one left fades out where it stood as the other fades in.
    const int step = codeStep ? 1 : 0;
    const bool crossing = step != m_steps->currentIndex() && m_steps->isVisible();
    if (crossing) {
        auth_motion::fadeOut(m_steps->currentWidget(), m_page, 220);
    }
    m_steps->setCurrentIndex(step);
    if (crossing) {
        auth_motion::reveal(m_steps->currentWidget(), 220);
    }
    m_progress->setFull(codeStep);
    for (QStackedWidget* stack : {entries, m_steps}) {
        for (int i = 0; i < stack->count(); ++i) {
            const bool current = i == stack->currentIndex();
            stack->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                            current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
        stack->updateGeometry();
    }
}

std::function<void()> AccessPageFrame::hideKeyboard(QWidget* page) {
    const QPointer<QWidget> guard(page);
    return [guard] {
        if (guard && guard->focusWidget() != nullptr) {
            guard->focusWidget()->clearFocus();
        }
    };
}

bool AccessPageFrame::isBackKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
}
