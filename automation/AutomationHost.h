#pragma once
// What the automation object needs of the program that offers it: the one coil document every
// member acts on, the main window's redraw of its rows and the main window's own Solve command.
// The main window implements it; the object never owns the host or its document.
//
// The window redraws its rows from the document's change notifications, so every change a
// client makes shows on screen at once, whichever member made it. ShowData is called in
// addition after a client put Model or DBon, as the main window itself does after those rows:
// it rewrites the maker's name in the Coil Model row's units cell and the Design Duty caption
// too, and a window that already redrew from the notification may simply draw again.

#include <string>

namespace ovrel {
class TCoilDocument;
}

namespace ovrel::automation {

class AutomationHost {
public:
    virtual ~AutomationHost() = default;
    // The document of the main window. It outlives the automation object.
    virtual TCoilDocument& Document() = 0;
    // Shows the document's inputs in the rows again (the main window's ShowData).
    virtual void ShowData() = 0;
    // The main window's Solve command: commits an open cell edit, in "Coil Size" mode sizes
    // the coil for the design duty first, solves, shows the rows, the status and the report,
    // and catches every failure ("Data Error..." in the status bar, not solved). Never raises.
    virtual void Solve() = 0;
    // The title of the window that holds the program while it waits for the user (a modal
    // tool window, a file dialog, a question), or empty when there is none. Calls still arrive
    // while such a window is open; a put then would be lost when the window puts its own
    // values back (Cancel) or would come between a question and its answer, so puts are
    // refused and Solve leaves the coil alone until it closes.
    virtual std::string ModalWindow() const { return {}; }
};

}  // namespace ovrel::automation
