// Lists that can grow: the rows are cards described by data (VirtualCard), kept in one model keyed by
// the record's id; a delegate paints a card from its row, so no row owns a widget, and the list view
// lays out and paints only what is visible. A new set of rows reaches the view as the smallest model
// signals (insert, remove, move, data changed); the view keeps its scroll place, current row and
// selection by key through them.
#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FrameAnimation;
class QLabel;
class QTimer;
class VirtualListAccessibility;

// One text of a card: an optional icon before it, at most `maxLines` lines (the last one elided).
// A run of a line in a look of its own (a price, then its rate in the muted colour, then its discount).
// `tone`: its colour (pushed as far as it must be to read at 4.5:1 on the card), semi-bold; `muted`: the
// muted colour instead of the line's; `bold`: bold.
struct VirtualCardSpan {
    QString text;
    QColor tone;
    bool muted = false;
    bool bold = false;
    bool operator==(const VirtualCardSpan&) const = default;
};

struct VirtualCardLine {
    QString text;
    QString icon;
    int maxLines = 1;
    bool strong = false;  // the card's main text colour instead of the muted one
    // Reads left to right in either language (phone numbers, e-mail addresses), held at the start edge.
    bool leftToRight = false;
    // When valid, the text and its icon are drawn in this colour (pushed as far as it must be to read at
    // 4.5:1 on the card), semi-bold: a warning.
    QColor tone;
    // The icon in this colour (kept at 4.5:1 on the card, as thin strokes need) instead of the brand's.
    QColor iconTone;
    // A small icon at the line's end (an outward arrow after a price).
    QString trailingIcon;
    // The tooltip of that icon when the pointer rests on it (none unless set).
    QString trailingTooltip;
    // On a pill of its own (the neutral inset, a hairline outline) as wide as its text, on one line.
    bool pill = false;
    // When not empty, one line of these runs one after another in place of `text` (the last one shown
    // ending in an ellipsis when they do not fit).
    std::vector<VirtualCardSpan> spans;
    // When not empty: the icon, this label in the muted colour over two sevenths of the width, and the
    // text, bold, over the other five (both wrapping to `maxLines`).
    QString label;
    // With a label: the text in the card title's type instead of the bold body (a record's amount).
    bool titleValue = false;
    // With a label: a label and its value on one line, the label in the card's main text colour taking
    // what the value leaves, the value at the end edge as wide as it is, bold in `tone` when valid, else
    // plain in the main text colour (a payout's amount and date). Off by default.
    bool valueAtEnd = false;
    // In the large body text, heavy (a price under the title).
    bool large = false;
    // In the body text, extra bold (off unless set): a price line that keeps the body size.
    bool heavy = false;
    // A thin divider across the card above it (a closing date under a ticket's texts).
    bool divider = false;
    // A plain text line: this much space above it instead of its usual (negative: the usual).
    int gapAbove = -1;
    // The index of one of the card's actions that stands on a row of its own under this line, at its
    // start, instead of in the footer (each recording's button under its own lines); -1: none.
    int action = -1;
    // With `action`: this many of the card's actions, from that one on, share its row in their order,
    // wrapping onto further rows when they do not fit (a picture's buttons under it). 1 by default.
    int actionCount = 1;
    // The text can be selected and copied: on the card under the pointer, else on the current card while
    // the list or one of these texts holds the focus, a selectable label with the text stands in its box
    // (one card's labels at a time: the list stays virtual). For a text shown whole (no ellipsis). Off by
    // default.
    bool selectable = false;
    // A plain one-line text that stands on the row of the plain one-line text before it, after that text
    // and 8 apart, while both fit there whole; else on a row of its own as usual (a detail after a date).
    // Off by default.
    bool besidePrevious = false;
    bool operator==(const VirtualCardLine&) const = default;
};

// A pill: the text on a tint of `tone` (no tone: the neutral outline), an optional icon before it.
// `filled`: on the tone itself, the text dark (0xFF17182A) on a fill of luminance above 0.179, else white.
// `bare`: no fill and no outline, the icon in the tone before the text in the card's text colour.
// A ring filled to `filled` (clamped to 0..1) in `colour` on a faint track, `centre` in its middle (a
// score), `size` across.
struct VirtualCardRing {
    double filled = 0;
    QString centre;
    QColor colour;
    int size = 32;
    bool operator==(const VirtualCardRing&) const = default;
};

// `ring`: the ring at its start in place of an icon, the text after it, no fill and no outline.
struct VirtualCardPill {
    QString text;
    QString icon;
    QColor tone;
    bool filled = false;
    bool bare = false;
    std::optional<VirtualCardRing> ring;
    // The icon in this colour (kept at 3:1 on the pill's fill) instead of the text's.
    QColor iconTone;
    // When not empty: `text` in bold, a thin upright divider in `tone`, then this text (one line, ending
    // in an ellipsis when the pill is cut).
    QString after;
    // A tinted pill's text in the theme's text colour (kept at 4.5:1 on the fill) instead of the tone's,
    // and the share of the tone in its outline.
    bool plainInk = false;
    double outline = 0.40;
    // The share of the tone in a tinted pill's fill.
    double tint = 0.14;
    bool operator==(const VirtualCardPill&) const = default;
};

// A button painted on the card: an icon, an optional label and a tooltip; `on` draws it selected
// (a filled star). A tap reports its id with the card's key; a disabled button is drawn faded and a
// tap on it does nothing. Its accessible name is the tooltip, else the label.
struct VirtualCardAction {
    QString id;
    QString icon;
    QString label;
    QString tooltip;
    bool on = false;
    bool enabled = true;
    // A check box to assistive technology, checked while `on`.
    bool checkable = false;
    // The colour of an icon-only button while `on` (invalid: the warning colour for the corner, the
    // primary one for the leading button).
    QColor onTone;
    // A labelled button filled with `fill` and labelled in `ink` (invalid: the theme's text colour, read
    // when painting; another when that does not read on the fill at 4.5:1) instead of the primary tint;
    // `outlined`: no fill, the outline only.
    QColor fill;
    QColor ink;
    bool outlined = false;
    // A text button: neither fill nor outline, the icon and label in the primary colour (in `ink`, kept
    // at 4.5:1 on the card, when valid).
    bool flat = false;
    // A labelled button's icon in this colour (kept at 3:1 on its fill) instead of the label's.
    QColor iconTone;
    // A labelled button's icon points along the reading direction ("arrow_forward"): mirrored in
    // right-to-left layouts.
    bool followsDirection = false;
    // Busy: a small turning ring in the label's colour at its centre in place of its icon and label (the
    // button keeps its width and its name), and a tap on it does nothing (a post on its way out). Off by
    // default.
    bool busy = false;
    // How strongly a disabled button is drawn (a share of its opacity).
    double disabledOpacity = 0.38;
    // A change of `enabled` from one setRows of the list to the next fades the button between its two
    // strengths over this long (0: at once).
    int enabledFadeMs = 0;
    bool operator==(const VirtualCardAction&) const = default;
};

// A bar of `steps` equal segments, the first `done` filled in `colour` (a flow's progress).
struct VirtualCardProgress {
    int done = 0;
    int steps = 4;
    QColor colour;
    // Each filled segment fades from 95 % to 55 % of `colour` along the reading direction (else 90 %).
    bool fades = false;
    bool operator==(const VirtualCardProgress&) const = default;
};

// One of a row of equal tiles: a small label over its value (one line each), framed in `tone`.
struct VirtualCardTile {
    QString label;
    QString value;
    QColor tone;
    bool operator==(const VirtualCardTile&) const = default;
};

// A picture at the card's start edge, beside the title and subtitle lines, cropped to fill `size` with
// rounded corners. `address` is a web address the page trusts (it checks the scheme and origin before it
// hands it over): it is asked of the app's shared image loader only when the row is painted (in view),
// decoded at the shown size; until it arrives, and when it cannot be had, `icon` is drawn on a tint of
// `tone` (the neutral inset colour when invalid). Its arrival repaints only the rows showing it.
struct VirtualCardPicture {
    QString address;
    QSize size{72, 72};
    QString icon = QStringLiteral("image");
    QColor tone;
    // When set, the placeholder is a round avatar with these initials (weight 800, 0.3 × its size) on
    // the primary container colour, in place of the icon; the picture, once it arrives, is drawn round too.
    QString initials;
    // With initials: the initials this many pixels high in bold (0: 0.3 × the side, weight 800), and
    // `tinted`: the round on a light tint of the primary colour inside a light outline, the initials in
    // the primary colour held at 4.5:1 on it.
    int initialsPixels = 0;
    bool tinted = false;
    // Drawn in the icon's placeholder only: a bold one-line caption under the icon, and a large faint
    // letter near the lower end corner (a kind's tile).
    QString caption;
    QString mark;
    // The placeholder a gradient of `tone` (deepened as far as a white icon needs for 3:1) with the icon in
    // white, in place of the tint. On a cover: without an address, the cover filled with `tone` and the
    // icon in white or the text colour, whichever reads at 3:1 on it (in place of the inset colour).
    bool solid = false;
    // The placeholder on the theme's primary container colour at half its strength (read when painting),
    // no outline, the icon in the primary colour held at 3:1 on it, in place of the tint of `tone`.
    bool containerTint = false;
    // As a card's cover: while the picture loads, a small spinning indicator on the placeholder in place of
    // the icon (the icon once it cannot be had, or without an address). Off by default.
    bool spinnerWhileLoading = false;
    // No placeholder: until the picture arrives, and when it cannot be had, nothing is drawn in its box (a
    // post's photo that fails to load leaves its room empty). Off by default.
    bool bare = false;
    // The corner radius of a picture that is not round (0: 12, at most a quarter of its height).
    double radius = 0;
    // A round badge: the picture and its placeholder drawn as a circle, the placeholder's fill the tone at
    // `tintShare` inside an outline of it at `outlineShare`; as the card's picture, centred on the height
    // of the card's content. Off by default.
    bool round = false;
    double tintShare = 0.14;
    double outlineShare = 0.40;
    bool operator==(const VirtualCardPicture&) const = default;
};

// The card's own picture, edge to edge inside its rounded outline: along the start edge
// (`alongStart`), `picture.size.width()` wide and the card's whole height, the texts beside it; else
// across the top, `picture.size.height()` tall, the texts under it. `badge`, when not empty, stands over
// its top start corner in small white type on a dark translucent box, one line, at most 180 wide. Its
// placeholder is `picture.icon` (38) on the inset colour.
struct VirtualCardCover {
    VirtualCardPicture picture;
    bool alongStart = true;
    QString badge;
    // Across the top only. `shade`: a darkening gradient over the picture's lower half. `holdsCorner`: the
    // card's corner button stands over the picture's top end corner, on a dark translucent round, its icon
    // white (the primary colour while on), and the title's row keeps no room for it. `pill`: a fully
    // rounded pill over the bottom start corner, its text 11 bold in `tone` on a fill of the tone at 15 %
    // and an outline of it at 50 % (a status). `fills`: on a card with a `minHeight`, the picture takes
    // the height the texts leave (at least its own).
    bool shade = false;
    bool holdsCorner = false;
    std::optional<VirtualCardPill> pill;
    bool fills = false;
    // When not empty: a second badge of the same look after `badge`, 6 apart (a course's "Exam" after its
    // category). Empty by default.
    QString secondBadge;
    // The placeholder's icon this many pixels across (0: 38), and `primaryPlaceholder`: the placeholder on
    // the theme's highest surface-container colour with the icon in the primary colour (kept at 3:1 on
    // it), read when painting, in place of the inset colour and the muted icon (a project's building).
    int placeholderIcon = 0;
    bool primaryPlaceholder = false;
    bool operator==(const VirtualCardCover&) const = default;
};

// A column at the card's end edge beside all of its content (which keeps to the width it leaves, 12
// apart), as wide as its widest part and at most `maxWidth`, centred on the content's height (the content
// centred on it when it is the taller): `text` in the card title's type and bold in `tone` (held at 4.5:1
// on the card), one line ending in an ellipsis, read left to right in either language when `leftToRight`
// (an amount with its sign), and under it `pill`; both against the end edge.
struct VirtualCardEndColumn {
    QString text;
    QColor tone;
    bool leftToRight = false;
    std::optional<VirtualCardPill> pill;
    int maxWidth = 132;
    bool operator==(const VirtualCardEndColumn&) const = default;
};

// A card's own face and outline in place of the usual ones, the theme's colours read when painting: the
// face on the low container colour, the outline `width` wide in the outline colour at `outlineShare`, or
// in the primary colour when `primary` (a record picked for a comparison).
struct VirtualCardFrame {
    double outlineShare = 0.60;
    double width = 1.0;
    bool primary = false;
    // The face the primary colour at 10 % over the low container colour, the outline the primary colour
    // at `outlineShare` (a chosen row), read when painting; off by default.
    bool primaryFace = false;
    // Without `primaryFace`: the face and outline this far (0 to 1) on their way to a chosen row's (the face
    // to the primary at 10 %, the outline to the primary colour at `outlineShare`), a change of selection
    // drawn as it goes; 0: the frame as set.
    double primaryMix = 0.0;
    bool operator==(const VirtualCardFrame&) const = default;
};

// What a card shows, top to bottom: the title (with its pill after it) and the corner button at its end, the subtitle lines,
// the pills (wrapping), the lines, then a row with the footer text at the start and the actions at the
// end (the footer on a row of its own above them when it does not fit beside them; the actions wrapping
// when they do not fit). A text with more lines than it may take ends its last one in an ellipsis. Every text
// is already in the current language and is drawn as plain text.
struct VirtualCard {
    QString key;
    QString title;
    std::optional<VirtualCardAction> corner;
    // A button at the start edge, level with the title, the whole content beside it (a task's done box).
    std::optional<VirtualCardAction> leading;
    // A switch on the title's line, at its end before the corner button (a record's flag): a track with
    // its knob, on while `on` (its icon and label unused; its tooltip, else its label, names it), a check
    // box to assistive technology when `checkable`.
    std::optional<VirtualCardAction> titleSwitch;
    // A pill on the title's line, right after the title (which is elided to leave it room).
    std::optional<VirtualCardPill> titlePill;
    // With `titlePill`: a second pill right after it on the title's line (a post's image state, then its
    // publish state); the two share the room one pill takes. None by default.
    std::optional<VirtualCardPill> titlePillAfter;
    // A badge at the start of the title's line (a lead's kind), the title and the subtitle beside it.
    std::optional<VirtualCardPill> titleBadge;
    // When not empty: this icon (20 across, in the primary colour) at the start of the title's line, the
    // title 10 after it; the subtitle and everything under it keep the card's whole width.
    QString titleIcon;
    // When set: a square tile (48 across) at the start of the title's row, its label small above its
    // value large and bold, both centred, on a faint tint of its tone framed in it (a date: the month over
    // the day); the title and its pill stand beside it, centred on it. None by default.
    std::optional<VirtualCardTile> titleTile;
    std::vector<VirtualCardLine> subtitle;
    // Lines above the title, under the pills ahead of it (a ticket's opening date over its subject).
    std::vector<VirtualCardLine> headLines;
    std::vector<VirtualCardPill> pills;
    // A row of tiles of equal width across the card, under the pills (before the lines).
    std::vector<VirtualCardTile> tiles;
    std::vector<VirtualCardLine> lines;
    // Pills after the lines (wrapping), before the footer and the actions.
    std::vector<VirtualCardPill> chips;
    // The first this many chips stand on the row of the last line, after its text (a handover beside a
    // price), while they fit beside it on one line; the others wrap under it as usual. 0: none.
    int chipsBesideLastLine = 0;
    QString footer;
    // The footer in bold (a course's price). Off by default.
    bool footerStrong = false;
    // Drawn struck through before the footer (a price before its discount).
    QString footerStruck;
    // The footer at the end edge instead of the start (only on a card without actions or struck text).
    bool footerAtEnd = false;
    // On a card without actions or struck text: a text at the end of the footer's row, one line, taking
    // what the footer leaves (a transaction's id after its amount).
    QString footerEnd;
    // On a card without actions or struck text: a pill right after the footer's text on its row (a
    // slot's type), the footer elided to leave it room (at most half the row). None by default.
    std::optional<VirtualCardPill> footerPill;
    std::vector<VirtualCardAction> actions;
    // The row's accessible name (the title when empty) and description.
    QString accessibleName;
    QString accessibleDescription;
    // A bar along the card's start edge in this colour (none when invalid).
    QColor accent;
    // With an accent: the face a diagonal gradient from a faint tint of the accent to the surface, the
    // outline in the accent, and a short glowing stripe of it on the start edge in place of the bar.
    bool accentFace = false;
    // With an accent (and no accent face): the bar glows, a soft halo of its colour spreading from it
    // onto the face (an unread notice's). Off by default.
    bool accentGlow = false;
    // When above 0: at least this wide, the actions share their row in equal widths; narrower, each
    // takes a row of its own, the full width, in their order (no footer beside them).
    int actionsSplitWidth = 0;
    // When above 0 and the card's content is narrower than this: each action takes half the content's
    // width less half the gap (4 with a gap of 8), so two stand in a row (the footer, if any, on a row of its
    // own above them).
    int actionsHalfBelow = 0;
    // The footer's actions each take the content's whole width, on rows of their own under the footer (a
    // course's "View Programs" under its price). Off by default.
    bool actionsFullWidth = false;
    // The space between the actions, across and between their rows (0: the pills' 6).
    int actionGap = 0;
    // When above 0: the footer's actions from this index on start a row of their own (a reply's rating
    // choices above its buttons); 0: they all flow together.
    int actionRowBreak = 0;
    // With the footer's actions on rows of their own (no footer beside them): the last one stands at the
    // end edge of the last row, the others flowing from the start (a lead's contact buttons, then its
    // "Mark read" at the far end). Off by default.
    bool lastActionAtEnd = false;
    // A progress bar under the pills (before the lines).
    std::optional<VirtualCardProgress> progress;
    // A picture beside the title and subtitle (they start after it; the pills start under it).
    std::optional<VirtualCardPicture> picture;
    // A picture across the card's width, `size.height()` tall (decoded at `size.width()`), under the pills.
    std::optional<VirtualCardPicture> banner;
    // Tiles of `size` side by side (8 apart, wrapping onto further rows) under the banner: a post's slides.
    std::vector<VirtualCardPicture> strip;
    // The strip's tiles on one row that scrolls sideways (a wheel turned sideways, or turned with Shift,
    // over it) instead of wrapping; tiles past the card's content edge are cut off there. Off by default.
    bool stripScrolls = false;
    // The banner and the strip right after the pills ahead of the title, before the title (a post's
    // picture under its format and state); off: in their usual place.
    bool picturesFirst = false;
    // No title row: the card starts with its subtitle and lines (a payout's method line). Off by default.
    bool untitled = false;
    // The title wraps onto at most this many lines (one: elided).
    int titleLines = 1;
    // The title in the theme's medium title style instead of the card's own title type (a record's name).
    bool titleMedium = false;
    // The title in the theme's large headline style instead (a curated project's name).
    bool titleHeadline = false;
    // When above 0: the title this many pixels high in bold instead (a person's name).
    double titlePixels = 0;
    // With `titlePixels`: the title at this weight instead of bold (800: a directory's large names); 0: bold.
    int titleWeight = 0;
    // A row's own face in place of the surface and hairline: a rounded fill of this colour without an
    // outline (fully transparent: no face at all, the list's panel showing through; a hover or the
    // selection still outlines it). None (the default): the usual face.
    std::optional<QColor> rowFace;
    // When valid: the title in this colour (held at 4.5:1 on the card) instead of the text colour (a
    // chosen topic's).
    QColor titleTone;
    // Space under the lines above the title (negative: 4).
    int gapBelowHeadLines = -1;
    // Beside a picture: the pills that follow the subtitle stand under it, beside the picture, instead of
    // under the picture (a contact's promo code and languages).
    bool pillsBesidePicture = false;
    // When above 0: the pills (not the chips) as small badges: no fill, the strong outline, the text bold
    // this many pixels high in the muted text colour, 9 at the sides and 3 above and below it.
    int badgePixels = 0;
    // Space above the pills that follow the title and subtitle (0: the card's gap).
    int gapAbovePills = 0;
    // Space above the first of the lines, from what stands over them (0: the line's own gap).
    int gapAboveLines = 0;
    // The pills ahead of the title, the last one at the end edge while the row fits on one line.
    bool pillsFirst = false;
    // With `pillsFirst`, the pills ahead of the title stay together at the start (off: the last one at
    // the end edge).
    bool pillsFirstTogether = false;
    // The last pill on a row of its own under the others (a stage under a card's number and kind).
    bool lastPillBelow = false;
    // The pills (not the chips) as plain texts in the card's text colour: no fill, outline or padding,
    // `pillTextGap` apart on a line and `pillTextLineGap` between lines (a record's measures).
    bool pillsAsText = false;
    int pillTextGap = 20;
    int pillTextLineGap = 10;
    // The side of the icon-only buttons and the height of their row, at least 36 (48: a touch target).
    int actionSize = 0;
    // With `pillsFirst`, only this many of the pills stand ahead of the title (0: all of them), the rest
    // after the subtitle; ahead of the title beside a picture, they start after it as the title does.
    int pillsFirstCount = 0;
    // Drawn this many times its size (about its centre) while the pointer is over it; the list animates
    // the change (VirtualList::kHoverScaleMs).
    double hoverScale = 1.0;
    // The whole card drawn at this opacity (a cancelled slot's at 0.55); 1: as it is.
    double opacity = 1.0;
    // The card's own picture (above); the other parts keep to the room it leaves.
    std::optional<VirtualCardCover> cover;
    // At least this tall (a row whose height the design fixes); 0: as tall as its content.
    int minHeight = 0;
    // A short text at the end of the title's row in the muted colour (a time), one line.
    QString titleEnd;
    // When valid: a dot 10 across filled with this colour, outlined 1.4 wide in the card's text colour, at
    // the very end of the title's row (a status); none by default.
    QColor titleDot;
    // When valid: a dot 8 across filled with this colour, without an outline, at the very start of the
    // title's row, the title 8 after it (a lead's new or read state); the subtitle and everything under
    // it keep the card's whole width. None by default.
    QColor titleStartDot;
    // The title in the muted colour (a read notification's).
    bool titleMuted = false;
    // With a picture: the title and the subtitle under the row of the picture and the pills ahead of the
    // title, across the card's width, instead of beside the picture.
    bool titleUnderPicture = false;
    // Lines in a framed panel after the lines (a table of labels and values).
    std::vector<VirtualCardLine> panel;
    // When valid: the panel on a faint tint of this colour (10 %) without its frame (a quoted hook).
    QColor panelTint;
    // When valid (and no tint): the panel's frame in this colour, kept at 3:1 on the card, instead of the
    // hairline (a picture's failed or pending state).
    QColor panelOutline;
    // The panel before the lines instead of after them (a state above a post's caption). Off by default.
    bool panelFirst = false;
    // The panel filled with the theme's card colour without its frame, its texts held to their contrast on
    // that fill (a payout's amount and date). Off by default.
    bool panelFilled = false;
    // The face the page's background colour inside an outline in the divider colour (a card standing on
    // the page), read when painting, in place of the surface and hairline. Off by default.
    bool pageFace = false;
    // A face and outline of the card's own (none: the usual surface and hairline).
    std::optional<VirtualCardFrame> frame;
    // The face the design system's standard glass panel (an overview surface: its shadow, its fill at
    // the glass opacity and its rim; solid where the appearance keeps that role solid) in place of the
    // surface and hairline. The blur behind it is left out: a card is kept as a drawing and moves.
    bool glassFace = false;
    // The corner radius of the card's plain face, outline and focus ring (0: 18).
    double radius = 0;
    // The card's paddings and the gaps between its parts, this many times their size.
    double spaceScale = 1.0;
    // When above 0: the card's padding on every side, in place of its own (the gaps keep their size).
    int inset = 0;
    // A grid of labelled facts after the lines (their tones unused): 3 columns from 600 px of content,
    // from 300 px 2 (1 at a text scale of 1.6 or more), else 1, 16 apart both ways; each label small and
    // muted above its value in the large body text, both wrapping.
    std::vector<VirtualCardTile> facts;
    // The facts instead in a row that wraps, each as wide as its texts (18 apart, rows 8 apart): its
    // value bold above its label in the muted colour (a building's figures).
    bool factsInRow = false;
    // On a card with a `minHeight`, the facts (and the texts after them) sit at its bottom: the height the
    // card's texts leave goes above them (a grid cell's figures on one line across the cells). Off by
    // default: the facts follow the texts above them.
    bool factsAtBottom = false;
    // Lines laid out after the facts (a place and a trend under a record's figures); none by default.
    std::vector<VirtualCardLine> linesAfterFacts;
    // Lines under the footer's row with the actions (a notice sent and a revealed phone under a reply's
    // buttons); none by default.
    std::vector<VirtualCardLine> linesAfterActions;
    // Space above the facts and above the footer's row with the actions (0: the card's gap).
    int gapAboveFacts = 0;
    int gapAboveActions = 0;
    // A column of its own at the end edge (a transaction's amount over its kind); none by default.
    std::optional<VirtualCardEndColumn> endColumn;
    bool operator==(const VirtualCard&) const = default;
};

class VirtualListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1 };
    // More changes than this in one setRows are sent as one reset (the views restore their place),
    // unless the rows only narrow or only widen in the same order (a search typed or erased): those are
    // sent as runs of removals or of insertions, however many.
    static constexpr int kLargeChange = 64;

    explicit VirtualListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    // DisplayRole and AccessibleTextRole: the accessible name; AccessibleDescriptionRole; ToolTipRole:
    // the title; KeyRole: the key.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces the rows with `rows` (keys unique): removals, moves, insertions and changes of single
    // rows are signalled one by one, a large change as a reset.
    void setRows(std::vector<VirtualCard> rows);
    // The same with cards shared with a cache of the page's: a row whose card is the same object is
    // unchanged without comparing it, and no card is copied.
    void setRows(std::vector<std::shared_ptr<const VirtualCard>> rows);
    // A card put in at `row` of the rows that follow (the held rows keep their order around it).
    struct NewCard {
        int row = 0;
        std::shared_ptr<const VirtualCard> card;
    };
    // Puts the cards in at their rows (rising, each below the rows held and put in before it, keys
    // new to the list), signalled in runs as setRows does; the held rows are neither compared nor
    // copied. False, and nothing done, when the rows do not fit.
    bool insertCards(std::vector<NewCard> cards);
    [[nodiscard]] const VirtualCard& card(int row) const { return *held(row).card; }
    // A number that changes whenever the row's card does (the delegate's layout cache key).
    [[nodiscard]] std::uint64_t stamp(int row) const { return held(row).stamp; }
    [[nodiscard]] std::optional<int> rowOf(const QString& key) const;
    // The same, looking first at the rows around `near` (where the row was before a few rows came or
    // went): no index of every row is made for a row that moved little.
    [[nodiscard]] std::optional<int> rowNear(const QString& key, int near) const;
    [[nodiscard]] QStringList keys() const;

Q_SIGNALS:
    // The start of one setRows (before any of its signals), and its end (after its removals, moves,
    // insertions and changes).
    void rowsAboutToChange();
    // The end of one setRows (after its removals, moves, insertions and changes).
    void rowsSettled();

private:
    struct Row {
        std::shared_ptr<const VirtualCard> card;
        std::uint64_t stamp = 0;
    };
    // Rows lately taken out, by key (a search that widens again brings them back).
    static constexpr qsizetype kDepartedKept = 50000;
    // The row of each key, made again when first read after the rows moved (a page of rows taken in
    // costs no index of all of them until one is looked up).
    [[nodiscard]] const QHash<QString, int>& rowByKey() const;
    // The rows narrowed to `rows` (in their order among the held ones) or widened to them (the held
    // rows in their order among `rows`): runs of removals or insertions. False (nothing done) otherwise.
    bool narrowOrWiden(std::vector<std::shared_ptr<const VirtualCard>>& rows);
    void removeRuns(const std::vector<std::shared_ptr<const VirtualCard>>& rows);
    void insertRuns(std::vector<std::shared_ptr<const VirtualCard>>& rows);
    // The rows (already in the order of `rows`) whose cards differ from `rows`' take them, signalled in runs.
    void changeRuns(std::vector<std::shared_ptr<const VirtualCard>>& rows);
    // Keeps a row taken out, so that it comes back with its stamp.
    void depart(const Row& row);
    // The row of a card put in: the row it left with when it comes back with the very same card, else
    // the card cut to the shown length (`card` becomes that) with its stamp.
    [[nodiscard]] Row arriving(std::shared_ptr<const VirtualCard>& card);
    // The stamp of a row put in: its old one when it left with the same card, else a new one.
    [[nodiscard]] std::uint64_t stampFor(const std::shared_ptr<const VirtualCard>& card);
    // The held row shown at `row`. While runs are sent, the rows not yet reached sit after a gap in
    // m_rows (each row is moved once, however many runs there are); otherwise the gap is empty.
    [[nodiscard]] const Row& held(int row) const {
        const std::size_t at = static_cast<std::size_t>(row);
        return m_rows[at < m_gapAt ? at : at + (m_gapEnd - m_gapAt)];
    }
    std::vector<Row> m_rows;
    std::size_t m_gapAt = 0;
    std::size_t m_gapEnd = 0;
    mutable QHash<QString, int> m_rowByKey;
    mutable bool m_indexStale = false;
    QHash<QString, Row> m_departed;
    std::uint64_t m_nextStamp = 1;
};

// Paints a VirtualListModel's cards and measures them; measured heights and laid-out texts are kept by
// the row's stamp and width, so a row is measured again only when its card, the width or the theme
// changes. Counts its paints by key (the lists' benchmarks and tests read them).
class VirtualCardDelegate final : public QAbstractItemDelegate {
    Q_OBJECT
public:
    // Space under every card, inside its row.
    static constexpr int kGap = 10;

    explicit VirtualCardDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The action (corner or row) under `position` in a row painted in `rect`, with its box.
    struct Hit {
        QString id;
        QRect box;
        QString name;  // the accessible name
        bool enabled = true;
    };
    [[nodiscard]] std::optional<Hit> actionAt(const QRect& rect, Qt::LayoutDirection direction,
                                              const QModelIndex& index, const QPoint& position) const;
    // The tooltip of the line-end icon at `position` of the row painted in `rect`, if it has one there.
    [[nodiscard]] std::optional<QString> trailingTooltipAt(const QRect& rect, Qt::LayoutDirection direction,
                                                           const QModelIndex& index, const QPoint& position) const;
    // Every button (corner first) of the row painted in `rect`, with its box.
    [[nodiscard]] std::vector<Hit> actionsOf(const QRect& rect, Qt::LayoutDirection direction,
                                             const QModelIndex& index) const;
    // A selectable text of the row painted in `rect` (VirtualCardLine::selectable) with its box in the
    // viewport and the look it is painted in: its font, its colour and the card's face under it.
    struct SelectableText {
        QRect box;
        QString text;
        QFont font;
        QColor ink;
        QColor surface;
        bool leftToRight = false;
        bool wraps = false;
    };
    [[nodiscard]] std::vector<SelectableText> selectableTextsOf(const QRect& rect, Qt::LayoutDirection direction,
                                                                const QModelIndex& index) const;
    // Turns the sideways strip (VirtualCard::stripScrolls) of the row painted in `rect` under `position`
    // by `pixels` towards its end (back towards its start when negative), held within its room. True when
    // the position is over such a strip with room to scroll (the turn is then the strip's).
    bool scrollStripAt(const QRect& rect, Qt::LayoutDirection direction, const QModelIndex& index, const QPoint& position,
                       int pixels);
    // The same wherever the position (the arrow keys on the current card); false too when the strip
    // is already at that end.
    bool scrollStrip(const QRect& rect, const QModelIndex& index, int pixels);
    // How far the sideways strip of the card with `key` is scrolled from its start (0 until it is).
    [[nodiscard]] int stripOffset(const QString& key) const { return m_stripOffsets.value(key); }
    // Paints the card of `index` alone into a pixmap `width` wide (a drag's picture).
    [[nodiscard]] QPixmap picture(const QModelIndex& index, int width, Qt::LayoutDirection direction) const;
    // The card's cover as painted in a row painted in `rect`: its box, the picture it shows (null while
    // the placeholder shows), the card's corner radius and the placeholder's icon, fill and ink. None for
    // a card without a cover.
    struct Cover {
        QRect box;
        QImage image;
        double radius = 0;
        QString icon;
        QColor fill;
        QColor ink;
    };
    [[nodiscard]] std::optional<Cover> coverOf(const QRect& rect, Qt::LayoutDirection direction,
                                               const QModelIndex& index, qreal ratio) const;

    // Forgets every measure (the theme, language or text scale changed).
    void invalidate();
    // Space kept at the end of every card (cards side by side in columns).
    void setColumnGap(int gap);
    // Space under every card, inside its row (kGap unless a list sets its own).
    void setGap(int gap);
    [[nodiscard]] int gap() const { return m_gap; }
    // Room for a header above the first `rows` rows (the first line): their rows are laid out `height`
    // taller, the card below the room (none unless set).
    void setLeadRoom(int height, int rows) {
        m_leadRoom = std::max(0, height);
        m_leadRows = std::max(0, rows);
    }
    [[nodiscard]] int leadRoomOf(int row) const { return row >= 0 && row < m_leadRows ? m_leadRoom : 0; }
    // Guessing: while on, a row not yet measured at the width is not measured but takes the height it
    // was last laid out with, else the mean of the rows measured at that width (the first row asked is
    // measured to start the mean). While noting (a layout of `rows` rows), the height each row is laid
    // out with is kept, marked when guessed.
    void setGuessing(bool on) { m_guessing = on; }
    void startNoting(int rows) {
        m_noting = true;
        m_notingWidth = 0;
        m_laidOut.assign(static_cast<std::size_t>(std::max(0, rows)), 0);
    }
    void stopNoting() { m_noting = false; }
    // The height the row was last laid out with, negative when guessed (0: unknown).
    [[nodiscard]] int laidOutRows() const { return static_cast<int>(m_laidOut.size()); }
    [[nodiscard]] int laidOut(int row) const {
        return row >= 0 && row < static_cast<int>(m_laidOut.size()) ? m_laidOut[static_cast<std::size_t>(row)] : 0;
    }
    // Measures a row laid out with a guess: true when the guess was right (the row then counts as
    // measured) or the row was measured already.
    bool measureGuess(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The row's height measured at the width its view lays it out at (measured now when it is not yet).
    [[nodiscard]] int measure(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The picture of `picture` at the pixel ratio when the shared loader holds it (null otherwise); with
    // `ask`, a picture neither held, asked nor failed is asked for (pictureArrived follows).
    [[nodiscard]] QImage pictureOf(const VirtualCardPicture& picture, qreal ratio, bool ask) const;
    // Whether the picture was asked for and is not in yet.
    [[nodiscard]] bool pictureLoading(const VirtualCardPicture& picture, qreal ratio) const;
    // Forgets the kept drawings of the row's card (its picture arrived).
    void dropKept(const QModelIndex& index) const;
    [[nodiscard]] int paintCount() const { return m_paints; }
    [[nodiscard]] int paintsOf(const QString& key) const { return m_paintsByKey.value(key); }
    void resetPaintCount();

Q_SIGNALS:
    // A picture asked for is in (rows showing `address` are painted again).
    void pictureArrived(const QString& address);

private:
    struct Layout;
    [[nodiscard]] const Layout& layoutOf(const QModelIndex& index, int width) const;
    [[nodiscard]] QRect cardBox(const QRect& cell, int height, Qt::LayoutDirection direction) const;
    [[nodiscard]] int widthFor(const QStyleOptionViewItem& option) const;
    int m_columnGap = 0;
    int m_gap = kGap;
    int m_leadRoom = 0;
    int m_leadRows = 0;
    mutable QHash<std::uint64_t, std::shared_ptr<Layout>> m_layouts;
    // The measured height of each row by its place, with the stamp and width it was measured at: a
    // layout of every row reads them in order instead of looking each one up in m_layouts.
    struct RowHeight {
        std::uint64_t stamp = 0;
        int width = 0;
        int height = 0;
    };
    mutable std::vector<RowHeight> m_rowHeights;
    void noteHeight(int row, std::uint64_t stamp, int width, int height) const;
    // The mean of the heights measured at one width (0 when none is).
    struct HeightMean {
        int width = 0;
        qint64 sum = 0;
        int count = 0;
        void add(int atWidth, int height) {
            if (atWidth != width) {
                *this = {atWidth, 0, 0};
            }
            sum += height;
            ++count;
        }
        [[nodiscard]] int at(int atWidth) const { return atWidth == width && count > 0 ? static_cast<int>(sum / count) : 0; }
    };
    mutable HeightMean m_mean;
    bool m_guessing = false;
    bool m_noting = false;
    // The width the rows of the layout being noted are laid out at (0 until the first row asks).
    mutable int m_notingWidth = 0;
    // By row: the height of the last layout, negative when guessed.
    mutable std::vector<int> m_laidOut;
    mutable int m_paints = 0;
    // While a card is painted at its list's hover scale (the scaled paint calls paint again).
    mutable bool m_scaling = false;
    mutable bool m_fading = false;
    mutable QHash<QString, int> m_paintsByKey;
    // How far each card's sideways strip is scrolled, by key.
    QHash<QString, int> m_stripOffsets;
    // Pictures asked and not yet in, and those that could not be had (by address and decode width).
    mutable QSet<QString> m_picturesAsked;
    mutable QSet<QString> m_picturesFailed;
    // Rows whose cover's or busy button's spinner turns: painted again a frame later (one timer for them all).
    mutable QRegion m_spinning;
    mutable bool m_spinDue = false;
};

// A list of cards over its own VirtualListModel: hover, focus, keyboard navigation (arrows, Home, End,
// Page Up/Down; Enter opens), a tap opens a card, a tap on a card's button reports it; a press held for
// 500 ms starts dragging the card (when dragging is on) and cards of other lists can be dropped on it.
// Mirrors right to left with the layout direction.
class VirtualList : public QListView {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    // A card's hover scale grows and shrinks over this long (on the app clock; at once while motion is reduced).
    static constexpr int kHoverScaleMs = 140;
    static constexpr QLatin1String kCardMime{"application/x-zelto-card-key"};

    explicit VirtualList(QWidget* parent = nullptr);
    ~VirtualList() override;
    VirtualList(const VirtualList&) = delete;
    VirtualList& operator=(const VirtualList&) = delete;

    [[nodiscard]] VirtualListModel* cards() const { return m_model; }
    // The accessible interfaces handed out for its cards (virtual_list_accessible.h).
    [[nodiscard]] VirtualListAccessibility* accessibility() const { return m_accessibility; }
    [[nodiscard]] VirtualCardDelegate* cardDelegate() const { return m_delegate; }
    void setRows(std::vector<VirtualCard> rows);
    void setRows(std::vector<std::shared_ptr<const VirtualCard>> rows);
    [[nodiscard]] QString currentKey() const;
    void setCurrentKey(const QString& key);
    // The text shown when there are no rows ("No leads found", "Drop leads here").
    void setPlaceholder(const QString& text);
    [[nodiscard]] const QString& placeholder() const { return m_placeholder; }
    // Long-press dragging of cards out of this list.
    void setCardDragEnabled(bool on) { m_dragEnabled = on; }
    // While cards are not dragged: a long press on a card reports actionTriggered with this id (its box the
    // card's), and its release opens nothing. Empty (the default): a long press is a plain press.
    void setLongPressAction(const QString& actionId) { m_longPressAction = actionId; }
    // While one of its cards is dragged, that card is drawn at `opacity` in its place (1: as it is) and
    // the picture following the pointer is `width` wide (0: the card's own width).
    void setDragLook(double opacity, int width) {
        m_draggedOpacity = opacity;
        m_dragPictureWidth = width;
    }
    // The opacity the card of `key` is drawn at now (below 1 only while it is dragged, with a drag look,
    // or while it fades in).
    [[nodiscard]] double opacityOf(const QString& key) const;
    // The rows held now fade in from nothing, the first at once and each later row `staggerMs` after the
    // one above it, each over `durationMs` along `curve`; the list repaints as they go. Nothing fades while
    // motion is reduced. A later call starts the entrance again; rows put in meanwhile show at once.
    // From `fromRow` on: only the rows from there fade, the ones above it show as they are (a page of rows
    // appended).
    void fadeRowsIn(int durationMs, int staggerMs, QEasingCurve::Type curve, int fromRow = 0);
    [[nodiscard]] bool isFadingIn() const;
    // Drag to reorder: a press on a card's button of this id that moves starts dragging the card at
    // once, and a card of this list dropped on it is reported by cardMoved with the row it lands on.
    void setReorderHandle(const QString& actionId) { m_reorderHandle = actionId; }
    // Which dropped keys this list takes; none takes nothing.
    void setDropFilter(std::function<bool(const QString& key)> accepts);
    [[nodiscard]] bool isDropHighlighted() const { return m_dropHighlighted; }
    // The row's box in the viewport (empty when the row is not laid out).
    [[nodiscard]] QRect rowRect(const QString& key) const;
    // The box in the viewport of the row's enabled button whose accessible name is `name`, when the row
    // is laid out (a UI script presses it there).
    [[nodiscard]] std::optional<QRect> actionBox(const QString& key, const QString& name) const;
    // The key of the card under the pointer (empty when none).
    [[nodiscard]] const QString& hoveredKey() const { return m_hoverKey; }
    // The card whose selectable texts stand as labels now (empty when none), and those labels in the
    // order of the card's texts.
    [[nodiscard]] const QString& selectableKey() const { return m_selectableKey; }
    [[nodiscard]] std::vector<QLabel*> selectableLabels() const;
    // The scale the card of `key` is drawn at now (1 unless it has a hover scale and is, or was just, hovered).
    [[nodiscard]] double scaleOf(const QString& key) const;
    // How strongly a button of the card of `key` is drawn now: 1 when enabled, its disabledOpacity when
    // not, or on its way from one to the other while a change of `enabled` fades.
    [[nodiscard]] double actionOpacityOf(const QString& key, const VirtualCardAction& action) const;
    // Whether a button of the card of `key` is fading now.
    [[nodiscard]] bool actionsFading(const QString& key) const;
    // The region of the viewport being painted (during a paint).
    [[nodiscard]] const QRegion& paintRegion() const { return m_paintRegion; }
    // Opens the card of the current row as Enter does.
    void openCurrent();
    // What a tap on the card does (its row becomes the current one, then it opens): a screen reader's press.
    void pressCard(const QString& key);
    // What a tap on the card's enabled button does (the row is scrolled into view first, so that the
    // button's box is on screen); false when the card has no such enabled button.
    bool pressAction(const QString& key, const QString& actionId);
    // The box in the viewport of the card's button `actionId`, when the row is laid out.
    [[nodiscard]] std::optional<QRect> actionRect(const QString& key, const QString& actionId) const;
    // The card's cover as painted now (its box in the viewport), when the row is laid out and has one.
    [[nodiscard]] std::optional<VirtualCardDelegate::Cover> coverOf(const QString& key) const;
    // Lays the cards out in columns (`columnsFor` the width the cards are laid out in, at least 1), rows
    // top to bottom; without it, one card a row. That width is the viewport's less a scroll bar's whenever
    // one may show, so the columns stay the same as a bar comes and goes.
    void setColumns(std::function<int(int width)> columnsFor);
    [[nodiscard]] int columnCount() const;
    // The space between cards, under each and (in columns) between them: VirtualCardDelegate::kGap
    // unless set.
    void setCardGap(int gap);
    [[nodiscard]] bool hasColumns() const { return static_cast<bool>(m_columnsFor); }
    // The width a card is laid out at: the viewport's, or a column's in columns.
    [[nodiscard]] int cardWidth() const;
    // The list as tall as its rows, for a list under other sections of a page that scrolls as a whole:
    // it never scrolls itself (the wheel scrolls the page), still paints only the rows in view, and
    // the page's scroll area brings the current row into view.
    void setGrowsWithRows(bool on);
    [[nodiscard]] bool growsWithRows() const { return m_growsWithRows; }
    // A header above the first row that scrolls with the rows as one column (a title, counts, a sort
    // button): laid out across the list's width, only painted while in view, its controls reached by
    // keyboard and by a screen reader before the rows. With no rows the list is as tall as the header.
    // The list takes the widget; none unless set.
    void setScrollingHeader(QWidget* header);
    [[nodiscard]] QWidget* scrollingHeader() const { return m_header; }
    [[nodiscard]] QRect visualRect(const QModelIndex& index) const override;

    void doItemsLayout() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void opened(const QString& key);
    void actionTriggered(const QString& key, const QString& actionId, const QRect& globalBox);
    void cardDropped(const QString& key);
    // A card of this list dragged by its handle and dropped on the row `toRow` (another than its own).
    void cardMoved(const QString& key, int toRow);
    void dropHighlightChanged(bool on);
    // A key this list does not handle itself (a board moves between its columns with them).
    void unhandledKey(QKeyEvent* event);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hover scaling: the progress (0 at rest, 1 at the card's hover scale) of each card on its way.
    struct HoverProgress {
        double from = 0;
        double to = 0;
        double now = 0;
    };
    void hoverTo(const QString& key);
    void stepHover(double value);
    void repaintScaled(const QString& key);
    // The buttons of `card` whose `enabled` differs from the card of its key held now start fading.
    void fadeEnabledChanges(const VirtualCard& card);
    void stepEnabledFades(double value);
    // A button's strength on its way after a change of `enabled`.
    struct EnabledFade {
        double from = 1;
        double to = 1;
        double now = 1;
    };
    struct Place {
        QString anchorKey;
        int anchorRow = -1;
        int anchorOffset = 0;
        int scroll = 0;
        QString currentKey;
        QStringList selectedKeys;
    };
    void rememberPlace();
    // The buttons of the card `key` with their boxes in the viewport (none when its row is not laid out).
    [[nodiscard]] std::vector<VirtualCardDelegate::Hit> buttonsOf(const QString& key) const;
    void restorePlace();
    // Lays every row out, those not measured yet with a guessed height (a list that grows with its rows
    // measures them all).
    void layOutRows();
    // Measures the rows in view that were laid out with a guess and, when a guess was wrong, lays the
    // rows out again with the first row in view kept in its place (the last row kept at the bottom
    // when the list was scrolled to its end).
    void measureShown();
    // Lays the rows out again with the row `anchor` kept in its place, or the last row at the bottom
    // when the list was scrolled to its end.
    void layOutInPlace(int anchor);
    // The first row in view from `first` whose laid-out height is measured (else `first`).
    [[nodiscard]] int anchorRow(int first) const;
    // The first row in view (by the laid-out places), -1 without rows.
    [[nodiscard]] int firstShownRow() const;
    [[nodiscard]] int laidOutTop(int row) const;
    // The width the view wraps cards side by side in (whether a scroll bar shows or not).
    [[nodiscard]] int wrapWidth() const;
    void startCardDrag();
    void setDropHighlighted(bool on);
    [[nodiscard]] bool takes(const QMimeData* data, QString* key) const;
    // Places the scrolling header over the room above the first row (its height measured again at the
    // width; a new height lays the rows out again).
    void placeHeader();
    // Paints again the rows in view whose picture is `address`.
    void repaintPicture(const QString& address);
    // Puts the selectable labels over the card they belong on now (on the next turn: never inside the
    // event that moved them), and does it.
    void schedulePlaceSelectable();
    void placeSelectable();

    VirtualListModel* m_model;
    VirtualCardDelegate* m_delegate;
    VirtualListAccessibility* m_accessibility;
    QString m_placeholder;
    std::optional<Place> m_place;
    bool m_placeSettled = false;
    bool m_rowsMoved = false;
    QRegion m_paintRegion;
    QTimer* m_longPress;
    QString m_longPressAction;
    bool m_longPressFired = false;
    QPersistentModelIndex m_pressed;
    QPoint m_pressAt;
    bool m_dragEnabled = false;
    bool m_dragging = false;
    QString m_draggedKey;
    double m_draggedOpacity = 1.0;
    int m_dragPictureWidth = 0;
    QString m_reorderHandle;
    bool m_handlePressed = false;
    bool m_dropHighlighted = false;
    std::function<bool(const QString&)> m_accepts;
    std::function<int(int)> m_columnsFor;
    bool m_growsWithRows = false;
    bool m_measuring = false;
    QPointer<QWidget> m_header;
    int m_headerHeight = 0;
    bool m_headerDue = false;
    QString m_hoverKey;
    QString m_selectableKey;
    std::vector<QPointer<QLabel>> m_selectables;
    bool m_selectableDue = false;
    QHash<QString, HoverProgress> m_hoverProgress;
    FrameAnimation* m_hoverMotion;
    // The buttons fading, by card key and button id, on one motion made for the latest change's length.
    QHash<std::pair<QString, QString>, EnabledFade> m_enabledFades;
    FrameAnimation* m_enabledMotion = nullptr;
    // The entrance of fadeRowsIn: its clock runs over the whole of it; the rows fading, by key, with
    // their place in it.
    FrameAnimation* m_entrance = nullptr;
    QHash<QString, int> m_entranceOrder;
    int m_entranceMs = 0;
    int m_entranceStaggerMs = 0;
    QEasingCurve::Type m_entranceCurve = QEasingCurve::Linear;
};
