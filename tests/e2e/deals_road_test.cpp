// The real zelto_app against the stand-in back end (60 deal cases over every stage, 25 a page): an agent
// opens the deals list, keeps only the reservation stage, scrolls until the third page has come, and
// the list shows each deal case once, newest first, none of a later stage.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

struct ShownCard {
    qint64 id = 0;
    QString name;
};

// The deal cards the "names" step wrote, in reading order.
std::vector<ShownCard> shownCards(const QString& log) {
    static const QRegularExpression card(QStringLiteral("control: (#(\\d+) [^\\n]*)"));
    std::vector<ShownCard> cards;
    for (auto match = card.globalMatch(log); match.hasNext();) {
        const auto found = match.next();
        cards.push_back({found.captured(2).toLongLong(), found.captured(1)});
    }
    return cards;
}

TEST(DealsRoad, ReservationStageScrolledToTheThirdPageShowsEachDealOnceNewestFirst) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("click Deals"),
        QStringLiteral("logged deals: page 1 loaded (25 rows)"),
        QStringLiteral("click Reservation"),
        QStringLiteral("scroll Deals end"),
        QStringLiteral("logged deals: page 2 loaded (50 rows)"),
        QStringLiteral("scroll Deals end"),
        QStringLiteral("logged deals: page 3 loaded (60 rows)"),
        QStringLiteral("names Deals"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    // Scrolling at the end of the last page asks for no fourth page.
    EXPECT_FALSE(run.log.contains(QStringLiteral("deals: page 4"))) << run.log.toStdString();

    const std::vector<ShownCard> cards = shownCards(run.log);
    ASSERT_FALSE(cards.empty()) << run.log.toStdString();
    QSet<qint64> seen;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_FALSE(seen.contains(cards[i].id)) << "shown twice: " << cards[i].name.toStdString();
        seen.insert(cards[i].id);
        if (i > 0) {
            EXPECT_LT(cards[i].id, cards[i - 1].id) << "out of order: " << cards[i].name.toStdString();
        }
        // Reservation is step 2 (a deal still waiting for its QR code shows step 1).
        EXPECT_FALSE(cards[i].name.contains(QStringLiteral("Step 3/4")) ||
                     cards[i].name.contains(QStringLiteral("Step 4/4")))
            << "a later stage: " << cards[i].name.toStdString();
    }
    // The third page's deal cases (ids 5001 to 5010) are among them, the first page's too.
    EXPECT_LE(cards.back().id, 5010) << run.log.toStdString();
    EXPECT_GT(cards.front().id, 5035) << run.log.toStdString();
}

}  // namespace
