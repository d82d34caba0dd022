#include "ui/shell/PropertiesForm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "io/Settings.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QDate ToQDate(const CivilDate& d) { return QDate(d.Year, d.Month, d.Day); }

CivilDate FromQDate(const QDate& d) { return CivilDate{d.year(), d.month(), d.day()}; }

template <class Edit>
Edit* AddRow(QFormLayout& form, const QString& caption, const QString& name) {
    auto* edit = new Edit;
    edit->setObjectName(name);
    edit->setAccessibleName(QString(caption).remove(QChar('&')).remove(QChar(':')));
    form.addRow(caption, edit);
    return edit;
}

}  // namespace

TPropertiesForm::TPropertiesForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PropertiesForm"));
    setWindowTitle(QStringLiteral("File Properties"));
    setAccessibleName(windowTitle());

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    auto* project = new QWidget;
    project->setObjectName(QStringLiteral("ProjectPage"));
    auto* project_form = new QFormLayout(project);
    project_name_ = AddRow<QLineEdit>(*project_form, QStringLiteral("Project &name:"),
                                      QStringLiteral("ProjectNameEdit"));
    project_number_ = AddRow<QLineEdit>(*project_form, QStringLiteral("Project n&umber:"),
                                        QStringLiteral("ProjectNumberEdit"));
    description_ = AddRow<QPlainTextEdit>(*project_form, QStringLiteral("&Description:"),
                                          QStringLiteral("DescriptionEdit"));
    description_->setTabChangesFocus(true);
    pages_->addTab(project, QStringLiteral("&Project"));

    auto* user = new QWidget;
    user->setObjectName(QStringLiteral("UserPage"));
    auto* user_form = new QFormLayout(user);
    author_ = AddRow<QLineEdit>(*user_form, QStringLiteral("&Author:"), QStringLiteral("AuthorEdit"));
    company_ = AddRow<QLineEdit>(*user_form, QStringLiteral("&Company:"), QStringLiteral("CompanyEdit"));
    pages_->addTab(user, QStringLiteral("&User"));

    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("GeneralPage"));
    auto* general_form = new QFormLayout(general);
    date_ = AddRow<QDateEdit>(*general_form, QStringLiteral("Da&te:"), QStringLiteral("DateEdit"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd MM yyyy"));
    date_->setMinimumDate(QDate(1, 1, 1));
    date_->setMaximumDate(QDate(9999, 12, 31));
    file_ = AddRow<QLabel>(*general_form, QStringLiteral("File:"), QStringLiteral("FileLabel"));
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    file_->setWordWrap(true);
    defaults_ = new QCheckBox(QStringLiteral("Use as &defaults for new documents"));
    defaults_->setObjectName(QStringLiteral("DefaultsBox"));
    defaults_->setAccessibleName(QStringLiteral("Use as defaults for new documents"));
    defaults_->setToolTip(
        QStringLiteral("New documents start with this project name and number, author and company"));
    general_form->addRow(defaults_);
    pages_->addTab(general, QStringLiteral("&General"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    resize(sizeHint().expandedTo(QSize(420, 320)));

    RestoreWindowPosition(*this, Settings::Program(), false);
    SetProps(TFileProps());
}

void TPropertiesForm::SetProps(const TFileProps& props, const QString& file_name) {
    project_name_->setText(Q(props.ProjectName));
    project_number_->setText(Q(props.ProjectNumber));
    description_->setPlainText(Q(props.DescriptionText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    author_->setText(Q(props.Author));
    company_->setText(Q(props.Company));
    date_->setDate(IsValidDate(props.Date) ? ToQDate(props.Date) : ToQDate(Today()));
    file_->setText(file_name.isEmpty() ? QStringLiteral("(not saved yet)") : file_name);
    defaults_->setChecked(false);
}

TFileProps TPropertiesForm::Props() const {
    TFileProps props;
    props.ProjectName = project_name_->text().toStdString();
    props.ProjectNumber = project_number_->text().toStdString();
    props.SetDescriptionText(description_->toPlainText().toStdString());
    props.Author = author_->text().toStdString();
    props.Company = company_->text().toStdString();
    props.Date = FromQDate(date_->date());
    return props;
}

bool TPropertiesForm::SaveAsDefaults() const { return defaults_->isChecked(); }

bool TPropertiesForm::Edit(TFileProps& props, const QString& file_name) {
    SetProps(props, file_name);
    pages_->setCurrentIndex(0);
    if (exec() != QDialog::Accepted) return false;
    props = Props();
    return true;
}

void TPropertiesForm::done(int result) {
    if (result == QDialog::Accepted && SaveAsDefaults()) {
        Settings key = Settings::Program();
        Props().SaveDefaults(key);
    }
    Settings key = Settings::Program();
    SaveWindowPosition(*this, key);
    QDialog::done(result);
}

}  // namespace ovrel::ui
