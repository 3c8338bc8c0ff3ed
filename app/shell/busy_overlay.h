// The session's busy layer over a page: the shared loader laid over the whole page while the session's
// busy flag is set (a re-query, a reload the user asked for).
#pragma once

class LoaderWidget;
class QWidget;

namespace busy_overlay {

// Lays the loader over `page` (following its size) and shows it while the session is busy.
LoaderWidget* follow(QWidget* page);

}  // namespace busy_overlay
