#pragma once
// The user in a modal dialog that the program shows: found once it is up,
// with no sleep and no fixed wait.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs `open`, which shows a modal dialog and returns once it is closed, and
// `user` on that dialog as soon as it is visible, once. The dialog is looked
// for whenever the event loop has nothing else to do. False when no dialog
// came up while `open` ran.
inline bool ActInModalDialog(const std::function<void()>& open,
                             const std::function<void(QDialog*)>& user) {
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll.stop();
        acted = true;
        user(dialog);
    });
    poll.start(0);
    open();
    poll.stop();
    return acted;
}
