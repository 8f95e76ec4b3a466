#pragma once
// The help commands: the calculator guide and the emulator guide (HTML files
// installed beside the skins) opened with the desktop's handler for them,
// and the web page when the settings name one.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

class QWidget;

constexpr const char* CALCULATOR_GUIDE = "Zentra_Calculator_Guide.html";
constexpr const char* EMULATOR_GUIDE = "Zentra_Emulator_Guide.html";

class HelpCommands {
public:
    HelpCommands(QWidget* owner, std::vector<std::filesystem::path> guideFolders);

    void openCalculatorGuide() { openGuide(CALCULATOR_GUIDE); }
    void openEmulatorGuide() { openGuide(EMULATOR_GUIDE); }
    // Opens the guide found first in the folders; an information box names
    // the files looked for when there is none, or says so when the desktop
    // has no program to open it with. false then.
    bool openGuide(const QString& fileName);
    // Where the guide would be looked for, in order.
    QStringList candidates(const QString& fileName) const;

    // The web page's address from the settings ("WebPage"); empty when
    // none is set or it is no http(s) address.
    static QString webPageAddress();
    // Opens it; failures are not reported.
    static void openWebPage();

private:
    void inform(const QString& message);

    QWidget* owner_;
    std::vector<std::filesystem::path> folders_;
};
