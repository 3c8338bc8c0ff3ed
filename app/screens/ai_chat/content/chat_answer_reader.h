// The reader of an answer too long to lay out whole in the chat: every text of it in a read-only
// plain-text view on a sheet, which lays out only the paragraphs in view (a paragraph longer than
// the reader's length is broken, so that no single one holds the UI thread).
#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace chat_answer_reader {

// Opens the reader over the window of `from`; Escape or a tap beside it closes it. Its text view.
QPlainTextEdit* open(QWidget* from, const QString& text);

}  // namespace chat_answer_reader
