// The built-in step-by-step guides, one per main feature screen, named by a guide key ("agent_crm").
// Constant data: English source texts (shown through the UI copy table) and Material icon names.
// Two keys may share one guide value ("user_home" and "agent_home"); lookups by value compare identity.
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct ZeltoGuideStep {
    QString title;
    QString text;
    QString icon;  // may be empty
};

struct ZeltoGuide {
    QString title;
    QString subtitle;  // may be empty
    QList<ZeltoGuideStep> steps;
};

namespace ZeltoGuideRegistry {

// The guide map in its iteration order: key and guide (pointers into constant storage).
[[nodiscard]] const QList<std::pair<QString, const ZeltoGuide*>>& entries();
// The guide of a key; null for a key not in the map (the empty key too).
[[nodiscard]] const ZeltoGuide* getGuide(const QString& key);
// The first guide in map order whose title equals `title` exactly (case-sensitive); null otherwise.
[[nodiscard]] const ZeltoGuide* getGuideFor(const QString& title);
// The first key in map order holding this very guide value; empty when none does.
[[nodiscard]] QString keyOf(const ZeltoGuide* guide);

}  // namespace ZeltoGuideRegistry
