#pragma once
// Undo and redo of a coil document's inputs. Every change of the inputs is one step on a
// QUndoStack: an edit of a row, a tool window opened and accepted, a sizing. A step holds the
// document as it was before and after (DocumentSnapshot); undoing puts the one before back
// through the document's Restore, redoing the one after. The stack follows the document's
// notifications, so a change is recorded whoever made it; a window groups the changes of one
// command into one step (Step). Saving marks the clean state: a document undone or redone to
// it is no longer modified. Opening a file or a new document clears the stack.

#include <QObject>
#include <QString>

#include <optional>

#include "core/coil/DocumentObserver.h"
#include "core/coil/DocumentSnapshot.h"

class QUndoStack;

namespace ovrel::ui {

class DocumentUndo : public QObject, public DocumentObserver {
    Q_OBJECT

public:
    explicit DocumentUndo(QObject* parent = nullptr);
    ~DocumentUndo() override;

    // The document whose changes are recorded (nullptr: none); the stack starts empty and
    // clean.
    void SetDocument(TCoilDocument* doc);
    QUndoStack* Stack() const { return stack_; }

    // The changes made while one is alive are one step named `text` ("Fin and Tube Editor");
    // nested ones belong to the outermost. A command that changed nothing leaves no step.
    class Step {
    public:
        Step(DocumentUndo& undo, const QString& text);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        DocumentUndo& undo_;
    };

    // ---- DocumentObserver ----
    void InputsChanged(const TCoilDocument& doc, const InputSet& changed) override;
    void Solved(const TCoilDocument& doc, std::uint8_t state) override;
    void FileOpened(const TCoilDocument& doc, const std::string& file_name) override;
    void FileSaved(const TCoilDocument& doc, const std::string& file_name) override;

    // For the stack's commands: puts a snapshot back.
    void Restore(const DocumentSnapshot& snapshot);

signals:
    // After an undo or a redo, with the document's modified mark set from the clean state.
    void Restored();

private:
    void Record(const QString& text);
    void Reset();
    void SyncModified();

    QUndoStack* stack_ = nullptr;
    TCoilDocument* doc_ = nullptr;
    // The document after the last step, solve or restore: the "before" of the next step.
    std::optional<DocumentSnapshot> last_;
    int depth_ = 0;
    bool pending_ = false;
    QString step_text_;
    bool restoring_ = false;
    bool restored_ = false;  // a command restored a snapshot; the stack's index moves next
};

// The name of a step of an edit of a main window's row ("Edit On Coil").
QString EditStepText(const QString& row_caption);

}  // namespace ovrel::ui
