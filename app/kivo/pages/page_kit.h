// The page kit in one include: what a feature page is built from. A feature's own kit keeps only what
// no other feature could use and calls these for the rest.
//
//   PageFrame, PageHeader      the scrolling, width-capped column with title, subtitle and actions
//   SectionCard                a panel of the page with an optional heading and caption
//   page_text::label / Role    every text by its role, plain text, at the start edge, readable
//   StatusPill, PillTone       a short state on a tint of its tone
//   ClampedText                text cut to a number of lines with an ellipsis
//   LoadingState, EmptyState, ErrorState, WarningBanner   what a page shows besides its content
//   page_toast::show           the application toast by kind
//   SummaryRow, ListRow        a figure on one line; one row of a list
//   StepBar, SelectChip        the steps of a flow; a selectable filter pill
//
// Texts handed to the kit are already in the current language (DesignContext::copy), except the
// status pill's, which it looks up itself.
#pragma once

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_board.h"
#include "kivo/pages/virtual_list.h"
