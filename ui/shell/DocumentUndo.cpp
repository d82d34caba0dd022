#include "ui/shell/DocumentUndo.h"

#include <QUndoCommand>
#include <QUndoStack>

#include "core/coil/CoilDocument.h"

namespace ovrel::ui {

namespace {

// One step: the document before and after a change.
class DocumentCommand : public QUndoCommand {
public:
    DocumentCommand(DocumentUndo& undo, const QString& text, DocumentSnapshot before,
                    DocumentSnapshot after)
        : QUndoCommand(text), undo_(undo), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { undo_.Restore(before_); }
    void redo() override {
        // The first redo is the push: the change was already made.
        if (done_) undo_.Restore(after_);
        done_ = true;
    }

private:
    DocumentUndo& undo_;
    DocumentSnapshot before_;
    DocumentSnapshot after_;
    bool done_ = false;
};

// Whether a solve changed the coil's geometry or airflow (a sizing did).
bool SizingChanged(const TCoilDocument& before, const TCoilDocument& now) {
    const TEvapCoil& a = before.Coil();
    const TEvapCoil& b = now.Coil();
    return !(a.Geometry.ModelRecord() == b.Geometry.ModelRecord()) ||
           a.AirMassflow != b.AirMassflow;
}

}  // namespace

DocumentUndo::DocumentUndo(QObject* parent) : QObject(parent), stack_(new QUndoStack(this)) {
    stack_->setObjectName(QStringLiteral("UndoStack"));
    // The index moves after a command's undo or redo ran: then the modified mark follows the
    // clean state.
    connect(stack_, &QUndoStack::indexChanged, this, [this] {
        if (!restored_) return;
        restored_ = false;
        SyncModified();
        emit Restored();
    });
}

DocumentUndo::~DocumentUndo() {
    if (doc_ != nullptr) doc_->RemoveObserver(this);
}

void DocumentUndo::SetDocument(TCoilDocument* doc) {
    if (doc_ != nullptr) doc_->RemoveObserver(this);
    doc_ = doc;
    if (doc_ != nullptr) doc_->AddObserver(this);
    Reset();
}

void DocumentUndo::Reset() {
    depth_ = 0;
    pending_ = false;
    stack_->clear();
    stack_->setClean();
    if (doc_ != nullptr)
        last_.emplace(doc_->Snapshot());
    else
        last_.reset();
}

DocumentUndo::Step::Step(DocumentUndo& undo, const QString& text) : undo_(undo) {
    if (undo_.depth_++ == 0) {
        undo_.pending_ = false;
        undo_.step_text_ = text;
    }
}

DocumentUndo::Step::~Step() {
    if (--undo_.depth_ > 0) return;
    if (undo_.pending_) {
        undo_.pending_ = false;
        undo_.Record(undo_.step_text_);
    } else if (undo_.doc_ != nullptr) {
        // A solve inside the command: the results are the start of the next step.
        undo_.last_.emplace(undo_.doc_->Snapshot());
    }
}

void DocumentUndo::Record(const QString& text) {
    if (doc_ == nullptr || !last_) return;
    // A command that changed nothing (a designation that did not read) leaves no step.
    if (last_->SameInputs(*doc_)) {
        last_.emplace(doc_->Snapshot());
        return;
    }
    DocumentSnapshot after = doc_->Snapshot();
    // Pushing runs redo, which the command skips the first time.
    stack_->push(new DocumentCommand(*this, text, *last_, after));
    last_.emplace(std::move(after));
}

void DocumentUndo::InputsChanged(const TCoilDocument&, const InputSet&) {
    if (restoring_) return;
    if (depth_ > 0) {
        pending_ = true;
        return;
    }
    Record(QStringLiteral("Edit"));
}

void DocumentUndo::Solved(const TCoilDocument& doc, std::uint8_t) {
    if (restoring_ || !last_) return;
    // A sizing rewrote the coil: that is a change of the inputs, one step of its own (or of
    // the command it belongs to).
    if (SizingChanged(last_->Document(), doc)) {
        if (depth_ > 0) {
            pending_ = true;
            return;
        }
        Record(QStringLiteral("Size Coil"));
        return;
    }
    if (depth_ == 0) last_.emplace(doc.Snapshot());
}

void DocumentUndo::FileOpened(const TCoilDocument&, const std::string&) { Reset(); }

void DocumentUndo::FileSaved(const TCoilDocument&, const std::string&) {
    stack_->setClean();
    if (doc_ != nullptr) last_.emplace(doc_->Snapshot());
}

void DocumentUndo::Restore(const DocumentSnapshot& snapshot) {
    if (doc_ == nullptr) return;
    restoring_ = true;
    try {
        doc_->Restore(snapshot);
    } catch (...) {
        restoring_ = false;
        throw;
    }
    restoring_ = false;
    restored_ = true;
    last_.emplace(doc_->Snapshot());
}

void DocumentUndo::SyncModified() {
    if (doc_ != nullptr) doc_->SetModified(!stack_->isClean());
}

QString EditStepText(const QString& row_caption) { return QStringLiteral("Edit ") + row_caption; }

}  // namespace ovrel::ui
