#pragma once
// The Coil Calibrator window: the five correction factors of the coil with their up-down
// steps, the results of the coil solved with them (total and sensible duty, sensible heat
// ratio, air and refrigerant pressure drop, in kW, Pa and kPa whatever the unit choices),
// Accept, Cancel, Update and Reset, over the Calibration logic. Created once and hidden
// between uses; it never owns the document it is given.
//
// The main window's "Calibrate Coil Performance" command:
//
//   if (calibrate.Execute(doc) == mrOk) {
//       // copy the coil's five factors (doc.Factor(...)) into the calibration settings,
//       // mark the document modified and show its data again
//   }
//
// Every change is in the coil while the window is open, without marking the document
// modified (the caller marks it after Accept); Cancel puts back the factors the coil had when
// the window opened, so a cancelled calibration leaves the document as it was.

#include <QDialog>

#include <array>
#include <memory>
#include <string>

#include "ui/grid/logic/Fields.h"
#include "ui/tools/calibrator/Calibration.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovrel {
class TCoilDocument;
}

namespace ovrel::ui {

class TCustomFmtEdit;
class TSpinButton;

class TCalibrateForm : public QDialog {
    Q_OBJECT

public:
    explicit TCalibrateForm(QWidget* parent = nullptr);
    ~TCalibrateForm() override;

    // The refrigerant pressure-drop row (edit, up-down, result box and both captions); the
    // main window enables it.
    void SetFluidDPEnabled(bool enabled);
    // Where the factors are written ("<program>.cal" in the user's data folder unless set).
    void SetCalibrationFile(std::string file) { file_ = std::move(file); }
    const std::string& CalibrationFilePath() const { return file_; }

    // Opening: the fluid pressure-drop row enabled, the document set, the window shown
    // modally; mrOk after Accept, mrCancel otherwise (the factors put back).
    TModalResult Execute(TCoilDocument& doc);
    // Sets the document and loads the coil's factors (the edits, the results, the status
    // line with the coil's designation); Execute does this before it shows the window.
    void Open(TCoilDocument& doc);

    TCustomFmtEdit* FactorEdit(int row) const { return rows_[row].Edit; }
    TSpinButton* UpDown(int row) const { return rows_[row].Spin; }
    QLineEdit* ResultBox(int row) const { return rows_[row].Result; }
    QLabel* StatusLabel() const { return status_; }

public slots:
    void accept() override;
    void reject() override;
    // "Update": the calibration file is written with the five factors; apply and show.
    void Update();
    // "Reset": all five factors 1.0000; apply and show (the file is not written).
    void Reset();

protected:
    void done(int result) override;

private:
    struct Row {
        QLabel* Caption = nullptr;
        TCustomFmtEdit* Edit = nullptr;
        TSpinButton* Spin = nullptr;
        QLabel* ResultCaption = nullptr;
        QLineEdit* Result = nullptr;
    };
    void Show();
    void FactorLeft(int row);
    void CommitFocusedEdit();

    std::array<Row, kFactorCount> rows_;
    std::unique_ptr<Calibrator> calibrator_;
    std::string file_;
    bool closing_ = false;
    QLabel* status_;
    QPushButton* accept_;
    QPushButton* cancel_;
    QPushButton* update_;
    QPushButton* reset_;
};

}  // namespace ovrel::ui
