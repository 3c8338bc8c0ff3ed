// A script that drives the running program the way a user would (the end-to-end tests' and a
// developer's way to walk a road without a hand on the mouse): ZELTO_UI_SCRIPT names the file, which the
// scripted program (bin/zelto_app_scripted) follows; the program itself (bin/zelto_app) ignores it.
//
// One step a line; blank lines and lines starting with "#" are skipped. Controls are found by their
// accessible name (what a screen reader announces), texts by what a visible control shows.
//
//   clock manual            first step only: time (the app clock) moves only by "clock +N"
//   wait <text>             until a visible control shows <text> (its text, placeholder or accessible name)
//   direction rtl|ltr       until the application's layout reads that way
//   gone <text>             until no visible control shows <text>
//   route <name>            until the window's root page is the route <name> ("Sign in",
//                           "Provider dashboard")
//   click <name>            presses the visible, enabled control named <name>
//   click <name> twice      the same, then presses it again on the next turn, whatever its state then
//   click <name> in #<obj>  the control named <name> inside the shown widget whose object name is <obj>
//   click at <x> <y>        a pointer's press at that point of the window (logical pixels from its top
//                           left) and its release on the next turn: whatever lies on top there takes it
//   type <name> = <text>    replaces the text of the field named <name> by typing <text> (none: empties it)
//   key <name> <key>        sends Return, Enter, Tab, Escape, Space, Up, Down, Left, Right, Slash to <name>
//   focus <name>            gives the keyboard focus to the control named <name>, as Tab would
//   keys <key> [<count>]    sends Return, Tab, Backtab (Shift+Tab), Escape, Space, Up, Down, Left or Right
//                           <count> times (default once), one a turn, to whatever has the keyboard focus
//   drag <name> <dx> <dy>   drags the control named <name> (a map) from its middle by dx, dy pixels
//   wheel <name> <steps>    turns the mouse wheel over the middle of <name> (positive: away, a map zooms in)
//   clock +<seconds>        moves the manual clock on
//   pause <ms>              waits that long (a time the program itself waits out: a debounce, a toast)
//   shot <file.png>         once the window's picture holds still for a turn (at most 3 s: a loader
//                           may spin), saves it, with its open dialogs, relative to the script's folder
//   window <w>x<h>          resizes the window to that size, in logical pixels (1440x900)
//   resize <w> <h>          the same
//   contrast [report]       once the window's picture holds still for a turn (at most 3 s), measures every
//                           text (4.5:1, 3:1 when large) and icon (3:1) of the window against the pixels
//                           behind it, logging "contrast: …" for each one below; fails then, unless
//                           "report" only asks for the log
//   fit [report]            once what it finds has held for 0.4 s (at most 3 s), checks that every text of
//                           the window fits its box or ends in an ellipsis (probes/text_fit_probe),
//                           logging "fit: …" for each one cut by its box or broken needlessly; fails
//                           then, unless "report" only asks for the log
//   whole <name>            until the control named <name> is shown whole (nothing cut by the window's
//                           edge, a scroll area or a control over it)
//   focused <name>          until the keyboard focus is in the control named <name> and it is shown whole
//   clipboard <text>        until the system clipboard's text holds <text>
//   log <text>              writes <text> to the log
//   logged <text>           until a line of the program's log (any category shown) holds <text>
//   next <text>             the same, counting only lines logged since the step before began (what a
//                           click just caused: "next section: deals")
//   backend <text>          until a line written to the back end's record since the script began holds
//                           <text>: the file ZELTO_UI_SCRIPT_BACKEND_RECORD names, where a test's stand-in
//                           writes each request it takes ("POST /api/logout [bearer] {…}") and each answer
//                           it gives ("GET /api/crm/leads?page=1 -> 200"); for an answer, also until the
//                           program has taken it in (its reply finished)
//   backend next <text>     the same, counting only lines written since the step before began
//   scroll <name> end       scrolls the outermost scroll area of the control named <name> to its end
//                           (as a user dragging to the bottom: a list loads its next page)
//   reveal <name>           scrolls every scroll area holding the control named <name> so that it shows
//   pick <path>[; <path>…]  the next file choice (files, images or a place to save: its first path)
//                           answers these paths, relative to the script's folder, instead of showing the
//                           file dialog
//   names <name>            writes "control: <accessible name>" for each control inside <name> that
//                           takes focus, scrolled-away ones too, in reading order (top to bottom,
//                           then along the line)
//   named [report]          fails when a shown control of the windows' accessible trees (a button, a
//                           field, a tab, a link, a list item ...) has no accessible name, logging
//                           "nameless: <role> <class> <object name> in <named object above>" for each;
//                           "report" only logs them
//   drop <row> on <column>  drags a board's card onto the column titled <column> and lets it go there;
//                           <row> is the card's accessible name, "first of <column>" or "dropped" (the
//                           card the last drop let go)
//   open <row> [in <column>] taps a board's card (<row> as for drop), in that column only when given,
//                           once it is there; `open <key>` with a registered page opener's key
//                           (shell/page_openers: "intelligence-map-v2") opens that page instead
//   press <button> [on <row>] taps the button painted on a list's card whose accessible name is
//                           <button>: on the card named <row>, else on the first card in view where it
//                           is enabled
//   resume                  reports the application inactive, then active again (a return from the
//                           browser; the offscreen platform never reports it by itself)
//   tap <key>=<value>; …    a tapped push notification carrying that data ("type=pemqa_marketplace_order")
//   row <name>              taps the row named <name> of a shown list, scrolled into view first;
//   row first in <list> [containing <text>]  the first row (whose name holds <text>, when given) of the
//                           shown list whose accessible name is <list>
//   rowkey <key> <name>     gives the keyboard focus to the row named <name> of a shown list (its current
//                           row) and presses Return, Enter or Space there
//   first <list> holds <text> until the first row of the shown list named <list> holds <text>
//   quit                    ends the program with exit code 0
//
// Each step waits up to ZELTO_UI_SCRIPT_TIMEOUT_MS (default 20000) for its control or text. A step that
// fails logs why (category "zelto.ui.script") and ends the program with exit code 3.
#pragma once

namespace app_driver {
class Driver;
}

namespace ui_script {

// The runner as the application's driver (main/app_driver.h), which the scripted program installs. As the
// application starts it reads the script named by ZELTO_UI_SCRIPT, if any, and installs the script's
// manual clock when it asks for one; once the first frame is drawn it starts the steps in that window.
// Without a script, or once started, it does nothing.
[[nodiscard]] app_driver::Driver& driver();

}  // namespace ui_script
