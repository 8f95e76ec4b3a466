// The window's commands from its menus, on the offscreen platform: the
// clipboard both ways and its failure messages, the About box, the update
// check's call, the guides, and the menu items that depend on a test
// library or a web address.
#include <dlfcn.h>

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include "about_box.h"
#include "app_harness.h"
#include "app_paths.h"
#include "clipboard_commands.h"
#include "core/key_codes.h"
#include "help_commands.h"
#include "test_system.h"
#include "update_check.h"

using namespace apptest;

namespace {

// Commands of the menus.
constexpr int CMD_COPY_SCREEN = 32783;
constexpr int CMD_COPY_NUMBER = 32800;
constexpr int CMD_PASTE_NUMBER = 32801;
constexpr int CMD_HELP = 32808;
constexpr int CMD_WEB_PAGE = 32809;
constexpr int CMD_ABOUT = 32810;
constexpr int CMD_EMULATOR_HELP = 32815;
constexpr int CMD_TEST_SYSTEM = 32818;
constexpr int CMD_CHECK_UPDATE = 32819;

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class CommandsTest : public WindowFixture {
protected:
    // Without a state file unless the options name one; never the real test
    // library.
    void open(CCorvex_cDlg::Options options = {}) {
        options.skinFolders = {(folder_ + "/skins").toStdString()};
        if (options.testLibrary == TEST_LIBRARY_NAME) options.testLibrary = "libzentra-none.so";
        openWith(options);
    }
    void trigger(int command) {
        QAction* action = dialog_->findCommand(command);
        ASSERT_NE(action, nullptr) << "no menu item for " << command;
        action->trigger();
    }
    void press(std::initializer_list<int> codes) {
        for (int code : codes) {
            dialog_->emulator().pressKey(code);
            dialog_->emulator().releaseKey(code);
        }
    }
    bool shows(const std::string& number) {
        return waitUntil([&] { return bottomText(dialog_->emulator()) == number; });
    }
    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }
};

TEST_F(CommandsTest, CopyAndPasteNumbersThroughTheClipboard) {
    open();
    press({KEY_1, KEY_2, KEY_3, KEY_RADIX, KEY_4, KEY_5, KEY_EQUALS});
    ASSERT_TRUE(shows("123.45"));
    trigger(CMD_COPY_NUMBER);
    EXPECT_EQ(clipboard()->text(), "123.45");

    // Shown as 1.00E-20 with two decimals; copied with all its digits.
    press({KEY_1, KEY_SHIFT, KEY_CHS, KEY_CHS, KEY_2, KEY_0, KEY_EQUALS});
    ASSERT_TRUE(waitUntil([&] { return bottomText(dialog_->emulator()).find("E-20") != std::string::npos; }));
    trigger(CMD_COPY_NUMBER);
    EXPECT_EQ(clipboard()->text(), "1E-20");

    press({KEY_1, KEY_DIVIDE, KEY_3, KEY_EQUALS});
    ASSERT_TRUE(shows("0.33"));
    trigger(CMD_COPY_NUMBER);
    EXPECT_EQ(clipboard()->text(), "3.33333333333E-1");  // twelve digits need the exponent form

    clipboard()->setText("12+3=");
    trigger(CMD_PASTE_NUMBER);
    EXPECT_TRUE(shows("15.00"));
    clipboard()->setText("12+3-=");  // "-" is the sign key
    trigger(CMD_PASTE_NUMBER);
    EXPECT_TRUE(shows("9.00"));

    // A half-keyed number is dropped; two numbers are not joined into one: the
    // first is pasted and a message says the other was left out.
    press({KEY_9, KEY_9});
    ASSERT_TRUE(shows("99_"));
    clipboard()->setText("7x8");
    QString said;
    watchdog_->expect(pressButton(QMessageBox::Ok, &said));
    trigger(CMD_PASTE_NUMBER);
    EXPECT_TRUE(shows("7_"));
    EXPECT_TRUE(said.contains("first of the 2 numbers")) << said.toStdString();

    // A pasted exponent mark keys the exponent; 1E-20 comes back whole.
    clipboard()->setText("1E-20=");
    trigger(CMD_PASTE_NUMBER);
    ASSERT_TRUE(waitUntil([&] { return bottomText(dialog_->emulator()).find("E-20") != std::string::npos; }));
    trigger(CMD_COPY_NUMBER);
    EXPECT_EQ(clipboard()->text(), "1E-20");

    // More keys than the queue holds: none is lost.
    clipboard()->setText("1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1=");
    trigger(CMD_PASTE_NUMBER);
    EXPECT_TRUE(shows("20.00"));
}

// Text from other programs: numbers as a person means them, in the locale's
// marks; a negative number keeps its sign and a waiting operation.
TEST_F(CommandsTest, PastedTextGivesTheNumbersAPersonMeans) {
    open();
    // 3 - 15.5 = is -12.50; copied, cleared and pasted it is -12.5 again.
    press({KEY_3, KEY_MINUS, KEY_1, KEY_5, KEY_RADIX, KEY_5, KEY_EQUALS});
    ASSERT_TRUE(shows("-12.50"));
    trigger(CMD_COPY_NUMBER);
    EXPECT_EQ(clipboard()->text(), "-12.5");
    press({KEY_ON});
    trigger(CMD_PASTE_NUMBER);
    EXPECT_TRUE(shows("-12.5_"));
    // 100 + then -12.5 pasted from another program then =.
    press({KEY_ON, KEY_1, KEY_0, KEY_0, KEY_PLUS});
    clipboard()->setText("-12.5");
    trigger(CMD_PASTE_NUMBER);
    press({KEY_EQUALS});
    EXPECT_TRUE(shows("87.50"));

    struct Case {
        QLocale::Language language;
        const char* text;
        const char* shown;  // after "=", or as keyed when the paste changes nothing
        const char* message;  // a part of the message shown, or nothing
    };
    const Case cases[] = {
        {QLocale::English, "Rate: 5.25%", "5.25", nullptr},
        {QLocale::English, "100\n200\n300", "100.00", "first of the 3 numbers"},
        {QLocale::English, "(1,234.50)", "-1,234.50", nullptr},
        {QLocale::German, "1.234,56", "1,234.56", nullptr},
        {QLocale::German, "Summe: 1.234,56 \u20AC", "1,234.56", nullptr},
        {QLocale::English, "Rate", "4_", ClipboardCommands::NO_NUMBER},
        {QLocale::English, "1E600", "4_", "beyond the calculator's numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QLocale::setDefault(QLocale(c.language));
        press({KEY_ON, KEY_4});  // a half-keyed 4, dropped unless nothing is pasted
        clipboard()->setText(QString::fromUtf8(c.text));
        QString said;
        if (c.message != nullptr) watchdog_->expect(pressButton(QMessageBox::Ok, &said));
        trigger(CMD_PASTE_NUMBER);
        if (std::string(c.shown).back() != '_') press({KEY_EQUALS});
        EXPECT_TRUE(shows(c.shown));
        if (c.message != nullptr) {
            EXPECT_TRUE(said.contains(c.message)) << said.toStdString();
        }
    }
    QLocale::setDefault(QLocale::c());
}

// A number the window copied reads back in the calculator's own form, even
// where the locale would read "123.456" as a hundred and twenty-three
// thousand.
TEST_F(CommandsTest, ACopiedNumberPastesBackInAnyLocale) {
    open();
    QLocale::setDefault(QLocale(QLocale::German));
    press({KEY_1, KEY_2, KEY_3, KEY_RADIX, KEY_4, KEY_5, KEY_6, KEY_EQUALS});
    ASSERT_TRUE(shows("123.46"));
    trigger(CMD_COPY_NUMBER);
    EXPECT_EQ(clipboard()->text(), "123.456");
    EXPECT_TRUE(clipboard()->mimeData()->hasFormat(QtClipboardPort::NUMBER_FORMAT));
    press({KEY_ON});
    trigger(CMD_PASTE_NUMBER);
    EXPECT_TRUE(shows("123.456_"));
    // The same text from another program is read as the locale writes it.
    clipboard()->setText("123.456");
    press({KEY_ON});
    trigger(CMD_PASTE_NUMBER);
    EXPECT_TRUE(shows("123,456_"));
    QLocale::setDefault(QLocale::c());
}

// While an error shows, Copy Number copies its text, which is no number.
TEST_F(CommandsTest, CopyNumberWhileAnErrorShowsCopiesTheError) {
    open();
    clipboard()->setText("untouched");
    press({KEY_1, KEY_DIVIDE, KEY_0, KEY_EQUALS});
    ASSERT_TRUE(waitUntil([&] { return topText(dialog_->emulator()).find("ER: X/0") != std::string::npos; }));
    trigger(CMD_COPY_NUMBER);
    EXPECT_EQ(clipboard()->text(), "ER: X/0");
    EXPECT_FALSE(clipboard()->mimeData()->hasFormat(QtClipboardPort::NUMBER_FORMAT));
    // Pasted back it changes nothing and says so.
    press({KEY_ON, KEY_7});
    QString said;
    watchdog_->expect(pressButton(QMessageBox::Ok, &said));
    trigger(CMD_PASTE_NUMBER);
    EXPECT_EQ(said, ClipboardCommands::NO_NUMBER);
    EXPECT_TRUE(shows("7_"));
}

TEST_F(CommandsTest, CopyScreenPutsTheCopyImageOnTheClipboardAlsoOnALeftClick) {
    open();
    press({KEY_4, KEY_2});
    ASSERT_TRUE(shows("42_"));
    clipboard()->clear();
    trigger(CMD_COPY_SCREEN);
    QImage image = clipboard()->image();
    EXPECT_EQ(image.size(), QSize(dialog_->skin().copyWidth, dialog_->skin().copyHeight));
    EXPECT_FALSE(image.isNull());

    clipboard()->clear();
    QTest::mouseClick(dialog_->lcd(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    image = clipboard()->image();
    EXPECT_EQ(image.size(), QSize(dialog_->skin().copyWidth, dialog_->skin().copyHeight));
}

class FailingPort : public ClipboardPort {
public:
    bool failOpen = false, failEmpty = false, failSet = false;
    bool open() override { return !failOpen; }
    bool empty() override { return !failEmpty; }
    bool setText(const QString&) override { return !failSet; }
    bool setImage(const QImage&) override { return !failSet; }
    std::optional<QString> text() override { return QString("5"); }
    void close() override {}
};

TEST_F(CommandsTest, ClipboardFailuresAreReportedAndChangeNothing) {
    open();
    press({KEY_6});
    ASSERT_TRUE(shows("6_"));
    FailingPort port;
    ClipboardCommands commands(dialog_.get(), dialog_->emulator(), *dialog_->lcd(), &port);
    struct Case {
        bool open, empty, set;
        std::function<void()> run;
        QString message;
    } cases[] = {
        {true, false, false, [&] { commands.copyNumber(); }, "Cannot open the Clipboard"},
        {false, true, false, [&] { commands.copyNumber(); }, "Cannot empty the Clipboard"},
        {false, false, true, [&] { commands.copyNumber(); }, "Unable to set Clipboard data"},
        {true, false, false, [&] { commands.copyScreen(); }, "Cannot open the Clipboard"},
        {false, true, false, [&] { commands.copyScreen(); }, "Cannot empty the Clipboard"},
        {false, false, true, [&] { commands.copyScreen(); }, "Unable to set Clipboard data"},
    };
    for (const Case& c : cases) {
        port.failOpen = c.open;
        port.failEmpty = c.empty;
        port.failSet = c.set;
        QString text;
        watchdog_->expect(pressButton(QMessageBox::Ok, &text));
        c.run();
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(bottomText(dialog_->emulator()), "6_");
    }
    // A paste that cannot read the clipboard types nothing.
    port.failOpen = true;
    QString text;
    watchdog_->expect(pressButton(QMessageBox::Ok, &text));
    commands.pasteNumber();
    EXPECT_EQ(text, "Cannot open the Clipboard");
    EXPECT_TRUE(shows("0.00")) << "the half-keyed 6 is dropped, nothing typed";
}

TEST_F(CommandsTest, AboutBoxShowsTheVersionLine) {
    open();
    QString version, release, title;
    watchdog_->expect([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* label = modal->findChild<QLabel*>("version")) version = label->text();
        if (auto* label = modal->findChild<QLabel*>("release")) release = label->text();
        modal->close();
    });
    trigger(CMD_ABOUT);
    EXPECT_EQ(title, "About Zentra");
    EXPECT_EQ(version, "Version 2012 12 10. Rev:19045");
    EXPECT_TRUE(release.startsWith("Zentra emulator ")) << release.toStdString();
    EXPECT_TRUE(release.contains(QRegularExpression("\\d+\\.\\d+\\.\\d+"))) << "the release, as --version prints it";
}

TEST_F(CommandsTest, UpdateCheckHandsTheVersionTextToTheLibraryAtStartAndFromTheMenu) {
    CCorvex_cDlg::Options options;
    options.updateLibrary = ZENTRA_UPDATE_LIBRARY;
    open(options);
    void* library = ::dlopen(ZENTRA_UPDATE_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr);
    auto* calls = static_cast<int*>(::dlsym(library, "kv_calls"));
    auto* mode = static_cast<int*>(::dlsym(library, "kv_mode"));
    ASSERT_TRUE(waitUntil([&] { return *calls == 1; }));
    EXPECT_EQ(*mode, 9);
    EXPECT_STREQ(static_cast<char*>(::dlsym(library, "kv_version")), "2012_12_10");
    EXPECT_STREQ(static_cast<char*>(::dlsym(library, "kv_path")),
                 "/pub/calculators/Zentra/Zentra_Virtual_Calculator.exe");
    EXPECT_EQ(*static_cast<int*>(::dlsym(library, "kv_product")), 21);
    EXPECT_EQ(*static_cast<int*>(::dlsym(library, "kv_language")), 1033);
    trigger(CMD_CHECK_UPDATE);
    EXPECT_EQ(*calls, 2);
    EXPECT_EQ(*mode, 12);
    EXPECT_STREQ(static_cast<char*>(::dlsym(library, "kv_version")), "2012_12_10");
    ::dlclose(library);

    // Without the library the check does nothing at all.
    EXPECT_FALSE(UpdateCheck("libzentra-none.so").run(false));
}

TEST_F(CommandsTest, HelpOpensTheGuidesOrNamesTheFilesLookedFor) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    const QString guides = folder_ + "/guides";
    QDir().mkpath(guides);
    QFile file(guides + "/" + CALCULATOR_GUIDE);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CCorvex_cDlg::Options options;
    options.guideFolders = {(folder_ + "/none").toStdString(), guides.toStdString()};
    open(options);

    trigger(CMD_HELP);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), guides + "/" + CALCULATOR_GUIDE);

    QString text;
    watchdog_->expect(pressButton(QMessageBox::Ok, &text));
    trigger(CMD_EMULATOR_HELP);
    EXPECT_EQ(text, QString("The help file %1 was not found\n\nLooked for:\n%2/none/%1\n%3/%1")
                        .arg(EMULATOR_GUIDE, folder_, guides));
    EXPECT_EQ(catcher.opened.size(), 1);
    QDesktopServices::unsetUrlHandler("file");

    // A build run from its build folder finds the guides of its source tree.
    HelpCommands defaults(nullptr, guideFoldersFor(ZENTRA_PROGRAM_DIR));
    for (const char* guide : {CALCULATOR_GUIDE, EMULATOR_GUIDE}) {
        bool found = false;
        for (const QString& path : defaults.candidates(guide)) found = found || QFileInfo(path).isFile();
        EXPECT_TRUE(found) << guide;
    }
}

TEST_F(CommandsTest, TestSystemAndWebPageItemsOnlyWhenThereIsSomethingBehindThem) {
    open();
    EXPECT_EQ(dialog_->findCommand(CMD_TEST_SYSTEM), nullptr);
    EXPECT_EQ(dialog_->findCommand(CMD_WEB_PAGE), nullptr);
    dialog_.reset();

    QSettings("Quillmark", "Zentra").setValue("WebPage", "https://example.invalid/zentra");
    CCorvex_cDlg::Options options;
    options.testLibrary = ZENTRA_TEST_LIBRARY;
    open(options);
    EXPECT_NE(dialog_->findCommand(CMD_WEB_PAGE), nullptr);
    void* library = ::dlopen(ZENTRA_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto* replySize = static_cast<int*>(::dlsym(library, "testdll_last_reply_size"));
    auto* reply = static_cast<unsigned char*>(::dlsym(library, "testdll_last_reply"));
    trigger(CMD_TEST_SYSTEM);  // the library's show() asks for the identification
    ASSERT_EQ(*replySize, 19);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply) + 11, 8), "PC Pelam");
    ::dlclose(library);
}

}  // namespace

#include "test_commands.moc"
