#pragma once
// The Design Settings window: the engineer's preferred design values for sizing a coil
// (aspect ratio and face velocity of the automatic sizing, typical inlet air and fluid
// temperatures, rows and fin density, fouling) on four pages, over the DesignSettings logic.
// Created once and hidden between uses; it never owns the document it is given.
//
// The main window and the fin and tube editor use it so:
//
//   settings.HandOver(doc);   // every opening of the fin and tube editor: the stored
//                             // settings are applied to the document's coil
//   settings.Execute(doc);    // the settings window itself (the editor's Settings button or
//                             // a menu command); closing it stores and applies the values
//
// The window has no cancel: closing it in any way (Close, Esc, the title bar) keeps what
// the edits show.

#include <QDialog>

#include <functional>
#include <string_view>

#include "ui/tools/designsettings/DesignSettings.h"

class QCheckBox;
class QTabWidget;

namespace ovrel {
class TCoilDocument;
}

namespace ovrel::ui {

class TCustomFmtEdit;
class TLinkButton;

class TCoilSettingsForm : public QDialog {
    Q_OBJECT

public:
    // Opens a help document (the name in the shared data folder); the default is OpenHelp.
    using HelpCall = std::function<void(QWidget* parent, std::string_view document)>;

    explicit TCoilSettingsForm(QWidget* parent = nullptr);
    ~TCoilSettingsForm() override;

    // The hand-over: keeps the document, loads the stored settings into the controls and
    // applies them to its coil.
    void HandOver(TCoilDocument& doc);
    // Hands the document over and shows the window modally; on close the values are stored
    // and applied again.
    void Execute(TCoilDocument& doc);

    // The values as the controls hold them.
    const DesignSettingsValues& Values() const { return values_; }
    // "Restore Defaults": the coil's default design values; nothing is stored or applied
    // until the window closes.
    void RestoreDefaults();
    void SetHelpCall(HelpCall call) { help_ = std::move(call); }

    TCustomFmtEdit* FieldEdit(DesignField field) const;
    TCustomFmtEdit* AirOnEdit() const { return air_on_; }
    QCheckBox* FoulingBox() const { return fouling_; }
    QTabWidget* Pages() const { return pages_; }

protected:
    void done(int result) override;

private:
    void ShowValues();
    void FieldLeft(DesignField field);
    void AirOnLeft();
    // Takes the value of the edit that has the focus, as leaving it would.
    void CommitFocusedEdit();

    TCoilDocument* doc_ = nullptr;
    DesignSettingsValues values_;
    HelpCall help_;
    QTabWidget* pages_;
    TCustomFmtEdit* edits_[5] = {};
    TCustomFmtEdit* air_on_;
    QCheckBox* fouling_;
    TLinkButton* reset_;
    TLinkButton* more_info_;
};

}  // namespace ovrel::ui
