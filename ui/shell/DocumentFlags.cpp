#include "ui/shell/DocumentFlags.h"

#include <filesystem>

namespace ovrel::ui {

void TDocumentFlags::SetModified(bool modified) {
    modified_ = modified;
    if (modified) {
        SetSolved(false);
        SetSaved(false);
    }
}

void TDocumentFlags::SetSolved(bool solved) {
    solved_ = solved;
    data_error_ = false;
}

void TDocumentFlags::SetSaved(bool saved) {
    saved_ = saved;
    if (saved) SetModified(false);
}

void TDocumentFlags::SetDataError() {
    SetSolved(false);
    data_error_ = true;
}

std::string_view TDocumentFlags::SolveStateText() const {
    if (data_error_) return kDataErrorText;
    return solved_ ? kSolvedText : kNotSolvedText;
}

std::string FileNamePanelText(std::string_view path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace ovrel::ui
