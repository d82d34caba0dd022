#include "ui/shell/Help.h"

#include <QString>

#include <filesystem>

#include "io/Format.h"
#include "ui/shell/HelpForm.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {

std::string FindHelpFile(std::string_view name, const TFolders& folders) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exact = fs::path(folders.CommonFolder) / std::string(name);
    if (fs::is_regular_file(exact, ec)) return exact.string();
    for (fs::directory_iterator it(folders.CommonFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && EqualNoCase(it->path().filename().string(), name))
            return it->path().string();
    }
    return {};
}

bool OpenHelp(QWidget* parent, std::string_view name, const TFolders& folders) {
    const QString qname = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const std::string file = FindHelpFile(name, folders);
    if (file.empty()) {
        MessageBoxes::Error(parent, QStringLiteral("The help document %1 was not found in %2")
                                        .arg(qname, QString::fromStdString(folders.CommonFolder)));
        return false;
    }
    THelpForm::ShowDocument(parent, QString::fromStdString(file),
                            QString::fromStdString(FindHelpFile(kCoilsHelp, folders)));
    return true;
}

}  // namespace ovrel::ui
