#pragma once
// The About box: the application's icon, what the program is, the version
// line ("Version 2012 12 10. Rev:19045"), the emulator's release and OK.
#include <QDialog>

class QLabel;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "About Zentra";
    static constexpr const char* DESCRIPTION = "PC version of the Zentra calculator";
    static constexpr const char* NOTICE = "A financial calculator on the desktop, key for key";

    explicit AboutBox(QWidget* parent = nullptr);
    // Set as the box opens.
    QLabel* versionLabel() const { return version_; }

    // Shows the box modally over parent until OK.
    static void showModal(QWidget* parent);

private:
    QLabel* version_ = nullptr;
};
