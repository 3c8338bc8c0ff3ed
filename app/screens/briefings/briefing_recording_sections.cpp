#include "screens/briefings/briefing_recording_sections.h"

#include "kivo/pages/page_kit.h"
#include "services/briefings/briefing_display.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

namespace {

QString recordingsCopy(const QString& english) { return DesignContext::instance().copy(english); }

}  // namespace

BriefingRecordingSections::BriefingRecordingSections(std::function<void(const BriefingRecording&)> onPlay, QWidget* parent)
    : QWidget(parent), m_onPlay(std::move(onPlay)), m_grid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("briefing_recordings"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
}

void BriefingRecordingSections::setRecordings(const std::vector<BriefingRecording>& recordings) {
    QStringList signature;
    for (const auto& recording : recordings) {
        signature << recording.id + QLatin1Char('|') + recording.title;
    }
    if (m_built && signature == m_signature) {
        return;
    }
    m_signature = signature;
    m_recordings = recordings;
    rebuild();
}

void BriefingRecordingSections::setBusy(bool busy) {
    m_busy = busy;
    for (QWidget* button : std::as_const(m_buttons)) {
        if (auto* liquid = qobject_cast<ZeltoLiquidButton*>(button)) {
            // The button names itself by its label again when it changes state.
            const auto name = liquid->property("briefingName").toString();
            liquid->setButtonEnabled(!busy);
            liquid->setAccessibleName(name);
        }
    }
}

void BriefingRecordingSections::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int columns = event->size().width() >= 1000 && 16.0 * DesignContext::instance().textScale() < 26.0 ? 2 : 1;
    if (columns != m_columns) {
        m_columns = columns;
        rebuild();
    }
}

void BriefingRecordingSections::rebuild() {
    m_built = true;
    for (QWidget* panel : std::as_const(m_panels)) {
        m_grid->removeWidget(panel);
        panel->deleteLater();
    }
    m_panels.clear();
    m_buttons.clear();
    const bool arabic = DesignContext::instance().isArabic();
    const auto groups = briefing_display::groupRecordings(m_recordings);
    if (groups.empty()) {
        auto* empty = SectionCard::panel(this);
        empty->addWidget(page_text::label(
            recordingsCopy(QStringLiteral("No published briefings yet. Completed recordings appear here after review and publication.")),
            page_text::Role::secondary, empty, true));
        m_grid->addWidget(empty, 0, 0);
        m_panels.append(empty);
        return;
    }
    int index = 0;
    for (const auto& group : groups) {
        const auto& first = group.front();
        auto* panel = new SectionCard(first.title, {}, this);
        panel->setAccessibleName(first.title);
        if (!first.summary.isEmpty()) {
            panel->addWidget(page_text::clamped(first.summary, page_text::Role::secondary, 4, panel));
        }
        for (const auto& recording : group) {
            if (group.size() > 1) {
                panel->addWidget(page_text::label(recording.title, page_text::Role::strong, panel, true));
            }
            if (recording.recordedAt) {
                panel->addWidget(page_text::label(briefing_display::dubaiTimeLine(recording.recordedAt, arabic),
                                                  page_text::Role::caption, panel));
            }
            if (const auto metadata = recording.metadata(); !metadata.isEmpty()) {
                panel->addWidget(page_text::label(metadata, page_text::Role::secondary, panel, true));
            }
            if (recording.durationSeconds > 0) {
                panel->addWidget(page_text::label(briefing_display::durationLabel(recording.durationSeconds),
                                                  page_text::Role::small, panel));
            }
            const auto watchText = recordingsCopy(QStringLiteral("Watch briefing"));
            auto* watch = page_buttons::secondary(watchText, QStringLiteral("briefing_watch"), panel, 38);
            watch->setButtonEnabled(!m_busy);
            const auto chosen = recording;
            watch->setSyncAction([this, chosen] {
                if (m_onPlay && !m_busy) {
                    m_onPlay(chosen);
                }
            });
            const QString name = watchText + QStringLiteral(": ") + recording.title;
            watch->setProperty("briefingName", name);
            watch->setAccessibleName(name);
            panel->addWidget(watch);
            m_buttons.append(watch);
        }
        m_grid->addWidget(panel, index / m_columns, index % m_columns, Qt::AlignTop);
        m_panels.append(panel);
        ++index;
    }
}
