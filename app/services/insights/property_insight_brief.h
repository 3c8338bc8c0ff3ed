// The agent's property brief as the preferences dialog edits it: its fields taken from a feed, the
// list parser (commas and Arabic commas, trimmed, no repeats), the field checks and the object a
// saved brief sends. No widget: the dialog draws this and forwards input.
#pragma once

#include "models/insights/property_insight_models.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

struct InsightBriefErrors {
    QString areas;
    QString types;
    QString budget;
    [[nodiscard]] bool empty() const { return areas.isEmpty() && types.isEmpty() && budget.isEmpty(); }
};

struct InsightBrief {
    static constexpr int kMaxValues = 10;
    static constexpr int kLongestArea = 120;
    static constexpr int kLongestType = 80;
    static constexpr double kLowestBudget = 1;
    static constexpr double kHighestBudget = 1'000'000'000;

    QString areas;
    QString types;
    QString budget;
    QString goal = QStringLiteral("balanced");
    QString risk = QStringLiteral("balanced");
    bool notifications = true;
    bool push = false;

    // The stored brief of `feed`; the defaults without one.
    [[nodiscard]] static InsightBrief fromFeed(const std::optional<PropertyInsightFeed>& feed);
    // Split at "," and "،", trimmed, empty pieces and repeats dropped, in order of first appearance.
    [[nodiscard]] static QStringList values(const QString& text);
    // Turning notifications off turns push alerts off too.
    void setNotifications(bool on);
    // The field messages in `locale`'s language; empty when the brief may be saved.
    [[nodiscard]] InsightBriefErrors validate(const QLocale& locale) const;
    // What a saved brief sends: "preferences", "notifications_enabled", "push_enabled". Only for a
    // brief that validates.
    [[nodiscard]] boost::json::object result() const;
};
