// The secure store: the OS credential store where it answers, memory for the run where it does not.
#include "platform/desktop/keychain_secure_store.h"
#include "platform_test_support.h"
#include "support/fakes/memory_preference_store.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using platform::desktop::CredentialBackend;
using platform::desktop::KeychainSecureStore;
using Status = CredentialBackend::Status;

namespace {

// Passed to the stores built below as their wait limit, so a request that gets no answer costs a
// test about 20 ms before the store gives up on it.
constexpr std::chrono::milliseconds kShortTimeout{20};

// A credential store that answers as scripted: at once with `answer`, or never (`silent`), keeping
// the callbacks so a test can answer late.
class ScriptedBackend final : public CredentialBackend {
public:
    void read(const QString& key, Done done) override {
        handle(QStringLiteral("read ") + key, {}, std::move(done));
    }
    void write(const QString& key, const QString& secret, Done done) override {
        handle(QStringLiteral("write ") + key, secret, std::move(done));
    }
    void remove(const QString& key, Done done) override {
        handle(QStringLiteral("remove ") + key, {}, std::move(done));
    }

    // While true, handle() records the request and parks its callback. Neither `answer` nor
    // `stored` is consulted, so a parked write leaves no entry behind.
    bool silent = false;
    // The default ok is a starting point: handle() turns it into notFound when a read names a key
    // that `stored` lacks. Any other status is passed on unchanged and leaves `stored` as it was.
    Answer answer{Status::ok, {}, {}};
    // One entry per request in order of arrival, such as "write token". Entries are added before
    // `silent` is looked at, so unanswered requests count too.
    QStringList calls;
    // Callbacks stay here after a test has called them, which lets a test answer the same request
    // twice.
    std::vector<Done> unanswered;
    QHash<QString, QString> stored;

private:
    // All three requests end here, and the verb at the front of `call` decides what happens to
    // `stored`. Unless `silent` is set, `done` runs before this returns, so the store must cope
    // with an answer that arrives inside its own call.
    void handle(const QString& call, const QString& secret, Done done) {
        calls.append(call);
        if (silent) {
            unanswered.push_back(std::move(done));
            return;
        }
        // Work on a copy: the read branch overwrites status and secret, and that must not change
        // the scripted answer for the next request.
        Answer reply = answer;
        // Takes everything after the first space, so "write token" gives "token" and a key that
        // contains spaces stays whole.
        const QString key = call.section(QLatin1Char(' '), 1);
        if (reply.status == Status::ok && call.startsWith(QStringLiteral("write"))) {
            stored.insert(key, secret);
        } else if (reply.status == Status::ok && call.startsWith(QStringLiteral("remove"))) {
            stored.remove(key);
        } else if (reply.status == Status::ok && call.startsWith(QStringLiteral("read"))) {
            if (!stored.contains(key)) {
                reply = {Status::notFound, {}, QStringLiteral("no such entry")};
            } else {
                reply.secret = stored.value(key);
            }
        }
        done(reply);
    }
};

struct Fixture {
    // Not owned: the store takes the backend over, so use this pointer only while `store` is
    // alive.
    ScriptedBackend* backend = nullptr;
    std::unique_ptr<KeychainSecureStore> store;
};

Fixture makeStore() {
    auto backend = std::make_unique<ScriptedBackend>();
    Fixture fixture;
    // Take the raw pointer before the move below, because `backend` is null afterwards.
    fixture.backend = backend.get();
    fixture.store = std::make_unique<KeychainSecureStore>(std::move(backend), kShortTimeout);
    return fixture;
}

TEST(KeychainSecureStore, KeepsSecretsInTheCredentialStoreWhenItAnswers) {
    auto [backend, store] = makeStore();
    // Nothing is stored yet, so the scripted ok becomes notFound. The store reports that as no
    // value and does not take it as a reason to leave the credential store.
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), std::nullopt);
    EXPECT_TRUE(QCoro::waitFor(store->write(QStringLiteral("token"), QStringLiteral("s3cret"))));
    EXPECT_EQ(backend->stored.value(QStringLiteral("token")), QStringLiteral("s3cret"));
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), QStringLiteral("s3cret"));
    EXPECT_TRUE(store->isPersistent());
}

TEST(KeychainSecureStore, FallsBackToMemoryWhenNoCredentialStoreAnswersInTime) {
    auto [backend, store] = makeStore();
    backend->silent = true;

    EXPECT_TRUE(QCoro::waitFor(store->write(QStringLiteral("token"), QStringLiteral("s3cret"))));
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), QStringLiteral("s3cret"));
    EXPECT_TRUE(QCoro::waitFor(store->remove(QStringLiteral("token"))));
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), std::nullopt);
    // The first write times out and causes the fallback, and neither of the two reads is passed
    // on. The removal reports success although its callback is still parked, because the backend
    // is silent to the end.
    EXPECT_EQ(backend->calls, (QStringList{QStringLiteral("write token"), QStringLiteral("remove token")}))
        << "once fallen back, only removals still go to the credential store";

    // The store answering after all changes nothing.
    const std::vector<CredentialBackend::Done> late = backend->unanswered;
    // Walk a copy of the parked callbacks: a late ok for a write can make the store send a
    // removal, and the still silent backend would append that to `unanswered` during the loop.
    for (const auto& done : late) {
        done({Status::ok, QStringLiteral("late"), {}});
    }
    // Lets reactions that were queued rather than run directly take effect before the flag is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(store->isPersistent());
}

// A remembered password must not outlive sign-out in a credential store that answered too late.
TEST(KeychainSecureStore, AWriteThatLandsAfterTheTimeOutIsRemovedAgain) {
    auto [backend, store] = makeStore();
    backend->silent = true;
    EXPECT_TRUE(QCoro::waitFor(store->write(QStringLiteral("password"), QStringLiteral("s3cret"))));
    ASSERT_FALSE(store->isPersistent());
    // Exactly one parked callback, so front() below is certain to be the write's.
    ASSERT_EQ(backend->unanswered.size(), 1U);

    // The write lands in the credential store after all.
    backend->silent = false;
    // The parked write never reached `stored`, so the entry is planted by hand; without it the
    // check for no copy would pass even if nothing were removed. `silent` is switched off first so
    // that the removal sent from inside the callback is carried out at once.
    backend->stored.insert(QStringLiteral("password"), QStringLiteral("s3cret"));
    backend->unanswered.front()({Status::ok, {}, {}});
    EXPECT_FALSE(backend->stored.contains(QStringLiteral("password"))) << "no copy is left behind";
    EXPECT_EQ(backend->calls.last(), QStringLiteral("remove password"));
    // A second late answer undoes nothing more; a late failure needs nothing undone.
    backend->unanswered.front()({Status::ok, {}, {}});
    // The two calls are "write password" and "remove password"; the repeated answer must not add a
    // third.
    EXPECT_EQ(backend->calls.size(), 2);
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("password"))), QStringLiteral("s3cret"))
        << "the run keeps it in memory";
}

TEST(KeychainSecureStore, SignOutRemovesASecretFromWhereverItIs) {
    auto [backend, store] = makeStore();
    // Stored while the credential store answered, then the run fell back to memory.
    EXPECT_TRUE(QCoro::waitFor(store->write(QStringLiteral("password"), QStringLiteral("s3cret"))));
    backend->silent = true;
    // This read is here for its time-out: it makes the store fall back while "password" exists
    // only in the credential store. The token written next then exists only in memory.
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("other"))), std::nullopt);
    ASSERT_FALSE(store->isPersistent());
    EXPECT_TRUE(QCoro::waitFor(store->write(QStringLiteral("token"), QStringLiteral("t0ken"))));

    // The backend has to answer again, or the removal of "password" would be parked and `stored`
    // would keep the entry.
    backend->silent = false;
    EXPECT_TRUE(QCoro::waitFor(store->remove(QStringLiteral("password"))));
    EXPECT_TRUE(QCoro::waitFor(store->remove(QStringLiteral("token"))));
    EXPECT_FALSE(backend->stored.contains(QStringLiteral("password"))) << "the credential store's copy is gone";
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), std::nullopt) << "the memory copy is gone";
}

TEST(KeychainSecureStore, FallsBackToMemoryWhenTheSystemHasNoCredentialStore) {
    auto [backend, store] = makeStore();
    // An unavailable answer leads to the fallback without any time-out, since the backend replies
    // at once.
    backend->answer = {
        Status::unavailable, {}, QStringLiteral("Cannot autolaunch D-Bus without X11 $DISPLAY")};

    // Capturing starts before the first request, so the messages of the fallback itself are
    // included.
    platform_test::LogCapture log;
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), std::nullopt);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(QCoro::waitFor(store->write(QStringLiteral("token"), QStringLiteral("s3cret"))));
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), QStringLiteral("s3cret"));
    EXPECT_TRUE(log.contains(QStringLiteral("memory")));
    EXPECT_FALSE(log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("s3cret")));
}

TEST(KeychainSecureStore, ARefusalFailsTheRequestWithoutFallingBack) {
    auto [backend, store] = makeStore();
    backend->answer = {Status::failed, {}, QStringLiteral("access denied")};
    // A failed status differs from unavailable: the write reports false and the store stays
    // persistent, so a refused secret is not quietly kept in memory. The read below gives no
    // value, just as it does for a missing key.
    EXPECT_FALSE(QCoro::waitFor(store->write(QStringLiteral("token"), QStringLiteral("s3cret"))));
    EXPECT_FALSE(QCoro::waitFor(store->remove(QStringLiteral("token"))));
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("token"))), std::nullopt);
    EXPECT_TRUE(store->isPersistent());
}

TEST(KeychainSecureStore, RemovingAMissingSecretSucceeds) {
    auto [backend, store] = makeStore();
    // A missing entry counts as success for a removal, because the wanted state, no such secret,
    // already holds.
    backend->answer = {Status::notFound, {}, QStringLiteral("no such entry")};
    EXPECT_TRUE(QCoro::waitFor(store->remove(QStringLiteral("token"))));
    EXPECT_TRUE(store->isPersistent());
}

// This machine runs no secret service: QtKeychain itself, from the keychain module in the program's data
// folder, must end up in memory, quickly.
TEST(KeychainSecureStore, OnThisMachineQtKeychainEndsUpInMemory) {
    // The data folder is looked up beside the program: for a binary at /opt/app/bin/prog this
    // gives /opt/app/bin/data.
    const QString dataDir = QFileInfo(test_paths::appBinary()).dir().filePath(QStringLiteral("data"));
    KeychainSecureStore store(platform::desktop::makeKeychainBackend(QStringLiteral("ZELTO Workspace tests"), dataDir),
                              std::chrono::milliseconds(500));
    ASSERT_TRUE(QCoro::waitFor(store.write(QStringLiteral("probe"), QStringLiteral("value"))));
    // The write succeeds in both cases, so only isPersistent() tells where the value went. If it
    // reached a real credential store, the probe is removed before the skip, which leaves the test
    // body at once.
    if (store.isPersistent()) {
        (void)QCoro::waitFor(store.remove(QStringLiteral("probe")));
        GTEST_SKIP() << "a credential store answers on this machine";
    }
    EXPECT_EQ(QCoro::waitFor(store.read(QStringLiteral("probe"))), QStringLiteral("value"));
}

// Without the keychain module no credential store answers: every request says so, and the store keeps
// its secrets in memory for the run.
TEST(KeychainSecureStore, WithoutTheKeychainModuleSecretsStayInMemory) {
    QTemporaryDir empty;
    // Two ways to have no module: a folder that exists but is empty, and a null path.
    for (const QString& folder : {empty.path(), QString()}) {
        const std::unique_ptr<CredentialBackend> backend =
            platform::desktop::makeKeychainBackend(QStringLiteral("ZELTO Workspace tests"), folder);
        std::optional<CredentialBackend::Answer> answer;
        // The callback fills a local variable that is checked on the next line with no event
        // processing between, so the answer has to arrive before read() returns.
        backend->read(QStringLiteral("probe"), [&answer](CredentialBackend::Answer given) { answer = given; });
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, Status::unavailable);
        EXPECT_FALSE(answer->detail.isEmpty());
    }
    KeychainSecureStore store(nullptr, kShortTimeout, {}, empty.path());
    ASSERT_TRUE(QCoro::waitFor(store.write(QStringLiteral("probe"), QStringLiteral("value"))));
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(QCoro::waitFor(store.read(QStringLiteral("probe"))), QStringLiteral("value"));
}

// ---- The list of stored keys -------------------------------------------------------------------

struct IndexedFixture {
    ScriptedBackend* backend = nullptr;
    std::unique_ptr<KeychainSecureStore> store;
};

// A store over `preferences` (the next run's when made again over the same preferences), with a
// credential store that already holds `stored`.
IndexedFixture makeIndexedStore(const std::shared_ptr<fakes::MemoryPreferenceStore>& preferences, bool firstRun,
                                const QHash<QString, QString>& stored = {}) {
    auto backend = std::make_unique<ScriptedBackend>();
    // Seeded while the backend is still held here, and by copy, so the new backend's entries are
    // independent of those it was given.
    backend->stored = stored;
    IndexedFixture fixture;
    fixture.backend = backend.get();
    fixture.store = std::make_unique<KeychainSecureStore>(std::move(backend), kShortTimeout,
                                                          KeychainSecureStore::SavedKeys{preferences, firstRun});
    return fixture;
}

// No value means the list was never written, which leaves open what is stored. An empty list is a
// statement that nothing is. The tests below depend on that difference.
std::optional<QStringList> savedKeys(const fakes::MemoryPreferenceStore& preferences) {
    return preferences.getTextList(QLatin1String(KeychainSecureStore::kSavedKeysPreference));
}

const QString kToken = QStringLiteral("token");

// A first run asks the credential store nothing until a secret is stored; the runs after it ask only
// for the keys stored.
TEST(KeychainSecureStoreSavedKeys, AFirstRunAndTheRunsAfterItAskOnlyForStoredKeys) {
    auto preferences = std::make_shared<fakes::MemoryPreferenceStore>();
    {
        // The scope ends the first run: this store and its backend are destroyed, and only
        // `preferences` carries over to the next one.
        auto [backend, store] = makeIndexedStore(preferences, true);
        EXPECT_EQ(QCoro::waitFor(store->read(kToken)), std::nullopt);
        EXPECT_TRUE(backend->calls.isEmpty()) << backend->calls.join(u',').toStdString();
        EXPECT_EQ(savedKeys(*preferences), QStringList()) << "the empty list is written, so it counts next run";
        EXPECT_TRUE(QCoro::waitFor(store->remove(QStringLiteral("password"))));
        EXPECT_TRUE(backend->calls.isEmpty()) << "nothing to remove";
    }
    // No longer a first run, so only the empty list written before can keep the read below from
    // reaching the backend.
    auto [backend, store] = makeIndexedStore(preferences, false);
    EXPECT_EQ(QCoro::waitFor(store->read(kToken)), std::nullopt);
    EXPECT_TRUE(backend->calls.isEmpty());

    EXPECT_TRUE(QCoro::waitFor(store->write(kToken, QStringLiteral("s3cret"))));
    EXPECT_EQ(savedKeys(*preferences), QStringList{kToken});
    EXPECT_FALSE(preferences->keys().join(u',').contains(QStringLiteral("s3cret")));
    {
        // The next run gets a copy of what the credential store holds now. "other" is not listed,
        // so only "read token" reaches its backend, and that call is not counted in the outer
        // backend's `calls`.
        auto next = makeIndexedStore(preferences, false, backend->stored);
        EXPECT_EQ(QCoro::waitFor(next.store->read(kToken)), QStringLiteral("s3cret"));
        EXPECT_EQ(QCoro::waitFor(next.store->read(QStringLiteral("other"))), std::nullopt);
        EXPECT_EQ(next.backend->calls, QStringList{QStringLiteral("read token")});
    }
    EXPECT_TRUE(QCoro::waitFor(store->remove(kToken)));
    EXPECT_EQ(savedKeys(*preferences), QStringList());
    EXPECT_EQ(backend->calls, (QStringList{QStringLiteral("write token"), QStringLiteral("remove token")}));
}

// Preferences from before the list (an upgrade, or preferences reset since) do not say what is stored:
// every key is asked for, and a secret stored then is found.
TEST(KeychainSecureStoreSavedKeys, PreferencesWithoutTheListLeaveEveryReadToTheCredentialStore) {
    auto preferences = std::make_shared<fakes::MemoryPreferenceStore>();
    // An unrelated preference with no list beside it, together with firstRun false, stands for a
    // program that has run before without keeping the list.
    ASSERT_TRUE(preferences->setText(QStringLiteral("language"), QStringLiteral("ar")));
    auto [backend, store] = makeIndexedStore(preferences, false, {{kToken, QStringLiteral("s3cret")}});
    EXPECT_EQ(QCoro::waitFor(store->read(kToken)), QStringLiteral("s3cret"));
    EXPECT_EQ(QCoro::waitFor(store->read(QStringLiteral("other"))), std::nullopt);
    EXPECT_TRUE(QCoro::waitFor(store->write(QStringLiteral("password"), QStringLiteral("pw"))));
    // Both reads and the write are passed on, including the read of "other", which nothing says is
    // missing.
    EXPECT_EQ(backend->calls.size(), 3);
    EXPECT_EQ(savedKeys(*preferences), std::nullopt) << "a list started now would miss the token";
}

// A secret the list could not name would be lost at the next start: it is not stored at all.
TEST(KeychainSecureStoreSavedKeys, ASecretIsNotStoredWhenItsKeyCannotBeListed) {
    auto preferences = std::make_shared<fakes::MemoryPreferenceStore>();
    // The list must exist before writes start to fail, so that storing the token requires adding
    // its key to it.
    ASSERT_TRUE(preferences->setTextList(QLatin1String(KeychainSecureStore::kSavedKeysPreference), {}));
    auto [backend, store] = makeIndexedStore(preferences, false);
    preferences->failWrites();
    platform_test::LogCapture log;
    EXPECT_FALSE(QCoro::waitFor(store->write(kToken, QStringLiteral("s3cret"))));
    // The key is listed before the secret is sent: when the list cannot be saved, the credential
    // store is not called at all.
    EXPECT_TRUE(backend->calls.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("disk full")));
    EXPECT_FALSE(log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("s3cret")));
}

// Removed outside the program: found missing on its next read, then no longer asked for.
TEST(KeychainSecureStoreSavedKeys, AListedKeyFoundMissingIsUnlisted) {
    auto preferences = std::make_shared<fakes::MemoryPreferenceStore>();
    // The list names the token while the backend starts empty, as if the entry had been deleted by
    // other means.
    ASSERT_TRUE(preferences->setTextList(QLatin1String(KeychainSecureStore::kSavedKeysPreference), {kToken}));
    auto [backend, store] = makeIndexedStore(preferences, false);
    EXPECT_EQ(QCoro::waitFor(store->read(kToken)), std::nullopt);
    EXPECT_EQ(savedKeys(*preferences), QStringList());
    EXPECT_EQ(QCoro::waitFor(store->read(kToken)), std::nullopt);
    // Two reads but one call: the notFound answer to the first took the key off the list, so the
    // second was settled without asking.
    EXPECT_EQ(backend->calls, QStringList{QStringLiteral("read token")});
}

}  // namespace
