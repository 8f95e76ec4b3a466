/*
 * Walks the folders in the order given and hands the first regular file of the wanted name to the
 * desktop. A failed search and a failed launch both end in a modal box, so openGuide then returns
 * only once the user has closed it. The web page needs no object: its address is read from the
 * settings at each call.
 */
#include "help_commands.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

HelpCommands::HelpCommands(QWidget* owner, std::vector<std::filesystem::path> guideFolders)
    : owner_(owner), folders_(std::move(guideFolders)) {}

QStringList HelpCommands::candidates(const QString& fileName) const {
    QStringList paths;
    for (const std::filesystem::path& folder : folders_)
        paths << QDir::cleanPath(QString::fromStdString(folder.string()) + "/" + fileName);
    return paths;
}

void HelpCommands::inform(const QString& message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), message, QMessageBox::Ok, owner_);
    box.exec();
}

bool HelpCommands::openGuide(const QString& fileName) {
    const QStringList paths = candidates(fileName);
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile()) continue;
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
        // The search ends at the first file found, even when it cannot be opened; later folders
        // are not tried.
        inform(QString("The help file %1 could not be opened: no program to show it was found").arg(path));
        return false;
    }
    inform(QString("The help file %1 was not found\n\nLooked for:\n%2").arg(fileName, paths.join('\n')));
    return false;
}

QString HelpCommands::webPageAddress() {
    const QString address = QSettings("Quillmark", "Zentra").value("WebPage").toString().trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // QUrl lower-cases the scheme, so HTTPS in capitals passes too.
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) return QString();
    return address;
}

void HelpCommands::openWebPage() {
    const QString address = webPageAddress();
    if (!address.isEmpty()) QDesktopServices::openUrl(QUrl(address));
}
