// The view of one assistant text: prose with light Markdown, decoded data as fields, record cards or
// tables, code in a monospace panel, and a notice for what cannot be shown. The text is parsed once
// (or handed in already parsed, as the message list does from its memo).
#pragma once

#include "models/ai_content/assistant_content.h"

#include <QColor>
#include <QWidget>

#include <memory>

class QVBoxLayout;

// What every assistant view is drawn for: the language, the surrounding direction, the width it has.
struct AssistantViewContext {
    bool arabic = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int width = 560;
    double textScale = 1.0;

    // The current language, direction and text scale, at `width`.
    [[nodiscard]] static AssistantViewContext current(int width);
    [[nodiscard]] AssistantViewContext narrowed(int by) const;
};

// True when the interface's language is Arabic.
[[nodiscard]] bool assistantArabic();

using AssistantPartsPtr = std::shared_ptr<const AssistantParts>;

class AssistantContentView final : public QWidget {
    Q_OBJECT

public:
    AssistantContentView(const QString& text, const AssistantViewContext& context, QWidget* parent = nullptr);
    AssistantContentView(AssistantPartsPtr parts, const QString& text, const AssistantViewContext& context,
                         QWidget* parent = nullptr);

    // A text equal to the current one keeps the parsed parts; another is parsed and drawn again.
    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] const AssistantParts& parts() const { return *m_parts; }
    // The direction the whole view reads in.
    [[nodiscard]] Qt::LayoutDirection contentDirection() const { return m_direction; }
    // As wide as the context's width (the width it is drawn for), as high as its parts are there.
    [[nodiscard]] QSize sizeHint() const override;

private:
    void rebuild();

    QString m_text;
    AssistantPartsPtr m_parts;
    AssistantViewContext m_context;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    QVBoxLayout* m_layout;
};

namespace assistant_view {
// The notice shown where something could not be displayed.
[[nodiscard]] QString noticeText(bool arabic);
[[nodiscard]] QWidget* notice(const AssistantViewContext& context, QWidget* parent);
// A prose part: one selectable view of its lines.
[[nodiscard]] QWidget* prose(const QString& text, const AssistantViewContext& context, QWidget* parent);
// A 1-pixel line in `colour` (the theme's divider colour when invalid).
[[nodiscard]] QWidget* divider(QWidget* parent, QColor colour = {});
// A code part: its text unchanged in a monospace panel, always left to right.
[[nodiscard]] QWidget* code(const QString& text, QWidget* parent);
}  // namespace assistant_view
