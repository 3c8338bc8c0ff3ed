// The panel an empty AI conversation shows: a greeting, one chip a mode, the current model, and four
// ready-made prompts of the current mode that fill the composer (never sent by themselves).
#pragma once

#include "models/ai_chat/chat_records.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;

class ZeltoAiWorkspace final : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const QString& modeKey)> onMode;
        std::function<void(const QString& prompt)> onPrompt;
    };
    ZeltoAiWorkspace(QString mode, QList<ChatModeOption> modes, QString modelLabel, Callbacks callbacks, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    QString m_mode;
    Callbacks m_callbacks;
    QGridLayout* m_grid = nullptr;
    QList<QWidget*> m_tiles;
    int m_columns = 0;
};
