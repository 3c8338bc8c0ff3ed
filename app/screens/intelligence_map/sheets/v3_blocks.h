// The read-only content of the intelligence sheets described as data: headings, texts, information
// cards, figure tiles, facts, rows, chips, collapsible sections, buttons and dividers. The sheets' rules
// build these lists (tested without a window); one renderer turns a list into the design system's
// widgets, every text shown as plain text.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

struct V3Block {
    enum class Kind { section, text, info, tile, tiles, fact, row, chips, collapsible, button, link, divider, loading, image, wrap, source };
    // smallTitle: the small title type (a figure section's heading).
    enum class Tone { body, small, muted, strong, title, large, smallTitle };

    Kind kind = Kind::text;
    QString title;    // heading, card title, tile/fact/row label, button label
    QString body;     // subtitle, card body, tile caption
    QString value;    // tile/fact/row value
    QString icon;
    QString id;       // a button's action ("open:<https link>" opens the link outside)
    Tone tone = Tone::body;
    QColor colour;    // a tile's value colour (none: the default)
    QStringList items;  // chips
    std::vector<V3Block> children;  // tiles of a tile group, content of a collapsible section, an info card's action
    int columns = 1;  // tile groups
    int gap = 12;     // between the tiles of a tile group, both ways
    int cards = 0;    // loading placeholders
    bool enabled = true;
    bool selected = false;
    bool flat = false;  // a button drawn as a text button (no fill, no border)
    bool outlined = false;  // a button drawn with no fill and a thin outline
    bool centred = false;  // a text centred across the column
    double lineHeight = 0;  // a text's line height as a multiple of its size (0: its type's own)

    [[nodiscard]] static V3Block section(QString title, QString subtitle = {});
    [[nodiscard]] static V3Block text(QString text, Tone tone = Tone::body);
    [[nodiscard]] static V3Block info(QString title, QString body, QString icon = QStringLiteral("info"));
    [[nodiscard]] static V3Block tile(QString label, QString value, QString caption, QColor colour = {});
    [[nodiscard]] static V3Block fact(QString label, QString value);
    [[nodiscard]] static V3Block row(QString label, QString value, QString icon = {});
    // A list row of a title above a secondary line, after an optional icon (a record the service could
    // not serve).
    [[nodiscard]] static V3Block listRow(QString title, QString line, QString icon = {});
    [[nodiscard]] static V3Block chips(QStringList items);
    [[nodiscard]] static V3Block collapsible(QString title, std::vector<V3Block> children, QString subtitle = {});
    [[nodiscard]] static V3Block button(QString label, QString id, QString icon = {}, bool enabled = true);
    // An outlined button: no fill, a thin outline, the label (and icon) in the accent's text colour.
    [[nodiscard]] static V3Block outlinedButton(QString label, QString id, QString icon = {}, bool enabled = true);
    // A text button: the label (and icon) in the primary colour without a fill or border.
    [[nodiscard]] static V3Block textButton(QString label, QString id, QString icon = {}, bool enabled = true);
    // A list row that leads somewhere: the icon in the primary colour, the label and a chevron at the end.
    [[nodiscard]] static V3Block link(QString label, QString id, QString icon);
    [[nodiscard]] static V3Block divider();
    // A row that opens a web source outside: its title, the host below it and an open-outside icon at
    // the end; a tap reports `id`.
    [[nodiscard]] static V3Block source(QString title, QString host, QString id);
    // The children side by side at their natural widths, `gap` apart both ways, wrapping onto a new line
    // when the width runs out (mirrored right to left).
    [[nodiscard]] static V3Block wrap(std::vector<V3Block> children, int gap = 12);
    [[nodiscard]] static V3Block loading(QString label, int cards);
    // A public picture (`value` its address), `cards` pixels high, cropped to cover, with a building
    // icon when it cannot be had.
    [[nodiscard]] static V3Block image(QString address, int height);
};
using V3Blocks = std::vector<V3Block>;

namespace v3_blocks {

// Every text of the blocks, depth first (tests read what a view says).
[[nodiscard]] QStringList texts(const V3Blocks& blocks);
// The first block (depth first) whose title is `title`, or null.
[[nodiscard]] const V3Block* find(const V3Blocks& blocks, const QString& title);
// The widgets of `blocks` in one column; a button reports its id to `action`.
[[nodiscard]] QWidget* render(const V3Blocks& blocks, QWidget* parent, const std::function<void(const QString&)>& action);
// Adds the widgets of `blocks` to a column layout's widget.
void renderInto(const V3Blocks& blocks, QWidget* column, const std::function<void(const QString&)>& action);

// `children` side by side at their natural widths, `gap` apart, wrapping onto lines `lineGap` apart when
// the width runs out (mirrored right to left).
[[nodiscard]] QWidget* wrapRow(const std::vector<QWidget*>& children, int gap, int lineGap, QWidget* parent);

}  // namespace v3_blocks
