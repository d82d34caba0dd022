#include "ui/tools/calibrator/CalibrateForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/coil/CoilDocument.h"
#include "io/Settings.h"
#include "ui/grid/FmtEdit.h"
#include "ui/grid/QtText.h"
#include "ui/shell/WindowSettings.h"
#include "ui/tools/ToolWidgets.h"

namespace ovrel::ui {
namespace {

constexpr const char* kFormName = "CalibrateForm";
constexpr int kSignificantDigits = 5;
constexpr int kFluidDPRow = 4;

struct RowNames {
    const char* Edit;
    const char* UpDown;
    const char* Result;
};
// In the order of CalibrationRows().
constexpr RowNames kRowNames[kFactorCount] = {
    {"DutyFactorEdit", "UpDown1", "TotalDutyLabel"},
    {"hoFactorEdit", "UpDown4", "SensibleDutyLabel"},
    {"hiFactorEdit", "UpDown5", "SHRLabel"},
    {"AirDPEdit", "UpDown2", "AirDPLabel"},
    {"FluidDPEdit", "UpDown3", "FluidDPLabel"},
};

QPushButton* MakeButton(QWidget* parent, const QString& text, const char* name, const QString& hint) {
    QPushButton* b = MakeCommandButton(parent, text, name, hint);
    // As tool bar buttons: a click leaves the focus where it is (so Reset does not leave a
    // factor edit, which would write the file); Tab reaches them.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

TCalibrateForm::TCalibrateForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(tr("Coil Calibrator"));
    setAccessibleName(windowTitle());
    setWindowFlag(Qt::WindowStaysOnTopHint);

    accept_ = MakeButton(this, tr("&Accept"), "AcceptButton", tr("Keep the factors"));
    cancel_ = MakeButton(this, tr("&Cancel"), "CancelButton", tr("Close without keeping the factors"));
    update_ = MakeButton(this, tr("&Update"), "UpdateButton", tr("Write calibration data"));
    reset_ = MakeButton(this, tr("&Reset"), "ResetButton", tr("All factors back to 1"));
    connect(accept_, &QPushButton::clicked, this, &TCalibrateForm::accept);
    connect(cancel_, &QPushButton::clicked, this, &TCalibrateForm::reject);
    connect(update_, &QPushButton::clicked, this, &TCalibrateForm::Update);
    connect(reset_, &QPushButton::clicked, this, &TCalibrateForm::Reset);
    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {accept_, cancel_, update_, reset_}) tools->addWidget(b);
    tools->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(4, 1);
    for (int i = 0; i < kFactorCount; ++i) {
        const CalibrationRow& def = CalibrationRows()[i];
        Row& row = rows_[i];
        row.Caption = new QLabel(tr(def.Caption), this);
        row.Edit = new TFmtEdit(this);
        row.Edit->setObjectName(QString::fromLatin1(kRowNames[i].Edit));
        row.Edit->setAccessibleName(tr(def.Caption));
        row.Edit->SetFormatStr(QString::fromLatin1(kFactorFormat));
        row.Edit->SetFormatType(ft_Manual);
        row.Edit->SetSigDigs(kSignificantDigits);
        row.Edit->setText(QStringLiteral("1.0000"));
        row.Edit->setAlignment(Qt::AlignRight);
        row.Caption->setBuddy(row.Edit);
        row.Spin = new TSpinButton(this);
        row.Spin->setObjectName(QString::fromLatin1(kRowNames[i].UpDown));
        row.Spin->setAccessibleName(tr(def.Caption) + tr(" steps"));
        row.Spin->setToolTip(tr("Multiply or divide by %1").arg(def.Step, 0, 'g', 6));
        row.ResultCaption = new QLabel(ToQ(ResultCaptionText(i)), this);
        row.Result = new QLineEdit(this);
        row.Result->setObjectName(QString::fromLatin1(kRowNames[i].Result));
        row.Result->setAccessibleName(ToQ(ResultCaptionText(i)));
        row.Result->setReadOnly(true);
        row.Result->setFocusPolicy(Qt::NoFocus);
        row.Result->setAlignment(Qt::AlignRight);
        // The information-tip colours set the results apart from the factors.
        QPalette tip = row.Result->palette();
        tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
        tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
        row.Result->setPalette(tip);
        const int chars = 12;
        row.Edit->setMinimumWidth(chars * fontMetrics().averageCharWidth());
        row.Result->setMinimumWidth(chars * fontMetrics().averageCharWidth());

        grid->addWidget(row.Caption, i, 0);
        grid->addWidget(row.Edit, i, 1);
        grid->addWidget(row.Spin, i, 2);
        grid->addItem(new QSpacerItem(fontMetrics().averageCharWidth() * 2, 0), i, 3);
        grid->addWidget(row.ResultCaption, i, 4, Qt::AlignRight);
        grid->addWidget(row.Result, i, 5);

        connect(row.Edit, &TCustomFmtEdit::Left, this, [this, i] { FactorLeft(i); });
        connect(row.Spin, &TSpinButton::Spun, this, [this, i](SpinDirection dir) {
            if (!calibrator_) return;
            CommitFocusedEdit();
            calibrator_->Step(i, dir == SpinDirection::Up);
            Show();
        });
    }

    status_ = MakeStatusLine(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(status_);

    // Tab goes down the factors, then along the tool bar; the up-downs take no focus.
    QWidget* previous = rows_[0].Edit;
    auto follow = [this, &previous](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    for (int i = 1; i < kFactorCount; ++i) follow(rows_[i].Edit);
    for (QPushButton* b : {accept_, cancel_, update_, reset_}) follow(b);
    InstallToolKeys(*this);
    resize(sizeHint());
    setMinimumSize(sizeHint());
}

TCalibrateForm::~TCalibrateForm() {
    // The dialog hides itself as it goes, which takes the focus from an edit: nothing is taken
    // from the edits any more.
    for (TCustomFmtEdit* edit : findChildren<TCustomFmtEdit*>()) edit->disconnect(this);
}

void TCalibrateForm::SetFluidDPEnabled(bool enabled) {
    const Row& row = rows_[kFluidDPRow];
    for (QWidget* w : {static_cast<QWidget*>(row.Caption), static_cast<QWidget*>(row.Edit),
                       static_cast<QWidget*>(row.Spin), static_cast<QWidget*>(row.ResultCaption),
                       static_cast<QWidget*>(row.Result)})
        w->setEnabled(enabled);
}

void TCalibrateForm::Open(TCoilDocument& doc) {
    closing_ = false;
    calibrator_ = std::make_unique<Calibrator>(doc, file_.empty() ? CalibrationFile() : file_);
    RestoreWindowPosition(*this, Settings::Program(), false);
    calibrator_->Activate();
    Show();
    rows_[0].Edit->setFocus();
}

TModalResult TCalibrateForm::Execute(TCoilDocument& doc) {
    SetFluidDPEnabled(true);
    Open(doc);
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TCalibrateForm::Show() {
    if (!calibrator_) return;
    const CalibrationFactors& f = calibrator_->Factors();
    const auto texts = calibrator_->Results().Texts();
    for (int i = 0; i < kFactorCount; ++i) {
        rows_[i].Edit->SetValue(f[i]);
        rows_[i].Edit->SetModified(false);
        // The results are in the session's units, which may have changed since the last showing.
        rows_[i].ResultCaption->setText(ToQ(ResultCaptionText(i)));
        rows_[i].Result->setAccessibleName(rows_[i].ResultCaption->text());
        rows_[i].Result->setText(ToQ(texts[i]));
        rows_[i].Result->setCursorPosition(0);
    }
    // A factor the coil refused (or a solve that failed) is said in the status line.
    const std::string& problem = calibrator_->Problem();
    status_->setText(ToQ(problem.empty() ? calibrator_->StatusText() : problem));
}

void TCalibrateForm::FactorLeft(int row) {
    if (!calibrator_ || closing_) return;
    TCustomFmtEdit* edit = rows_[row].Edit;
    const bool typed = edit->Modified();
    edit->SetModified(false);
    const std::optional<double> value = ValueNumber(edit->GetValue());
    // An untouched edit keeps the factor's full precision; the file is written either way.
    if (typed && value) {
        calibrator_->SetFactor(row, *value);
    } else {
        calibrator_->Update();
    }
    Show();
}

void TCalibrateForm::CommitFocusedEdit() {
    QWidget* focused = focusWidget();
    for (int i = 0; i < kFactorCount; ++i) {
        TCustomFmtEdit* edit = rows_[i].Edit;
        // A number outside the edit's limits is not taken (the edit says why).
        if (focused == edit && edit->Modified() && !edit->Validate()) FactorLeft(i);
    }
}

void TCalibrateForm::Update() {
    if (!calibrator_) return;
    const QWidget* focused = focusWidget();
    for (const Row& row : rows_) {
        if (focused == row.Edit && row.Edit->Modified()) {
            CommitFocusedEdit();  // leaving the edit writes the file
            return;
        }
    }
    calibrator_->Update();
    Show();
}

void TCalibrateForm::Reset() {
    if (!calibrator_) return;
    for (const Row& row : rows_) row.Edit->SetModified(false);
    calibrator_->Reset();
    Show();
}

void TCalibrateForm::accept() {
    CommitFocusedEdit();
    QDialog::accept();
}

void TCalibrateForm::reject() {
    // What was typed and not yet taken is dropped with the rest.
    for (const Row& row : rows_) row.Edit->SetModified(false);
    if (calibrator_) {
        calibrator_->Cancel();
        Show();
    }
    QDialog::reject();
}

void TCalibrateForm::done(int result) {
    // Hiding takes the focus from an edit: that is no leaving of the edit by the user.
    closing_ = true;
    Settings store = Settings::Program();
    try {
        SaveWindowPosition(*this, store);
    } catch (const std::exception&) {
        // A settings folder that cannot be written costs the window its place, nothing more.
    }
    QDialog::done(result);
    // The window keeps no document between uses.
    calibrator_.reset();
}

}  // namespace ovrel::ui
