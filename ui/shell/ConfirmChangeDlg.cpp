#include "ui/shell/ConfirmChangeDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovrel::ui {

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int IndexOf(MergeChoice choice) { return static_cast<int>(choice); }

void Fill(QListWidget& list, const std::vector<std::string>& lines) {
    list.clear();
    for (const std::string& line : lines) list.addItem(QString::fromStdString(line));
}

}  // namespace

TConfirmChangeDlg::TConfirmChangeDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConfirmChangeDlg"));
    setWindowTitle(Utf8(kMergeCaptionPrefix));
    setAccessibleName(windowTitle());
    resize(520, 420);

    auto* layout = new QVBoxLayout(this);
    auto add_list = [&](const QString& caption, const QString& name) {
        auto* label = new QLabel(caption, this);
        auto* list = new QListWidget(this);
        list->setObjectName(name);
        list->setAccessibleName(caption);
        label->setBuddy(list);
        layout->addWidget(label);
        layout->addWidget(list, 1);
        return list;
    };
    user_list_ = add_list(QStringLiteral("Your data:"), QStringLiteral("UserList"));
    install_list_ = add_list(QStringLiteral("Installed data:"), QStringLiteral("InstallList"));

    struct ButtonText {
        MergeChoice choice;
        std::string_view caption;
        std::string_view hint;
        const char* name;
    };
    const ButtonText texts[] = {
        {MergeChoice::KeepYourData, kKeepYourData, kKeepYourDataHint, "KeepButton"},
        {MergeChoice::UseInstallData, kUseInstallData, kUseInstallDataHint, "UseInstallButton"},
        {MergeChoice::AcceptAll, kAcceptAll, kAcceptAllHint, "AcceptAllButton"},
        {MergeChoice::DecideLater, kDecideLater, kDecideLaterHint, "DecideLaterButton"},
    };
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const ButtonText& t : texts) {
        auto* button = new QPushButton(Utf8(t.caption), this);
        button->setObjectName(QString::fromUtf8(t.name));
        button->setToolTip(Utf8(t.hint));
        button->setAccessibleName(Utf8(t.caption).remove(QChar('&')));
        button->setAccessibleDescription(Utf8(t.hint));
        button->setAutoDefault(false);
        const MergeChoice choice = t.choice;
        connect(button, &QPushButton::clicked, this, [this, choice] { Choose(choice); });
        buttons_[IndexOf(t.choice)] = button;
        row->addWidget(button);
    }
    Button(MergeChoice::UseInstallData)->setDefault(true);
    layout->addLayout(row);
}

QPushButton* TConfirmChangeDlg::Button(MergeChoice choice) const { return buttons_[IndexOf(choice)]; }

void TConfirmChangeDlg::SetQuestion(const MergeQuestion& question) {
    setWindowTitle(QString::fromStdString(question.Caption));
    setAccessibleName(windowTitle());
    Fill(*user_list_, question.UserLines);
    Fill(*install_list_, question.InstallLines);
    choice_ = MergeChoice::DecideLater;
    Button(MergeChoice::UseInstallData)->setFocus();
}

void TConfirmChangeDlg::Choose(MergeChoice choice) {
    choice_ = choice;
    if (choice == MergeChoice::DecideLater) {
        QDialog::reject();
    } else {
        accept();
    }
}

void TConfirmChangeDlg::reject() { Choose(MergeChoice::DecideLater); }

QtMergeDecider::QtMergeDecider(QWidget* parent, Runner runner)
    : parent_(parent), runner_(std::move(runner)) {}

MergeChoice QtMergeDecider::Decide(const MergeQuestion& question) {
    TConfirmChangeDlg dialog(parent_);
    dialog.SetQuestion(question);
    if (runner_) {
        runner_(dialog);
    } else {
        dialog.exec();
    }
    return dialog.Choice();
}

}  // namespace ovrel::ui
