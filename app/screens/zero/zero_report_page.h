// The market brief of one opportunity: its page (copy the brief, hand it to the agent, open the media
// module) and the brief's content view. The page serves the account that opened it only and turns into
// "Access changed. Reopen ZERO." once the account, the feed's access or the opportunity's expiry no
// longer allow it.
#pragma once

#include "screens/zero/zero_detail_state.h"

#include <QWidget>

class ZeroBriefContent final : public QWidget {
    Q_OBJECT
public:
    ZeroBriefContent(const ZeroOpportunity& opportunity, const QString& languageCode, QWidget* parent = nullptr);
};

class ZeroReportPage final : public QWidget {
    Q_OBJECT
public:
    // `owner`: the account identity when the page was opened (the hooks' identity now when none).
    ZeroReportPage(const ZeroOpportunity& opportunity, ZeroScreenHooks hooks, std::optional<QString> owner = {},
                   QWidget* parent = nullptr);

    [[nodiscard]] bool allowed() const { return m_access.allowed(); }
    [[nodiscard]] const QString& owner() const { return m_access.owner(); }
    // The brief text in the UI language.
    [[nodiscard]] QString brief() const;
    // "Copy brief": the brief on the clipboard, then "Market brief copied" while still allowed.
    void copyBrief();
    // Draws the page again for the access that holds now (the session observer calls it).
    void refresh();

private:
    QCoro::Task<void> runAction(QString id);

    ZeroOwnedAccess m_access;
    QWidget* m_holder;
    QWidget* m_frame = nullptr;
    std::optional<bool> m_shownAllowed;
};
