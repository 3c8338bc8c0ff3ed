// The demo agency's CRM pipeline: clients, pipeline deals, follow-up tasks and an activity log,
// generated from the seeded leads and projects so that every dashboard card has something to show.
#pragma once

#include "demo_seed.h"

#include <QDate>

namespace demo_crm {

// Fills seed.crm["clients"], ["deals"], ["tasks"] and ["activities"] from its leads and projects, dated
// around `today` (a date in Dubai): deals in every stage, tasks overdue, due today (before and after
// midday) and upcoming, some done, and activities oldest first. The same seed and day give the same data.
void seedPipeline(demo_seed::Seed& seed, const QDate& today);

}  // namespace demo_crm
