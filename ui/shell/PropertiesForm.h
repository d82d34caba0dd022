#pragma once
// The file properties dialog: the project data a document carries into its file, its reports
// and exports. Pages "Project" (name, number, description), "User" (author, company) and
// "General" (date, the document's file, and whether the values become the defaults of new
// documents). OK takes the values, Cancel leaves them. Restores its position (not its size)
// when created and saves it when it closes (the program key, section "PropertiesForm").

#include <QDialog>

#include "io/FileProps.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace ovrel::ui {

class TPropertiesForm : public QDialog {
    Q_OBJECT

public:
    explicit TPropertiesForm(QWidget* parent = nullptr);

    // Shows the values (and the document's file, "" for one never saved).
    void SetProps(const TFileProps& props, const QString& file_name = {});
    // The values as edited.
    TFileProps Props() const;
    // Whether OK also stores the values as the defaults of new documents.
    bool SaveAsDefaults() const;

    // Shows the dialog modally on `props`; on OK writes the edited values back (and the
    // defaults when asked) and returns true.
    bool Edit(TFileProps& props, const QString& file_name = {});

    QTabWidget* Pages() const { return pages_; }
    QLineEdit* ProjectNameEdit() const { return project_name_; }
    QLineEdit* ProjectNumberEdit() const { return project_number_; }
    QPlainTextEdit* DescriptionEdit() const { return description_; }
    QLineEdit* AuthorEdit() const { return author_; }
    QLineEdit* CompanyEdit() const { return company_; }
    QDateEdit* DateEdit() const { return date_; }
    QCheckBox* DefaultsBox() const { return defaults_; }

    void done(int result) override;

private:
    QTabWidget* pages_ = nullptr;
    QLineEdit* project_name_ = nullptr;
    QLineEdit* project_number_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLineEdit* author_ = nullptr;
    QLineEdit* company_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLabel* file_ = nullptr;
    QCheckBox* defaults_ = nullptr;
};

}  // namespace ovrel::ui
