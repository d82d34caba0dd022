#pragma once
// Helpers of the grid and edit tests: beeps counted instead of sounded, and answering the
// modal units chooser from inside its own event loop.

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "ui/grid/Beep.h"
#include "ui/grid/UnitsForm.h"

namespace ovrel::ui {

class BeepCounter {
public:
    BeepCounter() { previous_ = SetBeepHandler([this] { ++count; }); }
    ~BeepCounter() { SetBeepHandler(std::move(previous_)); }
    int count = 0;

private:
    BeepHandler previous_;
};

// Once the units chooser is open: lets `act` look at it and press its keys. The chooser is
// a modal pop-up, so this runs from a timer inside its event loop. It acts only once the
// platform has reported the chooser's window active: a chooser closed before that report
// leaves the report to come after it, and no window keeps the focus.
inline void WhenUnitsChooserOpens(std::function<void(TUnitsForm*, QListWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto* form = qobject_cast<TUnitsForm*>(QApplication::activePopupWidget());
        if (form == nullptr || !form->isVisible() ||
            QGuiApplication::focusWindow() != form->windowHandle())
            return;
        timer->stop();
        timer->deleteLater();
        act(form, form->List());
    });
    timer->start();
}

}  // namespace ovrel::ui
