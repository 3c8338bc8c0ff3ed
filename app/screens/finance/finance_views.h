// What the finance pages draw alike: the label-and-value row (label five parts, muted; value six,
// at the end edge), the divider, the status tones, the teal of the financing actions, and opening the
// finance pages from one another.
#pragma once

#include "kivo/pages/status_pill.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace finance_views {

[[nodiscard]] QWidget* divider(QWidget* parent);
// `value` is re-parented into the row.
[[nodiscard]] QWidget* valueRow(const QString& label, QLabel* value, QWidget* parent);
[[nodiscard]] QWidget* valueRow(const QString& label, const QString& value, bool bold, QWidget* parent);
[[nodiscard]] QColor teal();
// A finance request's status pill: `label` as written, in the status's colour (the theme's primary for
// a status without one) on that colour at `fill` with an outline at `outline`.
[[nodiscard]] StatusPill* requestStatusPill(const QString& label, const QString& status, double fill, double outline,
                                            QWidget* parent);
// True when the current language is Arabic.
[[nodiscard]] bool arabic();

// A pushed page's frame: a column without margins whose first row is the standard page header with
// `title`, `icon`, a back button that pops `page` and the reload action; returns the column.
QVBoxLayout* pushedPageColumn(QWidget* page, const QString& title, const QString& icon, std::function<void()> onReload);

// Pushes the request's details ("/request/<id>") or the financing page of a deal case.
void openDetails(QWidget* from, std::int64_t requestId);
void openFinancing(QWidget* from, std::int64_t bookingId);

}  // namespace finance_views
