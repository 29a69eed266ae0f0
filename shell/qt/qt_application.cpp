/*
 * Ends the event loop on request and shows modal messages under the program's title.
 */
#include "shell/qt/qt_application.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

namespace klyuchik::qt {

void QtApplication::Terminate() {
    terminate_requested_ = true;
    // Without a running event loop this call does nothing; the flag set before it still records
    // the request.
    QCoreApplication::exit(0);
}

void QtApplication::ShowMessage(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title_),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok);
    // Markup in the text is shown literally.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace klyuchik::qt
