// The stage document upload: its rules, the request it sends to the loopback back end, and the list of
// uploaded documents.
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "screens/deal_case/uploads/service_proof_list.h"
#include "screens/deal_case/uploads/service_proof_page.h"
#include "screens/deal_case/uploads/service_proof_state.h"
#include "screens/deals_list_support.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the detail object from literal JSON. boost::json::parse throws on malformed text and
// as_object throws on anything but an object, so a typing error in a test fails at once.
BookingDetailResponse detailOf(std::string_view json) {
    return BookingDetailResponse::fromJson(boost::json::parse(json).as_object());
}

// A deal that passes the KYC gate. The ids 77 and 5 return later as booking_id and service_id in
// the request fields.
constexpr std::string_view kReadyDetail =
    R"({"booking_detail": {"id": 77}, "service": {"id": 5},
        "kyc": {"ready": true, "available": true, "customer_received": true}})";

// A completion callback with nothing to wait for. The co_return makes it a coroutine, which is how
// it can return a Task without any other work.
QCoro::Task<void> done() {
    co_return;
}

// Returns the message now on display, taking the app toast before the plain one. A null string
// means that neither is shown, which lets the tests wait on isEmpty().
QString shownToast() {
    const auto& app = toasts::center().appToast();
    const auto& plain = toasts::center().plainToast();
    return app ? app->message : (plain ? plain->message : QString());
}

// Finds the first descendant of type T with this accessible name. isVisibleTo(root) asks whether
// the widget would show if root did, so it works on a page that is not on screen and still skips
// widgets hidden within it. The result is null when nothing matches, so callers that dereference
// it should first wait for the widget.
template <class T = QWidget>
T* byName(QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name && widget->isVisibleTo(root)) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

// Three keys have their own title. Another key falls back to "Attachments" but appears unchanged
// in the chip, while a missing key, an empty one and the text "null" give the same title and no
// chip text.
TEST(ServiceProofState, StageTitlesAndChips) {
    struct Case {
        std::optional<QString> key;
        const char* title;
        const char* chip;
    };
    const Case cases[] = {
        {QStringLiteral("reservation"), "Reservation Form", "Stage: Reservation Form"},
        {QStringLiteral("downpayment"), "Down Payment", "Stage: Down Payment"},
        {QStringLiteral("spa"), "SPA", "Stage: SPA"},
        {QStringLiteral("contract_b"), "Attachments", "Stage: contract_b"},
        {QStringLiteral("trustee"), "Attachments", "Stage: trustee"},
        {std::nullopt, "Attachments", ""},
        {QString(), "Attachments", ""},
        {QStringLiteral("null"), "Attachments", ""},
    };
    for (const Case& c : cases) {
        const ServiceProofScreenState state(detailOf(kReadyDetail), c.key);
        EXPECT_EQ(state.stageLabel(), QString::fromUtf8(c.title)) << c.key.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(state.stageChipText(), QString::fromUtf8(c.chip));
    }
}

// Two entries are the same document when their whole paths match after trimming and without regard
// to letter case. The file name alone does not decide.
TEST(ServiceProofState, SelectionDropsTheSamePathButKeepsSameNamesFromOtherFolders) {
    ServiceProofScreenState state(detailOf(kReadyDetail), QStringLiteral("spa"));
    // Of these four entries one is added: the second equals the first once trimmed and compared
    // without case, the third repeats it, and the last is blank. The return value counts
    // additions, not entries received.
    EXPECT_EQ(state.addUniqueFiles({QStringLiteral("/a/deed.pdf"), QStringLiteral(" /A/Deed.pdf "),
                                    QStringLiteral("/a/deed.pdf"), QStringLiteral("   ")}),
              1);
    EXPECT_EQ(state.addUniqueFiles({QStringLiteral("/b/deed.pdf"), QStringLiteral("/b/DEED.pdf")}), 1)
        << "a file of the same name in another folder is another document";
    // The first spelling of a path is the one kept, and the order of selection is preserved.
    EXPECT_EQ(state.files(), (QStringList{QStringLiteral("/a/deed.pdf"), QStringLiteral("/b/deed.pdf")}));
    state.removeAt(0);
    // One file is left at this point, so index 5 is out of range and must change nothing.
    state.removeAt(5);
    EXPECT_EQ(state.files(), QStringList{QStringLiteral("/b/deed.pdf")});
}

// The order of the fields is part of the expectation, because a list of pairs is compared and not
// a map. The upload test below checks the same order in the request that is really sent.
TEST(ServiceProofState, RequestFieldsInOrderAndPartNames) {
    ServiceProofScreenState staged(detailOf(kReadyDetail), QStringLiteral("contract_b"));
    staged.addUniqueFiles({QStringLiteral("/x/1.png"), QStringLiteral("/x/2.png")});
    staged.setNotes(QStringLiteral("  keep blanks "));
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("service_id"), QStringLiteral("5")},     {QStringLiteral("booking_id"), QStringLiteral("77")},
        {QStringLiteral("user_id"), QStringLiteral("9")},        {QStringLiteral("title"), QStringLiteral("upload")},
        {QStringLiteral("description"), QStringLiteral("  keep blanks ")},
        {QStringLiteral("stage"), QStringLiteral("contract_b")}, {QStringLiteral("attachment_count"), QStringLiteral("2")}};
    // The user id is passed in by the caller, unlike the other ids, which come from the detail.
    // Blanks around the notes are sent as typed, and the count is the number of selected files.
    EXPECT_EQ(staged.requestFields(9), expected);

    ServiceProofScreenState plain(detailOf(kReadyDetail), std::nullopt);
    // Notes that read "null" are sent as an empty description; the field itself is not dropped.
    plain.setNotes(QStringLiteral("null"));
    const auto fields = plain.requestFields(0);
    // Without a stage key the seven fields become six. The assertion also protects the access to
    // index 4 below.
    ASSERT_EQ(fields.size(), 6) << "no stage field without a stage key";
    EXPECT_EQ(fields[4], (QPair<QString, QString>{QStringLiteral("description"), QString()}));
    EXPECT_EQ(ServiceProofScreenState::partName(0), QStringLiteral("booking_attachment_0"));
    EXPECT_EQ(ServiceProofScreenState::partName(12), QStringLiteral("booking_attachment_12"));
}

// Fixes the order of the submit checks: the KYC gate first, then a running upload, then the empty
// selection. Each call sets up more than one reason to stop, so the answer shows which check came
// first.
TEST(ServiceProofState, GateComesBeforeEverythingAndHoldsNothingWithoutKyc) {
    // Each call gets a fresh state, so no file or stage carries over from one combination to the
    // next.
    const auto check = [](std::string_view detail, std::optional<QString> stage, bool busy, bool withFile) {
        ServiceProofScreenState state(detailOf(detail), std::move(stage));
        if (withFile) {
            state.addUniqueFiles({QStringLiteral("/x/a.pdf")});
        }
        return state.checkSubmit(busy);
    };
    constexpr std::string_view lockedSpa = R"({"booking_detail": {"id": 1}, "kyc": {"gate": "spa"}})";
    const QString kycText = QStringLiteral("Complete KYC and compliance approval before this step.");
    // No file is selected either, yet the KYC message is returned, so the gate is asked before the
    // selection.
    EXPECT_EQ(check(lockedSpa, QStringLiteral("spa"), false, false).message, kycText);
    // An upload is already running in this case, and the gate still answers before the silent
    // stop.
    EXPECT_EQ(check(lockedSpa, std::nullopt, true, true).message, kycText) << "no stage key is gated as spa";
    EXPECT_FALSE(check(lockedSpa, QStringLiteral("reservation"), false, true).message);
    // Covers the named spa stage and the absent key, which is treated as spa. Both pass when the
    // detail has no "kyc" member.
    for (const auto& stage : {std::optional<QString>(QStringLiteral("spa")), std::optional<QString>()}) {
        EXPECT_FALSE(check(R"({"booking_detail": {"id": 1}})", stage, false, true).message)
            << "a deal case without a KYC record is never gated";
    }
    // A second press during an upload is dropped without a message, which is why the result has a
    // flag of its own next to the text.
    EXPECT_TRUE(check(kReadyDetail, QStringLiteral("spa"), true, true).silentStop);
    EXPECT_EQ(check(kReadyDetail, QStringLiteral("spa"), false, false).message, QStringLiteral("Choose at-least one image"));
}

TEST(ServiceProofState, FilesGridAndExtensions) {
    // Backslashes separate folders too, and the letter case of the name is kept, unlike in the
    // extension.
    EXPECT_EQ(ServiceProofScreenState::fileName(QStringLiteral("C:\\docs\\scan.PDF")), QStringLiteral("scan.PDF"));
    // The query is cut off before the last dot is sought, so the result is "jpg" and not "png".
    // The dot in the folder "a.b" plays no part, and the extension comes back in lower case.
    EXPECT_EQ(ServiceProofScreenState::extension(QStringLiteral("/a.b/scan.JPG?x=1.png")), QStringLiteral("jpg"));
    EXPECT_EQ(ServiceProofScreenState::extension(QStringLiteral("/a/README")), QString());
    EXPECT_EQ(ServiceProofScreenState::fileIcon(QStringLiteral("/a/x.heic")), ProofFileIcon::image);
    // A gif is not treated as an image here; it gets the general file icon.
    EXPECT_EQ(ServiceProofScreenState::fileIcon(QStringLiteral("/a/x.gif")), ProofFileIcon::file);
    EXPECT_EQ(ServiceProofScreenState::fileIcon(QStringLiteral("/a/x.pdf")), ProofFileIcon::pdf);
    EXPECT_EQ(ServiceProofScreenState::fileIcon(QStringLiteral("/a/x.docx")), ProofFileIcon::document);
    struct Grid {
        int width;
        double scale;
        int columns;
    };
    // At scale 1.0 the step from three to four columns lies between 439 and 440. A width of 1400
    // still gives four columns, and the two narrow cases give two.
    for (const Grid& g : {Grid{200, 1.0, 2}, Grid{330, 1.0, 3}, Grid{439, 1.0, 3}, Grid{440, 1.0, 4}, Grid{1400, 1.15, 4},
                          Grid{300, 0.92, 2}}) {
        EXPECT_EQ(ServiceProofScreenState::gridColumns(g.width, g.scale), g.columns) << g.width;
    }
    // The scale comes out as 1.15 for a large window and as 0.92 for a narrow one.
    EXPECT_DOUBLE_EQ(ServiceProofScreenState::scale(QSize(1600, 1000)), 1.15);
    EXPECT_DOUBLE_EQ(ServiceProofScreenState::scale(QSize(300, 900)), 0.92);
    // A height of 0 stands for "not measured yet", and the inset falls back to 72 times the scale,
    // here 82.8. A measured height is used as it is, without scaling.
    EXPECT_DOUBLE_EQ(ServiceProofScreenState::contentInset(0, 1.15), 72 * 1.15) << "until the bar is measured";
    EXPECT_DOUBLE_EQ(ServiceProofScreenState::contentInset(58, 1.15), 58);
}

// The content scrolls beneath the floating app bar and starts under its measured height.
TEST(ServiceProofList, ContentStartsUnderTheMeasuredAppBar) {
    ServiceProofPage page(detailOf(kReadyDetail), QStringLiteral("spa"), [] { return done(); });
    page.resize(900, 700);
    page.show();
    // The bar is measured only once events run, so directly after show() the state still holds 0.
    EXPECT_DOUBLE_EQ(page.state().appBarHeight(), 0);
    auto* bar = page.findChild<QWidget*>(QStringLiteral("proof_app_bar"));
    ASSERT_NE(bar, nullptr);
    // Layout may need several passes before the measured height settles. The limit of 20 keeps a
    // page that never settles from hanging the test; the comparison below then fails instead.
    for (int i = 0; i < 20 && page.state().appBarHeight() != bar->height(); ++i) {
        QCoreApplication::processEvents();
    }
    auto* scroll = page.findChild<QScrollArea*>(QStringLiteral("proof_scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_DOUBLE_EQ(page.state().appBarHeight(), bar->height());
    EXPECT_LE(scroll->geometry().top(), bar->geometry().top()) << "the content runs beneath the bar";
    // The panel lives inside the scrolled widget, so its corner is mapped to page coordinates
    // before it is compared with the bar.
    const QPoint firstPanel = scroll->widget()->layout()->itemAt(0)->widget()->mapTo(&page, QPoint(0, 0));
    EXPECT_GE(firstPanel.y(), bar->geometry().bottom());
}

// The notes field stands five lines high and grows with its text to ten, then scrolls.
TEST(ServiceProofList, NotesGrowFromFiveLinesToTen) {
    ServiceProofPage page(detailOf(kReadyDetail), QStringLiteral("spa"), [] { return done(); });
    page.resize(900, 700);
    page.show();
    QCoreApplication::processEvents();
    auto* notes = page.findChild<QPlainTextEdit*>(QStringLiteral("proof_notes"));
    ASSERT_NE(notes, nullptr);
    // Line height comes from the field's own font, so the limits below hold whatever font and
    // scale the machine uses.
    const int line = QFontMetrics(notes->font()).lineSpacing();
    const int empty = notes->height();
    // Fills the field with the given number of lines and lets events run before measuring, because
    // the new height may only be applied during event processing.
    const auto lines = [notes](int count) {
        QStringList text;
        for (int i = 0; i < count; ++i) {
            text << QStringLiteral("line %1").arg(i + 1);
        }
        notes->setPlainText(text.join(QLatin1Char('\n')));
        QCoreApplication::processEvents();
        return notes->height();
    };
    EXPECT_EQ(lines(4), empty) << "five lines high from the start";
    const int ten = lines(10);
    // Going from five to ten lines adds five line heights. Asking for four leaves room for
    // rounding and margins.
    EXPECT_GE(ten, empty + 4 * line) << "grown to ten lines";
    EXPECT_EQ(lines(16), ten) << "no higher than ten lines";
}

// Signs a user in, clears the toasts and writes three small files for each test. The toast centre
// is shared by the whole process, so a message left by an earlier test could otherwise satisfy a
// wait here. The directory is a member, so it exists before the constructor body writes to it, and
// it is removed together with the fixture.
class ServiceProofUpload : public deals_tests::ProfileAreaFixture {
protected:
    ServiceProofUpload() {
        signIn();
        toasts::center().clear();
        for (const char* name : {"one.png", "two.pdf", "three.docx"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // Each file holds its own name, so a request part can be matched to the file it came
            // from.
            file.write(QByteArray("bytes of ") + name);
        }
    }
    // Only joins the path and does not check that the file exists; one test uses this to name a
    // file that was never written.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

// Selects three files, removes the middle one and submits. This shows that the part names are
// numbered from the final selection, and that the completion callback runs once before the page is
// taken as finished.
TEST_F(ServiceProofUpload, PostsFieldsThenFilePartsInSelectionOrder) {
    backend.respondJson("POST", QStringLiteral("/api/save-service-proof"), 200, R"({"status": true})");
    int completions = 0;
    ServiceProofPage page(detailOf(kReadyDetail), QStringLiteral("downpayment"), [&completions] {
        ++completions;
        return done();
    });
    page.resize(900, 800);
    page.show();
    // The spy has to be attached before the submit, or the signal could be missed.
    QSignalSpy finished(&page, &ServiceProofPage::finished);
    page.addFiles({path("one.png"), path("two.pdf"), path("three.docx")});
    // The file tiles may appear only after events have run. The wait also ensures that the button
    // exists before the next lookup is dereferenced.
    ASSERT_TRUE(waitFor([&page] { return byName<TapControl>(&page, QStringLiteral("Remove: two.pdf")) != nullptr; }));
    EXPECT_NE(byName(&page, QStringLiteral("3 selected")), nullptr);
    byName<TapControl>(&page, QStringLiteral("Remove: two.pdf"))->activate();
    ASSERT_TRUE(waitFor([&page] { return page.state().files().size() == 2; }));
    page.notesField()->setPlainText(QStringLiteral("Receipt attached"));

    byName<TapControl>(&page, QStringLiteral("Submit"))->activate();
    ASSERT_TRUE(waitFor([&finished] { return finished.size() == 1; }));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(store().isLoading());
    const auto requests = backend.requestsTo("POST", u"/api/save-service-proof");
    // Guards the index below and shows that one press sent one request.
    ASSERT_EQ(requests.size(), 1);
    QStringList names;
    for (const RecordedPart& part : requests[0].parts) {
        names << part.name;
    }
    // The seven text fields come first and the files after them, so the indexes used below are
    // fixed: 0 to 6 are fields, 7 and 8 are files.
    EXPECT_EQ(names, (QStringList{QStringLiteral("service_id"), QStringLiteral("booking_id"), QStringLiteral("user_id"),
                                  QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("stage"),
                                  QStringLiteral("attachment_count"), QStringLiteral("booking_attachment_0"),
                                  QStringLiteral("booking_attachment_1")}));
    // Part 2 is user_id, which comes from the signed-in user and not from the booking detail.
    EXPECT_EQ(requests[0].parts[2].body, QByteArray("7"));
    EXPECT_EQ(requests[0].parts[4].body, QByteArray("Receipt attached"));
    EXPECT_EQ(requests[0].parts[5].body, QByteArray("downpayment"));
    EXPECT_EQ(requests[0].parts[6].body, QByteArray("2"));
    // three.docx was chosen third but is sent as booking_attachment_1, because removing two.pdf
    // closed the gap.
    EXPECT_EQ(requests[0].parts[8].fileName, QStringLiteral("three.docx"));
    EXPECT_EQ(requests[0].parts[8].body, QByteArray("bytes of three.docx"));
    EXPECT_FALSE(requests[0].header("authorization").isEmpty());
}

// Takes one page through three failures in a row: no file, a refusal by the back end and a file
// that cannot be read. After the last two the selection must be intact and the loading state
// cleared, so that the user can try again.
TEST_F(ServiceProofUpload, RefusalAndUnreadableFileKeepTheSelection) {
    backend.respondJson("POST", QStringLiteral("/api/save-service-proof"), 422,
                        R"({"status": false, "message": "Stage closed."})");
    ServiceProofPage page(detailOf(kReadyDetail), QStringLiteral("spa"), {});
    page.show();
    ASSERT_TRUE(waitFor([&page] { return byName<TapControl>(&page, QStringLiteral("Submit")) != nullptr; }));
    byName<TapControl>(&page, QStringLiteral("Submit"))->activate();
    ASSERT_TRUE(waitFor([] { return shownToast() == QStringLiteral("Choose at-least one image"); }));

    page.addFiles({path("one.png")});
    // Clears the earlier message so that the wait below can only be met by a new one.
    toasts::center().clear();
    byName<TapControl>(&page, QStringLiteral("Submit"))->activate();
    ASSERT_TRUE(waitFor([] { return shownToast().contains(QStringLiteral("Stage closed.")); })) << shownToast().toStdString();
    EXPECT_EQ(page.state().files().size(), 1);
    EXPECT_FALSE(store().isLoading());
    // The page must leave its uploading state after a refusal, or the next submit would be dropped
    // silently.
    EXPECT_FALSE(page.uploading());

    // gone.png was never written, so reading it fails while the request is being prepared.
    page.addFiles({path("gone.png")});
    toasts::center().clear();
    byName<TapControl>(&page, QStringLiteral("Submit"))->activate();
    ASSERT_TRUE(waitFor([] { return !shownToast().isEmpty(); }));
    // The one request counted here is the refused one from before. The readable file is not sent
    // on its own either.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/save-service-proof").size(), 1) << "nothing sent for a missing file";
    // The unreadable file stays in the list as well; removing it is left to the user.
    EXPECT_EQ(page.state().files().size(), 2);
    EXPECT_FALSE(store().isLoading());
}

// First submits on a stage held by the gate, then cancels an upload while its answer is still on
// the way.
TEST_F(ServiceProofUpload, LockedStageAndCancelledUpload) {
    // No stage key is given, so the gate named "spa" applies. A file is added below so that only
    // the gate can stop the submit.
    ServiceProofPage locked(detailOf(R"({"booking_detail": {"id": 3}, "kyc": {"gate": "spa"}})"), std::nullopt, {});
    locked.show();
    locked.addFiles({path("one.png")});
    ASSERT_TRUE(waitFor([&locked] { return byName<TapControl>(&locked, QStringLiteral("Submit")) != nullptr; }));
    byName<TapControl>(&locked, QStringLiteral("Submit"))->activate();
    ASSERT_TRUE(waitFor(
        [] { return shownToast() == QStringLiteral("Complete KYC and compliance approval before this step."); }));

    ScriptedResponse slow = ScriptedResponse::json(200, R"({"status": true})");
    // Holds the answer back for 800 ms, which leaves time to see the upload running and to cancel
    // it.
    slow.delay = std::chrono::milliseconds(800);
    backend.respond("POST", QStringLiteral("/api/save-service-proof"), slow);
    QSignalSpy finished(&locked, &ServiceProofPage::finished);
    ServiceProofPage page(detailOf(kReadyDetail), QStringLiteral("reservation"), {});
    QSignalSpy pageFinished(&page, &ServiceProofPage::finished);
    page.show();
    page.addFiles({path("one.png")});
    ASSERT_TRUE(waitFor([&page] { return byName<TapControl>(&page, QStringLiteral("Submit")) != nullptr; }));
    byName<TapControl>(&page, QStringLiteral("Submit"))->activate();
    ASSERT_TRUE(waitFor([&page] { return page.uploading(); }));
    EXPECT_TRUE(store().isLoading());
    // The body is sent at once; the answer takes its time: the cover shows the whole body sent.
    const auto shownSent = [&page] {
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().endsWith(QStringLiteral(" 100%"))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(waitFor(shownSent));
    page.cancelUpload();
    // Checked without waiting: the loading state must be gone when cancelUpload returns, not when
    // the late answer arrives.
    EXPECT_FALSE(store().isLoading());
    // Waits longer than the 800 ms delay, so an answer that still had an effect would show up in
    // the checks below.
    QTest::qWait(1000);
    EXPECT_EQ(pageFinished.size(), 0) << "a cancelled upload never completes the page";
    EXPECT_EQ(page.state().files().size(), 1);
}

// The name is the last part of the path that is not empty, without query and fragment and with
// percent codes decoded. "my%20deed.pdf" becomes "my deed.pdf", and an address without a path gets
// "Attachment".
TEST(ServiceProofList, AttachmentNamesAndKinds) {
    EXPECT_EQ(proofAttachmentName(QStringLiteral("https://cdn.test/a/scan.jpg?sig=1#x")), QStringLiteral("scan.jpg"));
    EXPECT_EQ(proofAttachmentName(QStringLiteral("https://cdn.test/a/folder/")), QStringLiteral("folder"));
    EXPECT_EQ(proofAttachmentName(QStringLiteral("https://cdn.test/a/my%20deed.pdf")), QStringLiteral("my deed.pdf"));
    EXPECT_EQ(proofAttachmentName(QStringLiteral("https://cdn.test")), QStringLiteral("Attachment"));
    // The kind is decided by the extension without regard to letter case. An address without a
    // path is no image, although its host contains a dot.
    EXPECT_TRUE(proofAttachmentIsImage(QStringLiteral("https://cdn.test/PHOTO.HEIF")));
    EXPECT_TRUE(proofAttachmentIsImage(QStringLiteral("https://cdn.test/x.bmp")));
    EXPECT_FALSE(proofAttachmentIsImage(QStringLiteral("https://cdn.test/plan.PDF")));
    EXPECT_TRUE(proofAttachmentIsPdf(QStringLiteral("https://cdn.test/plan.PDF")));
    EXPECT_FALSE(proofAttachmentIsImage(QStringLiteral("https://cdn.test")));
    // The extension does not matter here. An http address can be opened, while a bare path and a
    // file address are refused.
    EXPECT_TRUE(proofAttachmentOpenable(QStringLiteral("http://cdn.test/deed.docx")));
    EXPECT_FALSE(proofAttachmentOpenable(QStringLiteral("/storage/deed.docx")));
    EXPECT_FALSE(proofAttachmentOpenable(QStringLiteral("file:///tmp/deed.docx")));
}

// Covers an empty list, a blank title, a title with outer spaces, and an attachment that has a
// button but cannot be opened.
TEST(ServiceProofList, CardsRowsAndUnopenableFiles) {
    ServiceProofListWidget empty({});
    // An empty list hides itself and asks for no height, so it leaves no gap in the layout around
    // it.
    EXPECT_EQ(empty.sizeHint().height(), 0);
    EXPECT_TRUE(empty.isHidden());

    ServiceProof blankTitle;
    blankTitle.title = QStringLiteral("   ");
    blankTitle.description = QStringLiteral("Signed copy");
    blankTitle.attachments = QStringList{QStringLiteral("https://cdn.test/plan.pdf"), QStringLiteral("relative/deed.docx")};
    ServiceProof titled;
    titled.title = QStringLiteral(" Receipt ");
    ServiceProofListWidget list({blankTitle, titled});
    list.resize(500, 600);
    list.show();
    // The second proof has neither description nor attachments and still gets a card.
    EXPECT_EQ(list.findChildren<QWidget*>(QStringLiteral("service_proof_card")).size(), 2);
    // A title made only of blanks is left out, while the other title keeps its outer spaces.
    EXPECT_EQ(byName(&list, QStringLiteral("   ")), nullptr);
    EXPECT_NE(byName(&list, QStringLiteral(" Receipt ")), nullptr) << "shown as stored";
    EXPECT_NE(byName<TapControl>(&list, QStringLiteral("Open file: plan.pdf")), nullptr);
    toasts::center().clear();
    byName<TapControl>(&list, QStringLiteral("Open file: deed.docx"))->activate();
    // Read without waiting, so the refusal has to be reported while the button is being activated.
    EXPECT_EQ(shownToast(), QStringLiteral("Could not open this file. Please try again."));
}

// A description longer than three lines is cut so that " ...read more" ends its third line, and
// opens whole with " read less" after its last word; a short one has no link at all.
TEST(ServiceProofList, DescriptionCollapsesToThreeLines) {
    ServiceProof longer;
    // Five lines through explicit breaks. The next proof has no breaks and exceeds three lines by
    // wrapping alone, so both ways of becoming too long are covered.
    longer.description = QStringLiteral("Line one of the signed note\nLine two\nLine three\nLine four\nLine five");
    ServiceProof wrapped;
    wrapped.description = QStringLiteral("The signed reservation form and the receipt of the booking amount paid by the buyer ").repeated(4);
    ServiceProof shorter;
    shorter.description = QStringLiteral("Signed copy");
    ServiceProofListWidget list({longer, wrapped, shorter});
    list.resize(500, 900);
    list.show();
    QCoreApplication::processEvents();
    const auto descriptions = list.findChildren<ProofDescription*>(QStringLiteral("service_proof_description"));
    ASSERT_EQ(descriptions.size(), 3);
    // Uses the font of the secondary text role, so the limits below follow the line height the
    // description is drawn with.
    const double line = QFontMetricsF(page_text::font(page_text::Role::secondary)).lineSpacing();
    for (ProofDescription* description : {descriptions[0], descriptions[1]}) {
        const int width = description->width();
        const ProofDescription::Shown collapsed = description->shown(width);
        EXPECT_EQ(collapsed.link, QStringLiteral(" ...read more"));
        // The accessible name keeps the full description while the visible text is cut, so it
        // serves as the reference length.
        EXPECT_LT(collapsed.text.size(), description->accessibleName().size());
        const QList<QRectF> boxes = description->linkBoxes();
        ASSERT_FALSE(boxes.isEmpty());
        // The third line starts two line heights down, and the limits allow half a line either
        // way. With a line of 20 pixels the link must start between 30 and 50, with 40 as the
        // ideal.
        EXPECT_GT(boxes.last().top(), line * 1.5) << "at the end of the third line, not on a line of its own";
        EXPECT_LT(boxes.last().top(), line * 2.5);
        const int collapsedHeight = description->heightForWidth(width);
        EXPECT_LT(collapsedHeight, line * 4);
        // Clicks the centre of the last box, because a link that wraps has more than one.
        QTest::mouseClick(description, Qt::LeftButton, {}, boxes.last().center().toPoint());
        EXPECT_TRUE(description->expanded());
        EXPECT_EQ(description->shown(width).link, QStringLiteral(" read less"));
        EXPECT_EQ(description->shown(width).text, description->accessibleName());
        EXPECT_GT(description->heightForWidth(width), collapsedHeight);
        // The Space key must collapse the text again, so the toggle works without a mouse.
        QTest::keyClick(description, Qt::Key_Space);
        EXPECT_FALSE(description->expanded());
    }
    EXPECT_TRUE(descriptions[2]->shown(descriptions[2]->width()).link.isEmpty());
    EXPECT_TRUE(descriptions[2]->linkBoxes().isEmpty());
}

// In Arabic the page's own side-by-side texts are Arabic, and the stage title and chip, the upload
// box's texts, its three choices and the count stay as written.
TEST(ServiceProofList, PageTextsInArabic) {
    // The language is set before the page is built, so its texts are created in Arabic. The
    // setting is shared by the process and is put back at the end, since later tests look for
    // English names.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    ServiceProofPage page(detailOf(kReadyDetail), QStringLiteral("spa"), [] { return done(); });
    page.resize(900, 800);
    page.show();
    // The file need not exist, as nothing is submitted; it is selected to make the count appear.
    page.addFiles({QStringLiteral("/tmp/a.pdf")});
    for (const char* text : {"SPA", "Stage: SPA", "Add proof images or documents to complete this step.", "Upload files",
                             "Choose photos, PDFs, or Word documents.", "Camera", "Gallery", "Documents", "1 selected",
                             "ملاحظات (optional)", "رفع وسائط", "إرسال"}) {
        // The names mix English and Arabic, so they are read as UTF-8. A text translated by
        // mistake, or left untranslated, makes the lookup return null.
        EXPECT_NE(byName(&page, QString::fromUtf8(text)), nullptr) << text;
    }
    // The placeholder is not an accessible name, so it is read from the field directly.
    EXPECT_EQ(page.notesField()->placeholderText(), QStringLiteral("الوصف"));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}
