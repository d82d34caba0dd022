#include "ui/grid/Beep.h"

#include <QApplication>

namespace ovrel::ui {
namespace {

BeepHandler& Handler() {
    static BeepHandler handler;  // the user-interface thread's only
    return handler;
}

}  // namespace

void Beep() {
    if (Handler()) {
        Handler()();
        return;
    }
    QApplication::beep();
}

BeepHandler SetBeepHandler(BeepHandler handler) {
    BeepHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace ovrel::ui
