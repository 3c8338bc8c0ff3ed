/*
 * Builds the two views shown while the briefing experience is unknown, each centred between two
 * stretches. Neither listens to the experience service: Retry only starts a refresh, and whoever
 * placed the view has to replace it when the answer changes.
 */
#include "screens/briefings/briefing_experience_views.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "services/briefings/briefing_experience_service.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>

namespace briefing_experience_views {

QWidget* pending(QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("briefing_source_pending"));
    auto* column = new QVBoxLayout(holder);
    column->addStretch(1);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, holder);
    indicator->setObjectName(QStringLiteral("briefing_source_progress"));
    indicator->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
    column->addWidget(indicator, 0, Qt::AlignCenter);
    column->addStretch(1);
    return holder;
}

QWidget* unavailable(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("briefing_source_unavailable"));
    // The content fills the viewport, which gives the stretches room to centre the note. When the
    // text needs more height than there is, the area scrolls instead of cutting it off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent, because setWidget() below takes ownership of it.
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addStretch(1);
    QLabel* note = page_text::label(DesignContext::instance().copy(QStringLiteral("Unable to check the briefing source.")),
                                    page_text::Role::body, content, true);
    note->setObjectName(QStringLiteral("briefing_source_note"));
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    auto* retry = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("Retry")), content);
    retry->setObjectName(QStringLiteral("briefing_source_retry"));
    QObject::connect(retry, &TapControl::tapped, retry, [] {
        BriefingExperienceService& service = BriefingExperienceService::instance();
        // The service is the context here, not the button, so the refresh is not tied to a view
        // that may be replaced while it runs.
        QCoro::connect(service.refresh(), &service, [] {});
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace briefing_experience_views
