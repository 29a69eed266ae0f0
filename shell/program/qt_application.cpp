/*
 * Asks the event loop to exit with status 0 and records the request, since exit() does nothing
 * before a loop runs; also shows message boxes.
 */
#include "shell/program/qt_application.h"

#include <QCoreApplication>
#include <QString>

#include "shell/windows/message_box.h"

namespace klyuchik::qt {

void QtApplication::Terminate() {
    terminate_requested_ = true;
    QCoreApplication::exit(0);
}

void QtApplication::ShowMessage(std::string_view text) {
    ShowPlainMessageBox(QMessageBox::NoIcon, QString::fromStdString(title_),
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace klyuchik::qt
