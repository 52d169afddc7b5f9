#include "QtPrompts.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace korv {

namespace {

QString titleOr(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

}  // namespace

void QtPrompts::message(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, titleOr(title), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool QtPrompts::okCancel(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, titleOr(title), text,
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    return box.exec() == QMessageBox::Ok;
}

bool QtPrompts::yesNo(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Enter alone never answers Yes to a question that destroys something.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtPrompts::beep() {
    QApplication::beep();
}

void QtProgramEnd::endProgram() {
    endWithStatus(0);
}

void QtProgramEnd::endProgramOnLinkFailure() {
    endWithStatus(kExitLinkFailed);
}

void QtProgramEnd::endProgramStopped(int status) {
    endWithStatus(status);
}

void QtProgramEnd::endWithStatus(int status) {
    port_.close();
    std::fflush(nullptr);
    // Every file the program writes is complete before it gets here; the
    // windows need no orderly teardown.
    std::_Exit(status);
}

}  // namespace korv
